/*
 * Builds the console's application object and runs its start-up and exit. The constructor wires
 * the shared parts together: the host forwards to the events, the gate runs the refresh step, the
 * tables link stops the refresh timer, and the gate's wait toggles the hourglass. Main then goes
 * through its numbered steps in order, and it stops early on a second instance or a missing
 * language file. finProgramme stops the refresh, runs the exit steps, drops what Main created and
 * ends the process through endProcess.
 */
#include "suvelo.h"

#include "consoleroutines.h"
#include "frmtrace.h"

#include "agentdesk/common/mdlcommun.h"

#include "support/mdlgetrep.h"

#include "platform/messagebox.h"
#include "platform/privateprofile.h"
#include "platform/shellfolders.h"
#include "platform/singleinstance.h"
#include "platform/windowspath.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QWidget>

// The console's icon, in this library's resources.
static QIcon suveloIcon()
{
    // Registers the library's compiled-in resources so that the ":/console" path can be opened.
    Q_INIT_RESOURCE(consolepictures);
    return QIcon(QStringLiteral(":/console/suvelo.svg"));
}

namespace {

// Passed as the buffer size to the settings read in lireConfig.
constexpr int kConfigBuffer = 32000;

// The native path, in the program folder, of prefix, then twoDigits(n), then ".txt".
QString languageFile(const QString& prefix, int n)
{
    return WindowsPath::toNative(ShellFolders::programFolder() + QLatin1Char('\\') + prefix + twoDigits(n)
                                 + QStringLiteral(".txt"));
}

} // namespace

ConsoleScreen ConsoleScreen::primary()
{
    ConsoleScreen s;
    // Without a primary screen, the size and the free area stay at their empty defaults.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        s.size = screen->size();
        s.available = screen->availableGeometry();
    }
    return s;
}

// Members are built in declaration order, so files, host and gate already exist when requests and
// actions are built from them.
Suvelo::Suvelo(ConsoleHooks hooks)
    : files{.cheminIni = {},
            .languePrefixe = QStringLiteral("ihm_lg"),
            .sousDossier = QStringLiteral("Q.R.N\\suvelo\\"),
            .sectionPorts = QStringLiteral("NET"),
            .langue = {},
            .Err = {}}
    , host(files)
    , requests(host, gate)
    , actions(state, gate, standInDialogs)
    , m_hooks(std::move(hooks))
{
    // The forwarding is set here, once both the host and the events exist.
    host.forwardTo(events);
    gate.setStep([this] { refresh.step(); });
    tablesLink.stopTimer = [this] { refresh.arreter(); };
    // The hourglass while the user's actions wait for the running step.
    gate.setWaitingPointer([](bool waiting) {
        // Without a widget application there is no cursor to change, so the wait shows nothing.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        if (waiting)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    // By default this leaves the event loop with code 0, and does nothing when no application
    // object exists.
    endProcess = [] {
        if (QCoreApplication::instance())
            QCoreApplication::exit(0);
    };
}

Suvelo::~Suvelo() = default;

ConsoleOutcome Suvelo::Main(const QString& commandLine, const ConsoleScreen& screen)
{
    // 1. One console at a time; a second one ends without a word.
    m_marker = std::make_unique<SingleInstance>(kMarkerCaption);
    // The marker stays in m_marker, holding the lock until finProgramme releases it.
    if (!m_marker->tryTake())
        return ConsoleOutcome::AlreadyRunning;

    // 2. Switches, and the trace window.
    const ConsoleSwitches switches = ConsoleSwitches::parse(commandLine);
    state.boolProjet = switches.isProjet();
    state.boolTrace = switches.isTrace();
    // The trace window is shown only with a widget application; otherwise lines are still kept in
    // trace.
    if (state.boolTrace && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        m_frmTrace = std::make_unique<frmTrace>(trace);
        m_frmTrace->show();
    }

    // 3. The grid.
    const GridSize grid = tailleGrille(screen.size);
    // The grid's rows and columns come from the screen's pixel size; the table is rebuilt at that
    // size before the hook is called with it.
    state.nbLignes = grid.nbLignes;
    state.nbColonnes = grid.nbColonnes;
    tabGrille = Grille(state.nbLignes, state.nbColonnes);
    if (m_hooks.creerGrille)
        m_hooks.creerGrille(state.nbLignes, state.nbColonnes);

    // 4. The icon window, hidden until the end, carries the console's icon
    // and gives it to the application: the task-bar entry and every window
    // without an icon of its own show it.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        m_frmIcone = std::make_unique<QWidget>();
        m_frmIcone->setObjectName(QStringLiteral("frmIcone"));
        m_frmIcone->setWindowIcon(suveloIcon());
        QApplication::setWindowIcon(m_frmIcone->windowIcon());
    }

    // 5. Where the taskbar begins.
    state.hWndBarreTaches = screen.available;

    // 6. The per-user settings file.
    files.cheminIni = GetUserFilePath(QStringLiteral("config.ini"), kMarkerCaption, AddBackslash(GetAppFolder()),
                                      GetAppDataFolderEnv() + QStringLiteral("Q.R.N\\"), true);
    host.RadarUZA().setSessionPort(host.sessionPort());

    // 7. The language; a value that is no whole number means language 0.
    int n = enEntier(lireConfig(QStringLiteral("langue"), QStringLiteral("0"), QStringLiteral("CONFIG"))).value_or(0);
    // A missing file for the configured number falls back to language 0; start-up stops with the
    // box only when that file is missing too.
    if (!QFileInfo(languageFile(files.languePrefixe, n)).isFile()) {
        n = 0;
        if (!QFileInfo(languageFile(files.languePrefixe, 0)).isFile()) {
            MsgBox(QStringLiteral("Unknow Language"), Msg::vbCritical, QStringLiteral("Supervisor - Unknow Language"));
            return ConsoleOutcome::UnknownLanguage;
        }
    }

    // 8. Display flags.
    state.boolGraphique = lireConfig(QStringLiteral("graphiquefun"), QStringLiteral("0"), QStringLiteral("SUVELO")) == QLatin1String("1");
    // Only an exact "1" turns a flag on, so graphiquefun defaults off and boolModif defaults on.
    state.boolModifAgtGrp = lireConfig(QStringLiteral("boolModif"), QStringLiteral("1"), QStringLiteral("SUVELO")) == QLatin1String("1");

    // 9, 10. The language, then the splash.
    chargerLangue(n);
    // A hook takes the place of the built-in splash. With neither a hook nor a widget application,
    // nothing is shown and start-up still reports Started.
    if (m_hooks.showSplash)
        m_hooks.showSplash();
    else if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        startWindows.afficheSplash();
    return ConsoleOutcome::Started;
}

QString Suvelo::lireConfig(const QString& key, const QString& defaultValue, const QString& section) const
{
    QString value;
    // A negative return from the read gives "", not the default.
    if (GetPrivateProfileString(section, key, defaultValue, value, kConfigBuffer, files.cheminIni) < 0)
        return QString();
    // The value read may carry a NUL, and the text ends at the first one.
    const qsizetype nul = value.indexOf(QChar(0));
    if (nul >= 0)
        value.truncate(nul);
    return value;
}

void Suvelo::chargerLangue(int n)
{
    files.chargeLangue(n);
}

void Suvelo::traceLigne(const QString& text)
{
    // While trace is off, lines are dropped, not stored.
    if (!state.boolTrace)
        return;
    trace.add(text);
    if (m_frmTrace)
        m_frmTrace->refresh();
}

void Suvelo::finProgramme()
{
    // The refresh timer stops first, so no step runs while the exit steps work on the state and
    // the windows.
    refresh.arreter();
    ::finProgramme(state, files, *m_exitWindows);
    // The windows close and the lock is released before the process ends, so a new console can
    // take the lock.
    m_frmIcone.reset();
    m_frmTrace.reset();
    if (m_marker)
        m_marker->release();
    // endProcess can be replaced or emptied; when it is empty, the process is not ended here.
    if (endProcess)
        endProcess();
}
