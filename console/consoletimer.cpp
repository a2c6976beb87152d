/*
 * Provides two clocks behind one timer interface. The real clock gives each timer its own QTimer
 * and forwards its timeout to onTimeout. The stepped clock keeps every timer it made in one shared
 * registry, together with the current time, a counter of starts and a log of firings. Each stepped
 * timer records its due time and its start order. advance and advanceToNext repeatedly pick the
 * earliest active timer, breaking ties by start order, and fire it, so a timer a handler restarts
 * or creates is seen by the next pick. Timers hold the registry through a shared pointer, so it
 * stays alive while any timer lives.
 */
#include "consoletimer.h"

#include <QTimer>

#include <algorithm>

namespace {

class RealTimer : public ConsoleTimer {
public:
    RealTimer()
    {
        // onTimeout is checked at each expiry, so the handler may be set or replaced after the
        // timer is made.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (onTimeout)
                onTimeout();
        });
    }
    void setInterval(int ms) override { m_timer.setInterval(ms); }
    int interval() const override { return m_timer.interval(); }
    void setSingleShot(bool once) override { m_timer.setSingleShot(once); }
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class RealClock : public ConsoleClock {
public:
    std::unique_ptr<ConsoleTimer> createTimer(const QString&) const override { return std::make_unique<RealTimer>(); }
};

} // namespace

const ConsoleClock& realConsoleClock()
{
    // One static instance serves every caller; it holds no state.
    static const RealClock clock;
    return clock;
}

class SteppedTimer;

struct SteppedClock::Registry {
    qint64 now = 0;
    quint64 nextOrder = 0;
    QList<SteppedTimer*> timers; // in creation order
    QStringList fired;
};

class SteppedTimer : public ConsoleTimer {
public:
    SteppedTimer(std::shared_ptr<SteppedClock::Registry> registry, QString name)
        : m_registry(std::move(registry))
        , m_name(std::move(name))
    {
        // Timers register when built and unregister when destroyed, so the registry lists only
        // live timers.
        m_registry->timers.append(this);
    }
    ~SteppedTimer() override { m_registry->timers.removeOne(this); }

    void setInterval(int ms) override
    {
        // A negative interval counts as 0. A running timer restarts, so its count begins again
        // from now.
        m_interval = std::max(0, ms);
        if (m_active)
            start();
    }
    int interval() const override { return m_interval; }
    void setSingleShot(bool once) override { m_singleShot = once; }
    void start() override
    {
        m_active = true;
        // The due time is now plus the interval: at now 1000 with interval 250 it falls due at
        // 1250. Each start takes a new, higher order number.
        m_due = m_registry->now + m_interval;
        m_order = m_registry->nextOrder++;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    bool singleShot() const { return m_singleShot; }
    const QString& name() const { return m_name; }
    qint64 due() const { return m_due; }
    quint64 order() const { return m_order; }

    void fire()
    {
        // The firing is logged before the handler runs, so the log follows firing order, for
        // example "1250 tmrRefresh".
        m_registry->fired << QStringLiteral("%1 %2").arg(m_registry->now).arg(m_name);
        // A repeating timer restarts before its handler runs, counting from the firing time, so a
        // stop inside the handler wins and the timing does not drift.
        if (m_singleShot)
            m_active = false;
        else
            start();
        if (onTimeout)
            onTimeout();
    }

private:
    std::shared_ptr<SteppedClock::Registry> m_registry;
    QString m_name;
    int m_interval = 0;
    bool m_singleShot = false;
    bool m_active = false;
    qint64 m_due = 0;
    quint64 m_order = 0;
};

namespace {

SteppedTimer* nextDue(const SteppedClock::Registry& registry)
{
    SteppedTimer* next = nullptr;
    for (SteppedTimer* t : registry.timers) {
        // A repeating timer of interval 0 never fires, as the control's.
        if (!t->isActive() || (t->interval() == 0 && !t->singleShot()))
            continue;
        // The earliest due time wins; at equal due times the timer started first wins.
        if (!next || t->due() < next->due() || (t->due() == next->due() && t->order() < next->order()))
            next = t;
    }
    return next;
}

} // namespace

SteppedClock::SteppedClock() : m_registry(std::make_shared<Registry>()) {}

SteppedClock::~SteppedClock() = default;

std::unique_ptr<ConsoleTimer> SteppedClock::createTimer(const QString& name) const
{
    return std::make_unique<SteppedTimer>(m_registry, name);
}

qint64 SteppedClock::now() const
{
    return m_registry->now;
}

void SteppedClock::advance(qint64 ms)
{
    // A negative step counts as 0.
    const qint64 end = m_registry->now + std::max<qint64>(0, ms);
    // For example, advance(500) from 0 with a 200 ms repeating timer fires it at 200 and 400, then
    // sets now to 500. A repeating timer of interval 0 is skipped, so the loop still ends.
    for (;;) {
        SteppedTimer* next = nextDue(*m_registry);
        if (!next || next->due() > end)
            break;
        m_registry->now = std::max(m_registry->now, next->due());
        next->fire();
    }
    // Time reaches the end of the step even when nothing fired.
    m_registry->now = end;
}

bool SteppedClock::advanceToNext()
{
    SteppedTimer* next = nextDue(*m_registry);
    if (!next)
        return false;
    m_registry->now = std::max(m_registry->now, next->due());
    next->fire();
    return true;
}

ConsoleTimer* SteppedClock::timer(const QString& name) const
{
    // The search runs from the newest timer, so the last live timer made with that name is found.
    for (auto it = m_registry->timers.crbegin(); it != m_registry->timers.crend(); ++it)
        if ((*it)->name() == name)
            return *it;
    return nullptr;
}

QStringList SteppedClock::running() const
{
    QList<SteppedTimer*> active;
    for (SteppedTimer* t : m_registry->timers)
        if (t->isActive())
            active << t;
    // Uses the same due-then-order rule as nextDue. Unlike nextDue, it also lists active repeating
    // timers of interval 0.
    std::stable_sort(active.begin(), active.end(), [](const SteppedTimer* a, const SteppedTimer* b) {
        return a->due() != b->due() ? a->due() < b->due() : a->order() < b->order();
    });
    QStringList names;
    for (const SteppedTimer* t : active)
        names << t->name();
    return names;
}

const QStringList& SteppedClock::fired() const
{
    return m_registry->fired;
}

void SteppedClock::clearFired()
{
    m_registry->fired.clear();
}
