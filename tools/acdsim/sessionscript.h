#pragma once
// How the simulated server answers one session request: the fault modes. A
// script is queued for a request code (512 for the handshake) and used by the
// next request of that code.

#include <QByteArray>
#include <QList>
#include <QPair>

#include <optional>

namespace AcdSim {

struct SessionScript {
    int delayMs = 0;      // pause before the answer is written
    bool noAnswer = false;
    // The answer waits until the test releases it (releaseSessionAnswers),
    // then its pause runs.
    bool hold = false;
    // Head fields as written.
    std::optional<qint32> code;
    std::optional<qint32> status;
    std::optional<qint32> errorCode;
    std::optional<qint32> length;     // offset 4
    std::optional<qint32> dataLength; // offset 260 (otherwise the data part's size)
    QList<QPair<qsizetype, qint32>> ints; // any other 32-bit field: offset, value
    // In place of the data part from the state (from byte 512 on).
    std::optional<QByteArray> data;
    qsizetype truncateTo = -1; // only the first bytes of the answer
    QByteArray after;          // written behind the answer in the same write
    // The answer in pieces of these sizes (the rest in a last piece), each
    // pieceGapMs after the previous one.
    QList<qsizetype> pieces;
    int pieceGapMs = 0;
    bool close = false; // close the connection after what was written
    int times = 1;      // how many requests of the code it answers
};

} // namespace AcdSim

namespace AcdSim {

// A block the session link received, as it came on the wire (with its
// trailing zero byte), or the 16 bytes of an agent-link log-off that the
// control sends on a session before closing it.
struct SessionRequest {
    int connection = 0; // the session connection's number, from 1 in order of arrival
    qint32 mode = -1;   // the connection's mode once its handshake was accepted
    QByteArray bytes;
};

} // namespace AcdSim
