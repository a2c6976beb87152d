/*
 * Builds the byte images of the day statistics and qualification files from a DayScenario and
 * writes them whole. Each starts as a zero-filled buffer of the kind's full size with its header
 * first. Every field is then written as a little-endian 32-bit integer at an offset from
 * StatFiles, so the layout lives there and this code supplies only values. Writing goes through
 * QSaveFile, so a failed write does not replace the file at path.
 */
#include "statwriter.h"

#include "platform/ansicodepage.h"
#include "platform/statfiles.h"

#include <QSaveFile>
#include <QtEndian>

#include <array>

namespace StatWriter {

namespace {

namespace Sta = StatFiles::Sta;
namespace Qlf = StatFiles::Qlf;

// The loops use DayScenario's counts while offsets come from StatFiles; the two must match for
// every write to hit the file's layout.
static_assert(DayScenario::agents == StatFiles::agentCount && DayScenario::groups == StatFiles::groupCount
              && DayScenario::halfHours == StatFiles::halfHourCount
              && DayScenario::qualifEntries == StatFiles::qualifEntryCount);

// The fields in the order the file stores them.
constexpr std::array<qint32 AgentOwnFields::*, Sta::ownFieldCount> ownFields{
    &AgentOwnFields::OtherCalls,     &AgentOwnFields::AbsenceCount,   &AgentOwnFields::WrapUpCount,
    &AgentOwnFields::InServiceCount, &AgentOwnFields::WithdrawnCount, &AgentOwnFields::OtherSeconds,
    &AgentOwnFields::AbsenceSeconds, &AgentOwnFields::WrapUpSeconds,  &AgentOwnFields::OutCalls,
    &AgentOwnFields::OutSeconds,     &AgentOwnFields::InServiceSeconds};

// Member k of each table goes at offset + 4k, so reordering a table changes the file.
constexpr std::array<qint32 AgentAcdFields::*, Sta::acdFieldCount> acdFields{
    &AgentAcdFields::AcdCalls, &AgentAcdFields::NoAnswerCount, &AgentAcdFields::AcdTalkSeconds,
    &AgentAcdFields::AcdRingSeconds};

constexpr std::array<qint32 GroupFields::*, Sta::groupFieldCount> groupFields{
    &GroupFields::Incoming,           &GroupFields::Served,           &GroupFields::Waited,
    &GroupFields::WaitedOverS1,       &GroupFields::WaitedOverS2,     &GroupFields::Dissuaded,
    &GroupFields::Abandoned,          &GroupFields::ClosedCalls,      &GroupFields::Overflowed,
    &GroupFields::BusySeconds,        &GroupFields::WaitSeconds,      &GroupFields::RingSeconds,
    &GroupFields::TalkSeconds,        &GroupFields::AbandonWaitSeconds, &GroupFields::AbandonWaitCount,
    &GroupFields::ForwardCount,       &GroupFields::VoluntaryExitCount};

// Writes in place with no bounds check; offset + 4 must lie within bytes.
void putInt32(QByteArray& bytes, qsizetype offset, qint32 value)
{
    qToLittleEndian<qint32>(value, bytes.data() + offset);
}

// Field k lands at offset + 4k, e.g. Served, second in groupFields, at offset + 4.
template <typename Fields, std::size_t N>
void putFields(QByteArray& bytes, qsizetype offset, const Fields& values, const std::array<qint32 Fields::*, N>& order)
{
    for (std::size_t k = 0; k < N; ++k)
        putInt32(bytes, offset + 4 * qsizetype(k), values.*order[k]);
}

// 12 bytes in the ANSI code page, cut or filled with byte 255.
QByteArray nameField(const QString& name)
{
    // Cut at nameSize bytes after encoding; a shorter name is padded, e.g. "ROSE" gives four bytes
    // and eight fillers.
    QByteArray bytes = AnsiCodePage::encode(name).left(Sta::nameSize);
    bytes.append(Sta::nameSize - bytes.size(), Sta::nameFiller);
    return bytes;
}

QByteArray emptyFile(StatFiles::Kind kind)
{
    // The header overwrites the first headerSize bytes; everything else starts at zero.
    QByteArray bytes(StatFiles::fileSize(kind), '\0');
    bytes.replace(0, StatFiles::headerSize, StatFiles::header(kind));
    return bytes;
}

bool writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // commit runs only after a successful open and a complete write; otherwise the save is
    // dropped.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

QByteArray staBytes(const DayScenario& day)
{
    QByteArray bytes = emptyFile(StatFiles::Kind::Sta);
    // Names are written for every agent slot, so an agent with an empty name gets a field of
    // filler only.
    for (int a = 1; a <= DayScenario::agents; ++a)
        bytes.replace(Sta::nameOffset(a), Sta::nameSize, nameField(day.agentName(a)));
    // Every half-hour, agent and group is written, zero figures included.
    for (int t = 0; t < DayScenario::halfHours; ++t) {
        for (int a = 1; a <= DayScenario::agents; ++a) {
            putFields(bytes, Sta::ownOffset(t, a), day.own(t, a), ownFields);
            for (int g = 1; g <= DayScenario::groups; ++g)
                putFields(bytes, Sta::acdOffset(t, a, g), day.acd(t, a, g), acdFields);
        }
        for (int g = 1; g <= DayScenario::groups; ++g)
            putFields(bytes, Sta::groupOffset(t, g), day.group(t, g), groupFields);
    }
    return bytes;
}

QByteArray qlfBytes(const DayScenario& day)
{
    QByteArray bytes = emptyFile(StatFiles::Kind::Qlf);
    for (int t = 0; t < DayScenario::halfHours; ++t) {
        for (int a = 1; a <= DayScenario::agents; ++a) {
            for (int g = 1; g <= DayScenario::groups; ++g) {
                for (int c = 1; c <= DayScenario::qualifEntries; ++c) {
                    const QualifPair& pair = day.qualif(t, a, g, c);
                    // Each pair takes eight bytes: the count, then the seconds.
                    putInt32(bytes, Qlf::pairOffset(t, a, g, c), pair.QualifCount);
                    putInt32(bytes, Qlf::pairOffset(t, a, g, c) + 4, pair.QualifSeconds);
                }
            }
        }
    }
    return bytes;
}

// False when the file cannot be written.
bool writeSta(const QString& path, const DayScenario& day)
{
    return writeWhole(path, staBytes(day));
}

bool writeQlf(const QString& path, const DayScenario& day)
{
    return writeWhole(path, qlfBytes(day));
}

} // namespace StatWriter
