#pragma once
// The table of days for which statistics files exist. A viewer fills it once
// while its main window loads, one row per day in the order of its list of
// days, and afterwards looks up a day's file key ("yyyy_mm_dd") or short
// date by the long date label the user chose.

#include <QList>
#include <QString>

struct DayEntry {
    QString fileKey;    // "yyyy_mm_dd"
    QString longLabel;  // the date in the system's long date format
    QString shortLabel; // the date in the system's short date format
};

class DayTable {
public:
    static constexpr int capacity = 100000;

    // Appends one row; false, leaving the table as it is, when it is full.
    bool add(const QString& fileKey, const QString& longLabel, const QString& shortLabel);
    int count() const { return static_cast<int>(m_rows.size()); }
    const DayEntry& row(int index) const { return m_rows[index]; }

    // The first row, in the order added, whose long label is longLabel by
    // SameText; nullptr when none is.
    const DayEntry* find(const QString& longLabel) const;

private:
    QList<DayEntry> m_rows;
};

// A viewer holds its table (DayIndex) for as long as its window lives.
void AddDayEntry(DayTable& days, const QString& fileKey, const QString& longLabel, const QString& shortLabel);
// The file key, or the short label, of the day with that long label in days; empty when none has it.
QString FindDayKey(const DayTable& days, const QString& longLabel);
QString FindDayShortLabel(const DayTable& days, const QString& longLabel);

// Texts of the same length whose characters have the same codes in the
// system's ANSI code page, position by position: characters the code page
// cannot hold compare as what the conversion makes of them ("?"); letters
// differing in case differ.
bool SameText(const QString& a, const QString& b);
