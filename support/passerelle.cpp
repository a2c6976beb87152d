/*
 * Carries the HTTP side of the statistics transfer. SetHttpParameters hands the proxy, gateway or
 * server account to the HTTP component. HttpGetDirectoryList and HttpFindFile ask that component
 * to write a long listing of a remote folder into a fixed temporary file, which is then read back
 * line by line. ParseLsLine turns one listing line into a DirEntry with name, low 32 bits of the
 * size and write time, accepting both a month-name date and a numeric one. The listing file is
 * deleted before each request, so an old listing is not read again when a request writes none.
 */
#include "passerelle.h"

#include "mdlftp.h"
#include "mdlgetrep.h"
#include "procedur.h"
#include "stathttpcomponent.h"

#include "platform/messageloop.h"

#include <QFile>
#include <QStringList>

namespace {

const QString kListingPattern = QStringLiteral("*.*");
const QString kListingOptions = QStringLiteral("-l__--full-time");

// The lines of the listing file; nothing when it is missing or empty.
QStringList readListingFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0)
        return {};
    // The listing is read as UTF-8, and CR LF or a lone CR become LF; one trailing empty line is
    // dropped so a final line break adds no entry.
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Characters from..from+count-1 (1-based) of text read as a whole number.
bool number(const QString& text, int from, int count, int* value)
{
    bool ok = false;
    *value = text.mid(from - 1, count).toInt(&ok);
    // Fails also when the text is shorter than the span. For example, number("12:3", 4, 2) reads
    // "3" but reports false.
    return ok && text.size() >= from - 1 + count;
}

} // namespace

QString ListingFilePath()
{
    // When the application-data folder is empty, the result is a relative path.
    return GetAppDataFolder() + QStringLiteral("Q.R.N/tmp.txt");
}

QString GatewayPasswordSetting(const QString& configFile)
{
    return ReadConfigValue(configFile, QStringLiteral("NET"), QStringLiteral("Gateway_pass"), QStringLiteral("qolbrent"));
}

void StatTransfer::SetHttpParameters()
{
    StatHttpComponent* http = TransferHttp();
    const TransferSettingsType& s = TransferSettings;
    http->setTimeouts(s.connectTimeoutSeconds, s.stallTimeoutSeconds);
    // The proxy call is made only when both address and port are given.
    if (!s.proxyAddress.isEmpty() && !s.proxyPort.isEmpty())
        http->SetProxyParameters(s.proxyAddress, s.proxyPort, s.proxyUser, s.proxyPassword);
    // The gateway is used instead of the HTTP account when both its address and port are set. Its
    // password comes from the settings file only when TransferSettings leaves it empty.
    if (!s.gatewayAddress.isEmpty() && !s.gatewayPort.isEmpty()) {
        const QString password = s.gatewayPassword.isEmpty() ? GatewayPasswordSetting(configFile) : s.gatewayPassword;
        http->SetFtpConnectionParameters(s.gatewayAddress, s.gatewayPort, QStringLiteral("acd"),
                                         QStringLiteral("report"), password);
    } else {
        http->SetFtpConnectionParameters(s.httpHost, s.httpPort, QStringLiteral("acd"), s.httpUser, s.httpPassword);
    }
}

int StatTransfer::HttpGetDirectoryList(const QString& directory, const QString& filter, ListControl list,
                                       bool showGz, bool noClear, bool onlyOne)
{
    const QString listing = ListingFilePath();
    QFile::remove(listing);
    MessageLoop::DoEvents();
    const QString wanted = filter.isEmpty() ? QStringLiteral("*.*") : filter;
    MessageLoop::DoEvents();
    // The listing always asks for every file. filter is applied here only to names going into
    // list, and the cache takes every line.
    TransferHttp()->ListDirHTTP(directory, kListingPattern, kListingOptions, listing);
    MessageLoop::DoEvents();

    // Cleared after the request, so an empty or failed listing still empties the list unless
    // noClear is set.
    if (list && !noClear)
        list.clear();
    int taken = 0;
    const QString folder = RemoteFolderKey(directory);
    for (const QString& line : readListingFile(listing)) {
        // With onlyOne, the first line taken ends the loop: the first line for the cache, or the
        // first matching name for a list.
        if (onlyOne && taken >= 1)
            break;
        DirEntry entry = ParseLsLine(line);
        if (!list) {
            AddDirEntry();
            // The folder key is stored with each cached entry, so entries of different folders
            // stay apart when searched by folder and name.
            entry.folder = folder;
            DirEntries.last() = entry;
            ++taken;
        } else if (MatchFilter(entry.name, wanted, showGz)) {
            list.addItem(entry.name);
            ++taken;
        }
    }
    if (list)
        return list.count();
    // Without a list, the result is the whole cache's size including earlier folders. For example,
    // 40 cached plus 3 new gives 43; nothing added gives 0.
    return taken > 0 ? int(DirEntries.size()) : 0;
}

DirEntry StatTransfer::HttpFindFile(const QString& remotePath)
{
    const QString listing = ListingFilePath();
    QFile::remove(listing);
    MessageLoop::DoEvents();
    // For example, "appel/2024_01_05.lgn" splits into folder "appel/" and name "2024_01_05.lgn"; a
    // path without "/" lists the top folder.
    const qsizetype slash = remotePath.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : remotePath.left(slash + 1);
    const QString name = slash < 0 ? remotePath : remotePath.mid(slash + 1);
    MessageLoop::DoEvents();
    TransferHttp()->ListDirHTTP(folder, kListingPattern, kListingOptions, listing);
    MessageLoop::DoEvents();
    for (const QString& line : readListingFile(listing)) {
        DirEntry entry = ParseLsLine(line);
        // Names compare with case ignored, and the first match is returned.
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0) {
            entry.folder = RemoteFolderKey(folder);
            return entry;
        }
    }
    return {};
}

DirEntry ParseLsLine(const QString& line)
{
    // Fields that a separator follows fill slots 1 to 11 in turn; the line's
    // last field, the name, goes into slot 11.
    QString slot[12];
    int next = 1;
    QString field;
    // Runs of blanks or tabs give no empty fields. A twelfth field closed by a separator gives an
    // all-zero entry, and a line ending in a blank leaves the name empty.
    for (const QChar c : line) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (field.isEmpty())
                continue;
            if (next > 11)
                return {};
            slot[next++] = field;
            field.clear();
        } else {
            field += c;
        }
    }
    slot[11] = field;

    DirEntry e;
    // Only the part after the last "/" is kept; with no "/", lastIndexOf gives -1 and mid(0) keeps
    // the whole field.
    e.name = slot[11].mid(slot[11].lastIndexOf(QLatin1Char('/')) + 1);
    bool ok = false;
    const qulonglong size = slot[5].toULongLong(&ok);
    // Each failed number returns the entry parsed so far: the name always, and the size or time
    // only once they parse.
    if (!ok)
        return e;
    // Only the low 32 bits are kept; for example, 4294967297 gives 1.
    e.sizeLow = quint32(size & 0xFFFFFFFFu);

    CalendarTime t;
    // A filled slot 10 means the month-name form, with month, day, time and year in slots 7 to 10;
    // the seconds are the time's last two characters, so "12:34:56" gives 56. Otherwise slot 6
    // holds yyyy-mm-dd and slot 7 holds hh:mm:ss.
    if (!slot[10].isEmpty()) {
        t.year = slot[10].toInt(&ok);
        if (!ok)
            return e;
        t.month = MonthFromName(slot[7]);
        t.day = slot[8].toInt(&ok);
        if (!ok || !number(slot[9], 1, 2, &t.hour) || !number(slot[9], 4, 2, &t.minute)
            || !number(slot[9], qMax<int>(1, int(slot[9].size()) - 1), 2, &t.second))
            return e;
    } else {
        if (!number(slot[6], 1, 4, &t.year) || !number(slot[6], 6, 2, &t.month) || !number(slot[6], 9, 2, &t.day)
            || !number(slot[7], 1, 2, &t.hour) || !number(slot[7], 4, 2, &t.minute)
            || !number(slot[7], 7, 2, &t.second))
            return e;
    }
    e.lastWriteTime = FileTimeFromCalendar(t);
    return e;
}

int MonthFromName(const QString& name)
{
    static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // Compared with case ignored against the three-letter English abbreviations; any other text,
    // full month names included, gives 0.
    for (int i = 0; i < 12; ++i) {
        if (name.compare(QLatin1String(months[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}
