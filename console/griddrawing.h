#pragma once
// The once-a-second redraw of the console's grid (majGrille): every cell
// window gets its occupant's name, extension or served-calls line, rate,
// state picture and, for a group, its three columns of lights; an open
// detail window gets the same in long form; the tray miniature gets each
// cell's picture and title; an empty cell's place is hidden. The pass keeps
// the highest used row and column and writes the position strings of the
// settings file when the layout changed.
//
// Change only: captions and pictures are assigned only when they differ,
// and visibility, tooltips, pointers and light colours, which every pass
// sets, go through setters that compare first, so that a pass over an
// unchanged picture repaints nothing.

#include <QColor>
#include <QPixmap>
#include <QString>

#include <functional>

class QLabel;
class QWidget;
class Suvelo;
class frmCellule;
class frmInfo;
struct AgentConsole;
struct GroupeConsole;

// Where the drawing draws, on the main window.
class GridDrawingView {
public:
    virtual ~GridDrawingView() = default;
    // The cell window of a grid position (frmCel).
    virtual frmCellule* cellule(qint32 ligne, qint32 colonne) = 0;
    // The cell's place on the main window (picCellule(index)).
    virtual QWidget* place(qint32 index) = 0;
    // The cell's miniature in the tray window (frmPopup.imgCellule(index)).
    virtual QLabel* miniature(qint32 index) = 0;
    // The layout mode, the Tag of imgTri: "0" free placement, "1" or "2" sorted.
    virtual QString modeTri() = 0;
    // The main window's hidden pictures: picEtat(1..15), picGroupe(1..5),
    // picPopupVide; null for a number out of range.
    virtual const QLabel* picEtat(int n) = 0;
    virtual const QLabel* picGroupe(int n) = 0;
    virtual const QLabel* picPopupVide() = 0;
};

class frmMain;
class MainGrid;

// The drawing's places on the console's main window and its grid area.
class MainWindowDrawingView : public GridDrawingView {
public:
    MainWindowDrawingView(frmMain& main, MainGrid& grid) : m_main(main), m_grid(grid) {}
    frmCellule* cellule(qint32 ligne, qint32 colonne) override;
    QWidget* place(qint32 index) override;
    QLabel* miniature(qint32 index) override;
    QString modeTri() override;
    const QLabel* picEtat(int n) override;
    const QLabel* picGroupe(int n) override;
    const QLabel* picPopupVide() override;

private:
    frmMain& m_main;
    MainGrid& m_grid;
};

class GridDrawing {
public:
    GridDrawing(Suvelo& console, GridDrawingView& view);

    // One redraw pass.
    void majGrille();
    // Draws the cell at that row and column; a failure (a picture number or a
    // state code out of range, a missing window) is thrown to the caller.
    void refreshCellule(qint32 NumLigne, qint32 NumColonne);
    // Hides the nine lights and the three letters of a cell window.
    static void cacheSaturation(frmCellule* W);

    // The lit colours of the three lights and the unlit grey.
    static QColor couleurFeu(const QWidget* feu);
    static const QColor kEteint;
    static const QColor kGris;  // a counter line at 0
    static const QColor kNoir;

    // Called with the name of each step of the pass before it runs (a cell's
    // drawing "cellule r,c", and the pass's own "lecture", "position r,c",
    // "ecriture agents", "ecriture groupes"); a test makes a step fail by
    // throwing from it.
    std::function<void(const QString& etape)> avantEtape;

private:
    // Runs one of the pass's own steps: after a failure the "Erreur" box
    // (once until a pass completes without failure), one more try, then the
    // step is skipped.
    void etape(const QString& nom, const std::function<void()>& corps);
    void celluleAgent(frmCellule* W, const AgentConsole& A, const QString& optAgents);
    void celluleGroupe(frmCellule* W, const GroupeConsole& G);
    void etatGroupe(frmCellule* W, const GroupeConsole& G);
    void feux(frmCellule* W, const GroupeConsole& G);
    void detailAgent(frmInfo* D, frmCellule* W, const AgentConsole& A);
    void detailGroupe(frmInfo* D, frmCellule* W, const GroupeConsole& G);
    // The cell's open detail window of that type ("AGT", "GRP") and
    // occupant; one of the other type closes and counts as none.
    frmInfo* detail(frmCellule* W, const QString& type, qint32 id);
    QString texte(const QString& key) const;
    QString config(const QString& key) const;

    Suvelo& m_console;
    GridDrawingView& m_view;
    bool m_echecDansPasse = false;
    bool m_boiteMontree = false;
};

// The change-only setters of the drawing.
namespace ChangeOnly {
void visible(QWidget* w, bool on);
void tooltip(QWidget* w, const QString& text);
// The light's background colour, its border kept.
void couleurFeu(QWidget* feu, const QColor& couleur);
// A label's text colour.
void couleurTexte(QLabel* l, const QColor& couleur);
// The label's top, in twips.
void haut(QWidget* w, int twips);
} // namespace ChangeOnly
