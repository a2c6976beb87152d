// The call log of one day over the mode-0 session, chunk by chunk.

#include "radaruza.h"
#include "radaruza_p.h"

#include "acdcontrol/acdtext.h"
#include "acdcontrol/sessionblock.h"
#include "acdcontrol/wirefields.h"

#include <QScopedValueRollback>

#include <limits>

QList<TicketCall> RadarUZA::getCallLog(const QString& ServeurACD, const QDate& DateLog, qint32 AgentId)
{
    ClearLastError();
    const QList<TicketCall> noData{TicketCall::noData()};
    if (wsk->sessionBusy)
        return noData;
    const QScopedValueRollback busy(wsk->sessionBusy, true);
    wsk->setEventReader(false);
    if (!isConnected() && OpenServerSession(ServeurACD, 0) != 0)
        return noData;

    QByteArray block(SessionBlockHead::BufferSize, '\0');
    Wire::writeInt32(block, SessionBlockHead::CodeAt, SessionCode::READ_CALL_LOG_T);
    const auto name = Wire::encodeText(CallLog::fileName(DateLog), CallLog::FileNameSize);
    if (name)
        block.replace(CallLog::FileNameAt, CallLog::FileNameSize, *name);

    QList<TicketCall> calls;
    qsizetype lines = 0;
    qint32 offset = 0;
    for (int chunk = 0; chunk < CallLog::MaxChunks; ++chunk) {
        Wire::writeInt32(block, CallLog::OffsetAt, offset);
        Wire::writeInt32(block, CallLog::ChunkSizeAt, CallLog::ChunkSize);
        if (SendBlock(block, SessionBlockHead::Size, false) != SessionLink::SendResult::Sent)
            break;
        const auto received = ReceiveBlock(block, false);
        if (!received.complete() || received.status == SessionBlockHead::StatusError)
            break;
        const qint32 chunkLength = Wire::readInt32(block, SessionBlockHead::ChunkLengthAt);
        if (chunkLength <= 0)
            break;
        // Only this answer's own bytes: its data part as copied, no more than
        // the chunk's length.
        const qint32 dataLength = Wire::readInt32(block, SessionBlockHead::DataLengthAt);
        const qsizetype copied = dataLength > 0 && dataLength <= SessionBlockHead::MaxData ? dataLength : 0;
        const qsizetype own = qMin<qsizetype>(chunkLength, copied);
        const QString text = AcdText::BytesToText(QByteArrayView(block).sliced(SessionBlockHead::DataAt, own));
        // A malformed line, or more lines than a day has: the call fails, and
        // what it read goes with it.
        if (!text.isEmpty() && !CallLog::appendCalls(text, AgentId, calls, lines))
            return {};
        const qint32 answerChunkSize = Wire::readInt32(block, CallLog::ChunkSizeAt);
        if (chunkLength < answerChunkSize || answerChunkSize == 0)
            break;
        if (offset > std::numeric_limits<qint32>::max() - chunkLength)
            break;
        offset += chunkLength;
    }
    return calls.isEmpty() ? noData : calls;
}
