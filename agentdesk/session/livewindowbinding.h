#pragma once
// Puts the group graphs window (frmGraph) and the waiting-calls window
// (frmQueue) behind the main bar's live-window hooks (the desk's live): each
// is loaded at its first use, docked to the bar, and unloaded when the agent
// turns it off; the heartbeat's answers redraw and refresh them, the
// pick-up's answer reaches the waiting-calls window.

#include <functional>

class DeskWindows;
class QWidget;
class RadarUZA;

struct LiveWindowBinding {
    // The bar the windows dock to, drag and hide with (the desk windows'
    // main bar when empty).
    QWidget* mainBar = nullptr;
    // The control the pick-ups go to (the host window's when empty).
    std::function<RadarUZA&()> control;
    // Run after the pick-up's question: the heartbeat's outstanding request
    // is forgotten.
    std::function<void()> finAttente;
};

// Fills the desk's live hooks with the two windows of windows.
void installLiveWindows(DeskWindows& windows, const LiveWindowBinding& binding = {});
