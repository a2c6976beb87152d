/*
 * Binds the main window to GridLayout's arithmetic and to the dragging of cells between grid
 * places. A MainGrid, owned by the window as its QObject parent, keeps a MainLayout in twips. The
 * window's Resize and WindowStateChange events run Form_Resize, which builds the LayoutFacts from
 * the console state, lets formResize change the layout and puts it on the widgets with appliquer;
 * a release on one of the four arrows steps the layout the same way. Cells made through
 * creerCellule start drags through executerDrag. The drop images' drag events are answered by
 * imgCellule_DragOver and imgCellule_DragDrop through CellDrag's tags. The refresh timer is off
 * while the layout runs and while a drop moves cells.
 */
#include "maingrid.h"

#include "celldrag.h"
#include "cellservices.h"
#include "frmcellule.h"
#include "frmmain.h"
#include "suvelo.h"

#include "platform/trayicon.h"
#include "platform/twips.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace {

int twips(int pixels)
{
    return Twips::fromPixels(pixels);
}

int px(int twips)
{
    return Twips::toPixels(twips);
}

// The drag icons and the highlight of a drop image, where the window has no
// picture of its own for them.
QPixmap icone(QSize size, const QColor& colour, bool barre)
{
    // A picture with an empty size gets a 32 by 32 icon. The ring is inset 3 pixels to keep the
    // 3-pixel pen inside, and barre adds the diagonal that marks refusal.
    QPixmap p(size.isEmpty() ? QSize(32, 32) : size);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 3));
    const QRectF r = QRectF(p.rect()).adjusted(3, 3, -3, -3);
    painter.drawEllipse(r);
    if (barre)
        painter.drawLine(r.topLeft() + QPointF(r.width() * 0.15, r.height() * 0.15),
                         r.bottomRight() - QPointF(r.width() * 0.15, r.height() * 0.15));
    return p;
}

QPixmap surbrillance(QSize size)
{
    QPixmap p(size);
    // Translucent green with a solid 2-pixel green border, put on the drop image that a dragged
    // cell could land on.
    p.fill(QColor(0, 128, 0, 60));
    QPainter painter(&p);
    painter.setPen(QPen(QColor(0, 128, 0), 2));
    painter.drawRect(QRectF(p.rect()).adjusted(1, 1, -1, -1));
    return p;
}

const QColor kTitreSurvol(0, 128, 0);

void placer(QWidget* w, const ArrowPlace& a)
{
    w->setGeometry(px(a.left), px(a.top), px(a.width), px(a.height));
    w->setVisible(a.visible);
}

void placer(QScrollBar* bar, const ScrollBarPlace& s)
{
    bar->setGeometry(px(s.left), px(s.top), px(s.width), px(s.height));
    // The bounds are passed in order. The range is set before the value so that the value is
    // clamped to the new range and not the old one.
    bar->setRange(std::min(s.min, s.max), std::max(s.min, s.max));
    bar->setSingleStep(s.smallChange);
    bar->setPageStep(s.largeChange);
    bar->setValue(s.value);
}

} // namespace

MainGrid::MainGrid(frmMain& main, Suvelo& console, ToolGroupe& toolGroupe, DetailWindows& details)
    : QObject(&main)
    , m_main(main)
    , m_console(console)
    , m_actions(console, toolGroupe, details)
{
    m_main.creerCellule = [this](QWidget* pic) { return creerCellule(pic); };
    executerDrag = [this](frmCellule& cell, const QString& tag) { dragQt(cell, tag); };

    // The fallback pictures are drawn only when the window's design has none of its own.
    if (m_main.picCelluleV->pixmap().isNull())
        m_main.picCelluleV->setPixmap(surbrillance(m_main.picCelluleV->size()));
    if (m_main.picDragOK->pixmap().isNull())
        m_main.picDragOK->setPixmap(icone(m_main.picDragOK->size(), QColor(0, 128, 0), false));
    if (m_main.picNoDrag->pixmap().isNull())
        m_main.picNoDrag->setPixmap(icone(m_main.picNoDrag->size(), QColor(192, 0, 0), true));

    // The window's design, as the layout starts from it.
    m_layout.width = twips(m_main.width());
    m_layout.height = twips(m_main.height());
    m_layout.menuHeight = twips(m_main.picMenu->height());
    m_layout.closeWidth = twips(m_main.picClose->width());
    const int barre = twips(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    m_layout.vscroll.width = barre;
    m_layout.hscroll.height = barre;
    m_layout.vscroll.value = m_layout.menuHeight;
    for (auto [arrow, w] : {std::pair{&m_layout.picUp, m_main.picUp}, std::pair{&m_layout.picDown, m_main.picDown},
                            std::pair{&m_layout.picGauche, m_main.picGauche},
                            std::pair{&m_layout.picDroite, m_main.picDroite}}) {
        arrow->width = twips(w->width());
        arrow->height = twips(w->height());
        w->installEventFilter(this);
    }
    m_main.setMinimumSize(px(GridLayout::kMinWidth), px(GridLayout::kMinHeight));
    m_main.installEventFilter(this);
}

MainGrid::~MainGrid() = default;

QWidget* MainGrid::creerCellule(QWidget* picCellule)
{
    auto* cell = new frmCellule(m_console.files, picCellule);
    cell->setActions(&m_actions);
    // The lambda holds the raw cell pointer and reads executerDrag at each drag, which starts as
    // dragQt. A later replacement therefore reaches cells already made, and an emptied hook makes
    // a drag do nothing.
    cell->beginDrag = [this, cell](const QString& tag) {
        if (executerDrag)
            executerDrag(*cell, tag);
    };
    return cell;
}

frmCellule* MainGrid::cellule(int row, int column) const
{
    // Null when frmCel gives nothing or a widget that is not a frmCellule.
    return dynamic_cast<frmCellule*>(m_main.frmCel(row, column));
}

QLabel* MainGrid::imageDeDepot(int index) const
{
    // Index 0 is excluded: imgCellule[0] holds the grid-line picture that imageSansSurbrillance
    // copies, not a drop place.
    return index >= 1 && index < m_main.imgCellule.size() ? m_main.imgCellule[index] : nullptr;
}

// The drop images exist once the window has loaded: each takes drops, and
// lies under every cell picture, so that a cell shown over it gets the
// mouse and leaves only the ring around it to the drop image.
void MainGrid::lierImagesDeDepot()
{
    // m_imagesLiees counts the images already bound, so each call, on Show or on a resize, binds
    // only images added since the last call and never installs a filter twice.
    for (; m_imagesLiees + 1 < m_main.imgCellule.size(); ++m_imagesLiees) {
        QLabel* image = m_main.imgCellule[m_imagesLiees + 1];
        image->setAcceptDrops(true);
        image->installEventFilter(this);
        image->lower();
    }
}

void MainGrid::timerRefresh(bool on)
{
    m_console.refresh.timer().setEnabled(on);
}

// --- Layout and scrolling ---

void MainGrid::Form_Resize()
{
    // A call that arrives while a layout is under way returns at once, so the layout never runs
    // nested.
    if (m_miseEnPage)
        return;
    m_miseEnPage = true;
    lierImagesDeDepot();
    // The timer is off while the layout changes and is switched on at the end, whatever its state
    // before.
    timerRefresh(false);

    m_layout.width = twips(m_main.width());
    m_layout.height = twips(m_main.height());
    m_layout.etat = m_main.isMinimized() ? EtatFenetre::Minimise
                    : m_main.isMaximized() ? EtatFenetre::Maximise
                                           : EtatFenetre::Normal;
    const ConsoleState& state = m_console.state;
    LayoutFacts facts{.boolProjet = state.boolProjet, .derniereLigne = state.derniereLigne,
                      .derniereColonne = state.derniereColonne, .derniereCellule = std::nullopt};
    const Grille& grille = m_console.tabGrille;
    // The last cell's picture is looked up only for a position inside the grid with a picture
    // index in range. Otherwise derniereCellule stays none and formResize finds no overflow.
    if (facts.derniereLigne >= 1 && facts.derniereColonne >= 1 && facts.derniereLigne <= grille.nbLignes()
        && facts.derniereColonne <= grille.nbColonnes()) {
        const int index = grille(facts.derniereLigne, facts.derniereColonne).index;
        if (index >= 1 && index < m_main.picCellule.size()) {
            const QRect g = m_main.picCellule[index]->geometry();
            facts.derniereCellule = QRect(twips(g.x()), twips(g.y()), twips(g.width()), twips(g.height()));
        }
    }

    const LayoutOutcome outcome = GridLayout::formResize(m_layout, facts);
    // Left unset by formResize when minimised, so boolMaximise keeps its value then.
    if (outcome.boolMaximise)
        m_console.state.boolMaximise = *outcome.boolMaximise;
    if (outcome.hide) {
        // In the tray; where there is none the window stays on the taskbar.
        if (const TrayIcon* tray = m_main.trayIcon(); tray && tray->isAvailable())
            m_main.hide();
    } else {
        appliquer();
    }

    timerRefresh(true);
    m_miseEnPage = false;
}

void MainGrid::appliquer()
{
    const MainLayout& l = m_layout;
    m_main.picGrille->setGeometry(px(l.grilleLeft), px(l.grilleTop), px(l.grilleWidth), px(l.grilleHeight));
    m_main.picMenu->resize(px(l.menuWidth), m_main.picMenu->height());
    m_main.picClose->move(px(l.closeLeft), m_main.picClose->y());
    m_main.imgStretch->resize(px(l.stretchWidth), m_main.imgStretch->height());
    placer(m_main.VScroll, l.vscroll);
    placer(m_main.HScroll, l.hscroll);
    placer(m_main.picUp, l.picUp);
    placer(m_main.picDown, l.picDown);
    placer(m_main.picGauche, l.picGauche);
    placer(m_main.picDroite, l.picDroite);
    for (QWidget* arrow : {m_main.picUp, m_main.picDown, m_main.picGauche, m_main.picDroite})
        arrow->raise();
}

void MainGrid::picDown_Click()
{
    GridLayout::picDown_Click(m_layout);
    appliquer();
}

void MainGrid::picUp_Click()
{
    GridLayout::picUp_Click(m_layout);
    appliquer();
}

void MainGrid::picDroite_Click()
{
    GridLayout::picDroite_Click(m_layout);
    appliquer();
}

void MainGrid::picGauche_Click()
{
    GridLayout::picGauche_Click(m_layout);
    appliquer();
}

// --- Drag and drop ---

void MainGrid::dragQt(frmCellule& cell, const QString& tag)
{
    // The drag is parented to the cell's drag picture and shows the cell at half size. exec blocks
    // until the drop ends or is refused.
    auto* drag = new QDrag(cell.picDrag);
    drag->setMimeData(CellDrag::mimeData(tag));
    drag->setPixmap(cell.grab().scaled(cell.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    drag->setDragCursor(m_main.picDragOK->pixmap(), Qt::MoveAction);
    drag->setDragCursor(m_main.picNoDrag->pixmap(), Qt::IgnoreAction);
    drag->exec(Qt::MoveAction);
}

void MainGrid::titreSource(const QString& source, const QColor& colour)
{
    const PositionCellule p = CellDrag::lireTag(source, m_console.tabGrille);
    // Nothing happens when the tag reads as no cell or the position has no cell window.
    if (frmCellule* cell = p.estVide() ? nullptr : cellule(p.ligne, p.colonne))
        cell->setCouleurTitre(colour);
}

// The grid-line picture when the lines are on, else none.
void MainGrid::imageSansSurbrillance(QLabel* image)
{
    if (frmMain::tag(m_main.imgGrille) == QLatin1String("1"))
        image->setPixmap(m_main.imgCellule[0]->pixmap());
    else
        image->setPixmap(QPixmap());
}

bool MainGrid::imgCellule_DragOver(int index, const QString& source, EtatDrag etat)
{
    QLabel* image = imageDeDepot(index);
    const Grille& grille = m_console.tabGrille;
    const PositionCellule from = CellDrag::lireTag(source, grille);
    // Without a drop image or a readable source, nothing is highlighted and the place refuses.
    if (!image || from.estVide())
        return false;
    const PositionCellule to = CellDrag::lireTag(frmMain::tag(image), grille);
    const bool possible = CellDrag::dropPossible(grille, from, to);
    switch (etat) {
    case EtatDrag::Entre:
        if (possible) {
            image->setPixmap(m_main.picCelluleV->pixmap());
            titreSource(source, kTitreSurvol);
        }
        return possible;
    case EtatDrag::Quitte:
        // Leaving always restores the picture and the black title, whether or not entry had
        // highlighted them.
        imageSansSurbrillance(image);
        titreSource(source, Qt::black);
        return false;
    case EtatDrag::Dedans:
        return possible;
    }
    return false;
}

bool MainGrid::imgCellule_DragDrop(int index, const QString& source)
{
    QLabel* image = imageDeDepot(index);
    Grille& grille = m_console.tabGrille;
    const PositionCellule from = CellDrag::lireTag(source, grille);
    if (!image || from.estVide())
        return false;
    const PositionCellule to = CellDrag::lireTag(frmMain::tag(image), grille);
    // The drop is tested with the same rule as the hover before anything moves.
    if (!CellDrag::dropPossible(grille, from, to))
        return false;
    timerRefresh(false);
    // The highlight and the green title are cleared here because a drop ends the drag without a
    // DragLeave.
    imageSansSurbrillance(image);
    titreSource(source, Qt::black);
    CellDrag::deplacer(grille, from, to);
    // While a refresh waits for the server, that refresh arms the timer
    // when it ends.
    if (!m_console.state.boolMajEnCours)
        timerRefresh(true);
    return true;
}

bool MainGrid::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == &m_main) {
        if (type == QEvent::Resize || type == QEvent::WindowStateChange)
            Form_Resize();
        else if (type == QEvent::Show)
            lierImagesDeDepot();
        // Returning false lets the window handle its own resize, state-change and show events as
        // well.
        return false;
    }

    if (type == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* w = qobject_cast<QWidget*>(watched);
        // A left-button release inside the arrow counts as its click; a release outside does
        // nothing.
        if (mouse->button() == Qt::LeftButton && w && w->rect().contains(mouse->position().toPoint())) {
            if (watched == m_main.picDown) { picDown_Click(); return true; }
            if (watched == m_main.picUp) { picUp_Click(); return true; }
            if (watched == m_main.picDroite) { picDroite_Click(); return true; }
            if (watched == m_main.picGauche) { picGauche_Click(); return true; }
        }
        return false;
    }

    // Only the drag events of the drop images remain; other events (those
    // of a window being taken down among them) pass untouched.
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::DragLeave && type != QEvent::Drop)
        return false;
    const int index = watched->property("index").toInt();
    // The index property must lead back to this same image, which keeps any other watched widget
    // out of the drag handling.
    if (index < 1 || imageDeDepot(index) != watched)
        return false;
    switch (type) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // In Qt a QDragEnterEvent is a QDragMoveEvent, so one cast serves both.
        auto* e = static_cast<QDragMoveEvent*>(event);
        const QString source = CellDrag::tagOf(e->mimeData());
        const bool ok = imgCellule_DragOver(index, source, type == QEvent::DragEnter ? EtatDrag::Entre : EtatDrag::Dedans);
        if (type == QEvent::DragEnter)
            watched->setProperty("dragSource", source);
        if (ok)
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }
    case QEvent::DragLeave:
        imgCellule_DragOver(index, watched->property("dragSource").toString(), EtatDrag::Quitte);
        watched->setProperty("dragSource", QVariant());
        return true;
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        // The stored source is also cleared on a drop, since no DragLeave follows it.
        watched->setProperty("dragSource", QVariant());
        if (imgCellule_DragDrop(index, CellDrag::tagOf(e->mimeData())))
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }
    default:
        return false;
    }
}
