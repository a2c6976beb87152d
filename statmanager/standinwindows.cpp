/*
 * Fills the start-up steps with basic windows: a plain input box for the server address, a splash
 * that does nothing, and a main window that only names the data source start-up chose. Each step
 * reads or writes only the settings it is given and the global transfer settings.
 */
#include "standinwindows.h"

#include "support/mdlftp.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

void StandInStartupWindows::showAddressDialog(ManagerSettings& settings, const QString& address)
{
    bool ok = false;
    const QString entered = QInputDialog::getText(nullptr, QApplication::applicationName(),
                                                  QStringLiteral("Statistics server address:"), QLineEdit::Normal,
                                                  address, &ok);
    // A cancel gives an empty address, and so does an accepted box that is blank or holds only
    // spaces.
    settings.enteredAddress = ok ? entered.trimmed() : QString();
}

void StandInStartupWindows::showSplash(ManagerSettings&)
{
}

void StandInStartupWindows::showMainMenu(ManagerSettings& settings)
{
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("FSupVis"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QApplication::applicationName());
    QString source;
    // An empty server address means local mode. Otherwise httpMode chooses the wording.
    if (TransferSettings.ftpHost.isEmpty())
        source = QStringLiteral("Local folder: ") + settings.dataFolder;
    else if (TransferSettings.httpMode)
        source = QStringLiteral("Statistics server over HTTP: ") + TransferSettings.ftpHost;
    else
        source = QStringLiteral("Statistics server over FTP: ") + TransferSettings.ftpHost;
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(new QLabel(source, window));
    window->show();
}
