// The built print program end to end: a job of the store as the scheduler
// passes it, today's files from a local data folder or a loopback server,
// and the PDF it prints read back page by page.

#include "impreloprocess.h"

#include "loopbackservers.h"

#include "tools/statgen/daywriters.h"
#include "tools/statgen/statwriter.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

using namespace AutoPrintTest;

namespace {

// Group 1 only, profile 1, and the groups kind before the $IP$ marker with server srv; srv has no
// stored connection settings, so the run reads today's files from the local data folder that SetUp
// writes into config.ini.
const QString kGroupJob = kGroupsOne + QStringLiteral(" P:1 Grp$IP$srv");
// The same job with an agent number, which makes the program use the agents' profile; the French
// reports test shows Ag:99 printing "Agent : Tous".
const QString kAgentJob = kGroupsOne + QStringLiteral(" P:1 Ag:99 Agt$IP$srv");

// The texts of the language file the program reads from its folder.
QString shippedText(const QString& section, const QString& key)
{
    // Static, so the file is read once per test binary; the upper-case copy is passed beside the
    // text, and "*" is the fallback that AgentQualificationTablesCarryTheirTitles rules out, so a
    // missing key fails there instead of matching nothing.
    static const QString text = ReadFileText(TestEnv::builtProgramDir() + QStringLiteral("/ihm_lg00.txt"), 0);
    return GetLanguageText(section, key, QStringLiteral("*"), text, UpperCopy(text));
}

// A page's text lines, trimmed, without the empty ones.
QStringList linesOf(const QString& pageText)
{
    QStringList lines;
    // Only '\n' splits: the form feed pdftotext ends a page with is whitespace to trimmed(), so
    // that piece drops out along with the empty lines.
    for (const QString& line : pageText.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

// The page (from 1) whose lines hold line exactly; 0 when none does.
int pageWithLine(const PdfDocument& doc, const QString& line)
{
    // Unlike PdfDocument::pageOf, a whole trimmed line must equal line, so "Heures" counts only
    // where it stands alone on its line, not where a longer line merely contains it.
    for (int i = 0; i < doc.pageTexts.size(); ++i)
        if (linesOf(doc.pageTexts[i]).contains(line))
            return i + 1;
    return 0;
}

// The first non-empty line of every page of a groups report.
const QString kTitle = QStringLiteral("STATISTIQUES DES GROUPES");

TEST_F(ImpreloProcess, TablesBeginPagesAndAChartFollowsOnTheSamePage)
{
    // Stored out of order: the key order decides.
    setProfile(Imprelo::GroupApplication, 1, {"03-His_App_Entrant", "02-Tab_Dur_Moy", "00-Tab_Val_Abs"});
    // The job runs with the PDF printer that SetUp named through QRN_PRINT_PDF, so the document
    // lands in pdf.
    const ProcessEnd end = runImprelo(kGroupJob);
    ASSERT_TRUE(end.finished);
    EXPECT_EQ(end.exitCode, 0) << end.standardError.toStdString();

    const PdfDocument doc = readPdf(pdf);
    EXPECT_TRUE(doc.isA4()) << doc.pageSize.toStdString();
    ASSERT_EQ(doc.pages, 2); // a whole day by the hour: the durations table leaves room for the chart
    // Each page repeats the header: the title, then the groups line, and somewhere a line ending
    // with the page number.
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const QStringList lines = linesOf(doc.pageTexts[page - 1]);
        EXPECT_EQ(lines.value(0), kTitle);
        EXPECT_TRUE(lines.value(1).startsWith("Groupes : 1 -"));
        // Multiline, so $ matches at each line's end: for page 2 the pattern is \b2$, met by the
        // information line ending in " 2".
        EXPECT_TRUE(lines.join('\n').contains(QRegularExpression(QStringLiteral("\\b%1$").arg(page),
                                                                 QRegularExpression::MultilineOption)));
    }
    // Page 1 the counts (headings in lower case), page 2 the durations and
    // the histogram of incoming calls, titled with the heading as it is.
    EXPECT_EQ(doc.pageOf("attente > s1"), 1);
    // The durations table starts page 2 although page 1 has room below the counts, since each
    // table begins a page.
    EXPECT_EQ(doc.pageOf("durée"), 2);
    // pageWithLine, not pageOf: the histogram's title must stand alone on its line, as it is
    // printed above the chart.
    EXPECT_EQ(pageWithLine(doc, "Appels entrants"), 2);
    EXPECT_EQ(pageWithLine(doc, "Heures"), 2);
}

TEST_F(ImpreloProcess, ChartsFollowEachOtherAndANewPageBeginsOnlyWhenOneDoesNotFit)
{
    // "03-His_App_Entrant" to "11-His_App_Debord", then the pie of the incoming calls.
    QStringList keys = AutoPrint::screenKeys(AutoPrint::Kind::Groups).mid(3, 9);
    // Key 13 sorts after the nine histograms, so the pie is the last report and lands on the fifth
    // page.
    keys << "13-Syn_Cir_Entrant";
    setProfile(Imprelo::GroupApplication, 1, keys);
    // ReadsTheGeneralOptions shows that "False" changes both the bar and the pie chart types, so
    // this pins the types the page count depends on.
    setGeneral(Imprelo::GroupApplication, AutoPrint::Opt2DGraphKey, "True");
    const ProcessEnd end = runImprelo(kGroupJob);
    ASSERT_EQ(end.exitCode, 0) << end.standardError.toStdString();

    const PdfDocument doc = readPdf(pdf);
    // Two charts under the header of each page.
    ASSERT_EQ(doc.pages, 5);
    // Chart n carries the language file's Stat_line L(n-1) title and lands on page (n+1)/2 in
    // integer division: charts 1 and 2 on page 1, chart 9 on page 5.
    for (int column = 1; column <= 9; ++column) {
        const QString title = shippedText("Stat_line", QStringLiteral("L%1").arg(column - 1));
        SCOPED_TRACE(title.toStdString());
        EXPECT_EQ(pageWithLine(doc, title), (column + 1) / 2);
    }
    // The pie's legends: each slice's total, " - " and its heading, as text.
    const QStringList lastPage = linesOf(doc.pageTexts[4]);
    const QString served = shippedText("Stat_line", "L1");
    // The heading is escaped because it may hold regex characters; a legend such as "37 - "
    // followed by the L1 text matches, while a line with anything more does not.
    EXPECT_TRUE(std::any_of(lastPage.begin(), lastPage.end(), [&served](const QString& line) {
        return QRegularExpression(QStringLiteral("^\\d+ - ") + QRegularExpression::escape(served) + "$").match(line).hasMatch();
    })) << lastPage.join('|').toStdString();
    // Pages holding only charts still start with the report title.
    for (const QString& page : doc.pageTexts)
        EXPECT_EQ(linesOf(page).value(0), kTitle);
}

TEST_F(ImpreloProcess, AgentQualificationTablesCarryTheirTitles)
{
    // Stored as 26, 24, 25; the pages follow the sorted keys, report 24 first.
    setProfile(Imprelo::AgentApplication, 1, {"26-Tab_Moy_Qualif", "24-Tab_Nbr_Qualif", "25-Tab_Cum_Qualif"});
    const ProcessEnd end = runImprelo(kAgentJob);
    ASSERT_EQ(end.exitCode, 0) << end.standardError.toStdString();
    const PdfDocument doc = readPdf(pdf);
    ASSERT_EQ(doc.pages, 3);
    EXPECT_EQ(linesOf(doc.pageTexts[0]).value(0), "STATISTIQUES DES AGENTS");
    for (int report = 24; report <= 26; ++report) {
        // Report n's title is the Stat-A key L(n+6): report 24 reads L30 and lands on page 1,
        // report 26 reads L32 and lands on page 3.
        const QString title = shippedText("Stat-A", QStringLiteral("L%1").arg(report + 6));
        ASSERT_NE(title, "*");
        EXPECT_EQ(pageWithLine(doc, title), report - 23) << title.toStdString();
    }
}

TEST_F(ImpreloProcess, UnknownNumbersPrintNothingAndAKeyWithoutNumberIsTheCountsTable)
{
    const struct {
        const char* what;
        QStringList keys;
        int pages;
        int countsPage; // 0: no counts table
    } cases[] = {
        // The first key prints nothing, and the table that follows still begins a page.
        {"25 then no number", {"25-His_Inconnu", "Ab-Tab"}, 2, 2},
        {"a key without dash", {"xyz"}, 1, 1},
        {"only unknown numbers", {"25-A", "40-B", "99"}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed so that readPdf sees only this case's document, never one left by the case
        // before.
        QFile::remove(pdf);
        setProfile(Imprelo::GroupApplication, 1, c.keys);
        const ProcessEnd end = runImprelo(kGroupJob);
        ASSERT_EQ(end.exitCode, 0) << end.standardError.toStdString();
        const PdfDocument doc = readPdf(pdf);
        ASSERT_EQ(doc.pages, c.pages);
        // The counts table's heading "attente > s1" marks the page it printed on; 0 when it did
        // not print.
        EXPECT_EQ(doc.pageOf("attente > s1"), c.countsPage);
        EXPECT_EQ(linesOf(doc.pageTexts[0]).value(0), kTitle);
        // Where page 1 holds no counts table, it must still hold the full header and nothing else,
        // as when key 25 prints nothing before the table's own page.
        if (c.countsPage != 1) {
            // The header alone: title, groups, date and page number.
            EXPECT_EQ(linesOf(doc.pageTexts[0]).size(), 4) << doc.pageTexts[0].toStdString();
        }
    }
}

TEST_F(ImpreloProcess, RunsThatPrintNothingEndWithoutADocument)
{
    const QDate today = QDate::currentDate();
    // Files dated yesterday only, so the program finds no statistics file for today.
    const QString yesterdayTree = output.filePath("yesterday");
    {
        StatGen::Options options;
        options.layout = StatGen::Layout::Local;
        options.root = yesterdayTree;
        options.first = options.last = today.addDays(-1);
        options.kinds = {StatGen::FileKind::Sta};
        ASSERT_TRUE(StatGen::generate(options));
    }
    // Calls after 14:00 only, in a day file of the test's own.
    const QString afternoonTree = output.filePath("afternoon");
    {
        DayScenario day;
        day.group(2 * 15, 1) = {.Incoming = 4, .Served = 4};
        ASSERT_TRUE(QDir().mkpath(afternoonTree + "/trace/acd_stat"));
        // Named by today's date under trace/acd_stat, the path the program looks for in the data
        // folder.
        ASSERT_TRUE(StatWriter::writeSta(
            afternoonTree + "/trace/acd_stat/" + today.toString("yyyy_MM_dd") + ".sta", day));
    }
    const QString emptyTree = output.filePath("empty");
    {
        ASSERT_TRUE(QDir().mkpath(emptyTree + "/trace/acd_stat"));
        // An empty DayScenario: today's file exists but holds no call.
        ASSERT_TRUE(StatWriter::writeSta(emptyTree + "/trace/acd_stat/" + today.toString("yyyy_MM_dd") + ".sta",
                                         DayScenario()));
    }
    const QStringList counts{"00-Tab_Val_Abs"};

    const struct {
        const char* what;
        QString job;
        QString dataFolder;
        QStringList keys;
        // The defaults let the shorter case rows leave the trailing flags out.
        bool noPrinter = false;
        bool eightToTen = false;
    } cases[] = {
        {"no printer", kGroupJob, todaysTree(), counts, true},
        {"no server marker", kGroupsOne + " P:1 Grp srv", todaysTree(), counts},
        {"no statistics file today", kGroupJob, yesterdayTree, counts},
        {"a day without calls", kGroupJob, emptyTree, counts},
        {"calls after 14:00, hours 8 to 10", kGroupJob, afternoonTree, counts, false, true},
        {"an empty profile", kGroupJob, todaysTree(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeProgramConfig(QStringLiteral("[CONFIG]\nPath=%1\n").arg(c.dataFolder));
        setProfile(Imprelo::GroupApplication, 1, c.keys);
        // Cleared each case so the hour range set for the afternoon case does not reach the cases
        // after it.
        SettingsStore::DeleteSetting(Imprelo::GroupApplication, AutoPrint::GeneralSection);
        if (c.eightToTen) {
            // HH_Min 8 and HH_Max 9 give the range 8 to 10 (the last hour plus 1, as
            // ReadsTheGeneralOptions shows), and the afternoon's calls all fall outside it.
            setGeneral(Imprelo::GroupApplication, AutoPrint::Opt1HeureKey, "True");
            setGeneral(Imprelo::GroupApplication, AutoPrint::Opt24HeureKey, "False");
            setGeneral(Imprelo::GroupApplication, AutoPrint::HHMinKey, "8");
            setGeneral(Imprelo::GroupApplication, AutoPrint::HHMaxKey, "9");
        }
        // Rebuilt each case: the no printer case drops QRN_PRINT_PDF and points HOME and
        // CUPS_SERVER elsewhere, which must not reach the next case.
        environment = QProcessEnvironment::systemEnvironment();
        if (c.noPrinter) {
            // No PDF file, and a print server that nobody answers: no
            // printer of this machine is seen.
            const QString home = output.filePath("home");
            QDir().mkpath(home);
            environment.insert("HOME", home);
            environment.insert("CUPS_SERVER", output.filePath("cups.sock"));
        } else {
            environment.insert("QRN_PRINT_PDF", pdf);
        }
        const ProcessEnd end = runImprelo(c.job);
        EXPECT_TRUE(end.finished);
        EXPECT_EQ(end.exitCode, 0) << end.standardError.toStdString();
        // Exit code 0 in every case: printing nothing is a normal end, not a failure.
        EXPECT_FALSE(printed());
        // The same run with the whole day prints: only the condition kept it from printing.
        if (c.eightToTen) {
            setGeneral(Imprelo::GroupApplication, AutoPrint::Opt24HeureKey, "True");
            EXPECT_EQ(runImprelo(c.job).exitCode, 0);
            EXPECT_TRUE(printed());
            // Removed so that the next case's printed() starts from no document.
            QFile::remove(pdf);
        }
    }
}

TEST_F(ImpreloProcess, AChartPictureThatCannotBeWrittenEndsTheRunWithAFailure)
{
    // A folder where the chart picture goes.
    const QString picture = GetAppDataFolder() + "Q.R.N/image.svg";
    // Any file left at that path is removed first, or mkpath could not put a folder there.
    QFile::remove(picture);
    ASSERT_TRUE(QDir().mkpath(picture + "/in-the-way"));
    setProfile(Imprelo::GroupApplication, 1, {"00-Tab_Val_Abs", "03-His_App_Entrant"});
    const ProcessEnd end = runImprelo(kGroupJob);
    // Removed right after the run, before any check, because it sits in the shared
    // application-data folder that later runs write the picture into.
    QDir(picture).removeRecursively();
    EXPECT_TRUE(end.finished);
    // Exit code 1, unlike the runs that print nothing, which end with 0.
    EXPECT_EQ(end.exitCode, 1);
    EXPECT_EQ(readPdf(pdf).pages, 0); // the document is abandoned, never ended
}

// ---- today's files from a loopback server -----------------------------------

const QString kUser = QStringLiteral("stat");
const QString kPassword = QStringLiteral("Pw-9f3k");
// The identity written into the served tree; the per-server temp folder is named after it without
// the colons, the 001A2B3C4D5E folder used below.
const QString kServerId = QStringLiteral("00:1A:2B:3C:4D:5E");
const QString kServerJob = kGroupsOne + QStringLiteral(" P:1 Grp$IP$127.0.0.1");

class ImpreloFromServer : public ImpreloProcess {
protected:
    void SetUp() override
    {
        ImpreloProcess::SetUp();
        // Inside output, so fetched copies go away with the test's temporary folder.
        temp = output.filePath("temp");
        // Replaces the config that ImpreloProcess::SetUp wrote: the user and password the program
        // sends, and the temp folder that fetched files land in.
        writeProgramConfig(QStringLiteral("[NET]\nServer_user=%1\nServer_pass=%2\n[CONFIG]\nPath_temp=%3\n")
                               .arg(kUser, kPassword, temp));
        setProfile(Imprelo::GroupApplication, 1, {"00-Tab_Val_Abs"});
    }

    void writeTree(const QDate& day, bool gzOnly)
    {
        // gzOnly serves the day files packed only, with no unpacked copy beside them.
        ASSERT_TRUE(writeServerTree(remote.path(), day, {StatGen::FileKind::Sta, StatGen::FileKind::Qlf}, gzOnly,
                                    kServerId));
    }

    void serveFtp(const QString& password)
    {
        // The server accepts only password; given anything but kPassword, it refuses the login the
        // program makes with the config's Server_pass.
        ASSERT_TRUE(ftp.start(remote.path(), kUser, password));
        saveFtpServer(ftp.port());
    }

    QTemporaryDir remote;
    LoopbackFtpServer ftp;
    QString temp;
};

TEST_F(ImpreloFromServer, TodaysPackedStatisticsComeOverFtpAndPrint)
{
    writeTree(QDate::currentDate(), true);
    serveFtp(kPassword);
    const ProcessEnd end = runImprelo(kServerJob);
    ASSERT_EQ(end.exitCode, 0) << end.standardError.toStdString();
    // The password the config holds must never appear in what the program writes to standard
    // error.
    EXPECT_FALSE(end.standardError.contains(kPassword));
    EXPECT_EQ(readPdf(pdf).pageOf("attente > s1"), 1);
    // Only day-file downloads, whose names start with a four-digit year and an underscore; the
    // other FTP commands are left out.
    const QStringList fetched = ftp.logLines().filter(QRegularExpression("^RETR \\d{4}_"));
    ASSERT_FALSE(fetched.isEmpty());
    // The first file fetched is today's packed statistics file.
    EXPECT_TRUE(fetched[0].endsWith(QDate::currentDate().toString("yyyy_MM_dd") + ".sta.gz"))
        << fetched.join('|').toStdString();
}

TEST_F(ImpreloFromServer, YesterdaysCopyLeftInTheFolderPrintsNothing)
{
    writeTree(QDate::currentDate().addDays(-1), false);
    serveFtp(kPassword);
    const QString bin = temp + "/001A2B3C4D5E/bin";
    ASSERT_TRUE(QDir().mkpath(bin));
    // Yesterday's unpacked file copied to the name a fetched statistics file takes, so a stale
    // copy sits where today's would go; the run must not print it.
    ASSERT_TRUE(QFile::copy(remote.filePath("acd_stat/" + QDate::currentDate().addDays(-1).toString("yyyy_MM_dd") + ".sta"),
                            bin + "/sta.tmp"));
    const ProcessEnd end = runImprelo(kServerJob);
    EXPECT_EQ(end.exitCode, 0) << end.standardError.toStdString();
    EXPECT_FALSE(printed());
}

TEST_F(ImpreloFromServer, AnFtpServerThatRefusesShowsNoBoxOffscreenAndEndsTheRun)
{
    writeTree(QDate::currentDate(), false);
    serveFtp(QStringLiteral("another-password"));
    const ProcessEnd end = runImprelo(kServerJob);
    EXPECT_TRUE(end.finished);
    EXPECT_EQ(end.exitCode, 0);
    // Without a display the message is written to standard error instead of being shown, and the
    // run still ends with 0.
    EXPECT_TRUE(end.standardError.contains("[message] Error FTP [127.0.0.1]: Error Connect FTP"))
        << end.standardError.toStdString();
    EXPECT_FALSE(end.standardError.contains(kPassword));
    EXPECT_FALSE(printed());
}

TEST_F(ImpreloFromServer, OnADisplayTheBoxClosesByItselfAndTheRunEnds)
{
    VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty());
    display.into(environment);
    writeTree(QDate::currentDate(), false);
    serveFtp(QStringLiteral("another-password"));
    // The same config plus Error_box_seconds=1, so the box closes itself after a second.
    writeProgramConfig(QStringLiteral("[NET]\nServer_user=%1\nServer_pass=%2\n[CONFIG]\nPath_temp=%3\nError_box_seconds=1\n")
                           .arg(kUser, kPassword, temp));

    // Started by hand, not through runImprelo, because the display must be polled while the
    // program runs.
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(TestEnv::builtProgramDir() + QStringLiteral("/Imprelo"), {kServerJob});
    ASSERT_TRUE(p.waitForStarted(30000));
    // The box is seen on the display while the program waits, and nobody answers it.
    bool boxSeen = false;
    int polls = 0;
    // Polled every 50 ms, at most 2400 times: about 120 s, the same as runImprelo's default
    // timeout.
    while (!p.waitForFinished(50) && ++polls < 2400)
        boxSeen = boxSeen || display.windows().contains("\"Error FTP [127.0.0.1]\"");
    // Killed so the process does not outlive the test, then reported as a failure.
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
        FAIL() << "the program still waits";
    }
    EXPECT_TRUE(boxSeen);
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_FALSE(err.contains("[message]")) << err.toStdString(); // shown, not written
    EXPECT_FALSE(printed());
}

TEST_F(ImpreloFromServer, AnHttpServerThatRefusesGetsTheOnePageError)
{
    writeTree(QDate::currentDate(), false);
    LoopbackHttpServer http;
    ASSERT_TRUE(http.start(remote.path(), kUser, kPassword));
    // No stored password: the server refuses the listing.
    saveServerSettings("127.0.0.1", {{"Addr", "127.0.0.1"}, {"isHTTP", "True"}, {"Port", QString::number(http.port())},
                {"User", kUser}, {"Pass", "0"}});
    const ProcessEnd end = runImprelo(kServerJob);
    ASSERT_EQ(end.exitCode, 0) << end.standardError.toStdString();
    const PdfDocument doc = readPdf(pdf);
    ASSERT_EQ(doc.pages, 1);
    // The error page's text is the language file's Mess M19 followed by a space and the server's
    // address.
    EXPECT_TRUE(doc.pageTexts[0].contains(shippedText("Mess", "M19") + " 127.0.0.1")) << doc.pageTexts[0].toStdString();
}

} // namespace
