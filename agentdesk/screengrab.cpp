#include "screengrab.h"

#include "agentdesk/session/startup.h"

#include <QFile>
#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

void installScreenGrab()
{
    const QString path = qEnvironmentVariable("QRN_SCREEN_GRAB");
    if (path.isEmpty())
        return;
    bool ok = false;
    int ms = qEnvironmentVariableIntValue("QRN_SCREEN_GRAB_MS", &ok);
    if (!ok || ms < 0)
        ms = 8000;
    const QString control = qEnvironmentVariable("QRN_SCREEN_GRAB_CLICK");
    if (!control.isEmpty()) {
        QTimer::singleShot(qMax(0, ms - 3000), qApp, [control] {
            for (QWidget* w : QApplication::allWidgets()) {
                if (w->objectName() != control || !w->isVisible())
                    continue;
                const QPointF at = QRectF(w->rect()).center();
                const QPointF global = w->mapToGlobal(at);
                QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(w, &press);
                QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(w, &release);
                return;
            }
        });
    }
    QTimer::singleShot(ms, qApp, [path] {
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
        // The picture was all this run was for: the program ends as its quit
        // sequence ends it.
        endProcess(0);
    });
}
