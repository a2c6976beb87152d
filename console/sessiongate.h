#pragma once
// One request at a time on the session link. The control's waits run the
// event loop, so timers and the user's actions run inside them; a session
// request started there would be refused by the control, and a modal window
// opened there would hold the wait until it closed. Every session request of
// the console goes through one gate that knows whether a request waits:
//
// - a user action that would send a request or open a modal window while a
//   request waits is kept, in order, and runs as soon as the running step
//   ends, before the next step can start; it tests its own conditions when it
//   runs;
// - a refresh tick while a step runs only asks for one more step, run as soon
//   as the running one ends (several such ticks ask for one step).

#include <QList>

#include <functional>

class SessionGate {
public:
    using Action = std::function<void()>;

    // The refresh step a tick runs (the tables from the server's picture and
    // the redraw, or the connection test).
    void setStep(Action step) { m_step = std::move(step); }
    // Called with true while kept actions wait, false when none is left (the
    // hourglass pointer).
    void setWaitingPointer(std::function<void(bool)> show) { m_pointer = std::move(show); }

    // The refresh timer's tick: runs one step now, or, while a step runs or a
    // request waits, asks for one more.
    void tick();
    // A user action: runs now, or, while a request waits or a step runs,
    // is kept to run when it ends.
    void act(Action action);

    // Runs request (a session request of the control, which waits for its
    // answer) with the gate marked busy. Inside another request's wait it is
    // not sent: it gives refused instead.
    template <class R>
    R request(const std::function<R()>& send, R refused)
    {
        if (m_waiting) {
            ++m_refused;
            return refused;
        }
        R result = refused;
        {
            Busy busy(*this, m_waiting);
            result = send();
        }
        return result;
    }
    void request(const Action& send);

    bool requestWaiting() const { return m_waiting; }
    bool stepRunning() const { return m_stepping; }
    qsizetype keptActions() const { return m_kept.size(); }
    bool stepAsked() const { return m_stepAsked; }
    // Requests started inside another's wait (none when every caller keeps the rule).
    int refusedRequests() const { return m_refused; }

private:
    // Sets a flag for its life; when the gate is free again, runs what was held back.
    class Busy {
    public:
        Busy(SessionGate& gate, bool& flag);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        SessionGate& m_gate;
        bool& m_flag;
        bool m_was;
    };

    bool busy() const { return m_waiting || m_stepping || m_draining; }
    void runStep();
    // Runs the kept actions in order, then the step asked for, until nothing is left.
    void drain();
    void showPointer(bool waiting);

    Action m_step;
    std::function<void(bool)> m_pointer;
    QList<Action> m_kept;
    bool m_waiting = false;
    bool m_stepping = false;
    bool m_draining = false;
    bool m_stepAsked = false;
    bool m_pointerShown = false;
    int m_refused = 0;
};
