#include "managermenutargets.h"

#include "statmanager/fimpauto.h"

void ManagerMenuTargets::showGroupsAutoPrint(ManagerSettings& settings, QWidget* submenu)
{
    AutoPrintWindows::openAutoPrintWindow(AutoPrint::Kind::Groups, settings, m_autoPrintTables, submenu);
}

void ManagerMenuTargets::showAgentsAutoPrint(ManagerSettings& settings, QWidget* submenu)
{
    AutoPrintWindows::openAutoPrintWindow(AutoPrint::Kind::Agents, settings, m_autoPrintTables, submenu);
}
