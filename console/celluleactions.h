#pragma once
// What a cell window does when the supervisor uses it, apart from the window:
// the press and the double click on the state picture, the double click on
// the title, the close mark and the mouse passing over the cell. The window
// passes its facts (its place, its title, whether its drag handle shows,
// whether its state picture shows the hand pointer) and acts on what it is
// told.

#include <QString>

#include <functional>

class DetailWindows;
class QWidget;
class Suvelo;
class ToolGroupe;

// The cell a window shows: its row and column (from 1).
struct PlaceCellule {
    qint32 ligne = 0;
    qint32 colonne = 0;
};

class CelluleActions {
public:
    CelluleActions(Suvelo& console, ToolGroupe& toolGroupe, DetailWindows& details);

    void setToolGroupe(ToolGroupe& toolGroupe) { m_toolGroupe = &toolGroupe; }
    void setDetailWindows(DetailWindows& details) { m_details = &details; }

    enum class Bouton { Gauche, Droit, Autre };

    // Mouse down on the state picture: the group's agent list on a right
    // press; true when a left press must begin the cell's drag.
    bool imgLibEtat_MouseDown(PlaceCellule place, Bouton bouton, bool dragVisible, const QString& titre);
    // Double click on the state picture: the change dialog under the rule of
    // one request at a time; handPointer tells, when it runs, whether the
    // cell's state picture still shows the hand pointer.
    void imgLibEtat_DblClick(PlaceCellule place, std::function<bool()> handPointer);
    // Double click on the title or the extension: closes the old detail
    // window and returns the new one (none for an empty cell or while
    // disconnected, when the old one stays).
    QWidget* lblTitre_DblClick(PlaceCellule place, QWidget* ancien);
    // The close mark: the cell emptied, then the sort again or one refresh.
    void lblClose_Click(PlaceCellule place);
    // The mouse over the cell's body or labels: hides the group's agent list.
    void survol();

private:
    // The grid entry of the place; null outside the grid.
    struct Occupant {
        QString type;
        qint32 id = 0;
    };
    bool occupant(PlaceCellule place, Occupant& out) const;

    Suvelo& m_console;
    ToolGroupe* m_toolGroupe;
    DetailWindows* m_details;
};
