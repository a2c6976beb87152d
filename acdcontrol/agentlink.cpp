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
    QDeadlineTimer deadline(timeoutMs);
    qint64 expected = 0; // unknown until the header is complete
    bool badLength = false;
    bool closed = false;

    const auto step = [&]() -> bool {
        for (;;) {
            const qint64 lacking = expected == 0 ? AgentMsgHeader::Size - message.size() : expected - message.size();
            const qint64 queued = socket.bytesAvailable();
            if (lacking <= 0 || queued <= 0)
                break;
            if (message.isEmpty() && leaveToReader && leaveToReader())
                break;
            message.append(socket.read(qMin(queued, lacking)));
            deadline.setRemainingTime(timeoutMs);
            if (expected == 0 && message.size() >= AgentMsgHeader::Size) {
                const qint32 length = Wire::readInt32(message, 0);
                if (length < AgentMsgHeader::Size || length > AgentMessage::MaxLength) {
                    badLength = true;
                    return true;
                }
                expected = length;
            }
        }
        if (expected != 0 && message.size() == expected)
            return true;
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() <= 0) {
            closed = true;
            return true;
        }
        return false;
    };

    MessageLoop::PumpUntil(step, deadline);

    if (badLength)
        return ReadResult::FramingLost;
    if (expected != 0 && message.size() == expected)
        return ReadResult::Message;
    if (closed)
        return ReadResult::LinkClosed;
    return message.isEmpty() ? ReadResult::TimedOut : ReadResult::FramingLost;
}

} // namespace AgentLink
