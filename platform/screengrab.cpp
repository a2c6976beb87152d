#include "screengrab.h"

#include <QAbstractItemView>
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

// A double click on row `row` of the first visible item view of that name.
void doubleClickRow(const QString& name, int row)
{
    for (QWidget* w : QApplication::allWidgets()) {
        auto* view = qobject_cast<QAbstractItemView*>(w);
        if (!view || view->objectName() != name || !view->isVisible() || !view->model())
            continue;
        const QModelIndex index = view->model()->index(row, 0);
        if (!index.isValid())
            return;
        view->setCurrentIndex(index);
        QWidget* viewport = view->viewport();
        const QPointF at = QRectF(view->visualRect(index)).center();
        const QPointF global = viewport->mapToGlobal(at);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                        QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        }
        return;
    }
}

// A left click on the first visible widget of that name; "name:row" double
// clicks that row of an item view.
void click(const QString& name)
{
    if (const qsizetype colon = name.indexOf(QLatin1Char(':')); colon > 0) {
        bool ok = false;
        const int row = name.mid(colon + 1).toInt(&ok);
        if (ok)
            doubleClickRow(name.left(colon), row);
        return;
    }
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
