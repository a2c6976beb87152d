#pragma once
// The agent desktop's session values: module state shared by the desktop's
// windows and its records windows. Start-up's values (boolProjet, cheminIni,
// adresseWS, numAgent …) are in mdlmain.h. After changing any of these the
// code calls the main bar's majAffichage; nothing redraws by itself.

#include "agentdesk/session/mdlmain.h"

#include "acdcontrol/groupsprofile.h"
#include "acdcontrol/paramagent.h"
#include "acdcontrol/queueprofile.h"

#include <QString>

#include <array>

// Set by the log-on window and the log-on sequence.
extern QString titreApp;       // the program's title in the loaded language
extern QString adresseServeur; // the ACD server's address
extern QString nomAgent;       // the logged-on agent's name
extern QString numPoste;       // the agent's telephone extension
extern typParamAgent paramAgent; // the agent's parameters and rights (or the administrator's)
extern bool boolConnecte;      // the agent is logged on and the link believed up
extern bool boolVersion700;    // engine major version 700 or later
extern bool boolVersion800;    // engine major version 800 or later
extern bool boolWSActif;       // the switch's web-services session is open
extern qint32 modeRemontee;    // the site's record pop-up kind (the administrator's record)
extern QString appliRemontee;  // the site's external record application
extern bool boolPremierPlanLogon; // start in the tray: the agent's preference as read at log-on

// The agent's state, kept by the main bar and the call events.
extern int etatBouton;         // the state button lit (0..3)
extern qint32 statutAgent;     // last state reported (MAKECALL_CLEAR kept as 2)
extern bool boolEtatFaute;     // the state is FAULTY_T
extern bool boolMakeCallClear; // an outgoing call of the agent has been cleared
extern bool boolEnAppelACD;    // an ACD call is answered at this bar
extern bool boolAppelSortant;  // an outgoing call placed from the bar is pending
extern bool boolAckEtat;       // the server answered the last state change
extern QString groupesAgent;   // the agent's groups 1 to 8, joined by ","
extern QString groupesAgentPrec; // groupesAgent before the last profile change
// The 14 state texts, indexes 1 to 14 (index 0 unused).
extern std::array<QString, 15> tabEtats;

// The current call; texts "" and tpsAttente -1 when there is none.
struct typAppel {
    QString numAppelant;
    QString numAppele;
    QString libGroupeDemande;
    QString codeClient;
    qint32 tpsAttente = -1;
    void clear() { *this = typAppel(); }
};
extern typAppel AppelCourant;

// The heartbeat's last answers and the windows they feed.
extern bool boolGraphAffiche;   // the group graphs window is shown
extern bool boolQueueAffichee;  // the waiting-calls window is shown
extern SGroupsProfile profilGroupes;
extern SQueueProfile profilQueue;

// Every session value back to its state before any log-on (tests, and a
// fresh log-on window).
void resetSessionValues();
