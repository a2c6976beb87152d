#pragma once
// The windows of the manager's start-up: the address dialog, the wait
// splash, and the main menu the splash loads. Until the main menu is built
// whole, its window only names the data source that start-up chose.

#include "demarrage.h"

#include <QPointer>
#include <QWidget>

class ManagerStartupWindows : public StartupWindows {
public:
    void showAddressDialog(ManagerSettings& settings, const QString& address) override;
    void showSplash(ManagerSettings& settings) override;
    void showMainMenu(ManagerSettings& settings) override;

    // The main menu, once the splash has loaded it.
    QWidget* mainMenu() const { return m_mainMenu; }

private:
    void loadMainMenu(ManagerSettings& settings);

    QPointer<QWidget> m_mainMenu;
};
