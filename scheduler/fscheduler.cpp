/*
 * Builds the scheduler window from control specs sized in twips and wires it to the PrintSchedule,
 * the tray icon and the session manager. Form_Load must run after construction. It takes the
 * single-instance marker, reads the settings and loads the language, then refreshes the texts the
 * constructor set, starts the schedule and hides into the tray. Minimising and closing send the
 * window back to the tray, or minimise it where there is none. The program ends only through
 * m_end, called from the kill button, the schedule's printingStopped signal or the end of the
 * session.
 */
#include "fscheduler.h"

#include "constscheduler.h"
#include "printschedule.h"
#include "schedulerconfig.h"

#include "statmanager/common/autoprintstore.h"
#include "support/mdllangues.h"
#include "support/procedur.h"

#include "platform/formtable.h"
#include "platform/messagebox.h"
#include "platform/singleinstance.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>

namespace {

constexpr int kWidth = 5055;  // twips
constexpr int kHeight = 4620; // twips
// The tip shows what the tray record's 64-character field holds before its NUL.
constexpr int kTipLength = 63;

// Positions and sizes are in twips. Each control gets its first field as its name, which the
// constructor then finds with findChild.
const ControlSpec kControls[] = {
    {"picIcon", ControlKind::PictureBox, 60, 60, 495, 495},
    {"Bt_Kill", ControlKind::CommandButton, 1320, 45, 2895, 255, {}, "&Désactiver"},
    {"Label3", ControlKind::Label, 600, 360, 4335, 255, ihmText("Stat-A", "F2")},
    {"List4", ControlKind::ListBox, 120, 720, 4815, 3660},
};

} // namespace

// The pictures live in a static library: their resource is registered here.
static QIcon schedulerIcon()
{
    Q_INIT_RESOURCE(scheduler);
    return QIcon(QStringLiteral(":/scheduler/horlane.svg"));
}

QString Fscheduler::caption()
{
    return QStringLiteral("Scheduler");
}

Fscheduler::Fscheduler(PrintSchedule& schedule, bool trayAvailable, QWidget* parent)
    // Above every window, with no button in the task bar, no maximise button.
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_schedule(schedule)
    , m_trayAvailable(trayAvailable)
    // Ended without asking the windows: a quit would ask them to close,
    // and this window never closes.
    , m_end([] { QCoreApplication::exit(0); })
{
    setObjectName(QStringLiteral("Fscheduler"));
    setWindowTitle(caption());
    setWindowIcon(schedulerIcon());
    setFixedSize(Twips::toPixels(kWidth), Twips::toPixels(kHeight));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    setAutoFillBackground(true);

    // m_language is still default-constructed here. Form_Load sets Label3's text and the Show
    // entry again once the language file is loaded.
    FormTable::build(this, kControls, [this](const TextRef& ref) {
        return GetUiText(m_language, QLatin1String(ref.section), QLatin1String(ref.key));
    });
    auto* picture = findChild<QLabel*>(QStringLiteral("picIcon"));
    // The window icon is drawn at the label's size.
    picture->setPixmap(windowIcon().pixmap(picture->size()));
    Bt_Kill = findChild<QPushButton*>(QStringLiteral("Bt_Kill"));
    // Hidden until Form_Load reads the Kill setting.
    Bt_Kill->hide();
    connect(Bt_Kill, &QPushButton::clicked, this, [this] { m_end(); });
    Label3 = findChild<QLabel*>(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    QFont underlined = Label3->font();
    underlined.setUnderline(true);
    Label3->setFont(underlined);
    List4 = findChild<QListWidget*>(QStringLiteral("List4"));
    List4->setEnabled(false);
    List4->setSelectionMode(QAbstractItemView::NoSelection);

    // The status bar along the bottom edge, never written; the list ends above it.
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    const int statusHeight = status->sizeHint().height();
    status->setGeometry(0, height() - statusHeight, width(), statusHeight);
    // qMin only ever shrinks the list, and only when its height in twips would run under the
    // status bar.
    List4->resize(List4->width(), qMin(List4->height(), status->y() - List4->y()));

    m_tray = new QSystemTrayIcon(windowIcon(), this);
    auto* menu = new QMenu(this);
    m_show = menu->addAction(GetUiText(m_language, QStringLiteral("Horlane"), QStringLiteral("Show")));
    connect(m_show, &QAction::triggered, this, &Fscheduler::showFromTray);
    m_tray->setContextMenu(menu);
    // Every activation reaches Form_MouseMove, which acts only on a double click.
    connect(m_tray, &QSystemTrayIcon::activated, this, &Fscheduler::Form_MouseMove);

    connect(&m_schedule, &PrintSchedule::displayChanged, this, &Fscheduler::showDisplayList);
    connect(&m_schedule, &PrintSchedule::printingStopped, this, [this] {
        retirerIconeBarre();
        m_end();
    });
    // Through this connection sessionEnding can refuse the end of the session.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &Fscheduler::commitData);
}

Fscheduler::~Fscheduler() = default;

void Fscheduler::setEnd(std::function<void()> end)
{
    m_end = std::move(end);
}

Fscheduler::Load Fscheduler::Form_Load(SingleInstance& marker)
{
    // A second instance returns before reading any setting or touching the tray.
    if (!marker.tryTake())
        return Load::AlreadyRunning;
    m_configFile = schedulerConfigPath();
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // The kill button's visibility is set before the printing check, so it is decided even when
    // PrintingNotAllowed is returned.
    Bt_Kill->setVisible(killButtonShown(LitFileInit(m_configFile, QStringLiteral("HORLANE"), QStringLiteral("Kill"), QStringLiteral("0"))));
    if (!AutoPrint::printingAllowed())
        return Load::PrintingNotAllowed;

    m_language = LoadLanguageFile(languageFileOf(LitFileInit(m_configFile, QStringLiteral("CONFIG"), QStringLiteral("Langue"), QStringLiteral("0"))));
    Label3->setText(GetUiText(m_language, QStringLiteral("Stat-A"), QStringLiteral("F2")));
    m_show->setText(GetUiText(m_language, QStringLiteral("Horlane"), QStringLiteral("Show")));
    // The icon is added even without a notification area; in that case the window is also shown.
    ajouterIconeBarre();
    m_schedule.start();
    if (m_trayAvailable)
        hide();
    else
        show();
    return Load::Running;
}

void Fscheduler::ajouterIconeBarre()
{
    m_tray->setToolTip(Label3->text().left(kTipLength));
    m_tray->show();
}

void Fscheduler::retirerIconeBarre()
{
    m_tray->hide();
}

void Fscheduler::Form_MouseMove(QSystemTrayIcon::ActivationReason reason)
{
    // A left double click; the platforms deliver no right double click.
    if (reason == QSystemTrayIcon::DoubleClick)
        showFromTray();
}

void Fscheduler::showFromTray()
{
    // showNormal also undoes a minimised state; raise and activateWindow then bring the window to
    // the front.
    showNormal();
    retirerIconeBarre();
    raise();
    activateWindow();
}

void Fscheduler::hideInTray()
{
    if (!m_trayAvailable)
        return;
    hide();
    ajouterIconeBarre();
}

void Fscheduler::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void Fscheduler::Form_Resize()
{
    // Only a minimise with a tray available moves the window; every other state change is ignored.
    if (!isMinimized() || !m_trayAvailable)
        return;
    hideInTray();
    // The minimised flag is cleared after hiding, so showFromTray brings the window back at normal
    // size.
    setWindowState(windowState() & ~Qt::WindowMinimized);
}

void Fscheduler::closeEvent(QCloseEvent* event)
{
    // Closing the window never ends the program: it goes back to the tray
    // (or down to the task bar where there is no notification area).
    event->ignore();
    if (m_trayAvailable)
        hideInTray();
    else
        showMinimized();
}

bool Fscheduler::sessionEnding()
{
    // With nothing in the run list, the session may end without a question.
    if (m_schedule.runList().isEmpty())
        return true;
    // L1 and L2 form two lines of the question, joined by CR LF.
    const QString question = GetUiText(m_language, QStringLiteral("Horlane"), QStringLiteral("L1")) + QStringLiteral("\r\n")
                             + GetUiText(m_language, QStringLiteral("Horlane"), QStringLiteral("L2"));
    if (MsgBox(question, Msg::vbYesNo | Msg::vbInformation, caption()) == Msg::vbYes)
        return true;
    hideInTray();
    return false;
}

void Fscheduler::commitData(QSessionManager& manager)
{
    // Without leave to ask, the question cannot be put: the program ends
    // with the session.
    if (!m_schedule.runList().isEmpty() && !manager.allowsInteraction()) {
        m_end();
        return;
    }
    // With interaction allowed, or with an empty run list, sessionEnding decides: true releases
    // the session and ends the program, false cancels the session's end.
    if (sessionEnding()) {
        manager.release();
        m_end();
    } else {
        manager.cancel();
    }
}

void Fscheduler::showDisplayList()
{
    List4->clear();
    for (const DisplayLine& line : m_schedule.displayList()) {
        auto* item = new QListWidgetItem(line.text, List4);
        // The items are only checkable, not enabled or selectable, so together with the disabled
        // list the user cannot change the marks.
        item->setFlags(Qt::ItemIsUserCheckable);
        item->setCheckState(line.checked ? Qt::Checked : Qt::Unchecked);
    }
    // Leaves no current row, so no item shows as current.
    List4->setCurrentRow(-1);
}
