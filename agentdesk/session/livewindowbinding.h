#pragma once
// The live windows (the group graphs and the waiting calls) as the main bar
// and the tray reach them: each is loaded at its first use on the main bar
// and unloaded when it is turned off; the tray shows and redraws them again,
// the bar hides them with itself.

class QWidget;
class frmGraph;
class frmQueue;

namespace LiveWindowBinding {

// The graphs window, loaded (docked to bar, the program's main bar when none
// is given) when it is not.
frmGraph& chargeGraph(QWidget* bar = nullptr);
// Unloads the graphs window when it is loaded.
void dechargeGraph();
frmQueue& chargeQueue(QWidget* bar = nullptr);
void dechargeQueue();

// Hides both windows when they are shown (the bar goes to the tray).
void cache();

// The tray's double click shows the graphs (redrawn) and the waiting calls
// (refreshed) again when they are on.
void installTray();

} // namespace LiveWindowBinding

// The tray (installTray) and the program's main bar, which hides the live
// windows with itself, reach the live windows from now on.
void installLiveWindows();
