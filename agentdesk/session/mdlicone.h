#pragma once
// The desktop's icon in the notification area: its picture and tip, a
// double click that brings the desktop's windows back, a right click that
// pops up the tray menu. Where the desktop has no notification area the
// windows simply stay shown.

#include <QIcon>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>

class Desk;

// The tray icon's id and its callback, kept as the desktop's own names.
inline constexpr int kTrayIconId = 61860;
inline constexpr int kTrayCallbackMessage = 1066;

// False where the desktop has no notification area: hiding to the tray is
// then not offered.
bool zoneNotificationDisponible();

// Shows the main bar, and the graphs and waiting-calls windows when they are
// on (the desk's tray hooks).
void restaureFenetres(const Desk& desk);

class NotificationIcon {
public:
    // desk: its test mode, the session's window flags and the tray hooks.
    explicit NotificationIcon(Desk& desk);
    ~NotificationIcon();
    NotificationIcon(const NotificationIcon&) = delete;
    NotificationIcon& operator=(const NotificationIcon&) = delete;

    // Adds the icon with its first picture and tip (the main bar's load), and
    // removes it (the main bar's unload). Nothing in test mode.
    void ajouteIconeBarre(const QIcon& picture, const QString& tip);
    void supprimeIconeBarre();
    bool iconeBarreVisible() const;

    // Starts and stops passing the icon's mouse actions to procFenetre.
    void accrocheFenetre();
    void decrocheFenetre();

    // One mouse action on the icon: a double click restores the windows, the
    // context click pops the tray menu up at the cursor; the rest does nothing.
    void procFenetre(QSystemTrayIcon::ActivationReason reason, const QPoint& cursor);

    // Changes the icon's picture, and its tip when tip is not empty (trimmed,
    // cut at 64 characters).
    void majIconeBarre(const QIcon& picture, const QString& tip);
    QString tipIconeBarre() const { return m_tip; }

private:
    Desk& m_desk;
    QPointer<QSystemTrayIcon> m_icon;
    QMetaObject::Connection m_hook;
    QString m_tip;
};
