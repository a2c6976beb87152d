#pragma once
// The call log the ACD server keeps per day: a text file of 62-character
// lines (CR LF behind each), eight fields separated by ";": date, time, agent,
// extension, report, ringing time, conversation time, called number. The
// control reads it in chunks of 8192 bytes over a mode-0 session.

#include "acdcontrol/quorvane_global.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

struct QUORVANE_EXPORT TicketCall {
    static constexpr qsizetype LineLength = 62;

    QString DateCall;    // as the file writes it; "NO_DATA" when nothing was found
    QString HeureCall;   // trimmed; a 7-character time gets a leading "0"
    qint32 AgentId = 0;
    qint32 Poste = 0;
    QString CompteRendu;
    qint32 Sonnerie = 0;
    qint32 Conversation = 0;
    QString NumAppele;

    // The record of one 62-character line; nothing when the line has fewer
    // than eight fields or a numeric field that is no whole number.
    static std::optional<TicketCall> fromLine(const QString& line);
    // The single element of a call log in which nothing was found.
    static TicketCall noData();

    bool operator==(const TicketCall&) const = default;
};

namespace CallLog {

inline constexpr qint32 ChunkSize = 8192;
// A day's log is read in at most this many chunks (128 MiB).
inline constexpr int MaxChunks = 16384;
// and up to this many lines of 62 characters; a log that holds more makes the
// call fail. No real day comes near: the server serves at most 32 agents, and
// this is a call every 28 seconds for each of them around the clock. It keeps
// what a hostile server can make the control hold to some 40 MB.
inline constexpr qsizetype MaxLines = 100000;
inline constexpr qsizetype OffsetAt = 32;
inline constexpr qsizetype ChunkSizeAt = 36;
inline constexpr qsizetype FileNameAt = 40;
inline constexpr qsizetype FileNameSize = 32;

// The day's file name: the year in full, "_", the month and the day on two
// digits each (2012_05_09).
QUORVANE_EXPORT QString fileName(const QDate& day);

// Appends the calls of a chunk's text (lines of exactly 62 characters; the
// others are skipped) whose agent is agentId, or every call for -1, counting
// the 62-character lines into linesRead. False when a 62-character line is
// malformed or when linesRead passes MaxLines (the calls of that chunk
// appended before it stay).
QUORVANE_EXPORT bool appendCalls(const QString& text, qint32 agentId, QList<TicketCall>& calls,
                                 qsizetype& linesRead);

} // namespace CallLog
