// The print connection kept for the print program, the scheduler's start
// after the save has committed, and its log-on start.

#include "statmanager/common/autoprintstore.h"
#include "statmanager/common/autostart.h"
#include "statmanager/common/passscrambler.h"
#include "statmanager/common/printconnection.h"

#include "platform/messageloop.h"
#include "platform/registrysettings.h"
#include "platform/shellfolders.h"
#include "support/mdlftp.h"
#include "support/procedur.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

using namespace AutoPrint;

namespace {

// Each case saves through SavePrintConnection into the section IpSectionName makes from the host,
// then reads that section back as ordered pairs.
TEST(PrintConnection, WritesTheSixValuesInOrder)
{
    // This settings file is absent, so ScramblerKey falls back to the built-in key.
    const QString configFile = TestEnv::root() + QStringLiteral("/no-config.ini"); // the built-in key
    const struct {
        const char* what;
        const char* address;
        bool http;
        const char* ftpPort;
        int httpPort;
        const char* passive;
        const char* user;
        const char* password;
        const char* section;
        const char* port;
    } cases[] = {
        {"FTP", "10.0.0.5", false, "21", 443, "1", "", "", "$IP$10.0.0.5", "21"},
        {"HTTP", "stats.example.org", true, "21", 443, "0", "admin", "s3cr\u00e9t", "$IP$stats.example.org", "443"},
        {"FTP port text unchanged", "h", false, " 021", 8892, "0", "u", "p", "$IP$h", " 021"},
        {"local", "", false, "21", 443, "1", "", "", "$IP$", "21"},
    };
    // With httpMode false the FTP port text is stored as given, blanks and leading zero kept. With
    // httpMode true the httpPort number (443) is stored instead. An empty host gives the section
    // "$IP$".
    for (const auto& c : cases) {
        TransferSettingsType transfer;
        transfer.ftpHost = QString::fromUtf8(c.address);
        transfer.httpHost = transfer.ftpHost;
        transfer.httpMode = c.http;
        transfer.ftpPort = QString::fromUtf8(c.ftpPort);
        transfer.passiveMode = QString::fromUtf8(c.passive);
        transfer.httpUser = QString::fromUtf8(c.user);
        transfer.httpPassword = QString::fromUtf8(c.password);
        const QString section = IpSectionName(transfer.ftpHost);
        // The section is deleted first, so the six values read back are only the ones written in
        // this pass.
        SettingsStore::DeleteSetting(ConnectionApplication, section);
        EXPECT_EQ(SavePrintConnection(section, transfer, c.httpPort, ScramblerKey(configFile)), ConnectionSaved::Saved) << c.what;

        const SettingsStore::Pairs values = SettingsStore::GetAllSettings(ConnectionApplication, QString::fromUtf8(c.section));
        ASSERT_EQ(values.size(), 6) << c.what;
        const QStringList keys = {QStringLiteral("Addr"), QStringLiteral("isHTTP"), QStringLiteral("Port"),
                                  QStringLiteral("Passif_mode"), QStringLiteral("User"), QStringLiteral("Pass")};
        // The keys are checked by index, so the order in which they are written matters as much as
        // their values.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(values[i].first, keys[i]) << c.what;
        EXPECT_EQ(values[0].second, transfer.ftpHost) << c.what;
        EXPECT_EQ(values[1].second, c.http ? QStringLiteral("True") : QStringLiteral("False")) << c.what;
        EXPECT_EQ(values[2].second, QString::fromUtf8(c.port)) << c.what;
        EXPECT_EQ(values[3].second, transfer.passiveMode) << c.what;
        EXPECT_EQ(values[4].second, transfer.httpUser) << c.what;
        // Scrambled, never the clear password; the print program gets it back.
        EXPECT_EQ(values[5].second.size(), 9 * transfer.httpPassword.size()) << c.what;
        // Decrypting with the same key must give back the clear password. An empty password stores
        // an empty Pass, which matches the nine-digits-a-character size of zero.
        EXPECT_EQ(DecryptPass(values[5].second, ScramblerKey(configFile)), transfer.httpPassword) << c.what;
    }
}

// A password with characters outside the code page cannot be scrambled. The save still writes the
// other values, but it reports PasswordNotScrambled.
TEST(PrintConnection, APasswordOutsideTheCodePageIsStoredEmpty)
{
    const QString configFile = TestEnv::root() + QStringLiteral("/no-config.ini");
    TransferSettingsType transfer;
    transfer.ftpHost = QStringLiteral("h2");
    transfer.httpMode = true;
    transfer.httpUser = QStringLiteral("admin");
    transfer.httpPassword = QStringLiteral("\u043f\u0430\u0440\u043e\u043b\u044c");
    const QString section = IpSectionName(transfer.ftpHost);
    // A Pass is stored beforehand so the test can see that the save replaces it with an empty
    // value and does not leave the old one in place.
    SettingsStore::SaveSetting(ConnectionApplication, section, QStringLiteral("Pass"), QStringLiteral("020021021"));
    EXPECT_EQ(SavePrintConnection(section, transfer, 443, ScramblerKey(configFile)), ConnectionSaved::PasswordNotScrambled);
    EXPECT_EQ(SettingsStore::GetSetting(ConnectionApplication, section, QStringLiteral("Pass"), QStringLiteral("none")),
              QString());
    EXPECT_EQ(SettingsStore::GetSetting(ConnectionApplication, section, QStringLiteral("User")), QStringLiteral("admin"));
}

// A scheduler in the test's program folder that writes down its arguments,
// one a line, and how many there were.
class SchedulerStart : public ::testing::Test {
protected:
    // Each test starts with the program folder at the test's folder, no scheduler program, no
    // log-on entry, no record file, and no General section for either kind.
    void SetUp() override
    {
        TestEnv::platform().setProgramFolder(TestEnv::programDir());
        QFile::remove(schedulerPath());
        QFile::remove(schedulerAutostartPath());
        QFile::remove(record());
        for (Kind kind : {Kind::Agents, Kind::Groups})
            SettingsStore::DeleteSetting(applicationName(kind), GeneralSection);
    }
    // The program folder is reset because one test points it at another folder.
    void TearDown() override { TestEnv::platform().setProgramFolder(TestEnv::programDir()); }

    static QString record() { return TestEnv::root() + QStringLiteral("/horlane-args.txt"); }

    static void installStub(const QString& folder)
    {
        const QString stub = folder + QStringLiteral("/Horlane");
        // The stub writes the argument count and then each argument to a ".part" file, and then
        // renames it. The record therefore appears only when complete, and recorded() never reads
        // half a file.
        TestEnv::writeFile(stub, QStringLiteral("#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; }"
                                                " > \"%1.part\"\nmv \"%1.part\" \"%1\"\n")
                                     .arg(record())
                                     .toUtf8());
        QFile::setPermissions(stub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    static QString recorded()
    {
        // The message loop is pumped until the record exists, with 20000 as the limit. A scheduler
        // that never ran reads as "<not started>", not as an empty record.
        if (!MessageLoop::PumpUntil([] { return QFile::exists(record()); }, 20000))
            return QStringLiteral("<not started>");
        return QString::fromUtf8(TestEnv::readFile(record()));
    }

    // The entry's Exec value is returned without its "Exec=" prefix. The sentinel strings keep a
    // missing file and a missing Exec line apart from any real value.
    static QString autostartExec()
    {
        QFile f(schedulerAutostartPath());
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("<no entry>");
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("Exec="))
                return QString::fromUtf8(line.mid(5));
        return QStringLiteral("<no Exec>");
    }
};

TEST_F(SchedulerStart, WithoutTheProgramNothingHappens)
{
    // There is no program in the program folder, so the start fails and no log-on entry is
    // written.
    EXPECT_FALSE(StartScheduler());
    EXPECT_FALSE(QFile::exists(schedulerAutostartPath()));
    // A file that cannot be run starts nothing and writes no entry either.
    TestEnv::writeFile(schedulerPath(), "not a program");
    EXPECT_FALSE(StartScheduler());
    EXPECT_FALSE(QFile::exists(schedulerAutostartPath()));
}

// Printing is allowed when "Val_Imp" is exactly "True" for either kind. Lower-case "true", "1" and
// an absent value do not count.
TEST_F(SchedulerStart, RegistrationInsideTheSaveStartsNothingTheCallerStartsAfterTheCommit)
{
    installStub(TestEnv::programDir());
    const struct {
        const char* agents; // "Val_Imp" of each kind, nullptr: absent
        const char* groups;
        bool allowed;
    } cases[] = {
        {"True", nullptr, true},
        {"False", "True", true},
        {nullptr, nullptr, false},
        {"true", "1", false},
    };
    for (const auto& c : cases) {
        for (Kind kind : {Kind::Agents, Kind::Groups}) {
            const char* v = kind == Kind::Agents ? c.agents : c.groups;
            if (v)
                SettingsStore::SaveSetting(applicationName(kind), GeneralSection, ValImpKey, QLatin1String(v));
            else
                SettingsStore::DeleteSetting(applicationName(kind), GeneralSection, ValImpKey);
        }
        Registration registration;
        // The registration runs inside WriteGroup, and its written flag is the lambda's result.
        // The assertion needs the group to succeed.
        ASSERT_TRUE(SettingsStore::WriteGroup([&] {
            registration = registerPrintJobs(Kind::Agents, IpSectionName(QStringLiteral("A")));
            return registration.written;
        }));
        EXPECT_EQ(registration.printingAllowed, c.allowed);
        // The registration started nothing: no process wrote its log-on start.
        EXPECT_FALSE(QFile::exists(schedulerAutostartPath()));
    }

    // After the commit, the caller starts the scheduler: no arguments, and
    // the log-on start names it.
    ASSERT_TRUE(StartScheduler());
    // "0\n" is the stub's count line with no argument lines after it, so the scheduler was started
    // without arguments.
    EXPECT_EQ(recorded(), QStringLiteral("0\n"));
    // The log-on entry is KelvoTime.desktop, of type Application, and its Exec names the scheduler
    // in the program folder.
    EXPECT_EQ(autostartExec(), TestEnv::programDir() + QStringLiteral("/Horlane"));
    QSettings entry(schedulerAutostartPath(), QSettings::IniFormat);
    EXPECT_EQ(entry.value(QStringLiteral("Desktop Entry/Type")).toString(), QStringLiteral("Application"));
    EXPECT_EQ(entry.value(QStringLiteral("Desktop Entry/Name")).toString(), QStringLiteral("KelvoTime"));
    EXPECT_EQ(QFileInfo(schedulerAutostartPath()).fileName(), QStringLiteral("KelvoTime.desktop"));
}

TEST_F(SchedulerStart, AFolderWithReservedCharactersIsQuotedInTheEntry)
{
    // The folder name holds a "$", a blank and a "%", which forces quoting and escaping in the
    // Exec value.
    const QString folder = TestEnv::root() + QStringLiteral("/My $progs 100%");
    QDir().mkpath(folder);
    installStub(folder);
    TestEnv::platform().setProgramFolder(folder);
    // An entry left by an earlier start is replaced.
    ASSERT_TRUE(Autostart::writeEntry(AutostartName, QStringLiteral("/old/Horlane")));
    ASSERT_TRUE(StartScheduler());
    EXPECT_EQ(recorded(), QStringLiteral("0\n"));
    // In the written file the "$" is preceded by two backslashes and "%" is doubled. The whole
    // value is quoted because of the blank.
    EXPECT_EQ(autostartExec(), QStringLiteral("\"") + TestEnv::root() + QStringLiteral("/My \\\\$progs 100%%/Horlane\""));
}

TEST(Autostart, ExecValueEscapesWhatTheEntryReserves)
{
    const struct {
        const char* program;
        const char* exec;
    } cases[] = {
        {"/usr/lib/qrn/Horlane", "/usr/lib/qrn/Horlane"},
        {"/opt/a b/Horlane", "\"/opt/a b/Horlane\""},
        {"/opt/x\"y/Horlane", "\"/opt/x\\\\\"y/Horlane\""},
        {"/opt/back\\slash/Horlane", "\"/opt/back\\\\\\\\slash/Horlane\""},
        {"/opt/`cmd`/Horlane", "\"/opt/\\\\`cmd\\\\`/Horlane\""},
        {"/opt/50%/Horlane", "/opt/50%%/Horlane"},
    };
    // A plain path stays as it is, and a blank only adds quotes. A quote, a backslash or a
    // backtick forces quotes, and each gets two backslashes before it (so one backslash becomes
    // four). "%" is doubled even when no quotes are added.
    for (const auto& c : cases)
        EXPECT_EQ(Autostart::execValue(QLatin1String(c.program)), QLatin1String(c.exec)) << c.program;
    // A path holding a line break makes writeEntry fail without creating any entry file.
    EXPECT_FALSE(Autostart::writeEntry(QStringLiteral("Broken"), QStringLiteral("/opt/a\nb/Horlane")));
    EXPECT_FALSE(QFile::exists(Autostart::entryPath(QStringLiteral("Broken"))));
}

} // namespace
