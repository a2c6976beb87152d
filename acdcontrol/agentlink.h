#pragma once
// The agent link's transport: takes one whole framed message off a socket,
// pumping the message loop while it waits.

#include "acdcontrol/quorvane_global.h"

#include <QByteArray>

#include <functional>

class QTcpSocket;

namespace AgentLink {

enum class ReadResult {
    Message,     // one whole message, and nothing behind it, was taken
    TimedOut,    // nothing arrived within the time-out
    FramingLost, // part of a message, then the time-out; or a header whose
                 // Length no message can have: the stream cannot be followed
    LinkClosed,  // the socket was closed while waiting
};

// Reads one message into message. The wait ends timeoutSeconds after its
// start and after every arrival (elapsed time; 0 or less: the first check);
// bytes behind the message stay queued on the socket. While no byte of the
// message has been taken and leaveToReader (when given) holds, the wait takes
// nothing: arriving messages are left to the event reader.
QUORVANE_EXPORT ReadResult readMessage(QTcpSocket& socket, int timeoutSeconds, QByteArray& message,
                                       const std::function<bool()>& leaveToReader = {});

} // namespace AgentLink
