// The print program's whole run to PDF: the built Imprelo started as the
// scheduler starts it, on a generated busy day read from a local data
// folder, by half hours over the whole day:
//
//   AgentProfile  the full agent profile (31 reports) for all agents
//   GroupProfile  the full group profile (25 reports) for group 1
//   EmptyProfile  a profile without reports: start-up, job, files and tables
//
// Each prints the median run's time; the full profiles also the page count
// and the time per page. The program runs in folders of the benchmark's own
// (application data, settings store, runtime folder) with QRN_PRINT_PDF set.
// Run with --benchmark_filter=GroupProfile and QRN_PRINT_PDF naming a file
// to keep the group profile's document.

#include "statmanager/common/autoprintstore.h"

#include "tools/statgen/generator.h"

#include "support/mdlgetrep.h"

#include "platform/platformstate.h"
#include "platform/registrysettings.h"

#include "medianpass.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QString kGroups = QStringLiteral("G:True,False,False,False,False,False,False,False");

// The document of the last run: QRN_PRINT_PDF, which main sets when the
// caller did not name a file to keep.
QString pdfPath()
{
    return qEnvironmentVariable("QRN_PRINT_PDF");
}

bool prepare(const QString& root)
{
    for (const char* sub : {"appdata", "home", "xdg-config", "xdg-runtime", "data"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
    QFile::setPermissions(root + QStringLiteral("/xdg-runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    StatGen::Options options;
    options.layout = StatGen::Layout::Local;
    options.root = root + QStringLiteral("/data");
    options.first = options.last = QDate::currentDate();
    options.kinds = {StatGen::FileKind::Sta, StatGen::FileKind::Qlf};
    options.callsPerDay = 3000;
    if (!StatGen::generate(options))
        return false;

    const QString config = GetAppDataFolder() + QStringLiteral("Q.R.N/STAT/config.ini");
    QDir().mkpath(QFileInfo(config).absolutePath());
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral("[CONFIG]\r\nPath=%1\r\n").arg(options.root).toLocal8Bit());
    file.close();

    for (AutoPrint::Kind kind : {AutoPrint::Kind::Agents, AutoPrint::Kind::Groups}) {
        const QString app = AutoPrint::applicationName(kind);
        SettingsStore::SaveSetting(app, AutoPrint::GeneralSection, AutoPrint::Opt1HeureKey, QStringLiteral("False"));
        SettingsStore::SaveSetting(app, AutoPrint::GeneralSection, AutoPrint::Opt24HeureKey, QStringLiteral("True"));
        SettingsStore::SaveSetting(app, AutoPrint::GeneralSection, AutoPrint::NBKey, QStringLiteral("False"));
        // Profile 1 the full list, profile 2 empty.
        for (const QString& key : AutoPrint::screenKeys(kind))
            SettingsStore::SaveSetting(app, AutoPrint::profileSection(1), key, QStringLiteral("1"));
        SettingsStore::DeleteSetting(app, AutoPrint::profileSection(2));
    }
    return true;
}

int pageCount()
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdfPath()});
    info.waitForFinished(60000);
    for (const QByteArray& line : info.readAllStandardOutput().split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return 0;
}

bool runImprelo(const QString& jobText)
{
    QFile::remove(pdfPath());
    QProcess p;
    p.start(QStringLiteral(QRN_PROGRAM_DIR "/Imprelo"), {jobText});
    return p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void runProfile(benchmark::State& state, const char* what, const QString& jobText, bool countPages)
{
    double ms = 0;
    bool ok = true;
    timeMedianPass(state, [&] { return ok = runImprelo(jobText) && ok; }, &ms);
    if (!ok) {
        state.SkipWithError("the print program failed");
        return;
    }
    state.counters["run_ms"] = ms;
    if (!countPages) {
        std::printf("Imprelo, %s: %.0f ms a run, no document\n", what, ms);
        return;
    }
    const int pages = pageCount();
    state.counters["pages"] = pages;
    state.counters["ms_per_page"] = pages ? ms / pages : 0;
    std::printf("Imprelo, %s: %.0f ms a run, %d pages, %.1f ms a page\n", what, ms, pages, pages ? ms / pages : 0.0);
}

void AgentProfile(benchmark::State& state)
{
    runProfile(state, "full agent profile (31 reports)", kGroups + QStringLiteral(" P:1 Ag:99 Agt$IP$local"), true);
}

void GroupProfile(benchmark::State& state)
{
    runProfile(state, "full group profile (25 reports)", kGroups + QStringLiteral(" P:1 Grp$IP$local"), true);
}

void EmptyProfile(benchmark::State& state)
{
    runProfile(state, "empty profile", kGroups + QStringLiteral(" P:2 Grp$IP$local"), false);
}

void registerBenchmarks()
{
    benchmark::RegisterBenchmark("AgentProfile", AgentProfile)->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GroupProfile", GroupProfile)->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("EmptyProfile", EmptyProfile)->Iterations(5)->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir root;
    const QString r = root.path();
    qputenv("APPDATA", (r + QStringLiteral("/appdata")).toLocal8Bit());
    qputenv("HOME", (r + QStringLiteral("/home")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (r + QStringLiteral("/xdg-config")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (r + QStringLiteral("/xdg-runtime")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QRN_PRINT_PDF"))
        qputenv("QRN_PRINT_PDF", root.filePath(QStringLiteral("job.pdf")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    PlatformState platform;
    if (!prepare(r)) {
        std::fprintf(stderr, "the day files or the settings could not be written\n");
        return 1;
    }
    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
