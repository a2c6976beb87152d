// The four real viewers, each started by a stand-in manager on the bundled
// sample days: when that manager is killed under the running viewer, the
// viewer ends by itself, saving its settings as a close does.

#include "platform/viewerhandshake.h"

#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include <sys/types.h>

namespace {

// True once the process has ended (gone, or a zombie nobody reaps yet).
bool processEnded(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) == "Z";
}

bool waitFor(const std::function<bool()>& done)
{
    for (int i = 0; i < 600; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

int savedSettings(const QString& database)
{
    int rows = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("managergone"));
        db.setDatabaseName(database);
        if (db.open()) {
            QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM setting"), db);
            if (q.next())
                rows = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("managergone"));
    return rows;
}

} // namespace

TEST(ViewerWithoutManager, EachViewerEndsWhenItsManagerIsKilledUnderIt)
{
    const QString samples = TestEnv::builtProgramDir() + QStringLiteral("/../samples/stat");
    ASSERT_TRUE(QFileInfo(samples + QStringLiteral("/acd_stat")).isDir()) << qPrintable(samples);
    // A local data folder holding a copy of the sample days as its "trace"
    // folder, and their parameter file: the viewers write beside the day
    // files (the calls viewer its schema), never into the build's samples.
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    ASSERT_TRUE(TestEnv::copyTree(samples, data.filePath(QStringLiteral("trace"))));
    ASSERT_TRUE(QFile::copy(samples + QStringLiteral("/param_ge.sys"), data.filePath(QStringLiteral("param_ge.sys"))));
    const QString database = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Q.R.N/settings.sqlite");

    const char* const programs[] = {"voie", "Appel", "agent", "groupe"};
    for (int i = 0; i < 4; ++i) {
        const char* const program = programs[i];
        SCOPED_TRACE(program);
        QFile::remove(database);
        const QString tag = QStringLiteral("AfficheSTAT31415%1").arg(i);
        // The manager: a shell that starts the viewer, tells its process
        // number and waits for it.
        QProcess manager;
        manager.setProgram(QStringLiteral("/bin/sh"));
        manager.setArguments({QStringLiteral("-c"), QStringLiteral("\"$0\" \"$@\" >/dev/null 2>&1 & echo $!; wait"),
                              TestEnv::builtProgramDir() + QLatin1Char('/') + QLatin1String(program),
                              QStringLiteral("/LANG:0"), QStringLiteral("/TITREF:") + tag,
                              QStringLiteral("/GTV:") + data.path()});
        manager.start();
        ASSERT_TRUE(manager.waitForReadyRead(20000));
        const pid_t viewer = manager.readLine().trimmed().toInt();
        ASSERT_GT(viewer, 0);
        // Running: its window has read its saved choices.
        const bool running = waitFor([&] { return QFileInfo::exists(database) || processEnded(viewer); });
        EXPECT_TRUE(running && !processEnded(viewer));

        manager.kill();
        manager.waitForFinished();
        const bool ended = waitFor([&] { return processEnded(viewer); });
        if (!ended) // no viewer left behind
            ::kill(viewer, SIGKILL);
        EXPECT_TRUE(ended);
        EXPECT_GT(savedSettings(database), 0);
        EXPECT_FALSE(QFileInfo::exists(ViewerHandshake::socketPath(tag)));
    }
}
