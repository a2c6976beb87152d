#include "startup.h"

#include "agentdesk/session/desk.h"
#include "agentdesk/common/frmacd.h"
#include "agentdesk/session/frmsplash.h"
#include "agentdesk/session/mdlmain.h"
#include "startupswitches.h"

#include "support/mdlgetrep.h"

#include "platform/messagebox.h"
#include "platform/shellfolders.h"
#include "platform/singleinstance.h"
#include "platform/windowspath.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QString languageFile(int n)
{
    return WindowsPath::toNative(ShellFolders::programFolder() + QStringLiteral("\\tav_lg")
                                 + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + QStringLiteral(".txt"));
}

// frmIcone: the window that only carries the program's icon; the task-bar
// window takes it.
void giveProgramIcon()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QIcon icon;
    for (int edge : {16, 32, 48})
        icon.addPixmap(tavPicture(QStringLiteral("tav"), QSize(edge, edge)));
    QApplication::setWindowIcon(icon);
}

} // namespace

Startup::Startup(Desk& desk, StartupHooks hooks)
    : m_desk(desk)
    , m_hooks(std::move(hooks))
{
}

Startup::~Startup() = default;

bool Startup::holdsMarker() const
{
    return m_frmLoad && m_frmLoad->isHeld();
}

void Startup::releaseMarker()
{
    if (m_frmLoad)
        m_frmLoad->release();
}

StartupOutcome Startup::Main(const QString& commandLine)
{
    // 1. Switches.
    const StartupSwitches switches = StartupSwitches::parse(commandLine);
    m_desk.start.boolProjet = switches.isProjet();
    m_desk.start.boolMulti = switches.isMulti();
    m_desk.start.adresseWS = switches.ws;
    m_desk.start.boolDebug = switches.isDebug();

    // 2. The web-service test window alone.
    if (switches.isDebugWs()) {
        if (m_hooks.showWebServiceWindow)
            m_hooks.showWebServiceWindow();
        return StartupOutcome::WebServiceWindow;
    }

    // 3. The program's icon.
    giveProgramIcon();

    // 4, 5. Per-user copies of the settings and of the database.
    const QString programDir = AddBackslash(GetAppFolder());
    const QString userBase = GetAppDataFolderEnv() + QStringLiteral("Q.R.N\\");
    m_desk.files.cheminIni = GetUserFilePath(QStringLiteral("tav.ini"), QStringLiteral("TAV"), programDir, userBase, true);
    m_desk.start.cheminBase = GetUserFilePath(QStringLiteral("tav.mdb"), QStringLiteral("TAV"), programDir, userBase, true);
    // The program folder's database is the seed of every new user: when the
    // per-user copy cannot be made, the desktop goes without a database
    // rather than journal one user's calls into every later user's seed.
    const QString seedBase = WindowsPath::toNative(programDir + QStringLiteral("tav.mdb"));
    if (QFileInfo(m_desk.start.cheminBase) == QFileInfo(seedBase))
        m_desk.start.cheminBase = WindowsPath::toNative(userBase + QStringLiteral("TAV\\tav.mdb"));

    // 6. The control's debug log goes into the desktop's.
    if (m_desk.start.boolDebug) {
        if (m_hooks.setControlDebugLog)
            m_hooks.setControlDebugLog(m_desk.files.getFichierDebug());
        else
            m_desk.host.RadarUZA().setFileDebug(m_desk.files.getFichierDebug());
    }

    // 7. Language; a value that is no number reads as a missing language.
    bool isNumber = false;
    int n = m_desk.files.litIni(QStringLiteral("langue"), QStringLiteral("0"), QStringLiteral("AGENT")).trimmed().toInt(&isNumber);
    if (!isNumber || !QFileInfo(languageFile(n)).isFile()) {
        n = 0;
        if (!QFileInfo(languageFile(0)).isFile()) {
            MsgBox(QStringLiteral("Unknow Language"), Msg::vbCritical, QStringLiteral("Tav - Unknow Language"));
            return StartupOutcome::UnknownLanguage;
        }
    }
    m_desk.files.chargeLangue(n);

    // 8, 9. Single instance: the marker is taken in one step, so of two
    // desktops started together only one runs. With "/MULTI:1" a desktop runs
    // whether it gets the marker or not.
    m_frmLoad = std::make_shared<SingleInstance>(kMarkerCaption);
    if (!m_frmLoad->tryTake() && !m_desk.start.boolMulti) {
        MsgBox(m_desk.files.getTexte(QStringLiteral("1094"), QStringLiteral("TAV")), Msg::vbOKOnly);
        return StartupOutcome::AlreadyRunning;
    }
    m_desk.atProcessEnd([marker = std::weak_ptr<SingleInstance>(m_frmLoad)] {
        if (auto held = marker.lock())
            held->release();
    });

    // 10. Splash.
    if (m_hooks.showSplash)
        m_hooks.showSplash(m_splashPauseMs);
    else
        showSplashWindow(m_splashPauseMs);

    // 11. Log-on window, or the log-on at once with the saved server and extension.
    if (m_desk.files.litIni(QStringLiteral("SaisiePoste"), QStringLiteral("1"), QStringLiteral("VOICE_SERVER")) != QLatin1String("0")) {
        if (m_hooks.showLogonWindow)
            m_hooks.showLogonWindow();
        return StartupOutcome::LogonWindow;
    }
    if (m_hooks.logOnDirectly)
        m_hooks.logOnDirectly();
    return StartupOutcome::DirectLogon;
}

void showSplashWindow(int pauseMs)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    frmSplash splash;
    splash.show();
    // One round so that the window is mapped, then painted; the pause itself
    // handles no messages.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    splash.repaint();
    if (pauseMs > 0)
        QThread::msleep(static_cast<unsigned long>(pauseMs));
    splash.close();
}
