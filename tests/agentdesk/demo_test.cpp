// The demonstration the README's run command starts: the simulated ACD
// server program with calls arriving by themselves, and the agent desktop
// program logging on to it directly from its "tav.ini". Each call that rings
// at the desktop ends as a row of its journal.

#include "demoprograms.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

int journalRows(const QString& path)
{
    int rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("demo"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT count(*) FROM trc_acd_appel")) && q.next())
                rows = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("demo"));
    return rows;
}

} // namespace

TEST(Demonstration, TheDesktopLogsOnToTheSimulatedServerAndJournalsItsCalls)
{
    QProcess sim;
    SimulatorPorts ports;
    ASSERT_NO_FATAL_FAILURE(startSimulatorProgram(
        sim, {QStringLiteral("--calls"), QStringLiteral("1"), QStringLiteral("--ring-seconds"), QStringLiteral("0"),
              QStringLiteral("--talk-seconds"), QStringLiteral("1")},
        ports));

    const QString appData = TestEnv::root() + QStringLiteral("/demo-appdata");
    const QString tav = appData + QStringLiteral("/Q.R.N/TAV");
    writeDirectLogonIni(tav, ports);
    QProcess desk;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("APPDATA"), appData);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    desk.setProcessEnvironment(env);
    desk.start(TestEnv::builtProgramDir() + QStringLiteral("/Tav"), {});

    const bool journaled = MessageLoop::PumpUntil(
        [&] { return desk.state() == QProcess::NotRunning || journalRows(tav + QStringLiteral("/tav.mdb")) >= 2; },
        40000);
    const bool running = desk.state() != QProcess::NotRunning;
    desk.kill();
    sim.kill();
    MessageLoop::PumpUntil([&] { return desk.state() == QProcess::NotRunning && sim.state() == QProcess::NotRunning; },
                           5000);
    EXPECT_TRUE(running) << desk.readAllStandardError().toStdString();
    EXPECT_TRUE(journaled);
    EXPECT_GE(journalRows(tav + QStringLiteral("/tav.mdb")), 2);
}
