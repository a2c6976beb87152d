/*
 * Opens the real start-up windows. The splash is handed a step that builds the main menu, and
 * showMainMenu shows that menu, building it first if needed.
 */
#include "startupwindows.h"

#include "statmanager/common/fdemar.h"
#include "frmsaisieip.h"
#include "fsupvis.h"

ManagerStartupWindows::ManagerStartupWindows(MenuTargets& targets, std::function<void()> endProgram)
    : m_targets(targets)
    , m_endProgram(std::move(endProgram))
{
}

void ManagerStartupWindows::showAddressDialog(ManagerSettings& settings, const QString& address)
{
    frmSaisieIP::saisieIP(settings, address);
}

void ManagerStartupWindows::showSplash(ManagerSettings& settings)
{
    // The splash decides when to call the loading step.
    Fdemar::showSplash(kManagerSplash, settings.texts, [this, &settings] { loadMainMenu(settings); });
}

void ManagerStartupWindows::showMainMenu(ManagerSettings& settings)
{
    // The guarded pointer is null both before any load and after the menu has been deleted, so a
    // fresh menu is built in either case.
    if (!m_mainMenu)
        loadMainMenu(settings);
    m_mainMenu->show();
}

void ManagerStartupWindows::loadMainMenu(ManagerSettings& settings)
{
    m_mainMenu = new FSupVis(settings, m_targets, m_endProgram);
}
