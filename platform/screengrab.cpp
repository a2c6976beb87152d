#include "screengrab.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

void installScreenGrab(std::function<void()> end, std::function<void()> prepare)
{
    const QString path = qEnvironmentVariable("QRN_SCREEN_GRAB");
    if (path.isEmpty())
        return;
    bool ok = false;
    int ms = qEnvironmentVariableIntValue("QRN_SCREEN_GRAB_MS", &ok);
    if (!ok || ms < 0)
        ms = 8000;
    if (prepare)
        QTimer::singleShot(qMax(0, ms - 2000), qApp, std::move(prepare));
    QTimer::singleShot(ms, qApp, [path, end = std::move(end)] {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        // Written whole under another name first, so that a reader never
        // sees half a picture.
        const QString part = path + QStringLiteral(".part");
        if (screen->grabWindow(0).save(part, "PNG")) {
            QFile::remove(path);
            QFile::rename(part, path);
        }
        // The picture was all this run was for.
        if (end)
            end();
    });
}
