/*
 * Prepares and runs the export of day files from the statistics server: names from the server
 * listing are cleaned, sorted and filtered by a date range, then copied into a destination folder.
 * A name's kind is found from the extension it holds, and that kind gives both its server folder
 * and its folder under the destination. Dates come from fixed character positions 0-3, 5-6 and
 * 8-9, which DateOf, DateText, the cleaning and the status text all share. ExportNames reports
 * through the caller's progress callbacks and stops at the first folder it cannot create or write
 * to.
 */
#include "exportfiles.h"

#include "mdlcontroletxt.h"

#include "support/filetimes.h"
#include "support/mdlftp.h"
#include "support/stathttpcomponent.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>

#include <unistd.h>

namespace ExportFiles {

namespace {

const QString kGz = QStringLiteral(".gz");

bool startsWithDay(const QString& name)
{
    // Only the digit positions are checked; the separators at positions 4 and 7 may be any
    // character, e.g. "0001x02y03.sta" passes.
    return name.size() >= 10 && IsNonNegativeWhole(name.mid(0, 4)) && IsNonNegativeWhole(name.mid(5, 2))
        && IsNonNegativeWhole(name.mid(8, 2));
}

bool isPlainName(const QString& name)
{
    // A server name is used as a local file name, so it must not hold a path separator or a NUL.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString dateLabel(const QString& name, const QLocale& locale)
{
    const QDate date = DateOf(name);
    // A day that is no real date, such as month 13, falls back to the raw yyyy/mm/dd text.
    return date.isValid() ? locale.toString(date, QLocale::LongFormat) : DateText(name);
}

// The folder exists, or is made (one level), and takes a file: a folder
// that cannot be written would lose every file of the export silently.
bool ensureFolder(const QString& folder)
{
    // mkdir makes one level only, so the parent must already exist; ExportNames makes the
    // destination itself with mkpath.
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".export-XXXXXX")));
    // Opening the probe shows that the folder accepts a new file; QTemporaryFile removes it when
    // it goes out of scope.
    return probe.open();
}

} // namespace

const QList<Kind>& Kinds()
{
    // KindOf matches with contains, so order decides: a name holding ".csv" and another extension
    // is a CSV archive. CSV archives go into the destination itself.
    static const QList<Kind> kinds = {
        {".csv", "acd_csv_arch/", ""},
        {".ech", "voie/", "trace/voie"},
        {".lgn", "appel/", "trace/appel"},
        {".sta", "acd_stat/", "trace/acd_stat"},
        {".qlf", "acd_qualif/", "trace/acd_qualif"},
    };
    return kinds;
}

const Kind* KindOf(const QString& name)
{
    for (const Kind& kind : Kinds()) {
        if (name.contains(QLatin1String(kind.extension)))
            return &kind;
    }
    return nullptr;
}

void SortNames(QStringList& names)
{
    // stable_sort keeps names that differ only in letter case in their listed order.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

void CleanNames(QStringList& names)
{
    // Only adjacent twins are found, so the list is expected to be sorted; e.g. "0001-02-03.sta",
    // "0001-02-03.sta.gz" keeps only the ".gz".
    names.removeIf([](const QString& name) { return !startsWithDay(name) || !isPlainName(name); });
    if (names.size() < 2)
        return;
    for (qsizetype i = 0; i + 1 < names.size(); ++i) {
        if (names.at(i + 1) == names.at(i) + kGz)
            names.removeAt(i); // the next pair starts with the name after the twin
    }
}

QString DateText(const QString& name)
{
    return name.mid(0, 4) + QLatin1Char('/') + name.mid(5, 2) + QLatin1Char('/') + name.mid(8, 2);
}

QDate DateOf(const QString& name)
{
    if (!startsWithDay(name))
        return QDate();
    return QDate(name.mid(0, 4).toInt(), name.mid(5, 2).toInt(), name.mid(8, 2).toInt());
}

QStringList SelectRange(const QStringList& names, const QDate& first, const QDate& last)
{
    QStringList out;
    for (const QString& name : names) {
        const QDate date = DateOf(name);
        if (date.isValid() && date >= first && date <= last)
            out << name;
    }
    return out;
}

QString StatusText(const QStringList& names, const QString& caption, const QLocale& locale)
{
    if (names.isEmpty())
        return QString();
    return caption + QLatin1Char(' ') + dateLabel(names.first(), locale) + QStringLiteral(" -> ")
        + dateLabel(names.last(), locale);
}

QString InitialDestination(const QString& workingFolder)
{
    QString destination = workingFolder;
    if (!destination.endsWith(QLatin1Char('/')) && !destination.endsWith(QLatin1Char('\\')))
        destination += QLatin1Char('/');
    return destination + QStringLiteral("bin");
}

QString DestinationFor(const QString& destination, const QString& word)
{
    // "/w/bin" with "csv" gives "/w/csv"; with fewer than three characters, the whole text is
    // replaced.
    return destination.left(qMax<qsizetype>(0, destination.size() - 3)) + word;
}

bool notOuvert(const QString& path)
{
    if (!QFileInfo::exists(path))
        return true;
    const int fd = OpenFileForTimes(path, true);
    // A file that cannot be opened this way counts as in use; the descriptor is closed at once, as
    // only the test matters.
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

void SendCsvTrigger(const ManagerSettings& m)
{
    StatHttpComponent* http = m.transfer->TransferHttp();
    // Without an HTTP component nothing is sent.
    if (!http)
        return;
    if (m.useProxy)
        http->SetProxyParameters(m.proxyAddress, QString::number(m.proxyPort), m.proxyUser, m.proxyPassword);
    http->SetConnectionParameters(m.httpHost, m.httpPort, QStringLiteral("acd_stat"),
                                  m.transfer->TransferSettings.httpUser, m.transfer->TransferSettings.httpPassword);
    http->StatTrigger(1);
}

QString ExportNames(StatTransfer& transfer, const QStringList& names, const QString& destination, bool raw,
                    const Progress& progress, const QLocale& locale)
{
    // base always ends in '/' for the joins below, while the folder checks use destination as
    // given.
    const QString base = destination.endsWith(QLatin1Char('/')) ? destination : destination + QLatin1Char('/');
    if (!QFileInfo(destination).isDir() && !QDir().mkpath(destination))
        return destination;
    // The raw export needs trace under the destination first, since the four raw kinds' folders
    // lie below it.
    if (raw && !ensureFolder(base + QStringLiteral("trace")))
        return base + QStringLiteral("trace");

    progress.begin(int(names.size()));
    QString failed;
    for (const QString& name : names) {
        progress.label(dateLabel(name, locale));
        // A name of no known kind still advances the progress, so the count given to begin is
        // reached.
        if (const Kind* kind = KindOf(name)) {
            const QString folder = base + QLatin1String(kind->localFolder);
            if (!ensureFolder(folder)) {
                failed = folder;
                break;
            }
            QString local = folder;
            if (!local.endsWith(QLatin1Char('/')))
                local += QLatin1Char('/');
            // A final ".gz" is dropped locally ("x.sta.gz" is stored as "x.sta"), while the server
            // path keeps the full name.
            local += name.endsWith(kGz) ? name.left(name.size() - kGz.size()) : name;
            // A local file in use is passed over without failing the export.
            if (notOuvert(local))
                transfer.GetFileIfNewer(QLatin1String(kind->serverFolder) + name, local, false, true);
        }
        progress.step();
    }
    // Reached on the break too, so the progress always ends.
    progress.end();
    return failed;
}

} // namespace ExportFiles
