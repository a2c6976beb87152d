#pragma once
// The day controls of a viewer's statistics panel bound to the day lists:
// the view options option_jour(0..2) with their frames, the day list
// liste_jour, the period lists list_mensuel(0) and (1), the month list
// list_mois, the chosen days Choix_Jour and its remove button. The status
// panel that shows the chosen days is a parameter (6 in the calls viewer, 5 in
// the others), so is the day table.

#include "viewers/kit/daylists.h"

#include "support/procedur.h"

#include <QObject>

#include <array>
#include <functional>
#include <optional>

class QAbstractButton;
class QComboBox;
class QListWidget;
class QWidget;

namespace ViewerKit {

class KeyedStatusBar;

struct DayChoiceWidgets {
    std::array<QAbstractButton*, 3> option_jour{}; // day, period, month
    std::array<QWidget*, 3> frames{};              // cadre_horaire, cadre_hebdo, cadre_mensuel
    QComboBox* liste_jour = nullptr;
    std::array<QComboBox*, 2> list_mensuel{};
    QComboBox* list_mois = nullptr;
    QListWidget* Choix_Jour = nullptr;
    QAbstractButton* removeButton = nullptr;      // SSCommand1 or Bouton_del
};

class DayChoiceControls : public QObject {
public:
    DayChoiceControls(const DayChoiceWidgets& widgets, KeyedStatusBar* statusBar, int statusPanel,
                      const DayTable& days, QObject* parent = nullptr);

    // Runs before the chosen days are refilled when a view option is clicked
    // (the calls viewer takes the whole day for the period and month views).
    void setViewChosenHook(std::function<void(int mode)> hook) { m_viewChosen = std::move(hook); }
    // Whether a click on liste_jour also writes the day into the status panel
    // (on at first); off, it only refills Choix_Jour, and the panel waits for
    // the view option or the next load.
    void setDayListWritesStatus(bool writes) { m_dayListWritesStatus = writes; }
    // The remove button's own status text. Set, its click removes the selected
    // day only when one is selected (none: the click does nothing), and then
    // the status panel shows the first chosen long label cut at its first
    // blank (CutAtDelimiter in that mode), " - " and the last one cut the
    // same way, or the first label whole when fewer than two remain. Unset,
    // the button does what the double click does.
    void setRemoveButtonCut(std::optional<CutMode> mode) { m_removeCut = mode; }
    // Runs with the chosen days each time Choix_Jour is refilled or loses a
    // day, so that a window keeps its own copy in step.
    void setChosenDaysHook(std::function<void(const QStringList&)> hook) { m_chosenChanged = std::move(hook); }

    // Fills liste_jour, list_mensuel(0) and (1) with the long labels and
    // list_mois with the months; then each list takes its last (newest)
    // position, in that order, as from code, and both period bounds the
    // newest day's position.
    void setLists(const DayLists& lists);
    const DayLists& lists() const { return m_lists; }
    const DayChoice& choice() const { return m_choice; }
    // The chosen days, as Choix_Jour lists them.
    QStringList chosenDays() const;
    // The text the choices last wrote into the status panel. A load keeps it
    // from its start and shows it again at its end (showLoadedStatus), so
    // that the panel names the days of the grids shown even when a choice
    // made during the load wrote another text; that choice's text comes
    // back with the next load.
    QString chosenStatus() const { return m_chosenStatus; }
    void showLoadedStatus(const QString& text);

    // The handlers.
    void option_jour_Click(int index);
    void liste_jour_Click();
    void list_mensuel_Click(int index);
    void list_mois_Click();
    void Choix_Jour_Click();
    void Choix_Jour_DblClick();
    void removeButton_Click();

    // FillChosenDays for the current view, or for mode: Choix_Jour and the
    // status panel (a mode that is no view empties Choix_Jour and leaves the
    // panel).
    void FillChosenDays();
    void FillChosenDays(int mode);
    // ShowPeriodStatus into the status panel.
    void ShowPeriodStatus();

    // Chooses a view option from code; its click runs only when that changes
    // it. A load whose option may already be chosen calls option_jour_Click.
    void selectViewFromCode(int index);

private:
    void showChosen(const QStringList& days);
    void setStatus(const QString& text);
    void removeSelectedDay();

    DayChoiceWidgets m_widgets;
    KeyedStatusBar* m_statusBar;
    int m_statusPanel;
    const DayTable& m_days;
    DayLists m_lists;
    DayChoice m_choice;
    std::function<void(int)> m_viewChosen;
    bool m_dayListWritesStatus = true;
    std::optional<CutMode> m_removeCut;
    std::function<void(const QStringList&)> m_chosenChanged;
    QString m_chosenStatus;
};

} // namespace ViewerKit
