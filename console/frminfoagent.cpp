/*
 * Builds the agent detail window from its control table, handing the table and the window's size
 * to frmInfo, then sets the look of the tall fifth info line.
 */
#include "frminfoagent.h"

#include "platform/formtable.h"

#include <QLabel>

namespace {

const ControlSpec kControles[] = {
    {"shpContour", ControlKind::Label, 0, 0, frmInfoAgent::kLargeur, frmInfoAgent::kHauteur},
    {"imgTitre", ControlKind::PictureBox, 0, 0, frmInfoAgent::kLargeur, 330},
    {"lblTitre", ControlKind::Label, 120, 60, 4215, 255},
    {"lblClose", ControlKind::Label, 4280, 60, 120, 255, {}, "x"},
    {"lblInfo0", ControlKind::Label, 120, 480, 2535, 240},
    {"lblInfo1", ControlKind::Label, 120, 720, 2535, 240},
    {"lblInfo2", ControlKind::Label, 120, 960, 2535, 240},
    {"lblInfo3", ControlKind::Label, 120, 1200, 2535, 240},
    {"lblInfo4", ControlKind::Label, 120, 1560, 2535, 435},
    {"picEtat", ControlKind::PictureBox, 2770, 330, 1695, 1695},
};

} // namespace

frmInfoAgent::frmInfoAgent(InfoWindows& owner)
    : frmInfo(owner, "frmInfoAgent", kLargeur, kHauteur, kControles)
{
    QLabel* taux = lblInfo(4);
    QFont gras = taux->font();
    gras.setBold(true);
    taux->setFont(gras);
    taux->setAlignment(Qt::AlignCenter);
}
