/*
 * Carries out a cell window's mouse actions on the console's grid and services. Each action first
 * looks up the grid entry at its place through occupant, and most do nothing while the console is
 * disconnected. A right press on a group shows its agent list. A double click on the state picture
 * goes through the console's changeCell, with a check that runs before the dialog opens. A title
 * double click replaces the detail window. The close mark empties the cell, then sorts the grid or
 * refreshes it.
 */
#include "celluleactions.h"

#include "cellservices.h"
#include "suvelo.h"

CelluleActions::CelluleActions(Suvelo& console, ToolGroupe& toolGroupe, DetailWindows& details)
    : m_console(console)
    , m_toolGroupe(&toolGroupe)
    , m_details(&details)
{
}

bool CelluleActions::occupant(PlaceCellule place, Occupant& out) const
{
    const Grille& grille = m_console.tabGrille;
    // A place outside 1..rows or 1..columns gives false and leaves out unchanged.
    if (place.ligne < 1 || place.colonne < 1 || place.ligne > grille.nbLignes() || place.colonne > grille.nbColonnes())
        return false;
    const CelluleGrille& entree = grille(place.ligne, place.colonne);
    out.type = entree.type;
    out.id = entree.id;
    return true;
}

bool CelluleActions::imgLibEtat_MouseDown(PlaceCellule place, Bouton bouton, bool dragVisible, const QString& titre)
{
    if (!m_console.state.boolConnecte)
        return false;
    Occupant o;
    if (!occupant(place, o))
        return false;
    // The list opens only when it is not already shown, and a right press never starts a drag.
    if (o.type == QLatin1String("GRP") && bouton == Bouton::Droit && !m_console.state.boolToolGroupe) {
        m_toolGroupe->afficheAgtsForGrp(o.id, titre);
        return false;
    }
    return bouton == Bouton::Gauche && dragVisible;
}

void CelluleActions::imgLibEtat_DblClick(PlaceCellule place, std::function<bool()> handPointer)
{
    Occupant o;
    if (!m_console.state.boolConnecte || !occupant(place, o))
        return;
    // The occupant is the one the supervisor clicked, also when the dialog
    // opens only after a running refresh step: still there, still changeable.
    auto stillThere = [this, place, o, handPointer = std::move(handPointer)] {
        Occupant now;
        // The check passes only if the same type and id are still at the same place and the hand
        // pointer still shows. An empty handPointer counts as false.
        return occupant(place, now) && now.type == o.type && now.id == o.id && handPointer && handPointer();
    };
    m_console.actions.changeCell(o.type, o.id, stillThere, [this] {
        survol();
        m_console.tablesLink.stopRefreshTimer();
    });
}

QWidget* CelluleActions::lblTitre_DblClick(PlaceCellule place, QWidget* ancien)
{
    Occupant o;
    if (!m_console.state.boolConnecte || !occupant(place, o))
        return ancien;
    // The old window is closed before ouvrir, which returns null for types other than AGT and GRP.
    if (ancien)
        ancien->close();
    return m_details->ouvrir(o.type, o.id);
}

void CelluleActions::lblClose_Click(PlaceCellule place)
{
    Grille& grille = m_console.tabGrille;
    Occupant o;
    if (!occupant(place, o))
        return;
    // Only the id is zeroed, as in a drag. A triAgtGrp setting of "1" takes precedence over
    // triGrpAgt, and when neither is "1" a single refresh step runs.
    grille(place.ligne, place.colonne).id = 0;
    const QString section = QStringLiteral("SUVELO");
    if (m_console.lireConfig(QStringLiteral("triAgtGrp"), QString(), section) == QLatin1String("1"))
        m_console.placement.organiseGrille(1);
    else if (m_console.lireConfig(QStringLiteral("triGrpAgt"), QString(), section) == QLatin1String("1"))
        m_console.placement.organiseGrille(2);
    else
        m_console.tmrRefresh_Timer();
}

void CelluleActions::survol()
{
    if (m_console.state.boolToolGroupe)
        m_toolGroupe->cacheF();
}
