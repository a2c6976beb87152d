// The lines viewer's window: its load over generated local trees and a
// loopback FTP server, and its handlers driven as the user drives them.

#include "lineswindowfixture.h"
#include "textfit.h"
#include "manageranswer.h"
#include "tabclick.h"

#include "viewers/kit/daychoicecontrols.h"
#include "viewers/kit/hourrange.h"
#include "viewers/kit/keyedstatusbar.h"

#include "tools/statgen/generator.h"

#include "support/mdlgetrep.h"
#include "support/procedur.h"

#include "transfertestenv.h"
#include "tests/viewers/common/duringfetch.h"
#include "tests/viewers/common/gridcells.h"

#include "platform/graphlibview.h"
#include "platform/helplauncher.h"
#include "platform/printdevice.h"
#include "platform/messageloop.h"
#include "platform/viewerhandshake.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <memory>

using namespace LinesTest;

namespace {

// A day on which line 1 is busy at every reading, the other lines free.
QByteArray line1Busy()
{
    return echBytes(busy(0, 6));
}

// Tabs are matched on the key held in their tab data, not on their caption, so the lookup works
// whichever language file is loaded. It returns -1 when no tab carries the key.
int tabOf(const FTauxVoie& w, const char* key)
{
    for (int i = 0; i < w.TabStrip1()->count(); ++i)
        if (w.TabStrip1()->tabData(i).toString() == QLatin1String(key))
            return i;
    return -1;
}

} // namespace

class LinesWindowLoad : public LinesWindowFixture {};

// Each case starts from an empty sample folder and writes only its own files. A .gz file alone, or
// names that are not real dates (month 13, 31 February), list no day and no month, yet the load
// still succeeds without a box. This differs from a folder with no .ech file at all.
TEST_F(LinesWindowLoad, LocalFoldersListEachDayOnceThatTheLoadersCanOpen)
{
    // listed holds the days liste_jour must show, oldest first; months is the number of entries
    // list_mois must hold.
    const struct {
        const char* what;
        QStringList files;
        QList<QDate> listed;
        int months;
    } cases[] = {
        {"two days of May", {"2012_05_11.ech", "2012_05_12.ech"}, {{2012, 5, 11}, {2012, 5, 12}}, 1},
        {"a day and its .gz twin", {"2012_05_12.ech", "2012_05_12.ech.gz"}, {{2012, 5, 12}}, 1},
        {"a .gz alone", {"2012_05_12.ech.gz"}, {}, 0},
        {"a name that is no date", {"2012_13_01.ech", "2012_02_31.ech"}, {}, 0},
        {"April then May", {"2012_05_02.ech", "2012_04_30.ech"}, {{2012, 4, 30}, {2012, 5, 2}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the folder stops one case's files from reaching the next case's load.
        QDir(sampleFolder()).removeRecursively();
        for (const QString& name : c.files)
            writeDay(name);
        // The script records every message box shown while it lives, so an empty list means the
        // load raised none.
        MessageBoxScript boxes;
        ASSERT_TRUE(load());
        EXPECT_TRUE(boxes.shown().isEmpty());
        EXPECT_EQ(ended, 0);

        QStringList labels;
        for (const QDate& d : c.listed)
            labels.append(longLabel(d.year(), d.month(), d.day()));
        auto* days = window->findChild<QComboBox*>("liste_jour");
        QStringList shown;
        for (int i = 0; i < days->count(); ++i)
            shown.append(days->itemText(i));
        EXPECT_EQ(shown, labels);
        EXPECT_EQ(window->findChild<QComboBox*>("list_mois")->count(), c.months);
        // The newest month is the one selected. With no month the expected index is 0 - 1 = -1,
        // which is no selection.
        EXPECT_EQ(window->findChild<QComboBox*>("list_mois")->currentIndex(), c.months - 1);
        // The newest day is the one chosen, shown and loaded.
        EXPECT_EQ(chosenDays(), labels.isEmpty() ? QStringList{QString()} : QStringList{labels.last()});
        EXPECT_EQ(window->StatusBar1()->panelText(5), labels.isEmpty() ? QString() : labels.last());
        // periodFrom is the chosen day's index in the listed days, the last one. For "April then
        // May" that is 1, and with nothing listed it is -1.
        EXPECT_EQ(window->dayControls()->choice().periodFrom, int(labels.size()) - 1);
        // Mode 0 is the occupation chart; the saturation tab gives 1 and the period tab 2 in the
        // handler tests below.
        EXPECT_EQ(window->DisplayMode(), 0);
        // The delete button stays disabled after a load. In RemovingADay it becomes enabled only
        // once a row of Choix_Jour is clicked.
        EXPECT_FALSE(window->Bouton_del()->isEnabled());
    }
}

// A data folder copied from the statistics server's own disk names its
// folders in any case: the day folder is found as the manager finds it.
TEST_F(LinesWindowLoad, TheDayFolderIsFoundWhateverItsCase)
{
    // Both the day folder and its parent are renamed, so the lookup has to ignore case at each
    // level of the path.
    writeDay("2012_05_12.ech", line1Busy());
    QDir root(data.path());
    ASSERT_TRUE(root.rename("trace/voie", "trace/VOIE"));
    ASSERT_TRUE(root.rename("trace", "Trace"));
    MessageBoxScript boxes;
    ASSERT_TRUE(load());
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(ended, 0);
    // Apply is called directly. A first grid cell above zero shows that the busy day's readings
    // were found under the renamed folders.
    window->boutons_Click(0);
    EXPECT_GT(window->computation().Grille().TextMatrix(1, 1).toInt(), 0) << "the day read";
}

TEST_F(LinesWindowLoad, AFolderWithoutDayFilesOrWithoutTheDayFolderEndsTheProgram)
{
    // The first load finds no day folder at all: one exclamation box names the missing folder, and
    // the program ends once.
    MessageBoxScript boxes;
    EXPECT_FALSE(load());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, "NO DIRECTORY");
    EXPECT_EQ(boxes.shown()[0].prompt, "No directory label exists ( " + sampleFolder() + " )");
    EXPECT_EQ(boxes.shown()[0].style, Msg::vbExclamation);
    EXPECT_EQ(ended, 1);

    // An .lgn file creates the folder but holds no .ech day. The second box is titled with the
    // *.ech pattern, and the end count rises to 2.
    writeDay("2012_05_12.lgn");
    EXPECT_FALSE(load());
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[1].title, sampleFolder() + "/*.ech");
    EXPECT_EQ(boxes.shown()[1].prompt, text("Stat", "fichier"));
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(stored("Periode_24H"), "-") << "no setting written";
}

TEST_F(LinesWindowLoad, AServerListsADayAndItsGzTwinOnceAndAnUnreachableOneEndsTheProgram)
{
    using namespace TransferTest;
    // The generator builds two .ech days in a temporary server root, plus a gzipped twin of the
    // 12th. Combo1 must still list each date once.
    QTemporaryDir remote;
    StatGen::Options o;
    o.root = remote.path();
    o.seed = 53;
    o.first = QDate(2012, 5, 11);
    o.last = QDate(2012, 5, 12);
    o.kinds = {StatGen::FileKind::Ech};
    o.gzTwin.days = {QDate(2012, 5, 12)};
    ASSERT_TRUE(StatGen::generate(o));
    LoopbackFtpServer server;
    ASSERT_TRUE(server.start(remote.path(), kUser, kPassword));
    useFtp(program.transfer, server.port());
    QTemporaryDir temp;
    // With the data folder cleared the window fetches from the server into the temporary folder.
    // The command-line test shows that a data folder wins over a server address.
    program.dataFolder.clear();
    program.tempFolder = temp.path();

    MessageBoxScript boxes;
    ASSERT_TRUE(load());
    EXPECT_EQ(window->Combo1(), QStringList({"2012/05/11", "2012/05/12"}));
    // The work folder is a new folder under the temporary one, ending in /bin, and the samples sit
    // in its trace/voie.
    EXPECT_TRUE(window->workFolder().startsWith(temp.path() + "/")) << window->workFolder().toStdString();
    EXPECT_TRUE(window->workFolder().endsWith("/bin"));
    EXPECT_EQ(window->sampleFolder(), window->workFolder() + "/trace/voie");
    EXPECT_TRUE(QFileInfo::exists(window->sampleFolder() + "/2012_05_12.ech")) << "the newest day fetched and read";
    EXPECT_GT(window->computation().Grille().TextMatrix(1, 1).toInt(), 0);

    // Started without a temporary folder, it works in the user's own.
    program.tempFolder.clear();
    // The user's own folder is GetAppDataFolder() followed by Q.R.N/Temp/, and the work folder is
    // made inside it.
    ASSERT_TRUE(load());
    EXPECT_TRUE(window->workFolder().startsWith(GetAppDataFolder() + "Q.R.N/Temp/")) << window->workFolder().toStdString();
    EXPECT_EQ(window->sampleFolder(), window->workFolder() + "/trace/voie");
    EXPECT_TRUE(QFileInfo::exists(window->sampleFolder() + "/2012_05_12.ech"));

    server.stop();
    // A closed port makes the connect fail. The same box script was alive through the two loads
    // before, so a count of 1 means those loads raised no box.
    useFtp(program.transfer, closedPort());
    EXPECT_FALSE(load());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].prompt, "Error Connect FTP");
    EXPECT_EQ(ended, 1);
}

TEST_F(LinesWindowLoad, SavedChoicesComeBack)
{
    writeDay("2012_05_11.ech", line1Busy());
    writeDay("2012_05_12.ech", line1Busy());

    // Nothing saved: lines 01 to 04, the whole day by hours, 3D bars chosen
    // in ChartChoice while the 2D bar option shows.
    ASSERT_TRUE(load());
    EXPECT_EQ(window->List_voie(), QStringList({"01", "02", "03", "04"}));
    EXPECT_EQ(window->StatusBar1()->panelText(6), window->LinesLabel() + "01 - 04");
    EXPECT_EQ(window->ChartChoice(), 3);
    EXPECT_TRUE(window->Option_graph(2)->isChecked());
    EXPECT_EQ(window->Lheure(0)->text(), "00:00");
    EXPECT_EQ(window->Lheure(1)->text(), "23:59");
    // 26 rows for a day by hours: the 24 hour slots plus two other rows. Half hours below give 48
    // + 2 = 50. The first cell reads 8640 for a day of line1Busy.
    EXPECT_EQ(window->computation().Grille().Rows(), 26);
    EXPECT_EQ(window->computation().Grille().TextMatrix(1, 1), "8640");
    EXPECT_EQ(window->AxisTitle(), "HEURES");
    // Panel 4 is the help panel, which stays hidden; the status-panel test shows that a click on
    // it opens no help.
    EXPECT_FALSE(window->StatusBar1()->isPanelVisible(4));

    // The 2D pie saved: chosen through its handler, then the day's bars drawn
    // into Graph1 under the pie type.
    store("graph0", "True");
    store("graph2", "False");
    store("Voie2", "1");
    store("Voie7", "1");
    store("stat2", "1");
    ASSERT_TRUE(load());
    EXPECT_TRUE(window->Option_graph(0)->isChecked());
    EXPECT_EQ(window->ChartChoice(), 0);
    const GraphState& drawn = window->computation().Graph1().drawnState();
    EXPECT_EQ(drawn.chartType, Graph::FlatPie);
    // 24 points, one per hour slot, as the whole day by hours is still the period.
    EXPECT_EQ(drawn.points, 24);
    EXPECT_EQ(drawn.bottomTitle, "HEURES");
    EXPECT_EQ(window->List_voie(), QStringList({"02", "07"}));
    EXPECT_EQ(window->StatOverlays(), 8);

    // A stored hour outside the day reads as the whole day.
    store("Periode_24H", "0");
    store("Hour_min", "30");
    store("Hour_max", "24");
    store("ParHeure", "0");
    ASSERT_TRUE(load());
    EXPECT_TRUE(window->Option_periode(1)->isChecked());
    EXPECT_EQ(window->hourControls()->hours().HourMin, 0);
    EXPECT_EQ(window->hourControls()->hours().HourMax, 24);
    EXPECT_EQ(window->computation().Grille().Rows(), 50) << "half hours";
}

class LinesWindowHandlers : public LinesWindowFixture {
protected:
    void SetUp() override
    {
        LinesWindowFixture::SetUp();
        writeDay("2012_05_11.ech", line1Busy());
        writeDay("2012_05_12.ech", echBytes([](int, int) { return 0; }));
        ASSERT_TRUE(load());
        window->show();
    }

    // Lines are numbered from 1 while S_voie counts from 0. The box is clicked only when its state
    // differs, so the handler sees a real click each time.
    void tick(int line, bool on)
    {
        if (window->S_voie(line - 1)->isChecked() != on)
            window->S_voie(line - 1)->click();
    }
    void chooseLines(const QList<int>& lines)
    {
        // All 32 boxes are set, the same count as the Voie1 to Voie32 keys the close saves.
        for (int n = 1; n <= 32; ++n)
            tick(n, lines.contains(n));
    }
};

TEST_F(LinesWindowHandlers, OneLineTurnsAPieIntoBarsAndTwoGiveThePieBack)
{
    window->Option_graph(0)->click();
    ASSERT_EQ(window->ChartChoice(), 0);
    // A single line, once applied, disables both pie options and falls back to the 2D bars, which
    // Graph1 then draws flat.
    chooseLines({3});
    window->boutons(0)->click();
    EXPECT_FALSE(window->Option_graph(0)->isEnabled());
    EXPECT_FALSE(window->Option_graph(1)->isEnabled());
    EXPECT_TRUE(window->Option_graph(2)->isChecked());
    EXPECT_EQ(window->ChartChoice(), 2);
    EXPECT_EQ(window->computation().Graph1().drawnState().chartType, Graph::FlatBars);
    EXPECT_EQ(window->StatusBar1()->panelText(6), window->LinesLabel() + "03");

    chooseLines({3, 5});
    // A second line re-enables the pie option as soon as the Options tab opens, without another
    // Apply.
    window->TabStrip1()->setCurrentIndex(tabOf(*window, "Options"));
    EXPECT_TRUE(window->Option_graph(0)->isEnabled());
    EXPECT_TRUE(window->Cadre_Options()->isVisible());

    // Not while the saturation chart is the view.
    window->TabStrip1()->setCurrentIndex(tabOf(*window, "sature"));
    ASSERT_EQ(window->DisplayMode(), 1);
    // Panel 2 opens the options over the saturation view, where the pie option stays disabled even
    // with two lines chosen.
    window->StatusBar1()->clickPanel(2);
    EXPECT_FALSE(window->Option_graph(0)->isEnabled());

    // No line at all: Apply ticks line 1.
    chooseLines({});
    window->boutons(0)->click();
    EXPECT_EQ(window->List_voie(), QStringList({"01"}));
}

TEST_F(LinesWindowHandlers, TheSaturationTabNeedsOneDayAndThePeriodTabDoesNot)
{
    // Modes 1 and 2 of option_jour both choose more than one day. The saturation tab refuses each
    // with the M2 box, titled with the window's title, and returns to tab 0 in mode 0.
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        MessageBoxScript boxes;
        window->option_jour(mode)->click();
        window->TabStrip1()->setCurrentIndex(tabOf(*window, "sature"));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].prompt, text("Fstatvoie", "M2"));
        EXPECT_EQ(boxes.shown()[0].title, window->windowTitle());
        EXPECT_EQ(boxes.shown()[0].style, Msg::vbInformation);
        EXPECT_EQ(window->TabStrip1()->currentIndex(), 0);
        EXPECT_EQ(window->DisplayMode(), 0);

        // The period tab accepts the same choice, sets mode 2 and disables panel 2, and it raises
        // no further box.
        window->TabStrip1()->setCurrentIndex(tabOf(*window, "Periode"));
        EXPECT_EQ(window->DisplayMode(), 2);
        EXPECT_FALSE(window->StatusBar1()->isPanelEnabled(2));
        EXPECT_EQ(boxes.shown().size(), 1);
        // Returning to tab 0 lets the next mode start from the occupation chart.
        window->TabStrip1()->setCurrentIndex(0);
    }

    // A period applied while the saturation chart shows goes back to the
    // occupation chart.
    window->option_jour(0)->click();
    window->TabStrip1()->setCurrentIndex(tabOf(*window, "sature"));
    ASSERT_EQ(window->DisplayMode(), 1);
    // Choosing the period and applying it from the saturation view drops back to mode 0 and tab 0,
    // and hides the saturation start label.
    window->option_jour(1)->click();
    window->boutons(0)->click();
    EXPECT_EQ(window->DisplayMode(), 0);
    EXPECT_EQ(window->TabStrip1()->currentIndex(), 0);
    EXPECT_FALSE(window->LabelScroll()->isVisible());
}

TEST_F(LinesWindowHandlers, CancelAndTheOptionsOkComputeNothing)
{
    // The spy counts every draw of Graph1 from here on, and the first cell is kept to compare
    // after both panels close.
    QSignalSpy drawn(&window->computation().Graph1(), &GraphModel::drawn);
    const QString total = window->computation().Grille().TextMatrix(1, 1);
    // Panel 1 opens the statistics panel, and Cancel (button 2) closes it, discarding the period
    // just chosen.
    window->StatusBar1()->clickPanel(1);
    ASSERT_TRUE(window->cadre_statis()->isVisible());
    window->option_jour(1)->click();
    window->boutons_Click(2);
    EXPECT_FALSE(window->cadre_statis()->isVisible());
    // Panel 2 opens the options, and OK (button 5) closes them. Neither close may redraw or
    // recompute.
    window->StatusBar1()->clickPanel(2);
    ASSERT_TRUE(window->Cadre_Options()->isVisible());
    window->boutons(5)->click();
    EXPECT_FALSE(window->Cadre_Options()->isVisible());
    EXPECT_EQ(drawn.count(), 0);
    EXPECT_EQ(window->computation().Grille().TextMatrix(1, 1), total);
    EXPECT_EQ(window->computation().Grille().Rows(), 26) << "still the day's slots";
}

// A click on the tab already chosen is a click all the same: the panel that
// Cancel or OK closed opens again from its own tab.
TEST_F(LinesWindowHandlers, AClickOnTheChosenTabReopensItsPanel)
{
    // TabClick clicks the tab as a mouse would. setCurrentIndex on the index already chosen would
    // change nothing, so it could not test a second click.
    const auto clickTab = [&](const char* key) { TabClick::clickTab(window->TabStrip1(), QLatin1String(key)); };
    const struct {
        const char* tab;
        QWidget* panel;
        QAbstractButton* closer;
    } cases[] = {
        {"Statistiques", window->cadre_statis(), window->boutons(2)},
        {"Options", window->Cadre_Options(), window->boutons(5)},
    };
    // For each tab: open its panel by clicking the tab, close it with its own button, then click
    // the same, still current tab to open it again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        clickTab(c.tab);
        ASSERT_EQ(window->TabStrip1()->currentIndex(), tabOf(*window, c.tab));
        EXPECT_TRUE(c.panel->isVisible());
        c.closer->click();
        EXPECT_FALSE(c.panel->isVisible());
        clickTab(c.tab);
        EXPECT_TRUE(c.panel->isVisible());
    }
}

TEST_F(LinesWindowHandlers, APeriodKeepsTheHourRangeAndTakesHourSlots)
{
    // The hours are stored after the load, so the range option reads 8 and 17 from the settings
    // only when it is clicked.
    store("Hour_min", "8");
    store("Hour_max", "17");
    window->Option_periode(1)->click();
    window->option_heure(0)->click();
    // The period is chosen after half hours were. It forces hour slots back (option 1) and turns
    // the axis to days.
    window->option_jour(1)->click();
    // The upper bound 17 is shown as 16:59, the last minute before that hour.
    EXPECT_EQ(window->Lheure(0)->text(), "08:00");
    EXPECT_EQ(window->Lheure(1)->text(), "16:59");
    EXPECT_EQ(window->hourControls()->hours().HourMin, 8);
    EXPECT_TRUE(window->option_heure(1)->isChecked());
    EXPECT_EQ(window->AxisTitle(), "JOURS");
}

TEST_F(LinesWindowHandlers, TheScrollBarsDragShowsTheWindowsStart)
{
    const struct {
        int value;
        const char* label;
    } cases[] = {{25, "12:30"}, {24, "12:00"}, {0, "00:00"}, {46, "23:00"}};
    for (const auto& c : cases) {
        // With the slider held down, the emitted sliderMoved acts as a drag; the label shows the
        // window's start at each value.
        window->HScroll1()->setSliderDown(true);
        emit window->HScroll1()->sliderMoved(c.value);
        EXPECT_EQ(window->LabelScroll()->text(), c.label) << c.value;
    }
}

TEST_F(LinesWindowHandlers, TheCurveOffersTheOverlaysOnBothCharts)
{
    // The overlay frame shows only for the curve, option 4.
    EXPECT_TRUE(window->SSFrame5()->isHidden());
    window->Option_graph(4)->click();
    EXPECT_FALSE(window->SSFrame5()->isHidden());
    EXPECT_EQ(window->computation().Graph1().drawnState().chartType, Graph::Curve);
    // stat(0) adds 1 and stat(2) adds 8, making 9. Unticking stat(0) leaves 8, and both charts
    // receive that same value.
    window->stat(0)->click();
    window->stat(2)->click();
    EXPECT_EQ(window->StatOverlays(), 9);
    window->stat(0)->click();
    EXPECT_EQ(window->StatOverlays(), 8);
    EXPECT_EQ(window->computation().Graph1().drawnState().overlays, 8);
    EXPECT_EQ(window->computation().Graph2().settings().overlays, 8);
}

TEST_F(LinesWindowHandlers, ADayPickedInTheDayListIsTheDayLoaded)
{
    ASSERT_EQ(window->computation().Grille().TextMatrix(1, 1), "0") << "the 12th, whose lines are free";
    auto* days = window->findChild<QComboBox*>("liste_jour");
    // The day list is set and its activated signal sent, as a user's pick does.
    days->setCurrentIndex(0);
    emit days->activated(0);
    // The pick changes the chosen days at once, but panel 5 and the grid keep the 12th until Apply
    // loads the 11th.
    EXPECT_EQ(chosenDays(), QStringList({longLabel(2012, 5, 11)}));
    EXPECT_EQ(window->StatusBar1()->panelText(5), longLabel(2012, 5, 12)) << "until Apply";
    window->boutons(0)->click();
    EXPECT_EQ(window->computation().Grille().TextMatrix(1, 1), "8640");
    EXPECT_EQ(window->StatusBar1()->panelText(5), longLabel(2012, 5, 11));
}

TEST_F(LinesWindowLoad, RemovingADayShowsTheFirstAndLastWithoutTheirWeekday)
{
    // A French locale makes the labels checkable, with the weekday in front of each chosen day.
    useLocale(QLocale(QLocale::French, QLocale::France));
    for (int d = 12; d <= 18; ++d)
        writeDay(QStringLiteral("2012_03_%1.ech").arg(d));
    ASSERT_TRUE(load());
    // Period mode, with the start combo set to its first entry, chooses all seven days from the
    // 12th to the 18th of March.
    window->option_jour(1)->click();
    auto* from = window->findChild<QComboBox*>("list_mensuel0");
    from->setCurrentIndex(0);
    emit from->activated(0);
    ASSERT_EQ(chosenDays().size(), 7);
    ASSERT_EQ(chosenDays().first(), "lundi 12 mars 2012");
    // Row 3 is selected and its click handler called directly, which enables the delete button.
    window->Choix_Jour()->setCurrentRow(3);
    window->dayControls()->Choix_Jour_Click();
    ASSERT_TRUE(window->Bouton_del()->isEnabled());
    window->Bouton_del()->click();
    EXPECT_EQ(chosenDays().size(), 6);
    // After the delete, panel 5 shows the first and last of the six remaining days, both without
    // their weekday.
    EXPECT_EQ(window->StatusBar1()->panelText(5), "12 mars 2012 - 18 mars 2012");
    EXPECT_FALSE(window->Bouton_del()->isEnabled());
}

TEST_F(LinesWindowLoad, APeriodOverADayWithItsGzTwinSumsItOnce)
{
    writeDay("2012_05_11.ech", line1Busy());
    writeDay("2012_05_12.ech", line1Busy());
    // The 12th also has a gzipped twin with the same readings.
    writeDay("2012_05_12.ech.gz", TransferTest::gzipped(line1Busy()));
    ASSERT_TRUE(load());
    window->option_jour(1)->click();
    auto* from = window->findChild<QComboBox*>("list_mensuel0");
    from->setCurrentIndex(0);
    emit from->activated(0);
    window->boutons_Click(0);
    EXPECT_EQ(chosenDays(), QStringList({longLabel(2012, 5, 11), longLabel(2012, 5, 12)}));
    // Four rows for two days, by the same two extra rows as the day grid. 17280 = 2 × 8640, so the
    // 12th and its twin count once.
    EXPECT_EQ(window->computation().Grille().Rows(), 4);
    EXPECT_EQ(window->computation().Grille().TextMatrix(1, 1), "17280");
}

TEST_F(LinesWindowLoad, TheCloseSavesTheChoicesInOrderAndTheHoursOnlyForARange)
{
    writeDay("2012_05_12.ech");
    const struct {
        bool range;
        bool halfHours;
        const char* min;
        const char* max;
    } cases[] = {{false, false, "5", "20"}, {false, true, "5", "20"}, {true, false, "9", "18"}, {true, true, "9", "18"}};
    // Each case combines whole day or hour range with hours or half hours. The settings are
    // cleared before the load, so only the 5 to 20 hours are found.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.range) + std::to_string(c.halfHours));
        SettingsStore::DeleteSetting(ViewerKit::statisticsSettings, FTauxVoie::section);
        store("Hour_min", "5");
        store("Hour_max", "20");
        ASSERT_TRUE(load());
        if (c.range) {
            window->Option_periode(1)->click();
            // Four spins up move the lower hour from 5 to 9, and two spins down move the upper
            // hour from 20 to 18.
            window->hourControls()->SpinButton1_SpinUp(0);
            window->hourControls()->SpinButton1_SpinUp(0);
            window->hourControls()->SpinButton1_SpinUp(0);
            window->hourControls()->SpinButton1_SpinUp(0);
            window->hourControls()->SpinButton1_SpinDown(1);
            window->hourControls()->SpinButton1_SpinDown(1);
        }
        window->option_heure(c.halfHours ? 0 : 1)->click();
        window->Option_graph(3)->click();
        window->stat(1)->click();
        // The section is reset to 5 and 20 just before the save. Without a range the stored hours
        // are left as they were; with a range the spun 9 and 18 are written.
        SettingsStore::DeleteSetting(ViewerKit::statisticsSettings, FTauxVoie::section);
        store("Hour_min", "5");
        store("Hour_max", "20");
        window->saveChoices();
        EXPECT_EQ(stored("Hour_min"), c.min);
        EXPECT_EQ(stored("Hour_max"), c.max);
        EXPECT_EQ(stored("Periode_24H"), c.range ? "0" : "1");
        EXPECT_EQ(stored("ParHeure"), c.halfHours ? "0" : "1");
        EXPECT_EQ(stored("graph3"), "True");
        EXPECT_EQ(stored("graph2"), "False");
        EXPECT_EQ(stored("stat1"), "1");
        EXPECT_EQ(stored("Voie4"), "1");
        EXPECT_EQ(stored("Voie5"), "0");
    }

    // The keys in the order the close writes them.
    SettingsStore::DeleteSetting(ViewerKit::statisticsSettings, FTauxVoie::section);
    // The window still holds the last case, a range, so the hour keys are among those written.
    window->saveChoices();
    QStringList keys;
    for (const auto& pair : SettingsStore::GetAllSettings(ViewerKit::statisticsSettings, FTauxVoie::section))
        keys.append(pair.first);
    // Expected order: four period keys, Voie1 to Voie32, then couleur0 to 2, graph0 to 4, line0 to
    // 3 and stat0 to 2. That is 51 keys in all.
    QStringList expected{"Periode_24H", "Hour_min", "Hour_max", "ParHeure"};
    for (int n = 1; n <= 32; ++n)
        expected.append(QStringLiteral("Voie%1").arg(n));
    for (const char* word : {"couleur", "graph", "line", "stat"})
        for (int i = 0; i < (QByteArray(word) == "graph" ? 5 : QByteArray(word) == "line" ? 4 : 3); ++i)
            expected.append(QLatin1String(word) + QString::number(i));
    EXPECT_EQ(keys, expected);
}

// Every control's text and every grid cell of a loaded day fit, in each
// language shipped.
TEST_F(LinesWindowLoad, TextsAndGridsFitInBothLanguages)
{
    writeDay("2012_05_12.ech", line1Busy());
    // Each shipped language file is loaded and must have text before the window is built from it.
    for (const char* file : {"ihm_lg00.txt", "ihm_lg01.txt"}) {
        SCOPED_TRACE(file);
        program.languageFile = LoadLanguageFile(TestEnv::shipToProgramDir(QLatin1String(file)));
        ASSERT_FALSE(program.languageFile.text.isEmpty());
        ASSERT_TRUE(load());
        // The window is shown so that its widgets have laid-out sizes before their texts and cells
        // are measured.
        window->show();
        EXPECT_EQ(TextFit::overflowingTexts(window.get()), QStringList());
    }
}

TEST_F(LinesWindowLoad, TheCloseWaitsForTheManagerOrEndsAtOnceWithoutATag)
{
    writeDay("2012_05_12.ech");
    // The tagged window must wait for the manager's answer to its end, while the untagged one must
    // go at once.
    for (const QString& tag : {QStringLiteral("AfficheSTAT535353"), QString()}) {
        SCOPED_TRACE(tag.toStdString());
        program.windowTag = tag;
        // A window built here, outside the fixture, so its deletion can be watched through the
        // QPointer.
        auto* w = new FTauxVoie(program);
        ASSERT_TRUE(w->Form_Load());
        w->show();
        QPointer<FTauxVoie> alive(w);
        bool sent = false;
        if (!tag.isEmpty())
            QTimer::singleShot(0, [&] {
                sent = MessageLoop::PumpUntil([&] { return ViewerHandshake::sendEnd(tag); }, 10000);
            });
        w->close();
        EXPECT_FALSE(w->isVisible());
        // The close sets the title to END only when there is a tag to answer.
        EXPECT_EQ(w->windowTitle(), tag.isEmpty() ? QString() : QStringLiteral("END"));
        // Periode_24H 1, the whole day the window was left on, shows that the close saved the
        // choices.
        EXPECT_EQ(stored("Periode_24H"), "1");
        MessageLoop::PumpUntil([&] {
            // Deferred deletes are flushed on each pump, since the window is expected to delete
            // itself later rather than inside close.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return alive.isNull() && (tag.isEmpty() || sent);
        }, 10000);
        EXPECT_TRUE(alive.isNull()) << "the window unloaded";
    }
}

// A close that comes while a period loads (its progress window lets events
// run) waits for the load to end: then the choices are saved and the window
// ends through the handshake as any close does.
TEST_F(LinesWindowLoad, ACloseDuringAPeriodLoadWaitsForTheLoadToEnd)
{
    writeDay("2012_05_11.ech", line1Busy());
    writeDay("2012_05_12.ech", line1Busy());
    const QString tag = QStringLiteral("AfficheSTAT535354");
    program.windowTag = tag;
    auto* w = new FTauxVoie(program);
    ASSERT_TRUE(w->Form_Load());
    w->show();
    QPointer<FTauxVoie> alive(w);
    // Period mode from the first day gives two days to load, so Apply opens the progress window.
    w->option_jour(1)->click();
    auto* from = w->findChild<QComboBox*>("list_mensuel0");
    from->setCurrentIndex(0);
    emit from->activated(0);
    bool closeWaited = false;
    // Queued before Apply: it first runs in the event loop of the load's progress window.
    // closeWaited is true only if the window is still alive and visible right after close returns.
    QTimer::singleShot(0, [&] {
        w->close(); // runs inside the load's progress window
        closeWaited = !alive.isNull() && w->isVisible();
    });
    // The manager's side answers the end handshake for the tag once the window sends it.
    const ManagerAnswer manager(tag);
    w->boutons_Click(0);
    EXPECT_TRUE(closeWaited);
    EXPECT_TRUE(manager.sent());
    MessageLoop::PumpUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return alive.isNull();
    }, 5000);
    EXPECT_TRUE(alive.isNull());
    // ParHeure 1 shows the choices were saved by the close that waited.
    EXPECT_EQ(stored("ParHeure"), "1");
}

class LinesStartup : public LinesWindowFixture {
protected:
    void TearDown() override
    {
        // The language and help files written into the program folder are removed, so later tests
        // find only the shipped files there.
        for (const char* name : {"ihm_lg03.txt", "Sta_Hp03.chm", "Sta_Hp00.chm"})
            QFile::remove(TestEnv::programDir() + "/" + name);
        LinesWindowFixture::TearDown();
    }
};

TEST_F(LinesStartup, TheCommandLineChoosesModeLanguageHelpAndTitles)
{
    const QString dir = TestEnv::programDir();
    // The help file for language 03 is present in every case; only the language file comes and
    // goes.
    TestEnv::writeFile(dir + "/Sta_Hp03.chm", "help");
    const struct {
        const char* what;
        QStringList arguments;
        bool language3;
        const char* language;
        const char* help;
        const char* ftpHost;
        const char* dataFolder;
    } cases[] = {
        {"nothing", {}, false, "0", "Sta_Hp00.chm", "", ""},
        {"a data folder wins over a server", {"/GTV:/data d", "/FADDR:stat.example", "/HTTP:1"}, false, "0",
         "Sta_Hp00.chm", "", "/data d"},
        {"a server", {"/LANG:3", "/FADDR:stat.example", "/TITREF:AfficheSTAT123456"}, true, "3", "Sta_Hp03.chm",
         "stat.example", ""},
        {"a language without its file: 00 for both files", {"/LANG:3"}, false, "0", "Sta_Hp00.chm", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.language3)
            TestEnv::writeFile(dir + "/ihm_lg03.txt",
                               TestEnv::ansi("[LANGID]\n1=1036\n[LANG]\nLANG=Trois\n[Commun]\nJours=jours trois\nHeures=heures trois\n"));
        else
            QFile::remove(dir + "/ihm_lg03.txt");
        // Each case starts a fresh program state from its arguments and an empty environment.
        LinesProgram started;
        StartLinesViewer(started, c.arguments, QProcessEnvironment());
        const TransferSettingsType& TransferSettings = started.transfer.TransferSettings;
        EXPECT_EQ(started.language, c.language);
        EXPECT_EQ(QFileInfo(started.helpFile).fileName(), c.help);
        EXPECT_EQ(TransferSettings.ftpHost, c.ftpHost);
        // /HTTP:1 in the second case still leaves HTTP mode off.
        EXPECT_FALSE(TransferSettings.httpMode);
        EXPECT_EQ(started.dataFolder, c.dataFolder);
        // The titles are the language file's Jours and Heures upper-cased, or the defaults when
        // language 03 has no file. In that last case Sta_Hp00 is used although Sta_Hp03.chm
        // exists.
        EXPECT_EQ(started.DaysTitle, c.language3 ? "JOURS TROIS" : "JOURS");
        EXPECT_EQ(started.HoursTitle, c.language3 ? "HEURES TROIS" : "HEURES");
        // No account is given on the command line, so every case gets the same default user and
        // password.
        EXPECT_EQ(TransferSettings.ftpUser, "voc_kgj_ywdc");
        EXPECT_EQ(TransferSettings.ftpPassword, "qolbrent") << "the account's default";
    }
    LinesProgram tagged;
    // Two switches in one argument string still yield the tag on its own.
    StartLinesViewer(tagged, {"/TITREF:AfficheSTAT123456 /LANG:0"}, QProcessEnvironment());
    EXPECT_EQ(tagged.windowTag, "AfficheSTAT123456");
}

TEST_F(LinesWindowHandlers, TheStatusPanelsAndPicturesOpenPanelsPrintAndHelp)
{
    TestEnv::writeFile(TestEnv::programDir() + "/Sta_Hp00.chm", "help");
    program.helpFile = TestEnv::programDir() + "/Sta_Hp00.chm";
    ASSERT_TRUE(load());
    window->show();
    QList<HelpLauncher::Request> opened;
    // While the recording lives, help requests go to the lambda instead of opening help.
    const HelpLauncher::Recording helpRecording([&opened](const HelpLauncher::Request& r) { opened.append(r); });
    int dialogs = 0;
    // Each print dialog is counted and answered with 0 and an empty list, so no print dialog
    // blocks the test.
    auto printAnswer = std::make_unique<PrintDialog::Answering>([&dialogs] {
        ++dialogs;
        return PrintDialog::Answer{0, {}};
    });

    QTest::mouseClick(window->findChild<QWidget*>("picAide"), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].file, program.helpFile);
    // The help picture asks for context 220 in the program's help file.
    EXPECT_EQ(opened[0].context, 220);
    QTest::mouseClick(window->findChild<QWidget*>("picPrint"), Qt::LeftButton);
    EXPECT_EQ(dialogs, 1);

    // The print panel shows the saturation window's start before it prints;
    // the statistics panel hides it again.
    window->StatusBar1()->clickPanel(3);
    // Panel 3 opens a second print dialog.
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(window->LabelScroll()->isVisible());
    window->StatusBar1()->clickPanel(1);
    EXPECT_FALSE(window->LabelScroll()->isVisible());
    EXPECT_TRUE(window->cadre_statis()->isVisible());
    // The help panel is hidden and disabled: a click does nothing.
    window->StatusBar1()->clickPanel(4);
    EXPECT_EQ(opened.size(), 1);
}

namespace {

// The lines window over a loopback server of three days, whose oldest day's
// copy is older than the server's, as a day still being written is: each
// Apply fetches it again, letting events run meanwhile.
class LinesServerApply : public LinesWindowFixture {
protected:
    void SetUp() override
    {
        // Three days, the 10th to the 12th, are generated with a fixed seed and served from a
        // temporary root. Apply then loads the 10th, the oldest, which is index 0 of the day list.
        LinesWindowFixture::SetUp();
        using namespace TransferTest;
        StatGen::Options o;
        o.root = m_remote.path();
        o.seed = 71;
        o.first = QDate(2012, 5, 10);
        o.last = QDate(2012, 5, 12);
        o.kinds = {StatGen::FileKind::Ech};
        ASSERT_TRUE(StatGen::generate(o));
        ASSERT_TRUE(server.start(m_remote.path(), kUser, kPassword));
        useFtp(program.transfer, server.port());
        program.dataFolder.clear();
        program.tempFolder = m_temp.path();
        ASSERT_TRUE(load());
        chooseDay(0);
        click("boutons0"); // the day at hand
    }

    void chooseDay(int index)
    {
        auto* day = window->findChild<QComboBox*>("liste_jour");
        day->setCurrentIndex(index);
        emit day->activated(index);
    }
    void click(const char* name) { window->findChild<QAbstractButton*>(name)->click(); }
    void outdateOldestDay()
    {
        // Noon on the 10th is older than the server's copy, so the next Apply fetches that day
        // again. The file is opened first because setFileTime works only on an open file.
        QFile file(window->sampleFolder() + "/2012_05_10.ech");
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2012, 5, 10), QTime(12, 0)), QFileDevice::FileModificationTime));
    }
    // Apply, with during run inside its fetch of the oldest day.
    void applyWhileFetching(const std::function<void()>& during)
    {
        // The server log is cleared, so exactly one RETR of the 10th afterwards shows the extra
        // clicks fetched nothing more.
        outdateOldestDay();
        server.clearLog();
        EXPECT_EQ(DuringFetch::clickWith(window.get(), [this] { click("boutons0"); }, during), 1);
        EXPECT_EQ(server.logLines().filter("RETR"), QStringList{"RETR 2012_05_10.ech"});
    }
    // What the window shows of its last load: the grid, the saturation
    // periods with their criteria and the day panel.
    QStringList results() const
    {
        // Grid cells, saturation periods, both criteria labels and the day panel are joined, so
        // any one of them that changes makes the lists differ.
        return cellTexts(window->computation().Grille()) + window->computation().List_Sat()
               << window->computation().Label3(0) << window->computation().Label3(1)
               << window->StatusBar1()->panelText(5);
    }

    // The server is reached from the tests; the remote and temporary folders are private and
    // removed with the fixture.
    LoopbackFtpServer server;

private:
    QTemporaryDir m_remote;
    QTemporaryDir m_temp;
};

} // namespace

// A second Apply or OK that comes during the fetch is ignored: the first
// one's results are those of a load that ran alone, the day counted once.
TEST_F(LinesServerApply, AnApplyDuringADaysFetchIsIgnored)
{
    // alone is the result of SetUp's Apply, a load of the 10th that ran with no click during it.
    const QStringList alone = results();
    EXPECT_GT(window->computation().Grille().TextMatrix(1, 1).toInt(), 0);
    // boutons0 is Apply and boutons1 OK; each, clicked during the fetch, must leave the results as
    // the load alone gives them.
    for (const char* second : {"boutons0", "boutons1"}) {
        SCOPED_TRACE(second);
        applyWhileFetching([&] { click(second); });
        EXPECT_EQ(results(), alone);
    }
}

// Choices changed during the fetch, with an Apply of their own, wait for the
// next Apply: the load shows the day, lines and hours it started with, in
// its grid, its saturation periods and its day panel alike, and the next
// Apply shows the choice as an Apply of it alone does.
TEST_F(LinesServerApply, ChoicesMadeDuringADaysFetchWaitForTheNextApply)
{
    // The results of SetUp's Apply, which every case must return to after its undo.
    const QStringList alone = results();
    const struct {
        const char* what;
        std::function<void()> choose;
        std::function<void()> undo;
    } cases[] = {
        {"another day", [this] { chooseDay(1); }, [this] { chooseDay(0); }},
        {"another line", [this] { click("S_voie5"); }, [this] { click("S_voie5"); }},
        {"the period",
         [this] {
             window->option_jour(1)->click();
             auto* from = window->findChild<QComboBox*>("list_mensuel0");
             from->setCurrentIndex(0);
             emit from->activated(0);
         },
         [this] {
             window->option_jour(0)->click();
             chooseDay(0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case first shows what an Apply of its choice alone gives and checks it differs. It
        // then undoes the choice and checks the first results come back.
        c.choose();
        click("boutons0");
        const QStringList chosenAlone = results();
        ASSERT_NE(chosenAlone, alone);
        c.undo();
        click("boutons0");
        ASSERT_EQ(results(), alone);

        // The same choice and Apply, made inside the fetch, must leave the running load's results
        // unchanged.
        applyWhileFetching([&] {
            c.choose();
            click("boutons0");
        });
        EXPECT_EQ(results(), alone);
        // The next Apply, with no fetch under way, must then show the choice just as its own Apply
        // did.
        click("boutons0");
        EXPECT_EQ(results(), chosenAlone) << "the next Apply takes the choice";
        c.undo();
        click("boutons0");
        ASSERT_EQ(results(), alone);
    }
}
