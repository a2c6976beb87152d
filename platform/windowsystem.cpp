#include "windowsystem.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

namespace WindowSystem {

namespace {

xcb_connection_t* xConnection()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Whether the left button is still down, as the X server has it. Qt reads the
// server's events in batches and hands them on afterwards: the press that
// starts a move may come when its release was read already (a short click,
// or a busy program). Given the move then, the window manager would take the
// pointer for a button that no longer is down, drag the window with it, and
// end the move only at the next click, which it would eat. A release that
// comes after this answer reaches Qt or the window manager, and either ends
// the move. Elsewhere than on X, the press is trusted.
bool leftButtonStillDown(QWindow* handle)
{
    xcb_connection_t* connection = xConnection();
    if (!connection)
        return true;
    xcb_query_pointer_reply_t* reply
        = xcb_query_pointer_reply(connection, xcb_query_pointer(connection, xcb_window_t(handle->winId())), nullptr);
    if (!reply)
        return true;
    const bool down = reply->mask & XCB_BUTTON_MASK_1;
    std::free(reply);
    return down;
}

} // namespace

void startSystemMove(QWidget* window)
{
    if (!window)
        return;
    if (const Recorder* record = AppHook<RecorderKind>::current()) {
        (*record)({window->objectName(), Action::Move, {}});
        return;
    }
    QWindow* handle = window->windowHandle();
    if (handle && leftButtonStillDown(handle))
        handle->startSystemMove();
}

void startSystemResize(QWidget* window, Qt::Edges edges)
{
    if (!window)
        return;
    if (const Recorder* record = AppHook<RecorderKind>::current()) {
        (*record)({window->objectName(), Action::Resize, edges});
        return;
    }
    QWindow* handle = window->windowHandle();
    if (handle && leftButtonStillDown(handle))
        handle->startSystemResize(edges);
}

void setTopmost(QWidget* window, bool topmost)
{
    if (!window || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topmost)
        return;
    // Changing the flag hides a shown window.
    const bool shown = window->isVisible();
    const QRect place = window->geometry();
    // A window never shown nor moved keeps no place of its own: the window
    // manager (or a dialog's centring) places it when it is shown.
    const bool placed = shown || window->testAttribute(Qt::WA_Moved);
    window->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    if (placed)
        window->setGeometry(place);
    else
        window->resize(place.size());
    if (shown)
        window->show();
}

namespace {

// The place of window's top-left corner on the screen, as the X server has it.
std::optional<QPoint> placeOnServer(xcb_connection_t* connection, const QWindow* window)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_translate_coordinates_cookie_t cookie
        = xcb_translate_coordinates(connection, xcb_window_t(window->winId()), root, 0, 0);
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(connection, cookie, nullptr);
    if (!reply)
        return std::nullopt;
    const QPoint place(reply->dst_x, reply->dst_y);
    std::free(reply);
    return place;
}

const QString kFollowerName = QStringLiteral("WindowSystem::PlaceFollower");

class PlaceFollower : public QObject {
public:
    PlaceFollower(xcb_connection_t* connection, QObject* parent)
        : QObject(parent)
        , m_connection(connection)
    {
        setObjectName(kFollowerName);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::WindowActivate:
        case QEvent::MouseButtonPress:
            if (watched->isWindowType())
                follow(static_cast<QWindow*>(watched));
            break;
        default:
            break;
        }
        return false;
    }

private:
    void follow(QWindow* window) const
    {
        // Pop-ups and tooltips are placed by Qt itself, past the window
        // manager; child windows move with their top-level window.
        if (window->parent() || !window->handle() || !window->isVisible() || window->type() == Qt::Popup
            || window->type() == Qt::ToolTip)
            return;
        // Qt's places are in device-independent pixels; the server's are
        // the screen's own. The suite runs unscaled.
        if (window->devicePixelRatio() != 1.0)
            return;
        const std::optional<QPoint> place = placeOnServer(m_connection, window);
        if (place && *place != window->position())
            window->setPosition(*place);
    }

    xcb_connection_t* m_connection;
};

} // namespace

void followWindowManagerPlaces()
{
    xcb_connection_t* connection = xConnection();
    QCoreApplication* app = QCoreApplication::instance();
    if (!connection || app->findChild<QObject*>(kFollowerName, Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new PlaceFollower(connection, app));
}

Recording::Recording()
    : m_hook([this](const Call& call) { m_calls.append(call); })
{
}

} // namespace WindowSystem
