#pragma once
// The tickets of one call: the ring ticket of a call that rings at the agent
// (SRingTicket, 164 bytes) and the release ticket of a finished call
// (SReleaseTicket, 124 bytes).

#include "acdcontrol/quorvane_global.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>

struct QUORVANE_EXPORT SRingTicket {
    static constexpr qsizetype Size = 164;

    qint32 AgentId = 0;              // 0
    qint32 LineId = 0;               // 4
    qint32 CallStatus = 0;           // 8
    qint32 AskedGroupId = 0;         // 12
    qint32 GroupId = 0;              // 16
    qint32 MaxRingingTime = 0;       // 20
    qint32 WaitingTime = 0;          // 24
    qint32 ProbableWaitingTime = 0;  // 28
    qint32 TransactionCodeId = 0;    // 32
    std::array<char, 24> CLINumber{}; // 36
    std::array<char, 24> DDINumber{}; // 60
    std::array<char, 80> Data{};      // 84

    static SRingTicket decode(QByteArrayView bytes);
    QByteArray encode() const;

    bool operator==(const SRingTicket&) const = default;
};

struct QUORVANE_EXPORT SReleaseTicket {
    static constexpr qsizetype Size = 124;

    qint32 AgentId = 0;           // 0
    qint32 LineId = 0;            // 4
    qint32 ReleaseCause = 0;      // 8
    qint32 AskedGroupId = 0;      // 12
    qint32 GroupId = 0;           // 16; -1 for an outgoing call
    qint32 BusyTime = 0;          // 20
    qint32 RoutingTime = 0;       // 24
    qint32 WaitingTime = 0;       // 28
    qint32 RingingTime = 0;       // 32
    qint32 ComTime = 0;           // 36
    qint32 TransactionCodeId = 0; // 40
    std::array<char, 80> Data{};  // 44

    static SReleaseTicket decode(QByteArrayView bytes);
    QByteArray encode() const;

    bool operator==(const SReleaseTicket&) const = default;
};
