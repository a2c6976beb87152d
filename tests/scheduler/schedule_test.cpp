// The print scheduler's day, played with a clock the test sets: which jobs
// start at which tick, what the run list and the display list hold, and the
// reloads after a save of the statistics manager.

#include "schedulefixture.h"

#include "scheduler/constscheduler.h"

#include <QSignalSpy>

using namespace SchedulerTest;

namespace {

using Tick = PrintSchedule::Tick;

class Schedule : public ScheduleFixture {
protected:
    // The base SetUp empties the store, general section included, so allowing group printing has
    // to come after it or the flag would be deleted again.
    void SetUp() override
    {
        ScheduleFixture::SetUp();
        allow(Kind::Groups, true);
    }

    // Started at startAt, then a tick every 10 s until until (inclusive):
    // the clock's time at each tick that started a job.
    QStringList startTimes(const QString& startAt, const QString& until, int untilDay = 0)
    {
        // The schedule is started at startAt and its timer stopped, so only the ticks given in the
        // loop below run.
        auto schedule = startedAt(startAt);
        QStringList starts;
        QDateTime end = clock;
        // The end takes the start day plus untilDay, so a run across midnight needs untilDay 1.
        // For example, start 23:50:00 and until 01:05:00 on day 1 gives 75 minutes, that is 450
        // ticks.
        end.setDate(clock.date().addDays(untilDay));
        end.setTime(QTime::fromString(until, QStringLiteral("HH:mm:ss")));
        while (clock < end) {
            // The clock moves before each tick, so the first tick is at start + 10 s. Started at
            // 09:00:00, that is 09:00:10, which is why the first case expects "09:00:10" and not
            // "09:00:00".
            clock = clock.addSecs(10);
            // The time is read after the tick returns, so a print callback that moved the clock
            // would change the time recorded.
            if (schedule->Timer1_Timer() == Tick::Started)
                starts << clock.toString(QStringLiteral("HH:mm:ss"));
        }
        return starts;
    }

    // Each display line is rendered as "[x] " or "[ ] " by its checked flag, followed by its text,
    // in display order, so a whole list is checked by one expectation.
    QStringList checkedLines(const PrintSchedule& schedule) const
    {
        QStringList out;
        for (const DisplayLine& line : schedule.displayList())
            out << QStringLiteral("%1%2").arg(line.checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] "), line.text);
        return out;
    }
};

TEST_F(Schedule, AJobStartsAtTheFirstTickOfItsMinuteOrNeverAsTheDayGoes)
{
    // Each case loads one group job at hhmm and ticks every 10 s from startAt to until; starts
    // lists the tick times that started it, and an empty list means it never started in that span.
    const struct {
        const char* what;
        const char* job;
        const char* startAt;
        const char* until;
        int untilDay;
        QStringList starts;
    } cases[] = {
        {"started at its minute", "0900", "09:00:00", "09:05:00", 0, {"09:00:10"}},
        {"started after its minute", "0830", "09:00:00", "09:05:00", 0, {}},
        {"01:00 waits for the reload's minute to pass", "0100", "00:30:00", "01:05:00", 0, {"01:01:00"}},
        {"00:50 falls in the clearing", "0050", "00:30:00", "01:05:00", 0, {}},
        {"00:59 is lost by the clearing", "0059", "00:30:00", "01:05:00", 0, {}},
        {"00:30 after a load past midnight", "0030", "00:10:00", "00:35:00", 0, {"00:30:00"}},
        {"00:30 after a load before midnight", "0030", "23:50:00", "01:05:00", 1, {}},
        {"a later job", "1430", "09:00:00", "14:31:00", 0, {"14:30:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing deletes the general section too, so the allow flag is written again. The
        // launched list is also emptied so that the check at the end of the case covers only this
        // case.
        clearStore();
        allow(Kind::Groups, true);
        putJob(Kind::Groups, 1, QLatin1String(c.job));
        launched.clear();
        EXPECT_EQ(startTimes(QLatin1String(c.startAt), QLatin1String(c.until), c.untilDay), c.starts);
        // One launch per start, each with the group job's text, so a start without a launch (or
        // the reverse) fails here.
        EXPECT_EQ(launched, QStringList(c.starts.size(), jobTextOf(Kind::Groups)));
    }
}

TEST_F(Schedule, StartedAtNineOnlyTheNineOClockJobIsListedAndStartsAtTheFirstTick)
{
    putJob(Kind::Groups, 1, QStringLiteral("0830"), QStringLiteral("early"));
    putJob(Kind::Groups, 2, QStringLiteral("0900"), QStringLiteral("nine"));
    // The schedule is built and started by hand, not through startedAt, so that the timer start()
    // arms can be checked (10000 ms) before it is stopped for hand ticks.
    auto schedule = makeSchedule();
    setClock(QStringLiteral("09:00:00"));
    schedule->start();
    EXPECT_TRUE(schedule->timer1().isActive());
    EXPECT_EQ(schedule->timer1().interval(), 10000);
    schedule->timer1().stop();
    // The 08:30 job is already past at 09:00 and is not listed. The head is the hhmm, a space and
    // the ref.
    ASSERT_EQ(schedule->runList().size(), 1);
    EXPECT_EQ(schedule->runList().first().head, QStringLiteral("0900 nine"));

    // Starting the job removes it from the run list and checks its display line, whose text is
    // "HH:mm  -  ref  (server)".
    EXPECT_EQ(tickAt(*schedule, QStringLiteral("09:00:10")), Tick::Started);
    EXPECT_EQ(launched, QStringList{jobTextOf(Kind::Groups)});
    EXPECT_EQ(checkedLines(*schedule), QStringList{QStringLiteral("[x] 09:00  -  nine  (127.0.0.1)")});
    EXPECT_TRUE(schedule->runList().isEmpty());
}

TEST_F(Schedule, TwoJobsOfOneMinuteStartOneAfterTheOtherPastTheirMinute)
{
    putJob(Kind::Groups, 1, QStringLiteral("1015"), QStringLiteral("first"));
    putJob(Kind::Groups, 2, QStringLiteral("1015"), QStringLiteral("second"), QStringLiteral("10.0.0.9"));
    auto schedule = startedAt(QStringLiteral("10:00:00"));
    // The first print runs for three minutes.
    duringPrint = [this](const QString&) { clock = clock.addSecs(180); };

    // 10:14:55 is before the jobs' minute, so the tick only waits.
    EXPECT_EQ(tickAt(*schedule, QStringLiteral("10:14:55")), Tick::Waited);
    // The launch runs inside Timer1_Timer: the print callback adds 180 s before the tick returns,
    // so the clock reads 10:18:05 afterwards.
    EXPECT_EQ(tickAt(*schedule, QStringLiteral("10:15:05")), Tick::Started);
    EXPECT_EQ(clock.time(), QTime(10, 18, 5));
    // The 10:15:05 tick started only the first job. The second, whose minute is long over, still
    // starts on the next tick, and both lines end up checked.
    EXPECT_EQ(tickAt(*schedule, QStringLiteral("10:18:15")), Tick::Started);
    EXPECT_EQ(launched, (QStringList{jobTextOf(Kind::Groups), jobTextOf(Kind::Groups, QStringLiteral("10.0.0.9"))}));
    EXPECT_EQ(checkedLines(*schedule), (QStringList{QStringLiteral("[x] 10:15  -  first  (127.0.0.1)"),
                                                    QStringLiteral("[x] 10:15  -  second  (10.0.0.9)")}));
    EXPECT_EQ(schedule->startedCount(), 2);
}

TEST_F(Schedule, From0046To0058EveryListIsEmptyAndTheStartedCountWaitsForTheNextBuild)
{
    // The 00:40 job starts at 00:40:00, so the started count is 1 going into the window checked
    // below.
    putJob(Kind::Groups, 1, QStringLiteral("0040"));
    putJob(Kind::Groups, 2, QStringLiteral("2300"));
    auto schedule = startedAt(QStringLiteral("00:39:00"));
    ASSERT_EQ(tickAt(*schedule, QStringLiteral("00:40:00")), Tick::Started);

    for (const char* at : {"00:46:00", "00:52:30", "00:58:50"}) {
        SCOPED_TRACE(at);
        // At each time a slot is saved and marked changed, as the manager would do. The tick still
        // reports Cleared, every list stays empty, and the started count stays at 1 and is not
        // reset.
        putJob(Kind::Groups, 3, QStringLiteral("2330"));
        markChanged(Kind::Groups);
        EXPECT_EQ(tickAt(*schedule, QLatin1String(at)), Tick::Cleared);
        EXPECT_TRUE(schedule->jobList(Kind::Groups).isEmpty());
        EXPECT_TRUE(schedule->runList().isEmpty());
        EXPECT_TRUE(schedule->displayList().isEmpty());
        EXPECT_EQ(schedule->startedCount(), 1);
    }
    // At 00:59 the save is read again; at 01:00 both kinds are reloaded.
    EXPECT_EQ(tickAt(*schedule, QStringLiteral("00:59:00")), Tick::Waited);
    // The read at 00:59 rebuilds the run list with two entries from the three stored slots, and
    // the started count goes back to 0.
    EXPECT_EQ(schedule->runList().size(), 2);
    EXPECT_EQ(schedule->startedCount(), 0);
    // The 01:00:20 tick reloads both kinds, keeps the same two entries, and acknowledges the save
    // marked in the loop by writing "False" back.
    EXPECT_EQ(tickAt(*schedule, QStringLiteral("01:00:20")), Tick::Reloaded);
    EXPECT_EQ(schedule->runList().size(), 2);
    EXPECT_EQ(modification(Kind::Groups), QStringLiteral("False"));
}

TEST_F(Schedule, AKindWhosePrintingIsNotAllowedIsNeverListedButItsChangeIsStillAcknowledged)
{
    // Agent printing is set off while an agent job is stored and marked changed, to show that the
    // change is acknowledged without the job being listed.
    allow(Kind::Agents, false);
    putJob(Kind::Groups, 1, QStringLiteral("1100"));
    putJob(Kind::Agents, 1, QStringLiteral("1000"));
    markChanged(Kind::Agents);
    auto schedule = startedAt(QStringLiteral("09:00:00"));
    EXPECT_EQ(schedule->jobList(Kind::Groups).size(), 1);
    EXPECT_TRUE(schedule->jobList(Kind::Agents).isEmpty());
    // The start writes the agents' modification flag back to "False" even though none of their
    // jobs is loaded.
    EXPECT_EQ(modification(Kind::Agents), QStringLiteral("False"));

    // A later tick acknowledges a new agent save the same way, and the 10:00 agent job is still
    // never listed.
    markChanged(Kind::Agents);
    tickAt(*schedule, QStringLiteral("10:00:05"));
    EXPECT_EQ(modification(Kind::Agents), QStringLiteral("False"));
    EXPECT_TRUE(schedule->jobList(Kind::Agents).isEmpty());
    EXPECT_EQ(tickAt(*schedule, QStringLiteral("11:00:05")), Tick::Started);
    EXPECT_EQ(launched, QStringList{jobTextOf(Kind::Groups)});
}

TEST_F(Schedule, WhenNeitherKindMayPrintTheNextTickEndsTheProgram)
{
    putJob(Kind::Groups, 1, QStringLiteral("1000"));
    auto schedule = makeSchedule();
    setClock(QStringLiteral("09:00:00"));
    schedule->start();
    // The spy is made after start(), so it counts only what the ticks emit.
    QSignalSpy stopped(schedule.get(), &PrintSchedule::printingStopped);
    EXPECT_EQ(tickAt(*schedule, QStringLiteral("09:00:10")), Tick::Waited);
    EXPECT_EQ(stopped.count(), 0);

    // The store was cleared in SetUp, so no agent flag is set; with group printing now off, the
    // next tick reports Ended.
    allow(Kind::Groups, false);
    // That tick emits printingStopped once and stops timer1. The 10:00 job is not launched even
    // though 10:00:00 is its minute.
    EXPECT_EQ(tickAt(*schedule, QStringLiteral("10:00:00")), Tick::Ended);
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_FALSE(schedule->timer1().isActive());
    EXPECT_TRUE(launched.isEmpty());
}

TEST_F(Schedule, ValuesThatAreNoJobsAreSkipped)
{
    const QString app = AutoPrint::applicationName(Kind::Groups);
    const QString grp = QStringLiteral("[ G:") + EightGroups + QStringLiteral(" P:2 Grp");
    // Raw values are written past putJob. Slot 1 sits under a name other than jobName's; slot 2
    // has no bracket; slot 3 has three digits for its hour. Only slot 4 is well formed.
    SettingsStore::SaveSetting(app, AutoPrint::JobSection, QStringLiteral("Hour1-no server"), QStringLiteral("1000 ") + grp);
    SettingsStore::SaveSetting(app, AutoPrint::JobSection, jobName(2), QStringLiteral("1000 no bracket"));
    SettingsStore::SaveSetting(app, AutoPrint::JobSection, jobName(3), QStringLiteral("100") + grp);
    SettingsStore::SaveSetting(app, AutoPrint::JobSection, jobName(4), QStringLiteral("1000 kept") + grp);
    auto schedule = startedAt(QStringLiteral("09:00:00"));
    // Only slot 4 is listed; the other three are dropped without stopping the load.
    ASSERT_EQ(schedule->runList().size(), 1);
    EXPECT_EQ(schedule->runList().first().job.name, jobName(4));
}

TEST_F(Schedule, AMissingPrintProgramCountsTheJobAsDone)
{
    putJob(Kind::Groups, 1, QStringLiteral("1000"), QStringLiteral("lonely"));
    putJob(Kind::Groups, 2, QStringLiteral("1100"));
    // With no print program on disk, the schedule below uses lancerImpression instead of the
    // recording launcher, so launched is not used in this test.
    ASSERT_FALSE(QFileInfo::exists(printProgramPath()));
    PrintSchedule schedule([this] { return clock; }, lancerImpression);
    setClock(QStringLiteral("09:59:00"));
    schedule.start();
    schedule.timer1().stop();
    // The failed launch still reports Started and checks the 10:00 line; only the 11:00 job is
    // left to run.
    EXPECT_EQ(tickAt(schedule, QStringLiteral("10:00:00")), Tick::Started);
    ASSERT_EQ(schedule.displayList().size(), 2);
    EXPECT_TRUE(schedule.displayList().at(0).checked);
    EXPECT_FALSE(schedule.displayList().at(1).checked);
    EXPECT_EQ(schedule.runList().size(), 1);
    // No second try.
    EXPECT_EQ(tickAt(schedule, QStringLiteral("10:00:10")), Tick::Waited);
}

TEST_F(Schedule, RunListAndDisplayListStayInStepWithAnEqualsSignAndTwelveHourLabels)
{
    // The regional override is swapped for a 12-hour format, so the display labels read "9:00 AM".
    // The ref "a=b" checks that an equals sign in a ref survives into the line.
    regional = std::make_unique<Regional::Override>(RegionalFormats{QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("h:mm:ss AP")});
    putJob(Kind::Groups, 1, QStringLiteral("0900"), QStringLiteral("a=b"));
    putJob(Kind::Groups, 2, QStringLiteral("1000"), QStringLiteral("c"), QStringLiteral("10.0.0.9"));
    auto schedule = startedAt(QStringLiteral("08:59:00"));

    EXPECT_EQ(tickAt(*schedule, QStringLiteral("09:00:00")), Tick::Started);
    EXPECT_EQ(checkedLines(*schedule), (QStringList{QStringLiteral("[x] 9:00 AM  -  a=b  (127.0.0.1)"),
                                                    QStringLiteral("[ ] 10:00 AM  -  c  (10.0.0.9)")}));
    EXPECT_EQ(tickAt(*schedule, QStringLiteral("10:00:00")), Tick::Started);
    EXPECT_EQ(launched, (QStringList{jobTextOf(Kind::Groups), jobTextOf(Kind::Groups, QStringLiteral("10.0.0.9"))}));
    EXPECT_TRUE(schedule->displayList().at(1).checked);
}

// A save of the manager in the minute of a job that has just started.
TEST_F(Schedule, AStartedJobIsNotStartedAgainByAReloadInItsMinute)
{
    // In each case the 10:15 job has already started at 10:15:10 when save runs. starts lists the
    // later ticks that started anything.
    const struct {
        const char* what;
        std::function<void()> save;
        QStringList starts; // ticks from 10:15:20 on, every 10 s until 10:20
    } cases[] = {
        {"nothing changed", [] {}, {}},
        {"another slot at 10:15 and the job moved to 10:16",
         [] {
             putJob(Kind::Groups, 1, QStringLiteral("1016"), QStringLiteral("moved"));
             putJob(Kind::Groups, 2, QStringLiteral("1015"), QStringLiteral("other"));
         },
         {"10:15:20", "10:16:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearStore();
        allow(Kind::Groups, true);
        // The store is cleared and refilled for each case, and a new schedule is started, so no
        // state is carried over from the previous case.
        putJob(Kind::Groups, 1, QStringLiteral("1015"), QStringLiteral("daily"));
        auto schedule = startedAt(QStringLiteral("10:00:00"));
        ASSERT_EQ(tickAt(*schedule, QStringLiteral("10:15:10")), Tick::Started);

        c.save();
        // The save is marked changed after the slots are written, as the manager does, so the next
        // tick reloads in the job's own minute.
        markChanged(Kind::Groups);
        QStringList starts;
        // There are 29 ticks from 10:15:20 to 10:20:00 inclusive. In the second case the new 10:15
        // slot starts at the first of them, and the moved job starts at 10:16:00.
        for (QTime t(10, 15, 20); t <= QTime(10, 20, 0); t = t.addSecs(10))
            if (tickAt(*schedule, t.toString(QStringLiteral("HH:mm:ss"))) == Tick::Started)
                starts << t.toString(QStringLiteral("HH:mm:ss"));
        EXPECT_EQ(starts, c.starts);
    }
}

TEST_F(Schedule, TheSameJobStartsAgainTheNextDay)
{
    putJob(Kind::Groups, 1, QStringLiteral("1015"));
    auto schedule = startedAt(QStringLiteral("10:00:00"));
    ASSERT_EQ(tickAt(*schedule, QStringLiteral("10:15:00")), Tick::Started);
    // A save marked in the job's minute does not start it a second time.
    markChanged(Kind::Groups);
    EXPECT_EQ(tickAt(*schedule, QStringLiteral("10:15:10")), Tick::Waited);

    // The day-1 tick at 01:00 reloads the lists, which brings back the job that ran on day 0.
    EXPECT_EQ(tickAt(*schedule, QStringLiteral("01:00:00"), 1), Tick::Reloaded);
    EXPECT_EQ(tickAt(*schedule, QStringLiteral("10:14:50"), 1), Tick::Waited);
    // It starts again at its minute on day 1, making two launches in all.
    EXPECT_EQ(tickAt(*schedule, QStringLiteral("10:15:00"), 1), Tick::Started);
    EXPECT_EQ(launched.size(), 2);
}

TEST_F(Schedule, ASaveOfOneKindBringsBackNoJobOfTheOtherKindThatRan)
{
    allow(Kind::Agents, true);
    putJob(Kind::Agents, 1, QStringLiteral("0900"));
    putJob(Kind::Agents, 2, QStringLiteral("1000"));
    putJob(Kind::Groups, 1, QStringLiteral("1200"));
    auto schedule = startedAt(QStringLiteral("08:59:00"));
    // Both agent jobs run, so a later reload must not list them again.
    ASSERT_EQ(tickAt(*schedule, QStringLiteral("09:00:05")), Tick::Started);
    ASSERT_EQ(tickAt(*schedule, QStringLiteral("10:00:05")), Tick::Started);

    putJob(Kind::Groups, 2, QStringLiteral("1300"));
    markChanged(Kind::Groups);
    // The group save is taken in somewhere among these 13 ticks, since 13:00 ends up in the run
    // list, yet every tick reports Waited.
    for (QTime t(11, 0, 0); t <= QTime(11, 2, 0); t = t.addSecs(10))
        EXPECT_EQ(tickAt(*schedule, t.toString(QStringLiteral("HH:mm:ss"))), Tick::Waited);
    QStringList heads;
    for (const RunEntry& entry : schedule->runList())
        heads << entry.head;
    // With an empty ref, each head is the hour followed by a space. The agent jobs at 09:00 and
    // 10:00 are not brought back.
    EXPECT_EQ(heads, (QStringList{QStringLiteral("1200 "), QStringLiteral("1300 ")}));
    EXPECT_EQ(launched, QStringList(2, jobTextOf(Kind::Agents)));
}

TEST_F(Schedule, AJobHeldUpByALongPrintOutlivesASaveOfItsKind)
{
    putJob(Kind::Groups, 1, QStringLiteral("1015"));
    putJob(Kind::Groups, 2, QStringLiteral("1016"), QString(), QStringLiteral("10.0.0.9"));
    auto schedule = startedAt(QStringLiteral("10:00:00"));
    // While the 10:15 print runs, past 10:17, the manager saves another slot.
    duringPrint = [this](const QString&) {
        clock = QDateTime(clock.date(), QTime(10, 17, 30));
        putJob(Kind::Groups, 3, QStringLiteral("1200"));
        markChanged(Kind::Groups);
        duringPrint = nullptr;
    };
    ASSERT_EQ(tickAt(*schedule, QStringLiteral("10:15:00")), Tick::Started);
    // The 10:16 job, held up by the long print, is kept through the reload and starts at 10:17:40.
    // Only 12:00 is left after that.
    EXPECT_EQ(tickAt(*schedule, QStringLiteral("10:17:40")), Tick::Started);
    EXPECT_EQ(launched, (QStringList{jobTextOf(Kind::Groups), jobTextOf(Kind::Groups, QStringLiteral("10.0.0.9"))}));
    EXPECT_EQ(schedule->runList().size(), 1);
}

TEST_F(Schedule, AJobHeldUpByAPrintPastOneOClockIsDroppedByTheReload)
{
    putJob(Kind::Groups, 1, QStringLiteral("0040"));
    putJob(Kind::Groups, 2, QStringLiteral("0044"));
    auto schedule = startedAt(QStringLiteral("00:39:00"));
    // The print moves the clock past 01:00, so the next tick is the reload.
    duringPrint = [this](const QString&) { clock = QDateTime(clock.date(), QTime(1, 0, 5)); };
    ASSERT_EQ(tickAt(*schedule, QStringLiteral("00:40:00")), Tick::Started);
    duringPrint = nullptr;
    // The reload at 01:00:15 drops the 00:44 job that was held up, and it never starts.
    EXPECT_EQ(tickAt(*schedule, QStringLiteral("01:00:15")), Tick::Reloaded);
    EXPECT_TRUE(schedule->runList().isEmpty());
    EXPECT_EQ(tickAt(*schedule, QStringLiteral("01:01:00")), Tick::Waited);
    EXPECT_EQ(launched.size(), 1);
}

} // namespace
