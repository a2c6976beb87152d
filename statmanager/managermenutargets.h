#pragma once
// What the manager's menus open in the program: the configuration and export
// windows of the main menu and the automatic-printing windows of the ACD
// submenu, and the four viewer programs.

#include "statmanager/autoprintform.h"
#include "statmanager/menutargets.h"

#include <QPointer>

class frmExport;

class ManagerMenuTargets : public StandInMenuTargets {
public:
    void LaunchLinesViewer(ManagerSettings& settings, QWidget* menu) override;
    void LaunchCallsViewer(ManagerSettings& settings, QWidget* menu) override;
    void LaunchAgentsViewer(ManagerSettings& settings, QWidget* menu) override;
    void LaunchGroupsViewer(ManagerSettings& settings, QWidget* menu) override;
    int showConfiguration(ManagerSettings& settings, QWidget* mainMenu) override;
    void showExport(ManagerSettings& settings, QWidget* mainMenu) override;
    void closeExport() override;
    void showGroupsAutoPrint(ManagerSettings& settings, QWidget* submenu) override;
    void showAgentsAutoPrint(ManagerSettings& settings, QWidget* submenu) override;

private:
    // The tables the automatic-printing windows share for the whole run.
    AutoPrint::AutoPrintTables m_autoPrintTables;
    QPointer<frmExport> m_export;
};
