#include "screengrab.h"

#include "trayicon.h"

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

#include <algorithm>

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

// The visible widgets of that name (inside a widget named parentName when it
// is not empty), in reading order on the screen: top to bottom, then left
// to right.
QList<QWidget*> visibleNamed(const QString& name, const QString& parentName)
{
    QList<QWidget*> found;
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() != name || !w->isVisible())
            continue;
        if (!parentName.isEmpty() && (!w->parentWidget() || w->parentWidget()->objectName() != parentName))
            continue;
        found << w;
    }
    std::stable_sort(found.begin(), found.end(), [](QWidget* a, QWidget* b) {
        const QPoint pa = a->mapToGlobal(QPoint());
        const QPoint pb = b->mapToGlobal(QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return found;
}

// A left click on the first visible widget of that name; "name#n" clicks
// row n (from 0) of the list of that name, or tab n of the tab bar of that
// name; "name:n" double-clicks a list's row; "parent/name" looks inside the
// widget named parent; "name@n" is the widget n (from 0) of that name in
// reading order on the screen; a final "!" double-clicks, a final ">"
// right-clicks.
void click(QString clickText)
{
    // "@tray": a click on the tray icons the program shows.
    if (clickText == QLatin1String("@tray")) {
        TrayIcon::activateShown(TrayIcon::Activation::Click);
        return;
    }
    if (const qsizetype colon = clickText.indexOf(QLatin1Char(':')); colon > 0) {
        bool ok = false;
        const int row = clickText.mid(colon + 1).toInt(&ok);
        if (ok)
            doubleClickRow(clickText.left(colon), row);
        return;
    }
    const bool twice = clickText.size() > 1 && clickText.endsWith(QLatin1Char('!'));
    const bool right = clickText.size() > 1 && clickText.endsWith(QLatin1Char('>'));
    if (twice || right)
        clickText.chop(1);
    const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
    const qsizetype hash = clickText.indexOf(QLatin1Char('#'));
    QString name = hash < 0 ? clickText : clickText.left(hash);
    bool isRow = false;
    const int row = hash < 0 ? -1 : clickText.mid(hash + 1).toInt(&isRow);
    qsizetype nth = 0;
    if (const qsizetype at = name.indexOf(QLatin1Char('@')); at > 0) {
        nth = name.mid(at + 1).toInt();
        name = name.left(at);
    }
    QString parentName;
    if (const qsizetype slash = name.indexOf(QLatin1Char('/')); slash > 0) {
        parentName = name.left(slash);
        name = name.mid(slash + 1);
    }
    const QList<QWidget*> found = visibleNamed(name, parentName);
    if (nth < 0 || nth >= found.size())
        return;
    QWidget* named = found.at(nth);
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
    QList<QEvent::Type> events{QEvent::MouseButtonPress, QEvent::MouseButtonRelease};
    if (twice)
        events << QEvent::MouseButtonDblClick << QEvent::MouseButtonRelease;
    for (const QEvent::Type type : events) {
        if (!target)
            return;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, global, button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
}

// Clicks the controls from index on; "+ms" waits that long before the next
// ones, so that what a click opens through the event loop is there.
void clickFrom(const QStringList& clicks, qsizetype index)
{
    for (; index < clicks.size(); ++index) {
        const QString clickText = clicks.at(index).trimmed();
        bool isPause = false;
        const int pause = clickText.startsWith(QLatin1Char('+')) ? clickText.mid(1).toInt(&isPause) : 0;
        if (isPause) {
            QTimer::singleShot(qMax(0, pause), qApp, [clicks, index] { clickFrom(clicks, index + 1); });
            return;
        }
        click(clickText);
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
        QTimer::singleShot(qMax(0, ms - 2000), qApp, [clicks] { clickFrom(clicks, 0); });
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
