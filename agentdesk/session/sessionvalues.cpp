/*
 * Holds the session values as file-level globals with their initial values given here.
 * resetSessionValues puts each one back to exactly that value, so after a reset the globals are as
 * they were at program start.
 */
#include "sessionvalues.h"

QString titreApp;
QString adresseServeur;
QString nomAgent;
QString numPoste;
typParamAgent paramAgent;
bool boolConnecte = false;
bool boolVersion700 = false;
bool boolVersion800 = false;
bool boolWSActif = false;
qint32 modeRemontee = 0;
QString appliRemontee;
bool boolPremierPlanLogon = false;

int etatBouton = 0;
qint32 statutAgent = 0;
bool boolEtatFaute = false;
bool boolMakeCallClear = false;
bool boolEnAppelACD = false;
bool boolAppelSortant = false;
bool boolAckEtat = false;
QString groupesAgent;
QString groupesAgentPrec;
std::array<QString, 15> tabEtats;

typAppel AppelCourant;

bool boolGraphAffiche = false;
bool boolQueueAffichee = false;
SGroupsProfile profilGroupes;
SQueueProfile profilQueue;

void resetSessionValues()
{
    titreApp.clear();
    adresseServeur.clear();
    nomAgent.clear();
    numPoste.clear();
    // The agent's parameters, and further down the two profiles, are replaced by
    // default-constructed values.
    paramAgent = typParamAgent();
    boolConnecte = false;
    boolVersion700 = false;
    boolVersion800 = false;
    boolWSActif = false;
    modeRemontee = 0;
    appliRemontee.clear();
    boolPremierPlanLogon = false;
    etatBouton = 0;
    statutAgent = 0;
    boolEtatFaute = false;
    boolMakeCallClear = false;
    boolEnAppelACD = false;
    boolAppelSortant = false;
    boolAckEtat = false;
    groupesAgent.clear();
    groupesAgentPrec.clear();
    // All 15 state texts are blanked, index 0 included.
    tabEtats.fill(QString());
    // Clearing the call also sets tpsAttente back to -1.
    AppelCourant.clear();
    boolGraphAffiche = false;
    boolQueueAffichee = false;
    profilGroupes = SGroupsProfile();
    profilQueue = SQueueProfile();
}
