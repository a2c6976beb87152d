// Fetching a year of day files from a loopback FTP server.
//
//   Fetch365/tryGz:0/passive:1  365 plain day files fetched with GetFileIfNewer
//                               after one LoadRemoteFolder (no ".gz" twins on
//                               the server, twins not asked for), passive FTP
//   Fetch365/tryGz:0/passive:0  the same over active FTP
//   Fetch365/tryGz:1/passive:1  asking for twins with gzip present: each
//                               file's missing twin is looked for on the server
//   Curl365                     the command-line curl fetching the same files
//                               one by one in one process (one connection),
//                               over active FTP
//   FreshPass365                the first pass again with every local copy
//                               fresh: counts the transfers and listings the
//                               server saw
//
// The server is Debian's FTP server library on loopback (the tests' server
// script). Each figure is the median pass. curl is timed over active FTP:
// over passive FTP its own transfer loop (libcurl's blocking loop, which
// sleeps up to a second when libcurl asks for no wake-up) waits about a
// second on many data connections here, a figure that says nothing of the
// transfer itself. The transfer routines drive libcurl with short waits and
// are timed both ways. The summary lines give the fetch times against curl's.

#include "support/mdlftp.h"

#include "loopbackservers.h"

#include "platform/messageloop.h"
#include "platform/shellfolders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int kDays = 365;
const int kFileSize = 16 * 1024;
const QString kUser = QStringLiteral("stat");
const QString kPassword = QStringLiteral("bench-Pw");

struct Bench {
    QTemporaryDir work;
    QString remoteRoot;
    QString localDir;
    QString programDir;
    QStringList names; // "2024_01_01.lgn" ...
    LoopbackFtpServer server;
    // Milliseconds per pass, the median of the last run of each benchmark.
    double fetchMs = 0;
    double fetchActiveMs = 0;
    double fetchTryGzMs = 0;
    double curlMs = 0;
    double freshMs = 0;
    int freshTransfers = -1;
    int freshListings = -1;
};
Bench* g_bench = nullptr;

bool setUp(Bench& b)
{
    if (!b.work.isValid())
        return false;
    b.remoteRoot = b.work.path() + QStringLiteral("/server");
    b.localDir = b.work.path() + QStringLiteral("/local");
    b.programDir = b.work.path() + QStringLiteral("/program");
    QDir().mkpath(b.remoteRoot + QStringLiteral("/appel"));
    QDir().mkpath(b.localDir);
    QDir().mkpath(b.programDir);
    const QDate first(2024, 1, 1);
    for (int i = 0; i < kDays; ++i) {
        const QDate day = first.addDays(i);
        const QString name = day.toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral(".lgn");
        b.names << name;
        QByteArray bytes(kFileSize, '\0');
        for (int k = 0; k < kFileSize; ++k)
            bytes[k] = char('0' + (k * 7 + i) % 43);
        QFile f(b.remoteRoot + QStringLiteral("/appel/") + name);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != kFileSize)
            return false;
        f.setFileTime(QDateTime(day, QTime(23, 59, 30)), QFileDevice::FileModificationTime);
    }
    if (!b.server.start(b.remoteRoot, kUser, kPassword))
        return false;
    ShellFolders::setProgramFolder(b.programDir);
    TransferSettings.ftpHost = QStringLiteral("127.0.0.1");
    TransferSettings.ftpPort = QString::number(b.server.port());
    TransferSettings.passiveMode = QStringLiteral("1");
    TransferSettings.ftpUser = kUser;
    TransferSettings.ftpPassword = kPassword;
    return EnsureConnection(false);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void clearLocal(const QString& dir)
{
    QDir d(dir);
    for (const QString& f : d.entryList(QDir::Files))
        d.remove(f);
}

void setGzip(bool present)
{
    const QString gzip = g_bench->programDir + QStringLiteral("/gzip");
    if (present && !QFile::exists(gzip))
        QFile::copy(QStringLiteral(QRN_PROGRAM_DIR "/gzip"), gzip);
    if (!present)
        QFile::remove(gzip);
}

// One pass of GetFileIfNewer over the year, after one listing.
void fetchYear(benchmark::State& state, bool tryGz, double* perPassMs)
{
    Bench& b = *g_bench;
    setGzip(tryGz);
    std::vector<double> passes;
    for (auto _ : state) {
        state.PauseTiming();
        clearLocal(b.localDir);
        DirEntries.clear();
        LoadRemoteFolder(QStringLiteral("appel/"));
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        for (const QString& name : b.names)
            GetFileIfNewer(QStringLiteral("appel/") + name, b.localDir + QLatin1Char('/') + name, false, tryGz);
        passes.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    *perPassMs = median(passes);
    state.counters["files"] = double(QDir(b.localDir).entryList(QDir::Files).size());
}

void Fetch365(benchmark::State& state)
{
    const bool tryGz = state.range(0) != 0;
    const bool passive = state.range(1) != 0;
    TransferSettings.passiveMode = passive ? QStringLiteral("1") : QStringLiteral("0");
    EnsureConnection(true);
    fetchYear(state, tryGz, tryGz ? &g_bench->fetchTryGzMs : passive ? &g_bench->fetchMs : &g_bench->fetchActiveMs);
    TransferSettings.passiveMode = QStringLiteral("1");
    EnsureConnection(true);
}

void Curl365(benchmark::State& state)
{
    Bench& b = *g_bench;
    const QString curlDir = b.work.path() + QStringLiteral("/curl");
    QDir().mkpath(curlDir);
    // The account goes in the configuration file, not on the command line.
    const QString config = b.work.path() + QStringLiteral("/curl.cfg");
    {
        QFile f(config);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QByteArray text = "silent\nftp-port = \"-\"\nuser = \"" + kUser.toUtf8() + ':' + kPassword.toUtf8() + "\"\n";
        for (const QString& name : b.names) {
            text += "url = \"ftp://127.0.0.1:" + QByteArray::number(b.server.port()) + "/appel/" + name.toUtf8()
                + "\"\n";
            text += "output = \"" + (curlDir + QLatin1Char('/') + name).toUtf8() + "\"\n";
        }
        f.write(text);
    }
    std::vector<double> passes;
    for (auto _ : state) {
        state.PauseTiming();
        clearLocal(curlDir);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        QProcess curl;
        curl.start(QStringLiteral("curl"), {QStringLiteral("--disable"), QStringLiteral("--config"), config});
        MessageLoop::PumpUntil([&] { return curl.state() == QProcess::NotRunning; }, 120000);
        passes.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (curl.exitCode() != 0)
            state.SkipWithError("curl failed");
    }
    b.curlMs = median(passes);
    state.counters["files"] = double(QDir(curlDir).entryList(QDir::Files).size());
}

void FreshPass365(benchmark::State& state)
{
    Bench& b = *g_bench;
    setGzip(true);
    clearLocal(b.localDir);
    DirEntries.clear();
    LoadRemoteFolder(QStringLiteral("appel/"));
    for (const QString& name : b.names)
        GetFileIfNewer(QStringLiteral("appel/") + name, b.localDir + QLatin1Char('/') + name, false, true);
    b.server.clearLog();
    std::vector<double> passes;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        for (const QString& name : b.names)
            GetFileIfNewer(QStringLiteral("appel/") + name, b.localDir + QLatin1Char('/') + name, false, true);
        passes.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    b.freshMs = median(passes);
    b.freshTransfers = b.server.count(QStringLiteral("RETR"));
    b.freshListings = b.server.count(QStringLiteral("MLSD")) + b.server.count(QStringLiteral("LIST"))
        + b.server.count(QStringLiteral("NLST"));
    state.counters["transfers"] = b.freshTransfers;
    state.counters["listings"] = b.freshListings;
}

} // namespace

BENCHMARK(Fetch365)->ArgsProduct({{0}, {1, 0}})->ArgNames({"tryGz", "passive"})->Iterations(7)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Curl365)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Fetch365)->Args({1, 1})->ArgNames({"tryGz", "passive"})->Iterations(7)->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(FreshPass365)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Bench bench;
    g_bench = &bench;
    if (!setUp(bench)) {
        std::fprintf(stderr, "the loopback FTP server could not be set up\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bench.curlMs > 0)
        std::printf("median pass, 365 day files: curl (active) %.1f ms; GetFileIfNewer active %.1f ms, ratio %.2f; "
                    "passive %.1f ms, ratio %.2f (target <= 1.5)\n"
                    "asking for twins (passive): %.1f ms, ratio %.2f\n",
                    bench.curlMs, bench.fetchActiveMs, bench.fetchActiveMs / bench.curlMs, bench.fetchMs,
                    bench.fetchMs / bench.curlMs, bench.fetchTryGzMs, bench.fetchTryGzMs / bench.curlMs);
    if (bench.freshTransfers >= 0)
        std::printf("fresh pass: %.1f ms, %d file transfers, %d listings (target: 0 and 0)\n", bench.freshMs,
                    bench.freshTransfers, bench.freshListings);
    return 0;
}
