/*
 * Fills the desk's LiveWindows hooks with lambdas that create, show, hide, redraw and destroy the
 * frmGraph and frmQueue windows held in DeskWindows. Each lambda keeps a pointer to that
 * DeskWindows, which must therefore outlive the hooks. The windows are reached through QPointer
 * fields, so a hook that runs after its window is deleted does nothing.
 */
#include "livewindowbinding.h"

#include "deskwindows.h"
#include "desk.h"
#include "frmgraph.h"
#include "frmqueue.h"
#include "livewindows.h"

#include "platform/windowsystem.h"

namespace {

// Runs f only while the guarded window exists; a QPointer turns null once its widget is deleted.
template <typename W, typename F>
void withWindow(const QPointer<W>& window, F&& f)
{
    if (W* w = window.data())
        f(*w);
}

} // namespace

void installLiveWindows(DeskWindows& windows, const LiveWindowBinding& binding)
{
    LiveWindows& w = windows.desk.live;
    DeskWindows* d = &windows;

    w.graph.load = [d, bar = binding.mainBar] {
        if (!d->graph)
            d->graph = new frmGraph(d->desk, bar ? bar : d->mainBar.data());
    };
    // Deleting a null pointer does nothing, so an unload before any load, or a second one, has no
    // effect.
    w.graph.unload = [d] { delete d->graph.data(); };
    w.graph.setTopmost = [d](bool topmost) { WindowSystem::setTopmost(d->graph.data(), topmost); };
    w.graph.show = [d] { withWindow(d->graph, [](frmGraph& g) { g.show(); }); };
    w.graph.hide = [d] { withWindow(d->graph, [](frmGraph& g) { g.hide(); }); };
    w.afficheGraphiques = [d] { withWindow(d->graph, [](frmGraph& g) { g.afficheGraphiques(); }); };
    w.verifEtatsGraph = [d] { withWindow(d->graph, [](frmGraph& g) { g.verifEtatsGraph(); }); };

    // The binding is captured by value, so its control and finAttente outlive the caller's
    // binding.
    w.queue.load = [d, binding] {
        if (d->queue)
            return;
        // The queue window gets a getter that returns the current graphs window, or null once that
        // window is gone.
        auto* q = new frmQueue(d->desk, binding.mainBar ? binding.mainBar : d->mainBar.data(), binding.control,
                               [d]() -> const QWidget* { return d->graph.data(); });
        q->finAttente = binding.finAttente;
        d->queue = q;
    };
    w.queue.unload = [d] { delete d->queue.data(); };
    w.queue.setTopmost = [d](bool topmost) { WindowSystem::setTopmost(d->queue.data(), topmost); };
    w.queue.show = [d] { withWindow(d->queue, [](frmQueue& q) { q.show(); }); };
    w.queue.hide = [d] { withWindow(d->queue, [](frmQueue& q) { q.hide(); }); };
    w.afficheListeQueue = [d] { withWindow(d->queue, [](frmQueue& q) { q.afficheListeQueue(); }); };
    w.refreshListeQueue = [d](bool force) { withWindow(d->queue, [force](frmQueue& q) { q.refreshListeQueue(force); }); };
    w.pickUpAnswered = [d](const std::optional<QString>& text) {
        withWindow(d->queue, [&text](frmQueue& q) { q.pickUpAnswered(text); });
    };
}
