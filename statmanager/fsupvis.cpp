/*
 * Builds the main menu from a control table and routes its seven buttons to Boutons_Click by
 * index. On load it connects to the server and shows only the entries whose data sources exist.
 * Clicks go to MenuTargets (viewers, configuration, export), the ACD submenu or the About box.
 * While the configuration handler runs the menu counts as busy, and a close asked meanwhile waits
 * in m_closeAsked until that handler ends. Two timers poll for Ctrl+F12, and closing shuts the
 * timers, the export window, the icon window and every other visible top-level window before
 * endProgram runs.
 */
#include "fsupvis.h"

#include "fmenuhvo.h"
#include "frmapropos.h"
#include "statmanager/common/frmicon32.h"
#include "menulook.h"
#include "menutargets.h"

#include "support/mdlftp.h"
#include "support/procedur.h"

#include "platform/asynckeystate.h"
#include "platform/formtable.h"
#include "platform/messagebox.h"
#include "platform/messageloop.h"
#include "platform/shellopen.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>

namespace {

// The code below finds controls by these names, so a button's "Boutons" suffix must match its
// entry index in kEntries. lblTravail and lblTravailAffiche sit in the same spot inside Picture1.
const ControlSpec kControls[] = {
    {"Boutons2", ControlKind::CommandButton, 360, 240, 375, 375},
    {"Label4", ControlKind::Label, 840, 360, 7935, 255},
    {"Boutons0", ControlKind::CommandButton, 360, 960, 375, 375},
    {"Label1", ControlKind::Label, 840, 1080, 7935, 255},
    {"Boutons1", ControlKind::CommandButton, 360, 1680, 375, 375},
    {"Label3", ControlKind::Label, 840, 1800, 7935, 255},
    {"Boutons4", ControlKind::CommandButton, 360, 2400, 375, 375},
    {"Label7", ControlKind::Label, 840, 2520, 7935, 255},
    {"Boutons3", ControlKind::CommandButton, 360, 3120, 375, 375},
    {"Label5", ControlKind::Label, 840, 3240, 7935, 255},
    {"Boutons5", ControlKind::CommandButton, 360, 3840, 375, 375},
    {"Label8", ControlKind::Label, 840, 3960, 7935, 255},
    {"Boutons10", ControlKind::CommandButton, 360, 4560, 375, 375},
    {"Label6", ControlKind::Label, 840, 4680, 7935, 255},
    {"Label2", ControlKind::Label, 3480, 2880, 2415, 735},
    {"Picture1", ControlKind::PictureBox, -240, 5055, 9750, 975},
    {"lblLibTravail", ControlKind::Label, 480, 360, 6135, 255, {}, nullptr, "Picture1"},
    {"lblTravail", ControlKind::Label, 585, 600, 9015, 255, {}, nullptr, "Picture1"},
    {"lblTravailAffiche", ControlKind::Label, 585, 600, 9015, 255, {}, nullptr, "Picture1"},
    {"Combo1", ControlKind::ComboBox, 0, 0, 1215, 315},
};

// The entries from the top: button index, its label, its icon.
struct Entry {
    int button;
    const char* label;
    QStyle::StandardPixmap icon;
};
// Each button is looked up as "Boutons" plus its index. The order of this table sets the tab
// order.
const Entry kEntries[] = {
    {kAcdEntry, "Label4", QStyle::SP_DirOpenIcon},
    {kLinesEntry, "Label1", QStyle::SP_FileDialogListView},
    {kCallsEntry, "Label3", QStyle::SP_FileDialogDetailedView},
    {kExportEntry, "Label7", QStyle::SP_DialogSaveButton},
    {kConfigEntry, "Label5", QStyle::SP_FileDialogContentsView},
    {kAboutEntry, "Label8", QStyle::SP_MessageBoxInformation},
    {kExitEntry, "Label6", QStyle::SP_DialogCloseButton},
};

// Shows the wait cursor for as long as the object lives and restores it in the destructor, even
// when the block is left early. Copying is blocked so the cursor is restored only once.
class WaitPointer {
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

} // namespace

FSupVis::FSupVis(ManagerSettings& settings, MenuTargets& targets, std::function<void()> endProgram)
    : QWidget(nullptr, Qt::Window)
    , m_settings(settings)
    , m_targets(targets)
    , m_endProgram(std::move(endProgram))
{
    setObjectName(QStringLiteral("FSupVis"));
    // Once a close is accepted, Qt deletes the window.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(Twips::toPixels(kWidth), Twips::toPixels(kHeight));
    FormTable::build(this, kControls);

    QWidget* previous = nullptr;
    for (const Entry& e : kEntries) {
        auto* button = findChild<QPushButton*>(QStringLiteral("Boutons%1").arg(e.button));
        auto* label = findChild<QLabel*>(QLatin1String(e.label));
        MenuLook::styleEntry(button, e.icon, label);
        m_Boutons.insert(e.button, button);
        m_labelOf.insert(e.button, label);
        // The index is captured by value, so each button's lambda keeps its own entry.
        connect(button, &QPushButton::clicked, this, [this, index = e.button] { Boutons_Click(index); });
        // Each button is chained after the one before it, so Tab follows the order of kEntries.
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }
    m_Label2 = findChild<QLabel*>(QStringLiteral("Label2"));
    m_Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_Label2->setWordWrap(true);
    MenuLook::whiteBand(findChild<QLabel*>(QStringLiteral("Picture1")));
    m_lblLibTravail = findChild<QLabel*>(QStringLiteral("lblLibTravail"));
    // The full text is kept for the windows that read it; the band shows the
    // abbreviated one, which reacts to the pointer.
    m_lblTravail = findChild<QLabel*>(QStringLiteral("lblTravail"));
    // The hidden label holds the full folder text that workFolder returns.
    m_lblTravail->hide();
    m_lblTravailAffiche = findChild<QLabel*>(QStringLiteral("lblTravailAffiche"));
    m_lblTravailAffiche->setCursor(Qt::PointingHandCursor);
    m_lblTravailAffiche->installEventFilter(this);
    m_Combo1 = findChild<QComboBox*>(QStringLiteral("Combo1"));
    // The combo box is never shown; refreshDataSources only uses it as a list.
    m_Combo1->hide();

    m_tmrScanTouche = new QTimer(this);
    // The key scan runs every 100 ms; after a Ctrl+F12 hit the 1000 ms timer pauses it.
    m_tmrScanTouche->setInterval(100);
    connect(m_tmrScanTouche, &QTimer::timeout, this, [this] { tmrScanTouche_Timer(); });
    m_tmrScanToucheE = new QTimer(this);
    m_tmrScanToucheE->setInterval(1000);
    connect(m_tmrScanToucheE, &QTimer::timeout, this, [this] { tmrScanToucheE_Timer(); });

    // Form_Load comes last because it uses the labels, the buttons and both timers.
    Form_Load();
}

QString FSupVis::workFolder() const
{
    return m_lblTravail->text();
}

void FSupVis::clearPleaseWait()
{
    m_Label2->clear();
}

void FSupVis::Form_Load()
{
    TakeProgramIcon(this);
    MenuLook::setBackgroundPicture(this, m_settings.logoFolder, QStringLiteral("stat_f1.bmp"));
    setMenuCaptions();
    StatTransfer& transfer = *m_settings.transfer;
    transfer.EnsureConnection(true);
    // With no FTP host the server counts as reachable without any connection; otherwise the result
    // of ConnectOrWarn decides.
    const bool serverOK = transfer.TransferSettings.ftpHost.isEmpty() || transfer.ConnectOrWarn();
    refreshDataSources(serverOK);
    // Four rounds of pending window messages are run before key tracking and the scan timer start.
    for (int i = 0; i < 4; ++i)
        MessageLoop::DoEvents();
    m_helpTopic = kHelpTopic;
    AsyncKeyState::startTracking();
    m_tmrScanTouche->start();
}

void FSupVis::setMenuCaptions()
{
    const MainMenuCaptions c = MainMenuCaptionsOf(m_settings);
    setWindowTitle(c.title);
    // Each entry's caption is used both as its button's tooltip and as the text of the label
    // beside it.
    const std::pair<int, QString> tips[] = {
        {kLinesEntry, c.lines},  {kCallsEntry, c.calls},       {kAcdEntry, c.acd},   {kConfigEntry, c.configuration},
        {kExportEntry, c.exportation}, {kAboutEntry, c.about}, {kExitEntry, c.exit},
    };
    for (const auto& [button, tip] : tips) {
        m_Boutons[button]->setToolTip(tip);
        m_labelOf[button]->setText(tip);
    }
}

void FSupVis::refreshDataSources(bool serverOK)
{
    // The four source-dependent buttons are hidden during the refresh, and each is shown again
    // only when its flag is set.
    for (int i : {kLinesEntry, kCallsEntry, kAcdEntry, kExportEntry})
        m_Boutons[i]->hide();
    ::refreshDataSources(m_settings, serverOK, ListControl(m_Combo1), m_sources);
    m_Boutons[kLinesEntry]->setVisible(m_sources.lines);
    m_Boutons[kCallsEntry]->setVisible(m_sources.calls);
    m_Boutons[kAcdEntry]->setVisible(m_sources.acd);
    m_Boutons[kExportEntry]->setVisible(m_sources.exportation);
    // The configuration entry is only ever hidden here, never shown again.
    if (m_sources.configHidden) {
        m_Boutons[kConfigEntry]->hide();
        m_labelOf[kConfigEntry]->hide();
    }
    m_lblLibTravail->setText(m_sources.workCaption);
    showWorkFolder(m_sources.workFolder);
}

void FSupVis::showWorkFolder(const QString& folder)
{
    m_lblTravail->setText(folder);
    m_lblTravailAffiche->setToolTip(folder);
    // The tooltip holds the full path and the band shows the shortened one; adjustSize makes the
    // label's hover area fit the new text.
    m_lblTravailAffiche->setText(AbbreviatedWorkFolder(folder));
    m_lblTravailAffiche->adjustSize();
}

void FSupVis::Boutons_Click(int index)
{
    // With no data folder and no FTP host, any entry whose index is below 4 is refused with a
    // warning and nothing opens.
    if (m_settings.dataFolder.isEmpty() && m_settings.transfer->TransferSettings.ftpHost.isEmpty() && index < 4) {
        MsgBox(NoDataSourceText(m_settings.language), Msg::vbExclamation, QStringLiteral("Info"));
        return;
    }
    switch (index) {
    case kLinesEntry: {
        WaitPointer wait;
        m_targets.LaunchLinesViewer(m_settings, this);
        break;
    }
    case kCallsEntry: {
        WaitPointer wait;
        m_targets.LaunchCallsViewer(m_settings, this);
        break;
    }
    case kAcdEntry: {
        // The submenu is built and the menu hidden while the wait cursor shows; the cursor is
        // restored before the submenu appears.
        FMenuHVO* submenu = nullptr;
        {
            WaitPointer wait;
            submenu = new FMenuHVO(m_settings, m_targets, this);
            hide();
        }
        submenu->show();
        break;
    }
    case kConfigEntry: {
        // m_busy is one higher for the whole case and goes back to its old value when the case's
        // block ends.
        const QScopedValueRollback<int> busy(m_busy, m_busy + 1);
        m_Label2->setText(GetUiText(m_settings.texts, QStringLiteral("Mess"), QStringLiteral("M2")));
        // The text is painted at once, so the wait message shows before the blocking configuration
        // call.
        m_Label2->repaint();
        int result = 0;
        {
            WaitPointer wait;
            result = m_targets.showConfiguration(m_settings, this);
        }
        // Only a result of 6 reloads the captions; the data sources are refreshed whatever the
        // result.
        if (result == 6)
            setMenuCaptions();
        {
            WaitPointer wait;
            refreshDataSources(true);
        }
        m_Label2->clear();
        // The menu is shown again after the configuration window closes.
        show();
        break;
    }
    case kExportEntry:
        // The export window shows the main menu again when it closes.
        m_targets.showExport(m_settings, this);
        hide();
        break;
    case kAboutEntry:
        frm_Apropos::showAbout(this, m_settings.texts);
        break;
    case kExitEntry:
        close();
        break;
    }
    // By this point the rollback has undone its step, so a close asked during the configuration
    // handler runs now. If this click was nested inside a busy one, m_busy is still above 0 and
    // the close waits longer.
    if (m_closeAsked && m_busy == 0) {
        m_closeAsked = false;
        close();
    }
}

void FSupVis::closeEvent(QCloseEvent* event)
{
    // Asked while a handler of the menu lets window messages run (the
    // listing after the configuration window): the menu closes when it is over.
    if (m_busy > 0) {
        m_closeAsked = true;
        // Ignoring the event keeps the window open until Boutons_Click handles the close it left
        // pending.
        event->ignore();
        return;
    }
    m_tmrScanTouche->stop();
    m_tmrScanToucheE->stop();
    // Closes the export window first, if it is still open.
    m_targets.closeExport();
    frmIcon32()->close();
    // Every other window of the manager closes with this one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
    event->accept();
    if (m_endProgram)
        m_endProgram();
}

void FSupVis::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        m_helpTopic = kHelpTopic;
        // When the menu becomes active again, the help topic is reset and the ACD button gets the
        // focus if it is shown.
        if (isVisible() && m_Boutons[kAcdEntry]->isVisible())
            m_Boutons[kAcdEntry]->setFocus();
    }
}

void FSupVis::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The outer size is capped after the base class has handled the resize.
    MenuLook::capOuterSize(this);
}

void FSupVis::keyPressEvent(QKeyEvent* event)
{
    // F1 opens help for the current topic; any other key goes to the base class.
    if (!MenuLook::openHelpOnF1(event, m_settings, m_helpTopic))
        QWidget::keyPressEvent(event);
}

bool FSupVis::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lblTravailAffiche) {
        // A copy of the font is changed and set back, so the underline follows the pointer
        // entering and leaving the band.
        QFont font = m_lblTravailAffiche->font();
        switch (event->type()) {
        case QEvent::Enter:
            font.setUnderline(true);
            m_lblTravailAffiche->setFont(font);
            break;
        case QEvent::Leave:
            font.setUnderline(false);
            m_lblTravailAffiche->setFont(font);
            break;
        case QEvent::MouseButtonRelease:
            // A release opens the full folder text, not the shortened one, and the event is
            // consumed.
            ShellOpen::open(m_lblTravail->text());
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FSupVis::tmrScanTouche_Timer()
{
    // The timer is stopped while the keys are read so no second tick overlaps this one, and it is
    // started again at the end unless there was a hit.
    m_tmrScanTouche->stop();
    // Keys pressed while another window was in front are read and dropped,
    // so that they do not count once this window comes to the front.
    const qint16 f12 = AsyncKeyState::read(Qt::Key_F12);
    const qint16 ctrl = AsyncKeyState::read(Qt::Key_Control);
    const qint16 f12Again = AsyncKeyState::read(Qt::Key_F12);
    const qint16 ctrlAgain = AsyncKeyState::read(Qt::Key_Control);
    // The settings file opens only when this window is visible and active, and IsCtrlF12 accepts
    // the four readings.
    if (isVisible() && QApplication::activeWindow() == this && IsCtrlF12(f12, ctrl, f12Again, ctrlAgain)) {
        ShellOpen::open(m_settings.configFile);
        // After a hit the scan rests for a second instead of 100 ms, so keys still held down do
        // not reopen the file at once.
        m_tmrScanToucheE->start();
        return;
    }
    m_tmrScanTouche->start();
}

void FSupVis::tmrScanToucheE_Timer()
{
    // Works as a one-shot: it stops itself and starts the 100 ms scan again.
    m_tmrScanToucheE->stop();
    m_tmrScanTouche->start();
}
