/*
 * Checks the console's timers against two clocks. SteppedClock moves a virtual time only when
 * advance or advanceToNext is called and records each firing as its time and the timer's name;
 * realConsoleClock fires its timers from the event loop. Each timeline case builds its timers with
 * make and keeps them in a vector so they live until the check, then plays its calls and compares
 * the clock's record of firings. Destroying a timer takes it out of its clock, so it no longer
 * fires and can no longer be found by name.
 */
#include "console/consoletimer.h"

#include "platform/messageloop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TimelineCase {
    const char* name;
    std::function<void(SteppedClock&, std::vector<std::unique_ptr<ConsoleTimer>>&)> play;
    QStringList fired;
};

// Returns a timer registered under the given name with its interval and single-shot setting
// applied, but not yet started.
std::unique_ptr<ConsoleTimer> make(SteppedClock& clock, const QString& name, int ms, bool once = false)
{
    auto t = clock.createTimer(name);
    t->setInterval(ms);
    t->setSingleShot(once);
    return t;
}

TEST(SteppedClock, FiresEachTimerAtItsOwnTimeInOrder)
{
    const QList<TimelineCase> cases = {
        {"two repeating timers interleave",
         [](SteppedClock& c, auto& ts) {
             ts.push_back(make(c, "fast", 200));
             ts.push_back(make(c, "slow", 500));
             ts[0]->start();
             ts[1]->start();
             c.advance(1000);
         },
         {"200 fast", "400 fast", "500 slow", "600 fast", "800 fast", "1000 slow", "1000 fast"}},
        {"a single shot fires once",
         [](SteppedClock& c, auto& ts) {
             ts.push_back(make(c, "once", 3000, true));
             ts[0]->start();
             c.advance(10000);
         },
         {"3000 once"}},
        {"a handler changing the interval counts from its own time",
         [](SteppedClock& c, auto& ts) {
             ts.push_back(make(c, "refresh", 1000));
             ConsoleTimer* t = ts[0].get();
             t->onTimeout = [t] { t->setInterval(5000); };
             t->start();
             c.advance(12000);
         },
         {"1000 refresh", "6000 refresh", "11000 refresh"}},
        {"switching on a running timer keeps its count; start restarts it",
         [](SteppedClock& c, auto& ts) {
             ts.push_back(make(c, "a", 1000));
             ts.push_back(make(c, "b", 1000));
             ts[0]->start();
             ts[1]->start();
             c.advance(600);
             // setEnabled(true) on the running timer a keeps its start at 0, so it fires at 1000.
             // start on b at 600 restarts it, so it fires at 1600.
             ts[0]->setEnabled(true);
             ts[1]->start();
             c.advance(1000);
         },
         {"1000 a", "1600 b"}},
        {"a stopped or destroyed timer no longer fires",
         [](SteppedClock& c, auto& ts) {
             ts.push_back(make(c, "stopped", 100));
             ts.push_back(make(c, "gone", 100));
             ts[0]->start();
             ts[1]->start();
             ts[0]->stop();
             ts[1].reset();
             c.advance(1000);
         },
         {}},
        {"a repeating timer of interval 0 never fires",
         [](SteppedClock& c, auto& ts) {
             ts.push_back(make(c, "zero", 0));
             ts[0]->start();
             c.advance(1000);
         },
         {}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Each case gets a fresh clock, so every timeline starts at time 0 with no timers.
        SteppedClock clock;
        std::vector<std::unique_ptr<ConsoleTimer>> timers;
        tc.play(clock, timers);
        EXPECT_EQ(clock.fired(), tc.fired);
    }
}

TEST(SteppedClock, FindsTimersByNameAndStepsToTheNextExpiry)
{
    SteppedClock clock;
    auto splash = make(clock, "tmrGoConnect", 3000, true);
    auto anim = make(clock, "tmrAnim", 200);
    EXPECT_EQ(clock.timer("tmrAnim"), anim.get());
    EXPECT_EQ(clock.timer("none"), nullptr);
    // With no timer running there is no expiry to step to.
    EXPECT_FALSE(clock.advanceToNext());

    splash->start();
    anim->start();
    EXPECT_EQ(clock.running(), (QStringList{"tmrAnim", "tmrGoConnect"}));
    ASSERT_TRUE(clock.advanceToNext());
    EXPECT_EQ(clock.now(), 200);
    // Once tmrAnim is destroyed, the next expiry is the single shot at 3000. After that nothing
    // runs and advanceToNext fails.
    anim.reset();
    EXPECT_EQ(clock.timer("tmrAnim"), nullptr);
    ASSERT_TRUE(clock.advanceToNext());
    EXPECT_EQ(clock.now(), 3000);
    EXPECT_FALSE(clock.advanceToNext());
}

TEST(RealConsoleClock, FiresOnTheEventLoop)
{
    auto t = realConsoleClock().createTimer("real");
    int fired = 0;
    t->onTimeout = [&] { ++fired; };
    t->setInterval(10);
    t->setSingleShot(true);
    t->start();
    // The loop is pumped until the 10 ms single shot fires or 5 s pass. Once it has fired, the
    // single shot is no longer active.
    MessageLoop::PumpUntil([&] { return fired > 0; }, QDeadlineTimer(5000));
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(t->isActive());
}

} // namespace
