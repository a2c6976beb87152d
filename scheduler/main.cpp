// Horlane: the print scheduler.

#include "scheduler/constscheduler.h"
#include "scheduler/fscheduler.h"
#include "scheduler/printschedule.h"

#include "platform/pinnedfont.h"
#include "platform/platformstate.h"
#include "platform/screengrab.h"
#include "platform/singleinstance.h"
#include "platform/windowsystem.h"

#include <QApplication>
#include <QDateTime>

#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PlatformState platform;
    QApplication::setApplicationName(QStringLiteral("Horlane"));
    // The window hides in the tray; only the schedule, the kill button and
    // the session's end end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    PinnedFont::applyDialogFont();
    WindowSystem::followWindowManagerPlaces();
    installScreenGrab([] { _exit(0); });

    PrintSchedule schedule([] { return QDateTime::currentDateTime(); }, lancerImpression);
    Fscheduler window(schedule);
    SingleInstance marker(Fscheduler::caption());
    if (window.Form_Load(marker) != Fscheduler::Load::Running)
        return 0;
    return app.exec();
}
