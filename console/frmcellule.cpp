/*
 * Shows one cell of the console's grid as a fixed-size widget built from a twips control table. It
 * displays a title, a post, a state picture, a rate, a number, three columns of three lights and a
 * close mark, over a green fill or a background picture. Mouse events on the handle, title, post,
 * number, state picture and close mark pass through eventFilter, which forwards them with the
 * cell's place (Ma_PosLigne, Ma_PosColonne) to CelluleActions. A press there can arm a drag, which
 * starts through beginDrag once the pointer has moved far enough. Nothing is forwarded until
 * m_actions is set, and drops are always refused.
 */
#include "frmcellule.h"

#include "celluleactions.h"

#include "agentdesk/common/couleurs.h"
#include "agentdesk/common/programfiles.h"

#include "platform/formtable.h"
#include "platform/twips.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Places in twips: left, top, width, height. The drag handle comes first so
// that every other control lies above it: a press on the handle is a press
// where no other control is.
const ControlSpec kControles[] = {
    {"picDrag", ControlKind::PictureBox, 0, 0, 1695, 1695},
    {"lblTitre", ControlKind::Label, 0, 15, 1695, 495},
    {"lblPoste", ControlKind::Label, 0, 185, 1695, 255},
    {"imgLibEtat", ControlKind::PictureBox, 240, 600, 1215, 615},
    {"lblNum", ControlKind::Label, 60, 1440, 375, 255},
    {"lblTaux", ControlKind::Label, 480, 1445, 855, 210},
    {"imgTav", ControlKind::PictureBox, 120, 120, 240, 240},
    {"lblAttente", ControlKind::Label, 60, 450, 135, 195, {}, "A"},
    {"shpAttente0", ControlKind::Label, 60, 960, 135, 135},
    {"shpAttente1", ControlKind::Label, 60, 810, 135, 135},
    {"shpAttente2", ControlKind::Label, 60, 660, 135, 135},
    {"lblSatur", ControlKind::Label, 480, 1455, 135, 195, {}, "S"},
    {"shpSatur0", ControlKind::Label, 660, 1500, 135, 135},
    {"shpSatur1", ControlKind::Label, 810, 1500, 135, 135},
    {"shpSatur2", ControlKind::Label, 960, 1500, 135, 135},
    {"lblDissu", ControlKind::Label, 1500, 450, 135, 195, {}, "D"},
    {"shpDissu0", ControlKind::Label, 1500, 960, 135, 135},
    {"shpDissu1", ControlKind::Label, 1500, 810, 135, 135},
    {"shpDissu2", ControlKind::Label, 1500, 660, 135, 135},
    {"imgA", ControlKind::PictureBox, 0, 480, 255, 735},
    {"imgD", ControlKind::PictureBox, 1440, 480, 255, 735},
    {"imgS", ControlKind::PictureBox, 480, 1440, 735, 255},
    {"lblClose", ControlKind::Label, 1530, -30, 165, 255, {}, "x"},
};

// The rule under the title: from (0, 360) to (1680, 360).
constexpr int kSepLeft = 0, kSepTop = 360, kSepWidth = 1680;

// These are the plain background colour and the post's text colour.
const QColor kFond(192, 255, 192);
const QColor kTextePoste(64, 64, 64);

// The room the title's text needs above its font's ascent: the font draws
// the accents of capitals (the code page's) higher than its ascent, and the
// title starts two pixels below the cell's top, so without it they are cut.
int margeAccents(const QFont& font)
{
    static const QString capitales = QStringLiteral(
        "\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00c7\u00c8\u00c9\u00ca\u00cb\u00cc\u00cd\u00ce\u00cf"
        "\u00d1\u00d2\u00d3\u00d4\u00d5\u00d6\u00d9\u00da\u00db\u00dc\u00dd\u0160\u017d\u0178");
    const QFontMetrics fm(font);
    // For example, if the capitals' tight box starts 14 pixels above the baseline and the ascent
    // is 12, the margin is 2. When the accents fit, it is 0.
    return qMax(0, -fm.tightBoundingRect(capitales).top() - fm.ascent());
}

// Every button other than left and right becomes Autre.
CelluleActions::Bouton bouton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return CelluleActions::Bouton::Gauche;
    case Qt::RightButton: return CelluleActions::Bouton::Droit;
    default: return CelluleActions::Bouton::Autre;
    }
}

} // namespace

frmCellule::frmCellule(const ProgramFiles& files, QWidget* parent)
    : QWidget(parent, parent ? Qt::Widget : Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmCellule"));
    resize(Twips::toPixels(kLargeur), Twips::toPixels(kHauteur));
    setAcceptDrops(true);
    setMouseTracking(true);

    FormTable::build(this, kControles);
    picDrag = FormTable::control<QLabel>(this, "picDrag");
    lblTitre = FormTable::control<QLabel>(this, "lblTitre");
    lblPoste = FormTable::control<QLabel>(this, "lblPoste");
    imgLibEtat = FormTable::control<QLabel>(this, "imgLibEtat");
    lblNum = FormTable::control<QLabel>(this, "lblNum");
    lblTaux = FormTable::control<QLabel>(this, "lblTaux");
    imgTav = FormTable::control<QLabel>(this, "imgTav");
    lblAttente = FormTable::control<QLabel>(this, "lblAttente");
    lblSatur = FormTable::control<QLabel>(this, "lblSatur");
    lblDissu = FormTable::control<QLabel>(this, "lblDissu");
    imgA = FormTable::control<QLabel>(this, "imgA");
    imgD = FormTable::control<QLabel>(this, "imgD");
    imgS = FormTable::control<QLabel>(this, "imgS");
    lblClose = FormTable::control<QLabel>(this, "lblClose");
    // The name suffix matches the array index. shpAttente0 and shpDissu0 are the lowest lights,
    // rising with the index, and shpSatur0 is the leftmost.
    for (int i = 0; i < 3; ++i) {
        const QByteArray n = QByteArray::number(i);
        shpAttente[i] = FormTable::control<QLabel>(this, ("shpAttente" + n).constData());
        shpSatur[i] = FormTable::control<QLabel>(this, ("shpSatur" + n).constData());
        shpDissu[i] = FormTable::control<QLabel>(this, ("shpDissu" + n).constData());
    }

    lineSep = new QFrame(this);
    lineSep->setObjectName(QStringLiteral("lineSep"));
    // The rule is one pixel high, Twips::perPixel twips.
    FormTable::place(lineSep, kSepLeft, kSepTop, kSepWidth, Twips::perPixel);
    lineSep->setStyleSheet(QStringLiteral("background: white;"));
    // Stacked under the title, so the title draws over the rule.
    lineSep->stackUnder(lblTitre);

    QPalette p = palette();
    p.setColor(QPalette::Window, kFond);
    setPalette(p);
    // The fill shows whenever no background picture is set; paintEvent draws the picture over it.
    setAutoFillBackground(true);

    const QString transparent = QStringLiteral("background: transparent;");
    for (QLabel* l : {lblTitre, lblPoste, lblNum, lblTaux, lblClose, lblAttente, lblSatur, lblDissu})
        l->setStyleSheet(transparent);
    setCouleurTitre(Qt::black);
    lblTitre->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The title keeps its place; its text starts lower by what the accents
    // need.
    lblTitre->setContentsMargins(0, margeAccents(lblTitre->font()), 0, 0);
    lblPoste->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblPoste->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(kTextePoste.name()));
    lblTaux->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblNum->setFont(FormTable::bold(font()));
    lblNum->setStyleSheet(QStringLiteral("background: transparent; color: black;"));
    lblClose->setFont(FormTable::bold(font()));
    lblClose->setStyleSheet(QStringLiteral("background: transparent; color: black;"));
    lblClose->adjustSize();
    imgTav->hide();

    // The waiting, saturation and deterrence lights: hidden, white border,
    // the lit colour's decimal in the Tag.
    for (auto* colonne : {&shpAttente, &shpSatur, &shpDissu}) {
        for (int i = 0; i < 3; ++i) {
            QLabel* feu = (*colonne)[i];
            // Each light keeps the kTagsFeux entry at its index in its Tag property.
            feu->setProperty("Tag", QString::fromLatin1(kTagsFeux[i]));
            feu->setFrameShape(QFrame::Box);
            feu->setStyleSheet(QStringLiteral("border: 1px solid white;"));
            feu->hide();
        }
    }
    for (QLabel* l : {lblAttente, lblSatur, lblDissu})
        l->hide();

    for (QWidget* w : {static_cast<QWidget*>(lblTitre), static_cast<QWidget*>(lblPoste),
                       static_cast<QWidget*>(lblClose), static_cast<QWidget*>(picDrag)})
        w->setCursor(Qt::PointingHandCursor);
    // The state picture starts with the hand pointer; pointeurModif reads it back.
    setPointeurModif(true);
    // Only these six widgets are filtered. Events on the lights, imgTav, imgA, imgD and imgS never
    // reach eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(picDrag), static_cast<QWidget*>(lblTitre),
                       static_cast<QWidget*>(lblPoste), static_cast<QWidget*>(lblNum),
                       static_cast<QWidget*>(imgLibEtat), static_cast<QWidget*>(lblClose)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    Form_Load(files);
}

frmCellule::~frmCellule()
{
    // The info window is deleted only if it still exists.
    if (frmInfo)
        delete frmInfo.data();
}

void frmCellule::Form_Load(const ProgramFiles& files)
{
    lblTitre->setToolTip(files.getTexte(QStringLiteral("DblClick"), QStringLiteral("SUVELO_8")));
    picDrag->setToolTip(files.getTexte(QStringLiteral("picDrag"), QStringLiteral("SUVELO_8")));
}

void frmCellule::setCouleurTitre(const QColor& colour)
{
    m_couleurTitre = colour;
    // The colour is also kept in m_couleurTitre. The new style sheet replaces the old one, so the
    // transparent background is repeated in it.
    lblTitre->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(colour.name()));
}

void frmCellule::setFond(const QPixmap& picture)
{
    // The same picture, by cache key, causes no repaint.
    if (m_fond.cacheKey() == picture.cacheKey())
        return;
    m_fond = picture;
    update();
}

void frmCellule::setPointeurModif(bool modif)
{
    if (modif)
        imgLibEtat->setCursor(Qt::PointingHandCursor);
    else
        imgLibEtat->unsetCursor();
}

bool frmCellule::pointeurModif() const
{
    // This is true only when a cursor was set explicitly and it is the hand. After unsetCursor the
    // attribute is cleared, so it returns false.
    return imgLibEtat->testAttribute(Qt::WA_SetCursor) && imgLibEtat->cursor().shape() == Qt::PointingHandCursor;
}

void frmCellule::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_fond.isNull())
        return;
    QPainter painter(this);
    // The picture is stretched over the whole cell; a null picture leaves the plain fill.
    painter.drawPixmap(rect(), m_fond);
}

bool frmCellule::eventFilter(QObject* watched, QEvent* event)
{
    // Without actions, events pass through untouched.
    if (!m_actions)
        return QWidget::eventFilter(watched, event);
    const PlaceCellule place{Ma_PosLigne, Ma_PosColonne};
    switch (event->type()) {
    case QEvent::MouseMove:
        suivreDrag(*static_cast<QMouseEvent*>(event));
        // Moves over the state picture and the close mark feed the drag but do not count as hover.
        if (watched != imgLibEtat && watched != lblClose)
            m_actions->survol();
        break;
    case QEvent::MouseButtonPress: {
        const auto* e = static_cast<QMouseEvent*>(event);
        // Every press disarms any earlier drag. Only a press that imgLibEtat_MouseDown accepts, or
        // a left press on the handle, arms a new one.
        m_dragArme = false;
        if (watched == imgLibEtat) {
            if (m_actions->imgLibEtat_MouseDown(place, bouton(e->button()), picDrag->isVisible(), lblTitre->text()))
                armerDrag(e->globalPosition().toPoint());
        } else if (watched == picDrag && e->button() == Qt::LeftButton) {
            // The handle drags by itself.
            armerDrag(e->globalPosition().toPoint());
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (watched == imgLibEtat) {
            // The guarded pointer lets the callback answer false once the cell has been destroyed.
            QPointer<frmCellule> self(this);
            m_actions->imgLibEtat_DblClick(place, [self] { return self && self->pointeurModif(); });
        } else if (watched == lblTitre || watched == lblPoste) {
            // The current info window is handed in, and the one returned replaces it.
            frmInfo = m_actions->lblTitre_DblClick(place, frmInfo.data());
        }
        break;
    case QEvent::MouseButtonRelease:
        // Any release disarms. The close only fires when the left button is released inside
        // lblClose, so pressing and sliding off cancels it.
        m_dragArme = false;
        if (watched == lblClose && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
            && lblClose->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
            m_actions->lblClose_Click(place);
        break;
    default:
        break;
    }
    // The base result is returned, so this filter never consumes events; the watched widgets still
    // receive them.
    return QWidget::eventFilter(watched, event);
}

void frmCellule::armerDrag(const QPoint& globalPos)
{
    m_dragArme = true;
    m_dragDepart = globalPos;
}

void frmCellule::suivreDrag(const QMouseEvent& event)
{
    // A drag needs an armed press and the left button still held.
    if (!m_dragArme || !(event.buttons() & Qt::LeftButton))
        return;
    // Moving from (100, 100) to (104, 103) is a Manhattan distance of 7; below the platform's
    // start distance, nothing happens yet.
    if ((event.globalPosition().toPoint() - m_dragDepart).manhattanLength() < QApplication::startDragDistance())
        return;
    // The drag is disarmed first, so one press starts at most one drag. It starts only when the
    // handle is visible and beginDrag is set, and it carries the handle's Tag.
    m_dragArme = false;
    if (beginDrag && picDrag->isVisible())
        beginDrag(picDrag->property("Tag").toString());
}

void frmCellule::mouseMoveEvent(QMouseEvent* event)
{
    // Moves over the cell's own surface also count as hover.
    if (m_actions)
        m_actions->survol();
    QWidget::mouseMoveEvent(event);
}

// A drag over a cell's window is never dropped there: the no-drop icon.
void frmCellule::dragEnterEvent(QDragEnterEvent* event)
{
    // Ignoring the enter event refuses the drag, so the no-drop cursor shows.
    event->ignore();
}

void frmCellule::dragMoveEvent(QDragMoveEvent* event)
{
    event->ignore();
}

void frmCellule::dropEvent(QDropEvent* event)
{
    event->ignore();
}
