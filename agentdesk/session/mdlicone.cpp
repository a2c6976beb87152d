/*
 * Keeps the desktop's one tray icon. ajouteIconeBarre creates it on first use and shows it,
 * majIconeBarre changes its picture and tip, and accrocheFenetre routes its activations to
 * procFenetre, which calls the desk's tray hooks. supprimeIconeBarre unhooks and deletes it, and
 * the destructor calls it too; the QPointer then reads null, so later calls find no icon.
 */
#include "mdlicone.h"

#include "agentdesk/session/desk.h"

#include <QCursor>

bool zoneNotificationDisponible()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

NotificationIcon::NotificationIcon(Desk& desk)
    : m_desk(desk)
{
}

NotificationIcon::~NotificationIcon()
{
    supprimeIconeBarre();
}

void NotificationIcon::ajouteIconeBarre(const QIcon& picture, const QString& tip)
{
    // In test mode m_icon stays null, so the other calls leave the icon alone; majIconeBarre still
    // keeps the tip.
    if (m_desk.start.boolProjet)
        return;
    if (!m_icon)
        m_icon = new QSystemTrayIcon();
    majIconeBarre(picture, tip);
    m_icon->show();
}

void NotificationIcon::supprimeIconeBarre()
{
    decrocheFenetre();
    delete m_icon;
    m_tip.clear();
}

bool NotificationIcon::iconeBarreVisible() const
{
    return m_icon && m_icon->isVisible();
}

void NotificationIcon::accrocheFenetre()
{
    if (!m_icon || m_hook)
        return;
    // The m_hook check stops a second connection, which would run procFenetre twice per click; the
    // icon is the context, so the connection ends with it.
    m_hook = QObject::connect(m_icon, &QSystemTrayIcon::activated, m_icon,
                              [this](QSystemTrayIcon::ActivationReason reason) { procFenetre(reason, QCursor::pos()); });
}

void NotificationIcon::decrocheFenetre()
{
    if (m_hook)
        QObject::disconnect(m_hook);
    // Resetting the handle lets accrocheFenetre connect again after the icon has been removed.
    m_hook = {};
}

void NotificationIcon::procFenetre(QSystemTrayIcon::ActivationReason reason, const QPoint& cursor)
{
    if (reason == QSystemTrayIcon::DoubleClick)
        restaureFenetres(m_desk);
    else if (reason == QSystemTrayIcon::Context && m_desk.tray.popupTrayMenu)
        m_desk.tray.popupTrayMenu(cursor);
}

void restaureFenetres(const Desk& desk)
{
    const TrayWindows& w = desk.tray;
    // Any hook may be unset; the graphs and waiting-calls windows come back only when the session
    // flags say they were shown.
    if (w.showMainBar)
        w.showMainBar();
    if (desk.session.boolGraphAffiche && w.showGraphs)
        w.showGraphs();
    if (desk.session.boolQueueAffichee && w.showQueue)
        w.showQueue();
}

void NotificationIcon::majIconeBarre(const QIcon& picture, const QString& tip)
{
    // The tip is stored even with no icon, so tipIconeBarre answers in test mode as well.
    if (!tip.isEmpty())
        m_tip = tip.trimmed().left(64);
    if (!m_icon)
        return;
    m_icon->setIcon(picture);
    if (!tip.isEmpty())
        m_icon->setToolTip(m_tip);
}
