#include "managermenutargets.h"

#include "statmanager/fconfig.h"
#include "statmanager/fimpauto.h"
#include "statmanager/frmapropos.h"
#include "statmanager/frmexport.h"
#include "statmanager/fsupvis.h"

namespace {

// The working folder the main menu shows (its lblTravail).
QString workFolderOf(QWidget* mainMenu)
{
    const auto* menu = qobject_cast<FSupVis*>(mainMenu);
    return menu ? menu->workFolder() : QString();
}

} // namespace

int ManagerMenuTargets::showConfiguration(ManagerSettings& settings, QWidget* mainMenu)
{
    ConfigContext context;
    context.mainMenu = mainMenu;
    context.workingFolder = workFolderOf(mainMenu);
    context.showAbout = [](QWidget* parent) { frm_Apropos::showAbout(parent); };
    return FConfig::showConfig(settings, context);
}

void ManagerMenuTargets::showExport(ManagerSettings& settings, QWidget* mainMenu)
{
    m_export = frmExport::showExport(settings, {mainMenu, workFolderOf(mainMenu)});
}

void ManagerMenuTargets::closeExport()
{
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
