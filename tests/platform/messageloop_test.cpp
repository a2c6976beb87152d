/*
 * Checks that MessageLoop::PumpUntil keeps Qt events running while it waits for a condition,
 * returns false once its deadline passes, and follows a QDeadlineTimer that a handler moves during
 * the wait; PumpFor must also keep timers firing.
 */
#include "platform/messageloop.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

TEST(MessageLoop, EventsRunWhileWaiting)
{
    bool fired = false;
    QTimer::singleShot(30, [&] { fired = true; });
    // The single shot fires after 30 ms, well inside the 5000 ms limit, so a true result shows the
    // timer ran during the wait.
    EXPECT_TRUE(MessageLoop::PumpUntil([&] { return fired; }, 5000));
}

TEST(MessageLoop, AWaitEndsAtItsDeadline)
{
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(MessageLoop::PumpUntil([] { return false; }, 100));
    EXPECT_GE(t.elapsed(), 100);
}

TEST(MessageLoop, AHandlerMayPushTheDeadlineBack)
{
    QDeadlineTimer deadline(300);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks < 4)
            deadline.setRemainingTime(300);
    });
    timer.start(100);
    QElapsedTimer t;
    t.start();
    // Each 100 ms tick resets the deadline to 300 ms until the fourth. The reset at the third
    // tick, near 300 ms, moves the end to about 600 ms, which is past the 500 ms checked.
    MessageLoop::PumpUntil([] { return false; }, deadline);
    EXPECT_GE(ticks, 3);
    EXPECT_GE(t.elapsed(), 500);
}

TEST(MessageLoop, PumpForKeepsTimersRunning)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    MessageLoop::PumpFor(120);
    EXPECT_GE(ticks, 2);
}
