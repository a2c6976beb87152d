/*
 * Fills the grid table with the ids and types of the console's groups and agents. It works either
 * from the position strings in the settings (free placement) or by sorting the ids already in the
 * grid (sorted layouts). organiseGrille stops the refresh timer, runs one placement and then one
 * refresh step, which restarts the timer. Both placements clear only the ids of the cells, so a
 * cell counts as empty by its id alone and keeps its old type.
 */
#include "console/gridplacement.h"

#include "console/consoleroutines.h"

namespace {

const QString kAgent = QStringLiteral("AGT");
const QString kGroupe = QStringLiteral("GRP");
const QString kSection = QStringLiteral("SUVELO");

} // namespace

bool idDansListe(const QString& liste, qint32 id)
{
    if (liste.isEmpty())
        return false;
    const QStringList morceaux = liste.split(QLatin1Char(';'));
    for (const QString& morceau : morceaux) {
        // enEntier gives an optional number, and a piece it does not read as a number never equals
        // id.
        if (enEntier(morceau) == id)
            return true;
    }
    return false;
}

void triBulles(QList<qint32>& valeurs)
{
    bool echange = true;
    while (echange) {
        echange = false;
        for (qsizetype i = 0; i + 1 < valeurs.size(); ++i) {
            if (valeurs[i] > valeurs[i + 1]) {
                std::swap(valeurs[i], valeurs[i + 1]);
                echange = true;
            }
        }
    }
}

PositionCellule GridPlacement::lirePosition(const QString& positions, qint32 id) const
{
    if (positions.isEmpty())
        return {};
    const QStringList morceaux = positions.split(QLatin1Char(';'));
    for (const QString& morceau : morceaux) {
        if (morceau.isEmpty())
            continue;
        const QStringList parties = morceau.split(QLatin1Char('-'));
        // Only the first entry of the id counts. For example, in "3-1-2;7-2-5;" id 7 gives (2, 5)
        // when the grid has at least 2 rows and 5 columns.
        if (enEntier(parties.at(0)) != id)
            continue;
        // An entry of the id without its row and column ends the search.
        if (parties.size() < 3)
            return {};
        const std::optional<qint32> ligne = enEntier(parties.at(1));
        const std::optional<qint32> colonne = enEntier(parties.at(2));
        // If the row or column is not a number or lies outside the grid, this entry is skipped and
        // the search goes on to a later entry of the same id.
        if (ligne && colonne && *ligne > 0 && *ligne <= m_grille.nbLignes() && *colonne > 0
            && *colonne <= m_grille.nbColonnes())
            return {*ligne, *colonne};
    }
    return {};
}

void GridPlacement::placerDansGrille(const QString& positions, qint32 id, const QString& type)
{
    const PositionCellule p = lirePosition(positions, id);
    if (p.estVide())
        return;
    CelluleGrille& cellule = m_grille(p.ligne, p.colonne);
    cellule.id = id;
    cellule.type = type;
}

PositionCellule GridPlacement::celluleLibre() const
{
    for (qint32 l = 1; l <= m_grille.nbLignes(); ++l) {
        for (qint32 c = 1; c <= m_grille.nbColonnes(); ++c) {
            if (m_grille(l, c).id == 0)
                return {l, c};
        }
    }
    return {};
}

PositionCellule GridPlacement::chercherCellule(qint32 id, const QString& type) const
{
    for (qint32 l = 1; l <= m_grille.nbLignes(); ++l) {
        for (qint32 c = 1; c <= m_grille.nbColonnes(); ++c) {
            const CelluleGrille& cellule = m_grille(l, c);
            if (cellule.type == type && cellule.id == id)
                return {l, c};
        }
    }
    return {};
}

QList<qint32> GridPlacement::agentsDuGroupe(qint32 groupe) const
{
    QList<qint32> agents;
    for (const AgentConsole& a : m_tables.tabAgt) {
        if (idDansListe(a.lstGroupes, groupe))
            agents << a.id;
    }
    // placementLibre skips this 0 and places no agent with id 0.
    if (agents.isEmpty())
        agents << 0;
    return agents;
}

void GridPlacement::organiseGrille(qint32 NumSens)
{
    m_host.stopRefreshTimer();
    if (NumSens == 0)
        placementLibre();
    else if (NumSens == 1 || NumSens == 2)
        placementTrie(NumSens);
    // A NumSens other than 0, 1 or 2 leaves the grid as it was but still gets the refresh step.
    m_host.refreshStep();
}

void GridPlacement::placementLibre()
{
    for (qint32 l = 1; l <= m_grille.nbLignes(); ++l) {
        for (qint32 c = 1; c <= m_grille.nbColonnes(); ++c)
            m_grille(l, c).id = 0;
    }

    const QString groupes = m_host.lireConfig(QStringLiteral("groupes"), QString(), kSection);
    // Groups are placed first. Agents read later from the position strings can overwrite a group's
    // cell, while agents packed by group take only cells that are still free.
    for (const GroupeConsole& g : m_tables.tabGrp)
        placerDansGrille(groupes, g.id, kGroupe);

    if (m_host.lireConfig(QStringLiteral("optAgents"), QString(), kSection) == QLatin1String("2")) {
        const QString agents = m_host.lireConfig(QStringLiteral("agents"), QString(), kSection);
        for (const AgentConsole& a : m_tables.tabAgt)
            placerDansGrille(agents, a.id, kAgent);
        return;
    }

    // Agents shown by group: packed into the free cells, each once.
    const QStringList listeGroupes =
        m_host.lireConfig(QStringLiteral("agentsParGroupe"), QString(), kSection).split(QLatin1Char(';'));
    for (const QString& element : listeGroupes) {
        const std::optional<qint32> groupe = enEntier(element);
        if (!groupe)
            continue;
        for (const qint32 id : agentsDuGroupe(*groupe)) {
            // An agent in several listed groups is placed once, in the first free cell found when
            // its first group comes up. Once the grid is full, the remaining agents are left out.
            if (id == 0 || !chercherCellule(id, kAgent).estVide())
                continue;
            const PositionCellule libre = celluleLibre();
            if (libre.estVide())
                continue;
            CelluleGrille& cellule = m_grille(libre.ligne, libre.colonne);
            cellule.id = id;
            cellule.type = kAgent;
        }
    }
}

void GridPlacement::placementTrie(qint32 NumSens)
{
    QList<qint32> agents;
    QList<qint32> groupes;
    for (qint32 l = 1; l <= m_grille.nbLignes(); ++l) {
        for (qint32 c = 1; c <= m_grille.nbColonnes(); ++c) {
            CelluleGrille& cellule = m_grille(l, c);
            // Ids are collected row by row, and every cell's id is cleared whether or not it was
            // occupied.
            if (cellule.id != 0 && cellule.type == kAgent)
                agents << cellule.id;
            else if (cellule.id != 0 && cellule.type == kGroupe)
                groupes << cellule.id;
            cellule.id = 0;
        }
    }
    triBulles(agents);
    triBulles(groupes);

    qsizetype agentsPlaces = 0;
    qsizetype groupesPlaces = 0;
    QString dernierType;
    qint32 l = 1;
    qint32 c = 1;
    while (l <= m_grille.nbLignes()) {
        const bool resteAgent = agentsPlaces < agents.size();
        const bool resteGroupe = groupesPlaces < groupes.size();
        QString type;
        // NumSens 1 places agents until none remain and then groups; NumSens 2 does the reverse.
        // The loop ends when both lists are placed or the rows run out.
        if ((NumSens == 1 || !resteGroupe) && resteAgent)
            type = kAgent;
        else if ((NumSens == 2 || !resteAgent) && resteGroupe)
            type = kGroupe;
        else
            break;

        // A change of kind starts a new row, unless it falls in column 1 or
        // on the last row.
        if (!dernierType.isEmpty() && dernierType != type && c != 1 && l != m_grille.nbLignes()) {
            ++l;
            c = 1;
        }
        // For example, with 3 rows, 3 columns, NumSens 1, agents 2, 5, 9, 11 and group 4: 2, 5 and
        // 9 fill row 1, 11 takes (2, 1), and group 4 starts row 3 at (3, 1).
        CelluleGrille& cellule = m_grille(l, c);
        cellule.type = type;
        cellule.id = type == kAgent ? agents.at(agentsPlaces++) : groupes.at(groupesPlaces++);
        dernierType = type;
        // After a full row c is back at 1, so a change of kind right there needs no extra row.
        if (++c > m_grille.nbColonnes()) {
            c = 1;
            ++l;
        }
    }
}
