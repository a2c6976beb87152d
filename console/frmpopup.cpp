/*
 * Builds and runs the tray miniature. The constructor lays out the border, the title and the
 * hidden template picture from a control table, creates the close timer and fills in the title.
 * Affiche places the window against the screen's right edge and the taskbar's top, shows it and
 * restarts the timer. Each later pointer move over the window or any child widget restarts the
 * timer again, so the window hides kDelaiFermeture after the last move, or at once while the
 * console is not connected.
 */
#include "frmpopup.h"

#include "suvelo.h"

#include "platform/formtable.h"
#include "platform/twips.h"
#include "support/mdllangues.h"

#include <QGuiApplication>
#include <QLabel>
#include <QChildEvent>
#include <QMouseEvent>
#include <QScreen>

namespace {

// The controls' rectangles, in twips; the findChild lookups below find the built controls by these
// names.
const ControlSpec kControles[] = {
    {"shpContour", ControlKind::Label, 0, 0, 3000, 1000},
    {"lblTitre", ControlKind::Label, 50, 30, 3000, 195},
    {"imgCellule0", ControlKind::PictureBox, 30, 250, frmPopup::kTailleCellule, frmPopup::kTailleCellule},
};

} // namespace

frmPopup::frmPopup(Suvelo& suvelo)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_suvelo(suvelo)
{
    setObjectName(QStringLiteral("frmPopup"));
    FormTable::build(this, kControles);
    shpContour = findChild<QLabel*>(QStringLiteral("shpContour"));
    lblTitre = findChild<QLabel*>(QStringLiteral("lblTitre"));
    shpContour->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette gris = shpContour->palette();
    gris.setColor(QPalette::WindowText, QColor(128, 128, 128));
    shpContour->setPalette(gris);
    // The border covers the whole window after each resize, so it lets clicks and moves through to
    // the widgets beneath it.
    shpContour->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_modele = findChild<QLabel*>(QStringLiteral("imgCellule0"));
    m_modele->setScaledContents(true);
    m_modele->hide();

    tmrClose = m_suvelo.clock().createTimer(QStringLiteral("tmrClose"));
    tmrClose->setInterval(kDelaiFermeture);
    // The timer is not single-shot, so tmrClose_Timer stops it itself before hiding.
    tmrClose->onTimeout = [this] { tmrClose_Timer(); };

    setMouseTracking(true);
    Form_Load();
}

frmPopup::~frmPopup() = default;

void frmPopup::Form_Load()
{
    const QString titre = m_suvelo.files.getTexte(QStringLiteral("TitreAPP"), QStringLiteral("SUVELO_8"))
        + QLatin1Char(' ') + ReadIniVersion(QStringLiteral("suvelo.exe"));
    lblTitre->setText(titre);
    setWindowTitle(titre);
}

void frmPopup::childEvent(QChildEvent* event)
{
    // Each widget child, including the pictures the main window adds later, gets mouse tracking
    // and this filter, so a move over it also restarts the close delay.
    if (event->type() == QEvent::ChildAdded && event->child()->isWidgetType()) {
        auto* enfant = static_cast<QWidget*>(event->child());
        enfant->setMouseTracking(true);
        enfant->installEventFilter(this);
    }
    QWidget::childEvent(event);
}

void frmPopup::Affiche()
{
    // Right edge on the screen's, bottom on the taskbar's top (the bottom of
    // the area the taskbar leaves free).
    const QScreen* ecran = QGuiApplication::primaryScreen();
    const int largeurEcran = Twips::fromPixels(ecran ? ecran->geometry().width() : 0);
    const QRect libre = m_suvelo.state.hWndBarreTaches;
    const int hautBarre = libre.y() + libre.height();
    const int gauche = largeurEcran - Twips::fromPixels(width());
    // hWndBarreTaches is in pixels, so its bottom is scaled by Twips::perPixel before the window's
    // height in twips is subtracted; both coordinates go back to pixels for move.
    const int haut = hautBarre * Twips::perPixel - Twips::fromPixels(height());
    move(Twips::toPixels(gauche), Twips::toPixels(haut));
    show();
    relanceFermeture();
}

void frmPopup::relanceFermeture()
{
    // Stopping before starting makes every call begin the delay afresh, whether or not a countdown
    // is running.
    tmrClose->stop();
    tmrClose->start();
}

void frmPopup::tmrClose_Timer()
{
    tmrClose->stop();
    hide();
}

void frmPopup::sourisDessus()
{
    // While disconnected, a move hides the miniature at once instead of extending its time on
    // screen.
    if (!m_suvelo.state.boolConnecte) {
        tmrClose->stop();
        hide();
        return;
    }
    relanceFermeture();
}

bool frmPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove)
        sourisDessus();
    // The filter only watches; the move still reaches the child.
    return QWidget::eventFilter(watched, event);
}

void frmPopup::mouseMoveEvent(QMouseEvent* event)
{
    sourisDessus();
    QWidget::mouseMoveEvent(event);
}

void frmPopup::resizeEvent(QResizeEvent* event)
{
    // The border follows the window's size, and the title keeps its 50-twip inset and its top
    // while stretching to the window's width.
    shpContour->setGeometry(0, 0, width(), height());
    lblTitre->setGeometry(Twips::toPixels(50), lblTitre->y(), width(), lblTitre->height());
    QWidget::resizeEvent(event);
}
