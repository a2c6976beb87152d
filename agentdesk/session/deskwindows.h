#pragma once
// The agent desktop's application object, its windows half: what every
// window of the desktop shares besides the desk itself: the tray icon, the
// hidden menu window, and the live windows while they exist. The program
// makes one beside its desk and hands it to the windows. It fills the desk's
// message boxes with the real ones.

#include "agentdesk/session/mdlicone.h"

#include <QPointer>

#include <memory>

class Desk;
class frmGraph;
class frmMenus;
class frmQueue;
class QWidget;

class DeskWindows {
public:
    explicit DeskWindows(Desk& desk);
    ~DeskWindows();
    DeskWindows(const DeskWindows&) = delete;
    DeskWindows& operator=(const DeskWindows&) = delete;

    Desk& desk;
    NotificationIcon tray;
    // The hidden menu window, created at its first use.
    frmMenus& menus();
    // The program's main bar, which the other windows dock to.
    QPointer<QWidget> mainBar;
    // The group graphs and the waiting-calls windows while they exist.
    QPointer<frmGraph> graph;
    QPointer<frmQueue> queue;

private:
    std::unique_ptr<frmMenus> m_menus;
};
