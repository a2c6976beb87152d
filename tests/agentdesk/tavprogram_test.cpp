// The built program Tav, started as a user starts it.

#include "platform/messageloop.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<QProcess> startTav(const QStringList& arguments)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p->setProcessEnvironment(env);
    p->start(TestEnv::builtProgramDir() + QStringLiteral("/Tav"), arguments);
    return p;
}

} // namespace

TEST(TavProgram, OfTwoDesktopsStartedTogetherOnlyOneRuns)
{
    auto first = startTav({});
    auto second = startTav({});
    // The one refused ends; the other one goes on with its log-on window.
    ASSERT_TRUE(MessageLoop::PumpUntil([&] {
        return first->state() == QProcess::NotRunning || second->state() == QProcess::NotRunning;
    }, 30000));
    QProcess* refused = first->state() == QProcess::NotRunning ? first.get() : second.get();
    QProcess* running = refused == first.get() ? second.get() : first.get();
    MessageLoop::PumpFor(500);
    EXPECT_EQ(running->state(), QProcess::Running);
    running->kill();
    MessageLoop::PumpUntil([&] { return running->state() == QProcess::NotRunning; }, 10000);
    // The one refused says so in its message box (offscreen, the box is written out).
    const QByteArray errors = refused->readAllStandardError();
    EXPECT_TRUE(errors.contains("[message]")) << errors.constData();
    EXPECT_FALSE(running->readAllStandardError().contains("[message]"));
    EXPECT_EQ(refused->exitCode(), 0);
}

TEST(TavProgram, DebugWsShowsTheWebServiceWindowAndCreatesNoSettings)
{
    // No per-user folder to start from (the desktop started earlier made one).
    QDir(TestEnv::root() + QStringLiteral("/appdata/Q.R.N/TAV")).removeRecursively();
    auto tav = startTav({QStringLiteral("/DEBUG_WS:1")});
    ASSERT_TRUE(tav->waitForStarted(10000));
    // The test window stays until it is closed; no log-on, no settings.
    MessageLoop::PumpFor(1500);
    EXPECT_EQ(tav->state(), QProcess::Running);
    tav->kill();
    MessageLoop::PumpUntil([&] { return tav->state() == QProcess::NotRunning; }, 10000);
    EXPECT_FALSE(QFile::exists(TestEnv::root() + QStringLiteral("/appdata/Q.R.N/TAV/tav.ini")));
}

TEST(TavProgram, WithoutALanguageFileItEndsAsAFailure)
{
    // The program alone in a folder of its own, without its language files.
    const QString folder = TestEnv::root() + QStringLiteral("/bare");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* name : {"Tav", "libQuorvane.so.2"})
        ASSERT_TRUE(QFile::copy(TestEnv::builtProgramDir() + QLatin1Char('/') + QLatin1String(name),
                                folder + QLatin1Char('/') + QLatin1String(name)));
    QProcess tav;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    tav.setProcessEnvironment(env);
    tav.start(folder + QStringLiteral("/Tav"), {});
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return tav.state() == QProcess::NotRunning; }, 20000));
    EXPECT_TRUE(tav.readAllStandardError().contains("Unknow Language"));
    EXPECT_EQ(tav.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(tav.exitCode(), 0);
}
