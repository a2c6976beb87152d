#pragma once
// One entry of the server's agent list (28 bytes on the wire and here).

#include "acdcontrol/quorvane_global.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>

struct QUORVANE_EXPORT SAgentName {
    static constexpr qsizetype Size = 28;

    qint32 AgentId = 0;                 // at 0
    std::array<char, 16> AgentName{};  // at 4, ANSI, zero-filled
    std::array<char, 8> AgentExt{};    // at 20, ANSI, zero-filled

    // Reads Size bytes; bytes missing at the end read as zero.
    static SAgentName decode(QByteArrayView bytes);
    QByteArray encode() const;

    bool operator==(const SAgentName&) const = default;
};
