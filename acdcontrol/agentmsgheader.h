#pragma once
// The frame of every agent-link message, in both directions: a 16-byte header
// of four 32-bit little-endian whole numbers, then a body whose layout depends
// on the code.

#include "acdcontrol/quorvane_global.h"

#include <QByteArray>
#include <QByteArrayView>

// Message codes of the agent link: 1 to 21 are the control's requests (an
// answer carries the code of the request it answers), 102 to 110 come from the
// server on its own.
namespace AgentMsgCode {
enum : qint32 {
    CONNECT_T = 1,
    DISCONNECT_T = 2,
    GET_AGENT_NAME_LIST_T = 3,
    LOGON_T = 4,
    LOGOFF_T = 5,
    SELECT_AGENT_STATUS_T = 6,
    SELECT_AGENT_GROUP_LIST_T = 7,
    GET_AGENT_PROFILE_T = 8,
    GET_TRANSACTION_CODE_LIST_T = 14,
    CLASSIFY_CALL_T = 15,
    SEND_CUSTOM_TICKET_T = 16,
    GET_GROUPS_PROFILE_T = 18,
    GET_QUEUE_PROFILE_T = 19,
    GET_GROUPS_QUEUE_PROFILE_T = 20,
    GET_PICKUP_QUEUE_T = 21,

    ServerLogonAccepted = 102,
    ServerLogonRejected = 103,
    ServerLogoffAccepted = 104,
    ServerProfileChanged = 105,
    ServerCustomTicket = 106,
    ServerRingTicket = 107,
    ServerReleaseTicket = 108,
    ServerMakeCallAccepted = 109,
    ServerMakeCallRefused = 110,
};
} // namespace AgentMsgCode

struct QUORVANE_EXPORT AgentMsgHeader {
    static constexpr qsizetype Size = 16;

    qint32 Length = 0;   // the whole message, header included
    qint32 Reserved = 0; // 0 in requests; never read in answers
    qint32 Code = 0;
    qint32 Status = 0;   // 0 in requests; NO_ERROR or a server code in answers

    static AgentMsgHeader decode(QByteArrayView bytes);
    QByteArray encode() const;

    bool operator==(const AgentMsgHeader&) const = default;
};

namespace AgentMessage {

// The largest message the control accepts. The protocol's largest answer is
// 5880 bytes; custom tickets may run longer. A header announcing more than
// this (or less than a header) cannot belong to the protocol.
inline constexpr qint32 MaxLength = 64 * 1024;

// A request: header (Length = 16 + body, Reserved 0, Code, Status 0) and body,
// in one array of exactly Length bytes.
QUORVANE_EXPORT QByteArray build(qint32 code, QByteArrayView body = {});

} // namespace AgentMessage
