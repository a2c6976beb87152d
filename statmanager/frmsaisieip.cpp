/*
 * Builds the modal address-and-language dialog from a control table, fills its captions and
 * language list from the settings, and on OK writes the trimmed address and the language choice
 * back into those settings. The static saisieIP creates the dialog, presets the address already
 * selected, runs it modally and destroys it when exec returns. Cancel, Escape and the close button
 * only reject, so the settings stay as they were. The address box selects its whole text each time
 * it gets the focus.
 */
#include "frmsaisieip.h"

#include "statmanager/common/frmicon32.h"

#include "support/procedur.h"

#include "platform/formtable.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <memory>

namespace {

// The fields in the frame, captions on the left; OK then Cancel under it at the right.
const ControlSpec kControls[] = {
    {"Frame1", ControlKind::Frame, 120, 60, 4560, 1095},
    {"lblIP", ControlKind::Label, 120, 300, 1800, 195, {}, nullptr, "Frame1"},
    {"txtIP", ControlKind::TextBox, 2040, 255, 2400, 285, {}, nullptr, "Frame1"},
    {"lblLangues", ControlKind::Label, 120, 690, 1800, 195, {}, nullptr, "Frame1"},
    {"cmbLangue", ControlKind::ComboBox, 2040, 645, 2400, 315, {}, nullptr, "Frame1"},
    {"cmdOK", ControlKind::CommandButton, 2040, 1275, 1215, 375},
    {"cmdEchap", ControlKind::CommandButton, 3465, 1275, 1215, 375},
};

} // namespace

frmSaisieIP::frmSaisieIP(ManagerSettings& settings)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("frmSaisieIP"));
    setModal(true);
    // The twips sizes are turned into pixels once, and the size is fixed, so the dialog cannot be
    // resized.
    setFixedSize(Twips::toPixels(kWidth), Twips::toPixels(kHeight));
    FormTable::build(this, kControls);
    // These lookups only work after FormTable::build has made the controls; a name missing from
    // kControls would leave its pointer null.
    m_Frame1 = findChild<QGroupBox*>(QStringLiteral("Frame1"));
    m_lblIP = findChild<QLabel*>(QStringLiteral("lblIP"));
    m_txtIP = findChild<QLineEdit*>(QStringLiteral("txtIP"));
    m_lblLangues = findChild<QLabel*>(QStringLiteral("lblLangues"));
    m_cmbLangue = findChild<QComboBox*>(QStringLiteral("cmbLangue"));
    m_cmdOK = findChild<QPushButton*>(QStringLiteral("cmdOK"));
    m_cmdEchap = findChild<QPushButton*>(QStringLiteral("cmdEchap"));
    // The language wrapper needs the combo box, so it is made only after the box has been found.
    m_languages = std::make_unique<LanguageCombo>(m_cmbLangue);

    // Enter presses OK, Escape Cancel.
    m_cmdOK->setDefault(true);
    // Cancel never becomes the default button when it takes the focus, so Enter keeps pressing OK.
    m_cmdEchap->setAutoDefault(false);
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // reject ends exec without writing anything into the settings.
    connect(m_cmdEchap, &QPushButton::clicked, this, &QDialog::reject);
    // The filter lets eventFilter see the address box's focus-in events.
    m_txtIP->installEventFilter(this);
    setTabOrder(m_txtIP, m_cmbLangue);
    setTabOrder(m_cmbLangue, m_cmdOK);
    setTabOrder(m_cmdOK, m_cmdEchap);
    m_txtIP->setFocus();
    // The dialog is centred on the primary screen's free area; with no screen it stays where Qt
    // puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Form_Load comes last because it uses the labels, the buttons and m_languages set up above.
    Form_Load();
}

void frmSaisieIP::Form_Load()
{
    TakeProgramIcon(this);
    setWindowTitle(GetUiText(m_settings.texts, QStringLiteral("ABOUT"), QStringLiteral("Stat_appli")));
    m_lblIP->setText(GetUiText(m_settings.texts, QStringLiteral("Connect"), QStringLiteral("L1")) + QStringLiteral(" :"));
    m_lblLangues->setText(GetUiText(m_settings.texts, QStringLiteral("Connect"), QStringLiteral("L2")) + QStringLiteral(" :"));
    m_cmdOK->setText(GetUiText(m_settings.texts, QStringLiteral("Bouton"), QStringLiteral("OK")));
    m_cmdEchap->setText(GetUiText(m_settings.texts, QStringLiteral("Bouton"), QStringLiteral("Annuler")));
    m_languages->FillLanguageList(m_settings.language);
}

void frmSaisieIP::cmdOK_Click()
{
    m_settings.enteredAddress = m_txtIP->text().trimmed();
    // The address is stored before the language is confirmed, and accept closes the dialog only
    // after both steps.
    ConfirmLanguage(m_settings, m_languages->SelectedLanguageNumber(), false);
    accept();
}

void frmSaisieIP::changeEvent(QEvent* event)
{
    // Each time the dialog becomes active the focus goes back to the address box, and the filter
    // then selects its text.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_txtIP->setFocus(Qt::ActiveWindowFocusReason);
    QDialog::changeEvent(event);
}

bool frmSaisieIP::eventFilter(QObject* watched, QEvent* event)
{
    // Whenever the address box gets the focus its whole text is selected,
    // after the box has handled the event (a click would place the cursor).
    if (watched == m_txtIP && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(m_txtIP, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

void frmSaisieIP::saisieIP(ManagerSettings& settings, const QString& address)
{
    // The dialog has no parent, so this unique_ptr alone owns it and deletes it when saisieIP
    // returns, whether OK or Cancel was chosen.
    const std::unique_ptr<frmSaisieIP> form(new frmSaisieIP(settings));
    form->m_txtIP->setText(address);
    // The text is selected before exec, so typing at once replaces the preset address.
    form->m_txtIP->selectAll();
    form->exec();
}
