#pragma once
// The request messages of the agent link, each built in one array of exactly
// its length.

#include "acdcontrol/pickupqueue.h"
#include "acdcontrol/quorvane_global.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace AgentRequest {

// An extension field: 8 bytes, the extension's ANSI characters filled with
// zero bytes (an extension of 8 characters has no terminating zero). An
// extension that does not fit cannot be sent.
using ExtensionField = std::array<char, 8>;
QUORVANE_EXPORT std::optional<ExtensionField> extensionField(const QString& extension);

QUORVANE_EXPORT QByteArray connect(const ExtensionField& extension);                  // code 1, 24 bytes
QUORVANE_EXPORT QByteArray disconnect();                                               // code 2, 16 bytes
QUORVANE_EXPORT QByteArray getAgentNameList();                                         // code 3, 20 bytes
QUORVANE_EXPORT QByteArray logon(const ExtensionField& extension, qint32 agentId);    // code 4, 28 bytes
QUORVANE_EXPORT QByteArray logoff(qint32 agentId);                                     // code 5, 20 bytes

// --- State, groups, qualification, custom ticket, profiles, pick-up ---

// A text field of a custom ticket: width bytes, one ANSI byte per character,
// filled with zero bytes. Fails when the text is longer than the field or
// holds a character without a one-byte ANSI code.
QUORVANE_EXPORT std::optional<QByteArray> customTicketField(const QString& text, qsizetype width);

QUORVANE_EXPORT QByteArray selectAgentStatus(qint32 agentId, qint32 status);            // code 6, 24 bytes
QUORVANE_EXPORT QByteArray selectAgentGroupList(qint32 agentId, const std::array<qint32, 8>& groups); // code 7, 52 bytes
QUORVANE_EXPORT QByteArray getAgentProfile(qint32 agentId);                              // code 8, 20 bytes
QUORVANE_EXPORT QByteArray getTransactionCodeList();                                     // code 14, 20 bytes
QUORVANE_EXPORT QByteArray classifyCall(qint32 agentId, qint32 transactionCodeId);      // code 15, 24 bytes
// extension: 8 bytes, ticket: 1024 bytes, both from customTicketField.
QUORVANE_EXPORT QByteArray sendCustomTicket(QByteArrayView extension, QByteArrayView ticket); // code 16, 1048 bytes
QUORVANE_EXPORT QByteArray getGroupsProfile(qint32 agentId);                             // code 18, 20 bytes
QUORVANE_EXPORT QByteArray getQueueProfile();                                            // code 19, 16 bytes
QUORVANE_EXPORT QByteArray getGroupsQueueProfile(qint32 agentId);                        // code 20, 20 bytes
QUORVANE_EXPORT QByteArray pickUpQueue(const S_GET_PICKUP_QUEUE& pickUp);                // code 21, 24 bytes

} // namespace AgentRequest
