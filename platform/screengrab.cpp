#include "screengrab.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

// A left click on the first visible widget of that name.
void click(const QString& name)
{
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() != name || !w->isVisible())
            continue;
        const QPointer<QWidget> target(w);
        const QPointF at = QRectF(w->rect()).center();
        const QPointF global = w->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        if (!target)
            return;
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
        return;
    }
}

} // namespace

void installScreenGrab(std::function<void()> finish)
{
    const QString path = qEnvironmentVariable("QRN_SCREEN_GRAB");
    if (path.isEmpty())
        return;
    bool ok = false;
    int ms = qEnvironmentVariableIntValue("QRN_SCREEN_GRAB_MS", &ok);
    if (!ok || ms < 0)
        ms = 8000;
    const QStringList clicks = qEnvironmentVariable("QRN_SCREEN_GRAB_CLICK").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!clicks.isEmpty())
        QTimer::singleShot(qMax(0, ms - 2000), qApp, [clicks] {
            for (const QString& name : clicks)
                click(name.trimmed());
        });
    QTimer::singleShot(ms, qApp, [path, finish] {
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
        if (finish)
            finish();
    });
}
