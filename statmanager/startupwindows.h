#pragma once
// The windows of the manager's start-up: the address dialog, the wait
// splash, and the main menu the splash loads.

#include "demarrage.h"
#include "fsupvis.h"

#include <QPointer>

#include <functional>

class MenuTargets;

class ManagerStartupWindows : public StartupWindows {
public:
    // targets: what the menus open; endProgram: what closing the main menu
    // does once every window is closed (the program's end).
    ManagerStartupWindows(MenuTargets& targets, std::function<void()> endProgram);

    void showAddressDialog(ManagerSettings& settings, const QString& address) override;
    void showSplash(ManagerSettings& settings) override;
    void showMainMenu(ManagerSettings& settings) override;

    // The main menu, once the splash has loaded it.
    FSupVis* mainMenu() const { return m_mainMenu; }

private:
    void loadMainMenu(ManagerSettings& settings);

    MenuTargets& m_targets;
    std::function<void()> m_endProgram;
    QPointer<FSupVis> m_mainMenu;
};
