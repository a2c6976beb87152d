#pragma once
// frmInfoAgent: the detail window of an agent's cell (4485 x 2040 twips):
// the name as title, the lines name, extension, state and groups, the rate,
// and the state picture.

#include "frminfo.h"

class frmInfoAgent : public frmInfo {
    Q_OBJECT
public:
    explicit frmInfoAgent(InfoWindows& owner);

    static constexpr int kLargeur = 4485;
    static constexpr int kHauteur = 2040;

    // The number given to Affiche.
    qint32 Mon_NumAgent = 0;

    qint32 numero() const override { return Mon_NumAgent; }

protected:
    void garderNumero(qint32 numero) override { Mon_NumAgent = numero; }
};
