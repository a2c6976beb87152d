// Imprelo: prints the reports of one print job, given as the program's
// arguments, and ends. It shows no window; without a display it runs on the
// offscreen platform.

#include "autoprint/printrun.h"

#include "support/mdlftp.h"

#include "platform/pinnedfont.h"
#include "platform/platformstate.h"
#include "platform/windowsystem.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PlatformState platform;
    QApplication::setApplicationName(QStringLiteral("Imprelo"));
    PinnedFont::applyDialogFont();
    WindowSystem::followWindowManagerPlaces();

    // The scheduler passes the job text as one argument; a job typed by hand
    // in several arguments reads the same.
    const QString jobText = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    StatTransfer transfer;
    std::optional<Notifier::Answering> boxes;
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        boxes.emplace(Imprelo::SelfClosingBoxes(transfer));

    Imprelo::RunEnd end = Imprelo::RunEnd::Failed;
    try {
        end = Imprelo::RunPrintJob(jobText, transfer);
    } catch (const std::exception&) {
        end = Imprelo::RunEnd::Failed;
    }
    if (end == Imprelo::RunEnd::Failed) {
        // The document begun is abandoned: nothing more goes to the printer.
        std::fflush(stderr);
        std::_Exit(Imprelo::exitCodeOf(end));
    }
    return Imprelo::exitCodeOf(end);
}
