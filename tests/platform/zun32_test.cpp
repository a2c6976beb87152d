/*
 * Checks the statistics library's three readers and its duration formatter against day files that
 * StatWriter writes from a generated DayScenario. Each expected slot is built by adding the
 * scenario's fields by name, so a field the library reads from the wrong offset, agent, group or
 * half hour shows as a mismatch. RecordReader hands the library element 1 of a 52-record array and
 * keeps elements 0 and 51 as guards, so any write outside the 50 slots is caught. The suite writes
 * three day files once, and each reader's buffer carries over from one call to the next, which the
 * period-sum test relies on.
 */
#include "platform/zun32.h"

#include "platform/ansicodepage.h"
#include "tools/statgen/statwriter.h"

#include "testenv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Fields = std::vector<qint64>;
using Slots = std::vector<Fields>;

// ---- The records as lists of their fields, by name --------------------------

Fields fieldsOf(const AgentStatRecord& r)
{
    // Declared field order, which the offsets test ties to byte offset 4*k for position k; Spare10
    // and Spare15 are never added in expectedAgent, so the library must leave them zero.
    return {r.OtherCalls,   r.AbsenceCount, r.WrapUpCount,      r.InServiceCount, r.WithdrawnCount, r.OtherSeconds,
            r.AbsenceSeconds, r.WrapUpSeconds, r.OutCalls,       r.OutSeconds,     r.Spare10,        r.AcdCalls,
            r.NoAnswerCount, r.AcdTalkSeconds, r.AcdRingSeconds, r.Spare15,        r.InServiceSeconds};
}

Fields fieldsOf(const LineStatRecord& r)
{
    // Same declared order as the offsets test; Spare17 and Spare18 are never set in expectedLine,
    // so they must read as zero.
    return {r.Incoming,     r.Served,           r.Waited,           r.WaitedOverS1, r.WaitedOverS2,
            r.Dissuaded,    r.Abandoned,        r.ClosedCalls,      r.Overflowed,   r.BusySeconds,
            r.WaitSeconds,  r.RingSeconds,      r.TalkSeconds,      r.AbandonWaitSeconds, r.AbandonWaitCount,
            r.ForwardCount, r.VoluntaryExitCount, r.Spare17,        r.Spare18};
}

Fields fieldsOf(const QualifStatRecord& r)
{
    // Flattened count first, then seconds, for each pair in turn: the 10 pairs counted in the
    // offsets test give 20 fields.
    Fields f;
    for (const QualifStatPair& p : r.Pairs) {
        f.push_back(p.QualifCount);
        f.push_back(p.QualifSeconds);
    }
    return f;
}

// Adds element by element over the length of to; from must be at least as long, which holds when
// both come from the same reader's record type.
void addTo(Fields& to, const Fields& from)
{
    for (std::size_t k = 0; k < to.size(); ++k)
        to[k] += from[k];
}

bool allZero(const Fields& f)
{
    return std::all_of(f.begin(), f.end(), [](qint64 v) { return v == 0; });
}

// ---- A known day ------------------------------------------------------------

constexpr int firstBusyHalfHour = 16; // the day's calls run from 08:00
// Half hours 16 to 39 inclusive run from 08:00 up to 20:00; every other half hour keeps the
// scenario's defaults, which the tests expect to read as zeros.
constexpr int lastBusyHalfHour = 39;  // to 20:00

// Every field of one agent, group and half hour differs from the others, so
// that a field read from another's place shows.
DayScenario sampleDay(int seed)
{
    DayScenario d;
    for (int a = 1; a <= DayScenario::agents; ++a)
        d.agentName(a) = QStringLiteral("Agent %1").arg(a);
    for (int t = firstBusyHalfHour; t <= lastBusyHalfHour; ++t) {
        for (int a = 1; a <= DayScenario::agents; ++a) {
            // base steps by 20 over 0 to 980, and each field adds its own offset from 1 to 11, so
            // no two fields of a record share a value. For example, t=16, a=1 and seed=1 give
            // (16+3+1)%50=20, so base is 400 and OtherCalls is 401.
            const int base = 20 * ((t + 3 * a + seed) % 50);
            AgentOwnFields& o = d.own(t, a);
            o.OtherCalls = base + 1;
            o.AbsenceCount = base + 2;
            o.WrapUpCount = base + 3;
            o.InServiceCount = base + 4;
            o.WithdrawnCount = base + 5;
            o.OtherSeconds = base + 6;
            o.AbsenceSeconds = base + 7;
            o.WrapUpSeconds = base + 8;
            o.OutCalls = base + 9;
            o.OutSeconds = base + 10;
            o.InServiceSeconds = base + 11;
            for (int g = 1; g <= DayScenario::groups; ++g) {
                // The 5*g term makes each group's values differ. Offsets 12 to 15 follow the
                // agent's own 1 to 11, and qualification entry e takes acdBase+2e-1 and
                // acdBase+2e, so e=1 gives acdBase+1 and acdBase+2.
                const int acdBase = 20 * ((t + 3 * a + 5 * g + seed) % 50);
                AgentAcdFields& c = d.acd(t, a, g);
                c.AcdCalls = acdBase + 12;
                c.NoAnswerCount = acdBase + 13;
                c.AcdTalkSeconds = acdBase + 14;
                c.AcdRingSeconds = acdBase + 15;
                for (int e = 1; e <= DayScenario::qualifEntries; ++e)
                    d.qualif(t, a, g, e) = {acdBase + 2 * e - 1, acdBase + 2 * e};
            }
        }
        for (int g = 1; g <= DayScenario::groups; ++g) {
            // Group fields depend on the half hour and the group only, with no agent term.
            const int base = 20 * ((t + 5 * g + seed) % 50);
            GroupFields& f = d.group(t, g);
            f.Incoming = base + 1;
            f.Served = base + 2;
            f.Waited = base + 3;
            f.WaitedOverS1 = base + 4;
            f.WaitedOverS2 = base + 5;
            f.Dissuaded = base + 6;
            f.Abandoned = base + 7;
            f.ClosedCalls = base + 8;
            f.Overflowed = base + 9;
            f.BusySeconds = base + 10;
            f.WaitSeconds = base + 11;
            f.RingSeconds = base + 12;
            f.TalkSeconds = base + 13;
            f.AbandonWaitSeconds = base + 14;
            f.AbandonWaitCount = base + 15;
            f.ForwardCount = base + 16;
            f.VoluntaryExitCount = base + 17;
        }
    }
    return d;
}

std::vector<int> selectedGroups(const StatRequest& r)
{
    // In StatRequest, Group5 to Group8 come after Continued, so the flags are gathered by name
    // into group order 1 to 8. Any nonzero flag selects its group.
    const int32_t flags[] = {r.Group1, r.Group2, r.Group3, r.Group4, r.Group5, r.Group6, r.Group7, r.Group8};
    std::vector<int> groups;
    for (int g = 1; g <= 8; ++g) {
        if (flags[g - 1] != 0)
            groups.push_back(g);
    }
    return groups;
}

std::vector<int> selectedAgents(const StatRequest& r)
{
    std::vector<int> agents;
    for (int a = 1; a <= DayScenario::agents; ++a) {
        // 99 selects all agents and any other value selects that agent alone, so 0 or 33 selects
        // none here.
        if (r.AgentNum == 99 || r.AgentNum == a)
            agents.push_back(a);
    }
    return agents;
}

// What one half hour of the day should read as, from the scenario's fields by name.
Fields expectedAgent(const DayScenario& d, int t, const StatRequest& r)
{
    AgentStatRecord sum{};
    // With no group selected, the whole agent record is expected to be zero, including the own
    // fields that do not depend on a group.
    if (selectedGroups(r).empty())
        return fieldsOf(sum);
    // An agent's own fields are added once per agent, and the ACD fields once per agent and
    // selected group.
    for (int a : selectedAgents(r)) {
        const AgentOwnFields& o = d.own(t, a);
        sum.OtherCalls += o.OtherCalls;
        sum.AbsenceCount += o.AbsenceCount;
        sum.WrapUpCount += o.WrapUpCount;
        sum.InServiceCount += o.InServiceCount;
        sum.WithdrawnCount += o.WithdrawnCount;
        sum.OtherSeconds += o.OtherSeconds;
        sum.AbsenceSeconds += o.AbsenceSeconds;
        sum.WrapUpSeconds += o.WrapUpSeconds;
        sum.OutCalls += o.OutCalls;
        sum.OutSeconds += o.OutSeconds;
        sum.InServiceSeconds += o.InServiceSeconds;
        for (int g : selectedGroups(r)) {
            const AgentAcdFields& c = d.acd(t, a, g);
            sum.AcdCalls += c.AcdCalls;
            sum.NoAnswerCount += c.NoAnswerCount;
            sum.AcdTalkSeconds += c.AcdTalkSeconds;
            sum.AcdRingSeconds += c.AcdRingSeconds;
        }
    }
    return fieldsOf(sum);
}

Fields expectedQualif(const DayScenario& d, int t, const StatRequest& r)
{
    // No early return is needed here: with no group selected, the inner loops add nothing.
    QualifStatRecord sum{};
    for (int a : selectedAgents(r)) {
        for (int g : selectedGroups(r)) {
            for (int e = 1; e <= DayScenario::qualifEntries; ++e) {
                sum.Pairs[e - 1].QualifCount += d.qualif(t, a, g, e).QualifCount;
                sum.Pairs[e - 1].QualifSeconds += d.qualif(t, a, g, e).QualifSeconds;
            }
        }
    }
    return fieldsOf(sum);
}

Fields expectedLine(const DayScenario& d, int t, const StatRequest& r)
{
    // The line record depends on the groups only; agent selection plays no part, which
    // CallsThatCannotBeAnsweredGiveZeros relies on.
    LineStatRecord sum{};
    for (int g : selectedGroups(r)) {
        const GroupFields& f = d.group(t, g);
        sum.Incoming += f.Incoming;
        sum.Served += f.Served;
        sum.Waited += f.Waited;
        sum.WaitedOverS1 += f.WaitedOverS1;
        sum.WaitedOverS2 += f.WaitedOverS2;
        sum.Dissuaded += f.Dissuaded;
        sum.Abandoned += f.Abandoned;
        sum.ClosedCalls += f.ClosedCalls;
        sum.Overflowed += f.Overflowed;
        sum.BusySeconds += f.BusySeconds;
        sum.WaitSeconds += f.WaitSeconds;
        sum.RingSeconds += f.RingSeconds;
        sum.TalkSeconds += f.TalkSeconds;
        sum.AbandonWaitSeconds += f.AbandonWaitSeconds;
        sum.AbandonWaitCount += f.AbandonWaitCount;
        sum.ForwardCount += f.ForwardCount;
        sum.VoluntaryExitCount += f.VoluntaryExitCount;
    }
    return fieldsOf(sum);
}

// ---- The three readers, each with its record between two guard slots --------

class SlotReader {
public:
    // Lets the tests run the same checks on the three record types; slotValues returns the 50
    // slots as field lists, in the same order as fieldsOf.
    virtual ~SlotReader() = default;
    virtual const char* name() const = 0;
    virtual const char* extension() const = 0;
    virtual Fields expected(const DayScenario& d, int t, const StatRequest& r) const = 0;
    // Calls the entry point on the same record as every earlier call.
    virtual int32_t read(const QString& path, const StatRequest& r) = 0;
    virtual Slots slotValues() const = 0;
    virtual void fillWithGarbage() = 0;
    virtual bool guardsIntact() const = 0;
};

// Binds one library entry point and one expectation function to a buffer of its own record type.
template <typename Record>
class RecordReader : public SlotReader {
public:
    using Entry = int32_t (*)(const char*, const StatRequest*, Record*);
    using Expected = Fields (*)(const DayScenario&, int, const StatRequest&);

    RecordReader(const char* name, const char* extension, Entry entry, Expected expected)
        : m_name(name), m_extension(extension), m_entry(entry), m_expected(expected)
    {
        // Sets the guards before the first read. Tests that read several times without refilling
        // rely on the library rewriting all 50 slots on each call.
        fillWithGarbage();
    }

    const char* name() const override { return m_name; }
    const char* extension() const override { return m_extension; }
    Fields expected(const DayScenario& d, int t, const StatRequest& r) const override { return m_expected(d, t, r); }

    int32_t read(const QString& path, const StatRequest& r) override
    {
        // The path goes to the library in the ANSI code page. Passing &m_raw[1] puts the library's
        // slot 0 on element 1, so slots 0 to 49 land on elements 1 to 50.
        return m_entry(AnsiCodePage::encode(path).constData(), &r, &m_raw[1]);
    }

    Slots slotValues() const override
    {
        Slots s;
        // Elements 1 to 50 become slots 0 to 49. Slots 0 to 47 are the rows, 48 holds the day's
        // totals and 49 the period sum, as the tests read them.
        for (int i = 1; i <= 50; ++i)
            s.push_back(fieldsOf(m_raw[i]));
        return s;
    }

    // Fills every byte, guards included, so a slot the library leaves unwritten reads as garbage,
    // not as zero.
    void fillWithGarbage() override { std::memset(m_raw.data(), guardByte, sizeof m_raw); }

    bool guardsIntact() const override
    {
        // Compares each byte of elements 0 and 51 with the fill byte; any difference means the
        // library wrote outside its 50 slots.
        const auto* first = reinterpret_cast<const unsigned char*>(&m_raw[0]);
        const auto* last = reinterpret_cast<const unsigned char*>(&m_raw[51]);
        for (std::size_t i = 0; i < sizeof(Record); ++i) {
            if (first[i] != guardByte || last[i] != guardByte)
                return false;
        }
        return true;
    }

private:
    static constexpr unsigned char guardByte = 0xA5;
    const char* m_name;
    const char* m_extension;
    Entry m_entry;
    Expected m_expected;
    // Element 0 and element 51 are guards around the 50 slots.
    std::array<Record, 52> m_raw;
};

std::vector<std::unique_ptr<SlotReader>> allReaders()
{
    std::vector<std::unique_ptr<SlotReader>> readers;
    // The agent and line readers share the .sta file and the qualification reader uses .qlf. The
    // order counts: one test takes the first two readers, and another tells the line reader apart
    // by its name.
    readers.push_back(std::make_unique<RecordReader<AgentStatRecord>>("stat_agent8", ".sta", stat_agent8, expectedAgent));
    readers.push_back(std::make_unique<RecordReader<QualifStatRecord>>("stat_qualif", ".qlf", stat_qualif, expectedQualif));
    readers.push_back(std::make_unique<RecordReader<LineStatRecord>>("stat_line8", ".sta", stat_line8, expectedLine));
    return readers;
}

// The defaults are all agents, group 1 alone, hourly slots, the whole day, and a new period.
struct RequestSpec {
    int agent = 99;
    std::vector<int32_t> groupFlags = {1, 0, 0, 0, 0, 0, 0, 0};
    int byHour = 1;
    int from = 0;
    int to = 24;
    int continued = 0;
};

StatRequest requestOf(const RequestSpec& s)
{
    const auto& f = s.groupFlags;
    // Positional initialisation must follow StatRequest's field order, where ByHour, HourFrom,
    // HourTo and Continued sit between Group4 and Group5.
    return StatRequest{s.agent, f[0], f[1], f[2], f[3], s.byHour, s.from, s.to, s.continued, f[4], f[5], f[6], f[7]};
}

std::vector<int32_t> allGroups()
{
    // Distinct powers of two, so every group is selected and all but the first by a value other
    // than 1.
    return {1, 2, 4, 8, 16, 32, 64, 128};
}

// ---- The day files ----------------------------------------------------------

class StatLibrary : public ::testing::Test {
protected:
    // Runs once for the suite: it writes a .sta and a .qlf file for days 1 to 3, seeded 1 to 3, so
    // each day's values differ.
    static void SetUpTestSuite()
    {
        // A folder name outside ASCII: the path goes to the library in the ANSI code page.
        s_folder = TestEnv::root() + QStringLiteral("/journée");
        QDir().mkpath(s_folder);
        for (int day = 1; day <= 3; ++day) {
            s_days.push_back(sampleDay(day));
            ASSERT_TRUE(StatWriter::writeSta(dayPath(day, ".sta"), s_days.back()));
            ASSERT_TRUE(StatWriter::writeQlf(dayPath(day, ".qlf"), s_days.back()));
        }
    }

    static QString dayPath(int day, const char* extension)
    {
        // The day number is padded to two digits.
        return s_folder + QStringLiteral("/2026_03_%1").arg(day, 2, 10, QLatin1Char('0')) + QLatin1String(extension);
    }

    // n counts from 1.
    static const DayScenario& day(int n) { return s_days[n - 1]; }

    // The half-hour values of the day for the request, whatever its slot size and range.
    static Fields halfHour(const SlotReader& reader, int dayNumber, int t, const StatRequest& r)
    {
        return reader.expected(day(dayNumber), t, r);
    }

    static Fields dayTotal(const SlotReader& reader, int dayNumber, const StatRequest& r, int fromHour = 0,
                           int toHour = 24)
    {
        // The first half hour's record only gives the field count and is then zeroed. The loop
        // covers half hours 2*fromHour up to but not including 2*toHour, so hours 0 to 24 give
        // half hours 0 to 47.
        Fields total = halfHour(reader, dayNumber, 0, r);
        std::fill(total.begin(), total.end(), 0);
        for (int t = 2 * fromHour; t < 2 * toHour; ++t)
            addTo(total, halfHour(reader, dayNumber, t, r));
        return total;
    }

    static inline QString s_folder;
    static inline std::vector<DayScenario> s_days;
};

} // namespace

TEST(StatRecords, SizesAndFieldOffsetsFollowTheLibrarysLayout)
{
    const std::vector<std::size_t> request = {
        offsetof(StatRequest, AgentNum), offsetof(StatRequest, Group1),   offsetof(StatRequest, Group2),
        offsetof(StatRequest, Group3),   offsetof(StatRequest, Group4),   offsetof(StatRequest, ByHour),
        offsetof(StatRequest, HourFrom), offsetof(StatRequest, HourTo),   offsetof(StatRequest, Continued),
        offsetof(StatRequest, Group5),   offsetof(StatRequest, Group6),   offsetof(StatRequest, Group7),
        offsetof(StatRequest, Group8)};
    const std::vector<std::size_t> agent = {
        offsetof(AgentStatRecord, OtherCalls),     offsetof(AgentStatRecord, AbsenceCount),
        offsetof(AgentStatRecord, WrapUpCount),    offsetof(AgentStatRecord, InServiceCount),
        offsetof(AgentStatRecord, WithdrawnCount), offsetof(AgentStatRecord, OtherSeconds),
        offsetof(AgentStatRecord, AbsenceSeconds), offsetof(AgentStatRecord, WrapUpSeconds),
        offsetof(AgentStatRecord, OutCalls),       offsetof(AgentStatRecord, OutSeconds),
        offsetof(AgentStatRecord, Spare10),        offsetof(AgentStatRecord, AcdCalls),
        offsetof(AgentStatRecord, NoAnswerCount),  offsetof(AgentStatRecord, AcdTalkSeconds),
        offsetof(AgentStatRecord, AcdRingSeconds), offsetof(AgentStatRecord, Spare15),
        offsetof(AgentStatRecord, InServiceSeconds)};
    std::vector<std::size_t> qualif;
    for (int c = 0; c < 10; ++c) {
        qualif.push_back(offsetof(QualifStatRecord, Pairs) + c * sizeof(QualifStatPair)
                         + offsetof(QualifStatPair, QualifCount));
        qualif.push_back(offsetof(QualifStatRecord, Pairs) + c * sizeof(QualifStatPair)
                         + offsetof(QualifStatPair, QualifSeconds));
    }
    const std::vector<std::size_t> line = {
        offsetof(LineStatRecord, Incoming),           offsetof(LineStatRecord, Served),
        offsetof(LineStatRecord, Waited),             offsetof(LineStatRecord, WaitedOverS1),
        offsetof(LineStatRecord, WaitedOverS2),       offsetof(LineStatRecord, Dissuaded),
        offsetof(LineStatRecord, Abandoned),          offsetof(LineStatRecord, ClosedCalls),
        offsetof(LineStatRecord, Overflowed),         offsetof(LineStatRecord, BusySeconds),
        offsetof(LineStatRecord, WaitSeconds),        offsetof(LineStatRecord, RingSeconds),
        offsetof(LineStatRecord, TalkSeconds),        offsetof(LineStatRecord, AbandonWaitSeconds),
        offsetof(LineStatRecord, AbandonWaitCount),   offsetof(LineStatRecord, ForwardCount),
        offsetof(LineStatRecord, VoluntaryExitCount), offsetof(LineStatRecord, Spare17),
        offsetof(LineStatRecord, Spare18)};

    const struct {
        const char* name;
        std::vector<std::size_t> offsets;
        std::size_t size;
        std::size_t expectedSize;
    } records[] = {{"StatRequest", request, sizeof(StatRequest), 52},
                   {"AgentStatRecord", agent, sizeof(AgentStatRecord), 68},
                   {"QualifStatRecord", qualif, sizeof(QualifStatRecord), 80},
                   {"LineStatRecord", line, sizeof(LineStatRecord), 76}};
    for (const auto& r : records) {
        EXPECT_EQ(r.size, r.expectedSize) << r.name;
        // Each field is 4 bytes and they are packed with no gaps, so the field count times 4 is
        // the size; for example, 13 request fields make 52 bytes, and field k sits at 4*k.
        EXPECT_EQ(r.offsets.size() * 4, r.expectedSize) << r.name;
        for (std::size_t k = 0; k < r.offsets.size(); ++k)
            EXPECT_EQ(r.offsets[k], 4 * k) << r.name << " field " << k;
    }
}

TEST_F(StatLibrary, NeverWritesOutsideTheFiftySlots)
{
    // Hours beyond 0 to 24, a continued period, the last hour with all groups, an empty range and
    // a reversed range.
    const RequestSpec requests[] = {
        {.byHour = 1, .from = -3, .to = 30},
        {.byHour = 0, .from = -3, .to = 30},
        {.byHour = 0, .from = 0, .to = 24, .continued = 1},
        {.groupFlags = allGroups(), .byHour = 1, .from = 23, .to = 24},
        {.byHour = 0, .from = 10, .to = 10},
        {.byHour = 1, .from = 30, .to = -3},
    };
    for (const auto& reader : allReaders()) {
        for (const RequestSpec& spec : requests) {
            // A missing file must not write outside the slots either.
            for (const QString& path : {dayPath(1, reader->extension()), s_folder + QStringLiteral("/missing")}) {
                reader->fillWithGarbage();
                reader->read(path, requestOf(spec));
                EXPECT_TRUE(reader->guardsIntact())
                    << reader->name() << " hours " << spec.from << " to " << spec.to << " by hour " << spec.byHour;
            }
        }
    }
}

TEST_F(StatLibrary, FillsTheSlotsOfTheHourRangeAndZeroesEveryOther)
{
    const struct {
        RequestSpec request;
        int firstSlot; // the slots filled, none when lastSlot < firstSlot
        int lastSlot;
    } cases[] = {
        {{.byHour = 1, .from = 8, .to = 18}, 8, 17},
        {{.byHour = 0, .from = 8, .to = 18}, 16, 35},
        {{.groupFlags = allGroups(), .byHour = 1, .from = 0, .to = 24}, 0, 23},
        {{.agent = 7, .groupFlags = {0, 2, 0, 0, 16, 0, 0, 0}, .byHour = 0, .from = 0, .to = 24}, 0, 47},
        {{.byHour = 1, .from = -3, .to = 30}, 0, 23},
        {{.byHour = 0, .from = 19, .to = 99}, 38, 47},
        {{.byHour = 1, .from = 12, .to = 12}, 0, -1},
        {{.byHour = 0, .from = 14, .to = 9}, 0, -1},
    };
    for (const auto& reader : allReaders()) {
        for (const auto& c : cases) {
            const StatRequest request = requestOf(c.request);
            reader->fillWithGarbage();
            EXPECT_EQ(reader->read(dayPath(1, reader->extension()), request), StatOk);
            const Slots values = reader->slotValues();
            const bool byHour = c.request.byHour != 0;
            Fields sumOfRows(values[0].size(), 0);
            for (int slot = 0; slot < 48; ++slot) {
                const auto where = ::testing::Message() << reader->name() << " hours " << c.request.from << " to "
                                                        << c.request.to << " by hour " << byHour << " slot " << slot;
                if (slot < c.firstSlot || slot > c.lastSlot) {
                    EXPECT_TRUE(allZero(values[slot])) << where;
                    continue;
                }
                // Hourly slot h is the sum of the scenario's half hours 2h and 2h+1.
                Fields expected = halfHour(*reader, 1, byHour ? 2 * slot : slot, request);
                if (byHour)
                    addTo(expected, halfHour(*reader, 1, 2 * slot + 1, request));
                EXPECT_EQ(values[slot], expected) << where;
                addTo(sumOfRows, values[slot]);
            }
            // Slot 48 must equal the sum of the filled rows, because unfilled rows are checked to
            // be zero.
            EXPECT_EQ(values[48], sumOfRows) << reader->name() << " totals are the sum of the rows";
            // With Continued at 0, the period starts on this day, so slot 49 equals slot 48.
            EXPECT_EQ(values[49], values[48]) << reader->name() << " a first day's period sums";
        }
    }
}

TEST_F(StatLibrary, AnHourlySlotIsItsTwoHalfHours)
{
    for (const auto& reader : allReaders()) {
        const QString path = dayPath(2, reader->extension());
        // The two reads share one buffer with no refill in between, so the second read must
        // overwrite every slot.
        reader->read(path, requestOf({.groupFlags = allGroups(), .byHour = 0}));
        const Slots halves = reader->slotValues();
        reader->read(path, requestOf({.groupFlags = allGroups(), .byHour = 1}));
        const Slots hours = reader->slotValues();
        for (int h = 0; h < 24; ++h) {
            Fields sum = halves[2 * h];
            addTo(sum, halves[2 * h + 1]);
            EXPECT_EQ(hours[h], sum) << reader->name() << " hour " << h;
        }
        // The day's totals do not depend on the slot size.
        EXPECT_EQ(hours[48], halves[48]) << reader->name();
    }
}

TEST_F(StatLibrary, ARangeWithoutCallsReadsAsADayWithoutCalls)
{
    // The day has calls from 08:00 to 20:00 only.
    for (const auto& reader : allReaders()) {
        const QString path = dayPath(1, reader->extension());
        const StatRequest early = requestOf({.byHour = 1, .from = 2, .to = 8});
        reader->read(path, early);
        // Hours 2 to 8 end at half hour 15, before the first busy half hour 16, so the totals must
        // be zeros.
        EXPECT_TRUE(allZero(reader->slotValues()[48])) << reader->name() << ": Incoming, AcdCalls and counts 0";

        const StatRequest wholeDay = requestOf({.byHour = 1, .from = 0, .to = 24});
        reader->read(path, wholeDay);
        const Fields totals = reader->slotValues()[48];
        EXPECT_FALSE(allZero(totals)) << reader->name();
        EXPECT_EQ(totals, dayTotal(*reader, 1, wholeDay)) << reader->name();
    }
}

TEST_F(StatLibrary, SlotFortyNineSumsThePeriodSinceItsFirstDay)
{
    for (const auto& reader : allReaders()) {
        const StatRequest first = requestOf({.groupFlags = allGroups(), .byHour = 1});
        const StatRequest next = requestOf({.groupFlags = allGroups(), .byHour = 1, .continued = 1});
        // Zeros, sized from the reader's record type.
        Fields period(reader->slotValues()[0].size(), 0);
        for (int d = 1; d <= 3; ++d) {
            // Only day 1 starts a period; days 2 and 3 pass Continued, with no refill between
            // reads, so slot 49 must hold all three days' totals.
            reader->read(dayPath(d, reader->extension()), d == 1 ? first : next);
            addTo(period, reader->slotValues()[48]);
        }
        EXPECT_EQ(reader->slotValues()[49], period) << reader->name();

        // A missing day adds nothing.
        reader->read(s_folder + QStringLiteral("/missing"), next);
        EXPECT_EQ(reader->slotValues()[49], period) << reader->name();

        // A new period starts afresh.
        reader->read(dayPath(2, reader->extension()), first);
        // Starting afresh on day 2 makes slot 49 that day's total alone.
        EXPECT_EQ(reader->slotValues()[49], dayTotal(*reader, 2, first)) << reader->name();
        EXPECT_EQ(reader->slotValues()[49], reader->slotValues()[48]) << reader->name();
    }
}

TEST_F(StatLibrary, AllAgentsIsTheSumOfAgentsOneToThirtyTwo)
{
    const auto readers = allReaders();
    for (std::size_t i = 0; i < 2; ++i) { // the agent and qualification readers
        SlotReader& reader = *readers[i];
        const QString path = dayPath(3, reader.extension());
        // Groups 1, 3 and 7, selected by the flags 1, 4 and 64, half hour by half hour.
        RequestSpec spec{.groupFlags = {1, 0, 4, 0, 0, 0, 64, 0}, .byHour = 0};
        Slots sum = Slots(50, Fields(reader.slotValues()[0].size(), 0));
        for (int a = 1; a <= 32; ++a) {
            spec.agent = a;
            reader.read(path, requestOf(spec));
            const Slots one = reader.slotValues();
            for (int s = 0; s < 49; ++s)
                addTo(sum[s], one[s]);
        }
        spec.agent = 99;
        reader.read(path, requestOf(spec));
        const Slots all = reader.slotValues();
        for (int s = 0; s < 49; ++s)
            EXPECT_EQ(all[s], sum[s]) << reader.name() << " slot " << s;
        // Nonzero totals make sure the comparison above is not between two empty reads.
        EXPECT_FALSE(allZero(all[48])) << reader.name();
    }
}

TEST_F(StatLibrary, AnyFlagOtherThanZeroSelectsItsGroup)
{
    for (const auto& reader : allReaders()) {
        const QString path = dayPath(1, reader->extension());
        for (int g = 1; g <= 8; ++g) {
            std::vector<int32_t> ones(8, 0);
            std::vector<int32_t> powers(8, 0);
            ones[g - 1] = 1;
            // Group g is selected first by 1 and then by 2 to the power g-1, so g=5 passes 1 and
            // then 16; the two reads must be identical.
            powers[g - 1] = 1 << (g - 1);
            reader->read(path, requestOf({.agent = 5, .groupFlags = ones, .byHour = 0}));
            const Slots byOne = reader->slotValues();
            reader->read(path, requestOf({.agent = 5, .groupFlags = powers, .byHour = 0}));
            EXPECT_EQ(reader->slotValues(), byOne) << reader->name() << " group " << g;
            EXPECT_FALSE(allZero(byOne[48])) << reader->name() << " group " << g;
        }
    }
}

TEST_F(StatLibrary, EveryWrittenFieldReadsBack)
{
    // One agent and one group, half hour by half hour: the slot is the
    // scenario's fields themselves, each in its own place.
    const struct {
        int agent;
        int group;
    } cases[] = {{1, 1}, {17, 4}, {32, 8}};
    for (const auto& reader : allReaders()) {
        for (const auto& c : cases) {
            std::vector<int32_t> flags(8, 0);
            flags[c.group - 1] = 1;
            const StatRequest request = requestOf({.agent = c.agent, .groupFlags = flags, .byHour = 0});
            reader->read(dayPath(2, reader->extension()), request);
            const Slots values = reader->slotValues();
            for (int t = 0; t < 48; ++t)
                EXPECT_EQ(values[t], halfHour(*reader, 2, t, request))
                    << reader->name() << " agent " << c.agent << " group " << c.group << " half hour " << t;
        }
    }
}

TEST_F(StatLibrary, CallsThatCannotBeAnsweredGiveZeros)
{
    // Damaged copies of day 1's file, rewritten for each reader from that reader's own file.
    const QString cut = s_folder + QStringLiteral("/cut");
    const QString wrongMagic = s_folder + QStringLiteral("/magic");
    const QString wrongVersion = s_folder + QStringLiteral("/version");

    const struct {
        const char* what;
        RequestSpec request;
        QString file; // empty: the day's own file
        bool agentOnly;
        int32_t result;
    } cases[] = {
        {"no group", {.groupFlags = std::vector<int32_t>(8, 0)}, {}, false, StatOk},
        {"agent 0", {.agent = 0}, {}, true, StatBadRequest},
        {"agent 33", {.agent = 33}, {}, true, StatBadRequest},
        {"missing file", {}, s_folder + QStringLiteral("/missing"), false, StatFileMissing},
        {"file cut short", {}, cut, false, StatFileShort},
        {"wrong magic", {}, wrongMagic, false, StatFileMalformed},
        {"wrong version", {}, wrongVersion, false, StatFileMalformed},
    };
    for (const auto& reader : allReaders()) {
        const QByteArray good = TestEnv::readFile(dayPath(1, reader->extension()));
        // One byte shorter than the good file.
        TestEnv::writeFile(cut, good.first(good.size() - 1));
        QByteArray bytes = good;
        // The copy with a changed first byte and the copy with byte 8 set to 2 are both expected
        // to read as StatFileMalformed.
        bytes[0] = 'X';
        TestEnv::writeFile(wrongMagic, bytes);
        bytes = good;
        bytes[8] = 2;
        TestEnv::writeFile(wrongVersion, bytes);

        // The line reader ignores the agent number, so the agent-only cases give it normal totals
        // instead of a failure.
        const bool agentReader = std::strcmp(reader->name(), "stat_line8") != 0;
        for (const auto& c : cases) {
            const QString path = c.file.isEmpty() ? dayPath(1, reader->extension()) : c.file;
            reader->fillWithGarbage();
            const int32_t result = reader->read(path, requestOf(c.request));
            const Slots values = reader->slotValues();
            if (c.agentOnly && !agentReader) {
                EXPECT_FALSE(allZero(values[48])) << reader->name() << " ignores the agent: " << c.what;
                continue;
            }
            EXPECT_EQ(result, c.result) << reader->name() << ": " << c.what;
            // Each of these cases, including the empty group selection that still returns StatOk,
            // leaves all 50 slots zero, the period sum included.
            for (int s = 0; s <= 49; ++s)
                EXPECT_TRUE(allZero(values[s])) << reader->name() << ": " << c.what << " slot " << s;
        }
    }
}

TEST_F(StatLibrary, TakesAPathWrittenWithBackslashes)
{
    RecordReader<LineStatRecord> reader("stat_line8", ".sta", stat_line8, expectedLine);
    QString path = dayPath(1, ".sta");
    // Every separator in the path is turned into a backslash; the library must still find the file
    // and read the whole day.
    EXPECT_EQ(reader.read(path.replace(QLatin1Char('/'), QLatin1Char('\\')), requestOf({})), StatOk);
    EXPECT_EQ(reader.slotValues()[48], dayTotal(reader, 1, requestOf({})));
}

TEST(StatLibraryDuration, WritesEightCharactersAndNothingAfterThem)
{
    const struct {
        int32_t seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"},        {59, "00:00:59"},  {3599, "00:59:59"}, {359999, "99:59:59"},
                 {-5, "00:00:00"},       {360000, "99:59:59"}};
    for (const auto& c : cases) {
        char buffer[9];
        // Nine bytes filled with '#': the ninth must stay '#', so the function writes exactly
        // eight characters and no terminating null.
        std::memset(buffer, '#', sizeof buffer);
        conv_hh_mm_ss(c.seconds, buffer);
        EXPECT_EQ(QByteArray(buffer, 8), QByteArray(c.text)) << c.seconds;
        EXPECT_EQ(buffer[8], '#') << c.seconds;
    }
}
