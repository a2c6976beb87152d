#pragma once
// What the tables and the grid placement ask of the rest of the console: the
// picture request through the gate of session requests, the trace, the
// language texts, the settings and the refresh loop.

#include "console/consoletables.h"
#include "console/gridplacement.h"

#include <functional>

class Suvelo;

class ConsoleTablesLink : public TablesHost, public PlacementHost {
public:
    explicit ConsoleTablesLink(Suvelo& console) : m_console(console) {}

    bool ConnectACD(const QString& serveurACD, S_ACD& InfosACD) override;
    void traceLigne(const QString& texte) override;
    QString getTexte(const QString& key, const QString& section) override;
    QString lireConfig(const QString& key, const QString& defaut, const QString& section) override;
    // Stops the refresh timer through stopTimer (nothing while it is empty).
    void stopRefreshTimer() override;
    // The refresh timer's tick: one step now, or one more after the running one.
    void refreshStep() override;

    // Filled by the refresh loop: stops its timer.
    std::function<void()> stopTimer;

private:
    Suvelo& m_console;
};
