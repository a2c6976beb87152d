// The calls window's handlers offscreen: the hour range and its spin
// buttons, the views that reset it, the statistics and criteria panels'
// Apply, OK and Cancel with the settings they write, the chosen days'
// removal and the chosen applications.

#include "appelfixture.h"

#include "viewers/kit/daychoicecontrols.h"
#include "viewers/kit/hourrange.h"
#include "viewers/kit/keyedstatusbar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

using namespace AppelTest;

namespace {

const QDate kDay(2025, 3, 5);

class CallsHandlers : public AppelFixture {
protected:
    void SetUp() override
    {
        addDay(kDay.addDays(-1), {call(1, 8, 30, 60), call(1, 10, 0, 120)});
        addDay(kDay, {call(1, 8, 30, 60), call(1, 10, 0, 120), call(2, 12, 0, 0, 102, "Ventes")});
    }
    // Lheure(0) labels the start of the range and Lheure(1) its end.
    QString label(int end) const { return control<QLabel>(QString("Lheure(%1)").arg(end))->text(); }
    // Clicks the up or down button of the spin control for the given end, just as a user click
    // does.
    void spin(int end, bool up)
    {
        auto* spinButton = control<ViewerKit::SpinButton>(QString("SpinButton1(%1)").arg(end));
        (up ? spinButton->upButton() : spinButton->downButton())->click();
    }
    int hourMin() const { return window->hourRange().hours().HourMin; }
    int hourMax() const { return window->hourRange().hours().HourMax; }
    // The keys stored under "Appels" in the statistics settings, in the order GetAllSettings gives
    // them.
    QStringList savedKeys() const
    {
        QStringList keys;
        for (const auto& pair : SettingsStore::GetAllSettings(ViewerKit::statisticsSettings, "Appels"))
            keys << pair.first;
        return keys;
    }
};

} // namespace

TEST_F(CallsHandlers, TheHourRangeMovesWithinItsLimitsAndShowsItsLabels)
{
    // The saved 9 to 10 range is shown as 09:00 and 09:59, because the end label is the last
    // minute before Hour_max.
    save("Periode_24H", "0");
    save("Hour_min", "9");
    save("Hour_max", "10");
    load();
    EXPECT_EQ(label(0), "09:00");
    EXPECT_EQ(label(1), "09:59");
    // At 9 to 10 neither end may move towards the other, since that would make the range empty;
    // moving the ends outward widens it to 8 to 11.
    const struct {
        const char* what;
        int end;
        bool up;
        int hourMin, hourMax;
    } steps[] = {
        {"start up at 9-10: stays", 0, true, 9, 10},
        {"end down at 9-10: stays", 1, false, 9, 10},
        {"end up", 1, true, 9, 11},
        {"start down", 0, false, 8, 11},
    };
    for (const auto& s : steps) {
        spin(s.end, s.up);
        EXPECT_EQ(hourMin(), s.hourMin) << s.what;
        EXPECT_EQ(hourMax(), s.hourMax) << s.what;
    }
    EXPECT_EQ(label(0), "08:00");
    EXPECT_EQ(label(1), "10:59");

    // "Entre" again brings back the saved range, not the moved one.
    control("Option_periode(0)")->click();
    // The whole day shows 00:00 to 23:59, and start down at 0 or end up at 24 leaves it there.
    EXPECT_EQ(label(0), "00:00");
    EXPECT_EQ(label(1), "23:59");
    spin(0, false);
    spin(1, true);
    EXPECT_EQ(hourMin(), 0);
    EXPECT_EQ(hourMax(), 24);
    // Going back to the range reloads 9 to 10 from the settings and drops the spun 8 to 11.
    control("Option_periode(1)")->click();
    EXPECT_EQ(hourMin(), 9);
    EXPECT_EQ(hourMax(), 10);
    // Values saved behind the window's back are read at the next switch to the range, so 8 to 17
    // now ends at 16:59.
    save("Hour_min", "8");
    save("Hour_max", "17");
    control("Option_periode(0)")->click();
    control("Option_periode(1)")->click();
    EXPECT_EQ(label(0), "08:00");
    EXPECT_EQ(label(1), "16:59");
}

TEST_F(CallsHandlers, APeriodOrAMonthResetsToTheWholeDayInHourSlots)
{
    save("Periode_24H", "0");
    save("Hour_min", "8");
    save("Hour_max", "17");
    save("ParHeure", "0");
    // Each view loads afresh from a saved 8 to 17 range in half-hour slots before option_jour
    // picks the period (1) or month (2) view.
    for (int view : {1, 2}) {
        SCOPED_TRACE(view);
        load();
        ASSERT_TRUE(checked("Option_periode(1)"));
        ASSERT_TRUE(checked("option_heure(0)"));
        control(QString("option_jour(%1)").arg(view))->click();
        EXPECT_TRUE(checked("Option_periode(0)"));
        EXPECT_TRUE(checked("option_heure(1)"));
        EXPECT_EQ(hourMin(), 0);
        EXPECT_EQ(hourMax(), 24);
        EXPECT_EQ(label(1), "23:59");
        EXPECT_FALSE(control("SSCommand1")->isEnabled());
    }
}

TEST_F(CallsHandlers, CancelKeepsTheMovedRangeForTheOtherPanelsApply)
{
    save("Periode_24H", "0");
    save("Hour_min", "8");
    save("Hour_max", "17");
    load();
    EXPECT_EQ(window->Grille().TextMatrix(2, 1), "2");
    spin(0, true); // 9 to 17: the 08:30 call is out
    // Cancelling the statistics panel hides it and writes nothing, so Hour_min stays 8.
    control("boutonsOJ(2)")->click();
    EXPECT_TRUE(control<QWidget>("cadre_statis")->isHidden());
    EXPECT_EQ(saved("Hour_min"), "8");
    control("boutonsOC(0)")->click();
    EXPECT_EQ(window->Grille().TextMatrix(2, 0), "01");
    EXPECT_EQ(window->Grille().TextMatrix(2, 1), "1");
    EXPECT_EQ(saved("Hour_min"), "8");
}

TEST_F(CallsHandlers, EachApplyAndOkWritesItsPanelsKeys)
{
    load();
    // Whole day writes only the period and slot keys; a range also writes its two hours.
    const QStringList statisticsWholeDay{"Periode_24H", "ParHeure"};
    const QStringList statisticsRange{"Periode_24H", "Hour_min", "Hour_max", "ParHeure"};
    QStringList criteria;
    for (int i = 1; i <= 32; ++i)
        criteria << "Voie" + QString::number(i);
    // The criteria keys are Voie1 to Voie32 followed by the two threshold keys, whose names
    // include " = ".
    criteria << "T1 = " << "T2 = ";
    const struct {
        const char* what;
        std::function<void()> choose;
        const char* button;
        QStringList keys;
        const char* hiddenPanel;
    } cases[] = {
        {"statistics Apply, whole day", [] {}, "boutonsOJ(0)", statisticsWholeDay, nullptr},
        {"statistics OK, a range", [this] { control("Option_periode(1)")->click(); }, "boutonsOJ(1)",
         statisticsRange, "cadre_statis"},
        {"criteria Apply", [] {}, "boutonsOC(0)", criteria, nullptr},
        {"criteria OK", [] {}, "boutonsOC(1)", criteria, "SSPanelOC"},
        {"criteria Cancel", [] {}, "boutonsOC(2)", {}, "SSPanelOC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty "Appels" section and reopens the parameters tab through
        // the statistics tab.
        SettingsStore::DeleteSetting(ViewerKit::statisticsSettings, "Appels");
        window->TabStrip1_Click("Statistiques");
        window->TabStrip1_Click("Parametres");
        c.choose();
        control(c.button)->click();
        // The keys must match exactly and in order; Cancel writes none.
        EXPECT_EQ(savedKeys(), c.keys);
        if (c.hiddenPanel) {
            EXPECT_TRUE(control<QWidget>(c.hiddenPanel)->isHidden());
        }
    }
    EXPECT_EQ(window->StatusBar1().panelText(FstatApl::criteriaPanel),
              (text("FAppel", "L16") + " = ").left(4) + ": 01 - 04");
}

TEST_F(CallsHandlers, ThresholdsComeFromTheBoxesAndAnEmptyBoxSavesEmpty)
{
    load();
    auto* t1 = control<QLineEdit>("Seuil(0)");
    auto* t2 = control<QLineEdit>("Seuil(1)");
    t1->setText("90");
    t2->setText("");
    control<QWidget>("S_voie(4)")->setFocus();
    // A letter typed into the box is refused, so T1 keeps "90".
    QTest::keyClicks(t1, "x"); // digits only
    EXPECT_EQ(t1->text(), "90");
    control("boutonsOC(0)")->click();
    // The empty box gives T2 as 0 but is saved as an empty text.
    EXPECT_EQ(window->state().T1, 90);
    EXPECT_EQ(window->state().T2, 0);
    EXPECT_EQ(saved("T1 = "), "90");
    EXPECT_EQ(saved("T2 = "), "");
    // Line 1's calls of 60 and 120 s: one at most 90 s.
    EXPECT_EQ(window->Grille().TextMatrix(2, 2), "1");
    // With T2 at 0 the ">= T2" column counts no call, even though both calls last at least 0 s.
    EXPECT_EQ(window->Grille().TextMatrix(2, 3), "0");

    // A box entered has its whole text selected; Enter moves on as Tab does.
    window->TabStrip1_Click("Parametres");
    // Focus and text selection need an active window, so the window is shown and activated before
    // focusing.
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    t1->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(t1->selectedText(), "90");
    // Return leaves the text as it is and takes the focus off the box.
    QTest::keyClick(t1, Qt::Key_Return);
    EXPECT_FALSE(t1->hasFocus());
    EXPECT_EQ(t1->text(), "90");
}

TEST_F(CallsHandlers, TheLastChosenDayIsNeverRemoved)
{
    load();
    // The period view from index 0 spans the older day to kDay, so two days are chosen.
    control("option_jour(1)")->click();
    auto* from = control<QComboBox>("list_mensuel(0)");
    from->setCurrentIndex(0);
    emit from->activated(0);
    auto* chosen = control<QListWidget>("Choix_Jour");
    ASSERT_EQ(chosen->count(), 2);
    const QString older = chosen->item(0)->text();
    chosen->setCurrentRow(1);
    // Selecting the second chosen day enables SSCommand1.
    window->days().Choix_Jour_Click();
    EXPECT_TRUE(control("SSCommand1")->isEnabled());
    // Double-clicking removes the selected day. After the second row goes, the one day left can't
    // be removed, so the older day stays and SSCommand1 is disabled again.
    window->days().Choix_Jour_DblClick();
    chosen->setCurrentRow(0);
    window->days().Choix_Jour_DblClick();
    ASSERT_EQ(chosen->count(), 1);
    EXPECT_EQ(chosen->item(0)->text(), older);
    EXPECT_EQ(window->StatusBar1().panelText(FstatApl::dayPanel), older);
    EXPECT_FALSE(control("SSCommand1")->isEnabled());
    // A period of the one day left: its calls alone.
    control("boutonsOJ(0)")->click();
    EXPECT_EQ(window->Grille().TextMatrix(2, 1), "2");
}

TEST_F(CallsHandlers, ApplicationsAreChosenOnceAndRemovedWithDelete)
{
    load();
    // Per application, the line boxes are hidden and the application list is shown.
    control("Option_critere(0)")->click();
    EXPECT_TRUE(control<QWidget>("Sel_voie")->isHidden());
    EXPECT_FALSE(control<QWidget>("List_Appli")->isHidden());
    auto* applications = control<QComboBox>("List_Appli");
    auto* chosen = control<QListWidget>("List_reel_appli");
    const int ventes = applications->findText("102 Ventes");
    ASSERT_GE(ventes, 0);
    // Activating the same entry twice adds it once only.
    for (int twice = 0; twice < 2; ++twice) {
        applications->setCurrentIndex(ventes);
        emit applications->activated(ventes);
    }
    ASSERT_EQ(chosen->count(), 1);
    // The SQL(1) caption lists the chosen numbers, each followed by two spaces; with none chosen
    // it ends in "?".
    EXPECT_EQ(control<QLabel>("SQL(1)")->text(), text("FParLine", "Label4") + " = 102  ");
    control("boutonsOC(0)")->click();
    // Per application, grid row 2 is named by the application number.
    EXPECT_EQ(window->Grille().TextMatrix(2, 0), "102");
    EXPECT_EQ(window->StatusBar1().panelText(FstatApl::criteriaPanel),
              (text("FParLine", "Label4") + " = ").left(4) + ": 102");

    // Delete with no current row removes nothing.
    QTest::keyClick(chosen, Qt::Key_Delete); // nothing selected
    EXPECT_EQ(chosen->count(), 1);
    chosen->setCurrentRow(0);
    QTest::keyClick(chosen, Qt::Key_Delete);
    EXPECT_EQ(chosen->count(), 0);
    EXPECT_EQ(control<QLabel>("SQL(1)")->text(), text("FParLine", "Label4") + " = ?");
}

TEST_F(CallsHandlers, ChartOptionsActOnTheChartAtOnce)
{
    load();
    control("Option_graph(0)")->click();
    // Each option redraws the chart at once, without an Apply.
    EXPECT_EQ(window->Graph2().drawnState().chartType, Graph::FlatPie);
    control("Option_col(1)")->click();
    // The charted column is the option index plus one.
    EXPECT_EQ(window->state().chartedColumn, 2);
    EXPECT_EQ(window->Graph2().drawnState().isPie(), true);
    control("Option_couleur(1)")->click();
    EXPECT_EQ(window->Graph2().drawnState().palette, Graph::PastelPalette);
    control("Opt_line(2)")->click();
    EXPECT_EQ(window->Graph2().drawnState().gridLines, Graph::VerticalGrid);
    // The hidden curve leaves the chart as it is through later computations.
    window->Option_graph_Click(4);
    const GraphState before = window->Graph2().drawnState();
    control("boutonsOJ(0)")->click();
    EXPECT_EQ(window->Graph2().drawnState(), before);
    // boutons(5) closes the options frame.
    control("boutons(5)")->click();
    EXPECT_TRUE(control<QWidget>("Cadre_Options")->isHidden());
}
