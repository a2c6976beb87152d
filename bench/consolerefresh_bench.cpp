// The console's one-second refresh, run back to back: the simulated ACD
// server as a program of its own (32 agents, 8 groups), the console in this
// process with every agent and group placed on its grid and a detail window
// open for each, and 1,000 refresh steps, each a real picture exchange, the
// tables rebuilt and the grid redrawn, the repaints done before the next
// step. First with a server whose picture changes every agent and group at
// every request (--picture-changes request), then with one whose picture
// never changes (none). Prints per step this process's CPU time (user and
// system), the wall time and the repaints, and the peak memory after the
// first 100 steps and after all of them: it must not grow with the steps.
//
// Targets: under 50 ms of CPU a step when everything changes, under 5 ms
// when nothing does. Meant for a 1920 x 1080 screen: scripts/bench runs it
// on a virtual X server of that size.

#include "console/consoleprogram.h"
#include "console/frmconnexion.h"
#include "console/suvelo.h"
#include "platform/messageloop.h"
#include "platform/platformstate.h"

#include "processmemory.h"
#include "simulatorprogram.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kSteps = 1000;
constexpr int kEarly = 100;
constexpr int kColumns = 16; // the grid of a 1920-pixel-wide screen

// The server's picture: 32 agents in all the working states, each in one or
// two groups, and 8 labelled groups with calls waiting.
QByteArray benchState()
{
    QJsonArray agents;
    const int states[] = {1, 5, 6, 7, 11, 2, 3, 9};
    for (int k = 0; k < 32; ++k) {
        QJsonArray groups{QJsonArray{1 + k % 8, 1 + k / 8}};
        if (k % 3 == 0)
            groups.append(QJsonArray{1 + (k + 3) % 8, 5});
        agents.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("AGENT%1").arg(k + 1, 2, 10, QLatin1Char('0'))},
                                  {QStringLiteral("extension"), QString::number(3001 + k)},
                                  {QStringLiteral("state"), states[k % 8]},
                                  {QStringLiteral("groups"), groups},
                                  {QStringLiteral("rate"), (k * 7) % 101},
                                  {QStringLiteral("tav"), 1}});
    }
    QJsonArray groups;
    for (int g = 0; g < 8; ++g)
        groups.append(QJsonObject{{QStringLiteral("label"), QStringLiteral("GROUPE%1").arg(g + 1)},
                                  {QStringLiteral("state"), 3},
                                  {QStringLiteral("served"), 10 * g},
                                  {QStringLiteral("waiting"), g},
                                  {QStringLiteral("waitingS1"), g / 2},
                                  {QStringLiteral("waitingS2"), g / 4},
                                  {QStringLiteral("freeAgents"), 2},
                                  {QStringLiteral("busyAgents"), 2}});
    const QJsonObject picture{{QStringLiteral("agents"), agents}, {QStringLiteral("groups"), groups}};
    return QJsonDocument(QJsonObject{{QStringLiteral("engineVersion"), QStringLiteral("800.50")},
                                     {QStringLiteral("picture"), picture}})
        .toJson();
}

// The console's settings: the server, and every agent and group on the
// grid (agents on the first two rows, groups on the third), grid lines on.
QByteArray consoleConfig(quint16 sessionPort)
{
    QString agents;
    for (int k = 0; k < 32; ++k)
        agents += QStringLiteral("%1-%2-%3;").arg(k + 1).arg(1 + k / kColumns).arg(1 + k % kColumns);
    QString groups;
    for (int g = 0; g < 8; ++g)
        groups += QStringLiteral("%1-3-%2;").arg(g + 1).arg(g + 1);
    return QStringLiteral("[CONFIG]\r\nlangue=0\r\n[NET]\r\nServer_name=127.0.0.1\r\nVS_session_port=%1\r\n"
                          "[SUVELO]\r\nautoconnect=0\r\noptAgents=2\r\nagents=%2\r\ngroupes=%3\r\ngrille=1\r\n")
        .arg(sessionPort)
        .arg(agents, groups)
        .toLatin1();
}

// The simulated server as a program of its own, on a state file, with its
// picture changing or not, on a session port (0: a free one).
SimulatorProgram* startSimulator(const QString& stateFile, const QString& changes, quint16 sessionPort)
{
    return new SimulatorProgram(QStringLiteral(ACDSIM_PROGRAM),
                                {QStringLiteral("--agent-port"), QStringLiteral("0"), QStringLiteral("--session-port"),
                                 QString::number(sessionPort), QStringLiteral("--state"), stateFile,
                                 QStringLiteral("--picture-changes"), changes});
}

// Counts the paint events of every widget.
class PaintCounter : public QObject {
public:
    qint64 paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Lets every repaint the step asked for happen.
void drain()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
}

// Steps until a refresh succeeds (at most 20): the connection again after
// the server changed.
bool warmUp(Suvelo& console)
{
    for (int i = 0; i < 20; ++i) {
        console.tmrRefresh_Timer();
        drain();
        if (console.state.boolConnecte && console.refresh.nbEchecs == 0)
            return true;
    }
    return false;
}

void measure(const char* phase, Suvelo& console, PaintCounter& counter)
{
    if (!warmUp(console)) {
        std::printf("%s: the console does not refresh\n", phase);
        return;
    }
    ProcessMemory::resetPeak();
    const qint64 paintsBefore = counter.paints;
    const double cpuBefore = cpuMs();
    QElapsedTimer wall;
    wall.start();
    qint64 earlyPeak = -1;
    int failed = 0;
    for (int n = 1; n <= kSteps; ++n) {
        console.tmrRefresh_Timer();
        drain();
        if (console.refresh.nbEchecs != 0)
            ++failed;
        if (n == kEarly)
            earlyPeak = ProcessMemory::statusKb("VmHWM");
    }
    const double wallMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
    const double cpu = cpuMs() - cpuBefore;
    std::printf("%s: %d steps, cpu %.3f ms/step, wall %.3f ms/step, repaints %.1f/step, peak %lld kB after %d steps, "
                "%lld kB after %d%s\n",
                phase, kSteps, cpu / kSteps, wallMs / kSteps, double(counter.paints - paintsBefore) / kSteps,
                static_cast<long long>(earlyPeak), kEarly, static_cast<long long>(ProcessMemory::statusKb("VmHWM")),
                kSteps, failed ? qPrintable(QStringLiteral(", %1 failed steps").arg(failed)) : "");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // The console's per-user files in a folder of this run.
    QTemporaryDir work;
    qputenv("APPDATA", QDir::toNativeSeparators(work.path()).toLocal8Bit());
    QApplication app(argc, argv);
    PlatformState platform;
    platform.setProgramFolder(QStringLiteral(QRN_PROGRAM_DIR));

    const QString stateFile = work.filePath(QStringLiteral("bench-state.json"));
    {
        QFile f(stateFile);
        if (!f.open(QIODevice::WriteOnly) || f.write(benchState()) < 0)
            return 1;
    }
    std::unique_ptr<SimulatorProgram> sim(startSimulator(stateFile, QStringLiteral("request"), 0));
    const auto sessionPort = static_cast<quint16>(sim->portFound(QStringLiteral("session link on port (\\d+)")));
    if (sessionPort == 0) {
        std::printf("the simulated server did not start\n");
        return 1;
    }
    QDir().mkpath(work.filePath(QStringLiteral("Q.R.N/suvelo")));
    {
        QFile f(work.filePath(QStringLiteral("Q.R.N/suvelo/config.ini")));
        if (!f.open(QIODevice::WriteOnly) || f.write(consoleConfig(sessionPort)) < 0)
            return 1;
    }

    // The console on a clock that only the bench moves: no timer runs a step
    // of its own. No splash: the connection window connects at once.
    SteppedClock clock;
    ConsoleHooks hooks;
    hooks.showSplash = [] {};
    Suvelo console(hooks);
    console.setClock(clock);
    ConsoleProgram windows(console);
    if (console.Main(QString()) != ConsoleOutcome::Started) {
        std::printf("the console did not start\n");
        return 1;
    }
    frmConnexion* connexion = console.startWindows.afficheConnexion();
    if (!connexion || !connexion->cmdConnexion_Click()) {
        std::printf("the console did not connect\n");
        return 1;
    }
    drain();
    // A detail window for every agent and group.
    for (qint32 agent = 1; agent <= 32; ++agent)
        console.detailWindows.ouvrir(QStringLiteral("AGT"), agent);
    for (qint32 group = 1; group <= 8; ++group)
        console.detailWindows.ouvrir(QStringLiteral("GRP"), group);
    drain();

    PaintCounter counter;
    app.installEventFilter(&counter);
    measure("every agent and group changing", console, counter);
    // The same server place, its picture still.
    sim.reset();
    sim.reset(startSimulator(stateFile, QStringLiteral("none"), sessionPort));
    measure("nothing changing", console, counter);
    app.removeEventFilter(&counter);
    console.refresh.arreter();
    return 0;
}
