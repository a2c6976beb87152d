/*
 * Holds the behaviour shared by the agent and group detail windows, and InfoWindows, which opens
 * and tracks them. The constructor builds the controls from the subclass's table, styles the title
 * bar and the frame, and filters every child so that a press anywhere moves the window and a move
 * anywhere restores its opacity. Affiche places the window near the screen's centre with a random
 * shift, shows it, registers it and runs the refresh at once with m_enAffichage pointing at it.
 * InfoWindows keeps QPointers; a timer created at the first registration drops closed windows,
 * stops when none remain, and otherwise gives each the cursor position so those it has left fade.
 */
#include "frminfo.h"

#include "frminfoagent.h"
#include "frminfogroupe.h"
#include "mdlmain.h"
#include "suvelo.h"

#include "agentdesk/common/mdldecoupeform.h"

#include "platform/cursorposition.h"
#include "platform/formtable.h"
#include "platform/twips.h"
#include "platform/windowsystem.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QScreen>

namespace {

// The fade check's interval, given to the timer's setInterval.
constexpr int kTickMouse = 100;

} // namespace

frmInfo::frmInfo(InfoWindows& owner, const char* nom, int largeur, int hauteur,
                 std::span<const ControlSpec> controles)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , m_owner(owner)
{
    setObjectName(QLatin1String(nom));
    setAttribute(Qt::WA_DeleteOnClose);
    FormTable::place(this, 0, 0, largeur, hauteur);
    setAutoFillBackground(true);
    QPalette blanc = palette();
    blanc.setColor(QPalette::Window, Qt::white);
    setPalette(blanc);
    FormTable::build(this, controles);
    // Every subclass table must define lblTitre, lblClose and picEtat, which are used below
    // without a check.
    lblTitre = findChild<QLabel*>(QStringLiteral("lblTitre"));
    lblClose = findChild<QLabel*>(QStringLiteral("lblClose"));
    picEtat = findChild<QLabel*>(QStringLiteral("picEtat"));
    lblSatur = findChild<QLabel*>(QStringLiteral("lblSatur"));
    lblAttente = findChild<QLabel*>(QStringLiteral("lblAttente"));
    lblDissu = findChild<QLabel*>(QStringLiteral("lblDissu"));

    QFont titre = lblTitre->font();
    titre.setBold(true);
    lblTitre->setFont(titre);
    lblTitre->setAlignment(Qt::AlignCenter);
    lblClose->setFont(titre);
    lblClose->adjustSize();
    lblClose->setCursor(Qt::PointingHandCursor);
    picEtat->hide();
    // The title bar's picture, stretched over its width.
    if (auto* barre = findChild<QLabel*>(QStringLiteral("imgTitre"))) {
        // A strip 8 pixels wide, stretched by setScaledContents over the whole bar.
        QPixmap image(8, barre->height());
        QPainter p(&image);
        QLinearGradient degrade(0, 0, 0, image.height());
        degrade.setColorAt(0, QColor(0x8C, 0xAA, 0xD2));
        degrade.setColorAt(1, QColor(0x5A, 0x78, 0xA5));
        p.fillRect(image.rect(), degrade);
        p.end();
        barre->setScaledContents(true);
        barre->setPixmap(image);
        // The title and cross turn white only when a title bar picture exists.
        QPalette blanc = lblTitre->palette();
        blanc.setColor(QPalette::WindowText, Qt::white);
        lblTitre->setPalette(blanc);
        lblClose->setPalette(blanc);
    }
    // The grey frame lies under every control and takes no press.
    if (auto* contour = findChild<QLabel*>(QStringLiteral("shpContour"))) {
        contour->setFrameStyle(QFrame::Box | QFrame::Plain);
        QPalette gris = contour->palette();
        gris.setColor(QPalette::WindowText, QColor(128, 128, 128));
        contour->setPalette(gris);
        contour->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Lowered under its siblings, so the frame never covers a control.
        contour->lower();
    }

    setMouseTracking(true);
    // Every child, the frame included, gets the filter, so presses and moves anywhere reach
    // eventFilter.
    for (QWidget* w : findChildren<QWidget*>()) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    Form_Load();
}

frmInfo::~frmInfo() = default;

void frmInfo::Form_Load()
{
    // 1. The main window's icon.
    if (m_owner.icone)
        setWindowIcon(m_owner.icone());
    // 2. Topmost as the main window's box says.
    WindowSystem::setTopmost(this, m_owner.toujoursVisible && m_owner.toujoursVisible());
    // 3. The texts are filled by the drawing.
    lblTitre->clear();
    // lblInfo0 to lblInfo12; numbers missing from a table are skipped.
    for (int k = 0; k <= 12; ++k)
        if (QLabel* l = lblInfo(k))
            l->clear();
    // 4. With the fade option, 70 % at once; the window is not yet dimmed.
    if (m_owner.suvelo().state.boolGraphique)
        fenetreTranslucide(this);
}

QLabel* frmInfo::lblInfo(int k) const
{
    return findChild<QLabel*>(QStringLiteral("lblInfo%1").arg(k), Qt::FindDirectChildrenOnly);
}

QWidget* frmInfo::lumiere(const char* nom, int i) const
{
    return findChild<QWidget*>(QLatin1String(nom) + QString::number(i), Qt::FindDirectChildrenOnly);
}

int frmInfo::decalage(double r)
{
    // r is in [0, 1), so int(r * 20 + 1) runs from 1 to 20 and the result from -9 to 10; r = 0.5
    // gives int(11) - 10 = 1, r = 0.999 gives int(20.98) - 10 = 10.
    return int(r * 20 + 1) - 10;
}

void frmInfo::Affiche(qint32 numero, const QString& TypeAgtGrp)
{
    garderNumero(numero);
    Mon_AgtGrp = TypeAgtGrp;

    // Near the middle of the screen, shifted at random; the generator is
    // seeded from the clock.
    QRandomGenerator hasard(quint32(QDateTime::currentMSecsSinceEpoch()));
    const int dx = decalage(hasard.generateDouble());
    const int dy = decalage(hasard.generateDouble());
    const QScreen* ecran = QGuiApplication::primaryScreen();
    // With no screen the size is empty and the window lands near the origin, still shifted.
    const QSize taille = ecran ? ecran->geometry().size() : QSize();
    const int largeur = Twips::fromPixels(width());
    const int hauteur = Twips::fromPixels(height());
    // Computed in twips; each unit of shift is 100 twips, so dx = -9 moves the window 900 twips
    // left of centre.
    const int gauche = Twips::fromPixels(taille.width()) / 2 - largeur / 2 + dx * 100;
    const int haut = Twips::fromPixels(taille.height()) / 2 - hauteur / 2 + dy * 100;
    move(Twips::toPixels(gauche), Twips::toPixels(haut));

    show();
    m_owner.inscrire(this);
    // The drawing fills the window without waiting for the next second.
    m_owner.m_enAffichage = this;
    m_owner.suvelo().tmrRefresh_Timer();
    m_owner.m_enAffichage = nullptr;
}

void frmInfo::tmrMouse_Timer(QPoint curseur)
{
    if (!m_owner.suvelo().state.boolGraphique)
        return;
    // The fade happens once when the cursor leaves; m_estompee stops it from repeating at every
    // tick.
    if (!pointSurRectangle(frameGeometry(), curseur) && !m_estompee) {
        fenetreTranslucide(this);
        m_estompee = true;
    }
}

void frmInfo::sourisDessus()
{
    // Opacity is restored only on a faded window, so moves over an opaque one do nothing.
    if (!m_owner.suvelo().state.boolGraphique || !m_estompee)
        return;
    fenetreOpaque(this);
    m_estompee = false;
}

void frmInfo::lblClose_Click()
{
    close();
}

bool frmInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblClose) {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            lblClose_Click();
            return true;
        }
        // A press on the cross is consumed so it does not start a move; the release closes.
        return event->type() == QEvent::MouseButtonPress;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        deplaceFenetre(this);
        return true;
    }
    if (event->type() == QEvent::MouseMove)
        sourisDessus();
    return QWidget::eventFilter(watched, event);
}

void frmInfo::closeEvent(QCloseEvent* event)
{
    // Set before the close proceeds, so fenetreOuverte, ouvertes and the tick treat the window as
    // gone before it is deleted.
    m_fermee = true;
    QWidget::closeEvent(event);
}

void frmInfo::mousePressEvent(QMouseEvent*)
{
    // Any button moves the window.
    deplaceFenetre(this);
}

void frmInfo::mouseMoveEvent(QMouseEvent* event)
{
    sourisDessus();
    QWidget::mouseMoveEvent(event);
}

InfoWindows::InfoWindows(Suvelo& suvelo)
    : m_suvelo(suvelo)
{
}

InfoWindows::~InfoWindows()
{
    fermerTout();
}

// An unknown type creates nothing and returns null.
QWidget* InfoWindows::ouvrir(const QString& type, qint32 id)
{
    frmInfo* nouvelle = nullptr;
    if (type == QLatin1String("AGT"))
        nouvelle = new frmInfoAgent(*this);
    else if (type == QLatin1String("GRP"))
        nouvelle = new frmInfoGroupe(*this);
    else
        return nullptr;
    nouvelle->Affiche(id, type);
    return nouvelle;
}

void InfoWindows::fermerTout()
{
    // Iterates over a copy, since closing windows can change what m_ouvertes holds.
    const QList<QPointer<frmInfo>> toutes = m_ouvertes;
    for (const QPointer<frmInfo>& f : toutes)
        if (f && !f->fermee())
            f->close();
    m_ouvertes.clear();
}

frmInfo* fenetreOuverte(QWidget* fenetre)
{
    auto* f = qobject_cast<frmInfo*>(fenetre);
    return f && !f->fermee() ? f : nullptr;
}

QList<frmInfo*> InfoWindows::ouvertes() const
{
    QList<frmInfo*> liste;
    for (const QPointer<frmInfo>& f : m_ouvertes)
        if (f && !f->fermee())
            liste << f.data();
    return liste;
}

void InfoWindows::inscrire(frmInfo* fenetre)
{
    if (!m_ouvertes.contains(fenetre))
        m_ouvertes << fenetre;
    if (!m_tmrMouse) {
        m_tmrMouse = m_suvelo.clock().createTimer(QStringLiteral("tmrMouse"));
        m_tmrMouse->setInterval(kTickMouse);
        m_tmrMouse->onTimeout = [this] { tick(); };
    }
    m_tmrMouse->setEnabled(true);
}

void InfoWindows::tick()
{
    // A QPointer turns null once its window is deleted, so both deleted and closed windows are
    // dropped here.
    m_ouvertes.removeIf([](const QPointer<frmInfo>& f) { return !f || f->fermee(); });
    if (m_ouvertes.isEmpty()) {
        // Stopped when no window is left; inscrire enables the timer again on the next Affiche.
        m_tmrMouse->stop();
        return;
    }
    const QPoint curseur = CursorPosition::pos();
    // A copy again, since a window's fade handling may close or delete windows.
    const QList<QPointer<frmInfo>> toutes = m_ouvertes;
    for (const QPointer<frmInfo>& f : toutes)
        if (f)
            f->tmrMouse_Timer(curseur);
}
