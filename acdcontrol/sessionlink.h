#pragma once
// The session link's transport: sends a block with its trailing zero byte and
// takes answers off a socket, pumping the message loop while it waits. Every
// wait ends TimeOut seconds after its start (elapsed time; 0 or less: the
// first check).

#include "acdcontrol/quorvane_global.h"

#include <QByteArray>

class QTcpSocket;

namespace SessionLink {

// The longest answer part a receiver takes off the socket; a head that
// announces more is not followed (the receive fails without draining).
inline constexpr qint64 MaxDrain = 1 << 20;

enum class SendResult : qint32 {
    Sent = 0,
    NotConnected = 1,
    Failed = -1, // the socket refused the bytes
};

// Stamps Magic and size into the block and sends its first size bytes and
// one zero byte in one write.
QUORVANE_EXPORT SendResult sendBlock(QTcpSocket& socket, QByteArray& block, qsizetype size);

enum class Outcome {
    Answer,       // the whole answer was read
    NotConnected, // the socket was not connected
    Incomplete,   // the socket dropped, or the time ran out, before the answer was whole
};

struct Received {
    Outcome outcome = Outcome::Incomplete;
    qint32 status = 0;    // of a whole answer
    qint32 errorCode = 0; // of a whole answer

    bool complete() const { return outcome == Outcome::Answer; }
    // As a whole number: 0 an answer, 1 not connected, 2 incomplete, or the
    // ErrorCode of an answer whose Status is 2.
    qint32 result() const;
};

// An answer with a 512-byte head: the head into bytes 0 to 511 of the block
// (grown to 8704 bytes when smaller), and a data part of DataLength bytes
// into bytes 512 on when it holds at most 8192 bytes (a longer one is taken
// off the socket and dropped; a length of 0 or less means none).
QUORVANE_EXPORT Received receiveBlock(QTcpSocket& socket, QByteArray& block, int timeoutSeconds);

// An answer whose Length (offset 4) counts the whole answer: its first 256
// bytes into bytes 0 to 255 of the block, the rest into bytes 256 on, never
// beyond capacity (what does not fit is taken off the socket and dropped).
// Status and ErrorCode are read at 256 and 272.
QUORVANE_EXPORT Received receiveReply(QTcpSocket& socket, QByteArray& block, qsizetype capacity,
                                      int timeoutSeconds);

// Waits until a 512-byte greeting is queued on the socket. False at the
// deadline, or as soon as the socket is neither connecting nor connected.
QUORVANE_EXPORT bool waitForGreeting(QTcpSocket& socket, int timeoutSeconds);

} // namespace SessionLink
