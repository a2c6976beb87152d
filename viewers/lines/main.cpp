// voie: the lines statistics viewer, started by the statistics manager.

#include "viewers/lines/ftauxvoie.h"
#include "viewers/lines/linesstartup.h"

#include "statmanager/common/fdemar.h"

#include "viewers/common/viewerside.h"

#include "platform/pinnedfont.h"
#include "platform/platformstate.h"
#include "platform/screengrab.h"
#include "platform/windowsystem.h"

#include <QApplication>

#include <memory>

#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PlatformState platform;
    QApplication::setApplicationName(QStringLiteral("voie"));
    PinnedFont::applyDialogFont();
    WindowSystem::followWindowManagerPlaces();
    // The screen-grab hook ends the process with _exit, which skips static destructors and Qt's
    // normal shutdown.
    installScreenGrab([] { _exit(0); });

    LinesProgram program;
    StartLinesViewer(program, app.arguments().mid(1));
    // The window lives until the close's handshake ends the program.
    FTauxVoie* window = nullptr;
    bool loaded = false;
    // The window is built and loaded inside the splash callback, so Form_Load runs while the
    // splash is on screen. loaded stays false unless Form_Load reports success.
    Fdemar::showSplash(SplashProgram{false}, program.languageFile, [&] {
        window = new FTauxVoie(program);
        loaded = window->Form_Load();
    });
    // When the load fails, main returns 0 without ever starting the event loop.
    if (!loaded)
        return 0;
    window->showLoaded();
    // The close's handshake is tied to windowTag before app.exec starts the event loop.
    ViewerSide::endWithManager(window, program.windowTag);
    return app.exec();
}
