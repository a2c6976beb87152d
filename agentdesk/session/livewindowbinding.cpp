#include "livewindowbinding.h"

#include "frmgraph.h"
#include "frmmain.h"
#include "frmqueue.h"
#include "livewindows.h"

#include "platform/windowsystem.h"

namespace {

template <typename W, typename F>
void withWindow(F&& f)
{
    if (W* w = W::current())
        f(*w);
}

} // namespace

void installLiveWindows(const LiveWindowBinding& binding)
{
    LiveWindows& w = liveWindows();

    w.graph.load = [bar = binding.mainBar] {
        if (!frmGraph::current())
            new frmGraph(bar);
    };
    w.graph.unload = [] { delete frmGraph::current(); };
    w.graph.setTopmost = [](bool topmost) { WindowSystem::setTopmost(frmGraph::current(), topmost); };
    w.graph.show = [] { withWindow<frmGraph>([](frmGraph& g) { g.show(); }); };
    w.graph.hide = [] { withWindow<frmGraph>([](frmGraph& g) { g.hide(); }); };
    w.afficheGraphiques = [] { withWindow<frmGraph>([](frmGraph& g) { g.afficheGraphiques(); }); };
    w.verifEtatsGraph = [] { withWindow<frmGraph>([](frmGraph& g) { g.verifEtatsGraph(); }); };

    w.queue.load = [binding] {
        if (frmQueue::current())
            return;
        auto* q = new frmQueue(binding.mainBar, binding.control);
        q->finAttente = binding.finAttente ? binding.finAttente
                                           : [] { frmMain::instance().heartbeat().boolAttenteEnCours = false; };
    };
    w.queue.unload = [] { delete frmQueue::current(); };
    w.queue.setTopmost = [](bool topmost) { WindowSystem::setTopmost(frmQueue::current(), topmost); };
    w.queue.show = [] { withWindow<frmQueue>([](frmQueue& q) { q.show(); }); };
    w.queue.hide = [] { withWindow<frmQueue>([](frmQueue& q) { q.hide(); }); };
    w.afficheListeQueue = [] { withWindow<frmQueue>([](frmQueue& q) { q.afficheListeQueue(); }); };
    w.refreshListeQueue = [](bool force) { withWindow<frmQueue>([force](frmQueue& q) { q.refreshListeQueue(force); }); };
    w.pickUpAnswered = [](const std::optional<QString>& text) {
        withWindow<frmQueue>([&text](frmQueue& q) { q.pickUpAnswered(text); });
    };
}
