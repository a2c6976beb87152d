/*
 * Reads one print job and prepares everything its report needs before printing. ReadJobAndServer
 * drives the order: it finds the server marker, loads that server's connection settings into the
 * transfer, and prepares either a remote temporary folder or the local data folder. It then parses
 * the mode and the job text, fetches today's files, reads the general options, and fills the count
 * and duration grids through ReportTables. All steps share the run state: each writes the paths,
 * texts and request fields that later steps and the printing code read. LoadProfileItems is called
 * separately afterwards for the profile's report keys.
 */
#include "printjob.h"

#include "statmanager/common/autoprintstore.h"
#include "statmanager/common/jobtext.h"
#include "statmanager/common/passscrambler.h"
#include "statmanager/common/printconnection.h"
#include "statmanager/common/serveraccess.h"
#include "statmanager/common/statconfig.h"

#include "support/mdlftp.h"
#include "support/mdlgetrep.h"
#include "support/passerelle.h"
#include "support/procedur.h"

#include "platform/caselesspath.h"
#include "platform/registrysettings.h"
#include "platform/shellfolders.h"
#include "platform/twips.h"
#include "platform/windowspath.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace Imprelo {

namespace {

// A folder setting of configFile; the Windows default "c:\temp" is the user's own folder.
QString folderSetting(const QString& configFile, const StatConfig::Key& key)
{
    // The stored value is reduced to its folder by StatConfig::folderOf, then given native
    // separators.
    return WindowsPath::toNative(StatConfig::folderOf(StatConfig::read(configFile, key)));
}

QString ipSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    // Reads a key of the given server section under the connection application; defaultValue comes
    // back when the key is absent.
    return SettingsStore::GetSetting(AutoPrint::ConnectionApplication, section, key, defaultValue);
}

// The numeric value of a text: its leading number after any blanks, 0 when
// it starts with none.
double numericValue(const QString& text)
{
    // Only blanks may come before the sign, so "  -.5" gives -0.5 while "- 5" and "abc" give 0; a
    // text that is no number never fails here.
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = leading.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

// A 16-bit whole number rounded half to even; none outside the range.
std::optional<qint16> wholeNumber16(double value)
{
    // This first test keeps huge values out of the rounding. The second catches the halves at the
    // edges: 32767.5 rounds to 32768 and is refused, while -32768.5 rounds to -32768 and is kept.
    if (value < -32768.5 || value > 32767.5)
        return std::nullopt;
    // Half to even: 6.5 gives 6 and 7.5 gives 8.
    const std::int64_t rounded = Twips::roundHalfEven(value);
    if (rounded < -32768 || rounded > 32767)
        return std::nullopt;
    return qint16(rounded);
}

} // namespace

QString UserSettingsFile()
{
    return GetUserFilePath(QStringLiteral("config.ini"), QStringLiteral("STAT"), AddBackslash(GetAppFolder()),
                           GetAppDataFolder() + QStringLiteral("Q.R.N/"), true);
}

QString DecryptPass(const QString& text, const QString& key)
{
    // A text that does not decode gives an empty password, not an error, so the HTTP settings are
    // still filled and checked.
    return AutoPrint::DecryptPass(text, key).value_or(QString());
}

// ---------------------------------------------------------------- PrintJob

PrintJob::PrintJob(PrintRunState& state, StatTransfer& transfer, PrintGrids& grids, ReportTables& tables,
                   MacroPrint& out, TodayClock today)
    : m_state(state)
    , m_transfer(transfer)
    , m_grids(grids)
    , m_tables(tables)
    , m_out(out)
    , m_today(std::move(today))
{
}

JobOutcome PrintJob::ReadJobAndServer()
{
    const QString& job = m_state.jobText;
    // The server text is the rest of the job after the marker: "... GRP$IP$stat01" gives "stat01",
    // and the mode is read later from the three characters before the marker.
    const qsizetype marker = job.indexOf(AutoPrint::ServerMarker);
    if (marker < 0)
        return JobOutcome::NoServerMarker;
    m_state.serverText = job.mid(marker + AutoPrint::ServerMarker.size());

    // The server's settings: none means the local data folder.
    const QString section = AutoPrint::IpSectionName(m_state.serverText);
    const QString address = ipSetting(section, QStringLiteral("Addr"), QStringLiteral("ERR"));
    // The settings start from their defaults, so the fields of the mode not chosen keep those
    // defaults.
    m_transfer.TransferSettings = TransferSettingsType();
    bool httpMode = false;
    // "ERR" is only the default passed to ipSetting, so it means the section holds no address;
    // clearing the server text sends the rest of the run down the local-folder branches.
    if (address == QLatin1String("ERR")) {
        m_state.serverText.clear();
    } else {
        TransferSettingsType& t = m_transfer.TransferSettings;
        httpMode = SettingsStore::BooleanText(ipSetting(section, QStringLiteral("isHTTP"), QStringLiteral("False")));
        t.httpMode = httpMode;
        // The job's server name goes into ftpHost in both modes; HTTP also takes the stored
        // address as its host.
        t.ftpHost = m_state.serverText;
        if (httpMode) {
            t.httpHost = address;
            t.httpPort = ipSetting(section, QStringLiteral("Port"), QStringLiteral("0"));
            t.httpUser = ipSetting(section, QStringLiteral("User"), QStringLiteral("0"));
            t.httpPassword = DecryptPass(ipSetting(section, QStringLiteral("Pass"), QStringLiteral("0")),
                                         AutoPrint::ScramblerKey(m_state.configFile));
        } else {
            t.ftpPort = ipSetting(section, QStringLiteral("Port"), QStringLiteral("0"));
            t.passiveMode = ipSetting(section, QStringLiteral("Passif_mode"), QStringLiteral("0"));
        }
    }

    // Because the source is prepared before the mode is checked, a refused HTTP server prints its
    // error page even for a job whose mode is wrong.
    if (!m_state.serverText.isEmpty()) {
        const JobOutcome prepared = prepareRemote(httpMode);
        if (prepared != JobOutcome::Ready)
            return prepared;
    } else {
        m_state.localDataFolder = folderSetting(m_state.configFile, StatConfig::Path);
    }

    // The three characters before the marker, upper-cased: "agt$IP$" reads as "AGT". A marker
    // closer than three characters to the start gives an empty mode and UnknownMode.
    const QString mode = marker >= 3 ? job.mid(marker - 3, 3).toUpper() : QString();
    const bool agents = mode == QLatin1String("AGT");
    if (!agents && mode != QLatin1String("GRP"))
        return JobOutcome::UnknownMode;
    // Any parse failure is reported as NoAgentNumber, for group jobs as well.
    if (!(agents ? ParseAgentJob() : ParseGroupJob()))
        return JobOutcome::NoAgentNumber;
    if (!FetchDayFiles())
        return JobOutcome::NoStatisticsFile;
    // The hour range is read before any table is filled.
    if (!ReadGeneralOptions())
        return JobOutcome::BadHourRange;
    m_tables.FillTimeColumn(m_grids.Grid_Abs);
    if (agents) {
        if (!m_tables.FillAgentCounts(m_grids.Grid_Abs))
            return JobOutcome::NoCalls;
        m_tables.SetAgentCountHeaders(m_grids.Grid_Abs);
        m_tables.FillAgentDurations(m_grids.Grid_Dur);
        // The qualification result is not checked.
        m_tables.FillQualifications(m_grids.Grid_qual); // an agent job prints even without qualified calls
    } else {
        if (!m_tables.FillLineCounts(m_grids.Grid_Abs))
            return JobOutcome::NoCalls;
        m_tables.SetLineCountHeaders(m_grids.Grid_Abs);
        m_tables.FillLineDurations(m_grids.Grid_Dur);
    }
    return JobOutcome::Ready;
}

JobOutcome PrintJob::prepareRemote(bool httpMode)
{
    TransferSettingsType& t = m_transfer.TransferSettings;
    // The FTP user and password are read from the config file in both modes; an empty stored
    // password falls back to the gateway setting.
    t.ftpUser = StatConfig::read(m_state.configFile, StatConfig::ServerUser);
    t.ftpPassword = StatConfig::read(m_state.configFile, StatConfig::ServerPass);
    if (t.ftpPassword.isEmpty())
        t.ftpPassword = GatewayPasswordSetting(m_state.configFile);

    // The folders nest: the configured temporary folder, then the server's id folder inside it,
    // then "bin" inside that, each created before the next is named. The last is where
    // FetchDayFiles puts its copies.
    QString folder = folderSetting(m_state.configFile, StatConfig::PathTemp);
    if (!ShellFolders::makePrivateFolder(folder))
        return JobOutcome::NoTempFolder;

    if (httpMode) {
        if (!CheckHttpAccess(m_transfer, m_state.language, false, false)) {
            printErrorPage();
            return JobOutcome::ServerRefused;
        }
    } else {
        // The FTP connection is set up before the server's id folder is asked for.
        m_transfer.EnsureConnection(true);
    }

    folder = m_transfer.GetServerIdFolder(folder);
    if (!ShellFolders::makePrivateFolder(folder))
        return JobOutcome::NoTempFolder;
    folder = WindowsPath::withTrailingSeparator(folder) + QStringLiteral("bin");
    if (!ShellFolders::makePrivateFolder(folder))
        return JobOutcome::NoTempFolder;
    m_state.tempFolder = folder;

    m_transfer.ConnectOrEnd();
    // A remote source has no local data folder.
    m_state.localDataFolder.clear();
    return JobOutcome::Ready;
}

void PrintJob::printErrorPage()
{
    // The error page is a document of its own, begun and ended here on an A4 sheet.
    m_state.pageWidth = 21;
    m_state.pageHeight = 29.7;
    m_out.InitPrintPage(true, m_state.pageWidth, m_state.pageHeight);
    PrintPages(m_out, m_state, m_today).PrintPageHeader();
    m_out.SetPrintFontSize(14);
    // Three empty lines at 14 points, then the message followed by the HTTP host.
    for (int i = 0; i < 3; ++i)
        m_out.PrintText(QString());
    m_out.PrintText(QStringLiteral("     ") + GetUiText(m_state.language, QStringLiteral("Mess"), QStringLiteral("M19")) + QLatin1Char(' ')
                    + m_transfer.TransferSettings.httpHost);
    m_out.EndPrintDocument();
}

bool PrintJob::ParseGroupJob()
{
    return parseJob(false);
}

bool PrintJob::ParseAgentJob()
{
    return parseJob(true);
}

bool PrintJob::parseJob(bool agents)
{
    StatRequest& r = m_state.request;
    // The request is zeroed first, so a failed parse leaves no group or agent from earlier.
    r.Group1 = r.Group2 = r.Group3 = r.Group4 = r.Group5 = r.Group6 = r.Group7 = r.Group8 = 0;
    r.AgentNum = 0;
    // The settings application is set before parsing; ReadGeneralOptions and LoadProfileItems read
    // it, so this must run before them.
    m_state.settingsApplication = agents ? AgentApplication : GroupApplication;

    const std::optional<AutoPrint::PrintRequest> parsed = AutoPrint::ParseJobText(m_state.jobText);
    if (!parsed)
        return false;
    const auto& g = parsed->groups;
    r.Group1 = g[0];
    r.Group2 = g[1];
    r.Group3 = g[2];
    r.Group4 = g[3];
    r.Group5 = g[4];
    r.Group6 = g[5];
    r.Group7 = g[6];
    r.Group8 = g[7];
    m_state.profileIndex = parsed->profileIndex;
    if (agents)
        r.AgentNum = parsed->AgentNum;

    const QString commun = QStringLiteral("Commun");
    m_state.reportTitle = GetUiText(m_state.language, QStringLiteral("FPargenHVO_3"), agents ? QStringLiteral("L2") : QStringLiteral("L1"));
    m_state.hoursText = GetUiText(m_state.language, commun, QStringLiteral("Heures"));
    m_state.secondsText = GetUiText(m_state.language, commun, QStringLiteral("Secondes"));
    if (agents) {
        m_state.minutesText = GetUiText(m_state.language, commun, QStringLiteral("Minutes"));
        m_state.agentLabel = GetUiText(m_state.language, QStringLiteral("Stat_agt"), QStringLiteral("L3")) + QStringLiteral(" : ");
        m_state.allAgentsText = GetUiText(m_state.language, commun, QStringLiteral("tous"));
    }
    // The count grid is 9 columns wide for agents and 10 for groups.
    m_grids.Grid_Abs.setCols(agents ? 9 : 10);
    return true;
}

bool PrintJob::ReadGeneralOptions()
{
    // The kind follows the settings application chosen by parseJob.
    const AutoPrint::Kind kind = m_state.settingsApplication == AgentApplication ? AutoPrint::Kind::Agents
                                                                                  : AutoPrint::Kind::Groups;
    const auto general = [kind](const QString& key) { return AutoPrint::readGeneral(kind, key); };
    StatRequest& r = m_state.request;

    r.ByHour = AutoPrint::isTrue(general(AutoPrint::Opt1HeureKey)) ? 1 : 0;
    // The 24-hour option wins over HH_Min and HH_Max.
    if (AutoPrint::isTrue(general(AutoPrint::Opt24HeureKey))) {
        r.HourFrom = 0;
        r.HourTo = 24;
    } else {
        const std::optional<qint16> from = wholeNumber16(numericValue(general(AutoPrint::HHMinKey)));
        // The last hour is made exclusive: HH_Min "8" and HH_Max "17" give 8 to 18. HH_Min "20"
        // with HH_Max "5" gives 20 to 6 and so the whole day; HH_Max "24" gives 25, also the whole
        // day. Only a value such as "99999" fails.
        const std::optional<qint16> to = wholeNumber16(numericValue(general(AutoPrint::HHMaxKey)) + 1);
        if (!from || !to)
            return false;
        // An hour outside the day, or a first hour after the last, reads as
        // the whole day: the tables never ask for a slot the records lack.
        const bool withinDay = *from >= 0 && *from < *to && *to <= 24;
        r.HourFrom = withinDay ? *from : 0;
        r.HourTo = withinDay ? *to : 24;
    }
    m_state.hourFrom = qint16(r.HourFrom);
    m_state.hourTo = qint16(r.HourTo);

    const bool flat = AutoPrint::isTrue(general(AutoPrint::Opt2DGraphKey));
    // The flat option picks the first type of each pair; when the NB option is true, the colour
    // flag is 0.
    m_state.barChartType = flat ? 3 : 4;
    m_state.pieChartType = flat ? 1 : 2;
    m_state.colourFlag = AutoPrint::isTrue(general(AutoPrint::NBKey)) ? 0 : 1;
    r.Continued = 0;
    return true;
}

bool PrintJob::FetchDayFiles()
{
    // The day's file names use year_month_day with zero padding.
    const QString day = m_today().toString(QStringLiteral("yyyy_MM_dd"));
    m_state.statFilePath.clear();
    m_state.qualifFilePath.clear();

    if (!m_state.serverText.isEmpty()) {
        const QString folder = WindowsPath::withTrailingSeparator(m_state.tempFolder);
        const QString stat = folder + QStringLiteral("sta.tmp");
        const QString qualif = folder + QStringLiteral("qlf.tmp");
        // The copies keep their names from day to day: an earlier day's copy
        // must never pass for today's, whatever the server holds.
        for (const QString& old : {stat, stat + QStringLiteral(".gz"), qualif, qualif + QStringLiteral(".gz")})
            QFile::remove(old);
        // The path is set before the download, so it is filled even when the function then returns
        // false.
        m_state.statFilePath = stat;
        m_transfer.GetFileIfNewer(QStringLiteral("acd_stat/") + day + QStringLiteral(".sta"), stat, false, true);
        if (!QFileInfo(stat).isFile())
            return false;
        m_state.qualifFilePath = qualif;
        // Only the statistics file decides: the call returns true even when the qualification copy
        // did not arrive.
        m_transfer.GetFileIfNewer(QStringLiteral("acd_qualif/") + day + QStringLiteral(".qlf"), qualif, false, true);
        return true;
    }

    // A data folder copied from the statistics server's own disk names its
    // folders and files in any case.
    const QString folder = WindowsPath::withTrailingSeparator(m_state.localDataFolder);
    const QString stat = QStringLiteral("trace/acd_stat/") + day + QStringLiteral(".sta");
    const QString qualif = QStringLiteral("trace/acd_qualif/") + day + QStringLiteral(".qlf");
    // An empty result from the caseless search falls back to the exact-case path, which then fails
    // the file test for the statistics file. The qualification path is kept whether or not its
    // file is there.
    const QString foundStat = CaselessPath::find(m_state.localDataFolder, stat);
    m_state.statFilePath = foundStat.isEmpty() ? folder + stat : foundStat;
    if (!QFileInfo(m_state.statFilePath).isFile())
        return false;
    const QString foundQualif = CaselessPath::find(m_state.localDataFolder, qualif);
    m_state.qualifFilePath = foundQualif.isEmpty() ? folder + qualif : foundQualif;
    return true;
}

bool PrintJob::LoadProfileItems()
{
    m_state.profileItems.clear();
    // Only indexes 0 to 3 are valid, and the profile sections are numbered from 1: index 0 reads
    // profile section 1.
    if (m_state.profileIndex < 0 || m_state.profileIndex > 3)
        return false;
    const SettingsStore::Pairs values =
        SettingsStore::GetAllSettings(m_state.settingsApplication, AutoPrint::profileSection(m_state.profileIndex + 1));
    for (const auto& value : values)
        m_state.profileItems.append(value.first);
    // Keys are sorted ignoring case; the sort is stable, so keys that differ only in case keep the
    // store's order.
    std::stable_sort(m_state.profileItems.begin(), m_state.profileItems.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return !m_state.profileItems.isEmpty();
}

} // namespace Imprelo
