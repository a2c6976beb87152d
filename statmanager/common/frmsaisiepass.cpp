/*
 * Implements the modal password dialog and its static entry points. saisiePass builds a fresh
 * dialog, fills in its four texts, runs it and returns m_result. The two button handlers set that
 * result: the typed text on OK, "-1" on Cancel. A close through the frame sets nothing, so the
 * result cleared beforehand comes back empty. ask lets a supplied prompt answer instead of the
 * dialog.
 */
#include "frmsaisiepass.h"

#include "frmicon32.h"

#include "platform/formtable.h"
#include "platform/messageloop.h"
#include "platform/twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// These object names must match the findChild lookups in the constructor.
const ControlSpec kControls[] = {
    {"lblLibPass", ControlKind::Label, 240, 240, 1800, 195},
    {"txtPass", ControlKind::TextBox, 2160, 240, 2535, 285},
    {"cmdCancel", ControlKind::CommandButton, 240, 720, 2055, 375},
    {"cmdOK", ControlKind::CommandButton, 2640, 720, 2055, 375},
};

} // namespace

frmSaisiePass::frmSaisiePass()
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSaisiePass"));
    setModal(true);
    setFixedSize(Twips::toPixels(kWidth), Twips::toPixels(kHeight));
    FormTable::build(this, kControls);
    m_lblLibPass = findChild<QLabel*>(QStringLiteral("lblLibPass"));
    m_txtPass = findChild<QLineEdit*>(QStringLiteral("txtPass"));
    m_txtPass->setEchoMode(QLineEdit::Password);
    m_cmdCancel = findChild<QPushButton*>(QStringLiteral("cmdCancel"));
    m_cmdOK = findChild<QPushButton*>(QStringLiteral("cmdOK"));
    // Only OK answers Enter; Cancel never becomes the default button, even when it has focus.
    m_cmdCancel->setAutoDefault(false);
    m_cmdOK->setDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Form_Load();
}

void frmSaisiePass::Form_Load()
{
    TakeProgramIcon(this);
}

void frmSaisiePass::cmdOK_Click()
{
    m_result = m_txtPass->text();
    accept();
}

void frmSaisiePass::cmdCancel_Click()
{
    m_result = QStringLiteral("-1");
    reject();
}

void frmSaisiePass::keyPressEvent(QKeyEvent* event)
{
    // Escape presses Cancel; the frame's close leaves the result empty.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_cmdCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

QString frmSaisiePass::saisiePass(const QString& fCaption, const QString& LibSaisie, const QString& btnOK,
                                  const QString& btnCancel)
{
    frmSaisiePass form;
    // Cleared so that a close through the frame, which runs neither button handler, yields the
    // empty text.
    form.m_result.clear();
    form.setWindowTitle(fCaption);
    form.m_lblLibPass->setText(LibSaisie);
    form.m_cmdCancel->setText(btnCancel);
    form.m_cmdOK->setText(btnOK);
    form.m_txtPass->clear();

    // The arrow overrides any wait cursor a caller has pushed, such as the splash's, while the
    // user types. It is popped once pending events have run after exec.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    form.exec();
    MessageLoop::DoEvents();
    QApplication::restoreOverrideCursor();
    return form.m_result;
}

QString frmSaisiePass::ask(const PasswordPrompt& prompt, const Call& call)
{
    // When prompt tests false, the real window is shown with the call's caption, prompt and button
    // texts.
    return prompt ? prompt(call) : saisiePass(call.caption, call.prompt, call.okCaption, call.cancelCaption);
}
