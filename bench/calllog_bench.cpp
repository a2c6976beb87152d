// The call log against a hostile server: the simulated ACD server answers
// every chunk request with a full chunk of 128 well-formed call lines and
// always announces more. Reports this process's peak memory while the control
// reads (the simulated server runs in this process too, so the figure counts
// it), the chunks asked for and the time the call took. Beside it, for
// comparison, a day that holds exactly as many lines as the control reads.

#include "acdcontrol/calllog.h"
#include "acdcontrol/radaruza.h"
#include "tools/acdsim/acdsimserver.h"
#include "tools/acdsim/sessionscript.h"

#include "processmemory.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QDate kDay(2012, 5, 9);

// n lines of 62 characters, CR LF behind each (64 bytes a line).
QByteArray callLines(int count)
{
    QByteArray text;
    text.reserve(qsizetype(count) * 64);
    for (int n = 0; n < count; ++n) {
        const QByteArray line = QStringLiteral("09/05/2012;10:11:12;%1;%2;REPORT  %3;%4;%5;0100000000")
                                    .arg(n % 32 + 1, 3)
                                    .arg(2000 + n % 32, 4)
                                    .arg(n % 100000, 5, 10, QLatin1Char('0'))
                                    .arg(n % 60, 3)
                                    .arg(n % 1000, 4)
                                    .toLatin1();
        text += line + "\r\n";
    }
    return text;
}

// range(0): 0 = the hostile server, 1 = a day of exactly MaxLines lines.
void CallLogPeak(benchmark::State& state)
{
    const bool hostile = state.range(0) == 0;
    AcdSim::Server sim;
    if (!sim.start()) {
        state.SkipWithError("the simulated server did not start");
        return;
    }
    if (callLines(1).size() != 64) {
        state.SkipWithError("the call lines are not of 62 characters");
        return;
    }
    if (hostile) {
        // The day exists; every answer about it is the script's.
        sim.updateState([](AcdSim::State& s) { s.session.callLogs.insert(CallLog::fileName(kDay), callLines(1)); });
        AcdSim::SessionScript endless;
        endless.data = callLines(128);
        endless.ints = {{268, 8192}};
        endless.times = CallLog::MaxChunks;
        sim.scriptSessionAnswer(420, endless);
    } else {
        const QByteArray day = callLines(static_cast<int>(CallLog::MaxLines));
        sim.updateState([&](AcdSim::State& s) { s.session.callLogs.insert(CallLog::fileName(kDay), day); });
    }

    qint64 rssBefore = 0;
    qint64 peak = 0;
    qsizetype records = 0;
    double seconds = 0;
    for (auto _ : state) {
        RadarUZA control;
        control.setSessionPort(sim.sessionPort());
        rssBefore = ProcessMemory::startPeak(state);
        QElapsedTimer clock;
        clock.start();
        records = control.getCallLog(QStringLiteral("127.0.0.1"), kDay, -1).size();
        seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        peak = ProcessMemory::statusKb("VmHWM");
        state.SetIterationTime(seconds);
        control.Disconnect();
    }
    const qsizetype chunks = sim.sessionReceivedWithCode(420).size();
    state.counters["chunks"] = static_cast<double>(chunks);
    state.counters["records"] = static_cast<double>(records);
    ProcessMemory::countPeak(state, rssBefore, peak);
    std::printf("%s: %lld chunks asked, %lld records returned, %.2f s, peak memory %lld kB (%lld kB before)\n",
                hostile ? "hostile server" : "day at the bound", static_cast<long long>(chunks),
                static_cast<long long>(records), seconds, static_cast<long long>(peak),
                static_cast<long long>(rssBefore));
}


} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("CallLogPeak", CallLogPeak)
        ->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    return ProcessMemory::runBenchmarks(argc, argv);
}
