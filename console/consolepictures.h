#pragma once
// The main window's hidden pictures that the drawing gives the cells: the 15
// agent state pictures (picEtat), the 5 group state pictures (picGroupe) and
// the miniature of an empty cell (picPopupVide). Each is made once, so that
// a cell showing it shares its identity and a redraw can tell it is already
// there.

#include <QPixmap>

#include <array>

class ConsolePictures {
public:
    ConsolePictures();

    // Agent state picture n (1..15); throws std::out_of_range otherwise.
    const QPixmap& picEtat(int n) const;
    // Group state picture n (1..5); throws std::out_of_range otherwise.
    const QPixmap& picGroupe(int n) const;
    const QPixmap& picPopupVide() const { return m_vide; }

private:
    std::array<QPixmap, 15> m_etats;
    std::array<QPixmap, 5> m_groupes;
    QPixmap m_vide;
};
