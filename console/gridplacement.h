#pragma once
// Which agent or group occupies which cell of the grid: the free placement
// from the saved position strings, the two sorted layouts, and the small grid
// operations the other windows use. Nothing here draws.
//
// Position string: "id-row-column;" per entry, e.g. "3-1-2;7-2-5;".
// Id list: "id;" per entry, e.g. "1;4;".

#include "console/consoletables.h"

#include <QList>
#include <QString>

// A cell of the grid; (0, 0) means none.
struct PositionCellule {
    qint32 ligne = 0;
    qint32 colonne = 0;

    bool estVide() const { return ligne == 0 && colonne == 0; }
    bool operator==(const PositionCellule&) const = default;
};

// What the placement needs from the rest of the console: the settings and
// the refresh loop (its timer and one refresh step).
class PlacementHost {
public:
    virtual ~PlacementHost() = default;
    virtual QString lireConfig(const QString& key, const QString& defaut, const QString& section) = 0;
    virtual void stopRefreshTimer() = 0;
    // One refresh step at once; it restarts the timer.
    virtual void refreshStep() = 0;
};

class GridPlacement {
public:
    GridPlacement(Grille& grille, const ConsoleTables& tables, PlacementHost& host)
        : m_grille(grille), m_tables(tables), m_host(host)
    {
    }

    // Fills the grid: 0 free placement, 1 agents first, 2 groups first. The
    // refresh timer is stopped for the whole rearrangement, which ends with
    // one refresh step.
    void organiseGrille(qint32 NumSens);

    // Puts id with its type in the cell the position string gives it, over
    // whatever the cell held; nothing when the id has no valid entry.
    void placerDansGrille(const QString& positions, qint32 id, const QString& type);
    // The first valid cell of id in the position string, or (0, 0).
    PositionCellule lirePosition(const QString& positions, qint32 id) const;
    // The first empty cell, rows then columns, or (0, 0).
    PositionCellule celluleLibre() const;
    // The first cell holding id with exactly that type, or (0, 0).
    PositionCellule chercherCellule(qint32 id, const QString& type) const;
    // The agents of the group in table order; (0) when it has none.
    QList<qint32> agentsDuGroupe(qint32 groupe) const;

private:
    void placementLibre();
    void placementTrie(qint32 NumSens);

    Grille& m_grille;
    const ConsoleTables& m_tables;
    PlacementHost& m_host;
};

// True when one ";"-separated piece of the list is a number equal to id.
bool idDansListe(const QString& liste, qint32 id);
// Sorts in ascending order, in place.
void triBulles(QList<qint32>& valeurs);
