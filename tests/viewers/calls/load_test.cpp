// The calls window's load over generated local trees and a loopback FTP
// server: the saved choices restored with their fallbacks, the days and
// months listed, the applications of the newest days, the first results and
// chart, and the ways the load ends without a window.

#include "appelfixture.h"

#include "viewers/calls/appelwindows.h"
#include "viewers/calls/callsload.h"

#include "viewers/kit/daychoicecontrols.h"
#include "viewers/kit/keyedstatusbar.h"

#include "support/dayindex.h"
#include "support/mdlftp.h"

#include "platform/messagebox.h"
#include "platform/messageloop.h"

#include "loopbackservers.h"
#include "transfertestenv.h"
#include "tests/viewers/common/duringfetch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <functional>

using namespace AppelTest;

namespace {

const QDate kDay(2025, 3, 5);

// The texts of every entry of a combo box, in list order.
QStringList items(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

class CallsLoad : public AppelFixture {
protected:
    // The ticked lines as the window holds them: two-digit texts, sorted.
    QStringList tickedLines() const { return window->state().List_voie; }
};

} // namespace

TEST_F(CallsLoad, SavedChoicesComeBackWithTheirFallbacks)
{
    // The lines used when no Voie key is ticked.
    const QStringList firstFour{"01", "02", "03", "04"};
    // Every line key set to 0 still gives the default four lines, not an empty list.
    QList<QPair<QString, QString>> allZero;
    for (int i = 1; i <= 32; ++i)
        allZero.append({"Voie" + QString::number(i), "0"});
    // A stored hour out of range, a range the wrong way round, or values that aren't numbers fall
    // back to 0 to 24, hour slots and thresholds of 0. The range option itself is kept when
    // Periode_24H says so. In the last case, line3, couleur2, graph1 and col4 pick the grids,
    // palette, chart and column 5, that is index + 1.
    const struct {
        const char* what;
        QList<QPair<QString, QString>> settings;
        bool wholeDay;
        bool hourSlots;
        int hourMin, hourMax;
        QStringList lines;
        int T1, T2;
        int gridLines, palette, chartType, column;
    } cases[] = {
        {"first start", {}, true, true, 0, 24, firstFour, 0, 0, Graph::HorizontalGrid, Graph::ColourPalette,
         Graph::FlatBars, 1},
        {"half hours", {{"ParHeure", "0"}}, true, false, 0, 24, firstFour, 0, 0, 1, 0, Graph::FlatBars, 1},
        {"an hour range", {{"Periode_24H", "0"}, {"Hour_min", "8"}, {"Hour_max", "17"}}, false, true, 8, 17,
         firstFour, 0, 0, 1, 0, Graph::FlatBars, 1},
        {"line 7 alone", {{"Voie7", "1"}}, true, true, 0, 24, {"07"}, 0, 0, 1, 0, Graph::FlatBars, 1},
        {"every line key 0", allZero, true, true, 0, 24, firstFour, 0, 0, 1, 0, Graph::FlatBars, 1},
        {"hour 30 stored", {{"Periode_24H", "0"}, {"Hour_min", "30"}}, false, true, 0, 24, firstFour, 0, 0, 1, 0,
         Graph::FlatBars, 1},
        {"range the wrong way", {{"Periode_24H", "0"}, {"Hour_min", "17"}, {"Hour_max", "8"}}, false, true, 0, 24,
         firstFour, 0, 0, 1, 0, Graph::FlatBars, 1},
        {"no numbers", {{"Periode_24H", "x"}, {"ParHeure", "y"}, {"T1 = ", "abc"}}, true, true, 0, 24, firstFour, 0,
         0, 1, 0, Graph::FlatBars, 1},
        {"thresholds and options",
         {{"T1 = ", "20"}, {"T2 = ", "300"}, {"line3", "True"}, {"couleur2", "True"}, {"graph1", "True"},
          {"col4", "True"}, {"Voie2", "1"}, {"Voie31", "1"}},
         true, true, 0, 24, {"02", "31"}, 20, 300, Graph::BothGrids, Graph::GreyPalette, Graph::Pie3D, 5},
    };
    addDay(kDay, {call(1, 9, 0, 60)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The section is emptied for each case, so no key carries over from the case before.
        SettingsStore::DeleteSetting(ViewerKit::statisticsSettings, "Appels");
        for (const auto& [key, value] : c.settings)
            save(key, value);
        load();
        ASSERT_EQ(program.loaded, 1);
        EXPECT_EQ(checked("Option_periode(0)"), c.wholeDay);
        EXPECT_EQ(checked("option_heure(1)"), c.hourSlots);
        EXPECT_EQ(checked("option_heure(0)"), !c.hourSlots);
        EXPECT_EQ(window->state().hours.Hour_min, c.hourMin);
        EXPECT_EQ(window->state().hours.Hour_max, c.hourMax);
        EXPECT_EQ(tickedLines(), c.lines);
        EXPECT_EQ(window->state().T1, c.T1);
        EXPECT_EQ(window->state().T2, c.T2);
        const GraphState& chart = window->Graph2().drawnState();
        EXPECT_EQ(chart.gridLines, c.gridLines);
        EXPECT_EQ(chart.palette, c.palette);
        EXPECT_EQ(window->Graph2().settings().chartType, c.chartType);
        EXPECT_EQ(window->state().chartedColumn, c.column);
        // The three stat boxes are unchecked after every one of these loads.
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(control<QCheckBox>(QString("stat(%1)").arg(i))->isChecked());
        EXPECT_TRUE(window->state().perLine());
    }
}

TEST_F(CallsLoad, TheNewestDayIsComputedAndChartedOnFirstStart)
{
    addDay(kDay.addDays(-1), {call(1, 9, 0, 60)});
    addDay(kDay, {call(1, 9, 0, 60), call(2, 10, 0, 0), call(2, 11, 0, 30), call(9, 11, 0, 30)});
    load();
    ASSERT_EQ(program.loaded, 1);
    // The day table's row 1 is kDay, the newer of the two indexed days, so index 1 is current in
    // both day lists and the period is 1 to 1.
    const QString newest = window->dayTable().row(1).longLabel;
    EXPECT_EQ(window->state().Choix_Jour, QStringList{newest});
    EXPECT_EQ(window->StatusBar1().panelText(FstatApl::dayPanel), newest);
    EXPECT_EQ(window->StatusBar1().panelText(FstatApl::criteriaPanel),
              (text("FAppel", "L16") + " = ").left(4) + ": 01 - 04");
    EXPECT_EQ(control<QComboBox>("liste_jour")->currentIndex(), 1);
    EXPECT_EQ(control<QComboBox>("list_mensuel(0)")->currentIndex(), 1);
    EXPECT_EQ(window->days().choice().periodFrom, 1);
    EXPECT_EQ(window->days().choice().periodTo, 1);
    // Lines 01 to 04: line 9 is not counted; line 2's lost call is listed.
    EXPECT_EQ(window->Grille().TextMatrix(1, 1), "3");
    EXPECT_EQ(window->Grille().TextMatrix(2, 0), "01");
    EXPECT_EQ(window->GrilleAP().TextMatrix(1, 0), "1");
    // The bar chart of the calls column, its title above it, captions from the grid.
    EXPECT_EQ(window->Graph2().drawnState().chartType, Graph::FlatBars);
    EXPECT_EQ(window->Graph2().drawnState().points, 4); // one bar per ticked line
    EXPECT_FALSE(control<QLabel>("lblTitre")->text().isEmpty());
    // Option captions follow the grid header one column on: option 6 is header column 7.
    EXPECT_EQ(control("Option_col(6)")->text(), window->Grille().TextMatrix(0, 7));
    EXPECT_TRUE(window->Graph2().imageFile().endsWith("Q.R.N/image.wmf"));
    EXPECT_FALSE(control<QWidget>("picTitre")->isHidden());
    EXPECT_EQ(pauses, 0);
}

TEST_F(CallsLoad, TheApplicationListReadsTheNewestDaysEachApplicationOnce)
{
    const struct {
        const char* what;
        int days;
        // Each day d carries application 100 + d on two calls. The list takes the eight newest
        // days only, each application once, in number order.
        QStringList expected;
    } cases[] = {
        {"one day", 1, {"101 Day 1"}},
        {"two days: the newer", 2, {"102 Day 2"}},
        {"nine days: the eight newest", 9,
         {"102 Day 2", "103 Day 3", "104 Day 4", "105 Day 5", "106 Day 6", "107 Day 7", "108 Day 8", "109 Day 9"}},
        {"twenty days: the eight newest", 20,
         {"113 Day 13", "114 Day 14", "115 Day 15", "116 Day 16", "117 Day 17", "118 Day 18", "119 Day 19",
          "120 Day 20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The calls folder is cleared between cases, so the days don't add up.
        QDir(appel()).removeRecursively();
        QDir().mkpath(appel());
        for (int d = 1; d <= c.days; ++d)
            addDay(QDate(2025, 1, 1).addDays(d), {call(1, 9, 0, 60, 100 + d, QString("Day %1").arg(d)),
                                                  call(2, 9, 5, 60, 100 + d, QString("Day %1").arg(d))});
        load();
        EXPECT_EQ(items(control<QComboBox>("List_Appli")), c.expected);
        EXPECT_EQ(control<QListWidget>("List_reel_appli")->count(), 0);
    }
}

TEST_F(CallsLoad, ApplicationEntriesAreNumberedOnThreeDigitsAndTranslated)
{
    // 1500 rows: rows 1 to 1000 application 7, row 1001 application 9, the rest 8.
    QList<DayWriters::CallRecord> many;
    for (int r = 1; r <= 1500; ++r)
        many << call(1, 8 + r / 120, r % 60, 10, r <= 1000 ? 7 : r == 1001 ? 9 : 8, r == 1001 ? "" : "Accueil");
    addDay(kDay, many);
    addDay(kDay.addDays(-1), {call(1, 9, 0, 5, 12, "$SAV"), call(1, 9, 1, 5, 13, "$  Inconnu  "),
                              call(1, 9, 2, 5, 7, "Accueil")});
    addDay(kDay.addDays(-2), {call(1, 9, 0, 5, 500, "Jamais lu")});
    load();
    // Application 7 is listed once despite a thousand rows over two days. Row 1001's empty heading
    // gives "009 ", "$SAV" is translated, and an unknown "$" name shows "*". Application 8 of the
    // later rows and application 500 of the oldest day are expected not to be read.
    EXPECT_EQ(items(control<QComboBox>("List_Appli")),
              QStringList({"007 Accueil", "009 ", "012 " + text("VOIES_APP", "SAV"), "013 *"}));

    // Without a number the entry starts with a lone space, and a four-digit number is kept whole.
    EXPECT_EQ(::CallsLoad::applicationEntry(std::nullopt, "Sans numéro", french()), " Sans numéro");
    EXPECT_EQ(::CallsLoad::applicationEntry(1234, "Long", french()), "1234 Long");
}

TEST_F(CallsLoad, ADayThatCannotBeCopiedIsTriedSixTimesThenSkipped)
{
    // A separate day table on the calls folder, where only the middle day has a file; the older
    // day and kDay are indexed without one.
    CallDayTable days;
    days.setWorkFolder(appel());
    QFile::copy(TestEnv::programDir() + "/schema.ini", appel() + "/schema.ini");
    const QDate older = kDay.addDays(-2), middle = kDay.addDays(-1);
    addDay(middle, {call(1, 9, 0, 60, 21, "Lu")});
    QStringList labels;
    for (const QDate& d : {older, middle, kDay}) {
        labels << d.toString("yyyy-MM-dd");
        AddDayEntry(days.DayIndex(), d.toString("yyyy_MM_dd"), labels.last(), labels.last());
    }
    int counted = 0;
    // The callback runs each time a copy is tried again; only the middle day's application comes
    // back.
    EXPECT_EQ(::CallsLoad::readApplications(days, labels, french(), [&counted] { ++counted; }),
              QStringList{"021 Lu"});
    EXPECT_EQ(counted, 5);
}

TEST_F(CallsLoad, LocalDaysAreListedOnceByDateAndMonthsInStep)
{
    // Only names with underscores are listed. 2012-05-20, which exists only with dashes, is left
    // out, as are the ".gz" file and the name with month 13.
    addFile("2012_05_12.lgn", dayBytes(QDate(2012, 5, 12), {call(1, 9, 0, 60), call(1, 10, 0, 60)}));
    addFile("2012-05-12.lgn", dayBytes(QDate(2012, 5, 12), {call(1, 9, 0, 60), call(1, 10, 0, 60)}));
    addFile("2012-05-20.lgn", dayBytes(QDate(2012, 5, 20), {call(1, 9, 0, 60)}));
    addFile("2012_06_02.lgn", dayBytes(QDate(2012, 6, 2), {call(1, 9, 0, 60)}));
    addFile("2012_06_03.lgn.gz", "not read");
    addFile("2012_13_01.lgn", "no month 13");
    load();
    const QStringList labels = window->days().lists().longLabels;
    ASSERT_EQ(labels.size(), 2);
    // Days are shown as "yyyy/MM/dd", and the month list has one entry for each listed day's
    // month, in the same order.
    EXPECT_EQ(window->days().lists().Combo1, QStringList({"2012/05/12", "2012/06/02"}));
    EXPECT_EQ(items(control<QComboBox>("list_mois")).size(), 2);
    EXPECT_EQ(window->days().lists().lstNumMois, QStringList({"2012/05", "2012/06"}));
    // Month names come from the C locale set by the fixture.
    EXPECT_TRUE(items(control<QComboBox>("list_mois"))[0].startsWith(QLocale::c().monthName(5)));
    EXPECT_EQ(control<QComboBox>("list_mois")->currentIndex(), 1);

    // A period over both days counts the day given under two names once.
    control("option_jour(1)")->click();
    auto* from = control<QComboBox>("list_mensuel(0)");
    from->setCurrentIndex(0);
    emit from->activated(0);
    EXPECT_EQ(window->days().chosenDays(), labels);
    window->boutonsOJ_Click(0);
    EXPECT_EQ(window->Grille().TextMatrix(2, 0), "01");
    EXPECT_EQ(window->Grille().TextMatrix(2, 1), "3");
}

// A data folder copied from the statistics server's own disk names its
// folders in any case: the day folder is found as the manager finds it.
TEST_F(CallsLoad, TheDayFolderIsFoundWhateverItsCase)
{
    addFile("2012_05_12.lgn", dayBytes(QDate(2012, 5, 12), {call(1, 9, 0, 60), call(1, 10, 0, 60)}));
    QDir root(appel());
    root.cdUp();
    root.cdUp();
    // The root is two levels above the calls folder; both folder names are upper-cased before
    // loading.
    ASSERT_TRUE(root.rename("trace/appel", "trace/APPEL"));
    ASSERT_TRUE(root.rename("trace", "TRACE"));
    load();
    EXPECT_EQ(window->days().lists().Combo1, QStringList({"2012/05/12"}));
    EXPECT_EQ(window->Grille().TextMatrix(2, 1), "2");
}

TEST_F(CallsLoad, NoDayFileLeavesTheFlagAtZeroAndTheViewerEnds)
{
    addFile("2012-05-12.lgn", dayBytes(QDate(2012, 5, 12), {call(1, 9, 0, 60)}));
    addFile("2012_05_13.lgn.gz", "only a twin");
    MessageBoxScript boxes;
    AppelWindows windows(program);
    // With no underscore-named day file the start ends after one message box, and no main window
    // is made.
    EXPECT_EQ(CallsMain({"/GTV:" + program.start.dataFolder}, program, windows), CallsStartupOutcome::Ended);
    EXPECT_EQ(program.loaded, 0);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].prompt, text("Stat", "fichier"));
    EXPECT_EQ(boxes.shown()[0].title, text("FAppel", "F0"));
    EXPECT_EQ(windows.mainWindow(), nullptr);
}

TEST_F(CallsLoad, ADataFolderWithoutCallsFilesOnlySaysSo)
{
    // No "trace/appel" under the data folder: the program's own "schema.ini"
    // is not the one to blame.
    ASSERT_TRUE(QDir(appel()).removeRecursively());
    MessageBoxScript boxes;
    AppelWindows windows(program);
    EXPECT_EQ(CallsMain({"/GTV:" + program.start.dataFolder}, program, windows), CallsStartupOutcome::Ended);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].prompt, text("Stat", "fichier"));
}

TEST_F(CallsLoad, WithoutSchemaInTheProgramFolderTheLoadWarnsAndGoesOn)
{
    addDay(kDay, {call(1, 9, 0, 60)});
    // The schema is first copied into the calls folder, so the day can still be read after the
    // program folder's copy is removed; the load warns and goes on.
    QFile::copy(TestEnv::programDir() + "/schema.ini", appel() + "/schema.ini");
    QFile::remove(TestEnv::programDir() + "/schema.ini");
    MessageBoxScript boxes;
    load();
    ASSERT_EQ(boxes.shown().size(), 1);
    // The prompt holds two spaces on each side of the quoted path.
    EXPECT_EQ(boxes.shown()[0].prompt, "The  '" + TestEnv::programDir() + "/schema.ini'  file isn't up to date");
    EXPECT_EQ(boxes.shown()[0].title, "INFO");
    EXPECT_EQ(boxes.shown()[0].style, Msg::vbExclamation);
    EXPECT_EQ(program.loaded, 1);
    EXPECT_EQ(window->Grille().TextMatrix(1, 1), "1");
}

TEST_F(CallsLoad, FlatBarsChosenBeforeClosingComeBackAtTheNextStart)
{
    addDay(kDay, {call(1, 9, 0, 60)});
    // Option 3 must come back as 3D bars and option 2 as flat bars, each through a close and a
    // fresh load.
    for (int option : {3, 2}) {
        load();
        control(QString("Option_graph(%1)").arg(option))->click();
        // Closed without a manager to wait for: the options saved, the window gone.
        program.start.windowTag.clear();
        window->close();
        MessageLoop::DoEvents();
        // The window is deleted through a deferred delete, so posted deletions are run before
        // checking that the pointer is null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(window.isNull());
        load();
        EXPECT_TRUE(checked(QString("Option_graph(%1)").arg(option)));
        EXPECT_EQ(window->ChartChoice(), option);
        EXPECT_EQ(window->Graph2().settings().chartType, option == 2 ? Graph::FlatBars : Graph::Bars3D);
    }
}

namespace {

class CallsServerLoad : public AppelFixture {
protected:
    void SetUp() override
    {
        // gzip is shipped into the program folder for the ".gz" days and removed in TearDown.
        TestEnv::shipToProgramDir("gzip");
        program.start.dataFolder.clear();
        program.start.tempFolder = m_temp.path();
        // The served ifconfig.txt gives the address that names the cache folder, without colons:
        // "001A2B3C4D5E".
        TransferTest::writeRemote(m_served.path(), "ifconfig.txt", DayWriters::ifconfigBytes("00:1A:2B:3C:4D:5E"),
                                  TransferTest::localTime(2025, 3, 6, 8, 0, 0));
    }
    void TearDown() override { QFile::remove(TestEnv::programDir() + "/gzip"); }
    void serve(const QString& name, const QByteArray& bytes)
    {
        TransferTest::writeRemote(m_served.path(), "appel/" + name, bytes, TransferTest::localTime(2025, 3, 6, 8, 0, 0));
    }
    bool startServer()
    {
        if (!m_server.start(m_served.path(), TransferTest::kUser, TransferTest::kPassword))
            return false;
        TransferTest::useFtp(*program.transfer, m_server.port());
        return true;
    }
    // Where fetched days are cached under the temporary folder.
    QString cache() const { return m_temp.path() + "/001A2B3C4D5E/bin/trace/appel"; }

    QTemporaryDir m_temp;
    QTemporaryDir m_served;
    LoopbackFtpServer m_server;
};

} // namespace

TEST_F(CallsServerLoad, CachedDaysAreDeletedAndADayServedOnlyAsGzIsListedAndFetched)
{
    serve("2025_03_04.lgn", dayBytes(kDay.addDays(-1), {call(1, 9, 0, 60, 104, "Veille")}));
    serve("2025_03_05.lgn.gz", TransferTest::gzipped(dayBytes(kDay, {call(1, 9, 0, 60, 105, "Jour")})));
    ASSERT_TRUE(startServer());
    QDir().mkpath(cache());
    // A stale copy of kDay with application 999 and an old day are planted in the cache; after the
    // load the old day is gone, and kDay's list shows the served "105 Jour".
    TestEnv::writeFile(cache() + "/2025_03_05.lgn", dayBytes(kDay, {call(1, 9, 0, 60, 999, "Ancien")}));
    TestEnv::writeFile(cache() + "/2020_01_01.lgn", "left by an earlier run");
    load();
    ASSERT_EQ(program.loaded, 1);
    EXPECT_EQ(window->days().lists().Combo1, QStringList({"2025/03/04", "2025/03/05"}));
    EXPECT_FALSE(QFileInfo::exists(cache() + "/2020_01_01.lgn"));
    EXPECT_TRUE(QFileInfo::exists(cache() + "/schema.ini"));
    EXPECT_EQ(items(control<QComboBox>("List_Appli")), QStringList{"105 Jour"});
    // The temporary folder is moved under the address folder's "bin".
    EXPECT_EQ(program.start.tempFolder, m_temp.path() + "/001A2B3C4D5E/bin");
    EXPECT_EQ(window->Grille().TextMatrix(1, 1), "1");
}

TEST_F(CallsServerLoad, AnUnreachableServerEndsTheViewerWithItsMessage)
{
    // A port with nothing listening; the programEnd hook records the end instead of quitting.
    TransferTest::useFtp(*program.transfer, TransferTest::closedPort());
    bool ended = false;
    program.transfer->programEnd = [&ended] { ended = true; };
    MessageBoxScript boxes;
    load();
    EXPECT_TRUE(ended);
    EXPECT_EQ(program.loaded, 0);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].prompt, "Error Connect FTP");
    EXPECT_EQ(boxes.shown()[0].title, "Error FTP [127.0.0.1]");
}

namespace {

// One text for each grid row, its cells joined by "|".
QStringList gridTexts(const GridModel& grid)
{
    QStringList rows;
    for (int r = 0; r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.TextMatrix(r, c);
        rows << cells.join('|');
    }
    return rows;
}

} // namespace

// A day's fetch lets events run while the window stays usable: a second
// Apply or OK that comes meanwhile is ignored, and the first one's results
// are those of a load that ran alone, the day fetched once. Choices made
// meanwhile, with an Apply of their own or not, wait for the next Apply,
// which shows them as an Apply of them alone does.
TEST_F(CallsServerLoad, AnApplyOrAChoiceDuringADaysFetchWaitsForTheNextApply)
{
    const QDate oldest = kDay.addDays(-2);
    serve("2025_03_03.lgn",
          dayBytes(oldest, {call(1, 9, 0, 60), call(1, 10, 0, 90), call(2, 11, 0, 30, 102), call(3, 12, 0, 45, 102)}));
    serve("2025_03_04.lgn", dayBytes(kDay.addDays(-1), {call(1, 9, 0, 60)}));
    serve("2025_03_05.lgn", dayBytes(kDay, {call(1, 9, 0, 60)}));
    ASSERT_TRUE(startServer());
    load();
    ASSERT_EQ(program.loaded, 1);
    const auto chooseDay = [this](int index) {
        auto* day = control<QComboBox>("liste_jour");
        day->setCurrentIndex(index);
        emit day->activated(index);
    };
    chooseDay(0);
    // The oldest day is chosen but not yet fetched, so the first Apply must fetch it.
    ASSERT_FALSE(QFileInfo::exists(cache() + "/2025_03_03.lgn"));
    const auto results = [this] {
        // Both grids and status panel 6 make up the compared results.
        return gridTexts(window->Grille()) + gridTexts(window->GrilleAP()) << window->StatusBar1().panelText(6);
    };
    const auto click = [this](const char* name) { control(name)->click(); };
    // Apply of the panel named, with during run inside its fetch of the oldest day.
    const auto applyWhileFetching = [&](const char* apply, const std::function<void()>& during) {
        // Deleting the cached oldest day forces the Apply to fetch again, and clearing the log
        // lets exactly one RETR be checked.
        QFile::remove(cache() + "/2025_03_03.lgn");
        m_server.clearLog();
        EXPECT_EQ(DuringFetch::clickWith(window, [&] { click(apply); }, during), 1);
        EXPECT_EQ(m_server.count("RETR"), 1);
    };

    click("boutonsOJ(0)");
    // The results of an Apply with nothing else going on, used as the baseline.
    const QStringList alone = results();
    ASSERT_EQ(window->Grille().TextMatrix(2, 1), "2"); // line 01 under the total
    for (const char* second : {"boutonsOJ(0)", "boutonsOJ(1)", "boutonsOC(0)"}) {
        SCOPED_TRACE(second);
        // A second Apply or OK during the fetch must change nothing and start no second fetch.
        applyWhileFetching("boutonsOJ(0)", [&] { click(second); });
        EXPECT_EQ(results(), alone);
    }

    const struct {
        const char* what;
        const char* apply;
        std::function<void()> choose;
        std::function<void()> undo;
    } cases[] = {
        {"per application", "boutonsOC(0)", [&] { click("Option_critere(0)"); }, [&] { click("Option_critere(1)"); }},
        {"line 01 left out", "boutonsOC(0)", [&] { click("S_voie(0)"); }, [&] { click("S_voie(0)"); }},
        {"another day", "boutonsOJ(0)", [&] { chooseDay(1); }, [&] { chooseDay(0); }},
        {"the period", "boutonsOJ(0)",
         [&] {
             click("option_jour(1)");
             auto* from = control<QComboBox>("list_mensuel(0)");
             from->setCurrentIndex(0);
             emit from->activated(0);
         },
         [&] {
             click("option_jour(0)");
             chooseDay(0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // First the choice alone is applied, so it must differ from the baseline, and undoing it
        // must restore the baseline.
        c.choose();
        click(c.apply);
        const QStringList chosenAlone = results();
        ASSERT_NE(chosenAlone, alone);
        c.undo();
        click(c.apply);
        ASSERT_EQ(results(), alone);

        // The choice and its own Apply made during the fetch are held back: the baseline stays.
        applyWhileFetching(c.apply, [&] {
            c.choose();
            click(c.apply);
        });
        EXPECT_EQ(results(), alone);
        // The next Apply shows the held choice, exactly as applying it alone did.
        click(c.apply);
        EXPECT_EQ(results(), chosenAlone) << "the next Apply takes the choice";
        c.undo();
        click(c.apply);
        ASSERT_EQ(results(), alone);
    }
}
