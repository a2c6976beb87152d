/*
 * Builds the group detail window from its control table: title bar, close mark, three columns of
 * lights each headed by a letter label, counter lines lblInfo1 to lblInfo12 and the state picture.
 * The constructor gives each light its colour and border and hides the lights and their letters. A
 * resize keeps the outer frame as tall as the window.
 */
#include "frminfogroupe.h"

#include "griddrawing.h"

#include "platform/formtable.h"

#include <QLabel>
#include <QResizeEvent>

namespace {

// Each light is 135 twips square and sits 150 twips from the next in its column, all on one row at
// y 930. Lines lblInfo9 to lblInfo12 form a second column at x 3960, level with lblInfo5 to
// lblInfo8. The title picture keeps its own width of 6520 twips, while the frame takes the
// window's constants.
const ControlSpec kControles[] = {
    {"shpContour", ControlKind::Label, 0, 0, frmInfoGroupe::kLargeur, frmInfoGroupe::kHauteur},
    {"imgTitre", ControlKind::PictureBox, 0, 0, 6520, 330},
    {"lblTitre", ControlKind::Label, 120, 60, 6015, 255},
    {"lblClose", ControlKind::Label, 6105, 60, 120, 255, {}, "x"},
    {"lblInfo1", ControlKind::Label, 120, 600, 2535, 195},
    {"lblSatur", ControlKind::Label, 165, 885, 135, 195, {}, "S"},
    {"shpSatur0", ControlKind::Label, 360, 930, 135, 135},
    {"shpSatur1", ControlKind::Label, 510, 930, 135, 135},
    {"shpSatur2", ControlKind::Label, 660, 930, 135, 135},
    {"lblAttente", ControlKind::Label, 960, 885, 135, 195, {}, "A"},
    {"shpAttente0", ControlKind::Label, 1200, 930, 135, 135},
    {"shpAttente1", ControlKind::Label, 1350, 930, 135, 135},
    {"shpAttente2", ControlKind::Label, 1500, 930, 135, 135},
    {"lblDissu", ControlKind::Label, 1785, 885, 135, 195, {}, "D"},
    {"shpDissu0", ControlKind::Label, 1995, 930, 135, 135},
    {"shpDissu1", ControlKind::Label, 2145, 930, 135, 135},
    {"shpDissu2", ControlKind::Label, 2295, 930, 135, 135},
    {"lblInfo2", ControlKind::Label, 120, 1290, 4000, 195},
    {"lblInfo3", ControlKind::Label, 120, 1560, 4000, 195},
    {"lblInfo4", ControlKind::Label, 120, 1830, 4000, 195},
    {"lblInfo5", ControlKind::Label, 120, 2100, 4000, 195},
    {"lblInfo6", ControlKind::Label, 120, 2370, 4000, 195},
    {"lblInfo7", ControlKind::Label, 120, 2640, 4000, 195},
    {"lblInfo8", ControlKind::Label, 120, 2910, 4000, 195},
    {"lblInfo9", ControlKind::Label, 3960, 2100, 3300, 195},
    {"lblInfo10", ControlKind::Label, 3960, 2370, 3300, 195},
    {"lblInfo11", ControlKind::Label, 3960, 2640, 3300, 195},
    {"lblInfo12", ControlKind::Label, 3960, 2910, 3300, 195},
    {"picEtat", ControlKind::PictureBox, 4600, 330, 1695, 1695},
};

} // namespace

frmInfoGroupe::frmInfoGroupe(InfoWindows& owner)
    : frmInfo(owner, "frmInfoGroupe", kLargeur, kHauteur, kControles)
{
    // The lights in their designed colours, bordered in light grey, hidden
    // until the drawing shows them with the letters.
    const QColor couleurs[] = {QColor(0, 192, 0), QColor(255, 128, 0), QColor(255, 0, 0)};
    // Light i of every column takes couleurs[i], so the three columns show the same three colours
    // in the same order. The border colour is stored as the "bordure" property in its #rrggbb form
    // before couleurFeu sets the light's colour.
    for (int i = 0; i < 3; ++i)
        for (QWidget* l : {shpSatur(i), shpAttente(i), shpDissu(i)}) {
            l->setProperty("bordure", QColor(192, 192, 192).name());
            ChangeOnly::couleurFeu(l, couleurs[i]);
            l->hide();
        }
    for (QLabel* l : {lblSatur, lblAttente, lblDissu})
        l->hide();
}

void frmInfoGroupe::resizeEvent(QResizeEvent* event)
{
    // The frame is looked up by name on each resize. If it is not found, the event still goes to
    // the base class. Only its height follows the window; its width stays the table's.
    if (QWidget* contour = findChild<QWidget*>(QStringLiteral("shpContour")))
        contour->resize(contour->width(), height());
    frmInfo::resizeEvent(event);
}
