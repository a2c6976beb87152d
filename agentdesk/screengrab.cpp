#include "screengrab.h"

#include "agentdesk/records/frmadmin.h"
#include "agentdesk/session/frmconnexion.h"
#include "agentdesk/session/frmmain.h"
#include "agentdesk/session/startup.h"

#include <QFile>
#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The log-on window's administrator entry (whose password is empty), once
// the log-on has listed the agents and chosen that entry, then the
// administrator's own row in the window it opens.
void ouvreAdministration()
{
    frmConnexion* logon = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<frmConnexion*>(w); f && f->isVisible())
            logon = f;
    }
    if (!logon || !logon->lstAgents->isEnabled() || logon->lblNumAgentSelect != QLatin1String("ADMIN")) {
        QTimer::singleShot(200, qApp, ouvreAdministration);
        return;
    }
    logon->imgConnexion_Click();
    // The read below lets events run, which may delete other windows: the
    // list of windows is not walked any further.
    auto* admin = dynamic_cast<frmAdmin*>(&RecordsWindows::frmAdmin());
    if (!admin || !admin->isVisible())
        return;
    if (auto* users = admin->findChild<QTreeWidget*>(QStringLiteral("lstUsers")); users && users->topLevelItemCount())
        admin->lstUsers_ItemClick(users->topLevelItem(0));
}

} // namespace

void installScreenGrab()
{
    const QString path = qEnvironmentVariable("QRN_SCREEN_GRAB");
    if (path.isEmpty())
        return;
    bool ok = false;
    int ms = qEnvironmentVariableIntValue("QRN_SCREEN_GRAB_MS", &ok);
    if (!ok || ms < 0)
        ms = 8000;
    const QString button = qEnvironmentVariable("QRN_SCREEN_GRAB_OPEN");
    if (!button.isEmpty()) {
        QTimer::singleShot(qMax(0, ms - 2000), qApp, [button] {
            if (button == QLatin1String("admin")) {
                ouvreAdministration();
                return;
            }
            frmMain& bar = frmMain::instance();
            if (!bar.isOpened())
                return;
            if (button == QLatin1String("imgParam"))
                bar.imgParam_Click();
            else if (button == QLatin1String("imgAPropos"))
                bar.imgAPropos_Click();
        });
    }
    QTimer::singleShot(ms, qApp, [path] {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        // Written whole under another name first, so that a reader never
        // sees half a picture.
        const QString part = path + QStringLiteral(".part");
        if (screen->grabWindow(0).save(part, "PNG")) {
            QFile::remove(path);
            QFile::rename(part, path);
        }
        // The picture was all this run was for: the program ends as its quit
        // sequence ends it.
        endProcess(0);
    });
}
