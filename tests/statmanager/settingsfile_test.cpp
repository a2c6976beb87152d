// The statistics programs' settings file: where each user's copy comes from,
// the defaults of its keys, how long a value may be, the address start-up
// writes, the port settings, and the seed that lies beside the programs.

#include "startupfixture.h"

#include "statmanager/common/statconfig.h"

#include "support/mdllangues.h"
#include "support/passerelle.h"

#include "platform/ansicodepage.h"

using namespace StatTest;

namespace {

// What every key gives when the file does not set it.
void expectDefaults(const ManagerSettings& settings)
{
    // The FTP account and port fall back to fixed values, and the FTP port and passive mode are
    // kept as text.
    EXPECT_EQ(settings.transfer->TransferSettings.ftpUser, QStringLiteral("voc_kgj_ywdc"));
    EXPECT_EQ(settings.transfer->TransferSettings.ftpPassword, QStringLiteral("qolbrent"));
    EXPECT_EQ(settings.transfer->TransferSettings.ftpPort, QStringLiteral("21"));
    EXPECT_EQ(settings.transfer->TransferSettings.passiveMode, QStringLiteral("0"));
    // The manager's HTTP port is an int, 443 when unset, and a timeout of 0 when none is set.
    EXPECT_EQ(settings.httpPort, 443);
    EXPECT_EQ(settings.httpTimeout, 0);
    EXPECT_TRUE(settings.proxyUser.isEmpty());
    EXPECT_TRUE(settings.proxyPassword.isEmpty());
    EXPECT_EQ(settings.language, QStringLiteral("0"));
    // The logo folder defaults to the program folder, and the data folder to the private Temp
    // folder under the vendor folder.
    EXPECT_EQ(settings.logoFolder, TestEnv::programDir());
    EXPECT_EQ(settings.configButton, QStringLiteral("0"));
    EXPECT_EQ(settings.dataFolder, vendorFolder() + QStringLiteral("/Temp"));
    // Both port settings read their own keys: 8892 for the forced port and 443 for the fallback
    // when neither is set.
    EXPECT_EQ(StatConfig::ForcedHttpPortSetting(settings.configFile), 8892);
    EXPECT_EQ(StatConfig::FallbackHttpPortSetting(settings.configFile), 443);
}

// Keeps only the group and others permission bits (0x0077 in Qt's flags); an empty result means
// only the owner has access.
QFileDevice::Permissions groupAndOthers(const QString& path)
{
    return QFileInfo(path).permissions() & QFileDevice::Permissions(0x0077);
}

} // namespace

class SettingsFile : public ManagerTest {};

// A seed shipped beside the program is copied byte for byte to the user's file, readable by the
// owner only, and the address dialog opens first with no address. The defaults still hold, so the
// seed sets none of the keys checked.
TEST_F(SettingsFile, FirstStartCopiesTheSeedBesideTheProgram)
{
    TestEnv::shipToProgramDir(QStringLiteral("config.ini"));
    runMain(QString()); // the dialog is cancelled: the local folder

    EXPECT_EQ(settings.configFile, userConfig());
    EXPECT_EQ(TestEnv::readFile(userConfig()), TestEnv::readFile(programFile(QStringLiteral("config.ini"))));
    EXPECT_EQ(groupAndOthers(userConfig()), QFileDevice::Permissions());
    EXPECT_EQ(windows.shown.first(), QStringLiteral("dialog:"));
    expectDefaults(settings);
}

TEST_F(SettingsFile, FirstStartWithoutASeedWritesOneBlankLine)
{
    runMain(QString());

    EXPECT_EQ(settings.configFile, userConfig());
    // With no seed, the user's file is created holding a single space and CRLF.
    EXPECT_EQ(TestEnv::readFile(userConfig()), QByteArray(" \r\n"));
    EXPECT_EQ(groupAndOthers(userConfig()), QFileDevice::Permissions());
    expectDefaults(settings);
}

// A key present with an empty value gives the same default as a missing key.
TEST_F(SettingsFile, EmptyValuesTakeTheirDefaults)
{
    setConfig("NET", "Server_user", QString());
    setConfig("NET", "Server_pass", QString());
    setConfig("NET", "Server_pftp", QString());
    setConfig("CONFIG", "Path_logo", QString());
    runMain(QString());
    EXPECT_EQ(settings.transfer->TransferSettings.ftpUser, QStringLiteral("voc_kgj_ywdc"));
    EXPECT_EQ(settings.transfer->TransferSettings.ftpPassword, QStringLiteral("qolbrent"));
    EXPECT_EQ(settings.transfer->TransferSettings.ftpPort, QStringLiteral("21"));
    EXPECT_EQ(settings.logoFolder, TestEnv::programDir());

    // The built-in password is an installation setting shared by every statistics program.
    setConfig("NET", "Gateway_pass", QStringLiteral("site-secret"));
    // When Server_pass is empty, the FTP password comes from Gateway_pass, which
    // GatewayPasswordSetting reads from the same file.
    runMain(QString());
    EXPECT_EQ(settings.transfer->TransferSettings.ftpPassword, QStringLiteral("site-secret"));
    EXPECT_EQ(GatewayPasswordSetting(settings.configFile), QStringLiteral("site-secret"));
}

TEST_F(SettingsFile, ValuesAreReadUpTo199Characters)
{
    QString logo;
    for (int i = 0; i < 25; ++i)
        logo += QStringLiteral("/folder%1").arg(i, 3, 10, QLatin1Char('0')); // 250 characters
    ASSERT_EQ(logo.size(), 250);
    setConfig("CONFIG", "Path_logo", logo);
    runMain(QString());
    // The reader keeps only the first 199 characters of the value.
    EXPECT_EQ(settings.logoFolder, logo.left(199));
}

// The address entered with /HTTP:0 becomes the FTP host and is written as ServerName. On the next
// start the dialog opens again with that address filled in, and the manager runs locally.
TEST_F(SettingsFile, EnteredAddressIsSavedAsServerNameForTheNextStart)
{
    windows.address = QStringLiteral("stats.example.lan");
    runMain(QStringLiteral("/HTTP:0"));
    EXPECT_EQ(settings.enteredAddress, QStringLiteral("stats.example.lan"));
    EXPECT_EQ(settings.transfer->TransferSettings.ftpHost, QStringLiteral("stats.example.lan"));
    EXPECT_EQ(StatConfig::read(settings.configFile, StatConfig::ServerName), QStringLiteral("stats.example.lan"));

    // A fresh recorder, so that shown.first() is this run's first window.
    windows = RecordingWindows();
    runMain(QStringLiteral("/HTTP:0")); // the dialog shows again, with the saved address
    EXPECT_EQ(windows.shown.first(), QStringLiteral("dialog:stats.example.lan"));
    EXPECT_TRUE(settings.localMode);
}

// Values are trimmed before they are read. Text, 0 and 70000 (above the highest TCP port, 65535)
// count as no port, so each setting gives its own default: 8892 forced, 443 fallback.
TEST_F(SettingsFile, PortSettingsThatAreNoPortGiveTheirDefaults)
{
    const struct {
        QString value;
        int forced;
        int fallback;
    } cases[] = {
        {QStringLiteral("8443"), 8443, 8443},
        {QStringLiteral(" 9000 "), 9000, 9000},
        {QStringLiteral("web"), 8892, 443},
        {QStringLiteral("0"), 8892, 443},
        {QStringLiteral("70000"), 8892, 443},
    };
    // These cases call StatConfig directly without runMain, so the settings file is set here.
    settings.configFile = userConfig();
    settings.transfer->configFile = settings.configFile;
    for (const auto& c : cases) {
        setConfig("NET", "Forced_http_port", c.value);
        setConfig("NET", "Fallback_http_port", c.value);
        EXPECT_EQ(StatConfig::ForcedHttpPortSetting(settings.configFile), c.forced) << qPrintable(c.value);
        EXPECT_EQ(StatConfig::FallbackHttpPortSetting(settings.configFile), c.fallback) << qPrintable(c.value);
    }
}

// The Windows temp folder, written in any case, with a trailing separator, with slashes or with a
// leading space, maps to the vendor Temp folder. That folder is created owner-only even after the
// whole vendor folder has been removed. Other paths, a subfolder of it or another drive, come back
// unchanged.
TEST_F(SettingsFile, TheWindowsTempFolderIsThePrivateVendorTemp)
{
    const QString temp = vendorFolder() + QStringLiteral("/Temp");
    for (const char* value : {"c:\\temp", "C:\\TEMP\\", "c:/temp", " c:\\temp"}) {
        QDir(vendorFolder()).removeRecursively();
        EXPECT_EQ(StatConfig::folderOf(QLatin1String(value)), temp) << value;
        EXPECT_TRUE(QFileInfo(temp).isDir()) << value;
        EXPECT_EQ(groupAndOthers(temp), QFileDevice::Permissions()) << value;
    }
    for (const char* value : {"/srv/stats", "c:\\temp\\stats", "d:\\temp"})
        EXPECT_EQ(StatConfig::folderOf(QLatin1String(value)), QLatin1String(value));
}

TEST_F(SettingsFile, SeedIsAnsiWithEveryProgramsVersion)
{
    const QString seed = TestEnv::builtProgramDir() + QStringLiteral("/config.ini");
    const QByteArray bytes = TestEnv::readFile(seed);
    ASSERT_FALSE(bytes.isEmpty());
    // The counts match only when every LF in the file is preceded by a CR.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    settings.configFile = seed;
    settings.transfer->configFile = settings.configFile;
    // The built seed must give a non-empty Version value for each of these nine program names.
    for (const char* program : {"stat.exe", "Appel.exe", "voie.exe", "agent.exe", "groupe.exe", "Imprelo.exe",
                                "Horlane.exe", "suvelo.exe", "Tav.exe"})
        EXPECT_FALSE(ReadConfigValue(settings.configFile, QStringLiteral("Version"), QLatin1String(program), QString()).isEmpty())
            << program;
    // The seed leaves the HTTP port unset, so that a server reached over FTP
    // gives its own; and names the two port settings.
    EXPECT_TRUE(StatConfig::read(settings.configFile, StatConfig::ServerPhttp, QString()).isEmpty());
    EXPECT_EQ(StatConfig::ForcedHttpPortSetting(settings.configFile), 8892);
    EXPECT_EQ(StatConfig::FallbackHttpPortSetting(settings.configFile), 443);

    // The version reader finds it beside the programs.
    TestEnv::shipToProgramDir(QStringLiteral("config.ini"));
    // Once the seed lies beside the program, ReadIniVersion finds it there and gives the same
    // value for stat.exe as a direct read of the seed.
    EXPECT_FALSE(ReadIniVersion(QStringLiteral("Tav.exe")).isEmpty());
    EXPECT_EQ(ReadIniVersion(QStringLiteral("stat.exe")),
              ReadConfigValue(settings.configFile, QStringLiteral("Version"), QStringLiteral("stat.exe"), QString()));
}

// With APPDATA naming a file, no per-user folder can be made. The program folder's config.ini is
// used, but it is neither created nor changed: an entered address serves only for that run.
TEST_F(SettingsFile, WithoutAUsableUserFolderTheProgramFoldersFileServesAndNoneIsMade)
{
    const QByteArray saved = qgetenv("APPDATA");
    const QString blocked = TestEnv::root() + QStringLiteral("/not-a-folder");
    TestEnv::writeFile(blocked, "a file where the per-user folder should be");
    // The per-user folder is found through APPDATA, so pointing it at a file makes it unusable.
    qputenv("APPDATA", blocked.toLocal8Bit());

    runMain(QString());
    EXPECT_EQ(settings.configFile, programFile(QStringLiteral("config.ini")));
    EXPECT_FALSE(QFileInfo::exists(settings.configFile)); // no shared file is created
    EXPECT_EQ(settings.transfer->TransferSettings.ftpUser, QStringLiteral("voc_kgj_ywdc"));

    TestEnv::shipToProgramDir(QStringLiteral("config.ini"));
    const QByteArray seed = TestEnv::readFile(programFile(QStringLiteral("config.ini")));
    windows.address = QStringLiteral("10.0.0.2");
    runMain(QStringLiteral("/HTTP:0"));
    EXPECT_EQ(settings.configFile, programFile(QStringLiteral("config.ini")));
    EXPECT_EQ(settings.transfer->TransferSettings.ftpHost, QStringLiteral("10.0.0.2"));
    EXPECT_EQ(StatConfig::ForcedHttpPortSetting(settings.configFile), 8892);
    EXPECT_EQ(TestEnv::readFile(programFile(QStringLiteral("config.ini"))), seed); // the address is not saved there
    // The variable is restored for later tests; the EXPECTs above do not return early, so this
    // line runs even when one of them fails.
    qputenv("APPDATA", saved);
}
