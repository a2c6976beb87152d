/*
 * Turns the server's daily call log into TicketCall records and names the day's file. appendCalls
 * splits a chunk's text on CR LF and keeps only lines of exactly LineLength characters. It counts
 * them in the caller's running linesRead, parses each through fromLine and keeps the matching
 * agent's calls. Because linesRead lives with the caller across chunks, MaxLines caps the whole
 * day rather than one chunk.
 */
#include "calllog.h"

#include "acdcontrol/acdtext.h"

std::optional<TicketCall> TicketCall::fromLine(const QString& line)
{
    // Only the first eight fields are used, so extra separators past the called number are
    // ignored.
    const QStringList f = line.split(QLatin1Char(';'));
    if (f.size() < 8)
        return std::nullopt;
    const auto agent = AcdText::wholeNumber(AcdText::trimSpaces(f[2]));
    const auto poste = AcdText::wholeNumber(AcdText::trimSpaces(f[3]));
    const auto ringing = AcdText::wholeNumber(AcdText::trimSpaces(f[5]));
    const auto conversation = AcdText::wholeNumber(AcdText::trimSpaces(f[6]));
    if (!agent || !poste || !ringing || !conversation)
        return std::nullopt;
    TicketCall t;
    t.DateCall = f[0];
    t.HeureCall = AcdText::trimSpaces(f[1]);
    // A short time such as "9:05:12" (7 characters) becomes "09:05:12", so every time has the same
    // width.
    if (t.HeureCall.size() == 7)
        t.HeureCall.prepend(QLatin1Char('0'));
    t.AgentId = *agent;
    t.Poste = *poste;
    t.CompteRendu = AcdText::trimSpaces(f[4]);
    t.Sonnerie = *ringing;
    t.Conversation = *conversation;
    t.NumAppele = AcdText::trimSpaces(f[7]);
    return t;
}

TicketCall TicketCall::noData()
{
    TicketCall t;
    t.DateCall = QStringLiteral("NO_DATA");
    return t;
}

namespace CallLog {

QString fileName(const QDate& day)
{
    return QStringLiteral("%1_%2_%3")
        .arg(day.year())
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

bool appendCalls(const QString& text, qint32 agentId, QList<TicketCall>& calls, qsizetype& linesRead)
{
    // A line cut at a chunk boundary comes out shorter than 62 characters here, so it is skipped
    // by the length test.
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        if (line.size() != TicketCall::LineLength)
            continue;
        // The count rises before parsing and filtering, so lines of other agents and a malformed
        // line still count toward the cap; the 100001st such line fails.
        if (++linesRead > MaxLines)
            return false;
        const auto call = TicketCall::fromLine(line);
        if (!call)
            return false;
        if (agentId == -1 || call->AgentId == agentId)
            calls.append(*call);
    }
    return true;
}

} // namespace CallLog
