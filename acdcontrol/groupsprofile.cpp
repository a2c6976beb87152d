/*
 * Converts a group record (SGroups) and the profile's group block (SGroupsProfile) between the
 * structs and their bytes. SGroups reads and writes its 32-bit fields through one offset table.
 * The name, transfer number and reserved zone go as raw character arrays, and the enum fields go
 * as 32-bit values cast to and from their enum types. SGroupsProfile holds two integers followed
 * by eight group records back to back. It delegates each record to SGroups, so the profile's
 * layout depends on SGroups::Size.
 */
#include "groupsprofile.h"

#include "acdcontrol/wirefields.h"

#include <utility>

namespace {

// The whole-number fields of SGroups and their offsets.
constexpr std::pair<qint32 SGroups::*, qsizetype> kIntFields[] = {
    {&SGroups::GroupId, 0},
    {&SGroups::QueueLength, 20},
    {&SGroups::OverflowGroupId, 28},
    {&SGroups::OverflowTemporization, 32},
    {&SGroups::PriorityOrder, 36},
    {&SGroups::S1HoldOnThreshold, 48},
    {&SGroups::S2HoldOnThreshold, 52},
    {&SGroups::StandByTime, 56},
    {&SGroups::MaxRingingTime, 60},
    {&SGroups::AutomaticWithdrawal, 64},
    {&SGroups::OverflowWaitingCount, 68},
    {&SGroups::ActivityPeriod, 72},
    {&SGroups::OverloadTemporization, 76},
    {&SGroups::MinACDComTime, 80},
    {&SGroups::QueueLengthConstant, 84},
    {&SGroups::VolontaryExitCount, 88},
    {&SGroups::T1ActivityRate, 92},
    {&SGroups::T2ActivityRate, 96},
    {&SGroups::AnsweredCallsNb, 108},
    {&SGroups::GroupRoutingCallsNb, 112},
    {&SGroups::WaitingCallsNb, 116},
    {&SGroups::S1WaitingCallsNb, 120},
    {&SGroups::S2WaitingCallsNb, 124},
    {&SGroups::DeterredCallsNb, 128},
    {&SGroups::ServiceClosedCallsNb, 132},
    {&SGroups::WaitingAgentsNb, 136},
    {&SGroups::GroupWaitingCallsNb, 140},
    {&SGroups::ACDComAgentsNb, 144},
    {&SGroups::RoutingCallsNb, 148},
    {&SGroups::GroupSaturationStatus, 152},
    {&SGroups::CallsWaitingStatus, 156},
    {&SGroups::CallsDeterredStatus, 160},
    {&SGroups::IncomingComAgentsNb, 164},
    {&SGroups::OutgoingComAgentsNb, 168},
    {&SGroups::LastCallWaitingTime, 172},
    {&SGroups::NextCallWaitingTime, 176},
    {&SGroups::ProbableWaitingTime, 180},
    {&SGroups::QueueCapacity, 184},
};

} // namespace

// Every field comes through the checked Wire reads, so a short view still produces a record rather
// than reading past its end.
SGroups SGroups::decode(QByteArrayView bytes)
{
    SGroups r;
    // Walking the table sets each plain integer; the fields of other types are filled after it.
    for (const auto& [field, offset] : kIntFields)
        r.*field = Wire::readInt32(bytes, offset);
    r.GroupName = Wire::readField<16>(bytes, 4);
    // The raw value is cast as it stands, and encode casts it back to the same offset.
    r.AgentSearchMode = static_cast<t_mode>(Wire::readInt32(bytes, 24));
    r.TransferNumber = Wire::readField<8>(bytes, 40);
    r.GroupForcedStatus = static_cast<t_gr_status>(Wire::readInt32(bytes, 100));
    r.GroupStatus = static_cast<t_gr_status>(Wire::readInt32(bytes, 104));
    r.ReservedZone = Wire::readField<16>(bytes, 188);
    return r;
}

// Writing starts from a zero-filled Size buffer; together the table and the writes below cover
// every byte from 0 to 204.
QByteArray SGroups::encode() const
{
    QByteArray bytes(Size, '\0');
    for (const auto& [field, offset] : kIntFields)
        Wire::writeInt32(bytes, offset, this->*field);
    Wire::writeField(bytes, 4, GroupName);
    Wire::writeInt32(bytes, 24, static_cast<qint32>(AgentSearchMode));
    Wire::writeField(bytes, 40, TransferNumber);
    Wire::writeInt32(bytes, 100, static_cast<qint32>(GroupForcedStatus));
    Wire::writeInt32(bytes, 104, static_cast<qint32>(GroupStatus));
    Wire::writeField(bytes, 188, ReservedZone);
    return bytes;
}

// Group i is decoded from the view starting at 8 + 204 i, so its offsets count from the start of
// that group.
SGroupsProfile SGroupsProfile::decode(QByteArrayView bytes)
{
    SGroupsProfile r;
    r.AgentActivityPeriod = Wire::readInt32(bytes, 0);
    r.AgentActivityRate = Wire::readInt32(bytes, 4);
    for (int i = 0; i < 8; ++i)
        r.GroupsProfile[i] = SGroups::decode(Wire::from(bytes, 8 + SGroups::Size * i));
    return r;
}

QByteArray SGroupsProfile::encode() const
{
    QByteArray bytes(Size, '\0');
    Wire::writeInt32(bytes, 0, AgentActivityPeriod);
    Wire::writeInt32(bytes, 4, AgentActivityRate);
    for (int i = 0; i < 8; ++i)
        bytes.replace(8 + SGroups::Size * i, SGroups::Size, GroupsProfile[i].encode());
    return bytes;
}
