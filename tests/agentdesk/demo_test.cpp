// The demonstration the README's run command starts: the simulated ACD
// server program with calls arriving by themselves, and the agent desktop
// program logging on to it directly from its "tav.ini". Each call that rings
// at the desktop ends as a row of its journal.

#include "platform/messageloop.h"
#include "testenv.h"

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
    sim.start(TestEnv::builtProgramDir() + QStringLiteral("/../tools/acdsim/acdsim"),
              {QStringLiteral("--agent-port"), QStringLiteral("0"), QStringLiteral("--session-port"), QStringLiteral("0"),
               QStringLiteral("--calls"), QStringLiteral("1"), QStringLiteral("--ring-seconds"), QStringLiteral("0"),
               QStringLiteral("--talk-seconds"), QStringLiteral("1")});
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return sim.canReadLine(); }, 10000));
    const QString line = QString::fromLatin1(sim.readLine());
    const QRegularExpressionMatch ports =
        QRegularExpression(QStringLiteral(":(\\d+), session link on port (\\d+)")).match(line);
    ASSERT_TRUE(ports.hasMatch()) << line.toStdString();

    const QString appData = TestEnv::root() + QStringLiteral("/demo-appdata");
    const QString tav = appData + QStringLiteral("/Q.R.N/TAV");
    QDir().mkpath(tav);
    TestEnv::writeFile(tav + QStringLiteral("/tav.ini"),
                       TestEnv::ansi(QStringLiteral("[AGENT]\nlangue=0\nPoste=2001\n[VOICE_SERVER]\nSaisiePoste=0\n"
                                                    "VS_addr=127.0.0.1\nVS_port=%1\nVS_session_port=%2\n[DATABASE]\n"
                                                    "ODBC_nom=TAV_DBC\nPATH_database=tav.mdb\n")
                                         .arg(ports.captured(1), ports.captured(2))));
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
