/*
 * Keeps the trace lines in a list: each new line is stamped, put first, and the oldest lines are
 * trimmed past kMaxLines.
 */
#include "tracelog.h"

#include "agentdesk/common/mdlcommun.h"

#include "support/timetexts.h"

void TraceLog::add(const QString& text, const QDateTime& at)
{
    m_lines.prepend(shortDateText(at.date()) + QLatin1Char(' ') + longTimeText(at.time()) + QStringLiteral(" > ") + text);
    // One add leaves at most one line over, so the 5001st line drops the oldest.
    while (m_lines.size() > kMaxLines)
        m_lines.removeLast();
}

QString TraceLog::text() const
{
    QString all;
    for (const QString& line : m_lines)
        all += line + QStringLiteral("\r\n");
    return all;
}
