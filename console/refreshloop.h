#pragma once
// The console's link to the ACD server once started: the connection test,
// the refresh step the timer tmrRefresh runs (the tables and the grid every
// second while the server answers, a connection test after a failure), and
// the agent and group orders of the change dialogs. Every request goes
// through the console's gate, one at a time.

#include "acdcontrol/acdtypes.h"

#include <QString>

#include <memory>

class ConsoleTimer;
class Suvelo;

class RefreshLoop {
public:
    explicit RefreshLoop(Suvelo& console);
    ~RefreshLoop();
    RefreshLoop(const RefreshLoop&) = delete;
    RefreshLoop& operator=(const RefreshLoop&) = delete;

    // The connection test: the server's picture; true when it came with an
    // engine version. An answer without one closes the session. On success
    // tabVersion and boolJournal follow the version; a failure leaves them.
    bool connexionACD(const QString& serveur);
    // What the user is told of the last failed connection test: that the
    // server answered but its picture could not be read, or else that the
    // server cannot be reached.
    QString texteEchec() const;

    // One refresh step (run by the gate for each tick of tmrRefresh).
    void step();

    // The timer tmrRefresh, made on the console's clock at first use.
    ConsoleTimer& timer();
    // Starts the loop: one tick now (the main window's load does this).
    void demarrer();
    void arreter();

    // The orders of the change dialogs; their results are not looked at.
    // An order of the group outside 0 to 2 sends 0.
    void changerEtatAgent(qint32 agent, qint32 ordre, const QString& groupes, const QString& rangs);
    void changerEtatGroupe(qint32 groupe, qint32 ordre);

    // Refreshes that failed since the last good one.
    int nbEchecs = 0;

    static constexpr int kIntervalleConnecte = 1000;
    static constexpr int kIntervalleDeconnecte = 5000;
    // The call log needs this engine major version or more.
    static constexpr int kMajeurJournal = 700;

private:
    QString titre() const;
    // The disconnection caption and icon, each set only when it differs.
    void montrerDeconnexion();

    // The last connection test reached the server, whose picture could not
    // be read.
    bool m_imageIllisible = false;

    Suvelo& m_console;
    std::unique_ptr<ConsoleTimer> m_timer;
};
