#include "windowsystem.h"

#include <QWidget>
#include <QWindow>

namespace WindowSystem {

void startSystemMove(QWidget* window)
{
    if (!window)
        return;
    if (const Recorder* record = AppHook<RecorderKind>::current()) {
        (*record)({window->objectName(), Action::Move, {}});
        return;
    }
    if (QWindow* handle = window->windowHandle())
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
    if (QWindow* handle = window->windowHandle())
        handle->startSystemResize(edges);
}

void setTopmost(QWidget* window, bool topmost)
{
    if (!window || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topmost)
        return;
    // Changing the flag hides a shown window.
    const bool shown = window->isVisible();
    const QRect place = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    window->setGeometry(place);
    if (shown)
        window->show();
}

Recording::Recording()
    : m_hook([this](const Call& call) { m_calls.append(call); })
{
}

} // namespace WindowSystem
