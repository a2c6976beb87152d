/*
 * Runs the start-up splash as a modal dialog that hands control to a caller-supplied loader. The
 * constructor builds both labels from a control table, colours and centres the window, then calls
 * Form_Load, which pushes the wait cursor, sets the texts and starts the timer. On its first tick,
 * Timer1_Timer runs the loader while the splash is still up, restores the cursor and accepts,
 * which ends the exec in showSplash. m_hourglass records whether the wait cursor is pushed, so
 * restorePointer undoes it exactly once, whether the timer or the destructor gets there first.
 */
#include "fdemar.h"

#include "frmicon32.h"

#include "support/mdllangues.h"
#include "support/procedur.h"

#include "platform/formtable.h"
#include "platform/twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

// These object names must match the findChild lookups in the constructor, which use the returned
// labels without a null check.
const ControlSpec kControls[] = {
    {"lbl_Version", ControlKind::Label, 120, 120, 5715, 195},
    {"Label1", ControlKind::Label, 120, 2880, 5775, 255},
};

} // namespace

Fdemar::Fdemar(const SplashProgram& program, const LanguageFile& language, std::function<void()> loadMainWindow)
    : QDialog(nullptr, (program.taskBarButton ? Qt::Window : Qt::Tool) | Qt::FramelessWindowHint)
    , m_loadMainWindow(std::move(loadMainWindow))
{
    setObjectName(QStringLiteral("Fdemar"));
    setModal(true);
    setFixedSize(Twips::toPixels(kWidth), Twips::toPixels(kHeight));
    FormTable::build(this, kControls);
    m_lblVersion = findChild<QLabel*>(QStringLiteral("lbl_Version"));
    m_Label1 = findChild<QLabel*>(QStringLiteral("Label1"));
    // White version text over the dark top of the gradient and black wait text over the light
    // bottom, matching paintEvent.
    QPalette white = m_lblVersion->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    m_lblVersion->setPalette(white);
    QPalette black = m_Label1->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    m_Label1->setPalette(black);
    QFont italic = m_Label1->font();
    italic.setItalic(true);
    m_Label1->setFont(italic);
    m_Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_Timer1 = new QTimer(this);
    m_Timer1->setObjectName(QStringLiteral("Timer1"));
    m_Timer1->setInterval(kTimerInterval);
    connect(m_Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    // Centred on the primary screen's free area; with no screen the window stays where Qt places
    // it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Called last, because it writes to both labels and starts the timer, so all of them must
    // exist first.
    Form_Load(program, language);
}

Fdemar::~Fdemar()
{
    // Covers a splash destroyed before its timer fired; the flag in restorePointer keeps the
    // cursor from being restored twice.
    restorePointer();
}

void Fdemar::Form_Load(const SplashProgram& program, const LanguageFile& language)
{
    // Pushes an override cursor. m_hourglass, set just after, pairs it with exactly one
    // restoreOverrideCursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (program.takesProgramIcon)
        TakeProgramIcon(this);
    m_hourglass = true;
    m_Label1->setText(GetUiText(language, QStringLiteral("Mess"), QStringLiteral("M2")));
    m_lblVersion->setText(ReadIniVersion(QString()));
    m_Timer1->start();
}

void Fdemar::Timer1_Timer()
{
    // The main window's load may run the event loop: one tick only.
    m_Timer1->stop();
    // An empty loader is allowed; the splash then simply closes on the first tick.
    if (m_loadMainWindow)
        m_loadMainWindow();
    // Restored before accept, so the cursor is back before exec returns and the destructor finds
    // nothing left to undo.
    restorePointer();
    accept();
}

void Fdemar::restorePointer()
{
    if (!m_hourglass)
        return;
    m_hourglass = false;
    QApplication::restoreOverrideCursor();
}

void Fdemar::keyPressEvent(QKeyEvent* event)
{
    // No key closes the splash: only its timer does.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void Fdemar::paintEvent(QPaintEvent*)
{
    // The background picture: dark at the top under the version, light at
    // the bottom under the wait text.
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0.0, QColor(0x1f, 0x3a, 0x68));
    gradient.setColorAt(0.55, QColor(0x4f, 0x78, 0xb0));
    gradient.setColorAt(1.0, QColor(0xe4, 0xec, 0xf6));
    painter.fillRect(rect(), gradient);
    painter.setPen(QColor(0x1f, 0x3a, 0x68));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Fdemar::showSplash(const SplashProgram& program, const LanguageFile& language,
                        const std::function<void()>& loadMainWindow)
{
    // A stack object: exec runs a local event loop until Timer1_Timer accepts, and the destructor
    // runs before this returns.
    Fdemar splash(program, language, loadMainWindow);
    splash.exec();
}
