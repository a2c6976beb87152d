#include "agentlink.h"

#include "acdcontrol/agentmsgheader.h"
#include "acdcontrol/wirefields.h"
#include "platform/messageloop.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

namespace AgentLink {

ReadResult readMessage(QTcpSocket& socket, int timeoutSeconds, QByteArray& message,
                       const std::function<bool()>& leaveToReader)
{
    message.clear();
    const qint64 timeoutMs = timeoutSeconds > 0 ? qint64(timeoutSeconds) * 1000 : 0;
    qint64 expected = 0; // unknown until the header is complete
    bool badLength = false;
    bool closed = false;
    // The wait's deadline, started when the first check does not finish the
    // message: a message already queued whole costs no clock reading.
    QDeadlineTimer deadline;
    bool waiting = false;

    const auto step = [&]() -> bool {
        bool arrived = false;
        for (;;) {
            if (message.isEmpty()) {
                if (leaveToReader && leaveToReader())
                    break;
                // A length already queued that a message can have is the one
                // the header will give: the message is taken in one read, into
                // one allocation. Any other is found wrong on the header.
                char length[4];
                if (expected == 0 && socket.peek(length, 4) == 4) {
                    const qint32 size = Wire::readInt32(QByteArrayView(length, 4), 0);
                    if (size >= AgentMsgHeader::Size && size <= AgentMessage::MaxLength) {
                        expected = size;
                        message.reserve(size);
                    }
                }
            }
            const qint64 lacking = (expected == 0 ? AgentMsgHeader::Size : expected) - message.size();
            if (lacking <= 0)
                break;
            const qint64 queued = socket.bytesAvailable();
            if (queued <= 0)
                break;
            // Straight into the message, without a buffer in between.
            const qsizetype had = message.size();
            message.resize(had + qMin(queued, lacking));
            const qint64 got = socket.read(message.data() + had, message.size() - had);
            message.resize(had + qMax<qint64>(got, 0));
            if (got <= 0)
                break;
            arrived = true;
            if (expected == 0 && message.size() >= AgentMsgHeader::Size) {
                const qint32 length = Wire::readInt32(message, 0);
                if (length < AgentMsgHeader::Size || length > AgentMessage::MaxLength) {
                    badLength = true;
                    return true;
                }
                expected = length;
                if (message.capacity() < length)
                    message.reserve(length);
            }
        }
        if (expected != 0 && message.size() == expected)
            return true;
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() <= 0) {
            closed = true;
            return true;
        }
        if (waiting && arrived)
            deadline.setRemainingTime(timeoutMs);
        return false;
    };

    if (!step()) {
        waiting = true;
        deadline.setRemainingTime(timeoutMs);
        MessageLoop::PumpUntil(step, deadline);
    }

    if (badLength)
        return ReadResult::FramingLost;
    if (expected != 0 && message.size() == expected)
        return ReadResult::Message;
    if (closed)
        return ReadResult::LinkClosed;
    return message.isEmpty() ? ReadResult::TimedOut : ReadResult::FramingLost;
}

} // namespace AgentLink
