#pragma once
// Puts the group graphs window (frmGraph) and the waiting-calls window
// (frmQueue) behind the main bar's live-window hooks (liveWindows()): each
// is loaded at its first use, docked to the bar, and unloaded when the
// agent turns it off; the heartbeat's answers redraw and refresh them, the
// pick-up's answer reaches the waiting-calls window.

#include <functional>

class QWidget;
class RadarUZA;

struct LiveWindowBinding {
    // The bar the windows dock to, drag and hide with (the program's main
    // bar when empty).
    QWidget* mainBar = nullptr;
    // The control the pick-ups go to (the host window's when empty).
    std::function<RadarUZA&()> control;
    // Run after the pick-up's question: the heartbeat's outstanding request
    // is forgotten (the program's main bar's when empty).
    std::function<void()> finAttente;
};

// Fills liveWindows() with the two windows.
void installLiveWindows(const LiveWindowBinding& binding = {});
