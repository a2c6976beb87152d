#include "windowsystem.h"

#include <QWidget>
#include <QWindow>

namespace WindowSystem {

namespace {

Recorder& recorder()
{
    static Recorder r;
    return r;
}

} // namespace

void startSystemMove(QWidget* window)
{
    if (!window)
        return;
    if (recorder()) {
        recorder()({window->objectName(), Action::Move, {}});
        return;
    }
    if (QWindow* handle = window->windowHandle())
        handle->startSystemMove();
}

void startSystemResize(QWidget* window, Qt::Edges edges)
{
    if (!window)
        return;
    if (recorder()) {
        recorder()({window->objectName(), Action::Resize, edges});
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

void setRecorder(Recorder r)
{
    recorder() = std::move(r);
}

Recording::Recording()
{
    setRecorder([this](const Call& call) { m_calls.append(call); });
}

Recording::~Recording()
{
    setRecorder({});
}

} // namespace WindowSystem
