/*
 * Builds the ACD submenu from a table of twip-placed controls, then pairs each of its five buttons
 * with a label, an icon, a text and a click handler through one table of entries. Boutons_Click
 * sends a button number to the viewers, to the automatic-printing windows (hiding the submenu
 * first) or back to the main menu. Closing the window by any route clears the main menu's
 * please-wait label and shows the main menu again, and F1 opens the help topic set when the
 * captions load.
 */
#include "fmenuhvo.h"

#include "fsupvis.h"
#include "menulook.h"
#include "menutargets.h"

#include "support/mcustomicon.h"
#include "support/procedur.h"

#include "platform/formtable.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

const ControlSpec kControls[] = {
    {"Boutons1", ControlKind::CommandButton, 360, 240, 375, 375},
    {"Label1", ControlKind::Label, 840, 360, 7500, 255},
    {"Boutons3", ControlKind::CommandButton, 360, 960, 375, 375},
    {"Label3", ControlKind::Label, 840, 1080, 7500, 255},
    {"Boutons0", ControlKind::CommandButton, 360, 1680, 375, 375},
    {"Label0", ControlKind::Label, 840, 1800, 7500, 255},
    {"Boutons2", ControlKind::CommandButton, 360, 2400, 375, 375},
    {"Label2", ControlKind::Label, 840, 2520, 7500, 255},
    {"Boutons9", ControlKind::CommandButton, 360, 3120, 375, 375},
    {"lblRetour", ControlKind::Label, 840, 3240, 7500, 255},
    {"Picture1", ControlKind::PictureBox, 0, 5040, 9750, 975},
};

// The entries from the top: button, its label, its text, its icon.
struct Entry {
    int button;
    const char* label;
    TextRef text;
    QStyle::StandardPixmap icon;
};
// The order here is the order of the tab chain and of the captions. The number is both the suffix
// of the button's name in kControls and the case that Boutons_Click takes, so the tables and the
// switch must stay in step.
const Entry kEntries[] = {
    {1, "Label1", ihmText("FMenuHVO", "ACD2"), QStyle::SP_FileDialogDetailedView},
    {3, "Label3", ihmText("Stat-A", "F1"), QStyle::SP_FileDialogContentsView},
    {0, "Label0", ihmText("FMenuHVO", "ACD1"), QStyle::SP_FileDialogListView},
    {2, "Label2", ihmText("Stat-A", "F0"), QStyle::SP_FileDialogInfoView},
    {FMenuHVO::kBackEntry, "lblRetour", ihmText("FMenuHVO", "Retour"), QStyle::SP_ArrowBack},
};

QString textOf(const LanguageFile& language, const TextRef& ref)
{
    return GetUiText(language, QLatin1String(ref.section), QLatin1String(ref.key));
}

} // namespace

FMenuHVO::FMenuHVO(ManagerSettings& settings, MenuTargets& targets, FSupVis* mainMenu)
    : QWidget(nullptr, Qt::Window)
    , m_settings(settings)
    , m_targets(targets)
    , m_mainMenu(mainMenu)
{
    setObjectName(QStringLiteral("FMenuHVO"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the submenu never counts toward quitting when the last window closes; closeEvent
    // brings the main menu back instead.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(Twips::toPixels(kWidth), Twips::toPixels(kHeight));
    FormTable::build(this, kControls);
    MenuLook::whiteBand(findChild<QLabel*>(QStringLiteral("Picture1")));

    QWidget* previous = nullptr;
    for (const Entry& e : kEntries) {
        auto* button = findChild<QPushButton*>(QStringLiteral("Boutons%1").arg(e.button));
        MenuLook::styleEntry(button, e.icon, findChild<QLabel*>(QLatin1String(e.label)));
        m_Boutons.insert(e.button, button);
        connect(button, &QPushButton::clicked, this, [this, index = e.button] { Boutons_Click(index); });
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }
    Form_Load();
}

void FMenuHVO::Form_Load()
{
    CustomizationSetFrmIcon(this, m_mainMenu);
    MenuLook::setBackgroundPicture(this, m_settings.logoFolder, QStringLiteral("stat_f2.bmp"));
    setMenuCaptions();
}

void FMenuHVO::setMenuCaptions()
{
    for (const Entry& e : kEntries)
        findChild<QLabel*>(QLatin1String(e.label))->setText(textOf(m_settings.texts, e.text));
    setWindowTitle(GetUiText(m_settings.texts, QStringLiteral("FMenuHVO"), QStringLiteral("Form")));
    m_helpTopic = kHelpTopic;
    // Each button's tool tip repeats its label, so this loop must follow the one that fills the
    // labels.
    for (const Entry& e : kEntries)
        m_Boutons[e.button]->setToolTip(findChild<QLabel*>(QLatin1String(e.label))->text());
}

void FMenuHVO::Boutons_Click(int index)
{
    // The wait cursor is pushed once and popped once on every path. The back entry pops it before
    // close(), so closeEvent and the main menu it shows run with the normal cursor, and then
    // returns to skip the pop at the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    switch (index) {
    case 0:
        m_targets.LaunchGroupsViewer(m_settings, this);
        break;
    case 1:
        m_targets.LaunchAgentsViewer(m_settings, this);
        break;
    case 2:
        // The two automatic-printing entries hide the submenu before opening their window, which
        // shows the submenu again when it closes; the viewers leave the submenu on screen.
        hide();
        m_targets.showGroupsAutoPrint(m_settings, this);
        break;
    case 3:
        hide();
        m_targets.showAgentsAutoPrint(m_settings, this);
        break;
    case kBackEntry:
        QApplication::restoreOverrideCursor();
        close();
        return;
    }
    QApplication::restoreOverrideCursor();
}

void FMenuHVO::closeEvent(QCloseEvent* event)
{
    if (m_mainMenu) {
        m_mainMenu->clearPleaseWait();
        m_mainMenu->show();
    }
    event->accept();
}

void FMenuHVO::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // On each activation the focus goes back to button 1, the top entry, as long as that button is
    // shown.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() && m_Boutons[1]->isVisible())
        m_Boutons[1]->setFocus();
}

void FMenuHVO::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    MenuLook::capOuterSize(this);
}

void FMenuHVO::keyPressEvent(QKeyEvent* event)
{
    if (!MenuLook::openHelpOnF1(event, m_settings, m_helpTopic))
        QWidget::keyPressEvent(event);
}
