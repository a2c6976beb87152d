#include "livewindowbinding.h"

#include "frmgraph.h"
#include "frmmain.h"
#include "frmqueue.h"
#include "mdlicone.h"

namespace LiveWindowBinding {

frmGraph& chargeGraph(QWidget* bar)
{
    if (frmGraph* loaded = frmGraph::current())
        return *loaded;
    return *new frmGraph(bar);
}

void dechargeGraph()
{
    if (frmGraph* loaded = frmGraph::current()) {
        loaded->hide();
        delete loaded;
    }
}

frmQueue& chargeQueue(QWidget* bar)
{
    if (frmQueue* loaded = frmQueue::current())
        return *loaded;
    return *new frmQueue(bar);
}

void dechargeQueue()
{
    if (frmQueue* loaded = frmQueue::current()) {
        loaded->hide();
        delete loaded;
    }
}

void cache()
{
    if (frmGraph* g = frmGraph::current(); g && g->isVisible())
        g->hide();
    if (frmQueue* q = frmQueue::current(); q && q->isVisible())
        q->hide();
}

void installTray()
{
    trayWindows().showGraphs = [] {
        if (frmGraph* g = frmGraph::current()) {
            g->show();
            g->verifEtatsGraph();
        }
    };
    trayWindows().showQueue = [] {
        if (frmQueue* q = frmQueue::current()) {
            q->show();
            q->refreshListeQueue(false);
        }
    };
}

} // namespace LiveWindowBinding

void installLiveWindows()
{
    LiveWindowBinding::installTray();
    frmMain::instance().hideLiveWindows = [] { LiveWindowBinding::cache(); };
}
