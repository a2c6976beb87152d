/*
 * Declares the waiting-call records with their wire sizes and field offsets. Each struct converts
 * itself from and to bytes with decode and encode, and compares field by field with a defaulted
 * ==.
 */
#pragma once
// One waiting call (SQueue, 132 bytes), the waiting calls of the queue
// (SQueueProfile, 4224 bytes), and both profiles together
// (SGroupsProfileQueue, 5864 bytes).

#include "acdcontrol/groupsprofile.h"
#include "acdcontrol/quorvane_global.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>

// Six 32-bit numbers take 24 bytes and the four byte arrays 24 + 24 + 24 + 36 = 108, together the
// 132 of Size.
struct QUORVANE_EXPORT SQueue {
    static constexpr qsizetype Size = 132;

    qint32 CallId = 0;                 // 0: what a pick-up asks for
    qint32 GroupeDemande = 0;          // 4
    qint32 CodeQualif = 0;             // 8
    qint32 DureeFileAttente = 0;       // 12
    qint32 NbAppelsApresReset = 0;     // 16
    qint32 DureeFileAttenteTotal = 0;  // 20
    std::array<char, 24> CLI{};        // 24
    std::array<char, 24> DDI{};        // 48
    std::array<char, 24> CodeClient{}; // 72
    std::array<char, 36> rsv{};        // 96, not interpreted

    static SQueue decode(QByteArrayView bytes);
    QByteArray encode() const;

    bool operator==(const SQueue&) const = default;
};

struct QUORVANE_EXPORT SQueueProfile {
    static constexpr qsizetype Size = 4224;

    // 32 records of 132 bytes give the 4224 of Size, with record i at 132 * i.
    std::array<SQueue, 32> QueueLst{}; // 132 i

    static SQueueProfile decode(QByteArrayView bytes);
    QByteArray encode() const;

    bool operator==(const SQueueProfile&) const = default;
};

struct QUORVANE_EXPORT SGroupsProfileQueue {
    static constexpr qsizetype Size = 5864;

    SGroupsProfile GroupProfile; // 0
    SQueueProfile QueueProfile;  // 1640

    static SGroupsProfileQueue decode(QByteArrayView bytes);
    QByteArray encode() const;

    bool operator==(const SGroupsProfileQueue&) const = default;
};
