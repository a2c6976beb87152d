#pragma once
// How the simulated server answers one request: the fault modes. A script is
// queued for a request code and used by the next request of that code.

#include <QByteArray>
#include <QList>

#include <optional>

namespace AcdSim {

struct AnswerScript {
    // Written on its own before the answer (an unsolicited message that
    // arrives before the awaited answer).
    QByteArray before;
    // Pause before the answer is written.
    int delayMs = 0;
    // The answer's header and body as written.
    std::optional<qint32> code;     // another code than the request's
    std::optional<qint32> status;   // a status of the script's choice
    std::optional<QByteArray> body; // in place of the body from the state (Length follows)
    std::optional<qint32> length;   // the header's Length field as written (a bad length)
    qsizetype truncateTo = -1;      // only the first bytes of the answer
    bool noAnswer = false;          // no answer at all
    // Written behind the answer in the same write (two messages in one read).
    QByteArray after;
    // The answer in pieces of these sizes (the rest in a last piece), each
    // pieceGapMs after the previous one.
    QList<qsizetype> pieces;
    int pieceGapMs = 0;
    // Close the connection after what was written (in the middle of a wait).
    bool close = false;
};

} // namespace AcdSim
