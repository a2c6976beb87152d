// The statistics manager in the README's demonstration: the bundled sample
// day files served by the loopback FTP server under the statistics account's
// defaults, and the manager program started on it with the run command's
// switches. It lists the sample tree's folders and makes its working folder.

#include "loopbackservers.h"

#include "platform/messageloop.h"

#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// What the run command uses: the defaults of [NET] "Server_user" and of the
// gateway password.
const QString kDemoUser = QStringLiteral("voc_kgj_ywdc");
const QString kDemoPassword = QStringLiteral("qolbrent");

// The folders the server was asked to change into after the manager fetched
// the server's identity.
QStringList foldersListedAfterIdentity(const QStringList& log)
{
    const qsizetype identity = log.indexOf(QStringLiteral("RETR ifconfig.txt"));
    QStringList folders;
    if (identity < 0)
        return folders;
    for (qsizetype i = identity + 1; i < log.size(); ++i)
        if (log[i].startsWith(QLatin1String("CWD ")) && log[i] != QLatin1String("CWD /"))
            folders << log[i].mid(4);
    return folders;
}

} // namespace

TEST(StatDemonstration, TheManagerListsTheBundledSampleDays)
{
    const QString samples = TestEnv::builtProgramDir() + QStringLiteral("/../samples/stat");
    ASSERT_TRUE(QFileInfo(samples + QStringLiteral("/appel/2024_03_01.lgn")).isFile()) << qPrintable(samples);
    LoopbackFtpServer server;
    ASSERT_TRUE(server.start(samples, kDemoUser, kDemoPassword));

    const QString appData = TestEnv::root() + QStringLiteral("/stat-demo-appdata");
    QProcess stat;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("APPDATA"), appData);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    stat.setProcessEnvironment(env);
    stat.start(TestEnv::builtProgramDir() + QStringLiteral("/stat"),
               {QStringLiteral("/FADDR:127.0.0.1"), QStringLiteral("/FPORT:%1").arg(server.port()),
                QStringLiteral("/HTTP:0")});

    const QStringList expected{QStringLiteral("acd_csv_arch"), QStringLiteral("voie"), QStringLiteral("appel"),
                               QStringLiteral("acd_stat"), QStringLiteral("acd_qualif")};
    const bool listed = MessageLoop::PumpUntil(
        [&] {
            return stat.state() == QProcess::NotRunning
                   || foldersListedAfterIdentity(server.logLines()).size() >= expected.size();
        },
        30000);
    const bool running = stat.state() != QProcess::NotRunning;
    stat.kill();
    stat.waitForFinished(5000);
    EXPECT_TRUE(running) << stat.readAllStandardError().toStdString();
    EXPECT_TRUE(listed);

    // Before the identity: the four day-file folders and both CSV folders,
    // each listed for the menu's offers; after it, the five listings the
    // windows opened later search.
    const QStringList log = server.logLines();
    for (const char* folder : {"CWD voie", "CWD appel", "CWD acd_stat", "CWD acd_csv", "CWD acd_csv_arch"})
        EXPECT_TRUE(log.indexOf(QLatin1String(folder)) < log.indexOf(QStringLiteral("RETR ifconfig.txt")))
            << folder;
    EXPECT_EQ(foldersListedAfterIdentity(log), expected);
    EXPECT_GE(server.count(QStringLiteral("MLSD")), 10);

    // The working folder is named after the sample server's identity.
    QFile identity(samples + QStringLiteral("/ifconfig.txt"));
    ASSERT_TRUE(identity.open(QIODevice::ReadOnly));
    const QString name = QString::fromLatin1(identity.readLine()).trimmed().remove(QLatin1Char(':'));
    EXPECT_TRUE(QFileInfo(appData + QStringLiteral("/Q.R.N/Temp/") + name).isDir()) << qPrintable(name);
}
