// Fetching a year of day files from a loopback FTP server, against curl.
//
//   Fetch365/passive:1  one pass of GetFileIfNewer over 365 plain day files
//                       after one LoadRemoteFolder (no ".gz" twins on the
//                       server, twins not asked for), passive FTP; each
//                       iteration also runs curl over the same files in the
//                       same mode, timed apart, before or after the pass in
//                       turn, so that both see the same moment of a shared
//                       machine
//   Fetch365/passive:0  the same over active FTP, against curl over active FTP
//   Twins365            each iteration: a plain pass, a pass asking for the
//                       ".gz" twins with gzip present (each file's missing
//                       twin is looked for on the server; the commands the
//                       server received beyond the plain pass's are counted
//                       per file), then each file's twin search alone in turn
//                       with the round trip of the same request (SIZE of the
//                       missing twin) on a bare control connection in binary
//                       mode (as the fetch's connection is, so the server
//                       looks the file up alike) and with the same request
//                       made by libcurl alone on its held connection (a
//                       handle given only the account and "no body": the
//                       least libcurl does for one request), in wall time and
//                       in this process's processor time (what each client
//                       spends around the same exchange with the server)
//   FreshPass365        the first pass again with every local copy fresh:
//                       counts the transfers and listings the server saw
//
// curl is the command-line curl, fetching the files one by one in one process
// over one control connection, writing each to its own file; its time holds
// its start and log-in, which the transfer routines did before the pass. Over
// passive FTP the blocking loop of this libcurl version now and then gets no
// wake-up after the server's answer to EPSV or PASV and sleeps a whole second
// before opening the data connection, which times the sleep, not the
// transfer: each transfer of curl that took a second or more counts at the
// median transfer's time, and the summary says how many did. The transfer
// routines drive libcurl with short waits instead (platform/wininet.cpp), and
// both use libcurl's data-connection commands (EPSV, or EPRT for active
// FTP). The server is Debian's FTP server library on
// loopback (the tests' server script). Each time is the median pass, each
// ratio the median of the iterations' own ratios; the summary lines give what
// this one run measured.

#include "support/mdlftp.h"

#include "loopbackservers.h"
#include "medianpass.h"

#include "platform/messageloop.h"
#include "platform/platformstate.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QHostAddress>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ctime>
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
    StatTransfer transfer;
    LoopbackFtpServer server;
    // Milliseconds per pass, the median of the last run of each benchmark.
    double fetchMs = 0;
    double fetchActiveMs = 0;
    double curlMs = 0;        // passive
    double curlActiveMs = 0;
    double ratio = 0;         // the median of the iterations' ratios, passive
    double ratioActive = 0;
    int curlSleeps = 0;       // transfers of curl's passes that slept a second
    int curlActiveSleeps = 0;
    double plainMs = 0;       // the twins benchmark's plain pass
    double twinsMs = 0;       // ... and its pass asking for twins
    double twinLookUpMs = 0;  // what asking for one twin adds to a fetch
    double roundTripMs = 0;   // one SIZE of a missing twin on a bare connection
    double twinLookUpCpuUs = 0; // this thread's processor time in one twin search
    double roundTripCpuUs = 0;  // ... and in one bare round trip
    double curlLookUpMs = 0;    // the same SIZE made by libcurl alone
    double curlLookUpCpuUs = 0;
    double twinCommands = -1;   // commands the server received per file for the twins
    QStringList twinVerbs;      // ... and which
    double freshMs = 0;
    int freshTransfers = -1;
    int freshListings = -1;
};

bool setUp(Bench& b, PlatformState& platform)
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
    platform.setProgramFolder(b.programDir);
    b.transfer.TransferSettings.ftpHost = QStringLiteral("127.0.0.1");
    b.transfer.TransferSettings.ftpPort = QString::number(b.server.port());
    b.transfer.TransferSettings.passiveMode = QStringLiteral("1");
    b.transfer.TransferSettings.ftpUser = kUser;
    b.transfer.TransferSettings.ftpPassword = kPassword;
    return b.transfer.EnsureConnection(false);
}

void clearLocal(const QString& dir)
{
    QDir d(dir);
    for (const QString& f : d.entryList(QDir::Files))
        d.remove(f);
}

void setGzip(const Bench& b, bool present)
{
    const QString gzip = b.programDir + QStringLiteral("/gzip");
    if (present && !QFile::exists(gzip))
        QFile::copy(QStringLiteral(QRN_PROGRAM_DIR "/gzip"), gzip);
    if (!present)
        QFile::remove(gzip);
}

// One pass of GetFileIfNewer over the year, after one listing (not timed);
// milliseconds.
double fetchPass(Bench& b, bool tryGz)
{
    setGzip(b, tryGz);
    clearLocal(b.localDir);
    b.transfer.DirEntries.clear();
    b.transfer.LoadRemoteFolder(QStringLiteral("appel/"));
    QElapsedTimer clock;
    clock.start();
    for (const QString& name : b.names)
        b.transfer.GetFileIfNewer(QStringLiteral("appel/") + name, b.localDir + QLatin1Char('/') + name, false, tryGz);
    return double(clock.nsecsElapsed()) / 1e6;
}

// The configuration that has curl fetch the year in one mode. The account
// goes in the file, not on the command line.
QString writeCurlConfig(const Bench& b, bool passive, const QString& curlDir)
{
    const QString config = b.work.path() + (passive ? QStringLiteral("/curl-passive.cfg") : QStringLiteral("/curl-active.cfg"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray text = passive ? QByteArray() : QByteArray("ftp-port = \"-\"\n");
    // Each transfer's time, one line each, to find the ones that slept.
    text += "write-out = \"%{time_total}\\n\"\n";
    text += "silent\nuser = \"" + kUser.toUtf8() + ':' + kPassword.toUtf8() + "\"\n";
    for (const QString& name : b.names) {
        text += "url = \"ftp://127.0.0.1:" + QByteArray::number(b.server.port()) + "/appel/" + name.toUtf8() + "\"\n";
        text += "output = \"" + (curlDir + QLatin1Char('/') + name).toUtf8() + "\"\n";
    }
    f.write(text);
    return config;
}

// One run of curl over the year: milliseconds, or -1 when curl failed. A
// transfer that took a whole second or more (the loop's one-second sleep,
// above) counts at the median transfer's time; sleeps counts them.
double curlPass(const QString& config, const QString& curlDir, int* sleeps)
{
    clearLocal(curlDir);
    QElapsedTimer clock;
    clock.start();
    QProcess curl;
    curl.start(QStringLiteral("curl"), {QStringLiteral("--disable"), QStringLiteral("--config"), config});
    MessageLoop::PumpUntil([&] { return curl.state() == QProcess::NotRunning; }, 120000);
    double ms = double(clock.nsecsElapsed()) / 1e6;
    const bool complete = curl.exitStatus() == QProcess::NormalExit && curl.exitCode() == 0
        && QDir(curlDir).entryList(QDir::Files).size() == kDays;
    if (!complete)
        return -1;
    std::vector<double> transfers;
    for (const QByteArray& line : curl.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            transfers.push_back(line.toDouble() * 1e3);
    const double usual = medianOf(transfers);
    for (const double t : transfers) {
        if (t >= 1000) {
            ms -= t - usual;
            ++*sleeps;
        }
    }
    return ms;
}

void Fetch365(benchmark::State& state, Bench& b)
{
    const bool passive = state.range(0) != 0;
    b.transfer.TransferSettings.passiveMode = passive ? QStringLiteral("1") : QStringLiteral("0");
    b.transfer.EnsureConnection(true);
    const QString curlDir = b.work.path() + QStringLiteral("/curl");
    QDir().mkpath(curlDir);
    const QString config = writeCurlConfig(b, passive, curlDir);
    std::vector<double> passes, curlPasses, ratios;
    int sleeps = 0;
    int curlFailures = 0;
    bool curlFirst = false;
    for (auto _ : state) {
        // The two alternate which goes first, so that neither always meets
        // what the other left behind (closing connections, deleted files).
        double curlMs = curlFirst ? curlPass(config, curlDir, &sleeps) : 0;
        const double ms = fetchPass(b, false);
        if (!curlFirst)
            curlMs = curlPass(config, curlDir, &sleeps);
        curlFirst = !curlFirst;
        state.SetIterationTime(ms / 1e3);
        passes.push_back(ms);
        // A run of curl that failed (the loaded machine's server refusing a
        // connection) leaves the iteration without a pair.
        if (curlMs < 0) {
            ++curlFailures;
            continue;
        }
        curlPasses.push_back(curlMs);
        ratios.push_back(ms / curlMs);
    }
    if (curlPasses.empty())
        state.SkipWithError("curl failed");
    state.counters["curl_failures"] = curlFailures;
    (passive ? b.fetchMs : b.fetchActiveMs) = medianOf(passes);
    (passive ? b.curlMs : b.curlActiveMs) = medianOf(curlPasses);
    (passive ? b.ratio : b.ratioActive) = medianOf(ratios);
    state.counters["files"] = double(QDir(b.localDir).entryList(QDir::Files).size());
    state.counters["curl_ms"] = medianOf(curlPasses);
    state.counters["curl_sleeps"] = sleeps;
    (passive ? b.curlSleeps : b.curlActiveSleeps) = sleeps;
    b.transfer.TransferSettings.passiveMode = QStringLiteral("1");
    b.transfer.EnsureConnection(true);
}

// This thread's processor time, in microseconds.
double threadCpuUs()
{
    struct timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Reads one reply of the server (its last line, "ddd text"); empty on a
// time-out.
QByteArray readReply(QTcpSocket& socket)
{
    for (;;) {
        while (!socket.canReadLine()) {
            if (!socket.waitForReadyRead(10000))
                return QByteArray();
        }
        const QByteArray line = socket.readLine();
        if (line.size() >= 4 && line[3] == ' ')
            return line;
    }
}

// What asking for one file's twin adds to GetFileIfNewer (the twin's search
// in the listing, then on the server, where it is missing), timed file by
// file in turn with the same request (SIZE of the missing twin) on a bare
// control connection: what the request asks of the server and the loopback
// without any client around it. Adds the medians of both, in milliseconds,
// and of this thread's processor time in each, in microseconds (what the
// client itself spends, where the server's and the loopback's share is the
// same for both); false when the bare exchange failed.
struct LookUpTimes {
    std::vector<double> lookUps, roundTrips, lookUpCpu, roundTripCpu, curlLookUps, curlLookUpCpu;
};

// A libcurl handle kept for the whole run, so that its connection is held
// from one request to the next as the transfer routines' is.
struct PlainCurl {
    CURL* handle = curl_easy_init();
    PlainCurl()
    {
        const QByteArray user = kUser.toUtf8(), password = kPassword.toUtf8();
        curl_easy_setopt(handle, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, password.constData());
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
    }
    ~PlainCurl() { curl_easy_cleanup(handle); }
    PlainCurl(const PlainCurl&) = delete;
    PlainCurl& operator=(const PlainCurl&) = delete;
    // True when the server said the file is missing.
    bool missing(const QByteArray& url)
    {
        curl_easy_setopt(handle, CURLOPT_URL, url.constData());
        return curl_easy_perform(handle) == CURLE_REMOTE_FILE_NOT_FOUND;
    }
};

bool timeTwinLookUps(Bench& b, LookUpTimes& times)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, b.server.port());
    if (!socket.waitForConnected(10000) || !readReply(socket).startsWith("220"))
        return false;
    const auto command = [&](const QByteArray& line) {
        socket.write(line + "\r\n");
        return readReply(socket);
    };
    if (!command("USER " + kUser.toUtf8()).startsWith("331") || !command("PASS " + kPassword.toUtf8()).startsWith("230")
        || !command("CWD appel").startsWith("250") || !command("TYPE I").startsWith("200"))
        return false;
    b.transfer.DirEntries.clear();
    b.transfer.LoadRemoteFolder(QStringLiteral("appel/"));
    PlainCurl plainCurl;
    const QByteArray folderUrl = "ftp://127.0.0.1:" + QByteArray::number(b.server.port()) + "/appel/";
    // Its log-in, folder change and binary mode before the clock runs.
    if (!plainCurl.missing(folderUrl + "none.gz"))
        return false;
    std::vector<double> ours, bare, oursCpu, bareCpu, plain, plainCpu;
    for (const QString& name : b.names) {
        const QString twin = QStringLiteral("appel/") + name + QStringLiteral(".gz");
        // What the bare socket left for the event loop is served before the
        // clock starts, not inside the search that would serve it.
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        double cpu = threadCpuUs();
        if (b.transfer.FindDirEntry(twin) == 0)
            b.transfer.FindRemoteFile(twin);
        ours.push_back(double(clock.nsecsElapsed()) / 1e6);
        oursCpu.push_back(threadCpuUs() - cpu);
        clock.start();
        cpu = threadCpuUs();
        if (!command("SIZE " + name.toUtf8() + ".gz").startsWith("550"))
            return false;
        bare.push_back(double(clock.nsecsElapsed()) / 1e6);
        bareCpu.push_back(threadCpuUs() - cpu);
        clock.start();
        cpu = threadCpuUs();
        if (!plainCurl.missing(folderUrl + name.toUtf8() + ".gz"))
            return false;
        plain.push_back(double(clock.nsecsElapsed()) / 1e6);
        plainCpu.push_back(threadCpuUs() - cpu);
    }
    command("QUIT");
    times.curlLookUps.push_back(medianOf(plain));
    times.curlLookUpCpu.push_back(medianOf(plainCpu));
    times.lookUps.push_back(medianOf(ours));
    times.roundTrips.push_back(medianOf(bare));
    times.lookUpCpu.push_back(medianOf(oursCpu));
    times.roundTripCpu.push_back(medianOf(bareCpu));
    return true;
}

void Twins365(benchmark::State& state, Bench& b)
{
    std::vector<double> plain, twins;
    LookUpTimes times;
    std::vector<double> extraCommands;
    QStringList verbs;
    for (auto _ : state) {
        b.server.clearLog();
        plain.push_back(fetchPass(b, false));
        QStringList plainLog = b.server.logLines();
        b.server.clearLog();
        const double ms = fetchPass(b, true);
        state.SetIterationTime(ms / 1e3);
        twins.push_back(ms);
        // What the twins pass asked beyond the plain pass, by verb.
        QStringList extra;
        for (const QString& line : b.server.logLines()) {
            const QString verb = line.section(QLatin1Char(' '), 0, 0).toUpper();
            const qsizetype at = std::find_if(plainLog.cbegin(), plainLog.cend(), [&](const QString& l) {
                                     return l.section(QLatin1Char(' '), 0, 0).toUpper() == verb;
                                 }) - plainLog.cbegin();
            if (at < plainLog.size())
                plainLog.removeAt(at);
            else
                extra << verb;
        }
        extraCommands.push_back(double(extra.size()) / double(b.names.size()));
        extra.removeDuplicates();
        verbs = extra;
        if (!timeTwinLookUps(b, times)) {
            state.SkipWithError("the bare control connection failed");
            return;
        }
    }
    b.plainMs = medianOf(plain);
    b.twinsMs = medianOf(twins);
    b.twinLookUpMs = medianOf(times.lookUps);
    b.roundTripMs = medianOf(times.roundTrips);
    b.twinLookUpCpuUs = medianOf(times.lookUpCpu);
    b.roundTripCpuUs = medianOf(times.roundTripCpu);
    b.curlLookUpMs = medianOf(times.curlLookUps);
    b.curlLookUpCpuUs = medianOf(times.curlLookUpCpu);
    b.twinCommands = medianOf(extraCommands);
    b.twinVerbs = verbs;
    state.counters["files"] = double(QDir(b.localDir).entryList(QDir::Files).size());
    state.counters["plain_ms"] = b.plainMs;
    state.counters["round_trip_us"] = b.roundTripMs * 1e3;
}

void FreshPass365(benchmark::State& state, Bench& b)
{
    setGzip(b, true);
    clearLocal(b.localDir);
    b.transfer.DirEntries.clear();
    b.transfer.LoadRemoteFolder(QStringLiteral("appel/"));
    for (const QString& name : b.names)
        b.transfer.GetFileIfNewer(QStringLiteral("appel/") + name, b.localDir + QLatin1Char('/') + name, false, true);
    b.server.clearLog();
    std::vector<double> passes;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        for (const QString& name : b.names)
            b.transfer.GetFileIfNewer(QStringLiteral("appel/") + name, b.localDir + QLatin1Char('/') + name, false, true);
        passes.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    b.freshMs = medianOf(passes);
    b.freshTransfers = b.server.count(QStringLiteral("RETR"));
    b.freshListings = b.server.count(QStringLiteral("MLSD")) + b.server.count(QStringLiteral("LIST"))
        + b.server.count(QStringLiteral("NLST"));
    state.counters["transfers"] = b.freshTransfers;
    state.counters["listings"] = b.freshListings;
}

void registerBenchmarks(Bench& b)
{
    benchmark::RegisterBenchmark("Fetch365", Fetch365, std::ref(b))
        ->Arg(1)->Arg(0)->ArgName("passive")->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();
    benchmark::RegisterBenchmark("Twins365", Twins365, std::ref(b))
        ->Iterations(9)->Unit(benchmark::kMillisecond)->UseManualTime();
    benchmark::RegisterBenchmark("FreshPass365", FreshPass365, std::ref(b))
        ->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    PlatformState platform;
    benchmark::Initialize(&argc, argv);
    Bench bench;
    if (!setUp(bench, platform)) {
        std::fprintf(stderr, "the loopback FTP server could not be set up\n");
        return 1;
    }
    registerBenchmarks(bench);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("median pass, 365 day files, each mode against curl in the same mode (target <= 1.0):\n");
    if (bench.curlMs > 0)
        std::printf("  passive: GetFileIfNewer %.1f ms, curl %.1f ms, ratio %.2f (%d curl transfers "
                    "slept a second, counted at the usual time)\n",
                    bench.fetchMs, bench.curlMs, bench.ratio, bench.curlSleeps);
    if (bench.curlActiveMs > 0)
        std::printf("  active:  GetFileIfNewer %.1f ms, curl %.1f ms, ratio %.2f (%d curl transfers slept)\n",
                    bench.fetchActiveMs, bench.curlActiveMs, bench.ratioActive,
                    bench.curlActiveSleeps);
    if (bench.roundTripMs > 0) {
        std::printf("asking for twins (passive): %.1f ms a pass against %.1f ms plain\n", bench.twinsMs,
                    bench.plainMs);
        std::printf("  extra requests: %.2f commands a file beyond the plain pass (%s) (target <= 1: one round "
                    "trip a file)\n",
                    bench.twinCommands, qPrintable(bench.twinVerbs.join(QLatin1Char(' '))));
        std::printf("  the twin's search: %.3f ms a file, %.2f of the same SIZE made by libcurl alone (%.3f ms), "
                    "%.2f of it on a bare control connection (%.3f ms)\n",
                    bench.twinLookUpMs, bench.twinLookUpMs / bench.curlLookUpMs, bench.curlLookUpMs,
                    bench.twinLookUpMs / bench.roundTripMs, bench.roundTripMs);
        std::printf("  processor time of this process: %.1f us a twin search, %.1f us libcurl alone, %.1f us a "
                    "bare round trip\n",
                    bench.twinLookUpCpuUs, bench.curlLookUpCpuUs, bench.roundTripCpuUs);
    }
    if (bench.freshTransfers >= 0)
        std::printf("fresh pass: %.1f ms, %d file transfers, %d listings (target: 0 and 0)\n", bench.freshMs,
                    bench.freshTransfers, bench.freshListings);
    return 0;
}
