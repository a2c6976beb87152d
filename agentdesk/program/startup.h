#pragma once
// Start-up of the agent desktop: switches, per-user "tav.ini" and "tav.mdb",
// the control's debug log, the language, the single instance, the splash,
// then the log-on window or a direct log-on. The way out (quitteApplication)
// is the desk's.

#include <QString>

#include <functional>
#include <memory>

class Desk;
class SingleInstance;

// What start-up opens. Each member is filled by the window that provides it;
// an empty one does nothing.
struct StartupHooks {
    // frmWS's test window, without owner ("/DEBUG_WS:1").
    std::function<void()> showWebServiceWindow;
    // FileDebug of the control on the host window ("/DEBUG:1"), the first use
    // of the host window; empty: frmACD's control.
    std::function<void(const QString& path)> setControlDebugLog;
    // frmSplash for pauseMs milliseconds, blocking; empty: the real splash.
    std::function<void(int pauseMs)> showSplash;
    // frmConnexion shown (SaisiePoste not "0").
    std::function<void()> showLogonWindow;
    // frmConnexion loaded hidden and its log-on picture clicked (SaisiePoste "0").
    std::function<void()> logOnDirectly;
};

enum class StartupOutcome {
    WebServiceWindow, // only the web-service test window runs
    UnknownLanguage,  // no language file: the process ends
    AlreadyRunning,   // another desktop runs: the process ends
    LogonWindow,      // the log-on window is shown
    DirectLogon,      // the log-on sequence ran at once
};

class Startup {
public:
    explicit Startup(Desk& desk, StartupHooks hooks = {});
    ~Startup();

    // The start-up sequence on the program's command-line text. The process
    // goes on with its windows unless the outcome says it ends.
    StartupOutcome Main(const QString& commandLine);

    // The splash pause; 2000 ms.
    void setSplashPause(int ms) { m_splashPauseMs = ms; }
    // True while this desktop holds the running-instance marker ("TAVLITE").
    bool holdsMarker() const;
    // Gives the marker back (the process is ending).
    void releaseMarker();

    static inline const QString kMarkerCaption = QStringLiteral("TAVLITE");

private:
    Desk& m_desk;
    StartupHooks m_hooks;
    int m_splashPauseMs = 2000;
    std::shared_ptr<SingleInstance> m_frmLoad; // frmLoad: the marker of a running desktop
};

// Shows frmSplash for pauseMs, blocking without handling messages, then closes it.
void showSplashWindow(int pauseMs);


