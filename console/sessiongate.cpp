/*
 * Serialises session requests with three busy flags: m_waiting during a request, m_stepping during
 * a refresh step and m_draining while held work runs. Busy sets one flag for a scope, and once
 * none is set, drain runs the kept actions and then the asked step.
 */
#include "sessiongate.h"

SessionGate::Busy::Busy(SessionGate& gate, bool& flag)
    : m_gate(gate)
    , m_flag(flag)
    , m_was(flag)
{
    m_flag = true;
}

SessionGate::Busy::~Busy()
{
    // Restores the value it found rather than false.
    m_flag = m_was;
    // Drains only when every flag is clear.
    if (!m_gate.busy())
        m_gate.drain();
}

void SessionGate::tick()
{
    if (busy()) {
        // Several ticks while busy set the same flag, so they give one step.
        m_stepAsked = true;
        return;
    }
    runStep();
}

void SessionGate::act(Action action)
{
    if (!action)
        return;
    if (busy()) {
        m_kept.append(std::move(action));
        showPointer(true);
        return;
    }
    action();
}

void SessionGate::request(const Action& send)
{
    // Inside another wait, send is never called; the refusal is only counted.
    if (m_waiting) {
        ++m_refused;
        return;
    }
    Busy busy(*this, m_waiting);
    send();
}

void SessionGate::runStep()
{
    Busy busy(*this, m_stepping);
    if (m_step)
        m_step();
}

void SessionGate::drain()
{
    m_draining = true;
    // m_draining keeps busy() true, so actions and ticks arriving meanwhile are kept or asked and
    // picked up by this same loop.
    while (!m_kept.isEmpty() || m_stepAsked) {
        if (!m_kept.isEmpty()) {
            const Action action = m_kept.takeFirst();
            // The pointer is cleared as the last kept action is taken, before it runs.
            if (m_kept.isEmpty())
                showPointer(false);
            action();
            continue;
        }
        m_stepAsked = false;
        m_stepping = true;
        if (m_step)
            m_step();
        m_stepping = false;
    }
    m_draining = false;
    showPointer(false);
}

void SessionGate::showPointer(bool waiting)
{
    // Only changes reach the callback.
    if (waiting == m_pointerShown)
        return;
    m_pointerShown = waiting;
    if (m_pointer)
        m_pointer(waiting);
}
