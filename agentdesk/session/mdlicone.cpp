#include "mdlicone.h"
#include "agentdesk/session/desk.h"

#include "agentdesk/session/sessionvalues.h"

#include <QCursor>
#include <QPointer>

namespace {

QPointer<QSystemTrayIcon> g_icon;
QMetaObject::Connection g_hook;
QString g_tip;

} // namespace

TrayWindows& trayWindows()
{
    static TrayWindows windows;
    return windows;
}

bool zoneNotificationDisponible()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void ajouteIconeBarre(const QIcon& picture, const QString& tip)
{
    if (desk().start.boolProjet)
        return;
    if (!g_icon)
        g_icon = new QSystemTrayIcon();
    majIconeBarre(picture, tip);
    g_icon->show();
}

void supprimeIconeBarre()
{
    decrocheFenetre();
    delete g_icon;
    g_tip.clear();
}

bool iconeBarreVisible()
{
    return g_icon && g_icon->isVisible();
}

void accrocheFenetre()
{
    if (!g_icon || g_hook)
        return;
    g_hook = QObject::connect(g_icon, &QSystemTrayIcon::activated, g_icon,
                              [](QSystemTrayIcon::ActivationReason reason) { procFenetre(reason, QCursor::pos()); });
}

void decrocheFenetre()
{
    if (g_hook)
        QObject::disconnect(g_hook);
    g_hook = {};
}

void procFenetre(QSystemTrayIcon::ActivationReason reason, const QPoint& cursor)
{
    if (reason == QSystemTrayIcon::DoubleClick)
        restaureFenetres();
    else if (reason == QSystemTrayIcon::Context && trayWindows().popupTrayMenu)
        trayWindows().popupTrayMenu(cursor);
}

void restaureFenetres()
{
    const TrayWindows& w = trayWindows();
    if (w.showMainBar)
        w.showMainBar();
    if (desk().session.boolGraphAffiche && w.showGraphs)
        w.showGraphs();
    if (desk().session.boolQueueAffichee && w.showQueue)
        w.showQueue();
}

void majIconeBarre(const QIcon& picture, const QString& tip)
{
    if (!tip.isEmpty())
        g_tip = tip.trimmed().left(64);
    if (!g_icon)
        return;
    g_icon->setIcon(picture);
    if (!tip.isEmpty())
        g_icon->setToolTip(g_tip);
}

QString tipIconeBarre()
{
    return g_tip;
}
