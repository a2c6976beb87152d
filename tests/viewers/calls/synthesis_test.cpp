// The synthesis table of one day and of a period: rows, totals, the header
// text, the durations in order of value, the period's days read once with
// its progress, and a day the statistics server lacks.

#include "callsfixture.h"

#include "viewers/calls/callsynthesis.h"

#include "transfertestenv.h"

#include "support/dayindex.h"
#include "support/frmbarreload.h"

#include <QDir>
#include <QFile>
#include <QWidget>

using namespace CallsTest;

namespace {

const QDate kDay1(2025, 3, 3);
const QDate kDay2(2025, 3, 4);
const QDate kDay3(2025, 3, 5);

// Turns Latin-1 literals into one row of expected cell texts, to compare with rowTexts.
QStringList cells(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromLatin1(t);
    return list;
}

} // namespace

class SynthesisTest : public CallsFixture {
protected:
    // A new CallSynthesis is built for each run. Days, state, grid and texts belong to the fixture
    // and carry over between runs, and the tests depend on that.
    void daySynthesis() { CallSynthesis(days, state, grille, texts, language).BuildDaySynthesis(); }
    // progress may be null; the period build then reports its progress nowhere.
    void periodSynthesis(LoadProgress* progress = nullptr)
    {
        CallSynthesis(days, state, grille, texts, language, progress).BuildPeriodSynthesis();
    }
};

TEST_F(SynthesisTest, OneDayRowsTotalsAndHeader)
{
    // Worked case: with T1 60 and T2 180, calls of 200, 0 and 40 s give 3 calls. Two are short (0
    // and 40 <= 60) and one is long (200 >= 180). Total 240 s = 0:04:00, mean 80 s = 0:01:20,
    // longest 0:03:20, shortest 0:00:00. The total row leaves longest and shortest blank.
    const struct {
        const char* name;
        QList<int> lines;
        QList<DayWriters::CallRecord> calls;
        // When T2 <= T1 (200 and 40), a call can count as both short and long. Here all three
        // calls are short, and 200 and 40 are long, so short plus long exceeds the number of
        // calls.
        int t1, t2;
        QList<QStringList> rows; // from row 1, the total row
        // 3 + 4 = 7 s over 2 calls gives a mean of 3 s, with the half dropped. 100000 + 99999 =
        // 199999 s = 55:33:19, so hours can run past two digits.
        const char* thresholds;  // the header's last line
    } cases[] = {
        {"no line ticked", {}, {call(1, "09:00:00", 30)}, 60, 180, {cells({"Total", "0", "0", "0", "", "", "", ""})},
         "T1 = 0:01:00  &  T2 = 0:03:00"},
        {"0, 40 and 200 s",
         {1},
         {call(1, "09:00:00", 200), call(1, "09:10:00", 0), call(1, "09:20:00", 40)},
         60,
         180,
         {cells({"Total", "3", "2", "1", "0:04:00", "0:01:20", "", ""}),
          cells({"01", "3", "2", "1", "0:04:00", "0:01:20", "0:03:20", "0:00:00"})},
         "T1 = 0:01:00  &  T2 = 0:03:00"},
        {"a call counting as short and long when T2 <= T1",
         {1},
         {call(1, "09:00:00", 200), call(1, "09:10:00", 0), call(1, "09:20:00", 40)},
         200,
         40,
         {cells({"Total", "3", "3", "2", "0:04:00", "0:01:20", "", ""}),
          cells({"01", "3", "3", "2", "0:04:00", "0:01:20", "0:03:20", "0:00:00"})},
         "T1 = 0:03:20  &  T2 = 0:00:40"},
        {"calls on 01 only",
         {1, 2},
         {call(1, "09:00:00", 30), call(1, "10:00:00", 200)},
         60,
         180,
         {cells({"Total", "2", "1", "1", "0:03:50", "0:01:55", "", ""}),
          cells({"01", "2", "1", "1", "0:03:50", "0:01:55", "0:03:20", "0:00:30"}),
          cells({"02", "0", "0", "0", "", "", "", ""})},
         "T1 = 0:01:00  &  T2 = 0:03:00"},
        {"no thresholds",
         {1},
         {call(1, "09:00:00", 0), call(1, "10:00:00", 500)},
         0,
         0,
         {cells({"Total", "2", "0", "0", "0:08:20", "0:04:10", "", ""}),
          cells({"01", "2", "0", "0", "0:08:20", "0:04:10", "0:08:20", "0:00:00"})},
         "T1 = 0:00:00  &  T2 = "},
        {"mean dropping the remainder",
         {1},
         {call(1, "09:00:00", 3), call(1, "10:00:00", 4)},
         0,
         0,
         {cells({"Total", "2", "0", "0", "0:00:07", "0:00:03", "", ""}),
          cells({"01", "2", "0", "0", "0:00:07", "0:00:03", "0:00:04", "0:00:03"})},
         "T1 = 0:00:00  &  T2 = "},
        {"durations in order of value beyond five digits",
         {1},
         {call(1, "09:00:00", 100000), call(1, "10:00:00", 99999)},
         0,
         100000,
         {cells({"Total", "2", "0", "1", "55:33:19", "27:46:39", "", ""}),
          cells({"01", "2", "0", "1", "55:33:19", "27:46:39", "27:46:40", "27:46:39"})},
         "T1 = 0:00:00  &  T2 = 27:46:40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the day index keeps days from earlier cases out; the grid and state are reused
        // from case to case.
        days.DayIndex() = DayTable();
        addDay(kDay1, c.calls);
        tickLines(c.lines);
        state.T1 = c.t1;
        state.T2 = c.t2;
        state.Choix_Jour = {dayLabel(kDay1)};
        daySynthesis();

        // Row 0 is the header, and "Ligne" heads the per-line layout.
        EXPECT_EQ(grille.TextMatrix(0, 0), QStringLiteral("Ligne"));
        ASSERT_EQ(grille.Rows(), 1 + c.rows.size());
        for (int r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(rowTexts(grille, r + 1), c.rows[r]) << "row " << r + 1;
        // The day header is the day label, the hours (the whole day here), the line criteria
        // caption, then the thresholds line. When T2 is 0 that line ends with "T2 = " and nothing
        // after it, while T1 still prints 0:00:00.
        EXPECT_EQ(texts.Text1, dayLabel(kDay1) + QStringLiteral("\r\nHoraires = 00:00 - 23:59\r\n")
                                   + state.lineCriteriaCaption + QStringLiteral("\r\n")
                                   + QLatin1String(c.thresholds));
    }
}

TEST_F(SynthesisTest, PerApplicationWithinTheHoursAndTheLastQueryText)
{
    // With hours 8 to 18, only 08:00:00 and 17:59:59 count: 07:59:59 and 18:00:00 fall outside,
    // and application 5 is not in the list. So 111 keeps only its 20 s call and 172 its 30 s call.
    addDay(kDay1, {call(1, "07:59:59", 10, 111), call(2, "08:00:00", 20, 111), call(3, "17:59:59", 30, 172),
                   call(4, "18:00:00", 40, 111), call(5, "12:00:00", 50, 5)});
    // criteriaMode 0 builds one row per entry of List_reel_appli, shown by its leading number.
    state.criteriaMode = 0;
    state.List_reel_appli = {QStringLiteral("111 Accueil"), QStringLiteral("172 $ SAV"), QStringLiteral("200 Vide")};
    state.hours = {8, 18};
    state.Choix_Jour = {dayLabel(kDay1)};
    daySynthesis();

    EXPECT_EQ(grille.TextMatrix(0, 0), QStringLiteral("Application"));
    // Header, total and one row for each of the three applications make 5 rows. Application 200
    // has no calls, so its duration cells stay blank.
    ASSERT_EQ(grille.Rows(), 5);
    EXPECT_EQ(rowTexts(grille, 2), cells({"111", "1", "0", "0", "0:00:20", "0:00:20", "0:00:20", "0:00:20"}));
    EXPECT_EQ(rowTexts(grille, 3), cells({"172", "1", "0", "0", "0:00:30", "0:00:30", "0:00:30", "0:00:30"}));
    EXPECT_EQ(rowTexts(grille, 4), cells({"200", "0", "0", "0", "", "", "", ""}));
    EXPECT_TRUE(texts.Text1.contains(QStringLiteral("\r\nHoraires = 08:00 - 17:59\r\nApplication = \r\n")));
    // The last query is the one for 200, the last row. Its hour bounds are strict and lie one
    // second outside the range, so 08:00:00 to 17:59:59 is taken.
    EXPECT_EQ(days.lastQueryText(),
              QStringLiteral("select Time from voie.txt WHERE Application = 200 AND Heure < #18:00:00# "
                             "AND Heure > #07:59:59# "));
}

// A call whose line is 0 or below is still a call of its application: the
// per-application rows and total count it, the per-line ones cannot place it.
TEST_F(SynthesisTest, ACallWithoutAValidLineCountsForItsApplicationOnly)
{
    // Application 111 has 100 + 200 + 300 = 600 s = 0:10:00 over 3 calls, mean 0:03:20. The total
    // is 650 s over 4 calls, mean 162 s = 0:02:42.
    addDay(kDay1, {call(1, "09:00:00", 100, 111), call(0, "10:00:00", 200, 111), call(-2, "11:00:00", 300, 111),
                   call(0, "12:00:00", 50, 172)});
    state.Choix_Jour = {dayLabel(kDay1)};
    // Hours 0 to 24 take in the whole day.
    state.hours = {0, 24};

    state.criteriaMode = 0;
    state.List_reel_appli = {QStringLiteral("111 Accueil"), QStringLiteral("172 $ SAV")};
    daySynthesis();
    ASSERT_EQ(grille.Rows(), 4);
    EXPECT_EQ(rowTexts(grille, 1), cells({"Total", "4", "0", "0", "0:10:50", "0:02:42", "", ""}));
    EXPECT_EQ(rowTexts(grille, 2), cells({"111", "3", "0", "0", "0:10:00", "0:03:20", "0:05:00", "0:01:40"}));
    EXPECT_EQ(rowTexts(grille, 3), cells({"172", "1", "0", "0", "0:00:50", "0:00:50", "0:00:50", "0:00:50"}));

    state.criteriaMode = 1;
    tickLines({1, 2});
    daySynthesis();
    ASSERT_EQ(grille.Rows(), 4);
    EXPECT_EQ(grille.TextMatrix(1, 1), "1");
    EXPECT_EQ(rowTexts(grille, 2).mid(0, 2), cells({"01", "1"}));
}

TEST_F(SynthesisTest, ADayOutsideTheIndexKeepsTheTotalsAndHeader)
{
    addDay(kDay1, {call(1, "09:00:00", 30)});
    tickLines({1});
    state.Choix_Jour = {dayLabel(kDay1)};
    daySynthesis();
    // The total and header are kept from a day that loads, to compare after the next build.
    const QStringList total = rowTexts(grille, 1);
    const QString header = texts.Text1;

    state.Choix_Jour = {dayLabel(kDay2)}; // never entered in the day index
    // The build leaves only the header and total rows, and both the total row and the header text
    // keep the previous build's values.
    daySynthesis();
    EXPECT_EQ(grille.Rows(), 2);
    EXPECT_EQ(rowTexts(grille, 1), total);
    EXPECT_EQ(texts.Text1, header);
}

TEST_F(SynthesisTest, AFailedCopyNeverShowsThePreviousDay)
{
    addDay(kDay1, {call(1, "09:00:00", 30), call(1, "10:00:00", 60)});
    // This day is in the index but has no file, so its copy fails.
    addDay(kDay2, {}, false); // in the index, no file
    tickLines({1});
    state.Choix_Jour = {dayLabel(kDay1)};
    daySynthesis();
    ASSERT_EQ(grille.TextMatrix(2, 1), QStringLiteral("2"));

    state.Choix_Jour = {dayLabel(kDay2)};
    // The line row is reset to zeros and blanks and the total to 0, instead of keeping kDay1's two
    // calls.
    daySynthesis();
    EXPECT_EQ(rowTexts(grille, 2), cells({"01", "0", "0", "0", "", "", "", ""}));
    EXPECT_EQ(grille.TextMatrix(1, 1), QStringLiteral("0"));
}

TEST_F(SynthesisTest, OneDayPeriodGivesTheDayFiguresUnderThePeriodHeader)
{
    addDay(kDay1, {call(1, "09:00:00", 200), call(1, "09:10:00", 0), call(2, "09:20:00", 40)});
    tickLines({1, 2});
    state.T1 = 60;
    state.T2 = 180;
    state.Choix_Jour = {dayLabel(kDay1)};
    // The one-day figures are kept to compare with the period build of the same day.
    daySynthesis();
    QList<QStringList> dayRows;
    for (int r = 1; r < grille.Rows(); ++r)
        dayRows << rowTexts(grille, r);

    RecordedProgress progress;
    periodSynthesis(&progress);
    ASSERT_EQ(grille.Rows(), 1 + dayRows.size());
    for (int r = 1; r < grille.Rows(); ++r)
        EXPECT_EQ(rowTexts(grille, r), dayRows[r - 1]);
    // The period header differs from the day header: hours first, then the lines, then the
    // thresholds with a single space before "&". Each day's label follows, with " - " after it.
    EXPECT_EQ(texts.Text1, QStringLiteral("Horaires = 00:00 - 23:59\r\nLigne = 01  02\r\n"
                                          "T1 = 0:01:00 &  T2 = 0:03:00\r\n")
                               + dayLabel(kDay1) + QStringLiteral(" - "));
    const QString label = dayLabel(kDay1);
    // For each ticked line the progress opens, shows "n/2 : day", steps once for the single day,
    // then closes.
    EXPECT_EQ(progress.events, (QStringList{QStringLiteral("open 0"), QStringLiteral("label 1/2 : ") + label,
                                            QStringLiteral("step"), QStringLiteral("close"), QStringLiteral("open 0"),
                                            QStringLiteral("label 2/2 : ") + label, QStringLiteral("step"),
                                            QStringLiteral("close")}));
}

TEST_F(SynthesisTest, PeriodTakesTheShortestAndLongestOverItsDays)
{
    addDay(kDay1, {call(1, "09:00:00", 12), call(1, "10:00:00", 100), call(2, "10:00:00", 40000)});
    addDay(kDay2, {call(1, "09:00:00", 5), call(1, "10:00:00", 300), call(2, "10:00:00", 50000)});
    tickLines({1, 2, 3});
    state.T1 = 12;
    state.T2 = 300;
    state.Choix_Jour = {dayLabel(kDay1), dayLabel(kDay2)};
    periodSynthesis();

    ASSERT_EQ(grille.Rows(), 5);
    EXPECT_EQ(rowTexts(grille, 2), cells({"01", "4", "2", "1", "0:06:57", "0:01:44", "0:05:00", "0:00:05"}));
    // Calls all longer than 32767 s show their own shortest.
    EXPECT_EQ(rowTexts(grille, 3), cells({"02", "2", "0", "2", "25:00:00", "12:30:00", "13:53:20", "11:06:40"}));
    EXPECT_EQ(rowTexts(grille, 4), cells({"03", "0", "0", "0", "", "", "", ""}));
    // The total is 6 calls of 90417 s = 25:06:57, mean 15069 s = 4:11:09. The long calls are 300,
    // 40000 and 50000, which makes 3.
    EXPECT_EQ(rowTexts(grille, 1), cells({"Total", "6", "2", "3", "25:06:57", "4:11:09", "", ""}));
}

TEST_F(SynthesisTest, NoChosenLineShowsNoProgressAndZeroTotals)
{
    addDay(kDay1, {call(1, "09:00:00", 30)});
    tickLines({});
    state.Choix_Jour = {dayLabel(kDay1)};
    RecordedProgress progress;
    periodSynthesis(&progress);
    // With no line ticked there is nothing to step through, so the progress is never opened.
    EXPECT_TRUE(progress.events.isEmpty());
    EXPECT_EQ(rowTexts(grille, 1), cells({"Total", "0", "0", "0", "", "", "", ""}));
    // Only the header and total rows remain.
    EXPECT_EQ(grille.Rows(), 2);
}

TEST_F(SynthesisTest, PeriodOverAServerThatLacksTheMiddleDay)
{
    QTemporaryDir served;
    // Only kDay1 and kDay3 are served; kDay2 is missing on the server.
    for (const QDate& d : {kDay1, kDay3}) {
        const QList<DayWriters::CallRecord> calls = {call(1, "09:00:00", d == kDay1 ? 60 : 90),
                                                     call(2, "11:00:00", 30)};
        // Each record takes the date of the file it is written into.
        QList<DayWriters::CallRecord> dated = calls;
        for (auto& c : dated)
            c.date = d;
        TransferTest::writeRemote(served.path(),
                                  QStringLiteral("appel/") + d.toString(QStringLiteral("yyyy_MM_dd.lgn")),
                                  DayWriters::lgnBytes(dated), TransferTest::localTime(2025, 3, 6, 23, 55, 0));
    }
    LoopbackFtpServer server;
    ASSERT_TRUE(server.start(served.path(), TransferTest::kUser, TransferTest::kPassword));
    StatTransfer transfer;
    TransferTest::useFtp(transfer, server.port());
    // All three days are in the index with no local file, so each must come from the server.
    for (const QDate& d : {kDay1, kDay2, kDay3})
        addDay(d, {}, false);
    days.setServerMode(true);
    days.setTransfer(&transfer);
    tickLines({1, 2});
    state.Choix_Jour = {dayLabel(kDay1), dayLabel(kDay2), dayLabel(kDay3)};

    RecordedProgress progress;
    periodSynthesis(&progress);

    EXPECT_EQ(rowTexts(grille, 2), cells({"01", "2", "0", "0", "0:02:30", "0:01:15", "0:01:30", "0:01:00"}));
    EXPECT_EQ(rowTexts(grille, 3), cells({"02", "2", "0", "0", "0:01:00", "0:00:30", "0:00:30", "0:00:30"}));
    EXPECT_TRUE(texts.Text1.endsWith(dayLabel(kDay1) + QStringLiteral(" - ") + dayLabel(kDay2)
                                     + QStringLiteral(" - ") + dayLabel(kDay3) + QStringLiteral(" - ")));
    // The two days fetched; the progress runs line by line and day by day.
    EXPECT_EQ(server.count(QStringLiteral("RETR")), 2);
    // Each of the two lines steps once for each of the three days, failed day included: 2 × 3 = 6.
    EXPECT_EQ(progress.events.count(QStringLiteral("step")), 6);
    EXPECT_EQ(progress.events.count(QStringLiteral("open 2")), 2);
    EXPECT_TRUE(progress.events.contains(QStringLiteral("label 2/2 : ") + dayLabel(kDay3)));
    EXPECT_EQ(days.lastQueryText(), QStringLiteral("select Time from voie.txt WHERE Line = 02 "));
    // The transfer object is local to this test, so days must stop pointing at it before it goes.
    days.setTransfer(nullptr);
}

TEST_F(SynthesisTest, TheProgressWindowRunsOverTheMainWindowAndLetsItGo)
{
    addDay(kDay1, {call(1, "09:00:00", 30)});
    addDay(kDay2, {call(1, "09:00:00", 40)});
    tickLines({1, 2});
    state.Choix_Jour = {dayLabel(kDay1), dayLabel(kDay2)};
    QWidget mainWindow;
    mainWindow.show();
    frmBarreLoad bar;
    // The progress drives bar and shows it over mainWindow.
    BarreLoadProgress progress(bar, &mainWindow);
    periodSynthesis(&progress);

    EXPECT_EQ(bar.labelText(), QStringLiteral("> 2/2 : ") + dayLabel(kDay2));
    EXPECT_EQ(bar.stepsDone(), 2);
    // After the period build the bar is hidden and the main window is enabled again. The label
    // holds the last line and the last day.
    EXPECT_FALSE(bar.isVisible());
    EXPECT_TRUE(mainWindow.isEnabled());
    // The total counts one call from each of the two days.
    EXPECT_EQ(grille.TextMatrix(1, 1), QStringLiteral("2"));
}
