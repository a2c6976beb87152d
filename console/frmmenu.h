#pragma once
// frmMenu: the hidden window that carries the pop-up menu with which the
// settings dialog's check lists are ticked or cleared as a whole. It stays
// loaded once used.

#include <QPointer>
#include <QWidget>

struct ProgramFiles;
class QAction;
class QListWidget;
class QMenu;
class QPoint;

class frmMenu : public QWidget {
    Q_OBJECT
public:
    // The entries take their texts.
    explicit frmMenu(const ProgramFiles& files, QWidget* parent = nullptr);
    ~frmMenu() override;

    // Ticks (boolS true) or clears every item of lstSelect.
    void selectA(bool boolS);

    // The list the menu works on, and the menu popped up at the pointer's
    // place (screen pixels). Nothing for a list without items.
    void popupFor(QListWidget* list, const QPoint& at);

    QPointer<QListWidget> lstSelect;
    QMenu* mnuSelect = nullptr;
    QAction* mnuSelectAll = nullptr;
    QAction* mnuDeSelectAll = nullptr;
};
