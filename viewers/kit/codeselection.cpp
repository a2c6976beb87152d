/*
 * Moves buttons, combo boxes and list widgets from code and runs a passed handler, because Qt
 * emits no click for moves made from code. Each selectFromCode and setCheckedFromCode returns
 * false and runs nothing when the control is missing or already in the asked state, so a caller
 * can tell whether its handler ran.
 */
#include "viewers/kit/codeselection.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabBar>

namespace ViewerKit {

namespace {

// Runs handler only when it holds a target, and returns true either way so that callers can end
// with it.
bool ran(const Handler& handler)
{
    if (handler)
        handler();
    return true;
}

} // namespace

bool selectFromCode(QAbstractButton* button, const Handler& handler)
{
    return setCheckedFromCode(button, true, handler);
}

bool setCheckedFromCode(QAbstractButton* button, bool checked, const Handler& handler)
{
    if (!button || button->isChecked() == checked)
        return false;
    button->setChecked(checked);
    // Checked again because setChecked can leave the state as it was, as on a button that is not
    // checkable or on the checked button of an exclusive group asked to uncheck; no handler runs
    // then.
    if (button->isChecked() != checked)
        return false;
    return ran(handler);
}

namespace {

// Moves a combo box or a list box to index without its own signals.
template <typename List, typename Current, typename SetCurrent>
bool moveList(List* list, int index, Current current, SetCurrent setCurrent, const Handler& handler)
{
    // -1 is accepted and clears the position; an index that is already current returns false.
    if (!list || index < -1 || index >= list->count() || (list->*current)() == index)
        return false;
    {
        // The blocker keeps the widget's own signals quiet while the index moves, and it lifts at
        // the closing brace, before the handler runs.
        const QSignalBlocker quiet(list);
        (list->*setCurrent)(index);
    }
    return ran(handler);
}

} // namespace

bool selectFromCode(QComboBox* list, int index, const Handler& handler)
{
    return moveList(list, index, &QComboBox::currentIndex, &QComboBox::setCurrentIndex, handler);
}

bool selectFromCode(QListWidget* list, int index, const Handler& handler)
{
    return moveList(list, index, &QListWidget::currentRow, qOverload<int>(&QListWidget::setCurrentRow), handler);
}

void clearOptions(QButtonGroup* group, const QList<QAbstractButton*>& buttons)
{
    // Exclusivity is lifted because an exclusive group does not let its checked button be
    // unchecked.
    group->setExclusive(false);
    for (QAbstractButton* b : buttons)
        b->setChecked(false);
    group->setExclusive(true);
}

QString selectedTabKey(const QTabBar* tabs)
{
    return tabs->tabData(tabs->currentIndex()).toString();
}

void selectTab(QTabBar* tabs, const QString& key)
{
    // Each tab carrying the key is made current in turn, so the last match wins; a key with no
    // match leaves the strip as it is.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabData(i).toString() == key)
            tabs->setCurrentIndex(i);
}

void bindTabClick(QTabBar* tabs, const Handler& handler)
{
    QObject::connect(tabs, &QTabBar::currentChanged, tabs, [handler] { handler(); });
    QObject::connect(tabs, &QTabBar::tabBarClicked, tabs, [tabs, handler](int index) {
        // Only a press on the tab already current runs the handler here; index -1 is a press
        // outside any tab, and a change of tab reaches the handler through currentChanged.
        if (index >= 0 && index == tabs->currentIndex())
            handler();
    });
}

} // namespace ViewerKit
