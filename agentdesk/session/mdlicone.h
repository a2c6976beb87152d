#pragma once
// The desktop's icon in the notification area: its picture and tip, a
// double click that brings the desktop's windows back, a right click that
// pops up the tray menu. Where the desktop has no notification area the
// windows simply stay shown.

#include <QIcon>
#include <QPoint>
#include <QString>
#include <QSystemTrayIcon>

#include <functional>

// What the tray reaches of the desktop's windows; each window fills its
// entry when it exists.
struct TrayWindows {
    std::function<void()> showMainBar;                 // frmMain.Show
    std::function<void()> showGraphs;                  // frmGraph shown and redrawn (verifEtatsGraph)
    std::function<void()> showQueue;                   // frmQueue shown, refreshListeQueue(false)
    std::function<void(const QPoint&)> popupTrayMenu;  // frmMenus.mnuIcone at the cursor
};
TrayWindows& trayWindows();

// The tray icon's id and its callback, kept as the desktop's own names.
inline constexpr int kTrayIconId = 61860;
inline constexpr int kTrayCallbackMessage = 1066;

// Adds the icon with its first picture and tip (the main bar's load), and
// removes it (the main bar's unload). Nothing in test mode.
void ajouteIconeBarre(const QIcon& picture, const QString& tip);
void supprimeIconeBarre();
bool iconeBarreVisible();
// False where the desktop has no notification area: hiding to the tray is
// then not offered.
bool zoneNotificationDisponible();

// Starts and stops passing the icon's mouse actions to procFenetre.
void accrocheFenetre();
void decrocheFenetre();

// One mouse action on the icon: a double click restores the windows, the
// context click pops the tray menu up at the cursor; the rest does nothing.
void procFenetre(QSystemTrayIcon::ActivationReason reason, const QPoint& cursor);

// Shows the main bar, and the graphs and waiting-calls windows when they are on.
void restaureFenetres();

// Changes the icon's picture, and its tip when tip is not empty (trimmed,
// cut at 64 characters).
void majIconeBarre(const QIcon& picture, const QString& tip);
QString tipIconeBarre();
