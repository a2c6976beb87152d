/*
 * Holds the windows shared by one desk and routes the desk's message boxes to the real ones.
 */
#include "deskwindows.h"

#include "agentdesk/session/desk.h"
#include "agentdesk/session/frmgraph.h"
#include "agentdesk/session/frmmenus.h"
#include "agentdesk/session/frmqueue.h"

#include "platform/messagebox.h"

DeskWindows::DeskWindows(Desk& d)
    : desk(d)
    , tray(d)
{
    desk.boxes.show = MsgBox;
}

DeskWindows::~DeskWindows()
{
    delete graph;
    delete queue;
}

frmMenus& DeskWindows::menus()
{
    // Created on its first call.
    if (!m_menus)
        m_menus = std::make_unique<frmMenus>(desk);
    return *m_menus;
}
