#pragma once
// The parts the agents and groups windows build alike: a tab strip over a
// chart and its grids, a keyed status bar with the print and help pictures
// over it, and the choice panels (days, hours, groups, chart options). The
// controls are kept in one block that each window holds; what each tab,
// panel and option does stays in the window.

#include "viewers/kit/hourrange.h"

#include "platform/formtable.h"

#include <QList>
#include <QString>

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
class QWidget;
class frmBarreLoad;

namespace ViewerKit {

class DayChoiceControls;
class HourRangeControls;
class KeyedStatusBar;
struct DayChoiceWidgets;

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

// The controls of a chart window, named as in the form.
struct ChartWindowControls {
    ChartWindowControls();
    ~ChartWindowControls();

    QTabBar* TabStrip1 = nullptr;
    KeyedStatusBar* StatusBar1 = nullptr;
    QWidget* picCache = nullptr;
    QWidget* Graph1 = nullptr;
    QLabel* picTitre = nullptr;
    std::unique_ptr<frmBarreLoad> barreLoad;
    QWidget* cadre_statis = nullptr;
    QWidget* Cadre_Options = nullptr;
    QWidget* Cadre_Valeur = nullptr;
    QWidget* Cadre_duree = nullptr;
    QListWidget* Choix_Jour = nullptr;
    std::array<QCheckBox*, 8> Groupe{};
    std::array<QAbstractButton*, 2> option_heure{};
    std::array<QAbstractButton*, 3> option_jour{};
    QList<QAbstractButton*> Option_couleur, Option_graph, Option_visu, Option_valeur, Option_duree;
    // Option_visu spans two frames; the column options are cleared as a whole.
    QButtonGroup* visuGroup = nullptr;
    QButtonGroup* valeurGroup = nullptr;
    QButtonGroup* dureeGroup = nullptr;
    DayChoiceControls* dayControls = nullptr;
    HourRangeControls* hourControls = nullptr;
};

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
// The day choice controls of form, by their names (SSCommand1 removes a day).
DayChoiceWidgets dayChoiceWidgets(QWidget* form, const ChartWindowControls& ui);
// Runs changed after the hour range's own handlers, whenever the range moves.
void afterHourRangeChange(const HourRangeWidgets& hours, QObject* context, const std::function<void()>& changed);

// Binds each button's click to handler with the button's index.
void bindClicks(const QList<QAbstractButton*>& buttons, QObject* context, const std::function<void(int)>& handler);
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

// Panels 1 to 4: statistics and options with their texts and tips, print and
// help with their tips; the print and help pictures bound to print and to the
// help file at helpContext.
void setStandardPanels(QWidget* form, KeyedStatusBar& bar, const QString& statistics, const QString& options,
                       const QString& print, const QString& help, const std::function<void()>& printNow,
                       const QString& helpFile, int helpContext);
// The help panel (4) gives its width in equal parts to panels first to last
// and is hidden: help stays on its picture.
void shareHelpPanel(KeyedStatusBar& bar, int first, int last);

// The saved group boxes, box g ticked as ticked(g) says, the first when none
// is; clicks run as a user's would.
void loadGroupBoxes(const std::array<QCheckBox*, 8>& boxes, const std::function<bool(int)>& ticked,
                    const std::function<void(int)>& click);

// Brings a view or panel in front (showing it first when asked).
void toFront(QWidget* panel, bool show = false);
// The options panel in front, with the column panel its statistic asks for
// (visu 0: values, visu 4: durations).
void showOptionPanels(const ChartWindowControls& ui);
// The closing button of a column panel: the panel of visu 0 (values) or 4
// (durations) hidden, and that statistic no longer chosen.
void closeColumnPanel(const ChartWindowControls& ui, int visu);

// The end of a printed chart page: its number at the bottom right, then the
// document ends.
void printPageNumberAndEnd();

} // namespace ViewerKit
