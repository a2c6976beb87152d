#pragma once
// The start-up's windows until the address dialog, the wait splash and the
// main menu are built: a plain address box, no splash, and a window that
// names the data source start-up chose.

#include "demarrage.h"

class StandInStartupWindows : public StartupWindows {
public:
    void showAddressDialog(ManagerSettings& settings, const QString& address) override;
    void showSplash(ManagerSettings& settings) override;
    void showMainMenu(ManagerSettings& settings) override;
};
