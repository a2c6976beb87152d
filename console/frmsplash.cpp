/*
 * Runs the splash screen at start. SplashSequence holds what the window shows: the message, which
 * picture imgConnect1 uses, and which of the two pictures is visible. It steps that state with
 * three timers and calls changed after each step; frmSplash copies the state into its labels in
 * actualiser. StartWindows creates both objects, wires the sequence's callbacks to itself and owns
 * the connection window. After 3000 ms, if autoconnect is off, the splash closes and the
 * connection window shows; otherwise the pictures alternate while a hidden connect runs, and a
 * failure shows a cross for 2000 ms before the connection window.
 */
#include "console/frmsplash.h"

#include "console/connexion.h"
#include "console/frmconnexion.h"
#include "console/suvelo.h"

#include "support/mdllangues.h"

#include "platform/messageloop.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {

QString texteSuvelo(const Suvelo& console, const char* key)
{
    return console.files.getTexte(QLatin1String(key), QStringLiteral("Suvelo"));
}

} // namespace

// ---------------------------------------------------------------------------
// The timeline

SplashSequence::SplashSequence(Suvelo& console)
    : m_console(console)
    , m_tmrGoConnect(console.clock().createTimer(QStringLiteral("tmrGoConnect")))
    , m_tmrAnim(console.clock().createTimer(QStringLiteral("tmrAnim")))
    , m_tmrErreur(console.clock().createTimer(QStringLiteral("tmrErreur")))
{
    m_tmrGoConnect->setInterval(3000);
    m_tmrGoConnect->setSingleShot(true);
    m_tmrGoConnect->onTimeout = [this] { tmrGoConnect_Timer(); };
    // The animation timer repeats until echec or decharger stops it; the error timer is stopped by
    // its own handler.
    m_tmrAnim->setInterval(200);
    m_tmrAnim->onTimeout = [this] { tmrAnim_Timer(); };
    m_tmrErreur->setInterval(2000);
    m_tmrErreur->onTimeout = [this] { tmrErreur_Timer(); };
}

SplashSequence::~SplashSequence() = default;

void SplashSequence::notifier()
{
    if (changed)
        changed();
}

void SplashSequence::charger()
{
    // charge lets decharger run fermer at most once per charger; both pictures start hidden, with
    // picture 0.
    charge = true;
    imageConnect1 = 0;
    imgConnect1Visible = false;
    imgConnect2Visible = false;
    lblConnect = texteSuvelo(m_console, "L1");
    m_tmrGoConnect->start();
    notifier();
}

void SplashSequence::tmrGoConnect_Timer()
{
    m_tmrGoConnect->stop();
    // The value defaults to "0" when the key is missing, and autoConnectActif decides from it.
    const QString autoconnect = m_console.lireConfig(QStringLiteral("autoconnect"), QStringLiteral("0"), QStringLiteral("SUVELO"));
    if (!autoConnectActif(autoconnect)) {
        // Without autoconnect the splash closes before the connection window opens; after a
        // failure the order is reversed.
        decharger();
        if (afficherConnexion)
            afficherConnexion();
        return;
    }
    m_tmrAnim->start();
    lblConnect = texteSuvelo(m_console, "L2");
    notifier();
    // Pending events run here, so the new text can be painted before connexionAutomatique starts
    // the connection.
    MessageLoop::DoEvents();
    if (connexionAutomatique)
        connexionAutomatique();
}

void SplashSequence::tmrAnim_Timer()
{
    // The two pictures swap on each tick: after charger both are hidden, so the first tick shows
    // picture 2, the next shows picture 1, and so on.
    const bool deux = imgConnect2Visible;
    imgConnect1Visible = deux;
    imgConnect2Visible = !deux;
    notifier();
}

void SplashSequence::echec(const QString& texte)
{
    m_tmrAnim->stop();
    // Source 2 is the red cross that picConnectSrc draws.
    imageConnect1 = 2;
    imgConnect1Visible = true;
    imgConnect2Visible = false;
    lblConnect = texte;
    m_tmrErreur->start();
    notifier();
}

void SplashSequence::tmrErreur_Timer()
{
    m_tmrErreur->stop();
    if (afficherConnexion)
        afficherConnexion();
    decharger();
}

void SplashSequence::decharger()
{
    // The timers are stopped even when the splash is already unloaded.
    m_tmrGoConnect->stop();
    m_tmrAnim->stop();
    m_tmrErreur->stop();
    if (!charge)
        return;
    charge = false;
    if (fermer)
        fermer();
}

// ---------------------------------------------------------------------------
// The window

frmSplash::frmSplash(SplashSequence& sequence, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::Tool)
    , m_sequence(sequence)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips::toPixels(kLargeur), Twips::toPixels(kHauteur));

    lbl_Version = new QLabel(this);
    lbl_Version->setObjectName(QStringLiteral("lbl_Version"));
    lbl_Version->setGeometry(Twips::toPixels(120), Twips::toPixels(120), Twips::toPixels(4000), Twips::toPixels(255));
    lbl_Version->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lbl_Version->setText(ReadIniVersion(QStringLiteral("suvelo.exe")));

    const QRect anim(Twips::toPixels(2760), Twips::toPixels(2160), Twips::toPixels(480), Twips::toPixels(480));
    imgConnect1 = new QLabel(this);
    imgConnect1->setObjectName(QStringLiteral("imgConnect1"));
    imgConnect1->setGeometry(anim);
    imgConnect2 = new QLabel(this);
    imgConnect2->setObjectName(QStringLiteral("imgConnect2"));
    imgConnect2->setGeometry(anim);
    // imgConnect2 always shows the lower arc; imgConnect1's picture is chosen in actualiser from
    // imageConnect1.
    imgConnect2->setPixmap(picConnectSrc(1, anim.size()));

    lblConnect = new QLabel(this);
    lblConnect->setObjectName(QStringLiteral("lblConnect"));
    lblConnect->setGeometry(0, Twips::toPixels(2760), width(), Twips::toPixels(375));
    lblConnect->setAlignment(Qt::AlignCenter);
    QFont f = font();
    f.setPointSize(12);
    f.setBold(true);
    lblConnect->setFont(f);
    lblConnect->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    // Centred on the primary screen; with no screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    actualiser();
}

// Index 2 draws a red cross; any other index draws a white half circle, the upper half for 0 and
// the lower half otherwise. The 3-pixel inset keeps the 4-pixel pen inside the picture.
QPixmap frmSplash::picConnectSrc(int index, QSize size)
{
    QPixmap p(size);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(p.rect()).adjusted(3, 3, -3, -3);
    if (index == 2) {
        painter.setPen(QPen(QColor(0xE0, 0x30, 0x30), 4));
        painter.drawLine(r.topLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomLeft());
        return p;
    }
    painter.setPen(QPen(Qt::white, 4));
    painter.drawArc(r, index == 0 ? 0 : 180 * 16, 180 * 16);
    return p;
}

void frmSplash::actualiser()
{
    lblConnect->setText(m_sequence.lblConnect);
    const int source = m_sequence.imageConnect1;
    // The "source" property records the index drawn. Before the first draw it reads as 0, so the
    // null-pixmap test still forces a draw when the sequence starts at 0.
    if (imgConnect1->property("source").toInt() != source || imgConnect1->pixmap().isNull()) {
        imgConnect1->setProperty("source", source);
        imgConnect1->setPixmap(picConnectSrc(source, imgConnect1->size()));
    }
    imgConnect1->setVisible(m_sequence.imgConnect1Visible);
    imgConnect2->setVisible(m_sequence.imgConnect2Visible);
}

void frmSplash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient fond(0, 0, 0, height());
    fond.setColorAt(0, QColor(0x2C, 0x3E, 0x66));
    fond.setColorAt(1, QColor(0x10, 0x18, 0x30));
    painter.fillRect(rect(), fond);
    painter.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(20);
    f.setBold(true);
    painter.setFont(f);
    // The title is read at paint time, so a title set after construction, as StartWindows does, is
    // the one drawn.
    painter.drawText(QRect(0, 0, width(), height() * 2 / 3), Qt::AlignCenter, windowTitle());
}

// ---------------------------------------------------------------------------
// The start's windows

StartWindows::StartWindows(Suvelo& console)
    : m_console(console)
{
}

StartWindows::~StartWindows()
{
    // Either window may already be gone, in which case its pointer is null and the delete does
    // nothing.
    delete m_splashWindow.data();
    delete m_connexion.data();
}

SplashSequence* StartWindows::splash() const
{
    // The sequence object outlives its unload, so the charge flag decides whether it still counts
    // as the splash.
    return m_splash && m_splash->charge ? m_splash.get() : nullptr;
}

void StartWindows::afficheSplash()
{
    m_splash = std::make_unique<SplashSequence>(m_console);
    SplashSequence& sequence = *m_splash;
    sequence.afficherConnexion = [this] { afficheConnexion(); };
    sequence.fermer = [this] { fermeSplash(); };
    // The connect runs through the connection window without showing it: a failure sends its text
    // to echec, and a success unloads the splash.
    sequence.connexionAutomatique = [this, &sequence] {
        frmConnexion* f = chargeConnexion();
        f->connexion().echecCache = [&sequence](const QString& texte) { sequence.echec(texte); };
        f->connexion().succesCache = [&sequence] { sequence.decharger(); };
        f->cmdConnexion_Click();
    };
    m_splashWindow = new frmSplash(sequence);
    m_splashWindow->setWindowTitle(m_console.files.getTexte(QStringLiteral("TitreAPP"), QStringLiteral("SUVELO_8")));
    sequence.changed = [this] {
        // The window may already be deleted by fermeSplash while the sequence still notifies.
        if (m_splashWindow)
            m_splashWindow->actualiser();
    };
    // charger runs before show, so the window first appears with the L1 text.
    sequence.charger();
    m_splashWindow->show();
}

void StartWindows::fermeSplash()
{
    // The window goes once the handler that closes it has returned.
    if (m_splashWindow) {
        m_splashWindow->hide();
        m_splashWindow->deleteLater();
    }
    m_splashWindow = nullptr;
}

frmConnexion* StartWindows::connexion() const
{
    return m_connexion;
}

frmConnexion* StartWindows::chargeConnexion()
{
    // The connection window is made once and reused by both the automatic and the manual paths.
    if (!m_connexion)
        m_connexion = new frmConnexion(m_console);
    return m_connexion;
}

frmConnexion* StartWindows::afficheConnexion()
{
    frmConnexion* f = chargeConnexion();
    f->show();
    return f;
}
