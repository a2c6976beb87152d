#pragma once
// The line sample file of a day (".ech", docs/statfiles.md) and the two
// tables the lines viewer fills from it: OccupationSums, each line's busy
// readings per half hour and per minute, which the grids and the saturation
// chart read, and MinuteSamples, each line's raw value per minute, which the
// saturation periods read.
//
// A file is a run of 1920-byte records, one per half hour from midnight,
// each 30 samples of 64 bytes; byte k of sample j of record i is how many of
// minute 30 × i + j's six 10-second readings found line k + 1 busy. Only
// whole records count, and at most 48 of them: a day has no more half hours.

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace LineSamples {
inline constexpr int lineCount = 32;
inline constexpr int halfHours = 48;
inline constexpr int minuteSlots = 1441; // minutes 0 to 1439 of a day; 1440 is never filled
inline constexpr int samplesPerRecord = 30;
inline constexpr qsizetype sampleSize = 64;
inline constexpr qsizetype recordSize = sampleSize * samplesPerRecord; // 1920

// The whole records of the file at path, at most 48, each read on its own
// at its offset; nothing when the file is missing or cannot be read.
std::optional<QByteArray> readDayRecords(const QString& path);

// The value of line index k (0 to 31) in minute m of the records.
inline quint8 value(const QByteArray& records, int minute, int line)
{
    return quint8(records[(minute / samplesPerRecord) * recordSize + (minute % samplesPerRecord) * sampleSize + line]);
}
} // namespace LineSamples

struct LineSums {
    std::array<qint32, LineSamples::halfHours> HalfHourSums{};
    std::array<qint32, LineSamples::minuteSlots> MinuteSums{};
};

// Line index k (line k + 1) at entry k.
using OccupationSumsTable = std::array<LineSums, LineSamples::lineCount>;
// By line index, then minute of the day.
using MinuteSamplesTable = std::array<std::array<qint32, LineSamples::minuteSlots>, LineSamples::lineCount>;

// The two tables, all zero at first, and the routines that fill them from
// a day's file.
class LineSampleTables {
public:
    const OccupationSumsTable& OccupationSums() const { return m_sums; }
    const MinuteSamplesTable& MinuteSamples() const { return m_minutes; }

    // Every entry of OccupationSums back to 0; MinuteSamples stays.
    void ClearOccupationSums();
    // Adds the file's values into OccupationSums: a day loaded twice
    // without clearing counts twice. A missing or unreadable file adds
    // nothing.
    void LoadOccupationSums(const QString& path);
    // MinuteSamples := the file's values; every minute the file does not
    // cover (all of them for a missing or unreadable file) reads 0.
    void LoadMinuteSamples(const QString& path);

private:
    OccupationSumsTable m_sums{};
    MinuteSamplesTable m_minutes{};
};
