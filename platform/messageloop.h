#pragma once
// Stand-in for the waits that pump the message loop. Each runs the Qt event
// loop until a condition holds or a deadline passes, so timers, socket
// notifications and events run meanwhile. Re-entrancy is real: a handler that
// can run inside such a wait must guard itself.

#include <QDeadlineTimer>

#include <functional>

namespace MessageLoop {

// Handles every pending event once, without waiting.
void DoEvents();

// Pumps until done() holds or the deadline passes; returns done(). The
// deadline is read on every round, so a handler may push it back (a wait that
// ends some seconds after the last byte received).
bool PumpUntil(const std::function<bool()>& done, const QDeadlineTimer& deadline);
bool PumpUntil(const std::function<bool()>& done, int timeoutMs);

// Pumps for ms milliseconds (a pause that keeps the program alive).
void PumpFor(int ms);

} // namespace MessageLoop
