#pragma once
// Stand-in for the asynchronous key state: a 16-bit reading whose top bit
// says that the key is down and whose lowest bit says that it was pressed
// since the previous reading of that key. Here the keys are the ones this
// program's windows receive, followed by an application-wide event filter
// that startTracking (or the first reading) installs.

#include <QtGlobal>

namespace AsyncKeyState {

inline constexpr quint16 kDown = 0x8000;
inline constexpr quint16 kPressedSince = 0x0001;

// The reading of a Qt key (Qt::Key_F12, Qt::Key_Control ...); the
// pressed-since bit is cleared by the reading.
qint16 read(int key);

// Follows the keys from now on.
void startTracking();

} // namespace AsyncKeyState
