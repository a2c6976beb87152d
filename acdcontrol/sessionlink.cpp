/*
 * Moves blocks over a session socket, with waits that pump the message loop until a deadline.
 * sendBlock stamps the magic and length and writes the block followed by one zero byte.
 * receiveBlock reads a 512-byte head and then DataLength bytes, while receiveReply reads a
 * 256-byte head and then the rest up to the head's Length, keeping only what fits the caller's
 * capacity. Each receive drains an answer of at most MaxDrain bytes in full even when it keeps
 * less, and Received::result() turns the outcome into 0, 1, 2 or the server's error code.
 */
#include "sessionlink.h"

#include "acdcontrol/lookupsocket.h"
#include "acdcontrol/sessionblock.h"
#include "acdcontrol/wirefields.h"
#include "platform/messageloop.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

#include <cstring>

namespace SessionLink {

namespace {

constexpr qsizetype kReplyHead = 256;

QDeadlineTimer deadlineAfter(int timeoutSeconds)
{
    // A timeout of 0 or less gives a deadline that has already expired.
    return QDeadlineTimer(timeoutSeconds > 0 ? qint64(timeoutSeconds) * 1000 : 0);
}

bool connected(const QTcpSocket& socket)
{
    return socket.state() == QAbstractSocket::ConnectedState;
}

// Takes length bytes off the socket as they arrive, keeping the first keep of
// them in kept. False when the socket drops or the deadline passes first.
bool take(QTcpSocket& socket, qint64 length, qint64 keep, QByteArray& kept, const QDeadlineTimer& deadline)
{
    kept.clear();
    qint64 taken = 0;
    char scratch[4096];
    const auto step = [&]() -> bool {
        while (taken < length && socket.bytesAvailable() > 0) {
            // Inside the kept part, a read asks for exactly what remains of it; beyond that, it
            // reads up to the scratch size and drops the bytes. For example, with length 300 and
            // keep 256, the first read asks for 256 and a later one for up to 44.
            const qint64 want = taken < keep ? keep - taken : qMin<qint64>(sizeof scratch, length - taken);
            if (taken < keep) {
                const QByteArray part = socket.read(want);
                if (part.isEmpty())
                    break;
                kept.append(part);
                taken += part.size();
            } else {
                const qint64 n = socket.read(scratch, want);
                if (n <= 0)
                    break;
                taken += n;
            }
        }
        // The wait ends when all bytes are taken, or when the socket has dropped and nothing is
        // left to read.
        return taken >= length || (!connected(socket) && socket.bytesAvailable() <= 0);
    };
    MessageLoop::PumpUntil(step, deadline);
    return taken >= length;
}

// The rest of an answer: takes length bytes and copies the first room of
// them to block[at] once all have come. A length of 0 or less is no rest.
bool takeRest(QTcpSocket& socket, qint64 length, qint64 room, QByteArray& block, qsizetype at,
              const QDeadlineTimer& deadline)
{
    if (length <= 0)
        return true;
    // A rest above MaxDrain is refused unread, and the caller reports Incomplete.
    if (length > MaxDrain)
        return false;
    QByteArray kept;
    // A negative room keeps nothing, but the whole rest is still taken off the socket.
    if (!take(socket, length, qMax<qint64>(room, 0), kept, deadline))
        return false;
    // The copy is made only once the whole rest has come, so a failed receive leaves the block's
    // tail untouched.
    if (!kept.isEmpty())
        std::memcpy(block.data() + at, kept.constData(), static_cast<std::size_t>(kept.size()));
    return true;
}

Received answerOf(const QByteArray& block)
{
    Received r;
    r.outcome = Outcome::Answer;
    r.status = Wire::readInt32(block, SessionBlockHead::StatusAt);
    r.errorCode = Wire::readInt32(block, SessionBlockHead::ErrorCodeAt);
    return r;
}

} // namespace

qint32 Received::result() const
{
    switch (outcome) {
    case Outcome::NotConnected:
        return 1;
    case Outcome::Incomplete:
        return 2;
    case Outcome::Answer:
        break;
    }
    // An answer gives its errorCode only when Status is 2; every other status gives 0.
    return status == SessionBlockHead::StatusError ? errorCode : 0;
}

SendResult sendBlock(QTcpSocket& socket, QByteArray& block, qsizetype size)
{
    if (!connected(socket))
        return SendResult::NotConnected;
    Q_ASSERT(size >= 8 && size <= block.size());
    Wire::writeInt32(block, SessionBlockHead::MagicAt, SessionBlockHead::MagicValue);
    Wire::writeInt32(block, SessionBlockHead::LengthAt, static_cast<qint32>(size));
    // The trailing zero byte is sent but not counted in Length. A write shorter than these bytes
    // counts as Failed.
    QByteArray bytes = block.left(size);
    bytes.append('\0');
    if (socket.write(bytes) != bytes.size())
        return SendResult::Failed;
    socket.flush();
    return SendResult::Sent;
}

Received receiveBlock(QTcpSocket& socket, QByteArray& block, int timeoutSeconds)
{
    if (!connected(socket))
        return {Outcome::NotConnected};
    // The block is grown to 8704 bytes so that a data part of up to MaxData fits at DataAt.
    if (block.size() < SessionBlockHead::BufferSize)
        block.resize(SessionBlockHead::BufferSize, '\0');
    const QDeadlineTimer deadline = deadlineAfter(timeoutSeconds);

    QByteArray head;
    if (!take(socket, SessionBlockHead::Size, SessionBlockHead::Size, head, deadline))
        return {Outcome::Incomplete};
    std::memcpy(block.data(), head.constData(), SessionBlockHead::Size);

    const qint64 dataLength = Wire::readInt32(block, SessionBlockHead::DataLengthAt);
    // A DataLength above 8192 keeps nothing. For example, 9000 bytes are drained and dropped, and
    // the data part is left as it was.
    const qint64 room = dataLength <= SessionBlockHead::MaxData ? dataLength : 0; // all or nothing
    if (!takeRest(socket, dataLength, room, block, SessionBlockHead::DataAt, deadline))
        return {Outcome::Incomplete};
    return answerOf(block);
}

Received receiveReply(QTcpSocket& socket, QByteArray& block, qsizetype capacity, int timeoutSeconds)
{
    if (!connected(socket))
        return {Outcome::NotConnected};
    // The capacity is capped at the block's size, so the copies below stay inside the block.
    capacity = qMin(capacity, block.size());
    const QDeadlineTimer deadline = deadlineAfter(timeoutSeconds);

    QByteArray head;
    if (!take(socket, kReplyHead, kReplyHead, head, deadline))
        return {Outcome::Incomplete};
    std::memcpy(block.data(), head.constData(), static_cast<std::size_t>(qMin(kReplyHead, capacity)));

    // The rest is Length minus 256. A 2808-byte picture answer gives 2552, while a Length of 256
    // or less gives no rest.
    const qint64 rest = qint64(Wire::readInt32(head, SessionBlockHead::LengthAt)) - kReplyHead;
    // The room is the smaller of the rest and the space left past the head. For example, with
    // capacity 1000 and rest 2552, 744 bytes are kept and the remainder is drained.
    if (!takeRest(socket, rest, qMin<qint64>(rest, capacity - kReplyHead), block, kReplyHead, deadline))
        return {Outcome::Incomplete};
    return answerOf(block);
}

bool waitForGreeting(QTcpSocket& socket, int timeoutSeconds)
{
    const auto whole = [&] { return socket.bytesAvailable() >= SessionBlockHead::GreetingSize; };
    // The socket may still be connecting; once it is neither connecting nor
    // connected (refused, or closed by the server) no greeting can come.
    const auto lost = [&] {
        return !LookupSocket::opening(socket) && socket.state() != QAbstractSocket::ConnectedState;
    };
    MessageLoop::PumpUntil([&] { return whole() || lost(); }, deadlineAfter(timeoutSeconds));
    // Success depends only on a whole greeting being available, even if the socket was lost after
    // it arrived.
    return whole();
}

} // namespace SessionLink
