/*
 * Binds a statistics panel's day widgets to one DayChoice and a copy of the DayLists: user clicks
 * reach the *_Click handlers, which update the choice, refill Choix_Jour through
 * ViewerKit::FillChosenDays and write the status panel. Until setLists runs, m_lists is empty, so
 * the day view lists one empty entry and the other views list nothing. Every refill goes through
 * showChosen, so the chosen-days hook sees each new list. Every status text goes through
 * setStatus, which keeps it in m_chosenStatus for a load to show again.
 */
#include "viewers/kit/daychoicecontrols.h"

#include "viewers/kit/codeselection.h"
#include "viewers/kit/keyedstatusbar.h"

#include "support/procedur.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace ViewerKit {

// These connections use clicked, activated, itemClicked and itemDoubleClicked, which setChecked
// and setCurrentIndex do not emit; moves made from code reach the handlers through selectFromCode
// instead.
DayChoiceControls::DayChoiceControls(const DayChoiceWidgets& widgets, KeyedStatusBar* statusBar, int statusPanel,
                                     const DayTable& days, QObject* parent)
    : QObject(parent), m_widgets(widgets), m_statusBar(statusBar), m_statusPanel(statusPanel), m_days(days)
{
    for (int i = 0; i < 3; ++i)
        if (QAbstractButton* option = m_widgets.option_jour[i])
            connect(option, &QAbstractButton::clicked, this, [this, i] { option_jour_Click(i); });
    if (m_widgets.liste_jour)
        connect(m_widgets.liste_jour, &QComboBox::activated, this, [this] { liste_jour_Click(); });
    for (int i = 0; i < 2; ++i)
        if (QComboBox* list = m_widgets.list_mensuel[i])
            connect(list, &QComboBox::activated, this, [this, i] { list_mensuel_Click(i); });
    if (m_widgets.list_mois)
        connect(m_widgets.list_mois, &QComboBox::activated, this, [this] { list_mois_Click(); });
    if (QListWidget* chosen = m_widgets.Choix_Jour) {
        connect(chosen, &QListWidget::itemClicked, this, [this] { Choix_Jour_Click(); });
        connect(chosen, &QListWidget::itemDoubleClicked, this, [this] { Choix_Jour_DblClick(); });
    }
    if (m_widgets.removeButton)
        connect(m_widgets.removeButton, &QAbstractButton::clicked, this, [this] { removeButton_Click(); });
}

void DayChoiceControls::setLists(const DayLists& lists)
{
    m_lists = lists;
    // A list filled from code has no position yet, as the handlers know it.
    auto fill = [](QComboBox* list, const QStringList& items) {
        if (!list)
            return;
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItems(items);
        list->setCurrentIndex(-1);
    };
    fill(m_widgets.liste_jour, lists.longLabels);
    fill(m_widgets.list_mensuel[0], lists.longLabels);
    fill(m_widgets.list_mensuel[1], lists.longLabels);
    fill(m_widgets.list_mois, lists.list_mois);
    // Cleared so that handlers running during the moves below start from no day and no month.
    m_choice.day = m_choice.month = -1;
    // Example: five days give newest 4; no days give -1.
    const int newest = lists.dayCount() - 1;
    // Each handler refills Choix_Jour from the choice as set so far, so the last one to run
    // decides what Choix_Jour and the panel show.
    selectFromCode(m_widgets.liste_jour, newest, [this] { liste_jour_Click(); });
    selectFromCode(m_widgets.list_mensuel[0], newest, [this] { list_mensuel_Click(0); });
    selectFromCode(m_widgets.list_mensuel[1], newest, [this] { list_mensuel_Click(1); });
    selectFromCode(m_widgets.list_mois, int(lists.list_mois.size()) - 1, [this] { list_mois_Click(); });
    // Set again after the handlers, because a missing widget or an empty list leaves its handler
    // unrun; both period bounds end on the newest day, whatever the list_mensuel handlers stored.
    m_choice.day = newest;
    m_choice.month = int(lists.list_mois.size()) - 1;
    m_choice.periodFrom = m_choice.periodTo = newest;
}

QStringList DayChoiceControls::chosenDays() const
{
    QStringList days;
    if (m_widgets.Choix_Jour)
        for (int i = 0; i < m_widgets.Choix_Jour->count(); ++i)
            days.append(m_widgets.Choix_Jour->item(i)->text());
    return days;
}

void DayChoiceControls::option_jour_Click(int index)
{
    // The mode is stored first so that the hook and the refill below see the new view.
    m_choice.mode = index;
    if (m_widgets.removeButton)
        m_widgets.removeButton->setEnabled(false);
    if (m_viewChosen)
        m_viewChosen(index);
    // Only the clicked view's frame stays visible; a missing frame is skipped.
    for (int i = 0; i < 3; ++i)
        if (m_widgets.frames[i])
            m_widgets.frames[i]->setVisible(i == index);
    FillChosenDays();
}

void DayChoiceControls::liste_jour_Click()
{
    if (m_widgets.liste_jour)
        m_choice.day = m_widgets.liste_jour->currentIndex();
    // With the flag on, the refill follows the current view, which need not be the day view, and
    // writes the status.
    if (m_dayListWritesStatus) {
        FillChosenDays();
        return;
    }
    // The day view is built on a copy so that the stored mode stays; its status is dropped, so the
    // panel is left as it was.
    DayChoice day = m_choice;
    day.mode = DayView;
    showChosen(ViewerKit::FillChosenDays(m_lists, day, m_days).Choix_Jour);
}

void DayChoiceControls::list_mensuel_Click(int index)
{
    // Any index other than 0 addresses the upper-bound list.
    QComboBox* list = m_widgets.list_mensuel[index == 0 ? 0 : 1];
    // -1 when the list is missing; FillChosenDays then clamps that bound to the first day.
    const int position = list ? list->currentIndex() : -1;
    if (index == 0)
        m_choice.periodFrom = position;
    else
        m_choice.periodTo = position;
    FillChosenDays();
}

void DayChoiceControls::list_mois_Click()
{
    if (m_widgets.list_mois)
        m_choice.month = m_widgets.list_mois->currentIndex();
    FillChosenDays();
}

void DayChoiceControls::Choix_Jour_Click()
{
    // Enabled only while more than one day is listed, so the button never offers to remove the
    // last day; option_jour_Click and each removal turn it off again.
    if (m_widgets.removeButton && m_widgets.Choix_Jour && m_widgets.Choix_Jour->count() > 1)
        m_widgets.removeButton->setEnabled(true);
}

void DayChoiceControls::Choix_Jour_DblClick()
{
    removeSelectedDay();
}

void DayChoiceControls::removeButton_Click()
{
    if (!m_removeCut) {
        removeSelectedDay();
        return;
    }
    QStringList days = chosenDays();
    // currentRow is -1 when no row is current, and the function then returns with nothing changed.
    const int selected = m_widgets.Choix_Jour ? m_widgets.Choix_Jour->currentRow() : -1;
    if (selected < 0 || selected >= days.size())
        return;
    // A single day is kept, yet the list is still rewritten and the status is set to that day.
    if (days.size() > 1)
        days.removeAt(selected);
    showChosen(days);
    if (m_widgets.removeButton)
        m_widgets.removeButton->setEnabled(false);
    if (days.size() < 2) {
        setStatus(days.value(0));
        return;
    }
    // Example: with three days left, the first and last labels are each cut with CutAtDelimiter in
    // mode and joined by " - ".
    const CutMode mode = *m_removeCut;
    const auto dayPart = [mode](QString label) {
        CutAtDelimiter(label, QStringLiteral(" "), mode);
        return label;
    };
    setStatus(dayPart(days.first()) + QStringLiteral(" - ") + dayPart(days.last()));
}

void DayChoiceControls::removeSelectedDay()
{
    QStringList days = chosenDays();
    const int selected = m_widgets.Choix_Jour ? m_widgets.Choix_Jour->currentRow() : -1;
    // removeChosenDay edits days in place and returns the status text, using the same removal rule
    // as the cut path above.
    const QString status = removeChosenDay(days, selected, m_days);
    showChosen(days);
    if (m_widgets.removeButton)
        m_widgets.removeButton->setEnabled(false);
    setStatus(status);
}

void DayChoiceControls::FillChosenDays()
{
    FillChosenDays(m_choice.mode);
}

void DayChoiceControls::FillChosenDays(int mode)
{
    // Works on a copy, so FillChosenDays(mode) never changes the stored view.
    DayChoice choice = m_choice;
    choice.mode = mode;
    const ChosenDays chosen = ViewerKit::FillChosenDays(m_lists, choice, m_days);
    showChosen(chosen.Choix_Jour);
    // A mode outside the three views gives no status and leaves the panel as it was.
    if (chosen.status)
        setStatus(*chosen.status);
}

void DayChoiceControls::ShowPeriodStatus()
{
    setStatus(ViewerKit::ShowPeriodStatus(chosenDays(), m_days));
}

void DayChoiceControls::selectViewFromCode(int index)
{
    // Indices outside 0 to 2 are ignored.
    if (index >= 0 && index < 3)
        selectFromCode(m_widgets.option_jour[index], [this, index] { option_jour_Click(index); });
}

void DayChoiceControls::showChosen(const QStringList& days)
{
    if (m_widgets.Choix_Jour) {
        // The list is cleared before the refill, so its current row is lost and another item click
        // is needed before the remove button is enabled again.
        m_widgets.Choix_Jour->clear();
        m_widgets.Choix_Jour->addItems(days);
    }
    if (m_chosenChanged)
        m_chosenChanged(days);
}

void DayChoiceControls::setStatus(const QString& text)
{
    // Only setStatus records the text; showLoadedStatus writes the panel without touching
    // m_chosenStatus, which lets a load restore an earlier text.
    m_chosenStatus = text;
    showLoadedStatus(text);
}

void DayChoiceControls::showLoadedStatus(const QString& text)
{
    if (m_statusBar)
        m_statusBar->setPanelText(m_statusPanel, text);
}

} // namespace ViewerKit
