#pragma once
// Where the group tool window lays out its rows and where it opens, in
// twips: the agents in columns of six rows, at most ten columns, the window
// growing with the first column and with each new one; the window opened
// beside the mouse pointer and kept inside the screen.

#include <QList>
#include <QPoint>
#include <QSize>

namespace ToolGroupe {

inline constexpr int kLargeur = 4000; // the window before any agent
inline constexpr int kHauteur = 1200;
inline constexpr int kImage = 495;    // a state picture's side
inline constexpr int kPremiereGauche = 120;
inline constexpr int kPremierHaut = 600;
inline constexpr int kLignesParColonne = 6;
inline constexpr int kColonnesMax = 10;

// A listed agent's three controls.
struct Ligne {
    QPoint image;
    QPoint nom;
    QPoint case_;
    bool operator==(const Ligne&) const = default;
};

struct Disposition {
    QSize fenetre;
    QList<Ligne> lignes; // one per agent listed, in order
};

// The layout for that many agents (those past ten full columns are not listed).
Disposition disposition(int nbAgents);

// The window's top-left corner for a pointer at pointeur (pixels) on a
// screen of ecran pixels: 100 twips right of and below the pointer, flush
// with the screen's right or bottom edge where it would pass it.
QPoint position(QPoint pointeur, QSize fenetre, QSize ecran);

} // namespace ToolGroupe
