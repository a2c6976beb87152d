#pragma once
// What the manager's menus open in the program: the automatic-printing
// windows of the ACD submenu; the other targets are still the stand-ins.

#include "statmanager/autoprintform.h"
#include "statmanager/menutargets.h"

class ManagerMenuTargets : public StandInMenuTargets {
public:
    void showGroupsAutoPrint(ManagerSettings& settings, QWidget* submenu) override;
    void showAgentsAutoPrint(ManagerSettings& settings, QWidget* submenu) override;

private:
    // The tables the automatic-printing windows share for the whole run.
    AutoPrint::AutoPrintTables m_autoPrintTables;
};
