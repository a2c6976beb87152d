// The agents viewer's window offscreen: its load over a local data folder
// and the saved choices, its selection and option handlers, and its close
// through the handshake with a manager stub.

#include "viewers/agents/fstatagthvo.h"

#include "agentdata.h"
#include "agentfixture.h"
#include "manageranswer.h"
#include "tabclick.h"
#include "textfit.h"
#include "transfertestenv.h"
#include "tests/viewers/common/duringfetch.h"
#include "tests/viewers/common/gridcells.h"

#include "viewers/agents/agentchoices.h"
#include "viewers/kit/keyedstatusbar.h"

#include "support/mdlftp.h"
#include "support/procedur.h"

#include "platform/messageloop.h"
#include "platform/viewerhandshake.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Drives the agents window offscreen. The AgentWindow fixture writes three consecutive known days,
// the newest naming agents 1 and 5, and load() builds and loads a window as the splash does.
// Controls are found by object name, and helpers read status-bar panels, the stacking order of the
// views and the number of chart drawings. Tests click buttons or emit a combo box's activated
// signal, then check the request, grids, panels and saved settings. Close tests pump the message
// loop until the window deletes itself; AgentServerApply repeats Apply against a loopback FTP
// server while user actions run during a day's fetch.
const QDate kNewest(2024, 3, 6);

class AgentWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        forgetAgentChoices();
        data.addDay(QDate(2024, 3, 4), knownDay(1));
        data.addDay(QDate(2024, 3, 5), knownDay(2));
        // Each knownDay(n) totals 4 × n calls in the grids' total row, so this newest day shows
        // 12.
        DayScenario newest = knownDay(3);
        newest.agentName(1) = QStringLiteral("DURAND");
        newest.agentName(5) = QStringLiteral("MARTIN");
        data.addDay(kNewest, newest);
    }

    // The window loaded as the splash loads it.
    FstatAgtHVO& load(const QString& tag = QString())
    {
        // An empty tag, the default, lets the close end at once without the manager handshake.
        program = localAgentProgram(data.root(), tag);
        window = std::make_unique<FstatAgtHVO>(program);
        EXPECT_TRUE(window->Form_Load());
        return *window;
    }

    // A missing control fails the current test but still returns null to the caller.
    template <typename T = QAbstractButton>
    T* control(const QString& name)
    {
        T* found = window->findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    bool chosen(const QString& name) { return control(name)->isChecked(); }
    bool shown(const QString& name) { return control<QWidget>(name)->isVisibleTo(window.get()); }
    QString panel(int number) { return window->statusBar().panelText(number); }
    // The view in front: the last of the views in the window's stacking order.
    bool inFront(const QString& name) const
    {
        const QStringList views = {"Graph1", "Grille0", "Grille1", "Grille2", "Grille3", "Grille4"};
        // Walked from the end, because the last of the views among the children is the one in
        // front.
        const QObjectList& siblings = window->children();
        for (qsizetype i = siblings.size() - 1; i >= 0; --i)
            if (views.contains(siblings[i]->objectName()))
                return siblings[i]->objectName() == name;
        return false;
    }
    int drawings() const { return drawn; }
    void countDrawings()
    {
        // Each GraphModel::drawn signal counts as one drawing.
        QObject::connect(&window->graph(), &GraphModel::drawn, [this] { ++drawn; });
    }

    FrenchFormats formats;
    AgentsData data;
    AgentProgram program;
    std::unique_ptr<FstatAgtHVO> window;
    int drawn = 0;
};

} // namespace

TEST_F(AgentWindow, TheFirstStartShowsTheNewestDayWithTheDefaults)
{
    FstatAgtHVO& w = load();
    const StatRequest& r = w.request();
    // Only group 1 is on by default.
    EXPECT_EQ(r.Group1, 1);
    for (int g = 2; g <= 8; ++g)
        EXPECT_EQ(AgentChoices::groupField(r, g), 0) << g;
    EXPECT_EQ(panel(7), program.units.groupLabel + "1 ");
    // AgentNum 99 stands for all agents and is shown with the language's "tous" text in panel 6.
    EXPECT_EQ(r.AgentNum, 99);
    EXPECT_EQ(panel(6), program.text("Commun", "tous"));
    EXPECT_EQ(r.HourFrom, 0);
    EXPECT_EQ(r.HourTo, 24);
    // ByHour 0 means half-hour slots: 48 slots plus two rows make the 50 rows checked below.
    EXPECT_EQ(r.ByHour, 0);
    EXPECT_TRUE(chosen("option_heure0"));
    EXPECT_TRUE(chosen("Option_periode0"));
    EXPECT_TRUE(chosen("Option_couleur0"));
    EXPECT_TRUE(chosen("Option_graph2"));
    EXPECT_EQ(w.ChartChoice(), 2);
    EXPECT_EQ(w.graph().drawnState().chartType, Graph::FlatBars);
    EXPECT_TRUE(chosen("Option_visu1"));
    EXPECT_EQ(w.ChosenStatistic(), 1);
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(chosen(QStringLiteral("Option_valeur%1").arg(i)));

    // The newest day, chosen and loaded per half hour.
    ASSERT_EQ(w.days().count(), 3);
    // Days are listed oldest first, so the newest is row 2.
    EXPECT_EQ(w.days().row(2).fileKey, "2024_03_06");
    const QString newest = w.days().row(2).longLabel;
    EXPECT_TRUE(chosen("option_jour0"));
    EXPECT_EQ(w.chosenDays(), QStringList{newest});
    EXPECT_EQ(panel(5), newest);
    EXPECT_EQ(w.AxisTitle(), program.units.hours);
    EXPECT_EQ(w.grids().grid(AgentGrid::Calls).Rows(), 2 + 48);
    EXPECT_EQ(w.grids().grid(AgentGrid::Calls).TextMatrix(AgentGrid::totalRow, 1), "12"); // 4 × 3 ACD calls

    // The help panel hidden and disabled, its width shared by panels 5 to 7.
    EXPECT_FALSE(w.statusBar().isPanelVisible(4));
    EXPECT_FALSE(w.statusBar().isPanelEnabled(4));
    EXPECT_EQ(w.statusBar().panelWidth(5), 2200 + 300);

    // 33 agents named from the newest day's file.
    auto* agents = control<QComboBox>("liste_agents");
    // One "all" entry comes first, then 32 agents. A named entry is the number, two spaces and the
    // name padded with blanks to 12; an unnamed agent shows 12 blanks.
    ASSERT_EQ(agents->count(), 33);
    EXPECT_EQ(agents->itemText(1), "1  DURAND      ");
    EXPECT_EQ(agents->itemText(5), "5  MARTIN      ");
    EXPECT_EQ(agents->itemText(32), "32              ");
    EXPECT_EQ(w.dataSource().dayTexts, QStringList({"2024/03/04", "2024/03/05", "2024/03/06"}));
}

TEST_F(AgentWindow, SavedChoicesComeBackAndOddOnesReadAsTheirDefaults)
{
    // A saved ParHeure of 1 means half hours (ByHour 0) and 0 means one-hour slots (ByHour 1). The
    // following all read as their defaults: a value that is not a number, agent indexes such as 40
    // or -1, and a stored range that runs backwards or past 24.
    const struct {
        const char* name;
        QList<QPair<QString, QString>> saved;
        int agentNum;
        int byHour;
        int hourFrom, hourTo;
    } cases[] = {
        {"hour slots", {{"ParHeure", "0"}}, 99, 1, 0, 24},
        {"half hours", {{"ParHeure", "1"}}, 99, 0, 0, 24},
        {"slot size not a number", {{"ParHeure", "x"}}, 99, 0, 0, 24},
        {"agent 5", {{"Index_agent", "5"}}, 5, 0, 0, 24},
        {"agent 40", {{"Index_agent", "40"}}, 99, 0, 0, 24},
        {"agent -1", {{"Index_agent", "-1"}}, 99, 0, 0, 24},
        {"agent x", {{"Index_agent", "x"}}, 99, 0, 0, 24},
        {"stored range", {{"Periode_24H", "0"}, {"Hour_min", "8"}, {"Hour_max", "18"}}, 99, 0, 8, 18},
        {"range backwards", {{"Periode_24H", "0"}, {"Hour_min", "18"}, {"Hour_max", "8"}}, 99, 0, 0, 24},
        {"range past the day", {{"Periode_24H", "0"}, {"Hour_min", "8"}, {"Hour_max", "25"}}, 99, 0, 0, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forgetAgentChoices();
        for (const auto& [key, value] : c.saved)
            saveAgentChoice(key, value);
        FstatAgtHVO& w = load();
        EXPECT_EQ(w.request().AgentNum, c.agentNum);
        EXPECT_EQ(w.request().ByHour, c.byHour);
        EXPECT_EQ(w.request().HourFrom, c.hourFrom);
        EXPECT_EQ(w.request().HourTo, c.hourTo);
        const int slotsPerHour = c.byHour ? 1 : 2;
        // Two extra rows plus one row per slot: half hours from 8 to 18 give 2 + 2 × 10 = 22.
        EXPECT_EQ(w.grids().grid(AgentGrid::Calls).Rows(), 2 + slotsPerHour * (c.hourTo - c.hourFrom));
    }

    // "Entre" with nothing stored: 00:00 to 23:59.
    forgetAgentChoices();
    // Periode_24H 0 picks the "Entre" range; with no stored hours its labels span the whole day.
    saveAgentChoice("Periode_24H", "0");
    load();
    EXPECT_TRUE(chosen("Option_periode1"));
    EXPECT_EQ(control<QLabel>("Lheure0")->text(), "00:00");
    EXPECT_EQ(control<QLabel>("Lheure1")->text(), "23:59");
}

TEST_F(AgentWindow, GroupsAndAgentFillTheRequestAndTheirPanels)
{
    FstatAgtHVO& w = load();
    // Groupe2 is group 3: its request field takes the value 4, and the panel lists the groups that
    // are on.
    control("Groupe2")->click();
    EXPECT_EQ(w.request().Group1, 1);
    EXPECT_EQ(w.request().Group3, 4);
    EXPECT_EQ(panel(7), program.units.groupLabel + "1 3 ");

    // Clicks toggle, so groups 1 and 3 go off and group 8 comes on with 128 (1 << 7).
    control("Groupe0")->click();
    control("Groupe2")->click();
    control("Groupe7")->click();
    EXPECT_EQ(w.request().Group1, 0);
    EXPECT_EQ(w.request().Group8, 128);
    EXPECT_EQ(panel(7), program.units.groupLabel + "8");

    auto* agents = control<QComboBox>("liste_agents");
    // Position 0 is the "all" entry and gives 99; position n gives agent n. Panel 6 shows the
    // entry's text.
    for (const auto& [position, agentNum] : {std::pair{5, 5}, std::pair{0, 99}, std::pair{32, 32}}) {
        agents->setCurrentIndex(position);
        emit agents->activated(position);
        EXPECT_EQ(w.request().AgentNum, agentNum);
        EXPECT_EQ(panel(6), agents->itemText(position));
    }
}

TEST_F(AgentWindow, ThePeriodViewTakesTheWholeDayByHoursAndTotalsEachDayOnce)
{
    // The middle day has a ".gz" twin too: still one day.
    data.addFile(QStringLiteral("2024_03_05.sta.gz"));
    // A stored 8-to-18 range, which the period view overrides with the whole day.
    saveAgentChoice("Periode_24H", "0");
    saveAgentChoice("Hour_min", "8");
    saveAgentChoice("Hour_max", "18");
    FstatAgtHVO& w = load();
    // Choosing the period switches to the whole day and one-hour slots, and the axis then counts
    // days.
    control("option_jour1")->click();
    EXPECT_TRUE(chosen("Option_periode0"));
    EXPECT_TRUE(chosen("option_heure1"));
    EXPECT_EQ(w.request().ByHour, 1);
    EXPECT_EQ(w.request().HourTo, 24);
    EXPECT_EQ(w.AxisTitle(), program.units.days);

    auto* from = control<QComboBox>("list_mensuel0");
    // Starting from the oldest day takes all three days.
    from->setCurrentIndex(0);
    emit from->activated(0);
    ASSERT_EQ(w.chosenDays().size(), 3);
    control("boutons0")->click();
    const GridModel& calls = w.grids().grid(AgentGrid::Calls);
    // One row per day: knownDay(1) gives 4 and knownDay(2) gives 8, 24 in all, and the ".gz" twin
    // adds no row.
    EXPECT_EQ(calls.Rows(), 2 + 3);
    EXPECT_EQ(calls.TextMatrix(AgentGrid::totalRow, 1), "24"); // 4 × (1 + 2 + 3)
    EXPECT_EQ(calls.TextMatrix(2, 1), "4");
    EXPECT_EQ(calls.TextMatrix(3, 1), "8");

    // OK also hides the statistics panel; the month view takes its days.
    control("boutons1")->click();
    EXPECT_FALSE(shown("cadre_statis"));
    // The month view takes the month's three days and shows the month in panel 5.
    control("option_jour2")->click();
    EXPECT_EQ(w.chosenDays().size(), 3);
    EXPECT_EQ(panel(5), control<QComboBox>("list_mois")->currentText());
}

TEST_F(AgentWindow, MonthsListedOnceEachOldestFirstInStepWithTheirDays)
{
    // Two more days in earlier months make three months in all.
    data.addDay(QDate(2024, 1, 31), knownDay(4));
    data.addDay(QDate(2024, 2, 29), knownDay(5));
    load();
    auto* months = control<QComboBox>("list_mois");
    ASSERT_EQ(months->count(), 3);
    EXPECT_EQ(months->itemText(0), "janvier 2024");
    EXPECT_EQ(months->itemText(2), "mars 2024");
    // The newest month is chosen at load.
    EXPECT_EQ(months->currentIndex(), 2);
    control("option_jour2")->click();
    months->setCurrentIndex(1);
    emit months->activated(1);
    ASSERT_EQ(window->chosenDays().size(), 1);
    // The February entry holds one day, which is found by its long label.
    EXPECT_EQ(window->days().find(window->chosenDays()[0])->fileKey, "2024_02_29");
    EXPECT_EQ(panel(5), "février 2024");
}

TEST_F(AgentWindow, ChartOptionsDrawAtOnceExceptTheDetailUntilAColumnIsChosen)
{
    FstatAgtHVO& w = load();
    countDrawings();
    // A pie with the detail counters, then a column: 2D bars of that column.
    control("Option_graph0")->click();
    // A plain chart option draws at once.
    EXPECT_EQ(w.ChartChoice(), 0);
    EXPECT_EQ(drawings(), 1);
    // The detail counters draw nothing until a column is chosen, and they disable the pie option.
    control("Option_visu0")->click();
    EXPECT_EQ(drawings(), 1);
    EXPECT_FALSE(control("Option_graph0")->isEnabled());
    EXPECT_TRUE(control<QWidget>("Cadre_Valeur")->isVisibleTo(control<QWidget>("Cadre_Options")));
    // Choosing column 3 switches to 2D bars and draws once. The stored column is 4, the button's
    // index plus one, and the title is the button's text.
    control("Option_valeur3")->click();
    EXPECT_TRUE(chosen("Option_graph2"));
    EXPECT_EQ(w.ChartChoice(), 2);
    EXPECT_EQ(w.ChosenColumn(), 4);
    EXPECT_EQ(drawings(), 2);
    EXPECT_EQ(w.graph().drawnState().chartType, Graph::FlatBars);
    EXPECT_EQ(w.graph().drawnState().title, control<QAbstractButton>("Option_valeur3")->text());

    // A pie while the detail durations are shown: columns deselected, nothing drawn.
    control("Option_visu4")->click();
    // The durations family; choosing duration column 2 draws and stores column 3.
    EXPECT_EQ(w.ValueFamily(), 1);
    control("Option_duree2")->click();
    EXPECT_EQ(drawings(), 3);
    EXPECT_EQ(w.ChosenColumn(), 3);
    // A pie while the detail durations show deselects every duration column and draws nothing.
    w.Option_graph_Click(0);
    EXPECT_EQ(drawings(), 3);
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(chosen(QStringLiteral("Option_duree%1").arg(i))) << i;

    // A synthesis statistic enables the pies again and draws.
    control("Option_visu2")->click();
    // A synthesis statistic re-enables the pie option and draws.
    EXPECT_TRUE(control("Option_graph0")->isEnabled());
    EXPECT_EQ(drawings(), 4);
    control("Option_couleur1")->click();
    EXPECT_EQ(w.graph().drawnState().palette, Graph::PastelPalette);
}

TEST_F(AgentWindow, TabsAndPanelsBringTheirViewsToTheFront)
{
    FstatAgtHVO& w = load();
    w.selectTab("Absolue");
    EXPECT_TRUE(inFront("Grille0"));
    control("Tabappel_option1")->click();
    EXPECT_TRUE(inFront("Grille0")); // the option waits for the next click on the tab
    w.selectTab("Durée");
    EXPECT_TRUE(inFront("Grille1"));
    control("Tabduree_option2")->click();
    w.selectTab("Absolue");
    // Absolue with option 1 shows Grille2, and Durée with option 2 shows Grille4.
    EXPECT_TRUE(inFront("Grille2"));
    w.selectTab("Durée");
    EXPECT_TRUE(inFront("Grille4"));

    // The options panel of the current tab; a disabled panel ignores clicks.
    w.StatusBar1_PanelClick(2);
    // Status panel 2 opens the options panel of the current tab, and boutons4 closes it.
    EXPECT_TRUE(shown("Cadre_Tabduree"));
    control("boutons4")->click();
    EXPECT_FALSE(shown("Cadre_Tabduree"));
    // A disabled panel ignores clicks; once enabled again, panel 1 opens the statistics panel,
    // which boutons2 closes.
    w.statusBar().setPanelEnabled(1, false);
    w.statusBar().clickPanel(1);
    EXPECT_FALSE(shown("cadre_statis"));
    w.statusBar().setPanelEnabled(1, true);
    w.statusBar().clickPanel(1);
    EXPECT_TRUE(shown("cadre_statis"));
    control("boutons2")->click();
    EXPECT_FALSE(shown("cadre_statis"));

    w.selectTab("Graphique");
    EXPECT_TRUE(inFront("Graph1"));
    // boutons8 drops the unapplied detail-counters choice and hides its column frame.
    control("Option_visu0")->click();
    control("boutons8")->click();
    EXPECT_FALSE(chosen("Option_visu0"));
    EXPECT_FALSE(control<QWidget>("Cadre_Valeur")->isVisibleTo(control<QWidget>("Cadre_Options")));
}

// A click on the tab already chosen runs its handler again: it reopens the
// panel that was closed, and a table option takes effect on it.
TEST_F(AgentWindow, AClickOnTheChosenTabRunsItsHandlerAgain)
{
    FstatAgtHVO& w = load();
    w.show();
    // TabClick clicks through the tab bar, so a click on the tab already chosen still reaches the
    // handler.
    const auto clickTab = [&](const QString& key) { TabClick::clickTab(control<QTabBar>("TabStrip1"), key); };

    clickTab("Statistiques");
    EXPECT_TRUE(shown("cadre_statis"));
    control("boutons2")->click(); // Cancel
    EXPECT_FALSE(shown("cadre_statis"));
    clickTab("Statistiques");
    EXPECT_TRUE(shown("cadre_statis"));

    clickTab("Absolue");
    EXPECT_TRUE(inFront("Grille0"));
    w.StatusBar1_PanelClick(2);
    control("Tabappel_option1")->click();
    // boutons3 closes the calls options panel; the option shows on the next click on Absolue.
    control("boutons3")->click();
    clickTab("Absolue");
    EXPECT_TRUE(inFront("Grille2"));
}

// A panel's OK or Cancel hides it: the tab strip then shows the tab of the
// view seen under it, not the panel's.
TEST_F(AgentWindow, AfterAPanelClosesTheTabStripShowsTheViewSeen)
{
    FstatAgtHVO& w = load();
    w.show();
    const auto clickTab = [&](const QString& key) { TabClick::clickTab(control<QTabBar>("TabStrip1"), key); };
    const struct {
        const char* view; // the tab chosen first
        const char* panel;
        const char* button;
        const char* seen;
    } cases[] = {
        {"Graphique", "Statistiques", "boutons1", "Graph1"},
        {"Graphique", "Statistiques", "boutons2", "Graph1"},
        {"Absolue", "Statistiques", "boutons1", "Grille0"},
        {"Durée", "Options", "boutons5", "Grille1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " " + c.button);
        clickTab(QString::fromUtf8(c.view));
        clickTab(QString::fromUtf8(c.panel));
        // While a panel is open, the strip shows the panel's tab.
        ASSERT_EQ(w.selectedTabKey(), QString::fromUtf8(c.panel));
        control(c.button)->click();
        // Closing the panel by OK or Cancel brings the strip back to the view's tab and puts that
        // view in front.
        EXPECT_EQ(w.selectedTabKey(), QString::fromUtf8(c.view));
        EXPECT_TRUE(inFront(c.seen));
    }
}

// A panel opened over the chart hides it: what the panel shows is the same
// whatever view lies behind it.
TEST_F(AgentWindow, PanelsOpenedOverTheChartHideIt)
{
    FstatAgtHVO& w = load();
    // At least 800 by 600.
    w.resize(w.sizeHint().expandedTo(QSize(800, 600)));
    w.selectTab("Graphique");
    const struct {
        int statusPanel;
        const char* frame;
    } panels[] = {{1, "cadre_statis"}, {2, "Cadre_Options"}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.frame);
        w.StatusBar1_PanelClick(p.statusPanel);
        QWidget* frame = control<QWidget>(p.frame);
        ASSERT_TRUE(frame->isVisibleTo(&w));
        const QRect area = frame->geometry();
        QWidget* chart = control<QWidget>("Graph1");
        // The panel's area is grabbed with the chart shown and again with it hidden; equal images
        // mean no chart pixel shows through the panel.
        const QImage overChart = w.grab(area).toImage();
        chart->hide();
        const QImage overNothing = w.grab(area).toImage();
        chart->show();
        frame->raise();
        EXPECT_TRUE(overChart == overNothing);
        frame->hide();
    }
}

TEST_F(AgentWindow, TheCloseSavesTheChoicesInTheirOrderAndTheNextLoadReadsThem)
{
    // A stored range start, which the whole day leaves in place.
    saveAgentChoice("Hour_min", "7");
    FstatAgtHVO& w = load();
    // One-hour slots, group 5, agent 5, chart 3, statistic 4 and duration column 8 are chosen
    // before the save.
    control("option_heure1")->click();
    control("Groupe4")->click();
    auto* agents = control<QComboBox>("liste_agents");
    agents->setCurrentIndex(5);
    emit agents->activated(5);
    control("Option_graph3")->click();
    control("Option_visu4")->click();
    control("Option_duree8")->click();
    w.saveChoices();

    // Read in stored order, so the keys keep their write order for the order check below.
    const auto saved = SettingsStore::GetAllSettings(ViewerKit::statisticsSettings, "Agents");
    QStringList keys;
    QMap<QString, QString> values;
    for (const auto& [key, value] : saved) {
        keys.append(key);
        values.insert(key, value);
    }
    EXPECT_EQ(values["Periode_24H"], "1");
    EXPECT_EQ(values["Hour_min"], "7"); // the whole day leaves the stored range
    // One-hour slots are saved as "0", the inverse of ByHour.
    EXPECT_EQ(values["ParHeure"], "0");
    EXPECT_EQ(values["groupe1"], "1");
    EXPECT_EQ(values["groupe5"], "1");
    EXPECT_EQ(values["groupe2"], "0");
    EXPECT_EQ(values["Index_agent"], "5");
    // Booleans are written as "True" and "False". Only duration columns 0 to 7 are saved, never 8.
    EXPECT_EQ(values["graph3"], "True");
    EXPECT_EQ(values["graph2"], "False");
    EXPECT_EQ(values["visu4"], "True");
    EXPECT_FALSE(values.contains("duree8"));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(values["duree" + QString::number(i)], "False");
    const QStringList order = {"Periode_24H", "ParHeure", "groupe1", "groupe8", "Index_agent", "couleur0",
                               "couleur2", "graph0", "graph3", "visu0", "visu6", "valeur0", "valeur7",
                               "duree0", "duree7"};
    // Each listed key must come before the next one in the settings.
    for (qsizetype i = 1; i < order.size(); ++i)
        EXPECT_LT(keys.indexOf(order[i - 1]), keys.indexOf(order[i])) << order[i].toStdString();

    // Half hours are saved as "1"; Option_durée(8) does not come back.
    FstatAgtHVO& again = load();
    // ParHeure "0" reads back as ByHour 1, and group 5 as 16 (1 << 4).
    EXPECT_EQ(again.request().ByHour, 1);
    EXPECT_EQ(again.request().Group5, 16);
    EXPECT_EQ(again.request().AgentNum, 5);
    EXPECT_TRUE(chosen("Option_visu4"));
    // Duration column 8 is not restored.
    EXPECT_FALSE(chosen("Option_duree8"));
    control("option_heure0")->click();
    again.saveChoices();
    // Half hours are saved as "1".
    EXPECT_EQ(SettingsStore::GetSetting(ViewerKit::statisticsSettings, "Agents", "ParHeure"), "1");
}

TEST_F(AgentWindow, TheCloseWaitsForTheManagerAndEndsOnItsText)
{
    // The tag names the handshake that the close waits on.
    const QString tag = QStringLiteral("AfficheSTAT555123");
    program = localAgentProgram(data.root(), tag);
    auto* w = new FstatAgtHVO(program);
    ASSERT_TRUE(w->Form_Load());
    w->show();
    QPointer<FstatAgtHVO> alive(w);
    bool sent = false;
    // Runs inside the close's wait and pumps events until the end message for the tag is sent, for
    // up to 10 seconds.
    QTimer::singleShot(0, [&] {
        MessageLoop::PumpUntil([&] { return sent = ViewerHandshake::sendEnd(tag); }, 10000);
    });
    // Returns after the handshake; the choices were saved with the default half hours, "1".
    w->close();
    EXPECT_TRUE(sent);
    EXPECT_EQ(SettingsStore::GetSetting(ViewerKit::statisticsSettings, "Agents", "ParHeure"), "1");
    // The window deletes itself later, so events are pumped until the QPointer clears.
    MessageLoop::PumpUntil([&] { return alive.isNull(); }, 5000);
    EXPECT_TRUE(alive.isNull());

    // Without a tag the close ends at once.
    program = localAgentProgram(data.root());
    // Without a tag, the close ends without waiting for the manager.
    auto* untagged = new FstatAgtHVO(program);
    ASSERT_TRUE(untagged->Form_Load());
    QPointer<FstatAgtHVO> second(untagged);
    untagged->close();
    MessageLoop::PumpUntil([&] { return second.isNull(); }, 5000);
    EXPECT_TRUE(second.isNull());
}

// A close that comes while a period loads (its progress window lets events
// run) waits for the load to end: then the choices are saved and the window
// ends through the handshake as any close does.
TEST_F(AgentWindow, ACloseDuringAPeriodLoadWaitsForTheLoadToEnd)
{
    const QString tag = QStringLiteral("AfficheSTAT555124");
    program = localAgentProgram(data.root(), tag);
    auto* w = new FstatAgtHVO(program);
    ASSERT_TRUE(w->Form_Load());
    w->show();
    QPointer<FstatAgtHVO> alive(w);
    // Hour slots in the period, so a save after the load writes ParHeure "0".
    w->findChild<QAbstractButton*>("option_jour1")->click(); // the period: hour slots
    bool closedDuringLoad = false;
    // The Apply's progress window runs events, so this fires during the load; at that point the
    // window must still exist and be disabled.
    QTimer::singleShot(0, [&] {
        w->close(); // runs inside the load's progress window
        closedDuringLoad = !alive.isNull() && !w->isEnabled();
    });
    // Answers the handshake that the delayed close sends.
    const ManagerAnswer manager(tag);
    // By the time the Apply returns, the load has ended and the manager has been answered.
    w->boutons_Click(0);
    EXPECT_TRUE(closedDuringLoad);
    EXPECT_TRUE(manager.sent());
    MessageLoop::PumpUntil([&] { return alive.isNull(); }, 5000);
    EXPECT_TRUE(alive.isNull());
    // A value of "0" shows the choices were saved after the load, with hour slots.
    EXPECT_EQ(SettingsStore::GetSetting(ViewerKit::statisticsSettings, "Agents", "ParHeure"), "0");
}

TEST_F(AgentWindow, AnEmptyDayListOpensOnEmptyListsAndGrids)
{
    AgentsData empty;
    // Only a ".gz" file, which gives a source with no days.
    empty.addFile(QStringLiteral("2024_03_09.sta.gz"));
    program = localAgentProgram(empty.root());
    window = std::make_unique<FstatAgtHVO>(program);
    MessageBoxScript boxes;
    ASSERT_TRUE(window->Form_Load());
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(control<QComboBox>("liste_jour")->count(), 0);
    // With no day file to name them, agents show their bare numbers.
    EXPECT_EQ(control<QComboBox>("liste_agents")->itemText(1), "1");
    EXPECT_EQ(window->grids().grid(AgentGrid::Calls).TextMatrix(AgentGrid::totalRow, 1), "");

}

TEST_F(AgentWindow, OnAServerTheLoadFetchesTheNewestDayAndNamesItsAgents)
{
    using namespace TransferTest;
    QTemporaryDir remote;
    const QDateTime when = localTime(2024, 3, 7, 8, 0, 0);
    DayScenario newest = knownDay(5);
    newest.agentName(2) = QStringLiteral("LEROY");
    const QByteArray sta = StatWriter::staBytes(newest);
    writeRemote(remote.path(), "acd_stat/2024_03_04.sta", StatWriter::staBytes(knownDay(1)), when);
    // Day 6 is present as both ".gz" and plain ".sta", yet it is listed once.
    writeRemote(remote.path(), "acd_stat/2024_03_06.sta.gz", gzipped(sta), when);
    writeRemote(remote.path(), "acd_stat/2024_03_06.sta", sta, when);
    writeRemote(remote.path(), "acd_qualif/2024_03_06.qlf", StatWriter::qlfBytes(newest), when);
    LoopbackFtpServer server;
    ASSERT_TRUE(server.start(remote.path(), kUser, kPassword));

    // An empty data folder together with the FTP settings below puts the program in server mode.
    program = localAgentProgram(QString(), QString());
    program.start.tempFolder = TestEnv::root() + QStringLiteral("/server-window");
    useFtp(*program.transfer, server.port());
    window = std::make_unique<FstatAgtHVO>(program);
    ASSERT_TRUE(window->Form_Load());
    EXPECT_TRUE(window->dataSource().serverMode);
    EXPECT_EQ(window->dataSource().dayTexts, QStringList({"2024/03/04", "2024/03/06"}));
    // Agent names come from the newest day fetched at load.
    EXPECT_EQ(control<QComboBox>("liste_agents")->itemText(2), "2  LEROY       ");
    EXPECT_TRUE(QFileInfo::exists(window->dataSource().statFolder + "/2024_03_06.sta"));
    // knownDay(5) gives a total of 20 = 4 × 5.
    EXPECT_EQ(window->grids().grid(AgentGrid::Calls).TextMatrix(AgentGrid::totalRow, 1), "20"); // 4 × 5
}

TEST_F(AgentWindow, TextsFitInBothLanguages)
{
    TestEnv::shipToProgramDir(QStringLiteral("ihm_lg00.txt"));
    TestEnv::shipToProgramDir(QStringLiteral("ihm_lg01.txt"));
    // Each language is started from the command line over the fixture's data.
    for (const char* lang : {"/LANG:0", "/LANG:1"}) {
        SCOPED_TRACE(lang);
        program = StartAgentsViewer({QString::fromLatin1(lang), QStringLiteral("/GTV:") + data.root()}, {});
        window = std::make_unique<FstatAgtHVO>(program);
        ASSERT_TRUE(window->Form_Load());
        // Every panel is shown, so their texts are checked too.
        for (const char* panel : {"cadre_statis", "Cadre_Options", "Cadre_Valeur", "Cadre_duree", "Cadre_Tabappel",
                                  "Cadre_Tabduree"})
            control<QWidget>(QLatin1String(panel))->show();
        window->show();
        EXPECT_EQ(TextFit::overflowingTexts(window.get()), QStringList());

        // Every text is in the language file: a missing key would read "*".
        QStringList missing;
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (button->text() == QLatin1String("*"))
                missing << button->objectName();
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->text() == QLatin1String("*"))
                missing << label->objectName();
        // Grid headings are checked for "*" in the same way.
        for (int g = 0; g < AgentGrid::count; ++g)
            for (int c = 0; c < window->grids().grid(g).Cols(); ++c)
                if (window->grids().grid(g).TextMatrix(AgentGrid::headingRow, c) == QLatin1String("*"))
                    missing << QStringLiteral("Grille%1 column %2").arg(g).arg(c);
        EXPECT_EQ(missing, QStringList());
    }
}

namespace {

// The window over a loopback server of the three known days, the oldest day
// chosen and its local copies removed before each Apply, so that the Apply
// fetches them again and lets events run meanwhile.
class AgentServerApply : public AgentWindow {
protected:
    void SetUp() override
    {
        AgentWindow::SetUp();
        using namespace TransferTest;
        const QDateTime when = localTime(2024, 3, 7, 8, 0, 0);
        // Each of the three days gets its ".sta" and ".qlf" file on the server.
        for (int d = 0; d < 3; ++d) {
            const QString key = QDate(2024, 3, 4 + d).toString("yyyy_MM_dd");
            writeRemote(m_remote.path(), "acd_stat/" + key + ".sta", StatWriter::staBytes(knownDay(d + 1)), when);
            writeRemote(m_remote.path(), "acd_qualif/" + key + ".qlf", StatWriter::qlfBytes(knownDay(d + 1)), when);
        }
        ASSERT_TRUE(server.start(m_remote.path(), kUser, kPassword));
        program = localAgentProgram(QString(), QString());
        program.start.tempFolder = TestEnv::root() + QStringLiteral("/server-apply");
        useFtp(*program.transfer, server.port());
        window = std::make_unique<FstatAgtHVO>(program);
        ASSERT_TRUE(window->Form_Load());
        // The oldest day is chosen so that each Apply in these tests loads it.
        chooseOldestDay();
    }

    void chooseOldestDay()
    {
        control("option_jour0")->click();
        auto* day = control<QComboBox>("liste_jour");
        day->setCurrentIndex(0);
        emit day->activated(0);
    }
    // The period of the three days, as a user chooses it.
    void choosePeriod()
    {
        control("option_jour1")->click();
        auto* from = control<QComboBox>("list_mensuel0");
        from->setCurrentIndex(0);
        emit from->activated(0);
    }
    // Apply, with during run inside its fetch of the oldest day.
    void applyWhileFetching(const std::function<void()>& during)
    {
        // Removing the local copies makes the next Apply fetch the day again.
        QFile::remove(window->dataSource().statFolder + "/2024_03_04.sta");
        QFile::remove(window->dataSource().qualifFolder + "/2024_03_04.qlf");
        server.clearLog();
        EXPECT_EQ(DuringFetch::clickWith(window.get(), [this] { control("boutons0")->click(); }, during), 1);
        // Only the oldest day's two files are fetched, each once.
        EXPECT_EQ(server.logLines().filter("RETR"), QStringList({"RETR 2024_03_04.sta", "RETR 2024_03_04.qlf"}));
    }
    // The five grids' texts and the day panel.
    QStringList results()
    {
        QStringList texts;
        for (int g = 0; g < AgentGrid::count; ++g)
            texts << cellTexts(window->grids().grid(g));
        // The day panel is added last, so a change of day shows up in the results too.
        return texts << panel(5);
    }
    // The results of an Apply of the choices at hand, with no fetch.
    QStringList appliedAlone()
    {
        control("boutons0")->click();
        return results();
    }
    QString callsTotal() const
    {
        return window->grids().grid(AgentGrid::Calls).TextMatrix(AgentGrid::totalRow, 1);
    }

    LoopbackFtpServer server;

private:
    QTemporaryDir m_remote;
};

} // namespace

// A second Apply or OK that comes during a day's fetch is ignored: the first
// one's grids are those of a load that ran alone, each file fetched once.
TEST_F(AgentServerApply, AnApplyDuringADaysFetchIsIgnored)
{
    // The results of an Apply with nothing else running meanwhile.
    const QStringList alone = appliedAlone();
    for (const char* second : {"boutons0", "boutons1"}) {
        SCOPED_TRACE(second);
        // Both Apply and OK are clicked during the fetch.
        applyWhileFetching([&] { control(second)->click(); });
        EXPECT_EQ(results(), alone);
    }
}

// Choices made during a day's fetch wait for the next Apply: the load shows
// the day, hours and agents it started with, and the next Apply shows the
// new choices as an Apply of them alone does.
TEST_F(AgentServerApply, ChoicesMadeDuringADaysFetchWaitForTheNextApply)
{
    const QStringList day = appliedAlone();
    // The oldest day alone gives 4 × 1 calls.
    ASSERT_EQ(callsTotal(), "4");
    choosePeriod();
    const QStringList period = appliedAlone();
    ASSERT_EQ(callsTotal(), "24"); // 4 × (1 + 2 + 3)
    chooseOldestDay();
    control("option_heure1")->click();
    const QStringList dayByHour = appliedAlone();
    // Back to half hours, so the cases below start from the first results.
    control("option_heure0")->click();

    const struct {
        const char* what;
        std::function<void()> during;
        QStringList next;
    } cases[] = {
        {"the period, applied", [this] { choosePeriod(); control("boutons0")->click(); }, period},
        {"the period", [this] { choosePeriod(); }, period},
        {"one-hour slots", [this] { control("option_heure1")->click(); }, dayByHour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        applyWhileFetching(c.during);
        // The load keeps what it started with: the oldest day in half hours.
        EXPECT_EQ(results(), day);
        EXPECT_EQ(appliedAlone(), c.next) << "the next Apply takes the choice";
        // Back to the oldest day in half hours, checked to give the first results again before the
        // next case.
        chooseOldestDay();
        control("option_heure0")->click();
        ASSERT_EQ(appliedAlone(), day);
    }
}
