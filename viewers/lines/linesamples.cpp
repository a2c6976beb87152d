/*
 * Reads a day's sample file into memory as whole records and turns those records into per-line
 * tables. readDayRecords returns the raw bytes. LoadOccupationSums adds each minute's byte into
 * both the half-hour sums and the minute sums, while LoadMinuteSamples overwrites the minute
 * table. Both loaders work out the minute count from the record count, so a short file only
 * touches its first minutes.
 */
#include "linesamples.h"

#include <QFile>

#include <algorithm>

namespace LineSamples {

std::optional<QByteArray> readDayRecords(const QString& path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The division floors: a 5000-byte file gives 2 records (3840 bytes), and the trailing 1160
    // bytes are ignored.
    const qint64 count = std::min<qint64>(file.size() / recordSize, halfHours);
    QByteArray records(count * recordSize, '\0');
    for (qint64 i = 0; i < count; ++i) {
        if (!file.seek(i * recordSize) || file.read(records.data() + i * recordSize, recordSize) != recordSize)
            return std::nullopt;
    }
    return records;
}

} // namespace LineSamples

void LineSampleTables::ClearOccupationSums()
{
    for (LineSums& line : m_sums) {
        line.HalfHourSums.fill(0);
        line.MinuteSums.fill(0);
    }
}

void LineSampleTables::LoadOccupationSums(const QString& path)
{
    const std::optional<QByteArray> records = LineSamples::readDayRecords(path);
    if (!records)
        return;
    // Two records give 60 minutes, so m runs from 0 to 59.
    const int minutes = int(records->size() / LineSamples::recordSize) * LineSamples::samplesPerRecord;
    for (int m = 0; m < minutes; ++m) {
        for (int k = 0; k < LineSamples::lineCount; ++k) {
            const quint8 v = LineSamples::value(*records, m, k);
            // Minute m falls in half hour m / 30, so minute 45 adds to half hour 1.
            m_sums[k].HalfHourSums[m / LineSamples::samplesPerRecord] += v;
            m_sums[k].MinuteSums[m] += v;
        }
    }
}

void LineSampleTables::LoadMinuteSamples(const QString& path)
{
    for (auto& line : m_minutes)
        line.fill(0);
    const std::optional<QByteArray> records = LineSamples::readDayRecords(path);
    if (!records)
        return;
    const int minutes = int(records->size() / LineSamples::recordSize) * LineSamples::samplesPerRecord;
    for (int m = 0; m < minutes; ++m)
        for (int k = 0; k < LineSamples::lineCount; ++k)
            m_minutes[k][m] = LineSamples::value(*records, m, k);
}
