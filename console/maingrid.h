#pragma once
// What the main window's grid area does besides holding the cells: the
// layout on every change of the window's size or state, the four scroll
// arrows, the cell windows with their handlers, and the drop of a dragged
// cell onto another grid position. It binds the plain rules (GridLayout,
// CellDrag, CelluleActions) to the main window's controls; the program makes
// one beside its main window, before the window loads.

#include "gridlayout.h"
#include "celluleactions.h"

#include <QObject>
#include <QPointer>

#include <functional>

class DetailWindows;
class QLabel;
class QWidget;
class Suvelo;
class ToolGroupe;
class frmCellule;
class frmMain;

class MainGrid : public QObject {
public:
    MainGrid(frmMain& main, Suvelo& console, ToolGroupe& toolGroupe, DetailWindows& details);
    ~MainGrid() override;

    // Form_Resize: the refresh timer off, the layout, the timer on again
    // (also when minimised).
    void Form_Resize();
    // The arrows.
    void picDown_Click();
    void picUp_Click();
    void picDroite_Click();
    void picGauche_Click();

    // The drop side of a cell's drag over the drop image of grid position
    // index (1..n): enter, leave, drop. The source is the drag's Tag.
    enum class EtatDrag { Entre, Quitte, Dedans };
    // True when the drop image takes the drag (the drop icon), false for the
    // no-drop icon.
    bool imgCellule_DragOver(int index, const QString& source, EtatDrag etat);
    // True when the cell moved.
    bool imgCellule_DragDrop(int index, const QString& source);

    // The layout as the last layout or arrow left it.
    const MainLayout& layout() const { return m_layout; }
    // The cell window of a grid position.
    frmCellule* cellule(int row, int column) const;
    CelluleActions& actions() { return m_actions; }

    // Runs the drag of a cell (the Qt drag by default); tests replace it.
    std::function<void(frmCellule& cell, const QString& tag)> executerDrag;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* creerCellule(QWidget* picCellule);
    void lierImagesDeDepot();
    void appliquer();
    void timerRefresh(bool on);
    void titreSource(const QString& source, const QColor& colour);
    void imageSansSurbrillance(QLabel* image);
    QLabel* imageDeDepot(int index) const;
    void dragQt(frmCellule& cell, const QString& tag);

    frmMain& m_main;
    Suvelo& m_console;
    CelluleActions m_actions;
    MainLayout m_layout;
    bool m_miseEnPage = false;
    int m_imagesLiees = 0;
};
