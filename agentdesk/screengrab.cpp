#include "screengrab.h"

#include "agentdesk/session/frmmain.h"
#include "agentdesk/session/startup.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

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
