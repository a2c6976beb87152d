// The built Horlane, started as the manager starts it, in a program folder of
// its own beside a stand-in print program that writes down each start with
// its arguments and, the first time, prints for longer than a tick. The real
// clock and the real timer decide when the job starts, and how the program
// ends: printing switched off from this process, or its kill button.

#include "schedulefixture.h"

#include "support/mdlgetrep.h"

#include "platform/messageloop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

using namespace SchedulerTest;

namespace {

const char* const kStubPrintProgram = R"(#!/bin/sh
dir=$(dirname "$0")
printf 'start %s %s\n' "$#" "$1" >> "$dir/runs.log"
if [ ! -e "$dir/first.done" ]; then
  : > "$dir/first.done"
  sleep 12
fi
printf 'end\n' >> "$dir/runs.log"
)";

class HorlaneProgram : public ScheduleFixture {
protected:
    void SetUp() override
    {
        ScheduleFixture::SetUp();
        folder = TestEnv::root() + QStringLiteral("/horlane");
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::copy(TestEnv::builtProgramDir() + QStringLiteral("/Horlane"), folder + QStringLiteral("/Horlane")));
        ASSERT_TRUE(QFile::copy(TestEnv::builtProgramDir() + QStringLiteral("/ihm_lg00.txt"),
                                folder + QStringLiteral("/ihm_lg00.txt")));
        const QString stub = folder + QStringLiteral("/Imprelo");
        TestEnv::writeFile(stub, kStubPrintProgram);
        QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void TearDown() override
    {
        for (QProcess* p : {&first, &second}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        ScheduleFixture::TearDown();
    }
    void startHorlane(QProcess& p)
    {
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(folder + QStringLiteral("/Horlane"), {});
        ASSERT_TRUE(p.waitForStarted(10000));
    }
    QStringList runs() const
    {
        return QString::fromUtf8(TestEnv::readFile(folder + QStringLiteral("/runs.log"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString folder;
    QProcess first;
    QProcess second;
};

TEST_F(HorlaneProgram, StartsTheDueJobWithItsJobTextOneAtATimeAndRunsOnce)
{
    // The job's minute is that of the first tick, ten seconds from now: a few
    // seconds ahead of the start, or the start's own minute.
    const QDateTime firstTick = QDateTime::currentDateTime().addSecs(10);
    const int tickMinute = hourMinuteNumber(firstTick.time());
    if (firstTick.date() != QDate::currentDate() || (tickMinute >= 45 && tickMinute <= 101))
        GTEST_SKIP() << "the scheduler empties and reloads its lists around 01:00";
    const QString hhmm = firstTick.toString(QStringLiteral("HHmm"));
    allow(Kind::Groups, true);
    putJob(Kind::Groups, 1, hhmm, QStringLiteral("first"));
    putJob(Kind::Groups, 2, hhmm, QStringLiteral("second"));
    const QString expected = QStringLiteral("start 1 ") + jobTextOf(Kind::Groups);
    EXPECT_EQ(jobTextOf(Kind::Groups), QStringLiteral("G:True,False,False,False,False,False,False,True P:2 Grp$IP$127.0.0.1"));

    startHorlane(first);
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return !runs().isEmpty(); }, 30000)) << "no print within a tick";
    EXPECT_EQ(runs(), QStringList{expected});
    EXPECT_EQ(modification(Kind::Groups), QStringLiteral("False"));

    // While the first print runs, a second scheduler ends at once, and no
    // second print starts.
    startHorlane(second);
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return second.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // The second job starts only after the first print has ended.
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return runs().size() >= 4; }, 60000)) << runs().join(u'|').toStdString();
    EXPECT_EQ(runs(), (QStringList{expected, QStringLiteral("end"), expected, QStringLiteral("end")}));
    EXPECT_EQ(first.state(), QProcess::Running);
}

// Long enough for any start-up and a tick or two on a busy machine; the
// waits end as soon as the process does.
constexpr int kEndBoundMs = 60000;

TEST_F(HorlaneProgram, EndsAtTheNextTickOnceNeitherKindMayPrintAnyMore)
{
    allow(Kind::Groups, true);
    markChanged(Kind::Groups);
    startHorlane(first);
    // Its start-up reads the jobs and marks them read: it runs on its timer.
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return modification(Kind::Groups) == QLatin1String("False"); }, kEndBoundMs));
    ASSERT_EQ(first.state(), QProcess::Running);

    // The manager switches printing off for both kinds.
    allow(Kind::Groups, false);
    allow(Kind::Agents, false);
    ASSERT_TRUE(first.waitForFinished(kEndBoundMs)) << "still running after the ticks that followed";
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
}

TEST_F(HorlaneProgram, TheKillButtonEndsTheProgram)
{
    allow(Kind::Groups, true);
    const QString config = GetAppDataFolder() + QStringLiteral("Q.R.N/STAT/config.ini");
    TestEnv::writeFile(config, TestEnv::ansi(QStringLiteral("[HORLANE]\nKill=1\n")));

    // The picture hook clicks the button two seconds before it takes its
    // picture and ends the program: a program that the click ended leaves
    // no picture. The click comes late enough that the start-up is long
    // over, so that the two never fall due together. The offscreen
    // platform has no notification area: the window, and its button, stay
    // shown.
    const QString picture = folder + QStringLiteral("/grab.png");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QRN_SCREEN_GRAB"), picture);
    env.insert(QStringLiteral("QRN_SCREEN_GRAB_MS"), QStringLiteral("12000"));
    env.insert(QStringLiteral("QRN_SCREEN_GRAB_CLICK"), QStringLiteral("Bt_Kill"));
    first.setProcessEnvironment(env);
    startHorlane(first);
    const bool ended = first.waitForFinished(kEndBoundMs);
    QFile::remove(config);
    ASSERT_TRUE(ended);
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(picture)) << "the click left the program running until its picture";
}

} // namespace
