// The live windows' demonstration as the screenshot script runs it, on the
// offscreen platform: the simulated server program on its live
// demonstration state (an engine that has the switch's web services), the
// simulated switch, the agent desktop program logged on to both directly,
// which opens the group graphs and the waiting calls after the agent's
// preferences, saves the screen and ends. The picture holds the gauges'
// colours and the waiting calls' customers.

#include "demoprograms.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

void addCustomers(const QString& path)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("livedemo"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO client (cl_code, cl_nom, cl_prenom, cl_nomsociete, cl_tel) "
                                          "VALUES ('CLI001', 'DUPONT', 'Jean', 'Dupont SA', '0611223344')")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("livedemo"));
}

} // namespace

TEST(LiveDemonstration, TheDesktopShowsTheGaugesAndTheWaitingCallsOfTheDemonstrationState)
{
    QProcess sim;
    SimulatorPorts ports;
    ASSERT_NO_FATAL_FAILURE(startSimulatorProgram(sim, {QStringLiteral("--state"), TestEnv::sourceDir() + QStringLiteral("/tools/acdsim/live-demo.json")}, ports));

    const QString appData = TestEnv::root() + QStringLiteral("/livedemo-appdata");
    const QString tav = appData + QStringLiteral("/Q.R.N/TAV");
    writeDirectLogonIni(tav, ports);
    ASSERT_TRUE(QFile::copy(TestEnv::builtProgramDir() + QStringLiteral("/tav.mdb"), tav + QStringLiteral("/tav.mdb")));
    QFile::setPermissions(tav + QStringLiteral("/tav.mdb"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    addCustomers(tav + QStringLiteral("/tav.mdb"));

    // From engine 700 on the desktop opens its web-service session at log-on.
    QProcess sw;
    QString switchAddress;
    ASSERT_NO_FATAL_FAILURE(startSwitchProgram(sw, switchAddress));

    const QString shot = TestEnv::root() + QStringLiteral("/livedemo.png");
    QProcess desk;
    startSuiteProgram(desk, QStringLiteral("Tav"), appData, {QStringLiteral("/WS:") + switchAddress},
                      {{QStringLiteral("QRN_SCREEN_GRAB"), shot}, {QStringLiteral("QRN_SCREEN_GRAB_MS"), QStringLiteral("8000")}});

    const bool ended = MessageLoop::PumpUntil([&] { return desk.state() == QProcess::NotRunning; }, 40000);
    stopPrograms({&desk, &sim, &sw});
    ASSERT_TRUE(ended) << desk.readAllStandardError().toStdString();
    EXPECT_EQ(desk.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(desk.exitCode(), 0) << desk.readAllStandardError().toStdString();

    // The screen holds every colour of the gauges: a call beyond the second
    // threshold (red), one beyond the first (orange), other calls (white),
    // free places (grey) and answered calls (green); and the grey of the
    // waiting call the agent cannot pick.
    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull());
    const QSet<QRgb> colours = screenColours(picture);
    for (const QRgb c : {0xf91919u, 0xff7700u, 0xffffffu, 0xa5a6a6u, 0x50b100u, 0x6d6d6du})
        EXPECT_TRUE(colours.contains(c)) << std::hex << c;
}
