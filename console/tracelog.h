#pragma once
// The lines of the trace window, newest first: each is the short date, a
// blank, the long time, " > " and the text. Only the newest lines are kept.

#include <QDateTime>
#include <QString>
#include <QStringList>

class TraceLog {
public:
    static constexpr qsizetype kMaxLines = 5000;

    // Puts one line at the top, stamped with at.
    void add(const QString& text, const QDateTime& at = QDateTime::currentDateTime());
    // The lines, newest first.
    const QStringList& lines() const { return m_lines; }
    // The window's text: every line ended by CR LF, newest first.
    QString text() const;

private:
    QStringList m_lines;
};
