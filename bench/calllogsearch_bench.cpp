// The call log window's 400-day search (every agent, 200 lines a day: 80,000
// rows) against the simulated server running as a program of its own, beside
// 400 bare getCallLog calls of the control on the same days in the same run.
// The window's search draws its progress and fills its list; the ratio tells
// what that costs over the requests themselves.

#include "console/frmjournal.h"
#include "console/suvelo.h"

#include "acdcontrol/radaruza.h"

#include "platform/messageloop.h"
#include "platform/platformstate.h"

#include "medianpass.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kDays = 400;
constexpr int kLines = 200;

struct Bench {
    QProcess sim;
    quint16 sessionPort = 0;
    double bareMs = 0;
    double searchMs = 0;
    qsizetype bareRecords = 0;
    int rows = 0;
};

bool startSim(Bench& b)
{
    b.sim.setProgram(QStringLiteral(ACDSIM_PROGRAM));
    b.sim.setArguments({QStringLiteral("--agent-port"), QStringLiteral("0"), QStringLiteral("--session-port"),
                        QStringLiteral("0"), QStringLiteral("--call-logs"),
                        QStringLiteral("%1:%2").arg(kDays).arg(kLines)});
    b.sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    b.sim.start();
    QByteArray line;
    MessageLoop::PumpUntil(
        [&] {
            if (b.sim.canReadLine())
                line = b.sim.readLine();
            return !line.isEmpty() || b.sim.state() == QProcess::NotRunning;
        },
        20000);
    const auto match = QRegularExpression(QStringLiteral("session link on port (\\d+)")).match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return false;
    b.sessionPort = static_cast<quint16>(match.captured(1).toUInt());
    return true;
}

// Both contenders in turn, pass after pass, so that a change in the machine's
// load falls on both alike; the median pass of each.
void SearchBesideBareCalls(benchmark::State& state, Bench& b)
{
    RadarUZA control;
    control.setSessionPort(b.sessionPort);
    Suvelo console;
    console.host.RadarUZA().setSessionPort(b.sessionPort);
    console.state.serveurACD = QStringLiteral("127.0.0.1");
    console.tables.initTables();
    frmJournal window(console);
    window.show();
    const QDate first = QDate::currentDate().addDays(1 - kDays);
    window.findChild<QDateEdit*>(QStringLiteral("DTDebut"))->setDate(first);

    std::vector<double> bare, search;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        qsizetype records = 0;
        for (int d = 0; d < kDays; ++d)
            records += control.getCallLog(QStringLiteral("127.0.0.1"), first.addDays(d), -1).size();
        bare.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        b.bareRecords = records;

        clock.restart();
        window.imgFind_Click();
        search.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        b.rows = window.liste().Rows() - 1;
    }
    b.bareMs = medianOf(bare);
    b.searchMs = medianOf(search);
}

void registerBenchmarks(Bench& b)
{
    benchmark::RegisterBenchmark("SearchBesideBareCalls", SearchBesideBareCalls, std::ref(b))
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PlatformState platform;
    Bench bench;
    registerBenchmarks(bench);
    if (!startSim(bench)) {
        std::fprintf(stderr, "the simulated server did not start\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double ratio = bench.bareMs > 0 ? bench.searchMs / bench.bareMs : -1;
    std::printf("call log of %d days, %d lines a day, every agent: the window's search %.1f ms (%d rows), "
                "%d bare getCallLog calls %.1f ms (%lld records), ratio %.2f (target <= 1.5)%s\n",
                kDays, kLines, bench.searchMs, bench.rows, kDays, bench.bareMs, static_cast<long long>(bench.bareRecords),
                ratio, ratio >= 0 && ratio <= 1.5 ? "" : "  (over the target)");
    bench.sim.kill();
    bench.sim.waitForFinished();
    return 0;
}
