#pragma once
// For the tests that run on a virtual X server (xvfb-run): a window manager
// that reparents and places the windows, as on a user's desktop (openbox,
// started when none runs and ended with the object), the places the X server
// gives the windows (not the ones Qt keeps), clicks and drags made through
// the X server (xdotool), as the user makes them, and a wait for the window
// manager to have handled all that came before.

#include "platform/messageloop.h"
#include "platform/windowsystem.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

namespace XServer {

inline xcb_connection_t* connection()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

inline xcb_window_t root(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The top-left corner of window on the screen, as the X server has it.
inline std::optional<QPoint> placeOf(const QWindow* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle())
        return std::nullopt;
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, xcb_window_t(window->winId()), root(c), 0, 0), nullptr);
    if (!reply)
        return std::nullopt;
    const QPoint place(reply->dst_x, reply->dst_y);
    std::free(reply);
    return place;
}

// Whether a window manager has taken window in: shown, in a frame of its own.
inline bool managed(const QWindow* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle() || !window->isExposed())
        return false;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, xcb_window_t(window->winId())), nullptr);
    if (!tree)
        return false;
    const bool framed = tree->parent != tree->root;
    std::free(tree);
    return framed;
}

inline std::optional<xcb_atom_t> atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
    if (!reply)
        return std::nullopt;
    const xcb_atom_t value = reply->atom;
    std::free(reply);
    return value;
}

// Whether a window manager runs on the display (it names itself on the root).
inline bool windowManagerRuns()
{
    xcb_connection_t* c = connection();
    if (!c)
        return false;
    const std::optional<xcb_atom_t> check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    if (!check)
        return false;
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root(c), *check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (!property)
        return false;
    const bool set = xcb_get_property_value_length(property) > 0;
    std::free(property);
    return set;
}

// Runs xdotool with arguments, serving the program's own events meanwhile or
// not (as when the user acts on a busy program: Qt then reads every event
// that xdotool made at once).
inline bool runXdotool(const QStringList& arguments, bool serveEvents)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (program.isEmpty())
        return false;
    QProcess p;
    p.start(program, arguments);
    if (serveEvents)
        MessageLoop::PumpUntil([&p] { return p.state() == QProcess::NotRunning; }, 30000);
    else
        p.waitForFinished(30000);
    return p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Runs xdotool with arguments; the program's own events run meanwhile.
inline bool xdotool(const QStringList& arguments)
{
    return runXdotool(arguments, true);
}

// Runs xdotool with arguments while the program handles no event.
inline bool xdotoolWhileBusy(const QStringList& arguments)
{
    return runXdotool(arguments, false);
}

inline QStringList pointerTo(QPoint place)
{
    return {QStringLiteral("mousemove"), QString::number(place.x()), QString::number(place.y())};
}

// A left click at a place on the screen, through the X server.
inline bool clickAt(QPoint place)
{
    return xdotool(pointerTo(place) + QStringList{QStringLiteral("click"), QStringLiteral("1")});
}

// Waits until the window manager has handled every request that the program
// made before: it answers a request for the frame of a window of its own
// after the ones before it, on the program's connection as on every other.
inline bool windowManagerCaughtUp()
{
    xcb_connection_t* c = connection();
    if (!c)
        return false;
    const std::optional<xcb_atom_t> request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const std::optional<xcb_atom_t> extents = atom(c, "_NET_FRAME_EXTENTS");
    if (!request || !extents)
        return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = probe;
    message.type = *request;
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    const bool answered = MessageLoop::PumpUntil(
        [c, probe, extents] {
            xcb_get_property_reply_t* property
                = xcb_get_property_reply(c, xcb_get_property(c, 0, probe, *extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
            const bool set = property && xcb_get_property_value_length(property) > 0;
            std::free(property);
            return set;
        },
        60000);
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    return answered;
}

// Whether another program (the window manager, moving a window) holds the
// pointer: a grab of its own would fail. Only when the program has no pop-up
// open, whose grab this one would end.
inline bool pointerHeldElsewhere()
{
    xcb_connection_t* c = connection();
    if (!c)
        return false;
    xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
        c,
        xcb_grab_pointer(c, 0, root(c), 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                         XCB_CURRENT_TIME),
        nullptr);
    const bool held = reply && reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
    if (reply && reply->status == XCB_GRAB_STATUS_SUCCESS)
        xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    xcb_flush(c);
    std::free(reply);
    return held;
}

// Whether a pop-up (a list, a calendar) opened at its box: at the box's left
// edge, its top under the box or its bottom over it, or over the box itself
// (a list whose current row lies on the box, as the style has it).
inline bool opensAtItsBox(const QRect& box, const QRect& popup)
{
    const int slack = 4;
    if (std::abs(popup.left() - box.left()) > slack)
        return false;
    return std::abs(popup.top() - (box.bottom() + 1)) <= slack || std::abs(popup.bottom() + 1 - box.top()) <= slack
           || (popup.top() <= box.top() + slack && popup.bottom() >= box.bottom() - slack);
}

// openbox on the display while the object lives, unless a window manager
// already runs there.
class WindowManager {
public:
    WindowManager()
    {
        if (windowManagerRuns()) {
            m_running = true;
            return;
        }
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty() || !connection())
            return;
        m_process.start(openbox, {QStringLiteral("--sm-disable")});
        m_running = MessageLoop::PumpUntil(
            [this] { return windowManagerRuns() || m_process.state() == QProcess::NotRunning; }, 60000)
                    && windowManagerRuns() && takesWindowsIn();
    }
    ~WindowManager()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(10000);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool running() const { return m_running; }

private:
    // A window shown is taken in: the manager has ended its start, during
    // which it may drop the requests it got. The probe is shown again after
    // each round that it was not taken in.
    static bool takesWindowsIn()
    {
        QWindow probe;
        probe.setFlag(Qt::FramelessWindowHint);
        probe.resize(20, 20);
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            probe.show();
            if (MessageLoop::PumpUntil([&probe] { return managed(&probe); }, 1000))
                return true;
            probe.hide();
            MessageLoop::DoEvents();
        }
        return false;
    }

    QProcess m_process;
    bool m_running = false;
};

} // namespace XServer

// The start of a test that needs an X server with a window manager: skips it
// on any other platform, holds the window manager in a variable named
// manager, and follows its places as every program does at its start.
#define REQUIRE_X_WITH_WINDOW_MANAGER()                                                      \
    if (QGuiApplication::platformName() != QLatin1String("xcb"))                            \
        GTEST_SKIP() << "needs an X server with a window manager";                         \
    XServer::WindowManager manager;                                                          \
    ASSERT_TRUE(manager.running()) << "no window manager (openbox) on the display";          \
    WindowSystem::followWindowManagerPlaces()
