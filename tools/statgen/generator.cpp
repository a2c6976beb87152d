/*
 * Builds a tree of simulated statistics-server day files from a seed and a date range, and parses
 * the command line that drives it. runCommandLine turns the options into an Options value, or
 * takes demoOptions; generate checks the date range and hands the Options to TreeWriter.
 * TreeWriter makes one Site from the seed and then one SiteDay per day. For each chosen kind it
 * derives that day's bytes, alters them when the day is marked short, long or with bad rows, and
 * writes them into the kind's folders under plain, gzip or dashed names. After the days it writes
 * "ifconfig.txt" (server layout only) and "param_ge.sys", both stamped with the last day's time.
 */
#include "generator.h"

#include "tools/statgen/daywriters.h"
#include "tools/statgen/rng.h"
#include "tools/statgen/sitemodel.h"
#include "tools/statgen/statwriter.h"

#include "platform/ansicodepage.h"

#include <QCommandLineParser>
#include <QDateTime>

#include <limits>

namespace StatGen {

namespace {

// Short forms of the day files (docs/statfiles.md): a line sample file of one
// record and a part, a day statistics file with the first four names whole.
constexpr qsizetype shortEchSize = 3000;
// These lengths are applied with first(), so a marked day's whole file must be at least this long.
constexpr qsizetype shortStaSize = 12231 + 4096 * 3;
constexpr qsizetype shortQlfSize = 1000;
constexpr int shortLgnRecords = 2;
// What an over-long binary file carries after its end.
constexpr int longEchRecords = 2;
// A long day's ".sta" or ".qlf" gets this many noise bytes appended, while a long ".ech" gets
// longEchRecords whole records of readings instead.
constexpr qsizetype longTail = 4096;
// A ".gz" twin is stamped this long after its plain file.
constexpr int twinDelaySeconds = 60;

// FileKind::Csv, and any value the switch does not list, falls through to ".csv".
QString extension(FileKind kind)
{
    switch (kind) {
    case FileKind::Ech:
        return QStringLiteral(".ech");
    case FileKind::Lgn:
        return QStringLiteral(".lgn");
    case FileKind::Sta:
        return QStringLiteral(".sta");
    case FileKind::Qlf:
        return QStringLiteral(".qlf");
    case FileKind::Csv:
        break;
    }
    return QStringLiteral(".csv");
}

// The folders, from the root, that hold a kind's day files.
QStringList folders(FileKind kind, Layout layout)
{
    // The local layout nests every day folder under "trace/", for example "trace/acd_stat".
    const QString trace = layout == Layout::Local ? QStringLiteral("trace/") : QString();
    switch (kind) {
    case FileKind::Ech:
        return {trace + QStringLiteral("voie")};
    case FileKind::Lgn:
        return {trace + QStringLiteral("appel")};
    case FileKind::Sta:
        return {trace + QStringLiteral("acd_stat")};
    case FileKind::Qlf:
        return {trace + QStringLiteral("acd_qualif")};
    case FileKind::Csv:
        break;
    }
    // Csv has no folder in the local layout, so its files are skipped there even when the kind is
    // chosen. On a server, the same bytes go to both "acd_csv" and "acd_csv_arch".
    if (layout == Layout::Local)
        return {};
    return {QStringLiteral("acd_csv"), QStringLiteral("acd_csv_arch")};
}

// 1 March 2024 gives "2024_03_01".
QString dayKey(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy_MM_dd"));
}

// Each byte is the low 8 bits of one draw from an Rng seeded with seed.
QByteArray noise(quint64 seed, qsizetype size)
{
    Rng rng(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes)
        c = char(rng.next() & 0xff);
    return bytes;
}

// After the header comes one line per group, 1 to site.groups. Each line holds the group's
// Incoming, Served and Abandoned, summed over all 48 half hours. The other fields of sum stay at
// zero.
QByteArray csvBytes(const SiteDay& day, const Site& site)
{
    QByteArray text = "Date;Group;Incoming;Served;Abandoned\r\n";
    for (int g = 1; g <= site.groups; ++g) {
        GroupFields sum;
        for (int t = 0; t < DayScenario::halfHours; ++t) {
            sum.Incoming += day.stats.group(t, g).Incoming;
            sum.Served += day.stats.group(t, g).Served;
            sum.Abandoned += day.stats.group(t, g).Abandoned;
        }
        text += QStringLiteral("%1;%2;%3;%4;%5\r\n")
                    .arg(day.date.toString(QStringLiteral("dd/MM/yyyy")))
                    .arg(g)
                    .arg(sum.Incoming)
                    .arg(sum.Served)
                    .arg(sum.Abandoned)
                    .toLatin1();
    }
    return text;
}

// Rows that a reader must leave out: a duration that is no number, a time
// that is no time; and rows that no line can hold, though they are calls of
// their application: line 0, no line.
QList<QList<QString>> badRows(const SiteDay& day, const Site& site)
{
    DayWriters::CallRecord call;
    call.date = day.date;
    call.time = QTime(12, 0);
    call.line = 1;
    call.application = site.applications.first().number;
    call.heading = site.applications.first().heading;
    call.seconds = 60;
    call.cli = QStringLiteral("0102030405");
    call.ddi = site.applications.first().ddi;
    call.iuu = QStringLiteral("BAD000000000");
    enum { Heure = 1, Line = 2, Time = 5 };
    QList<QList<QString>> rows;
    // Each pair changes one column of a fresh copy of the good fields. This gives four rows:
    // duration "12x", line "0", an empty line, and time "25:61:00".
    for (const auto& [column, text] : {std::pair{int(Time), "12x"}, std::pair{int(Line), "0"},
                                       std::pair{int(Line), ""}, std::pair{int(Heure), "25:61:00"}}) {
        QList<QString> row = DayWriters::lgnFields(call);
        row[column] = QString::fromLatin1(text);
        rows.append(row);
    }
    return rows;
}

QByteArray lgnWithBadRows(const SiteDay& day, const Site& site)
{
    QList<QList<QString>> rows;
    for (const DayWriters::CallRecord& call : day.calls)
        rows.append(DayWriters::lgnFields(call));
    // The bad rows follow every real call, so a reader meets them at the end of the file.
    rows.append(badRows(day, site));
    return DayWriters::lgnBytesFromFields(rows);
}

QByteArray shortLgn(const QByteArray& whole)
{
    // The header and the first records whole, then part of the next one.
    qsizetype end = -1;
    // The loop finds three CR LF ends (the header and shortLgnRecords records), leaving end at the
    // last '\n'. If the text has fewer line ends than that, half the whole text is returned
    // instead.
    for (int i = 0; i <= shortLgnRecords; ++i) {
        const qsizetype next = whole.indexOf("\r\n", end + 1);
        if (next < 0)
            return whole.first(whole.size() / 2);
        end = next + 1;
    }
    const qsizetype lineEnd = whole.indexOf("\r\n", end + 1);
    // The next line keeps half its text and at least one byte, never its line end. A 40-character
    // line keeps 20.
    return whole.first(end + 1 + qMax<qsizetype>(1, (lineEnd - end - 1) / 2));
}

// Holds options by reference, so the Options must outlive the writer; generate uses it only as a
// temporary inside one call. m_error may be null.
class TreeWriter {
public:
    TreeWriter(const Options& options, QString* error)
        : m_options(options), m_error(error),
          m_site(makeSite(options.seed, options.agents, options.qualifCodes))
    {
    }

    // Days go in order, and within a day the kinds go in the fixed order Ech, Lgn, Sta, Qlf, Csv.
    // The first failed write stops the run and leaves the files already written on disk.
    bool run()
    {
        for (QDate d = m_options.first; d <= m_options.last; d = d.addDays(1)) {
            const SiteDay day = makeDay(m_site, d, m_options.callsPerDay);
            for (FileKind kind : {FileKind::Ech, FileKind::Lgn, FileKind::Sta, FileKind::Qlf, FileKind::Csv}) {
                if (!m_options.kinds.contains(kind))
                    continue;
                const QByteArray bytes = dayBytes(kind, day);
                // malformedNames runs only on the first day, before that day's regular files are
                // written, and reuses their bytes.
                if (d == m_options.first && !malformedNames(kind, d, bytes))
                    return false;
                for (const QString& folder : folders(kind, m_options.layout)) {
                    if (!dayFile(folder, kind, d, bytes))
                        return false;
                }
            }
        }
        // Both trailing files carry the last day's stamp.
        const QDateTime last = stamp(m_options.last);
        if (m_options.layout == Layout::Server
            && !write(QStringLiteral("ifconfig.txt"), DayWriters::ifconfigBytes(m_site.address), last))
            return false;
        return write(QStringLiteral("param_ge.sys"), DayWriters::paramBytes(m_site.qualif, m_options.paramSize),
                     last);
    }

private:
    QDateTime stamp(const QDate& date) const
    {
        // An invalid QDateTime tells writeFile to leave the times as written, which is what
        // --no-stamp gives.
        if (!m_options.stamp)
            return QDateTime();
        // Take a stamp of 02:30 on a night the clocks jump from 02:00 to 03:00: that time is
        // invalid, so it becomes 03:30.
        const QDateTime when(date, m_options.stampTime, Qt::LocalTime);
        // A time the clocks skip that night: the hour after it.
        return when.isValid() ? when : QDateTime(date, m_options.stampTime.addSecs(3600), Qt::LocalTime);
    }

    bool write(const QString& relative, const QByteArray& bytes, const QDateTime& when)
    {
        // The root is used as given, joined with '/', and the error message names the full path.
        const QString path = m_options.root + QLatin1Char('/') + relative;
        if (DayWriters::writeFile(path, bytes, when))
            return true;
        if (m_error)
            *m_error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }

    QByteArray dayBytes(FileKind kind, const SiteDay& day) const
    {
        const QDate d = day.date;
        // A day may be both cut and longer. In every kind the cut is applied last or instead, so a
        // short day wins.
        const bool cut = m_options.shortFiles.contains(d);
        const bool longer = m_options.longFiles.contains(d);
        // The seed is mixed with julian day × 8 + kind, so each day and kind feeds a different
        // value into the noise seed.
        const quint64 noiseSeed = Rng::mix(m_options.seed, quint64(d.toJulianDay()) * 8 + quint64(kind));
        switch (kind) {
        case FileKind::Ech: {
            std::vector<DayWriters::MinuteSample> minutes = day.samples;
            // A long ".ech" gains 60 minutes (two whole records) of readings below 7. These are
            // drawn from noiseSeed + 1, apart from the draws used for the sample padding.
            if (longer) {
                Rng rng(noiseSeed + 1);
                for (int m = 0; m < longEchRecords * DayWriters::samplesPerRecord; ++m) {
                    DayWriters::MinuteSample sample;
                    for (quint8& v : sample)
                        v = quint8(rng.below(7));
                    minutes.push_back(sample);
                }
            }
            const QByteArray bytes = DayWriters::echBytes(minutes, noiseSeed);
            // 3000 bytes are one 1920-byte record plus part of the next, so a cut day needs at
            // least 31 minutes of samples.
            return cut ? bytes.first(shortEchSize) : bytes;
        }
        case FileKind::Lgn: {
            // Bad rows replace the plain writer only on marked days, and shortLgn then cuts
            // whichever text was built.
            const QByteArray bytes = m_options.badRows.contains(d) ? lgnWithBadRows(day, m_site)
                                                                   : DayWriters::lgnBytes(day.calls);
            return cut ? shortLgn(bytes) : bytes;
        }
        case FileKind::Sta:
        case FileKind::Qlf: {
            const bool sta = kind == FileKind::Sta;
            const QByteArray bytes = sta ? StatWriter::staBytes(day.stats) : StatWriter::qlfBytes(day.stats);
            if (cut)
                return bytes.first(sta ? shortStaSize : shortQlfSize);
            // A long day gets 4096 noise bytes after the statistics, but a cut day never does.
            return longer ? bytes + noise(noiseSeed, longTail) : bytes;
        }
        case FileKind::Csv: {
            const QByteArray bytes = csvBytes(day, m_site);
            // A cut CSV keeps half its header line and no data row: the 36-character header gives
            // 18 bytes.
            return cut ? bytes.first(bytes.indexOf("\r\n") / 2) : bytes;
        }
        }
        return {};
    }

    bool dayFile(const QString& folder, FileKind kind, const QDate& d, const QByteArray& bytes)
    {
        // The name has the form "acd_stat/2024_03_01.sta".
        const QString name = folder + QLatin1Char('/') + dayKey(d) + extension(kind);
        const QDateTime when = stamp(d);
        const QDateTime twinWhen = when.isValid() ? when.addSecs(twinDelaySeconds) : when;
        // When the day asks for it, a gzip copy is written first, stamped 60 seconds after the
        // plain file. gzOnly days get no plain file at all.
        if (m_options.gzOnly.contains(d) || m_options.gzTwin.contains(d)) {
            if (!write(name + QStringLiteral(".gz"), DayWriters::gzipBytes(bytes), twinWhen))
                return false;
        }
        if (!m_options.gzOnly.contains(d) && !write(name, bytes, when))
            return false;
        // The dashed name, such as "acd_stat/2024-03-01.sta", always holds the plain bytes, even
        // on a gzOnly day.
        if (m_options.dashed.contains(d)
            && !write(folder + QLatin1Char('/') + d.toString(QStringLiteral("yyyy-MM-dd")) + extension(kind), bytes,
                      when))
            return false;
        return true;
    }

    // Names that do not name a day, each holding the first day's file.
    bool malformedNames(FileKind kind, const QDate& d, const QByteArray& bytes)
    {
        if (!m_options.malformedNames)
            return true;
        const QString y = QString::number(d.year());
        const QString mm = d.toString(QStringLiteral("MM"));
        const QString dd = d.toString(QStringLiteral("dd"));
        // For March 2024 these names are "24_3" (month not padded), "2024_13_dd", "2024_03_00",
        // "2024_02_31" and "abcd_03_dd", where dd is the day.
        const QStringList names{
            QStringLiteral("%1_%2").arg(d.year() % 100, 2, 10, QLatin1Char('0')).arg(d.month()), // under 10 characters
            y + QStringLiteral("_13_") + dd,
            y + QLatin1Char('_') + mm + QStringLiteral("_00"),
            y + QStringLiteral("_02_31"),
            QStringLiteral("abcd_") + mm + QLatin1Char('_') + dd,
        };
        // Every name goes into each of the kind's folders with the first day's stamp.
        for (const QString& folder : folders(kind, m_options.layout)) {
            for (const QString& n : names) {
                if (!write(folder + QLatin1Char('/') + n + extension(kind), bytes, stamp(d)))
                    return false;
            }
        }
        return true;
    }

    const Options& m_options;
    QString* m_error;
    Site m_site;
};

} // namespace

// This is the March 2024 server tree: all five kinds, 24 agents and 2400 calls a weekday. The 28th
// and 29th get plain files with gzip twins, and the 30th gzip only. Fields not set here keep the
// defaults of Options.
Options demoOptions(const QString& root)
{
    Options o;
    o.layout = Layout::Server;
    o.root = root;
    o.seed = 20240301;
    o.first = QDate(2024, 3, 1);
    o.last = QDate(2024, 3, 31);
    o.kinds = {FileKind::Ech, FileKind::Lgn, FileKind::Sta, FileKind::Qlf, FileKind::Csv};
    o.agents = 24;
    o.callsPerDay = 2400;
    o.gzTwin.days = {QDate(2024, 3, 28), QDate(2024, 3, 29)};
    o.gzOnly.days = {QDate(2024, 3, 30)};
    return o;
}

bool generate(const Options& options, QString* error)
{
    // Only the date range is checked here, and error may be null.
    if (!options.first.isValid() || !options.last.isValid() || options.first > options.last) {
        if (error)
            *error = QStringLiteral("no valid date range");
        return false;
    }
    return TreeWriter(options, error).run();
}

namespace {

QDate parseDay(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

// "all" sets the flag and leaves days as they are. Otherwise days are added to the ones already in
// the set, and empty parts between commas are skipped. The first part that is not yyyy-MM-dd fails
// and sets *error, so error must not be null.
bool parseDays(const QString& text, DaySet& set, QString* error)
{
    if (text == QLatin1String("all")) {
        set.all = true;
        return true;
    }
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QDate d = parseDay(part.trimmed());
        if (!d.isValid()) {
            *error = QStringLiteral("not a day: %1").arg(part);
            return false;
        }
        set.days.insert(d);
    }
    return true;
}

bool parseKinds(const QString& text, QSet<FileKind>& kinds, QString* error)
{
    // The set is cleared first, so the list replaces any default. Names are trimmed and matched
    // without regard to case. "csv" is not among them, because Csv comes only from --csv, and a
    // list of nothing but commas leaves no kinds.
    kinds.clear();
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString k = part.trimmed().toLower();
        if (k == QLatin1String("ech"))
            kinds.insert(FileKind::Ech);
        else if (k == QLatin1String("lgn"))
            kinds.insert(FileKind::Lgn);
        else if (k == QLatin1String("sta"))
            kinds.insert(FileKind::Sta);
        else if (k == QLatin1String("qlf"))
            kinds.insert(FileKind::Qlf);
        else {
            *error = QStringLiteral("not a kind of day file: %1").arg(part);
            return false;
        }
    }
    return true;
}

bool parseNumber(const QString& text, qint64 low, qint64 high, qint64& value)
{
    bool ok = false;
    value = text.toLongLong(&ok);
    // Both bounds are inclusive, and text that toLongLong cannot read fails.
    return ok && value >= low && value <= high;
}

} // namespace

int runCommandLine(const QStringList& arguments, const QDate& today, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes the statistics server's day files, or a local data folder, from a seed and a date range."));
    parser.addHelpOption();
    const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("Write a server tree into DIR."),
                                    QStringLiteral("DIR"));
    const QCommandLineOption local(QStringLiteral("local"), QStringLiteral("Write a local data folder into DIR."),
                                   QStringLiteral("DIR"));
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("The demonstration's server tree (with --server only)."));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed (default 1)."), QStringLiteral("N"),
                                  QStringLiteral("1"));
    const QCommandLineOption start(QStringLiteral("start"), QStringLiteral("First day, yyyy-mm-dd."),
                                   QStringLiteral("DAY"));
    const QCommandLineOption end(QStringLiteral("end"), QStringLiteral("Last day, yyyy-mm-dd (default today)."),
                                 QStringLiteral("DAY"));
    const QCommandLineOption days(QStringLiteral("days"),
                                  QStringLiteral("Number of days up to the last, without --start (default 3)."),
                                  QStringLiteral("N"), QStringLiteral("3"));
    const QCommandLineOption kinds(QStringLiteral("kinds"),
                                   QStringLiteral("Day files to write, of ech,lgn,sta,qlf (default all)."),
                                   QStringLiteral("LIST"));
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("CSV archives too (server only)."));
    const QCommandLineOption agents(QStringLiteral("agents"), QStringLiteral("Agents with a name, 1 to 32."),
                                    QStringLiteral("N"), QString::number(defaultAgents));
    const QCommandLineOption calls(QStringLiteral("calls"), QStringLiteral("Calls on a weekday."),
                                   QStringLiteral("N"), QString::number(defaultCallsPerDay));
    const QCommandLineOption codes(QStringLiteral("qualif-codes"),
                                   QStringLiteral("Qualification codes of entries 1 on, -1 for none."),
                                   QStringLiteral("LIST"));
    const QCommandLineOption paramSize(QStringLiteral("param-size"),
                                       QStringLiteral("Length of param_ge.sys in bytes (default 8192)."),
                                       QStringLiteral("N"), QStringLiteral("8192"));
    const QCommandLineOption twin(QStringLiteral("twin"), QStringLiteral("Days written plain and as .gz."),
                                  QStringLiteral("DAYS"));
    const QCommandLineOption gzOnly(QStringLiteral("gz-only"), QStringLiteral("Days written as .gz alone."),
                                    QStringLiteral("DAYS"));
    const QCommandLineOption dashed(QStringLiteral("dashed"),
                                    QStringLiteral("Days also written as yyyy-mm-dd and the extension."),
                                    QStringLiteral("DAYS"));
    const QCommandLineOption shortFiles(QStringLiteral("short"), QStringLiteral("Days whose files are cut short."),
                                        QStringLiteral("DAYS"));
    const QCommandLineOption longFiles(QStringLiteral("long"),
                                       QStringLiteral("Days whose binary files run on after their end."),
                                       QStringLiteral("DAYS"));
    const QCommandLineOption badRowsOption(QStringLiteral("bad-rows"),
                                           QStringLiteral("Days whose calls file ends with malformed rows."),
                                           QStringLiteral("DAYS"));
    const QCommandLineOption malformed(QStringLiteral("malformed-names"),
                                       QStringLiteral("Files whose names name no day, in each folder."));
    const QCommandLineOption stampOption(QStringLiteral("stamp"),
                                         QStringLiteral("Local time of day of the file times (default 23:55)."),
                                         QStringLiteral("HH:MM"), QStringLiteral("23:55"));
    const QCommandLineOption noStamp(QStringLiteral("no-stamp"), QStringLiteral("Leave the file times as written."));
    parser.addOptions({server, local, demo, seed, start, end, days, kinds, csv, agents, calls, codes, paramSize, twin,
                       gzOnly, dashed, shortFiles, longFiles, badRowsOption, malformed, stampOption, noStamp});

    // Usage errors return 2, a failed generate returns 1, and help or success returns 0.
    auto fail = [&](const QString& message) {
        err << "statgen: " << message << Qt::endl;
        return 2;
    };
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        out << parser.helpText();
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));
    // Exactly one of --server and --local must be set.
    if (parser.isSet(server) == parser.isSet(local))
        return fail(QStringLiteral("give one of --server DIR and --local DIR"));

    Options o;
    if (parser.isSet(demo)) {
        // optionNames lists each option as it was given, so only "--demo --server DIR" passes. Any
        // other option, or either of these given twice, is refused.
        if (!parser.isSet(server) || parser.optionNames().size() != 2)
            return fail(QStringLiteral("--demo takes --server DIR and nothing else"));
        o = demoOptions(parser.value(server));
    } else {
        o.layout = parser.isSet(server) ? Layout::Server : Layout::Local;
        o.root = parser.isSet(server) ? parser.value(server) : parser.value(local);
        qint64 n = 0;
        if (!parseNumber(parser.value(seed), 0, std::numeric_limits<qint64>::max(), n))
            return fail(QStringLiteral("--seed takes a whole number"));
        o.seed = quint64(n);
        // --end defaults to the today argument.
        o.last = parser.isSet(end) ? parseDay(parser.value(end)) : today;
        if (!o.last.isValid())
            return fail(QStringLiteral("--end takes a day as yyyy-mm-dd"));
        if (parser.isSet(start)) {
            o.first = parseDay(parser.value(start));
            if (!o.first.isValid() || o.first > o.last)
                return fail(QStringLiteral("--start takes a day as yyyy-mm-dd, not after the last day"));
        } else {
            if (!parseNumber(parser.value(days), 1, 100000, n))
                return fail(QStringLiteral("--days takes a number of days"));
            // --days N counts back from the last day: N = 3 with last day 2024-03-10 gives first
            // day 2024-03-08.
            o.first = o.last.addDays(1 - n);
        }
        QString error;
        // Without --kinds, o.kinds keeps its Options default. --csv adds Csv after the list is
        // parsed.
        if (parser.isSet(kinds) && !parseKinds(parser.value(kinds), o.kinds, &error))
            return fail(error);
        if (parser.isSet(csv))
            o.kinds.insert(FileKind::Csv);
        if (!parseNumber(parser.value(agents), 1, 32, n))
            return fail(QStringLiteral("--agents takes 1 to 32"));
        o.agents = int(n);
        if (!parseNumber(parser.value(calls), 0, 1000000, n))
            return fail(QStringLiteral("--calls takes a number of calls"));
        o.callsPerDay = int(n);
        if (parser.isSet(codes)) {
            // Empty parts are not skipped, so "1,,2" fails, and an 11th code fails as well.
            for (const QString& part : parser.value(codes).split(QLatin1Char(','))) {
                if (!parseNumber(part.trimmed(), -32768, 32767, n) || o.qualifCodes.size() == 10)
                    return fail(QStringLiteral("--qualif-codes takes up to 10 codes of 16 bits"));
                o.qualifCodes.append(qint16(n));
            }
        }
        if (!parseNumber(parser.value(paramSize), 0, 1 << 20, n))
            return fail(QStringLiteral("--param-size takes a length in bytes"));
        o.paramSize = n;
        // Each day-set option fills its own DaySet, and the same day may appear in several of
        // them.
        for (const auto& [option, set] :
             {std::pair{&twin, &o.gzTwin}, std::pair{&gzOnly, &o.gzOnly}, std::pair{&dashed, &o.dashed},
              std::pair{&shortFiles, &o.shortFiles}, std::pair{&longFiles, &o.longFiles},
              std::pair{&badRowsOption, &o.badRows}}) {
            if (parser.isSet(*option) && !parseDays(parser.value(*option), *set, &error))
                return fail(error);
        }
        o.malformedNames = parser.isSet(malformed);
        o.stamp = !parser.isSet(noStamp);
        // --stamp takes HH:MM or HH:MM:SS, and it is checked even when --no-stamp is given.
        o.stampTime = QTime::fromString(parser.value(stampOption), QStringLiteral("HH:mm"));
        if (!o.stampTime.isValid())
            o.stampTime = QTime::fromString(parser.value(stampOption), QStringLiteral("HH:mm:ss"));
        if (!o.stampTime.isValid())
            return fail(QStringLiteral("--stamp takes a time of day as HH:MM"));
    }
    QString error;
    if (!generate(o, &error)) {
        err << "statgen: " << error << Qt::endl;
        return 1;
    }
    // This line is printed only after every file has been written.
    out << "statgen: " << o.first.toString(Qt::ISODate) << " to " << o.last.toString(Qt::ISODate) << " in "
        << o.root << Qt::endl;
    return 0;
}

} // namespace StatGen
