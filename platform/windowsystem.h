#pragma once
// Stand-in for the caption drag and border drag that a borderless window
// hands to the window system (a non-client button-down sent to the window):
// every such call of the suite's windows goes through here. Tests install a
// recorder that keeps the calls instead of passing them on, since the
// offscreen platform does nothing with them.

#include "apphook.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace WindowSystem {

enum class Action { Move, Resize };

struct Call {
    QString window; // the window's objectName
    Action action = Action::Move;
    Qt::Edges edges; // Resize only
    bool operator==(const Call&) const = default;
};

// The window system moves the window with the mouse, from the press on, to
// the release. Nothing when the left button is up again already (on X).
void startSystemMove(QWidget* window);
// The window system sizes the window from its edges with the mouse; as above.
void startSystemResize(QWidget* window, Qt::Edges edges);

// Topmost or not, keeping the window's place, size and visibility.
void setTopmost(QWidget* window, bool topmost);

// Keeps the place that Qt holds for each top-level window equal to the place
// the X server gives it. A reparenting window manager may place or move a
// window without Qt learning the new place (it takes the place of a stale
// notification, read back while the manager's frame still stood where it
// was made); Qt would then map the window's points to the screen from the
// old place, and open every drop-down list, menu and tooltip of the window
// there. The window's place is read back from the server when it is exposed,
// moved, activated or pressed, and set again where it differs. Once per
// process, after the application object; nothing on other platforms than X.
void followWindowManagerPlaces();

// A recorder takes every call instead of the window system.
using Recorder = std::function<void(const Call&)>;
struct RecorderKind {
    using Value = Recorder;
};

// Records every call while it lives.
class Recording {
public:
    Recording();
    const QList<Call>& calls() const { return m_calls; }

private:
    QList<Call> m_calls;
    AppHook<RecorderKind> m_hook;
};

} // namespace WindowSystem
