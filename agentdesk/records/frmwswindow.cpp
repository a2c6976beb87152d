/*
 * Builds a fixed-size test dialog from a table of controls, finds each control by its object name
 * and wires its three buttons to the client it is given. Numbering and Directory stay disabled
 * until Connect succeeds. Each click then calls the client synchronously and shows the answer in a
 * message box or in the results list. The window holds only a reference to the client, so the
 * client must outlive it.
 */
#include "frmwswindow.h"

#include "recordswindows.h"

#include "platform/formtable.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace {

// The constructor looks up each control by the name given here, so a name that matches no built
// child leaves that control's pointer null.
const ControlSpec kControls[] = {
    {"txtAddr", ControlKind::TextBox, 240, 240, 3000, 315},
    {"txtPoste", ControlKind::TextBox, 3360, 240, 1200, 315},
    {"txtPass", ControlKind::TextBox, 4680, 240, 1800, 315},
    {"cmdConnect", ControlKind::CommandButton, 6600, 200, 1800, 400, {}, "Connect"},
    {"txtTel", ControlKind::TextBox, 240, 840, 3000, 315},
    {"cmdNumbering", ControlKind::CommandButton, 3360, 800, 1800, 400, {}, "Numbering"},
    {"txtNom", ControlKind::TextBox, 240, 1440, 3000, 315},
    {"cmdDirectory", ControlKind::CommandButton, 3360, 1400, 3600, 400, {}, "Directory"},
    {"txtSession", ControlKind::TextBox, 240, 2040, 8160, 315},
    {"lstResults", ControlKind::ListBox, 240, 2640, 16305, 4440},
};

template <typename T>
T* control(QWidget* form, const char* name)
{
    // findChild searches all descendants by object name and returns null when none matches.
    return form->findChild<T*>(QLatin1String(name));
}

} // namespace

frmWSWindow::frmWSWindow(WebServiceClient& client, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_client(client)
{
    setObjectName(QStringLiteral("frmWS"));
    setWindowTitle(QStringLiteral("frmWS"));
    FormTable::place(this, 0, 0, kLargeur, kHauteur);
    // This runs after place() so that size() already holds the form's dimensions; it then stops
    // the user from resizing the dialog.
    setFixedSize(size());
    FormTable::build(this, kControls);
    txtAddr = control<QLineEdit>(this, "txtAddr");
    txtPoste = control<QLineEdit>(this, "txtPoste");
    txtPass = control<QLineEdit>(this, "txtPass");
    cmdConnect = control<QPushButton>(this, "cmdConnect");
    txtTel = control<QLineEdit>(this, "txtTel");
    cmdNumbering = control<QPushButton>(this, "cmdNumbering");
    txtNom = control<QLineEdit>(this, "txtNom");
    cmdDirectory = control<QPushButton>(this, "cmdDirectory");
    txtSession = control<QLineEdit>(this, "txtSession");
    lstResults = control<QListWidget>(this, "lstResults");

    txtPoste->setText(QStringLiteral("100"));
    txtSession->setReadOnly(true);
    // Both buttons need the session and service addresses that only a successful initWS provides.
    cmdNumbering->setEnabled(false);
    cmdDirectory->setEnabled(false);
    connect(cmdConnect, &QPushButton::clicked, this, [this] { cmdConnect_Click(); });
    connect(cmdNumbering, &QPushButton::clicked, this, [this] { cmdNumbering_Click(); });
    connect(cmdDirectory, &QPushButton::clicked, this, [this] { cmdDirectory_Click(); });

    // primaryScreen() can be null when no screen is present; the window then keeps its default
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void frmWSWindow::cmdConnect_Click()
{
    const bool connected = m_client.initWS(txtAddr->text(), txtPoste->text(), txtPass->text());
    // A failed connect disables both buttons again, even after an earlier success.
    cmdNumbering->setEnabled(connected);
    cmdDirectory->setEnabled(connected);
    if (connected)
        txtSession->setText(m_client.IDSessionWS());
    else
        MsgBox(QString::number(m_client.numLastErr()));
}

void frmWSWindow::cmdNumbering_Click()
{
    MsgBox(m_client.getDialing(txtTel->text()));
}

void frmWSWindow::cmdDirectory_Click()
{
    // The button stays greyed and the wait cursor stays on while the search blocks. It then shows
    // the elapsed time in its caption, e.g. "Directory - 250ms".
    cmdDirectory->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QElapsedTimer elapsed;
    elapsed.start();
    const QStringList texts = m_client.getListeNoms(txtNom->text());
    // The list is cleared only after the search returns, so the old results stay visible until
    // then. A search with no match shows one empty row.
    lstResults->clear();
    lstResults->addItems(texts);
    cmdDirectory->setText(QStringLiteral("Directory - %1ms").arg(elapsed.elapsed()));
    cmdDirectory->setEnabled(true);
    QApplication::restoreOverrideCursor();
}
