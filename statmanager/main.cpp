// stat: the statistics manager.

#include "statmanager/demarrage.h"
#include "statmanager/managerswitches.h"
#include "statmanager/startupwindows.h"

#include "platform/pinnedfont.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("stat"));
    PinnedFont::applyDialogFont();

    ManagerSettings settings;
    ManagerStartupWindows windows;
    Demarrage startup(settings, windows);
    if (startup.Main(ManagerSwitches::commandLineOf(app.arguments().mid(1))) != StartupOutcome::MainMenuShown)
        return 0;
    return app.exec();
}
