// The agent requests beyond log-on: state, groups, qualification, custom
// ticket, profiles and pick-up. Six wait for their answer (the synchronous
// exchange); four send and return, their answer reaching the event reader;
// GetGroupsProfile does either, at the caller's choice.

#include "radaruza.h"
#include "radaruza_p.h"

#include "acdcontrol/agentmsgheader.h"
#include "acdcontrol/agentrequests.h"

namespace {

// The minimum answer lengths that transactForBody checks: a header and then the fixed records each
// answer carries. This keeps every decode slice below inside the answer; for example, the code
// list's 416 bytes hold the header and ten records.
constexpr qsizetype kHeader = AgentMsgHeader::Size;
constexpr qsizetype kTransactionCodes = 10;
constexpr qsizetype kTransactionCodeListAnswer = kHeader + kTransactionCodes * STransactionCodeList::Size; // 416
constexpr qsizetype kAgentProfileAnswer = kHeader + SAgentProfile::Size;                                   // 76
constexpr qsizetype kGroupsProfileAnswer = kHeader + SGroupsProfile::Size;                                 // 1656

// Field widths passed to AgentRequest::customTicketField; if either field yields no value,
// SendCustomTicket records UNKNOWN_ERROR and sends nothing.
constexpr qsizetype kExtensionField = 8;
constexpr qsizetype kCustomTicketField = 1024;
// SelectAgentGroupeList takes exactly this many groups; fewer or more entries return without
// sending.
constexpr qsizetype kAgentGroups = 8;

} // namespace

// --- Helpers ---

void RadarUZA::sendForEvent(const QByteArray& request, bool turnReaderOn)
{
    // The reader is on before the message leaves, so that it takes the answer.
    if (turnReaderOn)
        wsk->setEventReader(true);
    // A failed send records UNKNOWN_ERROR, and the reader is left as it was set above.
    if (!wsk->send(request))
        SetLastError(ErrACD::UNKNOWN_ERROR);
}

// Returns the answer only when transact gave one, its header Status is NO_ERROR and it holds at
// least minLength bytes. A refusing Status becomes the last error as it stands, and a short answer
// records UNKNOWN_ERROR.
std::optional<QByteArray> RadarUZA::transactForBody(const QByteArray& request, qsizetype minLength)
{
    auto answer = transact(request);
    if (!answer)
        return std::nullopt;
    const qint32 status = AgentMsgHeader::decode(*answer).Status;
    if (status != toInt(ErrACD::NO_ERROR)) {
        SetLastError(status);
        return std::nullopt;
    }
    // The status is checked before the length, so a refused answer reports the server's status
    // even when it is short.
    if (answer->size() < minLength) {
        SetLastError(ErrACD::UNKNOWN_ERROR);
        return std::nullopt;
    }
    return answer;
}

// --- Requests, in the order of the dispatch interface ---

void RadarUZA::pickUpQueue(qint32 AgentId, qint32 CallId)
{
    if (!beginRequest())
        return;
    // An AgentId below 1 returns without sending and without recording an error; the other
    // requests below check it the same way.
    if (AgentId < 1)
        return;
    // The answer is not awaited here; it reaches the event reader.
    sendForEvent(AgentRequest::pickUpQueue(S_GET_PICKUP_QUEUE{AgentId, CallId}));
}

void RadarUZA::GetTransactionCodeList(QList<STransactionCodeList>& TransactionCodeList)
{
    if (!beginRequest())
        return;
    const auto answer = transactForBody(AgentRequest::getTransactionCodeList(), kTransactionCodeListAnswer);
    if (!answer)
        return;
    // The list is filled apart and assigned only once all ten records are decoded, so on any
    // failure the caller's list is unchanged.
    QList<STransactionCodeList> list;
    list.reserve(kTransactionCodes);
    // Record i starts at kHeader + i * STransactionCodeList::Size; for example, record 3 begins
    // three record sizes past the header.
    for (qsizetype i = 0; i < kTransactionCodes; ++i)
        list.append(STransactionCodeList::decode(QByteArrayView(*answer).sliced(kHeader + STransactionCodeList::Size * i)));
    TransactionCodeList = list;
    // The reader is turned on only on the success path; a failed exchange returns with the reader
    // as the exchange left it.
    wsk->setEventReader(true);
}

void RadarUZA::ClassifyCall(qint32 AgentId, qint32 TransactionCodeId)
{
    if (!beginRequest())
        return;
    // A transaction code must be between 1 and 10, the count of codes GetTransactionCodeList
    // returns.
    if (AgentId < 1 || TransactionCodeId < 1 || TransactionCodeId > 10)
        return;
    // The minimum is the header alone, because only the answer's status matters here.
    if (transactForBody(AgentRequest::classifyCall(AgentId, TransactionCodeId), kHeader))
        wsk->setEventReader(true);
}

void RadarUZA::SelectAgentStatus(qint32 AgentId, t_ag_status AgentStatus)
{
    if (!beginRequest())
        return;
    if (AgentId < 1)
        return;
    sendForEvent(AgentRequest::selectAgentStatus(AgentId, static_cast<qint32>(AgentStatus)));
}

void RadarUZA::SelectAgentGroupeList(qint32 AgentId, const VbArray<qint32>& AgentGroupList)
{
    if (!beginRequest())
        return;
    // The bounds must span eight entries: upperBound() minus lowerBound must be 7, as with bounds
    // 0 to 7 or 1 to 8.
    if (AgentId < 1 || AgentGroupList.upperBound() - AgentGroupList.lowerBound != kAgentGroups - 1)
        return;
    // The reader goes off before the values are read; on the failure paths below it stays off.
    wsk->setEventReader(false);
    // Read by index: an array of 8 that does not start at 0 lacks one of them.
    std::array<qint32, kAgentGroups> groups{};
    for (qsizetype i = 0; i < kAgentGroups; ++i) {
        const qint32* value = AgentGroupList.at(i);
        if (!value) {
            SetLastError(ErrACD::UNKNOWN_ERROR);
            return;
        }
        groups[i] = *value;
    }
    if (transactForBody(AgentRequest::selectAgentGroupList(AgentId, groups), kHeader))
        wsk->setEventReader(true);
}

void RadarUZA::SendCustomTicket(const QString& AgentExtension, const QString& CustomTiket)
{
    if (!beginRequest())
        return;
    wsk->setEventReader(false);
    const auto extension = AgentRequest::customTicketField(AgentExtension, kExtensionField);
    const auto ticket = AgentRequest::customTicketField(CustomTiket, kCustomTicketField);
    if (!extension || !ticket) {
        SetLastError(ErrACD::UNKNOWN_ERROR);
        return;
    }
    // Both fields are built before anything is sent, so an unusable extension or ticket sends
    // nothing.
    if (transactForBody(AgentRequest::sendCustomTicket(*extension, *ticket), kHeader))
        wsk->setEventReader(true);
}

void RadarUZA::GetAgentProfile(qint32 AgentId, SAgentProfile& AgentProfile)
{
    if (!beginRequest())
        return;
    if (AgentId < 1)
        return;
    const auto answer = transactForBody(AgentRequest::getAgentProfile(AgentId), kAgentProfileAnswer);
    if (!answer)
        return;
    // The reader goes on before the profile is decoded from the bytes past the header, which the
    // 76-byte minimum guarantees.
    wsk->setEventReader(true);
    AgentProfile = SAgentProfile::decode(QByteArrayView(*answer).sliced(kHeader));
}

void RadarUZA::GetGroupsProfile(qint32 AgentId, SGroupsProfile& GroupsProfile, bool boolWithEvent)
{
    if (!beginRequest())
        return;
    if (AgentId < 1)
        return;
    if (boolWithEvent) {
        // The reader is left as it is: the answer reaches it only while it is on.
        sendForEvent(AgentRequest::getGroupsProfile(AgentId), false);
        return;
    }
    // On the waiting path the profile is assigned only from a whole, accepted answer, and only
    // then does the reader go on.
    const auto answer = transactForBody(AgentRequest::getGroupsProfile(AgentId), kGroupsProfileAnswer);
    if (!answer)
        return;
    GroupsProfile = SGroupsProfile::decode(QByteArrayView(*answer).sliced(kHeader));
    wsk->setEventReader(true);
}

void RadarUZA::GetQueueProfile()
{
    if (!beginRequest())
        return;
    // Only the beginRequest gate applies; the queue profile takes no argument to check.
    sendForEvent(AgentRequest::getQueueProfile());
}

void RadarUZA::GetGroupsQueueProfile(qint32 AgentId)
{
    if (!beginRequest())
        return;
    if (AgentId < 1)
        return;
    sendForEvent(AgentRequest::getGroupsQueueProfile(AgentId));
}
