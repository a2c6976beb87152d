/*
 * Declares the group record and the agent profile's group block as structs whose fields follow the
 * byte offsets noted beside them. SGroups holds a group's settings up to offset 104, then its live
 * counters and indicators from 108, then a 16-byte reserved tail. SGroupsProfile is two integers
 * followed by eight SGroups back to back. decode and encode convert both to and from those bytes,
 * and the defaulted equality compares every field, arrays included.
 */
#pragma once
// A group's settings and live counters (SGroups, 204 bytes) and the groups of
// an agent's profile (SGroupsProfile, 1640 bytes).

#include "acdcontrol/acdtypes.h"
#include "acdcontrol/quorvane_global.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>

struct QUORVANE_EXPORT SGroups {
    // The record ends where the 16-byte reserved zone that starts at 188 ends.
    static constexpr qsizetype Size = 204;

    // The group's settings as the server holds them.
    qint32 GroupId = 0;                                      // 0
    // Sixteen raw bytes from 4 to 20, read and written as they stand.
    std::array<char, 16> GroupName{};                        // 4
    qint32 QueueLength = 0;                                  // 20
    // This default only applies to a record built directly; decode always overwrites it.
    t_mode AgentSearchMode = t_mode::LONGEST_IDLENESS_T;     // 24
    qint32 OverflowGroupId = 0;                              // 28
    qint32 OverflowTemporization = 0;                        // 32
    qint32 PriorityOrder = 0;                                // 36
    // Eight raw bytes from 40 to 48; the next integer starts right behind them.
    std::array<char, 8> TransferNumber{};                    // 40
    qint32 S1HoldOnThreshold = 0;                            // 48
    qint32 S2HoldOnThreshold = 0;                            // 52
    qint32 StandByTime = 0;                                  // 56
    qint32 MaxRingingTime = 0;                               // 60
    qint32 AutomaticWithdrawal = 0;                          // 64
    qint32 OverflowWaitingCount = 0;                         // 68
    qint32 ActivityPeriod = 0;                               // 72
    qint32 OverloadTemporization = 0;                        // 76
    qint32 MinACDComTime = 0;                                // 80
    qint32 QueueLengthConstant = 0;                          // 84
    qint32 VolontaryExitCount = 0;                           // 88
    qint32 T1ActivityRate = 0;                               // 92
    qint32 T2ActivityRate = 0;                               // 96
    // Stored as a 32-bit value at this offset and cast to t_gr_status on reading.
    t_gr_status GroupForcedStatus = t_gr_status::CLOSE_T;    // 100
    t_gr_status GroupStatus = t_gr_status::CLOSE_T;          // 104
    // Its live counters and indicators.
    qint32 AnsweredCallsNb = 0;                              // 108
    qint32 GroupRoutingCallsNb = 0;                          // 112
    qint32 WaitingCallsNb = 0;                               // 116
    qint32 S1WaitingCallsNb = 0;                             // 120
    qint32 S2WaitingCallsNb = 0;                             // 124
    qint32 DeterredCallsNb = 0;                              // 128
    qint32 ServiceClosedCallsNb = 0;                         // 132
    qint32 WaitingAgentsNb = 0;                              // 136
    qint32 GroupWaitingCallsNb = 0;                          // 140
    qint32 ACDComAgentsNb = 0;                               // 144
    qint32 RoutingCallsNb = 0;                               // 148
    qint32 GroupSaturationStatus = 0;                        // 152
    qint32 CallsWaitingStatus = 0;                           // 156
    qint32 CallsDeterredStatus = 0;                          // 160
    qint32 IncomingComAgentsNb = 0;                          // 164
    qint32 OutgoingComAgentsNb = 0;                          // 168
    qint32 LastCallWaitingTime = 0;                          // 172
    qint32 NextCallWaitingTime = 0;                          // 176
    qint32 ProbableWaitingTime = 0;                          // 180
    qint32 QueueCapacity = 0;                                // 184
    // Because encode writes these bytes back unchanged, a decode then encode round trip keeps
    // whatever the server put here.
    std::array<char, 16> ReservedZone{};                     // 188, not interpreted

    static SGroups decode(QByteArrayView bytes);
    QByteArray encode() const;

    // The comparison includes ReservedZone, so two groups that differ only there compare unequal.
    bool operator==(const SGroups&) const = default;
};

struct QUORVANE_EXPORT SGroupsProfile {
    // Made of 8 bytes for the two integers plus 8 groups of 204 bytes.
    static constexpr qsizetype Size = 1640;

    qint32 AgentActivityPeriod = 0;          // 0
    qint32 AgentActivityRate = 0;            // 4
    // Zero-indexed here: group i sits at byte 8 + 204 i.
    std::array<SGroups, 8> GroupsProfile{};  // 8 + 204 i

    static SGroupsProfile decode(QByteArrayView bytes);
    QByteArray encode() const;

    // Equal only when both integers and all eight groups compare equal.
    bool operator==(const SGroupsProfile&) const = default;
};
