// The groups viewer's window offscreen: its load over a local data folder or
// a loopback server and the saved choices, its selection and chart-option
// handlers, and its close that saves the choices and waits for the manager.

#include "viewers/groups/fstatgrphvo.h"

#include "groupsdata.h"
#include "manageranswer.h"
#include "tabclick.h"
#include "windowclick.h"
#include "textfit.h"
#include "transfertestenv.h"
#include "tests/viewers/common/duringfetch.h"
#include "tests/viewers/common/gridcells.h"

#include "viewers/kit/keyedstatusbar.h"

#include "support/mdlftp.h"

#include "platform/helplauncher.h"
#include "platform/messagebox.h"
#include "platform/messageloop.h"
#include "platform/printdevice.h"
#include "platform/twips.h"
#include "platform/viewerhandshake.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QDate kNewest(2024, 3, 6);

class GroupsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        forgetGroupChoices();
        data.addDay(QDate(2024, 3, 4), groupsDay(1));
        data.addDay(QDate(2024, 3, 5), groupsDay(2));
        data.addDay(kNewest, groupsDay(3));
    }
    void TearDown() override { forgetGroupChoices(); }

    // The window loaded as the splash loads it.
    FstatGrpHVO& load(const QString& root = QString())
    {
        program = localGroupsProgram(root.isEmpty() ? data.root() : root);
        window = std::make_unique<FstatGrpHVO>(program);
        EXPECT_TRUE(window->Form_Load());
        QObject::connect(&window->model().Graph1, &GraphModel::drawn, [this] { ++drawings; });
        return *window;
    }

    template <typename T = QAbstractButton>
    T* control(const QString& name)
    {
        T* found = window->findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    bool chosen(const QString& name) { return control(name)->isChecked(); }
    bool shown(const QString& name) { return control<QWidget>(name)->isVisibleTo(window.get()); }
    void click(const QString& name) { control(name)->click(); }
    QString panel(int number) { return window->statusBar().panelText(number); }
    GroupsViewerState& state() { return window->model().state; }
    // Row 1 (the totals), column 1 (incoming calls) of the counts grid.
    QString incomingTotal() { return window->model().Grille[0].TextMatrix(1, 1); }
    // Chooses a position of a drop-down list as a user does.
    void pick(const QString& list, int index)
    {
        auto* combo = control<QComboBox>(list);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    GroupsFrenchFormats formats;
    GroupsData data;
    GroupsProgram program;
    std::unique_ptr<FstatGrpHVO> window;
    int drawings = 0;
};

} // namespace

TEST_F(GroupsWindow, TheFirstStartShowsTheNewestDayWithTheDefaults)
{
    FstatGrpHVO& w = load();
    const StatRequest& r = state().request;
    EXPECT_EQ(r.Group1, 1);
    for (qint32 flag : {r.Group2, r.Group3, r.Group4, r.Group5, r.Group6, r.Group7, r.Group8})
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(panel(6), program.GroupLabelText + "1 ");
    EXPECT_EQ(r.AgentNum, 0);
    EXPECT_EQ(r.HourFrom, 0);
    EXPECT_EQ(r.HourTo, 24);
    EXPECT_EQ(r.ByHour, 1);
    EXPECT_TRUE(chosen("option_heure1"));
    EXPECT_TRUE(chosen("Option_periode0"));
    EXPECT_EQ(state().ChartKind, GroupsView::Bars3D);
    EXPECT_EQ(state().ViewIndex, GroupsView::IncomingSynthesis);
    EXPECT_EQ(w.model().Graph1.drawnState().chartType, Graph::Bars3D);
    EXPECT_EQ(w.model().lblTitre, control("Option_visu1")->text());

    // The newest day chosen, loaded by the hour for group 1.
    EXPECT_TRUE(chosen("option_jour0"));
    const QString newest = control<QComboBox>("liste_jour")->itemText(2);
    EXPECT_EQ(w.chosenDays(), QStringList{newest});
    EXPECT_EQ(panel(5), newest);
    EXPECT_EQ(state().AxisTitle, program.DayAxisTitle);
    EXPECT_EQ(w.model().Grille[0].Rows(), 2 + 24);
    EXPECT_EQ(incomingTotal(), "30");

    // The help panel hidden and disabled, its width shared by panels 5 and 6.
    EXPECT_FALSE(w.statusBar().isPanelVisible(4));
    EXPECT_FALSE(w.statusBar().isPanelEnabled(4));
    EXPECT_EQ(w.statusBar().panelWidth(5), 2400 + 450);
    EXPECT_EQ(w.statusBar().panelWidth(6), 2280 + 450);
    EXPECT_EQ(w.width(), Twips::toPixels(9480));
}

TEST_F(GroupsWindow, SavedGroupsHoursAndSlotsComeBack)
{
    const struct {
        const char* name;
        QList<QPair<QString, QString>> saved;
        QList<int> groups; // the ticked groups
        int hourFrom, hourTo, byHour;
    } cases[] = {
        {"all groups 0", {{"groupe1", "0"}, {"groupe2", "0"}, {"groupe8", "0"}}, {1}, 0, 24, 1},
        {"groups 3 and 5", {{"groupe3", "1"}, {"groupe5", "01"}}, {3, 5}, 0, 24, 1},
        {"none reads 1", {{"groupe2", "2"}}, {1}, 0, 24, 1},
        {"8 to 18 by half hours",
         {{"Periode_24H", "0"}, {"Hour_min", "8"}, {"Hour_max", "18"}, {"ParHeure", "0"}}, {1}, 8, 18, 0},
        {"stored hours 30 and 8", {{"Periode_24H", "0"}, {"Hour_min", "30"}, {"Hour_max", "8"}}, {1}, 0, 24, 1},
        {"stored hours 18 and 8", {{"Periode_24H", "0"}, {"Hour_min", "18"}, {"Hour_max", "8"}}, {1}, 0, 24, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forgetGroupChoices();
        for (const auto& [key, value] : c.saved)
            saveGroupChoice(key, value);
        load();
        QString status = program.GroupLabelText;
        int incoming = 0;
        for (int g = 1; g <= 8; ++g) {
            const bool ticked = c.groups.contains(g);
            EXPECT_EQ(chosen(QStringLiteral("Groupe%1").arg(g - 1)), ticked) << g;
            if (ticked) {
                status += QString::number(g) + " ";
                incoming += 30 * g;
            }
        }
        EXPECT_EQ(panel(6), status);
        EXPECT_EQ(incomingTotal(), QString::number(incoming));
        EXPECT_EQ(state().request.HourFrom, c.hourFrom);
        EXPECT_EQ(state().request.HourTo, c.hourTo);
        EXPECT_EQ(state().request.ByHour, c.byHour);
    }
}

TEST_F(GroupsWindow, LocalDaysAreListedOnceAndOnlyWithTheirPlainFile)
{
    data.addFile(QStringLiteral("2024_03_06.sta.gz"));
    data.addFile(QStringLiteral("2024_03_09.sta.gz")); // a twin alone
    data.addFile(QStringLiteral("2024_13_01.sta"));
    data.addFile(QStringLiteral("2024_02_00.sta"));
    MessageBoxScript boxes;
    FstatGrpHVO& w = load();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(w.dataSource().dayTexts, QStringList({"2024/03/04", "2024/03/05", "2024/03/06"}));

    // A period over the three days counts the twin's day once.
    click("option_jour1");
    EXPECT_EQ(state().AxisTitle, program.PeriodAxisTitle);
    pick("list_mensuel0", 0);
    EXPECT_EQ(w.chosenDays().size(), 3);
    click("boutons0");
    EXPECT_EQ(w.model().Grille[0].Rows(), 2 + 3);
    EXPECT_EQ(incomingTotal(), "60"); // 10 × (1 + 2 + 3)
}

TEST_F(GroupsWindow, DaysOfTwoMonthsGiveTwoMonthsInOrder)
{
    GroupsData months;
    months.addDay(QDate(2010, 3, 2), groupsDay());
    months.addDay(QDate(2010, 1, 15), groupsDay());
    months.addDay(QDate(2010, 1, 20), groupsDay());
    load(months.root());
    auto* list = control<QComboBox>("list_mois");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), QLocale(QLocale::French).monthName(1) + " 2010");
    EXPECT_EQ(list->itemText(1), QLocale(QLocale::French).monthName(3) + " 2010");

    click("option_jour2");
    pick("list_mois", 0);
    EXPECT_EQ(window->chosenDays().size(), 2);
    EXPECT_EQ(panel(5), list->itemText(0));
}

TEST_F(GroupsWindow, OnAServerEachDayIsListedOnceAndAPeriodReadsItOnce)
{
    using namespace TransferTest;
    QTemporaryDir remote;
    const QDateTime when = localTime(2024, 3, 7, 8, 0, 0);
    const QByteArray sta = StatWriter::staBytes(groupsDay(5));
    writeRemote(remote.path(), "acd_stat/2024_03_04.sta", StatWriter::staBytes(groupsDay(1)), when);
    writeRemote(remote.path(), "acd_stat/2024_03_06.sta.gz", gzipped(sta), when);
    writeRemote(remote.path(), "acd_stat/2024_03_06.sta", sta, when);
    LoopbackFtpServer server;
    ASSERT_TRUE(server.start(remote.path(), kUser, kPassword));

    program = localGroupsProgram(QString());
    program.start.tempFolder = TestEnv::root() + QStringLiteral("/groups-server");
    useFtp(*program.transfer, server.port());
    window = std::make_unique<FstatGrpHVO>(program);
    ASSERT_TRUE(window->Form_Load());
    EXPECT_TRUE(window->dataSource().serverMode);
    EXPECT_EQ(window->dataSource().dayTexts, QStringList({"2024/03/04", "2024/03/06"}));
    EXPECT_EQ(incomingTotal(), "50");

    click("option_jour1");
    pick("list_mensuel0", 0);
    click("boutons0");
    EXPECT_EQ(window->model().Grille[0].Rows(), 2 + 2);
    EXPECT_EQ(incomingTotal(), "60"); // 10 × (1 + 5)
}

TEST_F(GroupsWindow, AnApplyWhileAPeriodLoadsIsIgnored)
{
    load();
    click("option_jour1");
    pick("list_mensuel0", 0);
    int applied = 0;
    int during = -1;
    // The progress window lets this run while the first load goes on (the
    // window is disabled then, so the handler is called as a queued click would).
    QTimer::singleShot(0, [&] {
        during = drawings;
        window->boutons_Click(0);
    });
    const int before = drawings;
    click("boutons0");
    applied = drawings - before;
    ASSERT_EQ(during, before) << "the second click came while the first load ran";
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(incomingTotal(), "60");
}

namespace {

// The window over a loopback server of the three known days, the oldest day
// chosen and its local copy removed before each Apply, so that the Apply
// fetches it again and lets events run meanwhile.
class GroupsServerApply : public GroupsWindow {
protected:
    void SetUp() override
    {
        GroupsWindow::SetUp();
        using namespace TransferTest;
        const QDateTime when = localTime(2024, 3, 7, 8, 0, 0);
        for (int d = 0; d < 3; ++d)
            writeRemote(m_remote.path(), "acd_stat/" + QDate(2024, 3, 4 + d).toString("yyyy_MM_dd") + ".sta",
                        StatWriter::staBytes(groupsDay(d + 1)), when);
        ASSERT_TRUE(server.start(m_remote.path(), kUser, kPassword));
        program = localGroupsProgram(QString());
        program.start.tempFolder = TestEnv::root() + QStringLiteral("/groups-server-apply");
        useFtp(*program.transfer, server.port());
        window = std::make_unique<FstatGrpHVO>(program);
        ASSERT_TRUE(window->Form_Load());
        chooseOldestDay();
    }

    void chooseOldestDay()
    {
        click("option_jour0");
        pick("liste_jour", 0);
    }
    // Apply, with during run inside its fetch of the oldest day.
    void applyWhileFetching(const std::function<void()>& during)
    {
        QFile::remove(window->dataSource().statFolder + "/2024_03_04.sta");
        server.clearLog();
        EXPECT_EQ(DuringFetch::clickWith(window.get(), [this] { click("boutons0"); }, during), 1);
        EXPECT_EQ(server.logLines().filter("RETR"), QStringList{"RETR 2024_03_04.sta"});
    }
    // The three grids' texts and the day panel.
    QStringList results()
    {
        QStringList texts;
        for (const GridModel& grid : window->model().Grille)
            texts << cellTexts(grid);
        return texts << panel(5);
    }
    // The results of an Apply of the choices at hand, with no fetch.
    QStringList appliedAlone()
    {
        click("boutons0");
        return results();
    }
    void chooseDefaults()
    {
        chooseOldestDay();
        click("Option_periode0");
        click("option_heure1");
    }

    LoopbackFtpServer server;

private:
    QTemporaryDir m_remote;
};

} // namespace

// Choices made during a day's fetch, and an Apply with them, wait for the
// next Apply: the load shows the day, hours and slots it started with, and
// the next Apply shows the new choices as an Apply of them alone does.
TEST_F(GroupsServerApply, ChoicesMadeDuringADaysFetchWaitForTheNextApply)
{
    const QStringList day = appliedAlone();
    ASSERT_EQ(incomingTotal(), "10");
    click("option_heure0");
    const QStringList halfHours = appliedAlone();
    click("option_heure1");
    click("Option_periode1"); // the saved range
    control<ViewerKit::SpinButton>("SpinButton1_0")->upButton()->click();
    const QStringList later = appliedAlone();
    ASSERT_NE(later, day);
    chooseDefaults();
    click("option_jour1");
    pick("list_mensuel0", 0);
    const QStringList period = appliedAlone();
    ASSERT_EQ(incomingTotal(), "60"); // 10 × (1 + 2 + 3)
    chooseDefaults();
    ASSERT_EQ(appliedAlone(), day);

    const struct {
        const char* what;
        std::function<void()> during;
        QStringList next;
    } cases[] = {
        {"the period, applied",
         [this] {
             click("option_jour1");
             pick("list_mensuel0", 0);
             click("boutons0");
         },
         period},
        {"half hours", [this] { click("option_heure0"); }, halfHours},
        {"a later first hour",
         [this] {
             click("Option_periode1");
             control<ViewerKit::SpinButton>("SpinButton1_0")->upButton()->click();
         },
         later},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        applyWhileFetching(c.during);
        EXPECT_EQ(results(), day);
        EXPECT_EQ(appliedAlone(), c.next) << "the next Apply takes the choice";
        chooseDefaults();
        ASSERT_EQ(appliedAlone(), day);
    }
}

TEST_F(GroupsWindow, GroupsChangeTheirPanelAtOnceAndTheFiguresAtApply)
{
    FstatGrpHVO& w = load();
    click("Groupe1");
    EXPECT_EQ(state().request.Group2, 1);
    EXPECT_EQ(panel(6), program.GroupLabelText + "1 2 ");
    EXPECT_EQ(incomingTotal(), "30");
    click("boutons0");
    EXPECT_EQ(incomingTotal(), "90"); // groups 1 and 2

    // All unticked: the label alone, and no group asked of the library.
    click("Groupe0");
    click("Groupe1");
    EXPECT_EQ(panel(6), program.GroupLabelText);
    const StatRequest& r = state().request;
    for (qint32 flag : {r.Group1, r.Group2, r.Group3, r.Group4, r.Group5, r.Group6, r.Group7, r.Group8})
        EXPECT_EQ(flag, 0);
    click("boutons0");
    EXPECT_NE(incomingTotal(), "90");
    EXPECT_TRUE(incomingTotal().isEmpty() || incomingTotal() == "0") << incomingTotal().toStdString();
    EXPECT_EQ(w.model().state.request.Group1, 0);
}

TEST_F(GroupsWindow, TabsAndPanelsBringTheirViewsToTheFront)
{
    FstatGrpHVO& w = load();
    ViewerKit::KeyedStatusBar& bar = w.statusBar();
    for (const char* grid : {"Absolue", "Pourcentage", "Durée"}) {
        SCOPED_TRACE(grid);
        w.selectTab(QString::fromUtf8(grid));
        EXPECT_FALSE(bar.isPanelEnabled(2));
        w.StatusBar1_PanelClick(2);
        EXPECT_FALSE(shown("Cadre_Options"));
    }
    // The tab still opens the options panel; the counts view adds its columns.
    w.selectTab("Options");
    EXPECT_TRUE(shown("Cadre_Options"));
    EXPECT_FALSE(shown("Cadre_Valeur"));
    w.selectTab("Graphique");
    EXPECT_TRUE(bar.isPanelEnabled(2));
    click("Option_visu0");
    w.StatusBar1_PanelClick(2);
    EXPECT_TRUE(shown("Cadre_Valeur"));

    w.StatusBar1_PanelClick(1);
    EXPECT_TRUE(shown("cadre_statis"));
    w.boutons_Click(2);
    EXPECT_FALSE(shown("cadre_statis"));
}

// The status bar's panels clicked, or double-clicked, where the user sees
// them on the shown window: "Statistique" brings the selection panel in
// front; "Option" the options panel, then the column panel of the chosen
// statistic (values or durations); a panel disabled by a grid's tab does
// nothing.
TEST_F(GroupsWindow, StatusPanelsActWhereTheUserClicksThem)
{
    FstatGrpHVO& w = load();
    w.showLoaded();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ViewerKit::KeyedStatusBar& bar = w.statusBar();
    auto* statistics = bar.findChild<QLabel*>(QStringLiteral("Statistique"));
    auto* options = bar.findChild<QLabel*>(QStringLiteral("Option"));
    ASSERT_TRUE(statistics && options);
    const auto inFront = [&](const char* name) {
        auto* view = control<QWidget>(QLatin1String(name));
        QWidget* top = w.childAt(view->mapTo(&w, view->rect().center()));
        return view->isVisible() && (top == view || view->isAncestorOf(top));
    };
    const auto hidePanels = [&] {
        for (const char* panel : {"cadre_statis", "Cadre_Options", "Cadre_Valeur", "Cadre_duree"})
            control<QWidget>(QLatin1String(panel))->hide();
    };
    const struct {
        const char* visu;
        const char* columns; // the column panel in front, or none
    } statistic[] = {{"Option_visu0", "Cadre_Valeur"}, {"Option_visu4", "Cadre_duree"}, {"Option_visu1", nullptr}};
    for (const bool twice : {false, true}) {
        SCOPED_TRACE(twice ? "double click" : "click");
        for (const auto& c : statistic) {
            SCOPED_TRACE(c.visu);
            click(c.visu);
            hidePanels();
            w.selectTab("Graphique");
            ASSERT_TRUE(inFront("Graph1"));
            WindowClick::clickAt(options, twice);
            EXPECT_TRUE(inFront("Cadre_Options"));
            if (c.columns)
                EXPECT_TRUE(inFront(c.columns));
            else
                EXPECT_FALSE(shown("Cadre_Valeur") || shown("Cadre_duree"));
            EXPECT_FALSE(shown("cadre_statis"));
        }
        WindowClick::clickAt(statistics, twice);
        EXPECT_TRUE(inFront("cadre_statis"));

        // A grid's tab disables the options panel: a click leaves the grid in front.
        hidePanels();
        w.selectTab("Absolue");
        WindowClick::clickAt(options, twice);
        EXPECT_FALSE(shown("Cadre_Options"));
        EXPECT_TRUE(inFront("Grille0"));
    }

    // The print and help pictures over the status bar keep their clicks.
    TestEnv::writeFile(program.helpFile, "help");
    QList<HelpLauncher::Request> opened;
    const HelpLauncher::Recording helpRecording([&opened](const HelpLauncher::Request& r) { opened.append(r); });
    int dialogs = 0;
    const PrintDialog::Answering printAnswer([&dialogs] {
        ++dialogs;
        return PrintDialog::Answer{0, {}};
    });
    WindowClick::clickAt(control<QWidget>("picAide"));
    EXPECT_EQ(opened.size(), 1);
    WindowClick::clickAt(control<QWidget>("picPrint"));
    EXPECT_EQ(dialogs, 1);
}

// A click on the tab already chosen runs its handler again: the panel closed
// by Cancel or OK opens again from its own tab.
TEST_F(GroupsWindow, AClickOnTheChosenTabReopensItsPanel)
{
    FstatGrpHVO& w = load();
    w.show();
    const auto clickTab = [&](const QString& key) { TabClick::clickTab(control<QTabBar>("TabStrip1"), key); };
    for (const char* tab : {"Statistiques", "Options"}) {
        SCOPED_TRACE(tab);
        const QString panelName = QString::fromUtf8(tab) == QLatin1String("Options") ? "Cadre_Options" : "cadre_statis";
        clickTab(QString::fromUtf8(tab));
        EXPECT_TRUE(shown(panelName));
        control<QWidget>(panelName)->hide(); // as its closing button does
        clickTab(QString::fromUtf8(tab));
        EXPECT_TRUE(shown(panelName));
    }
}

TEST_F(GroupsWindow, TheRemoveButtonDropsTheSelectedDayAndCutsThePanelsLabels)
{
    FstatGrpHVO& w = load();
    click("option_jour1");
    pick("list_mensuel0", 0);
    const QStringList three = w.chosenDays();
    ASSERT_EQ(three.size(), 3);
    auto* list = control<QListWidget>("Choix_Jour");
    auto* remove = control("SSCommand1");
    const auto cut = [](QString label) { return label.mid(label.indexOf(' ') + 1); };

    list->setCurrentRow(1);
    emit list->itemClicked(list->item(1));
    ASSERT_TRUE(remove->isEnabled());
    remove->click();
    EXPECT_EQ(w.chosenDays(), QStringList({three[0], three[2]}));
    EXPECT_EQ(panel(5), cut(three[0]) + " - " + cut(three[2]));
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(state().Choix_Jour, w.chosenDays());

    list->setCurrentRow(0);
    emit list->itemClicked(list->item(0));
    remove->click();
    EXPECT_EQ(w.chosenDays(), QStringList({three[2]}));
    EXPECT_EQ(panel(5), three[2]);

    // A click that finds no selected day does nothing.
    pick("list_mensuel0", 0);
    list->setCurrentRow(-1);
    remove->setEnabled(true);
    remove->click();
    EXPECT_EQ(w.chosenDays().size(), 3);
    EXPECT_TRUE(remove->isEnabled());
}

TEST_F(GroupsWindow, LabelsWithoutBlankLeaveOnlyTheDashInThePanel)
{
    const Regional::Override chinese(RegionalFormats{QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("HH:mm:ss")});
    FstatGrpHVO& w = load();
    click("option_jour1");
    pick("list_mensuel0", 0);
    ASSERT_EQ(w.chosenDays().size(), 3);
    ASSERT_FALSE(w.chosenDays()[0].contains(' '));
    auto* list = control<QListWidget>("Choix_Jour");
    list->setCurrentRow(1);
    emit list->itemClicked(list->item(1));
    click("SSCommand1");
    EXPECT_EQ(panel(5), " - ");
}

TEST_F(GroupsWindow, ChartOptionsFollowTheViewAndTheChartType)
{
    FstatGrpHVO& w = load();
    const GraphModel& chart = w.model().Graph1;

    // A 2-D pie of the synthesis, then the counts view: 2-D bars of column 1.
    click("Option_graph0");
    EXPECT_EQ(chart.drawnState().chartType, Graph::FlatPie);
    EXPECT_EQ(chart.drawnState().style, Graph::PercentPie);
    click("Option_visu0");
    EXPECT_TRUE(chosen("Option_graph2"));
    EXPECT_FALSE(control("Option_graph0")->isEnabled());
    EXPECT_EQ(state().ChartKind, GroupsView::FlatBars);
    EXPECT_EQ(state().ChartItem, 1);
    EXPECT_EQ(chart.drawnState().chartType, Graph::FlatBars);
    EXPECT_EQ(w.model().lblTitre, control("Option_valeur0")->text());

    // Under bars the counts view clears the columns and keeps the chart.
    click("Option_valeur3");
    EXPECT_EQ(w.model().lblTitre, control("Option_valeur3")->text());
    click("Option_visu2");
    EXPECT_TRUE(control("Option_graph0")->isEnabled());
    const int before = drawings;
    const QString title = w.model().lblTitre;
    click("Option_visu0");
    EXPECT_EQ(drawings, before);
    EXPECT_EQ(w.model().lblTitre, title);
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(chosen(QStringLiteral("Option_valeur%1").arg(i))) << i;

    // The hidden view 3 draws nothing and hides both column panels.
    click("Option_visu4");
    EXPECT_FALSE(control<QWidget>("Cadre_duree")->isHidden());
    const int beforeHidden = drawings;
    control("Option_visu3")->setChecked(true);
    w.Option_visu_Click(3);
    EXPECT_EQ(drawings, beforeHidden);
    EXPECT_TRUE(control<QWidget>("Cadre_duree")->isHidden());
    EXPECT_TRUE(control<QWidget>("Cadre_Valeur")->isHidden());
}

TEST_F(GroupsWindow, TheCloseSavesTheRangeOnlyWhenBetweenTwoHoursIsChosen)
{
    saveGroupChoice("Hour_min", "7");
    saveGroupChoice("Hour_max", "9");
    load();
    window->saveChoices();
    EXPECT_EQ(groupChoice("Periode_24H"), "1");
    EXPECT_EQ(groupChoice("Hour_min"), "7");
    EXPECT_EQ(groupChoice("Hour_max"), "9");
    EXPECT_EQ(groupChoice("ParHeure"), "1");
    EXPECT_EQ(groupChoice("groupe1"), "1");
    EXPECT_EQ(groupChoice("groupe2"), "0");
    EXPECT_EQ(groupChoice("graph3"), "True");
    EXPECT_EQ(groupChoice("visu1"), "True");
    EXPECT_EQ(groupChoice("valeur0"), "False");

    saveGroupChoice("Hour_max", "18");
    click("Option_periode1");
    EXPECT_EQ(control<QLabel>("Lheure0")->text(), "07:00");
    control<ViewerKit::SpinButton>("SpinButton1_0")->upButton()->click();
    EXPECT_EQ(control<QLabel>("Lheure0")->text(), "08:00");
    EXPECT_EQ(control<QLabel>("Lheure1")->text(), "17:59");
    click("option_heure0");
    window->saveChoices();
    EXPECT_EQ(groupChoice("Periode_24H"), "0");
    EXPECT_EQ(groupChoice("Hour_min"), "8");
    EXPECT_EQ(groupChoice("Hour_max"), "18");
    EXPECT_EQ(groupChoice("ParHeure"), "0");

    // "Entre" reads back the range saved at the last close, not the one set since.
    control<ViewerKit::SpinButton>("SpinButton1_0")->upButton()->click();
    click("Option_periode0");
    click("Option_periode1");
    EXPECT_EQ(state().request.HourFrom, 8);
}

TEST_F(GroupsWindow, TheCloseWaitsForTheManagerAndEndsOnItsText)
{
    const QString tag = QStringLiteral("AfficheSTAT555124");
    program = localGroupsProgram(data.root(), tag);
    auto* w = new FstatGrpHVO(program);
    ASSERT_TRUE(w->Form_Load());
    w->show();
    QPointer<FstatGrpHVO> alive(w);
    bool sent = false;
    QTimer::singleShot(0, [&] {
        MessageLoop::PumpUntil([&] { return sent = ViewerHandshake::sendEnd(tag); }, 10000);
    });
    w->close();
    EXPECT_TRUE(sent);
    EXPECT_EQ(groupChoice("Periode_24H"), "1");
    MessageLoop::PumpUntil([&] { return alive.isNull(); }, 5000);
    EXPECT_TRUE(alive.isNull());

    // Without a tag the close ends at once.
    program = localGroupsProgram(data.root());
    auto* untagged = new FstatGrpHVO(program);
    ASSERT_TRUE(untagged->Form_Load());
    QPointer<FstatGrpHVO> second(untagged);
    untagged->close();
    MessageLoop::PumpUntil([&] { return second.isNull(); }, 5000);
    EXPECT_TRUE(second.isNull());
}

// A close that comes while a period loads (its progress window lets events
// run) waits for the load to end: then the choices are saved and the window
// ends through the handshake as any close does.
TEST_F(GroupsWindow, ACloseDuringAPeriodLoadWaitsForTheLoadToEnd)
{
    const QString tag = QStringLiteral("AfficheSTAT555125");
    program = localGroupsProgram(data.root(), tag);
    auto* w = new FstatGrpHVO(program);
    ASSERT_TRUE(w->Form_Load());
    w->show();
    QPointer<FstatGrpHVO> alive(w);
    w->findChild<QAbstractButton*>("option_jour1")->click();
    bool closedDuringLoad = false;
    QTimer::singleShot(0, [&] {
        w->close(); // runs inside the load's progress window
        closedDuringLoad = !alive.isNull() && !w->isEnabled();
    });
    const ManagerAnswer manager(tag);
    w->boutons_Click(0);
    EXPECT_TRUE(closedDuringLoad);
    EXPECT_TRUE(manager.sent());
    MessageLoop::PumpUntil([&] { return alive.isNull(); }, 5000);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(groupChoice("Periode_24H"), "1");
}

TEST_F(GroupsWindow, AMissingFolderOrNoDayFileEndsTheProgramWithItsMessage)
{
    GroupsData noFile;
    noFile.addFile(QStringLiteral("readme.txt"));
    const struct {
        QString root;
        QString text;
        QString title;
    } cases[] = {
        {TestEnv::root() + "/no-such-folder",
         "No directory label exists ( " + TestEnv::root() + "/no-such-folder/trace/acd_stat ) ", "NO DIRECTORY"},
        {noFile.root(), QString(), noFile.statFolder() + "/*.sta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        program = localGroupsProgram(c.root);
        int ended = 0;
        program.transfer->programEnd = [&ended] { ++ended; };
        window = std::make_unique<FstatGrpHVO>(program);
        MessageBoxScript boxes;
        EXPECT_FALSE(window->Form_Load());
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].title, c.title);
        EXPECT_EQ(boxes.shown()[0].prompt, c.text.isNull() ? program.text("Stat", "fichier") : c.text);
        EXPECT_EQ(ended, 1);
    }
}

// A data folder copied from the statistics server's own disk names its
// folders in any case: the day folder is found as the manager finds it.
TEST_F(GroupsWindow, TheDayFolderIsFoundWhateverItsCase)
{
    GroupsData mixed;
    mixed.addFile(QStringLiteral("2024_03_04.sta"));
    QDir root(mixed.root());
    ASSERT_TRUE(root.rename("trace/acd_stat", "trace/Acd_Stat"));
    ASSERT_TRUE(root.rename("trace", "Trace"));
    program = localGroupsProgram(mixed.root());
    int ended = 0;
    program.transfer->programEnd = [&ended] { ++ended; };
    MessageBoxScript boxes;
    const auto source = PrepareGroupsSource(program);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->statFolder, mixed.root() + "/Trace/Acd_Stat");
    EXPECT_EQ(source->dayTexts, QStringList({"2024/03/04"}));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(ended, 0);
}

// Each language file is shipped here, whatever an earlier test left in the
// program folder: a language that falls back to another file, or to no file,
// fails.
TEST_F(GroupsWindow, TextsFitInBothLanguages)
{
    const struct {
        const char* lang;
        const char* file;
    } languages[] = {{"/LANG:0", "ihm_lg00.txt"}, {"/LANG:1", "ihm_lg01.txt"}};
    for (const auto& language : languages)
        TestEnv::shipToProgramDir(QLatin1String(language.file));
    for (const auto& [lang, file] : languages) {
        SCOPED_TRACE(lang);
        program = StartGroupsViewer({QString::fromLatin1(lang), QStringLiteral("/GTV:") + data.root()}, {});
        EXPECT_EQ(QFileInfo(program.texts.path).fileName(), QLatin1String(file));
        EXPECT_FALSE(program.texts.text.isEmpty());
        window = std::make_unique<FstatGrpHVO>(program);
        ASSERT_TRUE(window->Form_Load());
        for (const char* panel : {"cadre_statis", "Cadre_Options", "Cadre_Valeur", "Cadre_duree"})
            control<QWidget>(QLatin1String(panel))->show();
        window->show();
        EXPECT_EQ(TextFit::overflowingTexts(window.get()), QStringList());
    }
}
