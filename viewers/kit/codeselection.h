#pragma once
// Selections made from code. A window that picks an option, ticks a box or
// moves a list from code runs the control's click handler as a user's click
// would, but only when the control's state changes: an option already chosen,
// a box already in that state or a list already on that position runs
// nothing. Qt emits no click for these calls, so the handler is passed here.
//
// A load that relies on a handler for a selection that may already be in
// force when the window is created (an option chosen in the form's table)
// calls that handler itself.

#include <QList>
#include <QString>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QTabBar;
class QComboBox;
class QListWidget;

namespace ViewerKit {

using Handler = std::function<void()>;

// Chooses an option button (or ticks a box); true when that changed its state
// and the handler ran.
bool selectFromCode(QAbstractButton* button, const Handler& handler);
// Sets a check box or option button to checked; true when that changed it.
bool setCheckedFromCode(QAbstractButton* button, bool checked, const Handler& handler);
// Moves a list to position index (-1: no position); true when that changed it.
bool selectFromCode(QComboBox* list, int index, const Handler& handler);
bool selectFromCode(QListWidget* list, int index, const Handler& handler);

// Clears the given buttons of an exclusive group, running no handler.
void clearOptions(QButtonGroup* group, const QList<QAbstractButton*>& buttons);

// The tabs of a tab strip carry fixed keys as their data: the selected tab's
// key, and the tab with a key selected (its click runs when that changes it).
QString selectedTabKey(const QTabBar* tabs);
void selectTab(QTabBar* tabs, const QString& key);
// Binds a tab strip's click handler: it runs when the selected tab changes
// (a click or selectTab), and also on a click on the tab already selected,
// which changes nothing in the strip but is a click all the same (it reopens
// that tab's panel or view).
void bindTabClick(QTabBar* tabs, const Handler& handler);

} // namespace ViewerKit
