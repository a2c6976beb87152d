/*
 * Reads the display settings from the settings store into a SettingsChoices value for the dialog,
 * and writes a confirmed value back. lire builds one tick per group and agent of the tables from
 * the saved id lists and saved cell positions. confirmer writes each key in turn. Its positions
 * step hands out grid cells through one list shared by the agents and the groups, so no two ids
 * get the same cell. The other windows are updated only after every key is written.
 */
#include "console/settingsconfirm.h"

#include "console/connexion.h"

#include <functional>

namespace {

// Ticks for ids 1 to n, asking coche for each; index i - 1 holds id i. With n = 3 and coche true
// only for 2, the result is {false, true, false}. An n of zero gives an empty list.
QList<bool> cochesDepuis(qsizetype n, const std::function<bool(qint32)>& coche)
{
    QList<bool> coches(n);
    for (qint32 i = 1; i <= n; ++i)
        coches[i - 1] = coche(i);
    return coches;
}

// The flag form the settings file keeps for autoconnect and ontop.
QString oui(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

SettingsChoices DisplaySettings::lire() const
{
    SettingsChoices c;
    c.tjsVisible = m_windows.tjsVisible();
    // Only the exact text "1" counts as by group; an absent key reads as "" and so gives false.
    c.parGroupe = m_store.lireConfig(QStringLiteral("optAgents"), QString()) == QLatin1String("1");
    c.autoconnect = autoConnectActif(m_store.lireConfig(QStringLiteral("autoconnect"), QStringLiteral("0")));

    const QString parGroupe = m_store.lireConfig(QStringLiteral("agentsParGroupe"), QString());
    const QString groupes = m_store.lireConfig(QStringLiteral("groupes"), QString());
    const QString agents = m_store.lireConfig(QStringLiteral("agents"), QString());
    // A group is ticked for by-group display when idDansListe finds its number in the saved list;
    // a group or agent is ticked for a cell when lirePosition finds a non-empty cell for it in the
    // saved positions.
    c.parGroupes = cochesDepuis(m_tables.tabGrp.size(), [&](qint32 n) { return idDansListe(parGroupe, n); });
    c.selectGroupes = cochesDepuis(m_tables.tabGrp.size(),
                                   [&](qint32 n) { return !m_placement.lirePosition(groupes, n).estVide(); });
    c.specifique = cochesDepuis(m_tables.tabAgt.size(),
                                [&](qint32 n) { return !m_placement.lirePosition(agents, n).estVide(); });
    return c;
}

// With ticks {true, false, true}, id 1 saved at row 2, column 3 and id 3 with no saved cell, id 1
// keeps (2,3) and id 3 takes celluleLibre's cell, say (1,1), giving "1-2-3;3-1-1;".
QString DisplaySettings::positions(const QList<bool>& coches, const QString& anciennes,
                                   QList<PositionCellule>& donnees)
{
    QString nouvelles;
    for (qint32 n = 1; n <= coches.size(); ++n) {
        if (!coches.at(n - 1))
            continue;
        PositionCellule cellule = m_placement.lirePosition(anciennes, n);
        // An empty saved cell, or one already handed out earlier in this confirmation, sends the
        // id to the first free cell.
        if (cellule.estVide() || donnees.contains(cellule))
            cellule = m_placement.celluleLibre();
        // With no free cell left, the id is left out of the string and so loses its cell.
        if (cellule.estVide())
            continue;
        nouvelles += QStringLiteral("%1-%2-%3;").arg(n).arg(cellule.ligne).arg(cellule.colonne);
        donnees << cellule;
        // The mark is kCelluleDonnee, which is neither empty nor any agent or group number.
        m_grille(cellule.ligne, cellule.colonne).id = kCelluleDonnee;
    }
    return nouvelles;
}

void DisplaySettings::confirmer(const SettingsChoices& choices)
{
    // "1" when by group, "2" otherwise; lire only tests for "1".
    m_store.ecritIni(QStringLiteral("optAgents"), choices.parGroupe ? QStringLiteral("1") : QStringLiteral("2"));

    // The cells given out in this confirmation, marked in the grid too so
    // that the search for an empty cell passes over them.
    QList<PositionCellule> donnees;
    // Agents are placed before groups, so they get the first pick of free cells, and a group whose
    // saved cell an agent took moves elsewhere.
    m_store.ecritIni(QStringLiteral("agents"),
                     positions(choices.specifique, m_store.lireConfig(QStringLiteral("agents"), QString()), donnees));
    m_store.ecritIni(QStringLiteral("groupes"), positions(choices.selectGroupes,
                                                          m_store.lireConfig(QStringLiteral("groupes"), QString()),
                                                          donnees));

    // The ticked group numbers, each ended by a semicolon: ticks {true, false, true} give "1;3;".
    QString parGroupe;
    for (qint32 n = 1; n <= choices.parGroupes.size(); ++n) {
        if (choices.parGroupes.at(n - 1))
            parGroupe += QString::number(n) + QLatin1Char(';');
    }
    m_store.ecritIni(QStringLiteral("agentsParGroupe"), parGroupe);
    m_store.ecritIni(QStringLiteral("autoconnect"), oui(choices.autoconnect));
    m_store.ecritIni(QStringLiteral("ontop"), oui(choices.tjsVisible));

    // The detail windows are changed first, then the main window's box.
    m_windows.fenetresInfoAuPremierPlan(choices.tjsVisible);
    m_windows.setTjsVisible(choices.tjsVisible);
}
