// The event reader under a burst: the simulated ACD server, run as a program
// of its own, sends ring and release tickets in turn, in one burst, as soon
// as the control has registered its extension; this host counts the
// ACDRingTicket and ACDReleaseTicket events. Reports the events decoded per
// second and this process's peak memory during the burst, for two burst
// lengths: the peak must not grow with the length. Each figure is the median
// of five bursts; the peak is the highest.
//
// In the same run, before the control, a bare QTcpSocket loop reads the same
// burst from the same server: it registers the same way, then only cuts the
// stream into frames by their length field (no records, no events, no event
// loop); the control's events per second are printed as a fraction of its
// frames per second.

#include "acdcontrol/agentrequests.h"
#include "acdcontrol/radaruza.h"
#include "acdcontrol/wirefields.h"
#include "platform/messageloop.h"

#include "medianpass.h"
#include "processmemory.h"
#include "simulatorprogram.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

QByteArray helpText()
{
    QProcess help;
    help.start(QStringLiteral(ACDSIM_PROGRAM), {QStringLiteral("--help")});
    MessageLoop::PumpUntil([&] { return help.state() == QProcess::NotRunning; }, 10000);
    return help.readAllStandardOutput();
}

// The simulated server, started as a program of its own.
class SimProcess {
public:
    explicit SimProcess(qint64 burst)
        : m_program(QStringLiteral(ACDSIM_PROGRAM), arguments(burst))
    {
    }
    int port() const { return m_program.portFound(QStringLiteral("agent link on [^\\s,]*:(\\d+)")); }

private:
    static QStringList arguments(qint64 burst)
    {
        // Free ports for every link the program serves.
        QStringList a{QStringLiteral("--agent-port"), QStringLiteral("0"), QStringLiteral("--burst"),
                      QString::number(burst)};
        if (helpText().contains("--session-port"))
            a << QStringLiteral("--session-port") << QStringLiteral("0");
        return a;
    }
    SimulatorProgram m_program;
};

// The bare loop: registers extension 2001, then reads count frames behind
// the registration answer. Frames per second from the answer on (as the
// control is timed from its Connect's return), 0 when the burst did not come.
double bareFramesPerSecond(int port, qint64 count)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    const auto extension = AgentRequest::extensionField(QStringLiteral("2001"));
    if (!extension || !socket.waitForConnected(10000))
        return 0;
    socket.write(AgentRequest::connect(*extension));
    QByteArray stream;
    qsizetype at = 0;
    qint64 frames = -1; // the registration answer comes first
    QElapsedTimer clock;
    while (frames < count && socket.waitForReadyRead(10000)) {
        stream.append(socket.readAll());
        for (;;) {
            if (stream.size() - at < 4)
                break;
            const qint32 length = Wire::readInt32(stream, at);
            if (length < 4)
                return 0;
            if (stream.size() - at < length)
                break;
            at += length;
            if (++frames == 0)
                clock.start();
        }
        stream.remove(0, at);
        at = 0;
    }
    if (frames < count)
        return 0;
    return static_cast<double>(frames) / (static_cast<double>(clock.nsecsElapsed()) / 1e9);
}

void TicketBurst(benchmark::State& state)
{
    const qint64 count = state.range(0);
    SimProcess sim(count);
    if (sim.port() == 0) {
        state.SkipWithError("the simulated server did not start");
        return;
    }
    qint64 events = 0;
    std::vector<double> eventRates, bareRates;
    qint64 rssBefore = 0;
    qint64 peak = 0;
    for (auto _ : state) {
        const double barePerSecond = bareFramesPerSecond(sim.port(), count);
        bareRates.push_back(barePerSecond);
        if (barePerSecond <= 0) {
            state.SkipWithError("the bare loop did not read the burst");
            return;
        }
        RadarUZA control;
        control.setServerName(QStringLiteral("127.0.0.1"));
        control.setPortAddress(sim.port());
        control.setAgentExtension(QStringLiteral("2001"));
        events = 0;
        // The host's own event loop runs until the last ticket's event.
        QEventLoop host;
        const auto count1 = [&] {
            if (++events == count)
                host.quit();
        };
        QObject::connect(&control, &RadarUZA::ACDRingTicket, [&](const SRingTicket&) { count1(); });
        QObject::connect(&control, &RadarUZA::ACDReleaseTicket, [&](const SReleaseTicket&) { count1(); });

        const qint64 rss = ProcessMemory::startPeak(state);
        control.Connect();
        if (!control.isConnected()) {
            state.SkipWithError("the control did not connect");
            return;
        }
        // The burst starts behind the registration answer that Connect read.
        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(300000, &host, &QEventLoop::quit);
        host.exec();
        const qint64 ns = clock.nsecsElapsed();
        // The highest peak of the iterations, with what was resident before it.
        if (const qint64 iterationPeak = ProcessMemory::statusKb("VmHWM"); iterationPeak > peak) {
            peak = iterationPeak;
            rssBefore = rss;
        }
        state.SetIterationTime(static_cast<double>(ns) / 1e9);
        eventRates.push_back(static_cast<double>(events) / (static_cast<double>(ns) / 1e9));
        control.Disconnect();
    }
    if (events < count)
        state.SkipWithError("not every ticket raised its event");
    const double eventsPerSecond = medianOf(eventRates);
    const double barePerSecond = medianOf(bareRates);
    state.counters["events"] = static_cast<double>(events);
    state.counters["events_per_s"] = eventsPerSecond;
    state.counters["bare_frames_per_s"] = barePerSecond;
    ProcessMemory::countPeak(state, rssBefore, peak);
    std::printf("burst of %lld tickets, median of %zu: %.0f events decoded per second, %.0f%% of the bare loop's "
                "%.0f frames per second (target >= 50%%); peak memory %lld kB (%lld kB before)\n",
                static_cast<long long>(count), eventRates.size(), eventsPerSecond,
                100 * eventsPerSecond / barePerSecond, barePerSecond, static_cast<long long>(peak),
                static_cast<long long>(rssBefore));
}


} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("TicketBurst", TicketBurst)
        ->Arg(100000)->Arg(400000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
    return ProcessMemory::runBenchmarks(argc, argv);
}
