/*
 * Builds and drives the group-graph strip. The constructor makes a hidden template label and a 1
 * ms docking timer, then runs the load, which clears the picture and docks at once.
 * afficheGraphiques empties the gauges and row labels, gets one row per agent group from
 * GraphGauges, sets the window height before drawing, and adds each row through dessineGraph;
 * verifEtatsGraph then redraws the gauges from the group profile. All drawing goes into m_image
 * through a short-lived ImageCanvas; paintEvent only copies that picture and adds the frame. A
 * press hands the move to the main bar, and the docking timer brings the strip after it.
 */
#include "frmgraph.h"

#include "agentdesk/session/desk.h"
#include "desk.h"
#include "livedocking.h"
#include "agentdesk/common/mdldecoupeform.h"
#include "mdlmain.h"
#include "referencetables.h"
#include "sessionvalues.h"

#include "platform/twips.h"
#include "platform/windowsystem.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

// The window's picture as the gauges' canvas.
class ImageCanvas : public GaugeCanvas {
public:
    // The painter stays open on the image for the canvas's whole life, so the image must outlive
    // it; each drawing pass makes its own canvas and the painting ends when that canvas goes out
    // of scope.
    explicit ImageCanvas(QImage& image)
        : m_painter(&image)
    {
        // Without antialiasing, dots and boxes land on whole pixels and repaint over the same
        // pixels exactly.
        m_painter.setRenderHint(QPainter::Antialiasing, false);
    }
    // A dot fills the 9x9 cell whose corner is (x, y): a 7x7 square from x+1 to x+7, then a circle
    // of radius 4 around (x+4, y+4) drawn over it. For example, dot(10, 20) fills (11,21)-(17,27)
    // and rings the centre (14,24).
    void dot(int x, int y, quint32 colour) override
    {
        const QColor c = toQColor(colour);
        m_painter.fillRect(QRect(QPoint(x + 1, y + 1), QPoint(x + 7, y + 7)), c);
        m_painter.setPen(QPen(c, 0));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawEllipse(QPoint(x + 4, y + 4), 4, 4);
    }
    // A rectangle built from two points includes both corners, so box(0, 0, 9, 9) fills 10x10
    // pixels.
    void box(int x1, int y1, int x2, int y2, quint32 colour) override
    {
        m_painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), toQColor(colour));
    }

private:
    QPainter m_painter;
};

} // namespace

// A tool window has no task-bar entry. Because of WA_QuitOnClose being false, closing it never
// ends the program. WA_OpaquePaintEvent holds because paintEvent covers the whole area with the
// picture.
frmGraph::frmGraph(Desk& desk, QWidget* mainBar)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , m_desk(desk)
    , m_mainBar(mainBar)
{
    setObjectName(QStringLiteral("frmGraph"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_modele = new QLabel(this);
    m_modele->setObjectName(QStringLiteral("lblNomGroupe(0)"));
    m_modele->hide();
    // Every row label copies this template's x, size, palette and font, so a change here restyles
    // all the rows.
    m_modele->setGeometry(4, 0, GraphGauges::kXOrigine - 8, GraphGauges::kHauteurLigne - 1);
    QPalette black = m_modele->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    m_modele->setPalette(black);
    m_modele->setAttribute(Qt::WA_TranslucentBackground);
    QFont small = m_modele->font();
    small.setPointSizeF(8);
    m_modele->setFont(small);
    // Mouse presses pass through the labels to the window, so a press on a group name still drags
    // the bar.
    m_modele->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_tmrAlign = new QTimer(this);
    m_tmrAlign->setObjectName(QStringLiteral("tmrAlign"));
    // With a 1 ms interval, the strip follows the bar almost continuously while the bar is
    // dragged.
    m_tmrAlign->setInterval(1);
    connect(m_tmrAlign, &QTimer::timeout, this, &frmGraph::tmrAlign_Timer);

    // The size is set before the load so that the picture is created at this size.
    resize(Twips::toPixels(10860), Twips::toPixels(GraphGauges::kHauteurVideTwips));
    Form_Load();
}

frmGraph::~frmGraph()
{
    Form_Unload();
}

QWidget* frmGraph::barre() const
{
    return m_mainBar;
}

void frmGraph::Form_Load()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(ParseHtmlColour(QStringLiteral("#cecfd0"))));
    setPalette(p);
    m_image = QImage(size(), QImage::Format_RGB32);
    m_image.fill(toQColor(GraphGauges::couleurFond()));
    tmrAlign_Timer();
    m_tmrAlign->start();
}

void frmGraph::Form_Unload()
{
    m_tmrAlign->stop();
    m_gauges.vide();
}

// Index 0 is the template, and 1 to n are the rows; any other index gives nullptr. With three
// rows, index 3 is m_labels[2] and index 4 is nullptr.
QLabel* frmGraph::lblNomGroupe(int index) const
{
    if (index == 0)
        return m_modele;
    return index >= 1 && index <= m_labels.size() ? m_labels.at(index - 1) : nullptr;
}

// ---------------------------------------------------------------------------
// Drawing

void frmGraph::afficheGraphiques()
{
    // 1, 2. A clear picture; the frame follows the window's size.
    m_image.fill(toQColor(GraphGauges::couleurFond()));

    // 3. No row.
    m_gauges.vide();
    // The labels are deleted and the list is cleared, so no pointer to a deleted label remains.
    qDeleteAll(m_labels);
    m_labels.clear();

    // 4, 5. One row per group of the agent; the window as high as its rows.
    // The height is set first so that the rows are drawn on a picture that
    // already holds them.
    const QList<GraphGauges::Ligne> lignes =
        GraphGauges::lignes(m_desk.session.groupesAgent, m_desk.tables.tabGroupes.count(), [this](qint32 g) { return m_desk.tables.getLibGroupe(g); });
    const int hauteur = Twips::toPixels(GraphGauges::hauteurTwips(int(lignes.size())));
    if (height() != hauteur) {
        resize(width(), hauteur);
        agranditImage();
    }
    // ligneSuivante moves to the next row after each row is drawn, so dessineGraph reads the
    // current row's top through yLigne.
    for (const GraphGauges::Ligne& l : lignes) {
        dessineGraph(l.groupe, l.libelle);
        m_gauges.ligneSuivante();
    }
    update();

    // 6.
    verifEtatsGraph();
    m_desk.files.logErreur(QStringLiteral("frmGraph.afficheGraphiques"));
}

void frmGraph::dessineGraph(qint32 g, const QString& libelle)
{
    auto* label = new QLabel(libelle, this);
    // The count is taken before the append, so the first row is named "lblNomGroupe(1)" after the
    // template's 0.
    label->setObjectName(QStringLiteral("lblNomGroupe(%1)").arg(m_labels.size() + 1));
    label->setPalette(m_modele->palette());
    label->setFont(m_modele->font());
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setGeometry(m_modele->x(), m_gauges.yLigne(), m_modele->width(), m_modele->height());
    label->show();
    m_labels.append(label);

    ImageCanvas canvas(m_image);
    m_gauges.ajouteLigne(g, canvas);
    update();
}

void frmGraph::verifEtatsGraph()
{
    const QWidget* bar = barre();
    if (!bar->isVisible())
        return; // the desktop sits in the tray
    {
        // The braces end the canvas, and so its painter, before update and show.
        ImageCanvas canvas(m_image);
        m_gauges.dessine(m_desk.session.profilGroupes, canvas);
    }
    update();
    // The strip is shown on every redraw, so it reappears once the bar is back from the tray.
    show();
    m_desk.files.logErreur(QStringLiteral("frmGraph.verifEtatsGraph"));
}

void frmGraph::paintEvent(QPaintEvent* /*event*/)
{
    QPainter p(this);
    p.drawImage(0, 0, m_image);
    // shpContour: the white frame around the whole window.
    p.setPen(QPen(Qt::white, 0));
    p.setBrush(Qt::NoBrush);
    // The -1 adjustment keeps the right and bottom edges of the frame inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void frmGraph::agranditImage()
{
    // The persistent picture keeps what was drawn; new parts are background.
    // (A hidden window gets its resize event only when it is shown, so each
    // resize calls this at once.)
    if (m_image.width() >= width() && m_image.height() >= height())
        return;
    // Each side grows to the larger of the picture and the window and never shrinks. A 724x40
    // picture in a 724x100 window becomes 724x100, with the old 40 rows kept at the top.
    QImage bigger(qMax(m_image.width(), width()), qMax(m_image.height(), height()), QImage::Format_RGB32);
    bigger.fill(toQColor(GraphGauges::couleurFond()));
    QPainter p(&bigger);
    p.drawImage(0, 0, m_image);
    p.end();
    m_image = bigger;
}

void frmGraph::resizeEvent(QResizeEvent* event)
{
    agranditImage();
    QWidget::resizeEvent(event);
}

// ---------------------------------------------------------------------------
// Docking and dragging

void frmGraph::tmrAlign_Timer()
{
    // Both the bar's geometry and the window's height go to the docking in twips. piedEcran tells
    // it whether the bar sits at the foot of the screen, which decides whether the strip goes
    // under or over the bar.
    const QWidget* bar = barre();
    const QRect barTwips = LiveDocking::enTwips(bar->geometry());
    const int hauteur = Twips::fromPixels(height());
    // The resize grows the picture.
    LiveDocking::applique(this, LiveDocking::graphs(barTwips, hauteur, LiveDocking::piedEcran(bar)));
}

void frmGraph::mousePressEvent(QMouseEvent* event)
{
    // The press drags the main bar; this window follows by docking.
    if (event->button() != Qt::LeftButton)
        return;
    QWidget* bar = barre();
    m_dragging = true;
    setCursor(Qt::SizeAllCursor);
    // The window system moves the bar, and this strip catches up on the next docking tick.
    WindowSystem::startSystemMove(bar);
}

void frmGraph::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a release that ends a drag resets the cursor.
    if (m_dragging) {
        m_dragging = false;
        unsetCursor();
    }
    QWidget::mouseReleaseEvent(event);
}
