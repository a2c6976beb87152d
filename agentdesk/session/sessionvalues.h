#pragma once
// The agent desktop's values: what start-up sets for the whole run, and the
// session's values shared by the desktop's windows and its records windows.
// The application object holds one of each; resetting the session is
// assigning a fresh SessionValues. After changing any of these the code calls
// the main bar's majAffichage; nothing redraws by itself.

#include "acdcontrol/groupsprofile.h"
#include "acdcontrol/paramagent.h"
#include "acdcontrol/queueprofile.h"

#include <QString>

#include <array>

// The current call; texts "" and tpsAttente -1 when there is none.
struct typAppel {
    QString numAppelant;
    QString numAppele;
    QString libGroupeDemande;
    QString codeClient;
    qint32 tpsAttente = -1;
    void clear() { *this = typAppel(); }
};

// Set by start-up; lives for the whole run.
struct StartValues {
    bool boolProjet = false;   // "/PROJET:1": test mode
    bool boolMulti = false;    // "/MULTI:1": a further instance may start
    bool boolDebug = false;    // "/DEBUG:1": the control logs into the desktop's "debug.log"
    QString adresseWS;         // "/WS:" value: the switch's web-service address ("" = the ACD server's)
    QString cheminBase;        // the per-user "tav.mdb"
    bool boolQuitte = false;   // set once, by quitteApplication
};

struct SessionValues {
    qint32 numAgent = 0;       // the logged-on agent's id
    // The program's help file, set at every log-on for the chosen language:
    // program folder + "Tav_Hp" + the language on two digits + ".chm". The
    // main bar's help button opens it.
    QString fichierAide;
    // Set by the log-on window and the log-on sequence.
    QString titreApp;       // the program's title in the loaded language
    QString adresseServeur; // the ACD server's address
    QString nomAgent;       // the logged-on agent's name
    QString numPoste;       // the agent's telephone extension
    typParamAgent paramAgent; // the agent's parameters and rights (or the administrator's)
    bool boolConnecte = false;      // the agent is logged on and the link believed up
    bool boolVersion700 = false;    // engine major version 700 or later
    bool boolVersion800 = false;    // engine major version 800 or later
    bool boolWSActif = false;       // the switch's web-services session is open
    qint32 modeRemontee = 0;    // the site's record pop-up kind (the administrator's record)
    QString appliRemontee;  // the site's external record application
    bool boolPremierPlanLogon = false; // start in the tray: the agent's preference as read at log-on

    // The agent's state, kept by the main bar and the call events.
    int etatBouton = 0;         // the state button lit (0..3)
    qint32 statutAgent = 0;     // last state reported (MAKECALL_CLEAR kept as 2)
    bool boolEtatFaute = false;     // the state is FAULTY_T
    bool boolMakeCallClear = false; // an outgoing call of the agent has been cleared
    bool boolEnAppelACD = false;    // an ACD call is answered at this bar
    bool boolAppelSortant = false;  // an outgoing call placed from the bar is pending
    bool boolAckEtat = false;       // the server answered the last state change
    QString groupesAgent;   // the agent's groups 1 to 8, joined by ","
    QString groupesAgentPrec; // groupesAgent before the last profile change
    // The 14 state texts, indexes 1 to 14 (index 0 unused).
    std::array<QString, 15> tabEtats;

    typAppel AppelCourant;

    // The heartbeat's last answers and the windows they feed.
    bool boolGraphAffiche = false;   // the group graphs window is shown
    bool boolQueueAffichee = false;  // the waiting-calls window is shown
    SGroupsProfile profilGroupes;
    SQueueProfile profilQueue;
};
