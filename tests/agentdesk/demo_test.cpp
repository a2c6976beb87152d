// The demonstration the README's run command starts: the simulated ACD
// server program with calls arriving by themselves, and the agent desktop
// program logging on to it directly from its "tav.ini". Each call that rings
// at the desktop ends as a row of its journal. With the simulated switch
// and the console beside them, a number the desktop dials goes through the
// switch to the server, and the console connects to the server by itself
// and draws its agents and groups.

#include "demoprograms.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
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
    startSuiteProgram(desk, QStringLiteral("Tav"), appData);

    const bool journaled = MessageLoop::PumpUntil(
        [&] { return desk.state() == QProcess::NotRunning || journalRows(tav + QStringLiteral("/tav.mdb")) >= 2; },
        40000);
    const bool running = desk.state() != QProcess::NotRunning;
    stopPrograms({&desk, &sim});
    EXPECT_TRUE(running) << desk.readAllStandardError().toStdString();
    EXPECT_TRUE(journaled);
    EXPECT_GE(journalRows(tav + QStringLiteral("/tav.mdb")), 2);
}

TEST(Demonstration, TheConsoleDrawsTheServersAgentsAndGroupsAndADialGoesThroughTheSwitch)
{
    // The programs as the run command starts them, with a call every second
    // (a still picture besides, so that the console's shows known states).
    QProcess sim;
    SimulatorPorts ports;
    ASSERT_NO_FATAL_FAILURE(startSimulatorProgram(
        sim, {QStringLiteral("--state"), TestEnv::sourceDir() + QStringLiteral("/tools/acdsim/live-demo.json"),
              QStringLiteral("--calls"), QStringLiteral("1"), QStringLiteral("--ring-seconds"), QStringLiteral("0"),
              QStringLiteral("--talk-seconds"), QStringLiteral("1")},
        ports));
    QProcess sw;
    QString switchAddress;
    ASSERT_NO_FATAL_FAILURE(startSwitchProgram(sw, switchAddress));

    const QString appData = TestEnv::root() + QStringLiteral("/run-appdata");
    const QString tav = appData + QStringLiteral("/Q.R.N/TAV");
    writeDirectLogonIni(tav, ports);
    writeConsoleConfig(appData, ports);
    // The console saves its screen with the tray miniature shown.
    const QString consoleShot = TestEnv::root() + QStringLiteral("/run-console.png");
    QProcess console;
    startSuiteProgram(console, QStringLiteral("suvelo"), appData, {},
                      {{QStringLiteral("QRN_SCREEN_GRAB"), consoleShot},
                       {QStringLiteral("QRN_SCREEN_GRAB_MS"), QStringLiteral("20000")},
                       {QStringLiteral("QRN_SCREEN_GRAB_CLICK"), QStringLiteral("+1500,@tray")}});
    QProcess desk;
    // Once calls are in the journal: the journal, its first row's number in
    // the dial box, and the dial; then the desktop ends. The programs' own
    // timers drive this, so they leave a loaded machine's start-up time to
    // spare.
    startSuiteProgram(desk, QStringLiteral("Tav"), appData, {QStringLiteral("/WS:") + switchAddress},
                      {{QStringLiteral("QRN_SCREEN_GRAB"), TestEnv::root() + QStringLiteral("/run-desk.png")},
                       {QStringLiteral("QRN_SCREEN_GRAB_MS"), QStringLiteral("25000")},
                       {QStringLiteral("QRN_SCREEN_GRAB_CLICK"),
                        QStringLiteral("imgJournal,+500,lstJournal:0,+500,fCall/imgCall")}});

    const bool ended = MessageLoop::PumpUntil(
        [&] { return desk.state() == QProcess::NotRunning && console.state() == QProcess::NotRunning; }, 90000);
    // The server's log names each outgoing call it was asked for.
    QString simLog;
    MessageLoop::PumpUntil(
        [&] {
            simLog += QString::fromLatin1(sim.readAllStandardOutput());
            return simLog.contains(QLatin1String("outgoing call"));
        },
        2000);
    stopPrograms({&desk, &console, &sim, &sw});
    ASSERT_TRUE(ended) << desk.readAllStandardError().toStdString();
    EXPECT_GE(journalRows(tav + QStringLiteral("/tav.mdb")), 1);
    // The switch's conversion of the journal's number (one of the callers of
    // the server's calls), asked by agent 1.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("acdsim: outgoing call of agent 1 to (0612345678|0144556677|0387654321)\\b"))
                    .match(simLog)
                    .hasMatch())
        << simLog.toStdString();
    // Only the console opens sessions of mode 0 (the server's picture).
    EXPECT_TRUE(simLog.contains(QLatin1String("acdsim: session opened in mode 0"))) << simLog.toStdString();
    // It drew the agents and the groups: the pictures of MARTIN's clerical
    // work and LEROY's momentary absence, and of the open groups.
    const QImage picture(consoleShot);
    ASSERT_FALSE(picture.isNull());
    const QSet<QRgb> colours = screenColours(picture);
    for (const QRgb c : {0xf0d250u, 0xf0963cu, 0x3ca078u})
        EXPECT_TRUE(colours.contains(c)) << std::hex << c;
}
