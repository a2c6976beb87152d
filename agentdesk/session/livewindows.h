#pragma once
// The two live windows docked under the main bar: the group graphs (frmGraph)
// and the waiting calls (frmQueue). The main bar opens, places, redraws and
// closes them through these hooks only; each window fills its entries when it
// is built into the program. An entry left empty does nothing, so the bar
// works without either window.

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

struct LiveWindows {
    // What the bar does with either window.
    struct Window {
        // Creates the window when it does not exist yet (its load handler
        // runs); nothing when it exists.
        std::function<void()> load;
        // Closes and destroys the window (its unload handler runs); nothing
        // when it does not exist.
        std::function<void()> unload;
        // Topmost (true) or not, keeping its place and size.
        std::function<void(bool topmost)> setTopmost;
        std::function<void()> show;
        std::function<void()> hide;
    };

    // frmGraph.
    Window graph;
    // Rebuilds the rows for the agent's current groups, draws and shows them.
    std::function<void()> afficheGraphiques;
    // Redraws every row from profilGroupes and shows the window (nothing
    // while the main bar is hidden).
    std::function<void()> verifEtatsGraph;

    // frmQueue.
    Window queue;
    // Prepares the window (title, list), refreshes it with a forced clear and
    // shows it.
    std::function<void()> afficheListeQueue;
    // Brings the list up to date with profilQueue.
    std::function<void(bool boolForceClear)> refreshListeQueue;
    // The answer to a pick-up: the error line's text (shown for 5000 ms), or
    // nothing when the line stays as it was; the list is enabled again and
    // the pointer restored in either case.
    std::function<void(const std::optional<QString>& text)> pickUpAnswered;
};

// What the tray reaches of the desktop's windows; each window fills its
// entry when it exists.
struct TrayWindows {
    std::function<void()> showMainBar;                 // frmMain.Show
    std::function<void()> showGraphs;                  // frmGraph shown and redrawn (verifEtatsGraph)
    std::function<void()> showQueue;                   // frmQueue shown, refreshListeQueue(false)
    std::function<void(const QPoint&)> popupTrayMenu;  // frmMenus.mnuIcone at the cursor
};

// Runs a hook when it is filled.
template <typename F, typename... Args>
void runHook(const F& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}
