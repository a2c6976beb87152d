#include "deskwindows.h"

#include "agentdesk/session/frmgraph.h"
#include "agentdesk/session/frmmenus.h"
#include "agentdesk/session/frmqueue.h"

DeskWindows::DeskWindows(Desk& d)
    : desk(d)
    , tray(d)
{
}

DeskWindows::~DeskWindows()
{
    delete graph;
    delete queue;
}

frmMenus& DeskWindows::menus()
{
    if (!m_menus)
        m_menus = std::make_unique<frmMenus>(desk);
    return *m_menus;
}
