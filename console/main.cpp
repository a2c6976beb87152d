// suvelo: the supervisor console.

#include "console/suvelo.h"

#include "platform/pinnedfont.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("suvelo"));
    PinnedFont::applyDialogFont();

    Suvelo console;
    const ConsoleOutcome outcome = console.Main(app.arguments().mid(1).join(QLatin1Char(' ')));
    if (outcome == ConsoleOutcome::UnknownLanguage)
        return 1;
    if (outcome == ConsoleOutcome::AlreadyRunning)
        return 0;

    // The process lives on its windows; when start-up left none open there
    // is nothing to run.
    bool windowShown = false;
    for (const QWidget* w : QApplication::topLevelWidgets())
        windowShown = windowShown || w->isVisible();
    if (!windowShown)
        return 0;
    return app.exec();
}
