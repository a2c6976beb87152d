#pragma once
// The console's picture of one ACD server: 32 agent rows and 8 group rows,
// rebuilt from the server picture at every refresh, and the grid of cells
// that shows some of them.

#include "console/consolestate.h"

#include "acdcontrol/acdpicture.h"

#include <QList>
#include <QString>

struct AgentConsole {
    qint32 id = 0;
    QString libAgent;
    QString poste;
    QString taux;          // the activity rate and " %"
    qint32 image = 0;      // state picture 1..15
    QString strImage;      // image as text
    bool boolTAV = false;  // the agent works with the agent desktop
    QString lstGroupes;    // group numbers, each followed by ";"
    QString lstRangs;      // the rank in each of those groups, each followed by ";"

    bool operator==(const AgentConsole&) const = default;
};

struct GroupeConsole {
    qint32 id = 0;
    QString libelle;
    QString strImage;      // group picture 1..3 as text
    QString codeEtat;      // "1", "2", "5" or "6" for server states 0 to 3
    qint32 SurchargeFaiseauSature = 0;
    qint32 SurchargeAppelAttente = 0;
    qint32 SurchargeAppelDissuasion = 0;
    qint32 AppelServi = 0;
    qint32 AppelAcheminement = 0;
    qint32 FileAttente = 0;
    qint32 FileAttenteS1 = 0;
    qint32 FileAttenteS2 = 0;
    qint32 Dissuasion = 0;
    qint32 Fermeture = 0;
    qint32 AgentGrpLibre = 0;
    qint32 AppelAttenteAvtDebord = 0;
    qint32 AgentGrpOccupe = 0;
    qint32 AgentGrpAcheminement = 0;
    bool boolPresent = false; // filled by the last successful refresh

    bool operator==(const GroupeConsole&) const = default;
};

// One cell of the grid: an agent ("AGT"), a group ("GRP") or nothing. A
// cell whose id is 0 is empty whatever its type says.
struct CelluleGrille {
    qint32 index = 0; // number of the cell's pictures in the main window
    QString type;
    qint32 id = 0;

    bool operator==(const CelluleGrille&) const = default;
};

// The grid, rows 1..nbLignes by columns 1..nbColonnes, every cell empty.
class Grille {
public:
    Grille() = default;
    Grille(qint32 lignes, qint32 colonnes);

    qint32 nbLignes() const { return m_lignes; }
    qint32 nbColonnes() const { return m_colonnes; }
    CelluleGrille& operator()(qint32 ligne, qint32 colonne);
    const CelluleGrille& operator()(qint32 ligne, qint32 colonne) const;

private:
    qint32 m_lignes = 0;
    qint32 m_colonnes = 0;
    QList<CelluleGrille> m_cellules;
};

// What the refresh needs from the rest of the console: the picture request
// (the control's host window, under the rule of one request at a time), the
// trace window and the language texts.
class TablesHost {
public:
    virtual ~TablesHost() = default;
    virtual bool ConnectACD(const QString& serveurACD, S_ACD& InfosACD) = 0;
    virtual void traceLigne(const QString& texte) = 0;
    virtual QString getTexte(const QString& key, const QString& section) = 0;
};

class ConsoleTables {
public:
    // state: the console's; the refresh reads the server, the engine version
    // and the outcome of the last connection test, and sets boolMajEnCours
    // while it runs.
    ConsoleTables(ConsoleState& state, TablesHost& host) : m_state(state), m_host(host) {}

    // Creates the 32 agent rows and the 8 group rows, empty, each numbered.
    void initTables();
    // Rebuilds both tables from the server's picture; true on success. A
    // failed request leaves the tables as they were.
    bool majGrpAgts();
    // Clears what a refresh fills of the agents; taux and lstRangs stay.
    void razAgents();
    // Clears what a refresh fills of the groups; codeEtat and the counters
    // stay.
    void razGroupes();

    qint32 nbAgents = 0;
    qint32 nbGroupes = 0;
    QList<AgentConsole> tabAgt; // row i at index i - 1
    QList<GroupeConsole> tabGrp;

    AgentConsole& agent(qint32 i) { return tabAgt[i - 1]; }
    const AgentConsole& agent(qint32 i) const { return tabAgt[i - 1]; }
    GroupeConsole& groupe(qint32 i) { return tabGrp[i - 1]; }
    const GroupeConsole& groupe(qint32 i) const { return tabGrp[i - 1]; }

private:
    bool labelsFromServer() const;

    ConsoleState& m_state;
    TablesHost& m_host;
};
