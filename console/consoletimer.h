#pragma once
// The timers of the console's windows. The program's run on the clock; a
// test gives the console a stepped clock and plays a timeline without
// waiting, each timer firing at its own time in time order.
//
// A timer behaves like a window's timer control: an interval, on or off, a
// handler run at each expiry. Changing the interval of a running timer
// starts its count again; switching on a running timer changes nothing. A
// repeating timer of interval 0 does not fire.

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class ConsoleTimer {
public:
    virtual ~ConsoleTimer() = default;

    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    // Fires once, then stops.
    virtual void setSingleShot(bool once) = 0;
    // Starts the count from now (again when running).
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // The control's Enabled: off stops; on starts unless already running.
    void setEnabled(bool on)
    {
        if (!on)
            stop();
        else if (!isActive())
            start();
    }

    // Run at each expiry.
    std::function<void()> onTimeout;
};

class ConsoleClock {
public:
    virtual ~ConsoleClock() = default;
    // A new timer, stopped; name tells it apart in tests ("tmrRefresh").
    virtual std::unique_ptr<ConsoleTimer> createTimer(const QString& name) const = 0;
};

// The program's clock: timers of the event loop. It holds nothing.
const ConsoleClock& realConsoleClock();

// A test's clock: time moves only when the test advances it.
class SteppedClock : public ConsoleClock {
public:
    SteppedClock();
    ~SteppedClock() override;
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;

    std::unique_ptr<ConsoleTimer> createTimer(const QString& name) const override;

    // Milliseconds since the clock was made.
    qint64 now() const;
    // Moves time on by ms, firing every timer that falls due on the way, in
    // time order (timers due together in the order they were started); a
    // handler may start, stop or create timers, which count from the time
    // it runs at.
    void advance(qint64 ms);
    // Moves time to the next expiry and fires it; false when no timer runs.
    bool advanceToNext();
    // The live timer of that name made last; null when none.
    ConsoleTimer* timer(const QString& name) const;
    // Names of the running timers, in the order they fall due.
    QStringList running() const;
    // Each firing as "ms name", in order.
    const QStringList& fired() const;
    void clearFired();

    struct Registry;

private:
    std::shared_ptr<Registry> m_registry;
};
