#include "startupwindows.h"

#include "fdemar.h"
#include "frmsaisieip.h"

#include "support/mdlftp.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

void ManagerStartupWindows::showAddressDialog(ManagerSettings& settings, const QString& address)
{
    frmSaisieIP::saisieIP(settings, address);
}

void ManagerStartupWindows::showSplash(ManagerSettings& settings)
{
    Fdemar::showSplash(kManagerSplash, [this, &settings] { loadMainMenu(settings); });
}

void ManagerStartupWindows::showMainMenu(ManagerSettings& settings)
{
    if (!m_mainMenu)
        loadMainMenu(settings);
    m_mainMenu->show();
}

void ManagerStartupWindows::loadMainMenu(ManagerSettings& settings)
{
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("FSupVis"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QApplication::applicationName());
    QString source;
    if (TransferSettings.ftpHost.isEmpty())
        source = QStringLiteral("Local folder: ") + settings.dataFolder;
    else if (TransferSettings.httpMode)
        source = QStringLiteral("Statistics server over HTTP: ") + TransferSettings.ftpHost;
    else
        source = QStringLiteral("Statistics server over FTP: ") + TransferSettings.ftpHost;
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(new QLabel(source, window));
    m_mainMenu = window;
}
