#pragma once
// An agent's identity, state and groups (60 bytes on the wire and here).

#include "acdcontrol/acdtypes.h"
#include "acdcontrol/quorvane_global.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>

struct QUORVANE_EXPORT SAgentProfile {
    static constexpr qsizetype Size = 60;

    std::array<char, 16> AgentName{};              // at 0
    std::array<char, 8> AgentExt{};                // at 16
    t_ag_status AgentStatus = t_ag_status::OFF_T;  // at 24; the server also sends values without a member
    std::array<qint32, 8> AgentGroupe{};           // at 28 + 4 i; 1 = member of group slot i + 1

    static SAgentProfile decode(QByteArrayView bytes);
    QByteArray encode() const;

    bool operator==(const SAgentProfile&) const = default;
};
