// The event reader under a burst: the simulated ACD server, run as a program
// of its own, sends ring and release tickets in turn, in one burst, as soon
// as the control has registered its extension; this host counts the
// ACDRingTicket and ACDReleaseTicket events. Reports the events decoded per
// second and this process's peak memory during the burst, for two burst
// lengths: the peak must not grow with the length.

#include "acdcontrol/radaruza.h"
#include "platform/messageloop.h"

#include "processmemory.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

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
    {
        // Free ports for every link the program serves.
        QStringList arguments{QStringLiteral("--agent-port"), QStringLiteral("0"), QStringLiteral("--burst"),
                              QString::number(burst)};
        if (helpText().contains("--session-port"))
            arguments << QStringLiteral("--session-port") << QStringLiteral("0");
        m_process.setProgram(QStringLiteral(ACDSIM_PROGRAM));
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        // "acdsim: agent link on 127.0.0.1:PORT…"
        QByteArray line;
        MessageLoop::PumpUntil(
            [&] {
                if (m_process.canReadLine())
                    line = m_process.readLine();
                return !line.isEmpty() || m_process.state() == QProcess::NotRunning;
            },
            10000);
        const auto match =
            QRegularExpression(QStringLiteral("agent link on [^\\s,]*:(\\d+)")).match(QString::fromLatin1(line));
        if (match.hasMatch())
            m_port = match.captured(1).toInt();
    }
    ~SimProcess()
    {
        m_process.terminate();
        if (!MessageLoop::PumpUntil([&] { return m_process.state() == QProcess::NotRunning; }, 5000))
            m_process.kill();
        MessageLoop::PumpUntil([&] { return m_process.state() == QProcess::NotRunning; }, 5000);
    }
    int port() const { return m_port; }

private:
    QProcess m_process;
    int m_port = 0;
};

void TicketBurst(benchmark::State& state)
{
    const qint64 count = state.range(0);
    SimProcess sim(count);
    if (sim.port() == 0) {
        state.SkipWithError("the simulated server did not start");
        return;
    }
    qint64 events = 0;
    double eventsPerSecond = 0;
    qint64 rssBefore = 0;
    qint64 peak = 0;
    for (auto _ : state) {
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

        rssBefore = ProcessMemory::startPeak(state);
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
        peak = ProcessMemory::statusKb("VmHWM");
        state.SetIterationTime(static_cast<double>(ns) / 1e9);
        eventsPerSecond = static_cast<double>(events) / (static_cast<double>(ns) / 1e9);
        control.Disconnect();
    }
    if (events < count)
        state.SkipWithError("not every ticket raised its event");
    state.counters["events"] = static_cast<double>(events);
    state.counters["events_per_s"] = eventsPerSecond;
    ProcessMemory::countPeak(state, rssBefore, peak);
    std::printf("burst of %lld tickets: %.0f events decoded per second, peak memory %lld kB (%lld kB before)\n",
                static_cast<long long>(count), eventsPerSecond, static_cast<long long>(peak),
                static_cast<long long>(rssBefore));
}

BENCHMARK(TicketBurst)->Arg(100000)->Arg(400000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ProcessMemory::runBenchmarks(argc, argv);
}
