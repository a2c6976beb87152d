// The kit's controls: selections made from code against the handlers they
// run, the keyed status bar's clicks, the hour range and its spin buttons,
// the chart-option groups through the settings store, the day controls with
// their status panel, and the help strip's width.

#include "viewers/kit/chartoptions.h"
#include "viewers/kit/codeselection.h"
#include "viewers/kit/daychoicecontrols.h"
#include "viewers/kit/hourrange.h"
#include "viewers/kit/keyedstatusbar.h"
#include "viewers/kit/pictures.h"

#include "platform/registrysettings.h"

#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace ViewerKit;

TEST(SelectionFromCode, RunsTheHandlerOnlyWhenTheStateChanges)
{
    QWidget form;
    auto* first = new QRadioButton(&form);
    auto* second = new QRadioButton(&form);
    auto* box = new QCheckBox(&form);
    auto* combo = new QComboBox(&form);
    combo->addItems({"a", "b"});
    auto* list = new QListWidget(&form);
    list->addItems({"a", "b"});
    // The first option starts checked, so selecting it again counts as no change.
    first->setChecked(true);

    // The handler only counts its runs. Each case resets the count and expects one run exactly
    // when the call reports a change.
    int runs = 0;
    const Handler count = [&runs] { ++runs; };
    const struct {
        const char* what;
        std::function<bool()> select;
        bool changes;
    } cases[] = {
        {"option already chosen", [&] { return selectFromCode(first, count); }, false},
        {"another option", [&] { return selectFromCode(second, count); }, true},
        {"the same again", [&] { return selectFromCode(second, count); }, false},
        {"box ticked", [&] { return setCheckedFromCode(box, true, count); }, true},
        {"box already ticked", [&] { return setCheckedFromCode(box, true, count); }, false},
        {"combo on its position", [&] { return selectFromCode(combo, 0, count); }, false},
        {"combo moved", [&] { return selectFromCode(combo, 1, count); }, true},
        {"combo out of range", [&] { return selectFromCode(combo, 2, count); }, false},
        {"list from nowhere", [&] { return selectFromCode(list, 1, count); }, true},
        {"list on its position", [&] { return selectFromCode(list, 1, count); }, false},
    };
    for (const auto& c : cases) {
        runs = 0;
        EXPECT_EQ(c.select(), c.changes) << c.what;
        EXPECT_EQ(runs, c.changes ? 1 : 0) << c.what;
    }
    // Both radio buttons share a parent, so choosing the second one unchecked the first.
    EXPECT_FALSE(first->isChecked());
    EXPECT_EQ(combo->currentIndex(), 1);
}

TEST(KeyedStatusBar, ADisabledPanelIgnoresClicks)
{
    KeyedStatusBar bar;
    bar.addPanel("Statistiques", 1500, "Stats");
    bar.addPanel("Print", 600);
    // addPanel returns the panel's 1-based number; panelNumber gives 0 for an unknown key. Each
    // key is also the panel label's object name, which findChild uses below.
    const int help = bar.addPanel("Aide", 600);
    EXPECT_EQ(help, 3);
    EXPECT_EQ(bar.panelNumber("Print"), 2);
    EXPECT_EQ(bar.panelNumber("missing"), 0);
    // The bar is shown so that real mouse clicks reach its labels.
    bar.show();

    QSignalSpy clicks(&bar, &KeyedStatusBar::panelClicked);
    // While disabled, the panel emits nothing for either a click from code or a mouse click.
    bar.setPanelEnabled(help, false);
    bar.clickPanel(help);
    QTest::mouseClick(bar.findChild<QLabel*>("Aide"), Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);

    QTest::mouseClick(bar.findChild<QLabel*>("Print"), Qt::LeftButton);
    bar.setPanelEnabled(help, true);
    bar.clickPanel(help);
    // Once the panel is enabled again, both kinds of click emit panelClicked with the panel's key,
    // in the order of the clicks.
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[0][0].toString(), "Print");
    EXPECT_EQ(clicks[1][0].toString(), "Aide");

    // Panels out of range are ignored.
    bar.setPanelText(9, "x");
    EXPECT_EQ(bar.panelText(9), "");
}

TEST(HourRange, SpinButtonsKeepTheRangeWithinTheDayAndNonEmpty)
{
    using End = HourRangeChoice::End;
    // The cases fix the rules of the spin buttons. Start cannot go below 0 and Finish cannot go
    // above 24. Neither end may step onto the other, so 9-10 cannot move inward. Every other step
    // moves one end by one hour.
    const struct {
        int min, max;
        End end;
        bool up;
        int minAfter, maxAfter;
    } cases[] = {
        {0, 24, End::Start, false, 0, 24},
        {0, 24, End::Finish, true, 0, 24},
        {9, 10, End::Start, true, 9, 10},
        {9, 10, End::Finish, false, 9, 10},
        {9, 12, End::Start, true, 10, 12},
        {9, 12, End::Start, false, 8, 12},
        {9, 12, End::Finish, false, 9, 11},
        {9, 12, End::Finish, true, 9, 13},
    };
    for (const auto& c : cases) {
        HourRangeChoice hours{c.min, c.max};
        const bool moved = c.up ? hours.spinUp(c.end) : hours.spinDown(c.end);
        EXPECT_EQ(hours.HourMin, c.minAfter) << c.min << "-" << c.max;
        EXPECT_EQ(hours.HourMax, c.maxAfter) << c.min << "-" << c.max;
        EXPECT_EQ(moved, c.minAfter != c.min || c.maxAfter != c.max);
    }
}

TEST(HourRange, TheOptionsReadTheirSectionAndLabelBothEnds)
{
    // The stored range is written before the controls are built; the "between" option reads it
    // when clicked.
    SettingsStore::SaveSetting(statisticsSettings, "Kit", "Hour_min", "08");
    SettingsStore::SaveSetting(statisticsSettings, "Kit", "Hour_max", "18");
    QWidget form;
    HourRangeWidgets widgets;
    for (int i = 0; i < 2; ++i) {
        widgets.Option_periode[i] = new QRadioButton(&form);
        widgets.Lheure[i] = new QLabel(&form);
        widgets.SpinButton1[i] = new SpinButton(&form);
    }
    // The formatter wraps each hour label in angle brackets, showing that both labels pass through
    // it. The end label shows the hour before HourMax with ":59", so 18 gives 17:59.
    HourRangeControls controls(widgets, "Kit", [](const QString& text) { return "<" + text + ">"; });

    widgets.Option_periode[1]->click();
    EXPECT_EQ(controls.hours().HourMin, 8);
    EXPECT_EQ(controls.hours().HourMax, 18);
    EXPECT_EQ(widgets.Lheure[0]->text(), "<08:00>");
    EXPECT_EQ(widgets.Lheure[1]->text(), "<17:59>");
    EXPECT_TRUE(widgets.SpinButton1[0]->isEnabled());

    // The Finish up button moves HourMax from 18 to 19, so the end label becomes 18:59.
    widgets.SpinButton1[1]->upButton()->click();
    EXPECT_EQ(widgets.Lheure[1]->text(), "<18:59>");

    // Option 0 is the whole day: 0 to 24, the start label disabled, and wholeDay true.
    controls.selectFromCode(0);
    EXPECT_EQ(controls.hours().HourMin, 0);
    EXPECT_EQ(controls.hours().HourMax, 24);
    EXPECT_EQ(widgets.Lheure[1]->text(), "<23:59>");
    EXPECT_FALSE(widgets.Lheure[0]->isEnabled());
    EXPECT_TRUE(controls.wholeDay());

    // A section without the keys: the whole day, 00 to 24.
    HourRangeControls fresh(widgets, "Empty", {});
    fresh.Option_periode_Click(1);
    EXPECT_EQ(fresh.hours().HourMin, 0);
    EXPECT_EQ(fresh.hours().HourMax, 24);
}

TEST(HourRange, TheBetweenOptionTakesAStoredRangeOutsideTheDayAsTheWholeDay)
{
    QWidget form;
    HourRangeWidgets widgets;
    for (int i = 0; i < 2; ++i) {
        widgets.Option_periode[i] = new QRadioButton(&form);
        widgets.Lheure[i] = new QLabel(&form);
    }
    // A stored range is kept only when both values are numbers, the start is 0 or more, the end is
    // 24 or less, and the start is before the end. Otherwise the between option falls back to
    // 0-24.
    const struct {
        const char* min;
        const char* max;
        int minAfter, maxAfter;
    } cases[] = {
        {"8", "18", 8, 18},
        {"-1", "18", 0, 24},
        {"8", "25", 0, 24},
        {"12", "12", 0, 24},
        {"14", "9", 0, 24},
        {"30", "24", 0, 24},
        {"8", "x", 0, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.min) + "-" + c.max);
        SettingsStore::SaveSetting(statisticsSettings, "KitCheck", "Hour_min", c.min);
        SettingsStore::SaveSetting(statisticsSettings, "KitCheck", "Hour_max", c.max);
        HourRangeControls controls(widgets, "KitCheck", {});
        controls.Option_periode_Click(1);
        EXPECT_EQ(controls.hours().HourMin, c.minAfter);
        EXPECT_EQ(controls.hours().HourMax, c.maxAfter);
    }
}

TEST(HourRange, AStoredRangeOutsideTheDayReadsAsTheWholeDay)
{
    const struct {
        const char* hourMin;
        const char* hourMax;
        int from, to;
    } cases[] = {
        {"9", "10", 9, 10}, {"0", "24", 0, 24},  {"30", "24", 0, 24}, {"-1", "12", 0, 24},
        {"8", "25", 0, 24}, {"17", "8", 0, 24},  {"8", "8", 0, 24},   {"x", "12", 0, 12},
    };
    for (const auto& c : cases) {
        SettingsStore::SaveSetting(statisticsSettings, "Stored", "Hour_min", c.hourMin);
        SettingsStore::SaveSetting(statisticsSettings, "Stored", "Hour_max", c.hourMax);
        HourRangeChoice hours;
        hours.chooseStoredRange("Stored");
        EXPECT_EQ(hours.HourMin, c.from) << c.hourMin << "-" << c.hourMax;
        EXPECT_EQ(hours.HourMax, c.to) << c.hourMin << "-" << c.hourMax;
    }
}

TEST(ChartOptionGroups, SavedGroupsComeBackWithTheirHandlers)
{
    QWidget form, reloaded;
    auto makeGroup = [](QWidget* parent, int count) {
        QList<QAbstractButton*> buttons;
        for (int i = 0; i < count; ++i)
            buttons.append(new QRadioButton(parent));
        return buttons;
    };
    const QList<QAbstractButton*> graph = makeGroup(&form, 5);
    QList<QCheckBox*> stat{new QCheckBox(&form), new QCheckBox(&form), new QCheckBox(&form)};
    stat[1]->setChecked(true);
    stat[2]->setTristate(true);
    stat[2]->setCheckState(Qt::PartiallyChecked);
    graph[2]->setChecked(true);
    // Option groups are stored as "True"/"False" per button under the prefix plus index. Check
    // groups store "0" for unchecked, "1" for checked and "2" for partly checked.
    saveOptionGroup("KitChart", "graph", graph);
    saveCheckGroup("KitChart", "stat", stat);

    const QStringList expectedGraph = {"False", "False", "True", "False", "False"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(SettingsStore::GetSetting(statisticsSettings, "KitChart", "graph" + QString::number(i)),
                  expectedGraph[i]);
    EXPECT_EQ(SettingsStore::GetSetting(statisticsSettings, "KitChart", "stat1"), "1");
    EXPECT_EQ(SettingsStore::GetSetting(statisticsSettings, "KitChart", "stat0"), "0");
    EXPECT_EQ(SettingsStore::GetSetting(statisticsSettings, "KitChart", "stat2"), "2");

    const QList<QAbstractButton*> back = makeGroup(&reloaded, 5);
    QList<int> clicked;
    // Reading the group checks the stored button and runs the handler with its index. The final
    // argument is the fallback index.
    readOptionGroup("KitChart", "graph", back, [&clicked](int i) { clicked.append(i); }, 0);
    EXPECT_TRUE(back[2]->isChecked());
    EXPECT_EQ(clicked, QList<int>({2}));

    // Two true keys: the last stays chosen, each ran its click; none: the fallback.
    SettingsStore::SaveSetting(statisticsSettings, "KitTwo", "col1", "True");
    SettingsStore::SaveSetting(statisticsSettings, "KitTwo", "col3", "True");
    QWidget twoForm, noneForm;
    const QList<QAbstractButton*> col = makeGroup(&twoForm, 4);
    clicked.clear();
    readOptionGroup("KitTwo", "col", col, [&clicked](int i) { clicked.append(i); }, 0);
    EXPECT_EQ(clicked, QList<int>({1, 3}));
    EXPECT_TRUE(col[3]->isChecked());
    const QList<QAbstractButton*> none = makeGroup(&noneForm, 4);
    clicked.clear();
    // Nothing is stored under KitNone in this test, so the handler receives fallback index 1.
    readOptionGroup("KitNone", "line", none, [&clicked](int i) { clicked.append(i); }, 1);
    EXPECT_EQ(clicked, QList<int>({1}));

    QList<QCheckBox*> statBack{new QCheckBox(&reloaded), new QCheckBox(&reloaded), new QCheckBox(&reloaded)};
    // All three check states, the partial one included, come back from the stored numbers.
    readCheckGroup("KitChart", "stat", statBack);
    EXPECT_EQ(statBack[1]->checkState(), Qt::Checked);
    EXPECT_EQ(statBack[0]->checkState(), Qt::Unchecked);
    EXPECT_EQ(statBack[2]->checkState(), Qt::PartiallyChecked);
}

class DayControlsTest : public ::testing::Test {
protected:
    QWidget form;
    DayChoiceWidgets widgets;
    KeyedStatusBar bar;
    DayTable days;
    DayLists lists;

    // Builds three view options, each with its frame, plus the day, period, month and chosen-day
    // widgets. The status bar gets panels keyed "1" to "5". The form is shown so that frame
    // visibility can be checked.
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            widgets.option_jour[i] = new QRadioButton(&form);
            widgets.frames[i] = new QWidget(&form);
        }
        widgets.liste_jour = new QComboBox(&form);
        widgets.list_mensuel = {new QComboBox(&form), new QComboBox(&form)};
        widgets.list_mois = new QComboBox(&form);
        widgets.Choix_Jour = new QListWidget(&form);
        widgets.removeButton = new QPushButton(&form);
        for (const char* key : {"1", "2", "3", "4", "5"})
            bar.addPanel(key, 1000);
        lists = buildDayLists({"2010/01/05", "2010/01/20", "2010/03/01", "2010/03/02"}, days,
                              QLocale(QLocale::English, QLocale::UnitedKingdom));
        form.show();
    }
};

TEST_F(DayControlsTest, TheUsersPicksFillTheChosenDaysAndTheGivenPanel)
{
    // The status goes to panel 5. After setLists the period start is the last day (3) and the
    // month combo is on the last month (1).
    DayChoiceControls controls(widgets, &bar, 5, days);
    QStringList copy;
    controls.setChosenDaysHook([&copy](const QStringList& chosen) { copy = chosen; });
    controls.setLists(lists);
    EXPECT_EQ(controls.choice().periodFrom, 3);
    EXPECT_EQ(widgets.list_mois->currentIndex(), 1);
    // The day option may be chosen already: the load runs its click itself.
    widgets.option_jour[0]->setChecked(true);
    // The day view chooses the last day and writes its long label to panel 5.
    controls.option_jour_Click(0);
    EXPECT_EQ(controls.chosenDays(), QStringList({lists.longLabels[3]}));
    EXPECT_EQ(bar.panelText(5), lists.longLabels[3]);

    widgets.option_jour[1]->click();
    EXPECT_TRUE(widgets.frames[1]->isVisible());
    EXPECT_FALSE(widgets.frames[0]->isVisible());
    // setCurrentIndex does not emit activated, so the test emits it to run the handler. The period
    // becomes days 1 to 3.
    widgets.list_mensuel[0]->setCurrentIndex(1);
    emit widgets.list_mensuel[0]->activated(1);
    EXPECT_EQ(controls.chosenDays(), lists.longLabels.mid(1));
    EXPECT_EQ(bar.panelText(5), days.row(1).shortLabel + " - " + days.row(3).shortLabel);

    // A click on the chosen days enables the removal; a double-click removes one.
    widgets.Choix_Jour->setCurrentRow(1);
    controls.Choix_Jour_Click();
    EXPECT_TRUE(widgets.removeButton->isEnabled());
    // Removing row 1 (day 2) leaves days 1 and 3. The chosen-days hook receives the new list, and
    // the remove button is disabled again.
    widgets.removeButton->click();
    EXPECT_EQ(controls.chosenDays(), QStringList({lists.longLabels[1], lists.longLabels[3]}));
    EXPECT_EQ(copy, controls.chosenDays());
    EXPECT_FALSE(widgets.removeButton->isEnabled());
    widgets.Choix_Jour->setCurrentRow(0);
    // The double-click removes row 0, and the single remaining day shows its long label.
    controls.Choix_Jour_DblClick();
    EXPECT_EQ(bar.panelText(5), lists.longLabels[3]);

    widgets.option_jour[2]->click();
    widgets.list_mois->setCurrentIndex(0);
    emit widgets.list_mois->activated(0);
    EXPECT_EQ(controls.chosenDays(), lists.longLabels.mid(0, 2));
    EXPECT_EQ(bar.panelText(5), "January 2010");
    // There is no sixth panel, so its text reads empty.
    EXPECT_EQ(bar.panelText(6), "");
}

TEST_F(DayControlsTest, AViewChosenFromCodeRunsItsClickOnce)
{
    DayChoiceControls controls(widgets, &bar, 4, days);
    QList<int> hooked;
    controls.setViewChosenHook([&hooked](int mode) { hooked.append(mode); });
    controls.setLists(lists);
    controls.selectViewFromCode(1);
    // The second call changes nothing, so the view hook runs only once. The period defaults to day
    // 3 on both ends.
    controls.selectViewFromCode(1);
    EXPECT_EQ(hooked, QList<int>({1}));
    EXPECT_EQ(controls.chosenDays(), QStringList({lists.longLabels[3]}));
    EXPECT_EQ(bar.panelText(4), days.row(3).shortLabel + " - " + days.row(3).shortLabel);
}

TEST_F(DayControlsTest, ADayListThatLeavesTheStatusOnlyRefillsTheChosenDay)
{
    DayChoiceControls controls(widgets, &bar, 5, days);
    // With this off, the day view's click still writes the panel, but picking a day in the list
    // only changes the chosen day.
    controls.setDayListWritesStatus(false);
    controls.setLists(lists);
    controls.option_jour_Click(0);
    EXPECT_EQ(bar.panelText(5), lists.longLabels[3]);
    widgets.liste_jour->setCurrentIndex(0);
    emit widgets.liste_jour->activated(0);
    EXPECT_EQ(controls.chosenDays(), QStringList({lists.longLabels[0]}));
    EXPECT_EQ(bar.panelText(5), lists.longLabels[3]);
}

TEST(HelpStrip, WidensWithTheFirstFivePanels)
{
    KeyedStatusBar bar;
    for (int width : {1000, 2000, 500, 600, 700, 3000})
        bar.addPanel(QString::number(width), width);
    // The width is the first five panel widths, 4800, minus the given width and minus 500; the
    // sixth panel does not count. 300 gives 4000 and 4300 gives 0. 4301 would be negative and
    // gives no value.
    EXPECT_EQ(picCacheWidth(bar, 300), 1000 + 2000 + 500 + 600 + 700 - 300 - 500);
    EXPECT_EQ(picCacheWidth(bar, 4300), 0);
    EXPECT_EQ(picCacheWidth(bar, 4301), std::nullopt);
}

// A load shows again the status of its start; the text a choice wrote during
// the load stays the choice's, for the next load.
TEST_F(DayControlsTest, ALoadedStatusLeavesTheChoicesOwnText)
{
    DayChoiceControls controls(widgets, &bar, 5, days);
    controls.setLists(lists);
    controls.option_jour_Click(0);
    const QString loaded = controls.chosenStatus();
    EXPECT_EQ(loaded, lists.longLabels[3]);
    // The month view writes its status during the load, and chosenStatus follows it.
    widgets.option_jour[2]->click(); // during the load
    const QString month = bar.panelText(5);
    EXPECT_EQ(controls.chosenStatus(), month);
    // showLoadedStatus puts the given text on the panel but leaves chosenStatus as the month's
    // text.
    controls.showLoadedStatus(loaded); // its end
    EXPECT_EQ(bar.panelText(5), loaded);
    EXPECT_EQ(controls.chosenStatus(), month);
}
