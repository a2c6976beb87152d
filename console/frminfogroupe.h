#pragma once
// frmInfoGroupe: the detail window of a group's cell (6315 x 3195 twips):
// the label as title, the state line, the three columns of lights copied
// from the cell, eleven counter lines and the state picture.

#include "frminfo.h"

class frmInfoGroupe : public frmInfo {
    Q_OBJECT
public:
    explicit frmInfoGroupe(InfoWindows& owner);

    static constexpr int kLargeur = 6315;
    static constexpr int kHauteur = 3195;

    // The number given to Affiche.
    qint32 Mon_NumGroupe = 0;

    qint32 numero() const override { return Mon_NumGroupe; }

protected:
    void garderNumero(qint32 numero) override { Mon_NumGroupe = numero; }
    // The frame follows the window's height.
    void resizeEvent(QResizeEvent* event) override;
};
