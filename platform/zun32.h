#pragma once
// Stand-in for the outside statistics library ZUN32. It decodes one day's
// statistics file (".sta") or qualification file (".qlf") into records of 50
// time slots for the agents viewer, the groups viewer and the print program,
// and writes a number of seconds as "hh:mm:ss". The entry points keep the
// library's C form: the path as a NUL-terminated text in the ANSI code page,
// the request and the first of the caller's 50 slots by pointer.
//
// Slots: with half-hour slots, slots 2h and 2h + 1 are the halves of hour h;
// with hourly slots, slot h is hour h; slot 48 holds the totals of the
// requested hours; slot 49 the sums of slot 48 since the last call with
// Continued 0, that call included. A call zeroes slots 0 to 48 and then fills
// the slots of the hour range, so a caller may reuse one record for every
// day of a period. The file formats, what each request field selects and
// what a failed call leaves are in docs/statfiles.md.

#include <cstddef>
#include <cstdint>

extern "C" {

struct StatRequest {
    int32_t AgentNum;  // 1 to 32 one agent, 99 all agents; 0 for group statistics
    int32_t Group1;    // group g counts when its field is not 0
    int32_t Group2;
    int32_t Group3;
    int32_t Group4;
    int32_t ByHour;    // 0 one slot a half hour, otherwise one slot an hour
    int32_t HourFrom;  // first hour
    int32_t HourTo;    // the hour after the last
    int32_t Continued; // 0 the first day of a period, 1 each later day
    int32_t Group5;
    int32_t Group6;
    int32_t Group7;
    int32_t Group8;
};

// One slot of an agent's statistics (or of all agents'), durations in seconds.
struct AgentStatRecord {
    int32_t OtherCalls;
    int32_t AbsenceCount;
    int32_t WrapUpCount;
    int32_t InServiceCount;
    int32_t WithdrawnCount;
    int32_t OtherSeconds;
    int32_t AbsenceSeconds;
    int32_t WrapUpSeconds;
    int32_t OutCalls;
    int32_t OutSeconds;
    int32_t Spare10;
    int32_t AcdCalls;
    int32_t NoAnswerCount;
    int32_t AcdTalkSeconds;
    int32_t AcdRingSeconds;
    int32_t Spare15;
    int32_t InServiceSeconds;
};

// One qualification column: pair c belongs to entry c of the qualification table.
struct QualifStatPair {
    int32_t QualifCount;
    int32_t QualifSeconds;
};

struct QualifStatRecord {
    QualifStatPair Pairs[10];
};

// One slot of group statistics.
struct LineStatRecord {
    int32_t Incoming;
    int32_t Served;
    int32_t Waited;
    int32_t WaitedOverS1;
    int32_t WaitedOverS2;
    int32_t Dissuaded;
    int32_t Abandoned;
    int32_t ClosedCalls;
    int32_t Overflowed;
    int32_t BusySeconds;
    int32_t WaitSeconds;
    int32_t RingSeconds;
    int32_t TalkSeconds;
    int32_t AbandonWaitSeconds;
    int32_t AbandonWaitCount;
    int32_t ForwardCount;
    int32_t VoluntaryExitCount;
    int32_t Spare17;
    int32_t Spare18;
};

// What a call returns; the callers do not read it.
enum StatResult : int32_t {
    StatOk = 0,
    StatFileMissing = 1,   // no file, or it cannot be read
    StatFileShort = 2,     // shorter than its format
    StatFileMalformed = 3, // wrong magic text, version or counts
    StatBadRequest = 4,    // no request or record, or an agent number out of range
};

// A ".sta" file into 50 AgentStatRecord slots, for the request's agent and groups.
int32_t stat_agent8(const char* path, const StatRequest* request, AgentStatRecord* record);
// A ".qlf" file into 50 QualifStatRecord slots, for the request's agent and groups.
int32_t stat_qualif(const char* path, const StatRequest* request, QualifStatRecord* record);
// A ".sta" file into 50 LineStatRecord slots, for the request's groups.
int32_t stat_line8(const char* path, const StatRequest* request, LineStatRecord* record);

// Writes seconds as "hh:mm:ss" into the first 8 characters of buffer, and
// nothing else (no terminator). A value outside 0 to 359999 is clamped.
void conv_hh_mm_ss(int32_t seconds, char* buffer);

} // extern "C"

namespace StatSlots {
inline constexpr int count = 50;
inline constexpr int totals = 48;
inline constexpr int period = 49;
} // namespace StatSlots

static_assert(sizeof(StatRequest) == 52);
static_assert(offsetof(StatRequest, AgentNum) == 0 && offsetof(StatRequest, Group1) == 4
              && offsetof(StatRequest, Group4) == 16 && offsetof(StatRequest, ByHour) == 20
              && offsetof(StatRequest, HourFrom) == 24 && offsetof(StatRequest, HourTo) == 28
              && offsetof(StatRequest, Continued) == 32 && offsetof(StatRequest, Group5) == 36
              && offsetof(StatRequest, Group8) == 48);
static_assert(sizeof(AgentStatRecord) == 68);
static_assert(offsetof(AgentStatRecord, Spare10) == 40 && offsetof(AgentStatRecord, AcdCalls) == 44
              && offsetof(AgentStatRecord, InServiceSeconds) == 64);
static_assert(sizeof(QualifStatPair) == 8 && sizeof(QualifStatRecord) == 80);
static_assert(offsetof(QualifStatRecord, Pairs) == 0);
static_assert(sizeof(LineStatRecord) == 76);
static_assert(offsetof(LineStatRecord, BusySeconds) == 36 && offsetof(LineStatRecord, VoluntaryExitCount) == 64
              && offsetof(LineStatRecord, Spare18) == 72);
