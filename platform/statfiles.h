#pragma once
// Layouts of the day statistics file (".sta") and the day qualification file
// (".qlf"): the statistics library reads them, tools/statgen writes them.
// docs/statfiles.md describes both byte by byte. Every number in them is a
// signed 32-bit little-endian integer; agents (1 to 32), groups (1 to 8) and
// qualification entries (1 to 10) count from 1, half hours from 0 (0 is
// 00:00 to 00:30).

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

namespace StatFiles {

inline constexpr int agentCount = 32;
inline constexpr int groupCount = 8;
inline constexpr int halfHourCount = 48;
inline constexpr int qualifEntryCount = 10;

inline constexpr qint32 version = 1;
inline constexpr qsizetype headerSize = 32;

enum class Kind { Sta, Qlf };

// The 32-byte header of a file of that kind: magic text, version and counts.
QByteArray header(Kind kind);
// True when bytes start with that header.
bool hasHeader(QByteArrayView bytes, Kind kind);

// The ".sta" file: header, one 4096-byte block per agent from byte 12230 on
// (the agent's name, then its own fields), each agent's ACD fields per group,
// each group's fields.
namespace Sta {

inline constexpr qsizetype agentBlockStart = 12230;
inline constexpr qsizetype agentBlockSize = 4096;
inline constexpr qsizetype nameSize = 12;
inline constexpr char nameFiller = '\xff';

// AgentStatRecord fields that do not depend on the group, as stored:
// OtherCalls, AbsenceCount, WrapUpCount, InServiceCount, WithdrawnCount,
// OtherSeconds, AbsenceSeconds, WrapUpSeconds, OutCalls, OutSeconds, InServiceSeconds.
inline constexpr int ownFieldCount = 11;
// AgentStatRecord fields per group: AcdCalls, NoAnswerCount, AcdTalkSeconds, AcdRingSeconds.
inline constexpr int acdFieldCount = 4;
// LineStatRecord fields from Incoming to VoluntaryExitCount, in the record's order.
inline constexpr int groupFieldCount = 17;

constexpr qsizetype nameOffset(int agent)
{
    return agentBlockStart + agentBlockSize * (agent - 1);
}

constexpr qsizetype ownOffset(int halfHour, int agent)
{
    return nameOffset(agent) + nameSize + 4 * ownFieldCount * halfHour;
}

inline constexpr qsizetype acdStart = nameOffset(agentCount + 1);

constexpr qsizetype acdOffset(int halfHour, int agent, int group)
{
    return acdStart + 4 * acdFieldCount * ((qsizetype(halfHour) * agentCount + agent - 1) * groupCount + group - 1);
}

inline constexpr qsizetype groupStart = acdStart + 4 * acdFieldCount * halfHourCount * agentCount * groupCount;

constexpr qsizetype groupOffset(int halfHour, int group)
{
    return groupStart + 4 * groupFieldCount * (qsizetype(halfHour) * groupCount + group - 1);
}

inline constexpr qsizetype fileSize = groupStart + 4 * groupFieldCount * halfHourCount * groupCount;

static_assert(headerSize <= agentBlockStart);
static_assert(ownOffset(halfHourCount, 1) <= nameOffset(2), "an agent's own fields fit in its block");
static_assert(fileSize >= nameOffset(agentCount) + nameSize, "every name lies whole inside the file");
static_assert(acdStart == 143302 && groupStart == 339910 && fileSize == 366022);

} // namespace Sta

// The ".qlf" file: header, then the ten pairs (count, seconds) of each agent
// per group and half hour.
namespace Qlf {

constexpr qsizetype pairOffset(int halfHour, int agent, int group, int entry)
{
    return headerSize
        + 8 * (((qsizetype(halfHour) * agentCount + agent - 1) * groupCount + group - 1) * qualifEntryCount + entry - 1);
}

inline constexpr qsizetype fileSize = pairOffset(halfHourCount, 1, 1, 1);

static_assert(fileSize == 983072);

} // namespace Qlf

inline constexpr qsizetype fileSize(Kind kind)
{
    return kind == Kind::Sta ? Sta::fileSize : Qlf::fileSize;
}

} // namespace StatFiles
