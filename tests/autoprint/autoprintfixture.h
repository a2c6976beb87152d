#pragma once
// A print run's parts over the recording printer: the run state, the grids,
// the page layer and the job reader, with a fixed day, a language text and a
// settings file of the test's own.

#include "autoprint/macroprint.h"
#include "autoprint/printjob.h"
#include "autoprint/reporttables.h"
#include "autoprint/runstate.h"

#include "tools/statgen/daywriters.h"
#include "tools/statgen/generator.h"

#include "statmanager/common/autoprintstore.h"
#include "statmanager/common/printconnection.h"

#include "support/mdllangues.h"
#include "support/mdlftp.h"
#include "support/procedur.h"

#include "platform/printdevice.h"
#include "platform/registrysettings.h"

#include "testenv.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace AutoPrintTest {

inline const QDate kToday(2024, 4, 1); // a Monday

inline const QString kLanguage = QStringLiteral(
    "[LANGID]\n"
    "1=1036\n"
    "[Stat]\n"
    "L0=Groupes\n"
    "[Stat_agt]\n"
    "L3=Agent\n"
    "[FPargenHVO_3]\n"
    "L1=Statistiques des groupes\n"
    "L2=Statistiques des agents\n"
    "[Commun]\n"
    "Heures=Heures\n"
    "Secondes=Secondes\n"
    "Minutes=Minutes\n"
    "tous=tous\n"
    "[Mess]\n"
    "M19=Serveur HTTP injoignable :\n");

inline QString longDate(const QDate& day = kToday)
{
    return QLocale::system().toString(day, QLocale::LongFormat);
}

// Installs a recording printer as the current one and gives it back.
inline RecordingPrintDevice& installRecorder(const RecordingPrintDevice::Sheet& sheet = {})
{
    auto device = std::make_unique<RecordingPrintDevice>(QStringLiteral("Recorder"), sheet);
    RecordingPrintDevice& recorder = *device;
    Printers::setCurrent(std::move(device));
    return recorder;
}

// The texts of one kind of operation, in order.
inline QStringList texts(const QList<PrintOp>& ops)
{
    QStringList out;
    for (const PrintOp& op : ops)
        out.append(op.text);
    return out;
}

// Empties the print program's sections of the settings store: both kinds'
// "General" and profiles, and the servers "srv" and "127.0.0.1".
inline void clearPrintSettings()
{
    for (const QString& app : {Imprelo::GroupApplication, Imprelo::AgentApplication}) {
        for (const QString& section : {QStringLiteral("General"), QStringLiteral("Profil1"), QStringLiteral("Profil2"),
                                       QStringLiteral("Profil3"), QStringLiteral("Profil4")})
            SettingsStore::DeleteSetting(app, section);
    }
    for (const auto& server : {QStringLiteral("srv"), QStringLiteral("127.0.0.1")})
        SettingsStore::DeleteSetting(AutoPrint::ConnectionApplication, AutoPrint::IpSectionName(server));
}

// The print program's settings of a server, as the manager stores them.
inline void saveServerSettings(const QString& server, const QList<QPair<QString, QString>>& values)
{
    const QString section = AutoPrint::IpSectionName(server);
    for (const auto& [key, value] : values)
        SettingsStore::SaveSetting(AutoPrint::ConnectionApplication, section, key, value);
}

// An FTP server on loopback at port, in passive mode.
inline void saveFtpServer(quint16 port)
{
    saveServerSettings(QStringLiteral("127.0.0.1"), {{"Addr", "127.0.0.1"}, {"isHTTP", "False"},
                                                     {"Port", QString::number(port)}, {"Passif_mode", "1"}});
}

// A statistics server's tree of one day's files of kinds, with its identity.
inline bool writeServerTree(const QString& root, const QDate& day, const QSet<StatGen::FileKind>& kinds, bool gzOnly,
                            const QString& serverId)
{
    StatGen::Options options;
    options.root = root;
    options.first = options.last = day;
    options.kinds = kinds;
    options.gzOnly.all = gzOnly;
    return StatGen::generate(options)
           && DayWriters::writeFile(root + QStringLiteral("/ifconfig.txt"), DayWriters::ifconfigBytes(serverId));
}

class RunFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.language = LanguageFile::fromText(QString(), kLanguage);
        state.configFile = folder.filePath(QStringLiteral("config.ini"));
        transfer.configFile = state.configFile;
        clearPrintSettings();
        transfer.programEnd = [this] { ++programEnds; };
        state.groupLabel = QStringLiteral("Groupes :");
    }

    // A new run state; the run's language and settings file stay.
    void freshState()
    {
        const LanguageFile language = state.language;
        state = Imprelo::PrintRunState();
        state.language = language;
        state.configFile = transfer.configFile;
    }

    void writeConfig(const QString& text)
    {
        TestEnv::writeFile(state.configFile, TestEnv::ansi(text));
    }

    void setGeneral(const QString& key, const QString& value)
    {
        SettingsStore::SaveSetting(state.settingsApplication.isEmpty() ? Imprelo::GroupApplication
                                                                        : state.settingsApplication,
                                   AutoPrint::GeneralSection, key, value);
    }

    Imprelo::JobOutcome run(const QString& jobText)
    {
        state.jobText = jobText;
        return job.ReadJobAndServer();
    }

    QTemporaryDir folder;
    RecordingPrintDevice& printer = installRecorder();
    Imprelo::PrintRunState state;
    StatTransfer transfer;
    Imprelo::PrintGrids grids;
    Imprelo::ReportTables tables{state};
    Imprelo::MacroPrint out{Printers::current()};
    Imprelo::PrintJob job{state, transfer, grids, tables, out, [] { return kToday; }};
    int programEnds = 0;
};

} // namespace AutoPrintTest
