/*
 * Holds the lines viewer's text helpers and the link between its selection and the sample tables.
 * dayPath maps a position in Choix_Jour to a file key through the day table, and LineSampleSource
 * turns that key into a local path, fetching the file first in server mode. The table loaders then
 * read that path. lineIndex turns a two-digit List_voie item into a table index.
 */
#include "linescomputation.h"

#include "support/dayindex.h"
#include "support/durationtext.h"
#include "support/mdlftp.h"
#include "support/timetexts.h"

#include "platform/windowspath.h"

#include <algorithm>

QString FormatHourLabel24(const QString& text)
{
    QString t = text;
    // "24:00" becomes "00:00": right(3) keeps the last three characters, which is ":00" for a
    // five-character hour text.
    if (t.startsWith(QLatin1String("24")))
        t = QStringLiteral("00") + t.right(3);
    return FormatHourLabel(t);
}

qint64 LeadingNumber(const QString& text)
{
    // The support library's reading of a leading number, in whole units.
    const double value = LeadingNumber(QStringView(text.trimmed()));
    // Clamping to plus or minus 2^50 keeps the conversion from double to integer within range for
    // huge readings.
    constexpr double kLimit = double(qint64(1) << 50);
    return qint64(std::clamp(value, -kLimit, kLimit));
}

QString TwoDigits(qint64 n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString LineSampleSource::dayFile(const QString& key) const
{
    if (key.isEmpty())
        return {};
    const QString name = key + QStringLiteral(".ech");
    const QString path = WindowsPath::withTrailingSeparator(WindowsPath::toNative(sampleFolder)) + name;
    // The fetch's result is not checked, so the path is returned whether or not a download took
    // place.
    if (serverMode && transfer)
        transfer->GetFileIfNewer(QStringLiteral("voie/") + name, path, false, true);
    return path;
}

LinesComputation::LinesComputation(LineSampleSource source)
    : m_source(std::move(source))
{
}

QString LinesComputation::dayPath(int day) const
{
    // An out-of-range day gives an empty path. LoadOccupationSums skips it, and the minute loader
    // finds no file and leaves all zeros.
    if (day < 0 || day >= m_sel.Choix_Jour.size())
        return {};
    return m_source.dayFile(FindDayKey(m_days, m_sel.Choix_Jour.at(day)));
}

void LinesComputation::LoadOccupationSums(int day)
{
    const QString path = dayPath(day);
    if (!path.isEmpty())
        m_tables.LoadOccupationSums(path);
}

void LinesComputation::LoadMinuteSamples(int day)
{
    // Cleared whatever the day holds: a missing or short day never shows
    // minutes of the day loaded before it.
    m_tables.LoadMinuteSamples(dayPath(day));
}

int LinesComputation::lineIndex(int item) const
{
    // "07" reads 7 and becomes index 6. A non-numeric item reads 0, and anything above 32 is out
    // of range, so both give -1.
    const qint64 k = LeadingNumber(m_sel.List_voie.value(item)) - 1;
    return k >= 0 && k < LineSamples::lineCount ? int(k) : -1;
}
