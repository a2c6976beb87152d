#pragma once
// The request messages of the agent link, each built in one array of exactly
// its length.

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

} // namespace AgentRequest
