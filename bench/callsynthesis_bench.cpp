// A year of calls day files of a busy installation (365 days, 20,000 calls a
// day over 32 lines and 50 applications) synthesised per line over an hour
// range with both thresholds:
//
//   Engine365  the calls viewer's period synthesis (BuildPeriodSynthesis)
//   Sqlite365  the sqlite3 command importing the same 365 files into a
//              table and running the equivalent aggregate (count, sum,
//              minimum, maximum and both threshold counts per line under the
//              hour filter)
//
// The summary gives both times (median pass; sqlite3 runs once), their ratio (target: below 1)
// and whether both gave the same figures.

#include "viewers/calls/calldaytable.h"
#include "viewers/calls/callsynthesis.h"

#include "tools/statgen/daywriters.h"
#include "tools/statgen/rng.h"

#include "support/dayindex.h"
#include "support/mdllangues.h"

#include "platform/gridmodel.h"
#include "platform/platformstate.h"

#include "medianpass.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const int kDays = 365;
const int kCallsPerDay = 20000;
const int kLines = 32;
const int kApplications = 50;
const QDate kFirst(2023, 1, 1);
// Thresholds in seconds: a call of at most kT1 seconds counts as short and one of at least kT2
// seconds as long, as the query's SUM(Time <= 30) and SUM(Time >= 300) show.
const int kT1 = 30;
const int kT2 = 300;
// Hours 8 to 18: the query keeps calls from 07:59:59 exclusive to 18:00:00 exclusive, that is
// 08:00:00 to 17:59:59.
const HourRange kHours{8, 18};

// Shared by the file writer, both contenders and main; the two figure texts are compared as whole
// strings at the end.
struct Bench {
    QTemporaryDir root;
    QString work; // the local data folder's "trace/appel"
    QStringList files;
    QStringList labels;
    DayTable dayIndex; // the year's days, as the viewer lists them
    QString engineFigures; // per line: count;sum;min;max;short;long
    QString sqliteFigures;
    double engineMs = 0;
    double sqliteMs = 0;
};

// False when the temporary folder is unusable, the "trace/appel" folder cannot be made or
// schema.ini cannot be copied into it.
bool writeDays(Bench& b)
{
    if (!b.root.isValid())
        return false;
    b.work = b.root.path() + QStringLiteral("/trace/appel");
    if (!QDir().mkpath(b.work)
        || !QFile::copy(QStringLiteral(QRN_PROGRAM_DIR "/schema.ini"), b.work + QStringLiteral("/schema.ini")))
        return false;
    // A fixed seed, so every run writes the same year of calls.
    Rng rng(48);
    for (int d = 0; d < kDays; ++d) {
        const QDate day = kFirst.addDays(d);
        QList<DayWriters::CallRecord> calls;
        calls.reserve(kCallsPerDay);
        for (int i = 0; i < kCallsPerDay; ++i) {
            DayWriters::CallRecord c;
            c.date = day;
            // Spreads the day's calls evenly at 4.32 s apart, truncated: call 1 at 00:00:04, call
            // 3 at 00:00:12.
            c.time = QTime(0, 0).addSecs(int(qint64(i) * 86400 / kCallsPerDay));
            c.line = rng.between(1, kLines);
            c.application = 100 + rng.below(kApplications);
            c.heading = c.application % 7 == 0 ? QStringLiteral("$ SAV ") : QStringLiteral("Accueil niveau 2");
            // Some calls last zero seconds; the others last from 5 s up to 420 s, or up to an hour
            // for a smaller share, so both thresholds are reached.
            c.seconds = rng.percent(8) ? 0 : rng.between(5, rng.percent(5) ? 3600 : 420);
            c.cli = QStringLiteral("01%1").arg(rng.below(100000000), 8, 10, QLatin1Char('0'));
            c.ddi = QStringLiteral("0144500%1").arg(c.application);
            // The low 48 bits of a random value as twelve upper-case hex digits, zero-padded.
            c.iuu = QStringLiteral("%1").arg(rng.next() & 0xffffffffffffULL, 12, 16, QLatin1Char('0')).toUpper();
            calls.append(c);
        }
        // One file per day named by its date, 2023_01_01.lgn for the first, and one index entry
        // with the same key, the long label and the dd/MM/yyyy date.
        const QString key = day.toString(QStringLiteral("yyyy_MM_dd"));
        const QString path = b.work + QLatin1Char('/') + key + QStringLiteral(".lgn");
        if (!DayWriters::writeFile(path, DayWriters::lgnBytes(calls)))
            return false;
        b.files << path;
        b.labels << day.toString(QStringLiteral("dddd d MMMM yyyy"));
        AddDayEntry(b.dayIndex, key, b.labels.last(), day.toString(QStringLiteral("dd/MM/yyyy")));
    }
    return true;
}

// Opens the day table over the written folder and index, selects every line ("01" to "32") and
// every day label, and reads the rows the synthesis adds from row 2 on.
QString runEngine(const Bench& b)
{
    CallDayTable days;
    days.setWorkFolder(b.work);
    days.DayIndex() = b.dayIndex;
    days.OpenStatTable();
    CallsViewState state;
    for (int l = 1; l <= kLines; ++l)
        state.List_voie << QStringLiteral("%1").arg(l, 2, 10, QLatin1Char('0'));
    state.Choix_Jour = b.labels;
    state.hours = kHours;
    state.T1 = kT1;
    state.T2 = kT2;
    CallsViewTexts texts;
    GridModel grille;
    grille.setCols(8);
    grille.setRows(2);
    CallSynthesis(days, state, grille, texts, LanguageFile()).BuildPeriodSynthesis();

    QString figures;
    // Reorders the grid's columns into the order the sqlite query prints them: line, count, sum,
    // minimum, maximum, short, long.
    for (int r = 2; r < grille.Rows(); ++r)
        figures += QStringLiteral("%1;%2;%3;%4;%5;%6;%7\n")
                       .arg(grille.TextMatrix(r, 0).toInt())
                       .arg(grille.TextMatrix(r, 1))
                       .arg(grille.TextMatrix(r, 4), grille.TextMatrix(r, 7), grille.TextMatrix(r, 6),
                            grille.TextMatrix(r, 2), grille.TextMatrix(r, 3));
    return figures;
}

// Hours are not wrapped at a day: 3725 gives "1:02:05" and 90000 gives "25:00:00".
QString secondsText(qint64 s)
{
    return QStringLiteral("%1:%2:%3").arg(s / 3600).arg((s % 3600) / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

// Feeds the whole script to sqlite3 on standard input against an in-memory database; an empty
// result when the program does not start.
QString runSqlite(const Bench& b)
{
    QByteArray script = "CREATE TABLE calls(Date TEXT, Heure TEXT, Line INTEGER, Application INTEGER, "
                        "Heading TEXT, Time INTEGER, CLI TEXT, DDI TEXT, IUU TEXT);\n"
                        ".mode csv\n.separator ;\n";
    // Each file's first line is skipped as its heading row.
    for (const QString& f : b.files)
        script += ".import --skip 1 '" + f.toUtf8() + "' calls\n";
    script += ".mode list\n.separator ;\n";
    // Heure is compared as text, which orders correctly only because the times are zero-padded
    // HH:MM:SS.
    script += QStringLiteral("SELECT Line, COUNT(*), SUM(Time), MIN(Time), MAX(Time), SUM(Time <= %1), "
                             "SUM(Time >= %2) FROM calls WHERE Heure < '%3:00:00' AND Heure > '%4:59:59' "
                             "GROUP BY Line ORDER BY Line;\n")
                  .arg(kT1)
                  .arg(kT2)
                  .arg(kHours.Hour_max, 2, 10, QLatin1Char('0'))
                  .arg(kHours.Hour_min - 1, 2, 10, QLatin1Char('0'))
                  .toUtf8();
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral(":memory:")});
    if (!sqlite.waitForStarted())
        return QString();
    sqlite.write(script);
    sqlite.closeWriteChannel();
    // Waits with no time limit: the import of all 365 files must end before the output is read.
    sqlite.waitForFinished(-1);

    // The same figures as the grid writes them.
    QString figures;
    for (const QByteArray& line : sqlite.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(';');
        // Skips any line without seven fields, such as the empty one after the last newline.
        if (f.size() != 7)
            continue;
        figures += QStringLiteral("%1;%2;%3;%4;%5;%6;%7\n")
                       .arg(f[0].toInt())
                       .arg(QString::fromLatin1(f[1]))
                       .arg(secondsText(f[2].toLongLong()), secondsText(f[3].toLongLong()),
                            secondsText(f[4].toLongLong()), QString::fromLatin1(f[5]), QString::fromLatin1(f[6]));
    }
    return figures;
}

void registerBenchmarks(Bench& b)
{
    // Each contender stores its figures on every pass, so the last pass's figures are the ones
    // compared.
    benchmark::RegisterBenchmark("Engine365", [&b](benchmark::State& state) {
        timeMedianPass(state, [&b] { return b.engineFigures = runEngine(b); }, &b.engineMs);
    })->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Sqlite365", [&b](benchmark::State& state) {
        timeMedianPass(state, [&b] { return b.sqliteFigures = runSqlite(b); }, &b.sqliteMs);
    })->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PlatformState platform;
    Bench bench;
    // Exits with 1 before any benchmark runs if a day file could not be written.
    if (!writeDays(bench)) {
        std::fprintf(stderr, "the day files could not be written\n");
        return 1;
    }
    registerBenchmarks(bench);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The summary is printed only once sqlite3 has a time; an empty engine result never counts as
    // the same figures, and the exit code stays 0 either way.
    if (bench.sqliteMs > 0)
        std::printf("a year of calls day files (%d days of %d calls), per line over %02d:00-%02d:00 with T1 %d s "
                    "and T2 %d s: engine %.0f ms, sqlite3 import and query %.0f ms, ratio %.2f (target: below 1); "
                    "same figures: %s\n",
                    kDays, kCallsPerDay, kHours.Hour_min, kHours.Hour_max, kT1, kT2, bench.engineMs, bench.sqliteMs,
                    bench.engineMs / bench.sqliteMs,
                    !bench.engineFigures.isEmpty() && bench.engineFigures == bench.sqliteFigures ? "yes" : "no");
    return 0;
}
