/*
 * Keeps the day rows in the order they were added, in a list capped at capacity. Lookups scan
 * linearly and compare long labels with SameText, so when labels repeat, the first row added wins.
 */
#include "dayindex.h"

#include "platform/ansicodepage.h"

bool DayTable::add(const QString& fileKey, const QString& longLabel, const QString& shortLabel)
{
    // A full table drops the row. AddDayEntry ignores the result, so the table simply stops
    // growing.
    if (count() >= capacity)
        return false;
    m_rows.append({fileKey, longLabel, shortLabel});
    return true;
}

const DayEntry* DayTable::find(const QString& longLabel) const
{
    for (const DayEntry& entry : m_rows)
        if (SameText(entry.longLabel, longLabel))
            return &entry;
    return nullptr;
}

void AddDayEntry(DayTable& days, const QString& fileKey, const QString& longLabel, const QString& shortLabel)
{
    days.add(fileKey, longLabel, shortLabel);
}

QString FindDayKey(const DayTable& days, const QString& longLabel)
{
    const DayEntry* entry = days.find(longLabel);
    return entry ? entry->fileKey : QString();
}

QString FindDayShortLabel(const DayTable& days, const QString& longLabel)
{
    const DayEntry* entry = days.find(longLabel);
    return entry ? entry->shortLabel : QString();
}

bool SameText(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    // Only positions whose characters differ are encoded, one character at a time; equal texts
    // return at once.
    if (a == b)
        return true;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        if (AnsiCodePage::encode(QString(a[i])) != AnsiCodePage::encode(QString(b[i])))
            return false;
    }
    return true;
}
