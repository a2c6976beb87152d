#pragma once
// The supervisor console's application object: its files (settings, language),
// its state, the control's host window, the gate of its session requests, the
// trace, and the windows of its start-up and exit. The program makes one; a
// test may make several.

#include "consoleactions.h"
#include "consoleevents.h"
#include "consoleexit.h"
#include "consolemainwindow.h"
#include "consoletableslink.h"
#include "consolestate.h"
#include "frminfo.h"
#include "frmsplash.h"
#include "refreshloop.h"
#include "consoletimer.h"
#include "sessiongate.h"
#include "sessionrequests.h"
#include "tracelog.h"

#include "agentdesk/common/frmacd.h"
#include "agentdesk/common/programfiles.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class SingleInstance;
class QWidget;
class frmTrace;

// What start-up opens or creates that later parts of the console provide.
// An empty member does nothing.
struct ConsoleHooks {
    // The grid table of that many rows and columns, every cell empty.
    std::function<void(int nbLignes, int nbColonnes)> creerGrille;
    // In place of the splash (not modal), which start-up shows otherwise.
    std::function<void()> showSplash;
};

enum class ConsoleOutcome {
    AlreadyRunning,  // another console runs: this one ends silently
    UnknownLanguage, // no language file: the box, then the end
    Started,         // the splash leads on
};

// The screen the console sizes its grid on, in pixels, and the area the
// taskbar leaves free.
struct ConsoleScreen {
    QSize size;
    QRect available;
    static ConsoleScreen primary();
};

class Suvelo {
public:
    explicit Suvelo(ConsoleHooks hooks = {});
    ~Suvelo();
    Suvelo(const Suvelo&) = delete;
    Suvelo& operator=(const Suvelo&) = delete;

    // The start-up on the program's command-line text (its arguments joined by blanks).
    ConsoleOutcome Main(const QString& commandLine, const ConsoleScreen& screen = ConsoleScreen::primary());

    // A value of [section] key of the settings file: at most 31999
    // characters, up to the first NUL; the default when absent; "" on an error.
    QString lireConfig(const QString& key, const QString& defaultValue, const QString& section) const;
    // Loads the language file of number n.
    void chargerLangue(int n);
    int numLangue() const { return files.langue.langueCourante; }
    QString fichierConfig() const { return files.cheminIni; }
    // Puts one line at the top of the trace window; nothing without "/TRACE:1".
    void traceLigne(const QString& text);
    frmTrace* traceWindow() const { return m_frmTrace.get(); }

    // Ends the console: the exit's steps on the main window (a stand-in until
    // it exists), then the end of the process.
    void finProgramme();
    void setExitWindows(ConsoleExitWindows* windows) { m_exitWindows = windows ? windows : &m_standInWindows; }
    StandInExitWindows& standInExitWindows() { return m_standInWindows; }
    // How the process ends; by default the event loop is left.
    std::function<void()> endProcess;

    // The lock that tells a running console: "suvelo".
    static inline const QString kMarkerCaption = QStringLiteral("suvelo");

    ProgramFiles files;
    ConsoleState state;
    // The control's events the host passes on (declared before the host,
    // which forwards to them).
    ConsoleEvents events;
    frmACD host;
    SessionGate gate;
    SessionRequests requests;
    // The modal windows the actions open: stand-ins until they exist.
    StandInDialogs standInDialogs;
    ConsoleActions actions;
    TraceLog trace;

    // The clock of the windows' timers: the event loop's, or a test's
    // stepped clock (set before Main).
    const ConsoleClock& clock() const { return *m_clock; }
    void setClock(const ConsoleClock& clock) { m_clock = &clock; }

    // The refresh timer's tick (tmrRefresh_Timer): one step, or one more
    // step asked for while one runs.
    void tmrRefresh_Timer() { gate.tick(); }

    // The main window the connection window opens and the refresh loop
    // draws on: a stand-in until one is set.
    ConsoleMainWindow& mainWindow() const { return *m_mainWindow; }
    void setMainWindow(ConsoleMainWindow* window) { m_mainWindow = window ? window : &m_standInMainWindow; }
    StandInMainWindow& standInMainWindow() { return m_standInMainWindow; }

    // The agent and group tables, the grid (made by Main) and its placement.
    ConsoleTablesLink tablesLink{*this};
    ConsoleTables tables{state, tablesLink};
    Grille tabGrille;
    GridPlacement placement{tabGrille, tables, tablesLink};
    // The cells' open detail windows.
    InfoWindows detailWindows{*this};
    // The connection test, the refresh step and the agent and group orders.
    RefreshLoop refresh{*this};
    // The splash and the connection window of the start.
    StartWindows startWindows{*this};

private:
    ConsoleHooks m_hooks;
    std::unique_ptr<SingleInstance> m_marker;
    std::unique_ptr<frmTrace> m_frmTrace;
    std::unique_ptr<QWidget> m_frmIcone;
    StandInExitWindows m_standInWindows;
    ConsoleExitWindows* m_exitWindows = &m_standInWindows;
    const ConsoleClock* m_clock = &realConsoleClock();
    StandInMainWindow m_standInMainWindow;
    ConsoleMainWindow* m_mainWindow = &m_standInMainWindow;
};
