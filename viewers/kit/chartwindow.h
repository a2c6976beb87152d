#pragma once
// The parts the viewers' windows build alike. Every window has a tab strip,
// a keyed status bar with the print and help pictures over it, and the day
// and hour choices (WindowControls). The agents and groups windows add a
// chart with its grids and the same choice panels (days, hours, groups,
// chart options), kept in the larger block ChartWindowControls; what each
// tab, panel and option does stays in the window.

#include "viewers/kit/hourrange.h"

#include "platform/formtable.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <span>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QObject;
class QTabBar;
class DayTable;
class frmBarreLoad;

namespace ViewerKit {

class DayChoiceControls;
class HourRangeControls;
class KeyedStatusBar;

// A tab of the tab strip: caption text and fixed key.
struct TabSpec {
    TextRef caption;
    const char* key;
};
// A status bar panel: key and width in twips.
struct PanelSpec {
    const char* key;
    int width;
};

// The controls every viewer window holds, named as in the forms. The day and
// hour choices belong to the block: declared after the widgets' own members,
// it lets them go before the widgets they are bound to.
struct WindowControls {
    WindowControls();
    ~WindowControls();

    QTabBar* TabStrip1 = nullptr;
    KeyedStatusBar* StatusBar1 = nullptr;
    QWidget* picCache = nullptr;
    std::unique_ptr<DayChoiceControls> dayControls;
    std::unique_ptr<HourRangeControls> hourControls;
};

// A window whose choices sit on a statistics panel (the chosen days, the
// day, period or month view, the slot length) and on an options panel.
struct ChoicePanelControls : WindowControls {
    QWidget* cadre_statis = nullptr;
    QWidget* Cadre_Options = nullptr;
    QListWidget* Choix_Jour = nullptr;
    std::array<QAbstractButton*, 3> option_jour{};
    std::array<QAbstractButton*, 2> option_heure{};
};

// The controls of a chart window, named as in the form.
struct ChartWindowControls : ChoicePanelControls {
    ChartWindowControls();
    ~ChartWindowControls();

    QWidget* Graph1 = nullptr;
    QLabel* picTitre = nullptr;
    std::unique_ptr<frmBarreLoad> barreLoad;
    QWidget* Cadre_Valeur = nullptr;
    QWidget* Cadre_duree = nullptr;
    std::array<QCheckBox*, 8> Groupe{};
    QList<QAbstractButton*> Option_couleur, Option_graph, Option_visu, Option_valeur, Option_duree;
    // Option_visu spans two frames; the column options are cleared as a whole.
    QButtonGroup* visuGroup = nullptr;
    QButtonGroup* valeurGroup = nullptr;
    QButtonGroup* dureeGroup = nullptr;
};

// The child of form with that name.
template <typename T = QWidget>
T* formChild(const QWidget* form, const QString& name)
{
    return form->findChild<T*>(name);
}

// The tab strip "TabStrip1" of form at the given place (twips), a tab a spec
// with its key as the tab's data and no caption yet.
QTabBar* buildTabStrip(QWidget* form, int left, int top, int width, int height, std::span<const TabSpec> tabs);
// The tabs' captions, from the specs.
void setTabTexts(QTabBar* strip, std::span<const TabSpec> tabs, const std::function<QString(const TextRef&)>& text);
// The status bar "StatusBar1" of form at the given place (twips), a panel a spec.
KeyedStatusBar* buildStatusBar(QWidget* form, int left, int top, int width, int height,
                               std::span<const PanelSpec> panels);

// After FormTable::build: the title strip picTitre (centred, its background
// filled), picCache, and the images of picPrint and picAide.
void takePictures(QWidget* form, ChartWindowControls& ui);
// After FormTable::build: the four panels (opaque, hidden at first), the day
// list, the eight group boxes, the day and slot options and the chart options
// (visu, valeur and duree counts as the form has them) with their groups.
void takeChoiceControls(QWidget* form, ChartWindowControls& ui, int visuCount, int valeurCount, int dureeCount);
// The buttons word0 to word<count - 1> of form.
QList<QAbstractButton*> formButtons(QWidget* form, const char* word, int count);
// The day choices of form over days, their status in panel 5, written by the
// view options and the loads rather than by the day list; viewChosen runs
// before the chosen days are refilled.
void buildDayControls(QWidget* form, ChartWindowControls& ui, const DayTable& days,
                      const std::function<void(int)>& viewChosen);
// The hour range of form: its options and labels, a spin button each in the
// frame SSFrame1 at spins (twips), the range saved in section, and synced
// run after the range's own handlers whenever it moves. Gives its widgets.
HourRangeWidgets buildHourRange(QWidget* form, ChartWindowControls& ui, const QString& section,
                                const std::array<QRect, 2>& spins, const std::function<void()>& synced);

// Binds the click of form's buttons word<i>, for each i of indices, to
// handler with i; a button the form lacks is passed over.
void bindIndexedClicks(QWidget* form, const char* word, std::initializer_list<int> indices,
                       const std::function<void(int)>& handler);
// The buttons boutons<i>, for each i of indices, read as OK (boutons1).
void captionAsOk(QWidget* form, std::initializer_list<int> indices);
// Binds the group boxes, the slot options and the chart options to their
// handlers, and a status panel's click to panelClick with its number.
struct ChoiceHandlers {
    std::function<void(int)> Groupe, option_heure, Option_couleur, Option_graph, Option_visu, Option_valeur,
        Option_duree, panelClick;
};
void bindChoiceHandlers(const ChartWindowControls& ui, QObject* context, const ChoiceHandlers& handlers);
// A window's handlers of those names.
template <typename Window>
ChoiceHandlers choiceHandlersOf(Window* w)
{
    return {[w](int i) { w->Groupe_Click(i); },         [w](int i) { w->option_heure_Click(i); },
            [w](int i) { w->Option_couleur_Click(i); }, [w](int i) { w->Option_graph_Click(i); },
            [w](int i) { w->Option_visu_Click(i); },    [w](int i) { w->Option_valeur_Click(i); },
            [w](int i) { w->Option_duree_Click(i); },   [w](int i) { w->StatusBar1_PanelClick(i); }};
}

// The window's texts: its title and the tabs' captions; status panels 1 to
// 4, statistics and options (options: the options panel's text) with their
// texts and tips, print and help with their tips; the print and help pictures
// bound to printNow and to the help file at helpContext.
void setWindowTexts(QWidget* form, const ChartWindowControls& ui, const std::function<QString(const TextRef&)>& text,
                    const TextRef& title, std::span<const TabSpec> tabs, const TextRef& options,
                    const std::function<void()>& printNow, const QString& helpFile, int helpContext);
// The help panel (4) gives its width in equal parts to panels first to last
// and is hidden: help stays on its picture.
void shareHelpPanel(KeyedStatusBar& bar, int first, int last);

// The saved group boxes, box g ticked as ticked(g) says, the first when none
// is; clicks run as a user's would.
void loadGroupBoxes(const std::array<QCheckBox*, 8>& boxes, const std::function<bool(int)>& ticked,
                    const std::function<void(int)>& click);

// Brings a view or panel in front (showing it first when asked).
void toFront(QWidget* panel, bool show = false);
// The chart in front, under its title strip (both shown first when asked).
void chartToFront(const ChartWindowControls& ui, bool show = false);
// The tabs every chart window has: "Graphique" the chart, "Statistiques" the
// statistics panel, "Options" the option panels. False for another key.
bool showChoiceTab(const ChartWindowControls& ui, const QString& key);
// A click on status panel: nothing when it is disabled; "Statistique" brings
// the statistics panel in front, "Option" runs options, "Print" print.
void statusPanelClick(const ChartWindowControls& ui, int panel, const std::function<void()>& options,
                      const std::function<void()>& print);
// The options panel in front, with the column panel its statistic asks for
// (visu 0: values, visu 4: durations).
void showOptionPanels(const ChartWindowControls& ui);
// The closing button of a column panel: the panel of visu 0 (values) or 4
// (durations) hidden, and that statistic no longer chosen.
void closeColumnPanel(const ChartWindowControls& ui, int visu);

// The window's progress bar, made at its first use.
frmBarreLoad& progressBar(ChartWindowControls& ui);

// The saved view: the day view's click is run when its option is chosen
// already, which selecting it from code would not do.
void restoreDayView(const ChartWindowControls& ui);
// The hour range (the whole day, or the saved range), synced, then the
// option_heure slot chosen as a click would.
void chooseHours(const ChartWindowControls& ui, bool wholeDay, int slot, const std::function<void()>& synced,
                 const std::function<void(int)>& slotClick);
// The hour choices in section, in their order: "Periode_24H", then unless
// the whole day "Hour_min" and "Hour_max" (from and to), then "ParHeure".
void saveHourChoices(const QString& section, bool wholeDay, int from, int to, bool parHeure);
// The group boxes in section, box g under keys[g].
void saveGroupBoxes(const QString& section, const QStringList& keys, const std::array<QCheckBox*, 8>& boxes);
// The chart options in section: colour, chart, statistic, value column and
// the first dureeCount duration columns.
void saveChartOptions(const QString& section, const ChartWindowControls& ui, int dureeCount);

// The hour criteria a printout shows: the hour frame's caption, the range's
// two labels and the period option's caption.
struct HourCriteria {
    QString hourFrame, hourFrom, hourTo, periodOption;
};
HourCriteria hourCriteria(const QWidget* form, const ChartWindowControls& ui);
template <typename Criteria>
void takeHourCriteria(Criteria& c, const QWidget* form, const ChartWindowControls& ui)
{
    HourCriteria hours = hourCriteria(form, ui);
    c.hourFrame = std::move(hours.hourFrame);
    c.hourFrom = std::move(hours.hourFrom);
    c.hourTo = std::move(hours.hourTo);
    c.periodOption = std::move(hours.periodOption);
}

// The end of a printed chart page: its number at the bottom right, then the
// document ends.
void printPageNumberAndEnd();

} // namespace ViewerKit
