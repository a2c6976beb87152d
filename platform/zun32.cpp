/*
 * Decodes one day's statistics or qualification file into the caller's 50 slots for the three
 * stat_ entry points, and writes seconds as hh:mm:ss. Each entry point goes through answer.
 * selectionOf brings the request into range, loadDayFile loads and checks the whole file, and
 * fillSlots asks a half-hour reader for each half hour of the chosen hours. The readers sum
 * little-endian 32-bit values, at offsets StatFiles gives, over the chosen agents and groups.
 * Every sum stops at the 32-bit limits through add.
 */
#include "zun32.h"

#include "ansicodepage.h"
#include "statfiles.h"
#include "windowspath.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <limits>

namespace {

using StatFiles::Kind;
namespace Sta = StatFiles::Sta;
namespace Qlf = StatFiles::Qlf;

// What a request asks for, its values brought into range.
struct Selection {
    // The defaults 1 and 0 make an empty agent range, so an agent number that fails agentInRange
    // sums no agent at all.
    int firstAgent = 1; // the agents summed, 1 to 32
    int lastAgent = 0;
    std::array<bool, StatFiles::groupCount> groups{};
    bool byHour = false;
    int fromHour = 0; // the hours filled, none when fromHour >= toHour
    int toHour = 0;
    bool continued = false;
};

bool agentInRange(int32_t agentNum)
{
    // 99 stands for all agents, and it passes this test so that answer accepts it for agent calls.
    return (agentNum >= 1 && agentNum <= StatFiles::agentCount) || agentNum == 99;
}

Selection selectionOf(const StatRequest& r)
{
    Selection s;
    if (r.AgentNum == 99) {
        s.lastAgent = StatFiles::agentCount;
    } else if (agentInRange(r.AgentNum)) {
        s.firstAgent = r.AgentNum;
        s.lastAgent = r.AgentNum;
    }
    // Group5 to Group8 follow Continued in the request, so the flags are gathered here in group
    // order. The loop reads flags[g] for each of groupCount groups, so groupCount must not exceed
    // the eight listed.
    const int32_t flags[] = {r.Group1, r.Group2, r.Group3, r.Group4, r.Group5, r.Group6, r.Group7, r.Group8};
    for (int g = 0; g < StatFiles::groupCount; ++g)
        s.groups[g] = flags[g] != 0;
    s.byHour = r.ByHour != 0;
    // Clamping to 0..24 keeps 2h + 1 below 48, so fillSlots stays inside its half-hour rows.
    // HourFrom 30 with HourTo 40 becomes 24 and 24 and fills nothing.
    s.fromHour = std::clamp<int32_t>(r.HourFrom, 0, 24);
    s.toHour = std::clamp<int32_t>(r.HourTo, 0, 24);
    s.continued = r.Continued != 0;
    return s;
}

bool anyGroup(const Selection& s)
{
    return std::find(s.groups.begin(), s.groups.end(), true) != s.groups.end();
}

// The whole day file, or why it cannot be used.
int32_t loadDayFile(const char* path, Kind kind, QByteArray& bytes)
{
    // A null path counts as a missing file, not as a bad request.
    if (!path)
        return StatFileMissing;
    QFile file(WindowsPath::toNative(AnsiCodePage::decode(QByteArrayView(path))));
    if (!file.open(QIODevice::ReadOnly))
        return StatFileMissing;
    // Only the format's length is read and any trailing bytes are ignored. A shorter read gives
    // StatFileShort, so the readers only index within the length the format defines.
    bytes = file.read(StatFiles::fileSize(kind));
    if (bytes.size() < StatFiles::fileSize(kind))
        return StatFileShort;
    if (!StatFiles::hasHeader(bytes, kind))
        return StatFileMalformed;
    return StatOk;
}

int32_t int32At(const QByteArray& bytes, qsizetype offset)
{
    // The four bytes are read as little-endian whatever the host order. The caller must keep
    // offset + 4 within bytes.
    return qFromLittleEndian<int32_t>(bytes.constData() + offset);
}

// Sums stay within 32 bits: a period's totals stop at the largest value.
void add(int32_t& to, int64_t value)
{
    // The sum is widened to 64 bits before clamping: 2147483000 + 1000 gives 2147483647 instead of
    // wrapping to a negative value.
    to = static_cast<int32_t>(std::clamp<int64_t>(int64_t(to) + value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

template <typename Record, std::size_t N>
using Fields = std::array<int32_t Record::*, N>;

// Holds all 17 members, spares included, and is used only when adding whole records. The spares
// are never read from a file, so they stay zero.
constexpr Fields<AgentStatRecord, 17> agentFields{
    &AgentStatRecord::OtherCalls,     &AgentStatRecord::AbsenceCount,   &AgentStatRecord::WrapUpCount,
    &AgentStatRecord::InServiceCount, &AgentStatRecord::WithdrawnCount, &AgentStatRecord::OtherSeconds,
    &AgentStatRecord::AbsenceSeconds, &AgentStatRecord::WrapUpSeconds,  &AgentStatRecord::OutCalls,
    &AgentStatRecord::OutSeconds,     &AgentStatRecord::Spare10,        &AgentStatRecord::AcdCalls,
    &AgentStatRecord::NoAnswerCount,  &AgentStatRecord::AcdTalkSeconds, &AgentStatRecord::AcdRingSeconds,
    &AgentStatRecord::Spare15,        &AgentStatRecord::InServiceSeconds};

// In the order the file stores them.
constexpr Fields<AgentStatRecord, Sta::ownFieldCount> ownFields{
    &AgentStatRecord::OtherCalls,     &AgentStatRecord::AbsenceCount,   &AgentStatRecord::WrapUpCount,
    &AgentStatRecord::InServiceCount, &AgentStatRecord::WithdrawnCount, &AgentStatRecord::OtherSeconds,
    &AgentStatRecord::AbsenceSeconds, &AgentStatRecord::WrapUpSeconds,  &AgentStatRecord::OutCalls,
    &AgentStatRecord::OutSeconds,     &AgentStatRecord::InServiceSeconds};

// Four values for each agent and group, read at Sta::acdOffset and summed over the selected
// groups.
constexpr Fields<AgentStatRecord, Sta::acdFieldCount> acdFields{
    &AgentStatRecord::AcdCalls, &AgentStatRecord::NoAnswerCount, &AgentStatRecord::AcdTalkSeconds,
    &AgentStatRecord::AcdRingSeconds};

constexpr Fields<LineStatRecord, 19> lineFields{
    &LineStatRecord::Incoming,           &LineStatRecord::Served,           &LineStatRecord::Waited,
    &LineStatRecord::WaitedOverS1,       &LineStatRecord::WaitedOverS2,     &LineStatRecord::Dissuaded,
    &LineStatRecord::Abandoned,          &LineStatRecord::ClosedCalls,      &LineStatRecord::Overflowed,
    &LineStatRecord::BusySeconds,        &LineStatRecord::WaitSeconds,      &LineStatRecord::RingSeconds,
    &LineStatRecord::TalkSeconds,        &LineStatRecord::AbandonWaitSeconds, &LineStatRecord::AbandonWaitCount,
    &LineStatRecord::ForwardCount,       &LineStatRecord::VoluntaryExitCount, &LineStatRecord::Spare17,
    &LineStatRecord::Spare18};

// The stored ones: every field but the two spares.
constexpr Fields<LineStatRecord, Sta::groupFieldCount> groupFields = [] {
    // copy_n takes the first Sta::groupFieldCount entries of lineFields, so the stored fields must
    // come first there and in file order.
    Fields<LineStatRecord, Sta::groupFieldCount> stored{};
    std::copy_n(lineFields.begin(), stored.size(), stored.begin());
    return stored;
}();

template <typename Record, std::size_t N>
void readFields(Record& to, const Fields<Record, N>& fields, const QByteArray& bytes, qsizetype offset)
{
    // Field k sits 4 * k bytes after offset. With ownFields, InServiceSeconds is the eleventh
    // field and is read at offset + 40.
    for (std::size_t k = 0; k < N; ++k)
        add(to.*fields[k], int32At(bytes, offset + 4 * qsizetype(k)));
}

void addInto(AgentStatRecord& to, const AgentStatRecord& from)
{
    for (const auto field : agentFields)
        add(to.*field, from.*field);
}

void addInto(LineStatRecord& to, const LineStatRecord& from)
{
    for (const auto field : lineFields)
        add(to.*field, from.*field);
}

void addInto(QualifStatRecord& to, const QualifStatRecord& from)
{
    // Each column's count and seconds are summed separately, one column per qualification entry.
    for (int c = 0; c < StatFiles::qualifEntryCount; ++c) {
        add(to.Pairs[c].QualifCount, from.Pairs[c].QualifCount);
        add(to.Pairs[c].QualifSeconds, from.Pairs[c].QualifSeconds);
    }
}

// One half hour of the file, for the selection.
AgentStatRecord agentHalfHour(const QByteArray& bytes, const Selection& s, int halfHour)
{
    AgentStatRecord r{};
    // With agent 99 the loop covers every agent and adds them all into one record. An out-of-range
    // number leaves the loop empty.
    for (int a = s.firstAgent; a <= s.lastAgent; ++a) {
        readFields(r, ownFields, bytes, Sta::ownOffset(halfHour, a));
        for (int g = 1; g <= StatFiles::groupCount; ++g) {
            // The group flags are indexed from 0, while the StatFiles offsets take group numbers
            // from 1.
            if (s.groups[g - 1])
                readFields(r, acdFields, bytes, Sta::acdOffset(halfHour, a, g));
        }
    }
    return r;
}

LineStatRecord lineHalfHour(const QByteArray& bytes, const Selection& s, int halfHour)
{
    LineStatRecord r{};
    // Group statistics ignore the agent range entirely.
    for (int g = 1; g <= StatFiles::groupCount; ++g) {
        if (s.groups[g - 1])
            readFields(r, groupFields, bytes, Sta::groupOffset(halfHour, g));
    }
    return r;
}

QualifStatRecord qualifHalfHour(const QByteArray& bytes, const Selection& s, int halfHour)
{
    QualifStatRecord r{};
    for (int a = s.firstAgent; a <= s.lastAgent; ++a) {
        for (int g = 1; g <= StatFiles::groupCount; ++g) {
            if (!s.groups[g - 1])
                continue;
            for (int c = 1; c <= StatFiles::qualifEntryCount; ++c) {
                // Each pair is a count, followed 4 bytes later by its seconds.
                const qsizetype at = Qlf::pairOffset(halfHour, a, g, c);
                add(r.Pairs[c - 1].QualifCount, int32At(bytes, at));
                add(r.Pairs[c - 1].QualifSeconds, int32At(bytes, at + 4));
            }
        }
    }
    return r;
}

// Slots 0 to 48 afresh from the half hours of the selection's hours, then slot 49.
template <typename Record, typename HalfHour>
void fillSlots(Record* record, const Selection& s, HalfHour halfHourOf)
{
    // rows holds slots 0 to 47, all zeroed, so every slot outside the hour range comes out zero on
    // each call.
    std::array<Record, StatSlots::totals> rows{};
    Record total{};
    for (int h = s.fromHour; h < s.toHour; ++h) {
        for (int t = 2 * h; t <= 2 * h + 1; ++t) {
            const Record values = halfHourOf(t);
            // Half hour t goes to slot t; by hour, both halves 2h and 2h + 1 go to slot h.
            // HourFrom 8 with HourTo 10 fills slots 16 to 19 by half hour, or slots 8 and 9 by
            // hour, and slot 48 gets all four half hours.
            addInto(rows[s.byHour ? h : t], values);
            addInto(total, values);
        }
    }
    std::copy(rows.begin(), rows.end(), record);
    record[StatSlots::totals] = total;
    // With Continued, the day's total is added to slot 49 as the caller left it. Otherwise slot 49
    // restarts from this day's total.
    if (s.continued)
        addInto(record[StatSlots::period], total);
    else
        record[StatSlots::period] = total;
}

// The common course of the three readers: a call that cannot be answered
// leaves zeros in slots 0 to 48, as a day without calls.
template <typename Record, typename HalfHour>
int32_t answer(const char* path, const StatRequest* request, Record* record, Kind kind, bool forAnAgent,
               HalfHour halfHourOf)
{
    // Only this early return leaves the caller's record untouched.
    if (!request || !record)
        return StatBadRequest;
    Selection s = selectionOf(*request);
    QByteArray bytes;
    const int32_t result =
        forAnAgent && !agentInRange(request->AgentNum) ? int32_t(StatBadRequest) : loadDayFile(path, kind, bytes);
    if (result != StatOk || !anyGroup(s))
        s.toHour = s.fromHour;
    fillSlots(record, s, [&](int halfHour) { return halfHourOf(bytes, s, halfHour); });
    return result;
}

} // namespace

extern "C" {

int32_t stat_agent8(const char* path, const StatRequest* request, AgentStatRecord* record)
{
    return answer(path, request, record, Kind::Sta, true, agentHalfHour);
}

int32_t stat_qualif(const char* path, const StatRequest* request, QualifStatRecord* record)
{
    return answer(path, request, record, Kind::Qlf, true, qualifHalfHour);
}

int32_t stat_line8(const char* path, const StatRequest* request, LineStatRecord* record)
{
    return answer(path, request, record, Kind::Sta, false, lineHalfHour);
}

void conv_hh_mm_ss(int32_t seconds, char* buffer)
{
    if (!buffer)
        return;
    // 359999 seconds is 99:59:59, the most two hour digits can show. For example, 3725 gives the
    // parts 1, 2 and 5 and writes 01:02:05.
    const int32_t s = std::clamp<int32_t>(seconds, 0, 359999);
    const int32_t parts[] = {s / 3600, s / 60 % 60, s % 60};
    for (int i = 0; i < 3; ++i) {
        // Each part takes positions 3i and 3i + 1, and a colon takes 3i + 2 except after the
        // seconds, so exactly 8 characters are written.
        buffer[3 * i] = char('0' + parts[i] / 10);
        buffer[3 * i + 1] = char('0' + parts[i] % 10);
        if (i < 2)
            buffer[3 * i + 2] = ':';
    }
}

} // extern "C"
