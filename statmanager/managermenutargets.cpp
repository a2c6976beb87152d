/*
 * Sends each menu request to the window or viewer it opens, and passes along the main menu's
 * working folder when that menu is an FSupVis. The export window is tracked through a QPointer, so
 * closeExport deletes it only while it still exists. The automatic-printing windows share one set
 * of tables that lives as long as this object.
 */
#include "managermenutargets.h"

#include "statmanager/fconfig.h"
#include "statmanager/fimpauto.h"
#include "statmanager/frmapropos.h"
#include "statmanager/frmexport.h"
#include "statmanager/fsupvis.h"
#include "statmanager/viewerlaunch.h"

namespace {

// The working folder the main menu shows (its lblTravail).
QString workFolderOf(QWidget* mainMenu)
{
    // A widget that is not an FSupVis, or null, gives an empty working folder.
    const auto* menu = qobject_cast<FSupVis*>(mainMenu);
    return menu ? menu->workFolder() : QString();
}

} // namespace

void ManagerMenuTargets::LaunchLinesViewer(ManagerSettings& settings, QWidget* menu)
{
    ViewerLaunch::Launch(ViewerLaunch::Viewer::Lines, settings, menu);
}

void ManagerMenuTargets::LaunchCallsViewer(ManagerSettings& settings, QWidget* menu)
{
    ViewerLaunch::Launch(ViewerLaunch::Viewer::Calls, settings, menu);
}

void ManagerMenuTargets::LaunchAgentsViewer(ManagerSettings& settings, QWidget* menu)
{
    ViewerLaunch::Launch(ViewerLaunch::Viewer::Agents, settings, menu);
}

void ManagerMenuTargets::LaunchGroupsViewer(ManagerSettings& settings, QWidget* menu)
{
    ViewerLaunch::Launch(ViewerLaunch::Viewer::Groups, settings, menu);
}

int ManagerMenuTargets::showConfiguration(ManagerSettings& settings, QWidget* mainMenu)
{
    ConfigContext context;
    context.mainMenu = mainMenu;
    context.workingFolder = workFolderOf(mainMenu);
    // The lambda holds settings by reference, so the settings must outlive the configuration
    // window's use of it.
    context.showAbout = [&settings](QWidget* parent) { frm_Apropos::showAbout(parent, settings.texts); };
    return FConfig::showConfig(settings, context);
}

void ManagerMenuTargets::showExport(ManagerSettings& settings, QWidget* mainMenu)
{
    m_export = frmExport::showExport(settings, {mainMenu, workFolderOf(mainMenu)});
}

void ManagerMenuTargets::closeExport()
{
    // The QPointer becomes null once the export window has deleted itself on close, so a window
    // already gone is not deleted twice.
    if (m_export)
        delete m_export;
}

void ManagerMenuTargets::showGroupsAutoPrint(ManagerSettings& settings, QWidget* submenu)
{
    AutoPrintWindows::openAutoPrintWindow(AutoPrint::Kind::Groups, settings, m_autoPrintTables, submenu);
}

void ManagerMenuTargets::showAgentsAutoPrint(ManagerSettings& settings, QWidget* submenu)
{
    AutoPrintWindows::openAutoPrintWindow(AutoPrint::Kind::Agents, settings, m_autoPrintTables, submenu);
}
