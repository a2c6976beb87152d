#pragma once
// The main window's layout and the scrolling of its grid, as arithmetic over
// the places and sizes of the window's controls (twips). The window keeps a
// MainLayout that mirrors its controls, lets these routines change it, and
// puts it on the widgets; nothing here draws.
//
// The two scroll bars are never shown: they hold the grid's scroll position
// in their value between min and max, with a step. Their values hold the
// grid's whole extent (a grid wider than 32767 twips scrolls to its end).

#include <QRect>

#include <optional>

struct ScrollBarPlace {
    int left = 0, top = 0, width = 0, height = 0;
    int min = 0;
    int max = 32767;
    int value = 0;
    int smallChange = 1;
    int largeChange = 1;
};

struct ArrowPlace {
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = false;
};

enum class EtatFenetre { Normal, Minimise, Maximise };

struct MainLayout {
    // The window.
    int width = 0;
    int height = 0;
    EtatFenetre etat = EtatFenetre::Normal;
    // The title bar and what follows its width.
    int menuWidth = 0;
    int menuHeight = 655;
    int closeLeft = 0;
    int closeWidth = 0;
    int stretchWidth = 0;
    // The grid area.
    int grilleLeft = 15;
    int grilleTop = 655;
    int grilleWidth = 0;
    int grilleHeight = 0;
    ScrollBarPlace vscroll;
    ScrollBarPlace hscroll;
    ArrowPlace picUp, picDown, picGauche, picDroite;
};

// What the layout reads besides the window's controls.
struct LayoutFacts {
    bool boolProjet = false;
    int derniereLigne = 0;
    int derniereColonne = 0;
    // The place in the grid area of the cell picture of the entry
    // (derniereLigne, derniereColonne); none when that entry does not exist.
    std::optional<QRect> derniereCellule;
};

struct LayoutOutcome {
    // Minimised: the window hides (it stays in the tray).
    bool hide = false;
    // boolMaximise as the layout found it; none when minimised.
    std::optional<bool> boolMaximise;
};

namespace GridLayout {

inline constexpr int kMinWidth = 8715;
inline constexpr int kMinHeight = 1000;

// Form_Resize's arithmetic: the minimum size, the title bar, the grid back at
// its origin with both scroll values at their minimum, and the scroll range
// and arrows of each direction in which the occupied grid overflows. A
// statement whose value is out of range (a negative size, a step below 1)
// leaves its property as it was and the rest goes on.
LayoutOutcome formResize(MainLayout& l, const LayoutFacts& facts);

// The bars' change handlers: the grid follows the value.
void VScroll_Change(MainLayout& l);
void HScroll_Change(MainLayout& l);

// One step of an arrow, not past the limit; each arrow then shows exactly
// while scrolling in its direction is possible.
void picDown_Click(MainLayout& l);
void picUp_Click(MainLayout& l);
void picDroite_Click(MainLayout& l);
void picGauche_Click(MainLayout& l);

} // namespace GridLayout
