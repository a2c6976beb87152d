/*
 * Converts ring and release tickets between the structs and their little-endian byte records. Each
 * direction walks a table of member pointers and offsets for the 32-bit fields, then handles the
 * character arrays at their fixed offsets. decode checks once whether the view holds a whole
 * record and picks the direct or the checked reading for every field accordingly. encode always
 * yields exactly Size bytes.
 */
#include "calltickets.h"

#include "acdcontrol/wirefields.h"

#include <QtEndian>

#include <utility>

namespace {

// decode and encode share this table, so both directions always agree on the offsets; the integers
// step by 4 up to 32, and CLINumber follows at 36.
constexpr std::pair<qint32 SRingTicket::*, qsizetype> kRingInts[] = {
    {&SRingTicket::AgentId, 0},
    {&SRingTicket::LineId, 4},
    {&SRingTicket::CallStatus, 8},
    {&SRingTicket::AskedGroupId, 12},
    {&SRingTicket::GroupId, 16},
    {&SRingTicket::MaxRingingTime, 20},
    {&SRingTicket::WaitingTime, 24},
    {&SRingTicket::ProbableWaitingTime, 28},
    {&SRingTicket::TransactionCodeId, 32},
};

constexpr std::pair<qint32 SReleaseTicket::*, qsizetype> kReleaseInts[] = {
    {&SReleaseTicket::AgentId, 0},
    {&SReleaseTicket::LineId, 4},
    {&SReleaseTicket::ReleaseCause, 8},
    {&SReleaseTicket::AskedGroupId, 12},
    {&SReleaseTicket::GroupId, 16},
    {&SReleaseTicket::BusyTime, 20},
    {&SReleaseTicket::RoutingTime, 24},
    {&SReleaseTicket::WaitingTime, 28},
    {&SReleaseTicket::RingingTime, 32},
    {&SReleaseTicket::ComTime, 36},
    {&SReleaseTicket::TransactionCodeId, 40},
};

// A field of bytes that hold the whole record is read straight; the
// checked reading (0 beyond the end) serves bytes that fall short.
qint32 int32At(QByteArrayView bytes, qsizetype offset, bool whole)
{
    return whole ? qFromLittleEndian<qint32>(bytes.data() + offset) : Wire::readInt32(bytes, offset);
}

} // namespace

SRingTicket SRingTicket::decode(QByteArrayView bytes)
{
    SRingTicket r;
    // With at least Size bytes every offset in the table fits, so the unchecked pointer read
    // cannot run past the view.
    const bool whole = bytes.size() >= Size;
    for (const auto& [field, offset] : kRingInts)
        r.*field = int32At(bytes, offset, whole);
    // The arrays fill 36 to 60, 60 to 84 and 84 to 164, so the last one ends exactly at Size.
    Wire::readField(bytes, 36, r.CLINumber);
    Wire::readField(bytes, 60, r.DDINumber);
    Wire::readField(bytes, 84, r.Data);
    return r;
}

QByteArray SRingTicket::encode() const
{
    // The buffer starts zero-filled at full length, so every write lands inside it.
    QByteArray bytes(Size, '\0');
    for (const auto& [field, offset] : kRingInts)
        Wire::writeInt32(bytes, offset, this->*field);
    Wire::writeField(bytes, 36, CLINumber);
    Wire::writeField(bytes, 60, DDINumber);
    Wire::writeField(bytes, 84, Data);
    return bytes;
}

SReleaseTicket SReleaseTicket::decode(QByteArrayView bytes)
{
    SReleaseTicket r;
    const bool whole = bytes.size() >= Size;
    for (const auto& [field, offset] : kReleaseInts)
        r.*field = int32At(bytes, offset, whole);
    // Data runs from 44 to 124, the end of the record.
    Wire::readField(bytes, 44, r.Data);
    return r;
}

QByteArray SReleaseTicket::encode() const
{
    QByteArray bytes(Size, '\0');
    for (const auto& [field, offset] : kReleaseInts)
        Wire::writeInt32(bytes, offset, this->*field);
    Wire::writeField(bytes, 44, Data);
    return bytes;
}
