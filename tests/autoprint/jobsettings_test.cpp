// Reading a print job: the job text, the server's settings, today's files in
// the local data folder or fetched from a real FTP server on loopback, the
// print options, the profile's report keys, and the error page of an HTTP
// server that cannot be listed.

#include "autoprintfixture.h"

#include "loopbackservers.h"

#include "tools/statgen/daywriters.h"
#include "tools/statgen/generator.h"

#include "statmanager/common/passscrambler.h"

#include "platform/shellfolders.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>

using namespace AutoPrintTest;
using Imprelo::JobOutcome;

namespace {

// Group 1 selected, the seven others not.
const QString kGroupOne = QStringLiteral("G:True,False,False,False,False,False,False,False");

// A local data folder holding today's day files, written once.
const QString& localTree()
{
    // Static, so the tree lives until the test binary ends and every test of the file shares one
    // generation.
    static QTemporaryDir dir;
    static const bool written = [] {
        StatGen::Options options;
        options.layout = StatGen::Layout::Local;
        options.root = dir.path();
        // Dated kToday, the day whose file names the tests below expect.
        options.first = options.last = kToday;
        options.kinds = {StatGen::FileKind::Sta, StatGen::FileKind::Qlf};
        return StatGen::generate(options);
    }();
    // Empty when generation failed, which JobSettings::SetUp asserts against.
    static const QString path = written ? dir.path() : QString();
    return path;
}

using Groups = std::array<int, 8>;

Groups groupsOf(const StatRequest& r)
{
    // Collected in one array so that one EXPECT_EQ compares all eight; the cases hold a selected
    // group i as 2 to the power i-1 (group 1 as 1, group 2 as 2, group 8 as 128) and an unselected
    // one as 0.
    return {r.Group1, r.Group2, r.Group3, r.Group4, r.Group5, r.Group6, r.Group7, r.Group8};
}

class JobSettings : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        ASSERT_FALSE(localTree().isEmpty());
        // Every JobSettings run reads today's files from the shared local tree unless a test
        // writes its own config.
        writeConfig(QStringLiteral("[CONFIG]\nPath=%1\n").arg(localTree()));
    }
};

TEST_F(JobSettings, ReadsTheJobTextInLocalMode)
{
    // The cases show that only "True" spelled so marks a group ("true", "TRUE" and "1" do not),
    // that P:n gives index n-1 except P:12, which gives 0, that the kind marker is read in any
    // case, and that "Ag:" with no number stops the run.
    const struct {
        const char* job;
        JobOutcome outcome;
        Groups groups;
        int profileIndex;
        int agent;
    } cases[] = {
        {"G:True,False,False,False,False,False,False,True P:2 Grp$IP$srv", JobOutcome::Ready, {1, 0, 0, 0, 0, 0, 0, 128}, 1, 0},
        {"G:True,true,1,TRUE,False,False,False,1 P:1 Grp$IP$srv", JobOutcome::Ready, {1, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
        {"G:False,True,False,False,False,False,False,False P:3 grp$IP$srv", JobOutcome::Ready, {0, 2, 0, 0, 0, 0, 0, 0}, 2, 0},
        {"G:True,False,False,False,False,False,False,False P:12 Grp$IP$srv", JobOutcome::Ready, {1, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
        {"G:True,False,False,False,False,False,False,False P:1 Ag:99 Agt$IP$srv", JobOutcome::Ready, {1, 0, 0, 0, 0, 0, 0, 0}, 0, 99},
        {"G:True,False,False,False,False,False,False,False P:4 Ag:7 agt$IP$srv", JobOutcome::Ready, {1, 0, 0, 0, 0, 0, 0, 0}, 3, 7},
        // No group selected: the day totals hold no call.
        {"G:False,False,False,False,False,False,False,False P:1 Grp$IP$srv", JobOutcome::NoCalls, {}, 0, 0},
        {"G:True,False,False,False,False,False,False,False P:1 Grp srv", JobOutcome::NoServerMarker, {}, -1, 0},
        {"G:True,False,False,False,False,False,False,False P:1 Xyz$IP$srv", JobOutcome::UnknownMode, {}, -1, 0},
        {"G:True,False,False,False,False,False,False,False P:1 Ag:  Agt$IP$srv", JobOutcome::NoAgentNumber, {}, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        // Each case starts from a reset state so that fields filled by the case before cannot pass
        // for this one's.
        freshState();
        EXPECT_EQ(run(QString::fromUtf8(c.job)), c.outcome);
        // Only these two outcomes get far enough to fill the request and the file paths.
        if (c.outcome == JobOutcome::Ready || c.outcome == JobOutcome::NoCalls) {
            EXPECT_EQ(groupsOf(state.request), c.groups);
            EXPECT_EQ(state.profileIndex, c.profileIndex);
            EXPECT_EQ(state.request.AgentNum, c.agent);
            EXPECT_EQ(state.settingsApplication, c.agent ? Imprelo::AgentApplication : Imprelo::GroupApplication);
            // The counts grid has 9 columns for an agents job and 10 for a groups job.
            EXPECT_EQ(grids.Grid_Abs.Cols(), c.agent ? 9 : 10);
            // A server without settings is read from the local data folder.
            EXPECT_TRUE(state.serverText.isEmpty());
            // The day file names come from kToday.
            EXPECT_EQ(state.statFilePath, localTree() + "/trace/acd_stat/2024_04_01.sta");
            EXPECT_EQ(state.qualifFilePath, localTree() + "/trace/acd_qualif/2024_04_01.qlf");
        }
    }
    EXPECT_TRUE(printer.ops().isEmpty()); // nothing is printed on any of these paths
}

TEST_F(JobSettings, TakesTheTextsOfTheJobsKind)
{
    // A groups job reads the groups texts, with no agent label.
    ASSERT_EQ(run(kGroupOne + " P:1 Grp$IP$srv"), JobOutcome::Ready);
    EXPECT_EQ(state.reportTitle, "Statistiques des groupes");
    EXPECT_EQ(state.hoursText, "Heures");
    EXPECT_EQ(state.secondsText, "Secondes");
    EXPECT_EQ(state.agentLabel, "");

    // Reset so the agents run cannot keep the groups texts.
    freshState();
    ASSERT_EQ(run(kGroupOne + " P:1 Ag:5 Agt$IP$srv"), JobOutcome::Ready);
    EXPECT_EQ(state.reportTitle, "Statistiques des agents");
    EXPECT_EQ(state.minutesText, "Minutes");
    EXPECT_EQ(state.agentLabel, "Agent : ");
    EXPECT_EQ(state.allAgentsText, "tous");
}

TEST_F(JobSettings, ReadsTheGeneralOptions)
{
    // Worked from the cases: HH_Min 7.5 rounds to 8; HH_Max 16.5 plus 1 is 17.5, which rounds to
    // the even 18; " 6h" and "20 h" read as 6 and 21; 99999 stops the run; "False" for
    // Opt_2D_Graph moves the bar type from 3 to 4 and the pie from 1 to 2; and "False" for N/B
    // sets the colour flag to 1.
    const struct {
        QList<QPair<QString, QString>> values;
        JobOutcome outcome;
        int byHour, from, to, bar, pie, colour;
    } cases[] = {
        {{}, JobOutcome::Ready, 1, 0, 24, 3, 1, 0},
        {{{"Opt_24_Heure", "False"}, {"HH_Min", "08"}, {"HH_Max", "17"}}, JobOutcome::Ready, 1, 8, 18, 3, 1, 0},
        {{{"Opt_1_Heure", "true"}, {"Opt_24_Heure", "TRUE"}, {"HH_Min", "08"}}, JobOutcome::Ready, 0, 0, 0, 3, 1, 0},
        {{{"Opt_2D_Graph", "False"}, {"N/B", "False"}}, JobOutcome::Ready, 1, 0, 24, 4, 2, 1},
        // Each hour rounded half to even, the last one after adding 1.
        {{{"Opt_24_Heure", "False"}, {"HH_Min", "7.5"}, {"HH_Max", "16.5"}}, JobOutcome::Ready, 1, 8, 18, 3, 1, 0},
        {{{"Opt_24_Heure", "False"}, {"HH_Min", " 6h"}, {"HH_Max", "20 h"}}, JobOutcome::Ready, 1, 6, 21, 3, 1, 0},
        {{{"Opt_24_Heure", "False"}, {"HH_Max", "99999"}}, JobOutcome::BadHourRange, 1, 0, 0, 3, 1, 0},
        // An hour outside the day, or a first hour after the last: the whole day.
        {{{"Opt_24_Heure", "False"}, {"HH_Min", "-1"}, {"HH_Max", "10"}}, JobOutcome::Ready, 1, 0, 24, 3, 1, 0},
        {{{"Opt_24_Heure", "False"}, {"HH_Min", "8"}, {"HH_Max", "24"}}, JobOutcome::Ready, 1, 0, 24, 3, 1, 0},
        {{{"Opt_24_Heure", "False"}, {"HH_Min", "17"}, {"HH_Max", "8"}}, JobOutcome::Ready, 1, 0, 24, 3, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.values.isEmpty() ? QString("defaults") : c.values.first().first));
        // Cleared each case so one case's options cannot leak into the next.
        SettingsStore::DeleteSetting(Imprelo::GroupApplication, AutoPrint::GeneralSection);
        for (const auto& [key, value] : c.values)
            setGeneral(key, value);
        freshState();
        ASSERT_EQ(run(kGroupOne + " P:1 Grp$IP$srv"), c.outcome);
        if (c.outcome != JobOutcome::Ready)
            continue;
        const StatRequest& r = state.request;
        EXPECT_EQ(r.ByHour, c.byHour);
        // A to of 0 marks the case whose hour range is not checked.
        if (c.to) {
            EXPECT_EQ(r.HourFrom, c.from);
            EXPECT_EQ(r.HourTo, c.to);
            EXPECT_EQ(state.hourFrom, c.from);
            EXPECT_EQ(state.hourTo, c.to);
        }
        // Continued is 0 whatever the options.
        EXPECT_EQ(r.Continued, 0);
        EXPECT_EQ(state.barChartType, c.bar);
        EXPECT_EQ(state.pieChartType, c.pie);
        EXPECT_EQ(state.colourFlag, c.colour);
    }
}

TEST_F(JobSettings, OnlyTodaysStatisticsFileDecides)
{
    QTemporaryDir data;
    const QString stat = data.path() + "/trace/acd_stat";
    QDir().mkpath(stat);
    // An empty data folder of its own, so the shared tree's file for today cannot be found.
    writeConfig(QStringLiteral("[CONFIG]\nPath=%1\n").arg(data.path()));

    // Yesterday's file is not today's.
    QFile::copy(localTree() + "/trace/acd_stat/2024_04_01.sta", stat + "/2024_03_31.sta");
    EXPECT_EQ(run(kGroupOne + " P:1 Grp$IP$srv"), JobOutcome::NoStatisticsFile);
    // Without today's statistics file, the qualification path is not even formed.
    EXPECT_TRUE(state.qualifFilePath.isEmpty());

    // Today's statistics without a qualification file: nobody looks for it.
    QFile::copy(localTree() + "/trace/acd_stat/2024_04_01.sta", stat + "/2024_04_01.sta");
    EXPECT_EQ(run(kGroupOne + " P:1 Grp$IP$srv"), JobOutcome::Ready);
    // The path is formed from kToday's name although no such file exists.
    EXPECT_EQ(state.qualifFilePath, data.path() + "/trace/acd_qualif/2024_04_01.qlf");
}

TEST_F(JobSettings, TodaysFilesAreFoundWhateverTheCaseOfTheirNames)
{
    // A data folder copied from the statistics server's own disk keeps the
    // names as that system wrote them.
    QTemporaryDir data;
    // Folder and file names in upper or mixed case, as written by a system that ignores case.
    QDir().mkpath(data.path() + "/TRACE/ACD_STAT");
    QDir().mkpath(data.path() + "/TRACE/Acd_Qualif");
    QFile::copy(localTree() + "/trace/acd_stat/2024_04_01.sta", data.path() + "/TRACE/ACD_STAT/2024_04_01.STA");
    QFile::copy(localTree() + "/trace/acd_qualif/2024_04_01.qlf", data.path() + "/TRACE/Acd_Qualif/2024_04_01.qlf");
    writeConfig(QStringLiteral("[CONFIG]\nPath=%1\n").arg(data.path()));

    EXPECT_EQ(run(kGroupOne + " P:1 Grp$IP$srv"), JobOutcome::Ready);
    // The paths keep the names as they are on disk, not the lower-case ones the program forms.
    EXPECT_EQ(state.statFilePath, data.path() + "/TRACE/ACD_STAT/2024_04_01.STA");
    EXPECT_EQ(state.qualifFilePath, data.path() + "/TRACE/Acd_Qualif/2024_04_01.qlf");
}

TEST_F(JobSettings, TheWindowsDefaultFolderIsTheUsersOwn)
{
    // No Path in the config, so the program falls back to its default data folder.
    writeConfig(QStringLiteral("[CONFIG]\nLangue=0\n"));
    EXPECT_EQ(run(kGroupOne + " P:1 Grp$IP$srv"), JobOutcome::NoStatisticsFile);
    const QString own = ShellFolders::appData() + "/Q.R.N/Temp";
    EXPECT_EQ(state.localDataFolder, own);
    // The mask 0x0077 covers the group and other flags of QFileDevice::Permissions, so only the
    // owner has rights on the folder.
    EXPECT_EQ(QFileInfo(own).permissions() & 0x0077, 0); // nobody else's
    // The statistics path is still formed inside the default folder, although no file is there.
    EXPECT_EQ(state.statFilePath, own + "/trace/acd_stat/2024_04_01.sta");
}

TEST_F(JobSettings, ATemporaryFolderThatCannotBeMadeEndsTheRun)
{
    writeConfig(QStringLiteral("[CONFIG]\nPath_temp=%1/no-parent/temp\n").arg(folder.path()));
    // A stored Addr and Port for srv make it a server to fetch from, which needs the temp folder.
    const QString section = AutoPrint::IpSectionName("srv");
    SettingsStore::SaveSetting(AutoPrint::ConnectionApplication, section, "Addr", "srv");
    SettingsStore::SaveSetting(AutoPrint::ConnectionApplication, section, "Port", "21");
    EXPECT_EQ(run(kGroupOne + " P:1 Grp$IP$srv"), JobOutcome::NoTempFolder);
    // The missing parent is not created, so no part of the temp path is left behind.
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "/no-parent"));
    EXPECT_TRUE(printer.ops().isEmpty());
    EXPECT_EQ(programEnds, 0);
}

TEST_F(JobSettings, LoadsTheProfilesKeysWhateverTheirData)
{
    const QString app = Imprelo::GroupApplication;
    // Stored in an order other than the sorted one, with values that are not all True.
    SettingsStore::SaveSetting(app, "Profil2", "03-His_App_Entrant", "True");
    SettingsStore::SaveSetting(app, "Profil2", "00-Tab_Val_Abs", "False");
    SettingsStore::SaveSetting(app, "Profil2", "02-Tab_Dur_Moy", "True");
    state.settingsApplication = app;

    state.profileIndex = 1;
    EXPECT_TRUE(job.LoadProfileItems());
    // The keys come back sorted, and each key counts whatever its value, "False" included.
    EXPECT_EQ(state.profileItems, QStringList({"00-Tab_Val_Abs", "02-Tab_Dur_Moy", "03-His_App_Entrant"}));

    for (int index : {0, -1, 4, 8}) { // an empty profile, and no profile 1 to 4
        state.profileIndex = index;
        EXPECT_FALSE(job.LoadProfileItems()) << index;
        // A failed load leaves no keys, so none from the previous load survive.
        EXPECT_TRUE(state.profileItems.isEmpty());
    }
}

TEST_F(JobSettings, AnHttpServerThatCannotBeListedGetsTheErrorPage)
{
    writeConfig(QStringLiteral("[CONFIG]\nPath_temp=%1\n").arg(folder.path()));
    const QString section = AutoPrint::IpSectionName("srv");
    SettingsStore::SaveSetting(AutoPrint::ConnectionApplication, section, "Addr", "stats.example.org");
    SettingsStore::SaveSetting(AutoPrint::ConnectionApplication, section, "isHTTP", "True");
    SettingsStore::SaveSetting(AutoPrint::ConnectionApplication, section, "Port", "443");
    SettingsStore::SaveSetting(AutoPrint::ConnectionApplication, section, "User", "admin");
    // An empty password, and stored texts that do not decode, read as no password.
    for (const char* pass : {"", "12x", "999999999", "0"}) {
        SCOPED_TRACE(pass);
        SettingsStore::SaveSetting(AutoPrint::ConnectionApplication, section, "Pass", pass);
        // Cleared each pass so that the counts below see only this run's print operations.
        printer.clear();
        freshState();
        // Set by hand because the run never parses the job, so the label cannot come from it.
        state.groupLabel = "Groupes :";
        EXPECT_EQ(run(kGroupOne + " P:1 Grp$IP$srv"), JobOutcome::ServerRefused);
        EXPECT_TRUE(transfer.TransferSettings.httpPassword.isEmpty());
        EXPECT_TRUE(state.reportTitle.isEmpty()); // the job was never parsed

        const QList<PrintOp> lines = printer.ops(PrintOp::Text);
        // The error page prints exactly ten text operations.
        ASSERT_EQ(lines.size(), 10);
        EXPECT_EQ(lines[1].text, ""); // the empty title, 1 cm down, after the document's start
        // In twips: 1440 per inch divided by 2.54 cm per inch gives about 566.9 per centimetre.
        EXPECT_NEAR(lines[1].y, 1440 / 2.54, 0.5);
        // No group and no agent, the date, and page number 0.
        EXPECT_TRUE(lines[3].text.startsWith("Groupes :  ")) << lines[3].text.toStdString();
        EXPECT_TRUE(lines[3].text.contains(longDate()));
        EXPECT_TRUE(lines[3].text.endsWith(" 0"));
        EXPECT_EQ(lines[3].fontSize, 8);
        for (int i = 6; i < 9; ++i)
            EXPECT_EQ(lines[i].text, "");
        // The language text and the server's address after five spaces, in 14-point type.
        EXPECT_EQ(lines[9].text, "     Serveur HTTP injoignable : stats.example.org");
        EXPECT_EQ(lines[9].fontSize, 14);
        // The page is ended as a document exactly once.
        EXPECT_EQ(printer.ops(PrintOp::EndDoc).size(), 1);
    }
}

// ---- today's files from an FTP server ---------------------------------------

const QString kUser = QStringLiteral("stat");
const QString kPassword = QStringLiteral("Pw-9f3k");
const QString kServerId = QStringLiteral("00:1A:2B:3C:4D:5E");

class FetchedFiles : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        // Cleared so that a listing left by an earlier test is not reused.
        transfer.DirEntries.clear();
        // gzip is copied into the program's folder for the runs that unpack .gz files; TearDown
        // removes it.
        TestEnv::shipToProgramDir("gzip");
        temp = folder.path() + "/temp";
        // The server's own folder under temp, named from kServerId without the colons.
        bin = temp + "/001A2B3C4D5E/bin";
        writeConfig(QStringLiteral("[NET]\nServer_user=%1\nServer_pass=%2\n[CONFIG]\nPath_temp=%3\n")
                        .arg(kUser, kPassword, temp));
    }

    void TearDown() override
    {
        // Removed before the base TearDown so that later tests find no gzip beside the program.
        QFile::remove(TestEnv::programDir() + "/gzip");
        RunFixture::TearDown();
    }

    // Writes a generated tree of one day and kinds, with the server's identity.
    void writeTree(const QDate& day, QSet<StatGen::FileKind> kinds, bool gzOnly)
    {
        ASSERT_TRUE(writeServerTree(remote.path(), day, kinds, gzOnly, kServerId));
    }

    void saveServer(const QList<QPair<QString, QString>>& values) { saveServerSettings("127.0.0.1", values); }

    // Serves the tree over FTP.
    void serve(const QDate& day, QSet<StatGen::FileKind> kinds, bool gzOnly)
    {
        writeTree(day, kinds, gzOnly);
        ASSERT_TRUE(server.start(remote.path(), kUser, kPassword));
        saveFtpServer(server.port());
    }

    // The day files the server sent, in order.
    QStringList fetched() const { return server.logLines().filter(QRegularExpression("^RETR \\d{4}_")); }

    QTemporaryDir remote;
    LoopbackFtpServer server;
    QString temp;
    QString bin;
};

TEST_F(FetchedFiles, TodaysPackedFilesLandUnpackedInTheServersFolder)
{
    serve(kToday, {StatGen::FileKind::Sta, StatGen::FileKind::Qlf}, true);
    ASSERT_EQ(run(kGroupOne + " P:1 Grp$IP$127.0.0.1"), JobOutcome::Ready);
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(transfer.TransferSettings.ftpUser, kUser);
    EXPECT_EQ(state.tempFolder, bin);
    // Copies land as sta.tmp and qlf.tmp in the server's folder, whatever the day file's name.
    EXPECT_EQ(state.statFilePath, bin + "/sta.tmp");
    EXPECT_EQ(state.qualifFilePath, bin + "/qlf.tmp");
    EXPECT_TRUE(QFileInfo(bin + "/sta.tmp").isFile());
    EXPECT_TRUE(QFileInfo(bin + "/qlf.tmp").isFile());
    // The packed copy is gone once it is unpacked.
    EXPECT_FALSE(QFileInfo::exists(bin + "/sta.tmp.gz"));
    // The qualification file comes after the statistics file.
    const QStringList got = fetched();
    // Exactly two downloads, the statistics file first.
    ASSERT_EQ(got.size(), 2) << got.join('|').toStdString();
    EXPECT_TRUE(got[0].endsWith("2024_04_01.sta.gz"));
    EXPECT_TRUE(got[1].endsWith("2024_04_01.qlf.gz"));
}

TEST_F(FetchedFiles, YesterdaysCopiesNeverPassForToday)
{
    serve(kToday.addDays(-1), {StatGen::FileKind::Sta, StatGen::FileKind::Qlf}, false);
    QDir().mkpath(bin);
    // Stale copies where today's would land, one of them still packed.
    for (const char* name : {"/sta.tmp", "/qlf.tmp", "/sta.tmp.gz"})
        TestEnv::writeFile(bin + name, "yesterday");
    EXPECT_EQ(run(kGroupOne + " P:1 Grp$IP$127.0.0.1"), JobOutcome::NoStatisticsFile);
    // Each stale copy is deleted although nothing replaces it.
    EXPECT_FALSE(QFileInfo::exists(bin + "/sta.tmp"));
    EXPECT_FALSE(QFileInfo::exists(bin + "/qlf.tmp"));
    EXPECT_FALSE(QFileInfo::exists(bin + "/sta.tmp.gz"));
    EXPECT_TRUE(fetched().isEmpty()); // no qualification file without today's statistics
    EXPECT_TRUE(printer.ops().isEmpty());
}

TEST_F(FetchedFiles, TodaysStatisticsWithoutQualificationsLeaveNoQualificationCopy)
{
    serve(kToday, {StatGen::FileKind::Sta}, false);
    QDir().mkpath(bin);
    // A stale qualification copy that the run must remove.
    TestEnv::writeFile(bin + "/qlf.tmp", "yesterday");
    EXPECT_EQ(run(kGroupOne + " P:1 Grp$IP$127.0.0.1"), JobOutcome::Ready);
    EXPECT_TRUE(QFileInfo(bin + "/sta.tmp").isFile());
    EXPECT_FALSE(QFileInfo::exists(bin + "/qlf.tmp"));
    // Only the statistics file is fetched.
    EXPECT_EQ(fetched().size(), 1);
}

TEST_F(FetchedFiles, OverHttpTheStoredPasswordIsDeciphered)
{
    writeTree(kToday, {StatGen::FileKind::Sta, StatGen::FileKind::Qlf}, false);
    LoopbackHttpServer http;
    ASSERT_TRUE(http.start(remote.path(), kUser, kPassword));
    // Scrambled with the key derived from the config file, the form in which a stored password is
    // kept.
    const auto scrambled = [this](const QString& clear) {
        return AutoPrint::CryptPass(clear, AutoPrint::ScramblerKey(state.configFile)).value();
    };
    // The connection without a password; the passes below store only Pass, and the other values
    // are expected to stay.
    saveServer({{"Addr", "127.0.0.1"}, {"isHTTP", "True"}, {"Port", QString::number(http.port())}, {"User", kUser}});

    // A stored password the server refuses: the error page, nothing fetched.
    saveServer({{"Pass", scrambled("not-it")}});
    EXPECT_EQ(run(kGroupOne + " P:1 Grp$IP$127.0.0.1"), JobOutcome::ServerRefused);
    EXPECT_EQ(printer.ops(PrintOp::EndDoc).size(), 1);
    // A refused server leaves no folder for it under temp.
    EXPECT_FALSE(QFileInfo::exists(bin));

    printer.clear();
    // Reset between the two runs so that the second one's print operations and state start empty.
    freshState();
    saveServer({{"Pass", scrambled(kPassword)}});
    EXPECT_EQ(run(kGroupOne + " P:1 Grp$IP$127.0.0.1"), JobOutcome::Ready);
    // The stored text is deciphered back to the clear password.
    EXPECT_EQ(transfer.TransferSettings.httpPassword, kPassword);
    EXPECT_EQ(state.tempFolder, bin);
    EXPECT_TRUE(QFileInfo(bin + "/sta.tmp").isFile());
    EXPECT_TRUE(QFileInfo(bin + "/qlf.tmp").isFile());
    // A Ready run prints nothing by itself.
    EXPECT_TRUE(printer.ops().isEmpty());
}

} // namespace
