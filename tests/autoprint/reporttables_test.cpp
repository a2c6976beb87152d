// The report tables: their time column, headings and widths from a language
// file in the program folder, and their values from day files whose every
// value the test knows, read through the statistics library as a print job
// reads them.

#include "autoprintfixture.h"

#include "tools/statgen/dayscenario.h"
#include "tools/statgen/statwriter.h"

#include "support/timetexts.h"

#include <QDir>
#include <memory>

using namespace AutoPrintTest;
using Imprelo::JobOutcome;

namespace {

// Hour labels "08:00" whatever the machine's settings.
struct TwoDigitHours {
    // While this object lives, times and hours are formatted with the C locale and "HH:mm:ss", so
    // the expected labels do not depend on the machine.
    std::unique_ptr<Regional::Override> regional;
    // Fixtures declare this member before the state and tables, so the override is in place before
    // they are built and outlives them.
    TwoDigitHours() { regional = std::make_unique<Regional::Override>(RegionalFormats{QLocale::c(), QStringLiteral("HH:mm:ss")}); }
    ~TwoDigitHours() { regional.reset(); }
};

// Every cell of a row, column 0 first, joined by "|".
QString rowText(const GridModel& grid, int row)
{
    // Column 0 comes first and empty cells stay as empty fields, so "|ACD|..." means column 0 is
    // blank.
    QStringList cells;
    for (int c = 0; c < grid.Cols(); ++c)
        cells << grid.TextMatrix(row, c);
    return cells.join(QLatin1Char('|'));
}

// A language file of the test, written to the program folder and loaded.
LanguageFile loadLanguage(const QString& fileName, const QString& text)
{
    // The file goes into the program folder and is loaded from there with LoadLanguageFile, as a
    // real run loads it.
    const QString path = TestEnv::programDir() + QLatin1Char('/') + fileName;
    TestEnv::writeFile(path, TestEnv::ansi(text));
    return LoadLanguageFile(path);
}

// Key E3 is absent from [Stat_agt], which is why column 4 of the agent counts reads "*" in the
// headings test.
const QString kHeadings = QStringLiteral(
    "[LANGID]\n1=1036\n[Stat]\nL23=Totaux\nT31=Motif\n"
    "[Stat_agt]\nE0=ACD\nE1=Arrivés\nE2=Départ\nE4=Absence\nE5=Travail\nE6=Service\nE7=Retrait\n"
    "E8=Durée\nE9=Moy ACD\nE10=Moy sonn\nE11=Moy autre\nE12=Cumul occ\nE13=Cumul ACD\nE14=Cumul autre\n"
    "E15=Cumul abs\nE16=Cumul trav\n"
    "[Stat_line]\nL0=Entrants\nL1=Servis\nL2=Attente\nL3=S1\nL4=S2\nL5=Dissuasion\nL6=Abandon\nL7=Fermeture\n"
    "L8=Débord\nL9=Occ\nL10=Achem\nL11=Att\nL12=Sonn\nL13=Conv\nL14=Aband\nL15=Nb aband\nL16=Sortie\nL17=Report\n");

class TableLayout : public ::testing::Test {
protected:
    // Each test in this fixture starts with the headings language file loaded.
    void SetUp() override { state.language = loadLanguage(QStringLiteral("ihm_lg00.txt"), kHeadings); }

    // Sets the run state and the request to the same range. Here the end hour is exclusive: 8 to
    // 10 gives the 08:00 and 09:00 slots.
    void hours(int byHour, int from, int to)
    {
        state.request.ByHour = byHour;
        state.hourFrom = state.request.HourFrom = qint16(from);
        state.hourTo = state.request.HourTo = qint16(to);
    }

    TwoDigitHours formats;
    Imprelo::PrintRunState state;
    Imprelo::ReportTables tables{state};
};

// Rows are two (headings and total) plus one per slot. For example, half hours from 8 to 10 give 4
// slots and 6 rows, and the whole day by half hours gives 48 slots and 50 rows.
TEST_F(TableLayout, TheTimeColumnHasOneRowPerSlotAfterHeadingsAndTotals)
{
    const struct {
        int byHour, from, to;
        int rows;
        QList<QPair<int, QString>> labels;
    } cases[] = {
        {1, 8, 10, 4, {{2, "08:00"}, {3, "09:00"}}},
        {0, 8, 10, 6, {{2, "08:00"}, {3, "08:30"}, {5, "09:30"}}},
        {0, 0, 24, 50, {{2, "00:00"}, {3, "00:30"}, {49, "23:30"}}},
        {1, 0, 24, 26, {{2, "00:00"}, {25, "23:00"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.byHour << ' ' << c.from << '-' << c.to);
        hours(c.byHour, c.from, c.to);
        GridModel grid;
        grid.setCols(3);
        // This text in row 1 must survive, showing that FillTimeColumn writes only from row 2 on.
        grid.setTextMatrix(1, 0, "kept");
        tables.FillTimeColumn(grid);
        EXPECT_EQ(grid.Rows(), c.rows);
        for (const auto& [row, label] : c.labels)
            EXPECT_EQ(grid.TextMatrix(row, 0), label) << row;
        EXPECT_EQ(grid.TextMatrix(1, 0), "kept"); // rows 0 and 1 are not touched
        EXPECT_EQ(grid.TextMatrix(0, 0), "");
        EXPECT_EQ(grid.TextMatrix(2, 1), "");
    }
}

TEST_F(TableLayout, ColumnWidthsShareTheWidthOfThePrintedContent)
{
    hours(1, 8, 10);
    GridModel agentCounts, agentDurations, lineCounts, lineDurations, narrowFirst;
    std::array<GridModel, 3> qualif;
    agentCounts.setCols(9);
    agentDurations.setCols(9);
    lineCounts.setCols(10);
    narrowFirst.setCols(10);
    // Giving column 0 a width of 900 before the headers are set changes every column's share,
    // column 0's included.
    narrowFirst.setColWidth(0, 900);
    for (GridModel& grid : qualif)
        grid.setCols(11);
    tables.SetAgentCountHeaders(agentCounts);
    tables.SetAgentDurationHeaders(agentDurations);
    tables.SetLineCountHeaders(lineCounts);
    tables.SetLineCountHeaders(narrowFirst);
    // lineDurations is never given a column count by the test, yet the checks expect 10 columns
    // after this call.
    tables.SetLineDurationHeaders(lineDurations); // sets its ten columns itself
    tables.SetQualifGridHeaders(qualif);

    const struct {
        const char* what;
        const GridModel& grid;
        int columns;
        int width;
    } cases[] = {
        {"agent counts: 9135 \\ 9", agentCounts, 9, 1015},
        {"agent durations", agentDurations, 9, 1015},
        {"group durations: 9135 \\ 10", lineDurations, 10, 913},
        {"qualifications: 9135 / 11.3", qualif[2], 11, 808},
        {"group counts: nine shares of what column 0 leaves (960)", lineCounts, 10, 908},
        {"group counts after a column 0 of 900", narrowFirst, 10, 915},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.grid.Cols(), c.columns);
        for (int col = 0; col < c.columns; ++col)
            EXPECT_EQ(c.grid.ColWidth(col), c.width) << col;
        // Row 0 is made three default rows high to hold the headings, and row 1 keeps the default
        // height.
        EXPECT_EQ(c.grid.RowHeight(0), 3 * GridModel::defaultRowHeight);
        EXPECT_EQ(c.grid.RowHeight(1), GridModel::defaultRowHeight);
    }
}

TEST_F(TableLayout, HeadingsComeFromTheLanguageFileAndAMissingOneReadsAsAStar)
{
    GridModel agentCounts, agentDurations, lineCounts, lineDurations;
    agentCounts.setCols(9);
    agentDurations.setCols(9);
    lineCounts.setCols(10);
    tables.SetAgentCountHeaders(agentCounts);
    tables.SetAgentDurationHeaders(agentDurations);
    tables.SetLineCountHeaders(lineCounts);
    tables.SetLineDurationHeaders(lineDurations);

    // Headings run from column 1 in the counts tables, but from column 0 in the agent durations
    // table. Every table's row 1 reads the L23 total label.
    EXPECT_EQ(rowText(agentCounts, 0), "|ACD|Arrivés|Départ|*|Absence|Travail|Service|Retrait");
    EXPECT_EQ(rowText(agentDurations, 0),
              "Durée|Moy ACD|Moy sonn|Moy autre|Cumul occ|Cumul ACD|Cumul autre|Cumul abs|Cumul trav");
    EXPECT_EQ(rowText(lineCounts, 0), "|Entrants|Servis|Attente|S1|S2|Dissuasion|Abandon|Fermeture|Débord");
    EXPECT_EQ(rowText(lineDurations, 0), "|Occ|Achem|Att|Sonn|Conv|Aband|Nb aband|Sortie|Report");
    for (const GridModel* grid : {&agentCounts, &agentDurations, &lineCounts, &lineDurations})
        EXPECT_EQ(grid->TextMatrix(1, 0), "Totaux");
}

// Only language number 1 takes T31 from the file. Number 0, or a number that cannot be read, falls
// back to the built-in "Qualification" without looking at the file.
TEST_F(TableLayout, TheQualificationWordIsBuiltInForTheFirstLanguageOnly)
{
    const struct {
        const char* languageNumber;
        const char* word;
    } cases[] = {
        {"0", "Qualification"}, // whatever the file holds
        {"1", "Motif"},
        {"fr", "Qualification"}, // no number: the first language
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.languageNumber);
        state.languageNumber = QString::fromLatin1(c.languageNumber);
        std::array<GridModel, 3> grids;
        for (GridModel& grid : grids)
            grid.setCols(11);
        tables.SetQualifGridHeaders(grids);
        for (const GridModel& grid : grids) {
            // Each heading is the word, two spaces, "N° " and the column number, in all three
            // qualification tables.
            EXPECT_EQ(grid.TextMatrix(0, 1), QString::fromUtf8(c.word) + QStringLiteral("  N° 1"));
            EXPECT_EQ(grid.TextMatrix(0, 10), QString::fromUtf8(c.word) + QStringLiteral("  N° 10"));
            EXPECT_EQ(grid.TextMatrix(0, 0), "");
            EXPECT_EQ(grid.TextMatrix(1, 0), "Totaux");
        }
    }
}

TEST_F(TableLayout, TheShippedLanguageFilesHoldEveryHeading)
{
    for (const QString& file : {QStringLiteral("ihm_lg00.txt"), QStringLiteral("ihm_lg01.txt")}) {
        SCOPED_TRACE(file.toStdString());
        // The language files shipped with the program are copied into the program folder and
        // checked the same way. A "*" anywhere in rows 0 or 1 would mean a missing key.
        TestEnv::shipToProgramDir(file);
        state.language = LoadLanguageFile(TestEnv::programDir() + QLatin1Char('/') + file);
        state.languageNumber = QStringLiteral("1");
        GridModel agentCounts, agentDurations, lineCounts, lineDurations;
        std::array<GridModel, 3> qualif;
        agentCounts.setCols(9);
        agentDurations.setCols(9);
        lineCounts.setCols(10);
        for (GridModel& grid : qualif)
            grid.setCols(11);
        tables.SetAgentCountHeaders(agentCounts);
        tables.SetAgentDurationHeaders(agentDurations);
        tables.SetLineCountHeaders(lineCounts);
        tables.SetLineDurationHeaders(lineDurations);
        tables.SetQualifGridHeaders(qualif);
        for (const GridModel* grid : {&agentCounts, &agentDurations, &lineCounts, &lineDurations, &qualif[0]}) {
            for (int row : {0, 1})
                EXPECT_FALSE(rowText(*grid, row).split('|').contains("*")) << rowText(*grid, row).toStdString();
        }
    }
}

// ---------------------------------------------------------------- values

const QString kGroupJob = QStringLiteral("G:True,False,False,False,False,False,False,False P:1 Grp$IP$srv");
const QString kAgentJob = QStringLiteral("G:True,False,False,False,False,False,False,False P:1 Ag:1 Agt$IP$srv");

// The half hour that begins at the hour.
constexpr int at(int hour)
{
    // Day files count in half-hour slots, so the slot that starts at a given hour is twice that
    // hour: at(9) is slot 18.
    return 2 * hour;
}

// A print job over today's files in a local data folder of the test. The
// run's language text has no total label: row 1 reads "*" in column 0.
class TablesFromDayFiles : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        // The configuration points the data path at the test's temporary folder, so only the files
        // written by writeDay are read.
        writeConfig(QStringLiteral("[CONFIG]\nPath=%1\n").arg(data.path()));
    }

    void writeDay(const DayScenario& day)
    {
        const QString stat = data.path() + "/trace/acd_stat";
        const QString qualif = data.path() + "/trace/acd_qualif";
        QDir().mkpath(stat);
        QDir().mkpath(qualif);
        // Counts and qualifications go in separate folders under trace, with the same day name and
        // the extensions .sta and .qlf. ASSERT returns from writeDay only, so the calling test
        // keeps running after a failed write.
        ASSERT_TRUE(StatWriter::writeSta(stat + "/2024_04_01.sta", day));
        ASSERT_TRUE(StatWriter::writeQlf(qualif + "/2024_04_01.qlf", day));
    }

    // The hours of both kinds of job: hourly or half-hourly, first to last hour.
    void setHours(bool byHour, int first, int last)
    {
        // Group and agent jobs each read their own settings, so both get the same hours. Unlike
        // the TableLayout fixture, HHMax names the last hour itself: 9 to 11 gives the 09:00,
        // 10:00 and 11:00 slots.
        for (const QString& app : {Imprelo::GroupApplication, Imprelo::AgentApplication}) {
            const auto set = [&app](const QString& key, const QString& value) {
                SettingsStore::SaveSetting(app, AutoPrint::GeneralSection, key, value);
            };
            set(AutoPrint::Opt1HeureKey, byHour ? "True" : "False");
            set(AutoPrint::Opt24HeureKey, "False");
            set(AutoPrint::HHMinKey, QString::number(first));
            set(AutoPrint::HHMaxKey, QString::number(last));
        }
    }

    JobOutcome runJob(const QString& job)
    {
        // Each job runs from a fresh run state, so several runs in one test do not share one.
        freshState();
        return run(job);
    }

    // Rows first to last of a grid, as "|"-joined texts.
    static QStringList rows(const GridModel& grid, int first, int last)
    {
        QStringList out;
        for (int r = first; r <= last; ++r)
            out << rowText(grid, r);
        return out;
    }

    TwoDigitHours formats;
    QTemporaryDir data;
};

// Group 1: at 09:00 7 calls, 5 served, 2 waited 50 s, 1 forwarded; at 10:00
// 3 calls, none served, 3 waited 90 s and abandoned after 60 s; 11:00 nothing.
DayScenario groupDay()
{
    // Waited counts only the calls that waited, so the two-call wait of 50 s gives a mean of 25 s
    // at 09:00. At 10:00, 60 s of abandon wait over 3 abandons gives 00:00:20.
    DayScenario d;
    d.group(at(9), 1) = {.Incoming = 7, .Served = 5, .Waited = 2, .WaitedOverS1 = 1,
                         .BusySeconds = 500, .WaitSeconds = 50, .RingSeconds = 50, .TalkSeconds = 400,
                         .ForwardCount = 1};
    d.group(at(10), 1) = {.Incoming = 3, .Waited = 3, .Abandoned = 3, .WaitSeconds = 90, .AbandonWaitSeconds = 60,
                          .AbandonWaitCount = 3};
    // Group 2 is in the file but the job selects only group 1, so its 50 calls must appear in no
    // cell.
    d.group(at(9), 2).Incoming = 50; // another group's calls count nowhere
    return d;
}

TEST_F(TablesFromDayFiles, GroupCountsDurationsAndPercentagesBySlot)
{
    writeDay(groupDay());
    setHours(true, 9, 11);
    ASSERT_EQ(runJob(kGroupJob), JobOutcome::Ready);
    const Imprelo::PrintGrids& g = grids;

    // In the total row, a count of zero is written as "0", while zero counts in slot rows stay
    // empty. The total sums the slots: 7 + 3 = 10 calls and 2 + 3 = 5 that waited.
    EXPECT_EQ(rows(g.Grid_Abs, 1, 4), QStringList({
                                          "*|10|5|5|1|0|0|3|0|0",
                                          "09:00|7|5|2|1|||||",
                                          "10:00|3||3||||3||",
                                          "11:00|||||||||", // a slot without calls: its label only
                                      }));
    // 10:00: no served call, so no mean wait either, though calls waited;
    // the total row's mean wait is 140 s / 5.
    EXPECT_EQ(rows(g.Grid_Dur, 1, 4), QStringList({
                                          "*|00:01:40|00:00:20|00:00:28|00:00:10|00:01:20|00:00:20|3||1",
                                          "09:00|00:01:40|00:00:20|00:00:25|00:00:10|00:01:20||||1",
                                          "10:00||||||00:00:20|3||",
                                          "11:00|||||||||",
                                      }));

    // The percentage table is filled from the counts already read. Column 1 keeps the count
    // itself, and every other value becomes a percentage of it.
    tables.FillLinePercentages(grids.Grid1);
    EXPECT_EQ(grids.Grid1.Cols(), 10);
    // Truncation, traced: 5/7 is 71.4 %, which prints as 71%; 2/7 is 28.6 %, which prints as 28%;
    // 1/7 is 14.3 %, which prints as 14%.
    EXPECT_EQ(rows(g.Grid1, 1, 4), QStringList({
                                       "*|10|50%|50%|10%|0%|0%|30%|0%|0%",
                                       "09:00|7|71%|28%|14%|||||", // 5 of 7, truncated
                                       "10:00|3||100%||||100%||",
                                       "11:00|||||||||",
                                   }));
}

// With no served call at all, the total row's mean wait is 90 s over the 3 calls that waited,
// which is 00:00:30.
TEST_F(TablesFromDayFiles, AGroupDayWithoutServedCallsStillShowsTheMeanWait)
{
    DayScenario d;
    d.group(at(10), 1) = {.Incoming = 3, .Waited = 3, .WaitSeconds = 90};
    writeDay(d);
    ASSERT_EQ(runJob(kGroupJob), JobOutcome::Ready);
    // The total row tests Waited alone; the count of abandons is always there.
    EXPECT_EQ(rowText(grids.Grid_Dur, 1), "*|||00:00:30||||0||");
    // The slot row gets no mean wait, as at 10:00 in the test above. With the hours left as the
    // settings give them, 10:00 falls on row 12.
    EXPECT_EQ(rowText(grids.Grid_Dur, 12), "10:00|||||||||");
}

// Agent 1 in group 1: at 09:00 2 ACD calls of 125 s talk and 10 s ringing,
// a short absence of 300 s and qualification 2 twice for 150 s; at 10:00
// wrap-up only.
DayScenario agentDay()
{
    DayScenario d;
    d.acd(at(9), 1, 1) = {.AcdCalls = 2, .AcdTalkSeconds = 125, .AcdRingSeconds = 10};
    d.own(at(9), 1).AbsenceCount = 1;
    d.own(at(9), 1).AbsenceSeconds = 300;
    d.own(at(10), 1).WrapUpCount = 1;
    d.own(at(10), 1).WrapUpSeconds = 45;
    // Agent 1 in group 1 took qualification code 2 twice, for 150 s together, in the 09:00 slot.
    d.qualif(at(9), 1, 1, 2) = {2, 150};
    return d;
}

TEST_F(TablesFromDayFiles, AgentCountsAndDurationsBySlot)
{
    writeDay(agentDay());
    setHours(true, 9, 10);
    ASSERT_EQ(runJob(kAgentJob), JobOutcome::Ready);

    // Wrap-up counts as work, in column 6, and the short absence goes in column 5. The total row
    // again writes zeros where slot rows stay empty.
    EXPECT_EQ(rows(grids.Grid_Abs, 1, 3), QStringList({
                                              "*|2|0|0|0|1|1|0|0",
                                              "09:00|2||||1|||",
                                              "10:00||||||1||",
                                          }));
    // 125 s for 2 calls: 62 s. No other or outgoing call: "0" in the total's column 3.
    EXPECT_EQ(rows(grids.Grid_Dur, 1, 3),
              QStringList({
                  "*|00:01:02|00:00:05|0|00:02:15|00:02:05|00:00:00|00:05:00|00:00:45",
                  "09:00|00:01:02|00:00:05||00:02:15|00:02:05||00:05:00|",
                  "10:00||||||||00:00:45", // no ACD call: no means
              }));
    EXPECT_EQ(grids.Grid_Dur.Cols(), 9);
}

// The three qualification tables hold counts, cumulated durations and mean durations, in that
// order. The mean for code 2 is 150 s / 2 = 75 s, shown as 00:01:15.
TEST_F(TablesFromDayFiles, QualificationCountsCumulatedAndMeanDurations)
{
    writeDay(agentDay());
    setHours(true, 9, 10);
    ASSERT_EQ(runJob(kAgentJob), JobOutcome::Ready);
    const auto& q = grids.Grid_qual;
    EXPECT_EQ(rows(q[0], 1, 3), QStringList({"*|0|2|0|0|0|0|0|0|0|0", "09:00||2||||||||", "10:00||||||||||"}));
    // A code without calls: the duration of 0 s when cumulated, "0" as a mean.
    EXPECT_EQ(rowText(q[1], 1), "*|00:00:00|00:02:30|00:00:00|00:00:00|00:00:00|00:00:00|00:00:00|00:00:00|00:00:00|00:00:00");
    EXPECT_EQ(rowText(q[1], 2), "09:00||00:02:30||||||||");
    EXPECT_EQ(rowText(q[2], 1), "*|0|00:01:15|0|0|0|0|0|0|0|0");
    EXPECT_EQ(rowText(q[2], 2), "09:00||00:01:15||||||||");
}

TEST_F(TablesFromDayFiles, NoQualifiedCallLeavesLabelsAndHeadingsOnly)
{
    DayScenario d = agentDay();
    d.qualif(at(9), 1, 1, 2) = {};
    writeDay(d);
    setHours(true, 9, 10);
    // A day with no qualified call still gives a ready job; only the qualification tables stay
    // empty.
    ASSERT_EQ(runJob(kAgentJob), JobOutcome::Ready); // the job prints all the same
    for (const GridModel& grid : grids.Grid_qual) {
        EXPECT_EQ(rowText(grid, 0), "|Qualification  N° 1|Qualification  N° 2|Qualification  N° 3|Qualification  N° 4|"
                                    "Qualification  N° 5|Qualification  N° 6|Qualification  N° 7|Qualification  N° 8|"
                                    "Qualification  N° 9|Qualification  N° 10");
        // Each table keeps its slot labels and its "*" total label, but every value cell is empty.
        EXPECT_EQ(rows(grid, 1, 3), QStringList({"*||||||||||", "09:00||||||||||", "10:00||||||||||"}));
    }
}

TEST_F(TablesFromDayFiles, HalfHoursFromEightToTenShowSlotsSixteenToNineteen)
{
    DayScenario d;
    // Slot t gets t calls, so the count also tells which half-hour slot a row came from.
    for (int t = 14; t < 22; ++t)
        d.group(t, 1).Incoming = t;
    writeDay(d);
    // Half hours from 8 to 9, inclusive, give slots 16 to 19, four rows after the headings and the
    // total row.
    setHours(false, 8, 9);
    ASSERT_EQ(runJob(kGroupJob), JobOutcome::Ready);
    ASSERT_EQ(grids.Grid_Abs.Rows(), 6);
    QStringList firstColumns;
    for (int r = 1; r < 6; ++r)
        firstColumns << grids.Grid_Abs.TextMatrix(r, 0) + ' ' + grids.Grid_Abs.TextMatrix(r, 1);
    // The total row holds the range's totals: 16 + 17 + 18 + 19.
    EXPECT_EQ(firstColumns, QStringList({"* 70", "08:00 16", "08:30 17", "09:00 18", "09:30 19"}));
}

// When no call falls in the range, the job ends as NoCalls: nothing is printed and the program is
// not ended. The whole-day range takes in the 15:00 calls and gives a ready job.
TEST_F(TablesFromDayFiles, ADayWithoutCallsInItsRangeEndsTheRunUnprinted)
{
    // Calls after 14:00 only; the agent has outgoing calls in the morning
    // but no ACD call in it.
    DayScenario d;
    // The agent's 08:00 outgoing and other calls do not count as calls here; only ACD calls or
    // group calls in the range do.
    d.group(at(15), 1) = {.Incoming = 4, .Served = 4};
    d.acd(at(15), 1, 1).AcdCalls = 4;
    d.own(at(8), 1).OutCalls = 3;
    d.own(at(8), 1).OtherCalls = 2;
    writeDay(d);

    const struct {
        const char* what;
        const QString& job;
        bool wholeDay;
        JobOutcome outcome;
    } cases[] = {
        {"groups, 8 to 10", kGroupJob, false, JobOutcome::NoCalls},
        {"agent, 8 to 10", kAgentJob, false, JobOutcome::NoCalls},
        {"groups, whole day", kGroupJob, true, JobOutcome::Ready},
        {"agent, whole day", kAgentJob, true, JobOutcome::Ready},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setHours(true, c.wholeDay ? 0 : 8, c.wholeDay ? 23 : 9);
        // The counts grid is cut to one row before each run, so the four rows found after a
        // NoCalls run show that the time column was rebuilt for 8 and 9.
        grids.Grid_Abs.setRows(1);
        EXPECT_EQ(runJob(c.job), c.outcome);
        if (c.outcome != JobOutcome::NoCalls)
            continue;
        // The counts grid as the time column left it.
        ASSERT_EQ(grids.Grid_Abs.Rows(), 4);
        for (int r = 1; r < 4; ++r) {
            for (int col = 1; col < grids.Grid_Abs.Cols(); ++col)
                EXPECT_EQ(grids.Grid_Abs.TextMatrix(r, col), "") << r << ' ' << col;
        }
    }
    // None of the four runs sends anything to the printer, the two whole-day Ready runs included,
    // and none ends the program.
    EXPECT_TRUE(printer.ops().isEmpty());
    EXPECT_EQ(programEnds, 0);
}

} // namespace
