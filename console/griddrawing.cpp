/*
 * Draws the console's grid. majGrille walks every row and column of tabGrille, redraws each cell
 * window from the agent or group table, and builds strings of where each occupant sits, written
 * back to the SUVELO section only when they changed. Most steps run through etape, which tries
 * twice and shows one error box until a pass completes without failure. The ChangeOnly helpers
 * touch a widget only when the value differs, so a refresh that finds nothing new changes no
 * widget. GridDrawingView keeps the drawing apart from the main window; MainWindowDrawingView maps
 * it onto frmMain's arrays, returning null out of range.
 */
#include "griddrawing.h"

#include "consoleroutines.h"
#include "frmcellule.h"
#include "frminfo.h"
#include "frmmain.h"
#include "maingrid.h"
#include "suvelo.h"

#include "agentdesk/common/commonwindows.h"
#include "agentdesk/common/couleurs.h"

#include "platform/messagebox.h"
#include "platform/twips.h"

#include <QLabel>
#include <QVariant>

#include <stdexcept>

namespace {

// Section holding the saved position strings and the optAgents setting.
const QString kSection = QStringLiteral("SUVELO");
// Cell type codes compared with cel.type; any other type is skipped when positions are built.
const QString kAgent = QStringLiteral("AGT");
const QString kGroupe = QStringLiteral("GRP");
// The title's top, in twips.
constexpr int kHautTitre = 30;

// A picture number of a table's text ("3"); throws when it is none.
int numero(const QString& texte)
{
    // A text that is not a number throws, which aborts the step or cell drawing it.
    const auto n = enEntier(texte);
    if (!n)
        throw std::out_of_range("picture number");
    return *n;
}

// Entry n of a text table filled at the main window's load.
const QString& libelle(const QStringList& table, int n)
{
    // Entry 0 is refused: valid numbers run from 1 to size - 1, so a table of 16 entries accepts 1
    // to 15.
    if (n < 1 || n >= table.size())
        throw std::out_of_range("state text");
    return table.at(n);
}

// The picture a hidden picture holder shows; throws when there is none.
QPixmap image(const QLabel* source)
{
    // A null holder, as the view returns for an out-of-range number, becomes an exception that
    // drops the cell's redraw.
    if (!source)
        throw std::out_of_range("picture");
    return source->pixmap();
}

QString position(qint32 id, qint32 ligne, qint32 colonne)
{
    // One entry of a position string: agent 12 at row 3, column 5 gives "12-3-5;", and entries are
    // concatenated.
    return QStringLiteral("%1-%2-%3;").arg(id).arg(ligne).arg(colonne);
}

} // namespace

namespace ChangeOnly {

void visible(QWidget* w, bool on)
{
    // isHidden() equal to on means the state differs: asked to show while hidden, or to hide while
    // shown.
    if (w->isHidden() == on)
        w->setVisible(on);
}

void tooltip(QWidget* w, const QString& text)
{
    if (w->toolTip() != text)
        w->setToolTip(text);
}

void couleurFeu(QWidget* feu, const QColor& couleur)
{
    // The colour is kept in a property so GridDrawing::couleurFeu can read it back; an unset
    // property reads as an invalid colour, so the first valid colour applies.
    if (feu->property("couleur").value<QColor>() == couleur)
        return;
    feu->setProperty("couleur", couleur);
    QString bordure = feu->property("bordure").toString();
    // The border comes from a "bordure" property when set, white otherwise.
    if (bordure.isEmpty())
        bordure = QStringLiteral("white");
    feu->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid %2;").arg(couleur.name(), bordure));
}

void couleurTexte(QLabel* l, const QColor& couleur)
{
    if (l->palette().color(QPalette::WindowText) == couleur)
        return;
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, couleur);
    l->setPalette(p);
}

void haut(QWidget* w, int twips)
{
    // Compared in pixels after conversion, so only a real change of height moves the widget.
    const int y = Twips::toPixels(twips);
    if (w->y() != y)
        w->move(w->x(), y);
}

} // namespace ChangeOnly

// The colour of an unlit light, used when the level is below the light's position.
const QColor GridDrawing::kEteint = toQColor(ParseHtmlColour(QStringLiteral("#D6D7D6")));
const QColor GridDrawing::kGris(192, 192, 192);
const QColor GridDrawing::kNoir(0, 0, 0);

GridDrawing::GridDrawing(Suvelo& console, GridDrawingView& view)
    : m_console(console)
    , m_view(view)
{
}

// Reads back the colour stored by ChangeOnly::couleurFeu; invalid when none was ever set.
QColor GridDrawing::couleurFeu(const QWidget* feu)
{
    return feu->property("couleur").value<QColor>();
}

QString GridDrawing::texte(const QString& key) const
{
    return m_console.files.getTexte(key, QStringLiteral("SUVELO_8"));
}

QString GridDrawing::config(const QString& key) const
{
    return m_console.lireConfig(key, QString(), kSection);
}

void GridDrawing::etape(const QString& nom, const std::function<void()>& corps)
{
    // Two tries per step: success returns at once, a second failure is dropped after being noted;
    // avantEtape, when set, hears the step's name before each try.
    for (int essai = 0; essai < 2; ++essai) {
        try {
            if (avantEtape)
                avantEtape(nom);
            corps();
            return;
        } catch (...) {
            m_echecDansPasse = true;
            // The box shows once, then stays silent until a whole pass runs without failure.
            if (!m_boiteMontree) {
                m_boiteMontree = true;
                MsgBox(QStringLiteral("Erreur"), Msg::vbOKOnly);
            }
        }
    }
}

void GridDrawing::majGrille()
{
    ConsoleState& etat = m_console.state;
    // The failure flag covers this pass only; m_boiteMontree lasts across passes.
    m_echecDansPasse = false;
    // The last used row and column are recomputed from zero each pass.
    etat.derniereColonne = 0;
    etat.derniereLigne = 0;
    QString anciensGroupes, anciensAgents, nouveauxGroupes, nouveauxAgents;
    bool lu = false;
    // If reading fails twice, lu stays false and nothing is written back, so the saved strings are
    // never replaced after a failed read.
    etape(QStringLiteral("lecture"), [&] {
        anciensGroupes = config(QStringLiteral("groupes"));
        anciensAgents = config(QStringLiteral("agents"));
        lu = true;
    });

    const Grille& grille = m_console.tabGrille;
    for (qint32 r = 1; r <= grille.nbLignes(); ++r) {
        for (qint32 c = 1; c <= grille.nbColonnes(); ++c) {
            // A cell that fails to draw is left as it is, without a word.
            try {
                if (avantEtape)
                    avantEtape(QStringLiteral("cellule %1,%2").arg(r).arg(c));
                // refreshCellule throws on a missing cell window or a bad picture or text number.
                refreshCellule(r, c);
            } catch (...) {
            }
            etape(QStringLiteral("position %1,%2").arg(r).arg(c), [&] {
                // Only occupied agent or group cells count toward the extents and the position
                // strings.
                const CelluleGrille& cel = grille(r, c);
                if (cel.id == 0 || (cel.type != kAgent && cel.type != kGroupe))
                    return;
                etat.derniereColonne = qMax(etat.derniereColonne, c);
                etat.derniereLigne = qMax(etat.derniereLigne, r);
                const bool agent = cel.type == kAgent;
                PositionCellule p{r, c};
                // In a sort mode other than "0", an occupant keeps its saved place when one
                // exists, and that place is written again instead of the current cell.
                if (m_view.modeTri() != QLatin1String("0")) {
                    const PositionCellule gardee = m_console.placement.lirePosition(agent ? anciensAgents : anciensGroupes, cel.id);
                    if (!gardee.estVide())
                        p = gardee;
                }
                (agent ? nouveauxAgents : nouveauxGroupes) += position(cel.id, p.ligne, p.colonne);
            });
        }
    }

    // The position strings only when they changed (and were read).
    if (lu) {
        // Agent positions are saved only when optAgents is "2"; group positions whenever they
        // changed.
        etape(QStringLiteral("ecriture agents"), [&] {
            if (config(QStringLiteral("optAgents")) == QLatin1String("2") && nouveauxAgents != anciensAgents)
                m_console.files.ecritIni(QStringLiteral("agents"), nouveauxAgents, kSection);
        });
        etape(QStringLiteral("ecriture groupes"), [&] {
            if (nouveauxGroupes != anciensGroupes)
                m_console.files.ecritIni(QStringLiteral("groupes"), nouveauxGroupes, kSection);
        });
    }
    // A pass without failure allows the box again.
    if (!m_echecDansPasse)
        m_boiteMontree = false;
}

void GridDrawing::refreshCellule(qint32 NumLigne, qint32 NumColonne)
{
    // The cell is taken by reference; without a cell window the whole cell is aborted.
    CelluleGrille& cel = m_console.tabGrille(NumLigne, NumColonne);
    frmCellule* W = m_view.cellule(NumLigne, NumColonne);
    if (!W)
        throw std::out_of_range("cell window");
    // The miniature may be absent; both its uses below are then skipped.
    QLabel* mini = m_view.miniature(cel.index);
    const bool occupee = cel.id != 0;

    if (occupee) {
        W->Ma_PosLigne = NumLigne;
        W->Ma_PosColonne = NumColonne;
        // picDrag's Tag carries "row;column", for example "2;4".
        W->picDrag->setProperty("Tag", QStringLiteral("%1;%2").arg(NumLigne).arg(NumColonne));
        majLabel(W->lblNum, QString::number(cel.id));
        if (cel.type == kAgent) {
            celluleAgent(W, m_console.tables.agent(cel.id), config(QStringLiteral("optAgents")));
        } else if (cel.type == kGroupe) {
            celluleGroupe(W, m_console.tables.groupe(cel.id));
        }
        // The warning pictures follow the three letters' visibility, just set by feux or
        // cacheSaturation.
        ChangeOnly::visible(W->imgS, !W->lblSatur->isHidden());
        ChangeOnly::visible(W->imgA, !W->lblAttente->isHidden());
        ChangeOnly::visible(W->imgD, !W->lblDissu->isHidden());
        if (mini) {
            copierImage(mini, W->fond());
            ChangeOnly::tooltip(mini, W->lblTitre->text());
        }
    } else {
        // An emptied cell's detail window closes for good.
        if (frmInfo* D = fenetreOuverte(W->frmInfo))
            D->close();
        // The stored pointer is cleared whether or not a window was open.
        W->frmInfo = nullptr;
        if (mini) {
            copierImage(mini, m_view.picPopupVide());
            ChangeOnly::tooltip(mini, QString());
        }
    }

    // The cell window always shows; its placeholder only while occupied.
    ChangeOnly::visible(W, true);
    if (QWidget* place = m_view.place(cel.index))
        ChangeOnly::visible(place, occupee);
}

void GridDrawing::celluleAgent(frmCellule* W, const AgentConsole& A, const QString& optAgents)
{
    // The picture number is parsed first, so a non-number throws before any label changes.
    const int n = numero(A.strImage);
    majLabel(W->lblTitre, A.libAgent);
    ChangeOnly::haut(W->lblTitre, kHautTitre);
    majLabel(W->lblPoste, A.poste);
    majLabel(W->lblTaux, A.taux);
    ChangeOnly::tooltip(W->imgLibEtat, libelle(m_console.state.libEtatAgent, n));
    if (W->pointeurModif() != m_console.state.boolModifAgtGrp)
        W->setPointeurModif(m_console.state.boolModifAgtGrp);
    W->setFond(image(m_view.picEtat(n)));
    // optAgents "1" hides the close mark and with it the drag handle; any other value shows them.
    const bool fermeture = optAgents != QLatin1String("1");
    ChangeOnly::visible(W->lblClose, fermeture);
    ChangeOnly::visible(W->imgTav, A.boolTAV);
    ChangeOnly::tooltip(W->imgTav, texte(QStringLiteral("lblTAV")));
    cacheSaturation(W);
    if (frmInfo* D = detail(W, kAgent, A.id))
        detailAgent(D, W, A);
    ChangeOnly::visible(W->picDrag, m_view.modeTri() == QLatin1String("0") && fermeture);
}

void GridDrawing::celluleGroupe(frmCellule* W, const GroupeConsole& G)
{
    majLabel(W->lblTitre, G.libelle);
    ChangeOnly::haut(W->lblTitre, kHautTitre);
    // Calls served appear only when at least one; zero or less leaves the line empty.
    majLabel(W->lblPoste, G.AppelServi < 1 ? QString()
                                           : texte(QStringLiteral("lblNbAppels")) + QStringLiteral(" : ")
                                                 + QString::number(G.AppelServi));
    majLabel(W->lblTaux, QString());
    etatGroupe(W, G);
    // The change cursor only when changes are allowed and the group is present.
    const bool modif = m_console.state.boolModifAgtGrp && G.boolPresent;
    if (W->pointeurModif() != modif)
        W->setPointeurModif(modif);
    ChangeOnly::visible(W->lblClose, true);
    ChangeOnly::visible(W->imgTav, false);
    if (frmInfo* D = detail(W, kGroupe, G.id))
        detailGroupe(D, W, G);
    ChangeOnly::visible(W->picDrag, m_view.modeTri() == QLatin1String("0"));
}

void GridDrawing::etatGroupe(frmCellule* W, const GroupeConsole& G)
{
    // Odd state code: picture 1, lights hidden. Even code: lights, then picture 4 when saturation
    // is 2, 5 when dissuasion is 2 or saturation is 1, else 2; e.g. code 4 with saturation 1 gives
    // 5. Without a code, strImage gives the tooltip key and the number.
    int numeroImage = 0;
    if (!G.codeEtat.isEmpty()) {
        const int code = numero(G.codeEtat);
        ChangeOnly::tooltip(W->imgLibEtat, libelle(m_console.state.libEtatGroupe, code));
        if (code % 2 == 1) {
            numeroImage = 1;
            cacheSaturation(W);
        } else {
            feux(W, G);
            if (G.SurchargeFaiseauSature == 2)
                numeroImage = 4;
            else if (G.SurchargeAppelDissuasion == 2 || G.SurchargeFaiseauSature == 1)
                numeroImage = 5;
            else
                numeroImage = 2;
        }
    } else {
        cacheSaturation(W);
        ChangeOnly::tooltip(W->imgLibEtat, texte(QStringLiteral("EtatGrp") + G.strImage));
        numeroImage = numero(G.strImage);
    }
    W->setFond(image(m_view.picGroupe(numeroImage)));
}

void GridDrawing::feux(frmCellule* W, const GroupeConsole& G)
{
    // Lights 0 to 2 per column: a light is lit when the level is at least its position, so level 1
    // lights 0 and 1; the lit colour comes from the light's Tag as an unsigned value.
    for (int i = 0; i < 3; ++i) {
        const std::pair<QLabel*, qint32> colonnes[] = {{W->shpAttente[std::size_t(i)], G.SurchargeAppelAttente},
                                                       {W->shpSatur[std::size_t(i)], G.SurchargeFaiseauSature},
                                                       {W->shpDissu[std::size_t(i)], G.SurchargeAppelDissuasion}};
        for (const auto& [feu, niveau] : colonnes) {
            ChangeOnly::visible(feu, true);
            ChangeOnly::couleurFeu(feu, niveau >= i ? toQColor(feu->property("Tag").toString().toUInt()) : kEteint);
        }
    }
    for (QLabel* l : {W->lblAttente, W->lblSatur, W->lblDissu})
        ChangeOnly::visible(l, true);
}

void GridDrawing::cacheSaturation(frmCellule* W)
{
    for (std::size_t i = 0; i < 3; ++i)
        for (QLabel* feu : {W->shpSatur[i], W->shpAttente[i], W->shpDissu[i]})
            ChangeOnly::visible(feu, false);
    for (QLabel* l : {W->lblAttente, W->lblSatur, W->lblDissu})
        ChangeOnly::visible(l, false);
}

frmInfo* GridDrawing::detail(frmCellule* W, const QString& type, qint32 id)
{
    // Gives the detail window to fill for this occupant, or null.
    frmInfo* D = fenetreOuverte(W->frmInfo);
    if (!D) {
        W->frmInfo = nullptr;
        // A window opening for this occupant, not yet kept by its cell.
        frmInfo* nouvelle = m_console.detailWindows.enAffichage();
        // A window being opened is adopted only when its type and number match this occupant.
        if (!nouvelle || nouvelle->Mon_AgtGrp != type || nouvelle->numero() != id)
            return nullptr;
        W->frmInfo = nouvelle;
        return nouvelle;
    }
    // A kept window of the other type, as when the cell changed from group to agent, is closed and
    // forgotten.
    if (D->Mon_AgtGrp != type) {
        D->close();
        W->frmInfo = nullptr;
        return nullptr;
    }
    return D;
}

namespace {

// A detail window's caption and title, and the cell's picture.
void enteteDetail(frmInfo* D, frmCellule* W, const QString& titre)
{
    if (D->windowTitle() != titre)
        D->setWindowTitle(titre);
    majLabel(D->lblTitre, titre);
    copierImage(D->picEtat, W->fond());
    ChangeOnly::visible(D->picEtat, true);
}

} // namespace

void GridDrawing::detailAgent(frmInfo* D, frmCellule* W, const AgentConsole& A)
{
    enteteDetail(D, W, A.libAgent);
    const QString deux = QStringLiteral(" : ");
    majLabel(D->lblInfo(0), texte(QStringLiteral("lblNom")) + deux + A.libAgent);
    majLabel(D->lblInfo(1), texte(QStringLiteral("lblPoste")) + deux + A.poste);
    majLabel(D->lblInfo(2), texte(QStringLiteral("lblEtat")) + deux + W->imgLibEtat->toolTip());
    // Semicolons become spaces on a copy, so A's list is unchanged.
    majLabel(D->lblInfo(3), texte(QStringLiteral("lblGroupes")) + deux + QString(A.lstGroupes).replace(QLatin1Char(';'), QLatin1Char(' ')));
    majLabel(D->lblInfo(4), A.taux);
}

void GridDrawing::detailGroupe(frmInfo* D, frmCellule* W, const GroupeConsole& G)
{
    enteteDetail(D, W, G.libelle);
    const QString deux = QStringLiteral(" : ");
    majLabel(D->lblInfo(1), texte(QStringLiteral("lblEtat")) + deux + W->imgLibEtat->toolTip());
    for (int i = 0; i < 3; ++i) {
        const std::pair<QWidget*, QLabel*> feux[] = {{D->shpSatur(i), W->shpSatur[std::size_t(i)]},
                                                     {D->shpAttente(i), W->shpAttente[std::size_t(i)]},
                                                     {D->shpDissu(i), W->shpDissu[std::size_t(i)]}};
        for (const auto& [copie, source] : feux) {
            ChangeOnly::visible(copie, !source->isHidden());
            // Only valid colours are copied; a light never coloured leaves the copy's colour as it
            // is.
            const QColor c = couleurFeu(source);
            if (c.isValid())
                ChangeOnly::couleurFeu(copie, c);
        }
    }
    const std::pair<QLabel*, QLabel*> lettres[] = {
        {D->lblAttente, W->lblAttente}, {D->lblSatur, W->lblSatur}, {D->lblDissu, W->lblDissu}};
    for (const auto& [copie, source] : lettres) {
        ChangeOnly::visible(copie, !source->isHidden());
        ChangeOnly::tooltip(copie, source->toolTip());
        majLabel(copie, source->text());
    }

    // The counters only while the last connection test succeeded.
    if (!m_console.state.boolConnexionOK)
        return;
    const std::pair<const char*, qint32> compteurs[] = {
        {"lblNbAppels", G.AppelServi},           {"lbl_appelAchemD", G.AppelAcheminement},
        {"lbl_agentAtt", G.AgentGrpLibre},       {"lbl_appelDebord", G.AppelAttenteAvtDebord},
        {"lbl_appelComACD", G.AgentGrpOccupe},   {"lbl_appelAchemA", G.AgentGrpAcheminement},
        {"lbl_appelAtt", G.FileAttente},         {"lbl_appelS1_A", G.FileAttenteS1},
        {"lbl_appelS1_B", G.FileAttenteS2},      {"lbl_appelDissu", G.Dissuasion},
        {"lbl_appelFerm", G.Fermeture},
    };
    int k = 2;
    for (const auto& [cle, valeur] : compteurs) {
        QLabel* ligne = D->lblInfo(k++);
        majLabel(ligne, texte(QLatin1String(cle)) + deux + QString::number(valeur));
        // A line ending in " 0" is grey, others black: ": 0" is grey, ": 10" is black.
        ChangeOnly::couleurTexte(ligne, ligne->text().endsWith(QLatin1String(" 0")) ? kGris : kNoir);
    }
}

frmCellule* MainWindowDrawingView::cellule(qint32 ligne, qint32 colonne)
{
    return m_grid.cellule(ligne, colonne);
}

QWidget* MainWindowDrawingView::place(qint32 index)
{
    // Index 0 and out-of-range indexes give null; picCellule is used from index 1.
    return index >= 1 && index < m_main.picCellule.size() ? m_main.picCellule[index] : nullptr;
}

QLabel* MainWindowDrawingView::miniature(qint32 index)
{
    // Miniatures are stored from index 0, so cell index n reads entry n - 1; value() gives null
    // out of range.
    return m_main.imgCelluleMiniature.value(index - 1);
}

QString MainWindowDrawingView::modeTri()
{
    // The sort mode is imgTri's tag; "0" allows dragging.
    return frmMain::tag(m_main.imgTri);
}

const QLabel* MainWindowDrawingView::picEtat(int n)
{
    return n >= 1 && n < m_main.picEtat.size() ? m_main.picEtat[n] : nullptr;
}

const QLabel* MainWindowDrawingView::picGroupe(int n)
{
    return n >= 1 && n < m_main.picGroupe.size() ? m_main.picGroupe[n] : nullptr;
}

const QLabel* MainWindowDrawingView::picPopupVide()
{
    return m_main.picPopupVide;
}
