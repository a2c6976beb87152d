#include "screengrab.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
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

// The visible widget of that name nearest the screen's top-left corner
// (rows first); null when none shows.
QWidget* topLeftNamed(const QString& name)
{
    QWidget* best = nullptr;
    QPoint bestAt;
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() != name || !w->isVisible())
            continue;
        const QPoint at = w->mapToGlobal(QPoint(0, 0));
        if (!best || at.y() < bestAt.y() || (at.y() == bestAt.y() && at.x() < bestAt.x())) {
            best = w;
            bestAt = at;
        }
    }
    return best;
}

// "name!": a left double click, "name>": a right click, on the visible
// widget of that name nearest the top-left corner.
void pressNamed(const QString& name, bool doubleClick)
{
    QWidget* w = topLeftNamed(name);
    if (!w)
        return;
    const QPointer<QWidget> target(w);
    const QPointF at = QRectF(w->rect()).center();
    const QPointF global = w->mapToGlobal(at);
    const Qt::MouseButton button = doubleClick ? Qt::LeftButton : Qt::RightButton;
    QList<QEvent::Type> types{QEvent::MouseButtonPress, QEvent::MouseButtonRelease};
    if (doubleClick)
        types << QEvent::MouseButtonDblClick << QEvent::MouseButtonRelease;
    for (const QEvent::Type type : types) {
        if (!target)
            return;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, global, button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
}

// A left click on the first visible widget of that name; "name#n" clicks
// row n (from 0) of the list of that name, or tab n of the tab bar of that
// name; "name:n" double-clicks a list's row.
void click(const QString& spec)
{
    if (spec.size() > 1 && (spec.endsWith(QLatin1Char('!')) || spec.endsWith(QLatin1Char('>')))) {
        pressNamed(spec.chopped(1), spec.endsWith(QLatin1Char('!')));
        return;
    }
    if (const qsizetype colon = spec.indexOf(QLatin1Char(':')); colon > 0) {
        bool ok = false;
        const int row = spec.mid(colon + 1).toInt(&ok);
        if (ok)
            doubleClickRow(spec.left(colon), row);
        return;
    }
    const qsizetype hash = spec.indexOf(QLatin1Char('#'));
    const QString name = hash < 0 ? spec : spec.left(hash);
    bool isRow = false;
    const int row = hash < 0 ? -1 : spec.mid(hash + 1).toInt(&isRow);
    for (QWidget* named : QApplication::allWidgets()) {
        if (named->objectName() != name || !named->isVisible())
            continue;
        QWidget* w = named;
        QPointF at = QRectF(w->rect()).center();
        if (isRow && qobject_cast<QTabBar*>(named)) {
            auto* tabs = qobject_cast<QTabBar*>(named);
            if (row < 0 || row >= tabs->count())
                return;
            at = QRectF(tabs->tabRect(row)).center();
        } else if (isRow) {
            auto* view = qobject_cast<QAbstractItemView*>(named);
            if (!view || row < 0 || row >= view->model()->rowCount())
                return;
            w = view->viewport();
            at = QRectF(view->visualRect(view->model()->index(row, 0))).center();
        }
        const QPointer<QWidget> target(w);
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
