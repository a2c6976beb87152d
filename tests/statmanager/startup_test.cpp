// The manager's start-up: its command line, the address dialog, the data
// source it settles on against real FTP and HTTP servers on loopback, the
// parameter dump, and the language and help files.

#include "startupfixture.h"

#include "statmanager/mdlframeworknet.h"

#include "support/mdllangues.h"

#include <QApplication>

using namespace StatTest;

namespace {

// Start-ups whose HTTP switch is "0" contact no server: the switches alone
// decide what they settle on.
struct SwitchCase {
    // Label passed to SCOPED_TRACE, so a failing expectation names the row it came from.
    const char* what;
    // Written into the per-user settings file after the vendor folder is wiped, so these are the
    // only [NET] keys the start-up finds; the first pair's value is also the address the dialog is
    // expected to show.
    QList<std::pair<const char*, QString>> net; // [NET] values before start-up
    const char* commandLine;
    // std::nullopt makes RecordingWindows answer with an empty address, which the start-up takes
    // as a cancel.
    std::optional<QString> dialogAnswer;        // the address dialog, when it shows
    // When true, the first window noted must be the dialog, and the check of splash and menu skips
    // that first entry.
    bool dialogShown;
    // Expected FTP host; it also builds the expected server section "$IP$" plus this text, and
    // decides whether the data folder must be empty.
    const char* server;
    // Expected HTTP host, checked both in settings and in the transfer's own settings.
    const char* httpHost;
    int httpPort;
    // The same port as the transfer settings keep it, as text.
    const char* httpPortText;
};

const SwitchCase kSwitchCases[] = {
    {"a key in lower case is ignored", {}, "/FADDR:10.0.0.2 /HTTP:0 /hport:81 /faddr:10.0.0.3", {}, false,
     "10.0.0.2", "10.0.0.2", 443, "443"},
    {"an empty value counts as absent", {}, "/FADDR: /HADDR: /HTTP:0 /HPORT: /PORT:82", QStringLiteral("10.0.0.9"),
     true, "10.0.0.9", "10.0.0.9", 82, "82"},
    {"ADDR with FADDR gives FADDR", {}, "/ADDR:10.0.0.1 /FADDR:10.0.0.2 /HTTP:0", {}, false, "10.0.0.2",
     "10.0.0.2", 443, "443"},
    {"ADDR alone: the dialog shows, and its address wins", {}, "/ADDR:10.0.0.1 /HTTP:0",
     QStringLiteral("10.0.0.9"), true, "10.0.0.9", "10.0.0.9", 443, "443"},
    {"PORT with HPORT gives HPORT", {}, "/FADDR:10.0.0.2 /PORT:81 /HPORT:82 /HTTP:0", {}, false, "10.0.0.2",
     "10.0.0.2", 82, "82"},
    {"PORT over Server_phttp", {{"Server_phttp", QStringLiteral("8080")}}, "/FADDR:10.0.0.2 /PORT:81 /HTTP:0", {},
     false, "10.0.0.2", "10.0.0.2", 81, "81"},
    {"HADDR without HTTP 1 is ignored", {}, "/FADDR:10.0.0.2 /HADDR:web.lan /HTTP:0", {}, false, "10.0.0.2",
     "10.0.0.2", 443, "443"},
    {"HADDR alone skips the dialog", {}, "/HADDR:web.lan /HTTP:0", {}, false, "", "", 443, "443"},
    {"FADDR alone skips the dialog", {}, "/FADDR:10.0.0.2 /HTTP:0", {}, false, "10.0.0.2", "10.0.0.2", 443, "443"},
    {"the saved address goes to the dialog", {{"Server_name", QStringLiteral("10.1.1.1")}}, "/HTTP:0",
     QStringLiteral("10.1.1.1"), true, "10.1.1.1", "10.1.1.1", 443, "443"},
    {"a value holding \" /\" is cut", {}, "/FADDR:10.0.0.2 /x /HTTP:0", {}, false, "10.0.0.2", "10.0.0.2", 443,
     "443"},
    {"a port that is no number leaves the one before", {{"Server_phttp", QStringLiteral("8080")}},
     "/FADDR:10.0.0.2 /HPORT:zz /HTTP:0", {}, false, "10.0.0.2", "10.0.0.2", 8080, "8080"},
    {"a Server_phttp that is no number leaves 443", {{"Server_phttp", QStringLiteral("web")}},
     "/FADDR:10.0.0.2 /HTTP:0", {}, false, "10.0.0.2", "10.0.0.2", 443, "443"},
};

} // namespace

// Each TEST_F gets a fresh ManagerTest, whose SetUp rebuilds the program and vendor folders and
// the server tree.
class Startup : public ManagerTest {};

TEST_F(Startup, SwitchesDecideServerAndPorts)
{
    // All rows share one fixture and one settings object, so each pass resets the per-user file
    // and the recorded windows itself.
    for (const SwitchCase& c : kSwitchCases) {
        SCOPED_TRACE(c.what);
        // Removing the vendor folder deletes the per-user config.ini, so [NET] values written for
        // an earlier row do not reach this one.
        QDir(vendorFolder()).removeRecursively();
        for (const auto& [key, value] : c.net)
            setConfig("NET", key, value);
        // A fresh RecordingWindows empties the list of shown windows and the scripted answer left
        // by the previous row.
        windows = RecordingWindows();
        windows.address = c.dialogAnswer;

        EXPECT_EQ(runMain(QString::fromUtf8(c.commandLine)), StartupOutcome::MainMenuShown);

        // first() needs at least one noted window; every row expects at least the splash and the
        // menu.
        EXPECT_EQ(windows.shown.first().startsWith(QStringLiteral("dialog:")), c.dialogShown);
        if (c.dialogShown) {
            EXPECT_EQ(windows.shown.first(), QStringLiteral("dialog:") + c.net.value(0).second);
        }
        EXPECT_EQ(settings.transfer->TransferSettings.ftpHost, QString::fromUtf8(c.server));
        EXPECT_EQ(settings.httpHost, QString::fromUtf8(c.httpHost));
        EXPECT_EQ(settings.transfer->TransferSettings.httpHost, QString::fromUtf8(c.httpHost));
        EXPECT_EQ(settings.httpPort, c.httpPort);
        EXPECT_EQ(settings.transfer->TransferSettings.httpPort, QString::fromUtf8(c.httpPortText));
        // With /HTTP:0 on every row, HTTP mode stays off and the switch is kept as the text "0".
        EXPECT_FALSE(settings.transfer->TransferSettings.httpMode);
        EXPECT_EQ(settings.transfer->TransferSettings.httpSwitch, QStringLiteral("0"));
        // For "HADDR alone skips the dialog" the server is empty, so the section is "$IP$" with
        // nothing after it.
        EXPECT_EQ(settings.serverSection, QStringLiteral("$IP$") + QString::fromUtf8(c.server));
        EXPECT_FALSE(settings.localMode);
        // A server address empties the local folder.
        EXPECT_EQ(settings.dataFolder.isEmpty(), !QString::fromUtf8(c.server).isEmpty());
        // mid(1) drops the dialog entry when it showed, leaving exactly the splash and the menu in
        // that order.
        EXPECT_EQ(windows.shown.mid(c.dialogShown ? 1 : 0), QStringList({"splash", "menu"}));
    }
}

TEST_F(Startup, ProxyAndGatewaySwitchesAndNumbersThatAreNot)
{
    // "soon" is no number, and the test expects the timeout to come out as 0.
    setConfig("NET", "Http_timeout", QStringLiteral("soon"));
    // The command line's /PLOGIN overrides this on the first run; the second run has no /PLOGIN
    // and falls back to it.
    setConfig("NET", "Server_proxy_user", QStringLiteral("from-file"));
    // The login "jean dupont" holds a space not followed by "/", so the value is kept whole rather
    // than cut.
    runMain(QStringLiteral("/FADDR:10.0.0.2 /HTTP:0 /PADDR:proxy.lan /PPORT:3128 /PLOGIN:jean dupont /PPASS:pr0xy "
                           "/HADDR_FTP:gw.lan /HPORT_FTP:2121 /FPORT:2100 /FPASSIVE:1"));
    EXPECT_EQ(settings.proxyAddress, QStringLiteral("proxy.lan"));
    EXPECT_EQ(settings.proxyPort, 3128);
    EXPECT_EQ(settings.proxyUser, QStringLiteral("jean dupont"));
    EXPECT_EQ(settings.transfer->TransferSettings.proxyPassword, QStringLiteral("pr0xy"));
    // A proxy address with a numeric port turns the proxy on.
    EXPECT_TRUE(settings.useProxy);
    // The transfer settings keep the proxy port as text alongside the numeric one in settings.
    EXPECT_EQ(settings.transfer->TransferSettings.proxyPort, QStringLiteral("3128"));
    EXPECT_EQ(settings.transfer->TransferSettings.gatewayAddress, QStringLiteral("gw.lan"));
    EXPECT_EQ(settings.transfer->TransferSettings.gatewayPort, QStringLiteral("2121"));
    EXPECT_EQ(settings.transfer->TransferSettings.ftpPort, QStringLiteral("2100"));
    EXPECT_EQ(settings.transfer->TransferSettings.passiveMode, QStringLiteral("1"));
    EXPECT_EQ(settings.httpTimeout, 0);

    // A proxy port that is no number is 0, and no proxy is used.
    runMain(QStringLiteral("/FADDR:10.0.0.2 /HTTP:0 /PADDR:proxy.lan /PPORT:squid"));
    EXPECT_EQ(settings.proxyPort, 0);
    EXPECT_FALSE(settings.useProxy);
    // No /PLOGIN on this command line, so the user comes from the file value written above.
    EXPECT_EQ(settings.proxyUser, QStringLiteral("from-file"));
}

// A real FTP server listens on loopback; with /HTTP:0 the start-up must not log in to it at all.
TEST_F(Startup, HttpZeroTriesNoConnection)
{
    LoopbackFtpServer ftp;
    ASSERT_TRUE(ftp.start(root, TransferTest::kUser, TransferTest::kPassword));
    // The account is configured so that a login could succeed; a USER count of 0 then shows that
    // none was attempted.
    setFtpAccount();
    runMain(QStringLiteral("/FADDR:127.0.0.1 /FPORT:%1 /HTTP:0").arg(ftp.port()));
    EXPECT_EQ(ftp.count(QStringLiteral("USER")), 0);
    EXPECT_FALSE(settings.transfer->TransferSettings.httpMode);
    EXPECT_EQ(windows.shown, QStringList({"splash", "menu"}));
}

TEST_F(Startup, FtpReachedTakesTheServersHttpPortUnlessOneIsSet)
{
    LoopbackFtpServer ftp;
    ASSERT_TRUE(ftp.start(root, TransferTest::kUser, TransferTest::kPassword));
    // The HTTP peer listens on the forced port, to see that no request comes.
    LoopbackHttpServer http;
    ASSERT_TRUE(http.start(root, TransferTest::kUser, TransferTest::kPassword));
    // This port is written as Forced_http_port; with neither HPORT nor Server_phttp it becomes the
    // numeric HTTP port, while the text form stays "443".
    const int forced = http.port();

    const struct {
        const char* what;
        QString hport;
        QString serverPhttp;
        int httpPort;
        QString httpPortText;
    } cases[] = {
        {"no port set: the forced one", {}, {}, forced, QStringLiteral("443")},
        {"HPORT", QStringLiteral("8443"), {}, 8443, QStringLiteral("8443")},
        {"Server_phttp", {}, QStringLiteral("8080"), 8080, QStringLiteral("8080")},
    };
    // The cases share one fixture, FTP server and settings object, so each pass restores what it
    // needs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Wiping the per-user file removes the previous case's Server_phttp, so the account and
        // forced port are written again below.
        QDir(vendorFolder()).removeRecursively();
        setFtpAccount();
        setConfig("NET", "Forced_http_port", QString::number(forced));
        if (!c.serverPhttp.isEmpty())
            setConfig("NET", "Server_phttp", c.serverPhttp);
        // Clearing the log makes the USER count at the end belong to this pass only.
        ftp.clearLog();
        // Drops the transfer's FTP connection from the previous pass, so this start-up has to
        // reach the server anew.
        settings.transfer->TransferFtp()->Disconnect();
        QString commandLine = QStringLiteral("/FADDR:127.0.0.1 /FPORT:%1 /FPASSIVE:1").arg(ftp.port());
        if (!c.hport.isEmpty())
            commandLine += QStringLiteral(" /HPORT:") + c.hport;
        // No scripted answers: any prompt would be cancelled, and the test expects none to be
        // made.
        PromptScript prompt(settings);

        EXPECT_EQ(runMain(commandLine), StartupOutcome::MainMenuShown);
        // At least one login, since the start-up may log in more than once.
        EXPECT_GE(ftp.count(QStringLiteral("USER")), 1);
        EXPECT_FALSE(settings.transfer->TransferSettings.httpMode);
        EXPECT_EQ(settings.transfer->TransferSettings.httpSwitch, QStringLiteral("0"));
        EXPECT_EQ(settings.httpPort, c.httpPort);
        EXPECT_EQ(settings.transfer->TransferSettings.httpPort, c.httpPortText);
        EXPECT_EQ(settings.transfer->TransferSettings.ftpHost, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(settings.httpHost, QStringLiteral("127.0.0.1"));
        EXPECT_TRUE(prompt.calls.isEmpty());
        // The HTTP peer on the forced port received nothing: a reached FTP server means HTTP is
        // never tried.
        EXPECT_TRUE(requestsOf(http).isEmpty());
    }
}

TEST_F(Startup, FtpRefusedAsksForTheAdministratorPasswordAndGoesOnOverHttp)
{
    LoopbackHttpServer http;
    // The HTTP peer accepts only the user "administrator", with the shared test password.
    ASSERT_TRUE(http.start(root, QStringLiteral("administrator"), TransferTest::kPassword));
    // The single scripted answer is the password the HTTP peer expects.
    PromptScript prompt(settings, {TransferTest::kPassword});

    // The FTP port is closed, so the FTP attempt fails and the start-up turns to the HTTP port.
    const StartupOutcome outcome = runMain(QStringLiteral("/FADDR:127.0.0.1 /FPORT:%1 /HPORT:%2")
                                               .arg(TransferTest::closedPort())
                                               .arg(http.port()));

    EXPECT_EQ(outcome, StartupOutcome::MainMenuShown);
    ASSERT_EQ(prompt.calls.size(), 1);
    // The prompt is shown with the French captions checked here and below.
    EXPECT_EQ(prompt.calls[0].caption, QStringLiteral("Statistiques - Administrateur"));
    EXPECT_EQ(prompt.calls[0].prompt, QStringLiteral("Mot de passe :"));
    EXPECT_EQ(prompt.calls[0].okCaption, QStringLiteral("OK"));
    EXPECT_EQ(prompt.calls[0].cancelCaption, QStringLiteral("Annuler"));
    EXPECT_TRUE(settings.transfer->TransferSettings.httpMode);
    EXPECT_EQ(settings.transfer->TransferSettings.httpSwitch, QStringLiteral("1"));
    EXPECT_EQ(settings.transfer->TransferSettings.httpUser, QStringLiteral("administrator"));
    EXPECT_EQ(settings.transfer->TransferSettings.ftpHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(settings.serverSection, QStringLiteral("$IP$127.0.0.1"));
    // The numeric HTTP port is the one given by /HPORT.
    EXPECT_EQ(settings.httpPort, int(http.port()));
    // One listing without a password (a server answers), then the password's.
    const QList<Request> requests = requestsOf(http);
    // Exactly two requests: the first carries no user, the second is the authenticated listing of
    // "/acd/".
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].user, QString());
    EXPECT_EQ(requests[1].user, QStringLiteral("administrator"));
    EXPECT_EQ(requests[1].path, QStringLiteral("/acd/"));
    EXPECT_EQ(windows.shown, QStringList({"splash", "menu"}));
}

TEST_F(Startup, NoServerAtTheAddressIsToldAsSuchWithoutThePasswordPrompt)
{
    // A password is scripted, yet the prompt must never be called because no server answers at
    // all.
    PromptScript prompt(settings, {TransferTest::kPassword});
    MessageBoxScript boxes;

    const StartupOutcome outcome = runMain(QStringLiteral("/FADDR:127.0.0.1 /FPORT:%1 /HPORT:%2")
                                               .arg(TransferTest::closedPort())
                                               .arg(TransferTest::closedPort()));

    EXPECT_EQ(outcome, StartupOutcome::MainMenuShown);
    EXPECT_TRUE(prompt.calls.isEmpty());
    // A single message box reports the failure; its title carries the address in brackets, and
    // start-up still reaches the main menu.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Error Connect FTP"));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Error FTP [127.0.0.1]"));
    EXPECT_EQ(windows.shown, QStringList({"splash", "menu"}));
}

TEST_F(Startup, CancelAtThePasswordPromptEndsBeforeTheSplash)
{
    LoopbackHttpServer http;
    ASSERT_TRUE(http.start(root, QStringLiteral("administrator"), TransferTest::kPassword));
    // With no answers the script returns "-1", which is a cancel.
    PromptScript prompt(settings); // Cancel

    const StartupOutcome outcome = runMain(QStringLiteral("/FADDR:127.0.0.1 /FPORT:%1 /HPORT:%2")
                                               .arg(TransferTest::closedPort())
                                               .arg(http.port()));

    EXPECT_EQ(outcome, StartupOutcome::EndedAtPasswordPrompt);
    EXPECT_EQ(prompt.calls.size(), 1);
    // The cancel ends start-up before any window, so neither splash nor menu is noted.
    EXPECT_TRUE(windows.shown.isEmpty());
    EXPECT_EQ(requestsOf(http).size(), 1); // the listing without a password
    // The hourglass set during start-up must be removed on this early end too, leaving no override
    // cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Startup, HttpOneWithAnAcceptedAccountNeedsNoPrompt)
{
    LoopbackHttpServer http;
    ASSERT_TRUE(http.start(root, TransferTest::kUser, TransferTest::kPassword));
    PromptScript prompt(settings);

    // FADDR names an unreachable address, but with /HTTP:1 the HADDR host is the one used, and
    // /USER and /PASS match the peer's account.
    runMain(QStringLiteral("/HTTP:1 /FADDR:10.9.9.9 /HADDR:127.0.0.1 /HPORT:%1 /USER:%2 /PASS:%3")
                .arg(http.port())
                .arg(TransferTest::kUser, TransferTest::kPassword));

    EXPECT_TRUE(prompt.calls.isEmpty());
    EXPECT_TRUE(settings.transfer->TransferSettings.httpMode);
    EXPECT_EQ(settings.transfer->TransferSettings.httpUser, TransferTest::kUser);
    // Over HTTP the server is the HTTP host.
    EXPECT_EQ(settings.transfer->TransferSettings.ftpHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(settings.serverSection, QStringLiteral("$IP$127.0.0.1"));
    // One request: the supplied account is accepted at once, so nothing is retried and no prompt
    // is shown.
    EXPECT_EQ(requestsOf(http).size(), 1);
}

TEST_F(Startup, DialogCancelledWorksOnTheLocalFolder)
{
    // The saved address is what the dialog is shown with.
    setConfig("NET", "Server_name", QStringLiteral("10.1.1.1"));
    PromptScript prompt(settings);
    // An empty answer makes the dialog's result a cancel.
    windows.address.reset();

    // A cancel leaves the switches unread: no HTTP test either.
    EXPECT_EQ(runMain(QStringLiteral("/HTTP:1 /USER:stat /PASS:x /PORT:81")), StartupOutcome::MainMenuShown);

    // The dialog showed with the saved address, then splash and menu still followed.
    EXPECT_EQ(windows.shown, QStringList({"dialog:10.1.1.1", "splash", "menu"}));
    EXPECT_TRUE(settings.localMode);
    EXPECT_TRUE(settings.enteredAddress.isEmpty());
    EXPECT_TRUE(settings.transfer->TransferSettings.ftpHost.isEmpty());
    EXPECT_FALSE(settings.transfer->TransferSettings.httpMode);
    // The automatic-printing store keys the local folder's jobs "$IP$" alone.
    EXPECT_EQ(settings.serverSection, QStringLiteral("$IP$"));
    // /PORT:81 was not read after the cancel, so the port stays at 443.
    EXPECT_EQ(settings.httpPort, 443);
    EXPECT_TRUE(prompt.calls.isEmpty());
    // The default folder "c:\temp" is the per-user vendor folder's "Temp", kept private.
    EXPECT_EQ(settings.dataFolder, vendorFolder() + QStringLiteral("/Temp"));
    // In local mode the data folder and the temporary folder are the same path.
    EXPECT_EQ(settings.dataFolder, settings.tempFolder);
    EXPECT_TRUE(QFileInfo(settings.dataFolder).isDir());
    const QFileDevice::Permissions mode = QFileInfo(settings.dataFolder).permissions();
    // In QFileDevice::Permissions, 0x7000 is the owner's read, write and execute flags, all of
    // which must be set.
    EXPECT_EQ(mode & 0x7000, 0x7000);
    EXPECT_EQ(mode & 0x0077, 0); // neither group nor others
    // The saved address stays for the next start.
    EXPECT_EQ(ReadConfigValue(settings.configFile, QStringLiteral("NET"), QStringLiteral("Server_name"), QString()),
              QStringLiteral("10.1.1.1"));
}

TEST_F(Startup, ChosenLocalFolderIsKept)
{
    const QString folder = TestEnv::root() + QStringLiteral("/stats");
    // The [CONFIG] Path value names the local folder to use.
    setConfig("CONFIG", "Path", folder);
    // No command line, and windows.address is unset, so a dialog that showed would be cancelled.
    runMain(QString());
    EXPECT_TRUE(settings.localMode);
    EXPECT_EQ(settings.dataFolder, folder);
}

TEST_F(Startup, HourglassWhileWorkingNormalPointerForTheDialogAndAfter)
{
    // Notes the override cursor's shape at each window, or -1 when there is none; Qt::ArrowCursor
    // is 0, so -1 keeps "no override" apart from an arrow.
    struct PointerWindows : RecordingWindows {
        QList<int> shapes;
        void note() { shapes << (QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1); }
        void showAddressDialog(ManagerSettings& s, const QString& a) override { note(); RecordingWindows::showAddressDialog(s, a); }
        void showSplash(ManagerSettings& s) override { note(); RecordingWindows::showSplash(s); }
        void showMainMenu(ManagerSettings& s) override { note(); RecordingWindows::showMainMenu(s); }
    } pointerWindows;
    // The dialog answers with an address, so start-up goes on to splash and menu.
    pointerWindows.address = QStringLiteral("10.0.0.2");
    // Built directly because runMain would use the fixture's windows, not these pointer-noting
    // ones.
    Demarrage startup(settings, pointerWindows);
    startup.Main(QStringLiteral("/HTTP:0"));
    // Arrow while the dialog asks, hourglass at the splash, no override at the menu.
    EXPECT_EQ(pointerWindows.shapes, QList<int>({Qt::ArrowCursor, Qt::WaitCursor, -1}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Startup, ParameterDumpIsRewrittenWholeOnlyWhenItExists)
{
    // Holds three passwords that must never reach the dump, and an accented proxy login that tests
    // the dump's encoding.
    const QString command = QStringLiteral(
        "/FADDR:10.0.0.2 /HTTP:0 /FPORT:2121 /USER:stat /PASS:s3cret /PADDR:proxy.lan /PPORT:3128 "
        "/PLOGIN:jérôme dupont /PPASS:pr0xy /HADDR_FTP:gw.lan /HPORT_FTP:21 /LANG:1");
    setConfig("NET", "Http_timeout", QStringLiteral("30"));
    setConfig("NET", "Passif_mode", QStringLiteral("1"));
    // A password taken from the file must stay out of the dump too.
    setConfig("NET", "Server_proxy_pass", QStringLiteral("file-secret"));

    // Absent: not created.
    runMain(command);
    // A start-up without an existing param.txt writes none.
    EXPECT_FALSE(QFileInfo::exists(programFile(QStringLiteral("param.txt"))));

    // Present: rewritten whole, at every start.
    TestEnv::writeFile(programFile(QStringLiteral("param.txt")), QByteArray(5000, 'x'));
    // The expected dump names folders with placeholders, filled in below with this run's program
    // and vendor folders.
    QString golden = QString::fromUtf8(TestEnv::readFile(TestEnv::sourceDir() + "/tests/statmanager/param_golden.txt"));
    golden.replace(QStringLiteral("@PROGRAM@"), TestEnv::programDir());
    golden.replace(QStringLiteral("@VENDOR@"), vendorFolder());
    // Two starts: the second overwrites the dump written by the first and must give the same
    // bytes.
    for (int start = 0; start < 2; ++start) {
        runMain(command);
        const QByteArray written = TestEnv::readFile(programFile(QStringLiteral("param.txt")));
        // The golden text is converted with TestEnv::ansi before the compare, which matters for
        // the accented login.
        EXPECT_EQ(written, TestEnv::ansi(golden));
        for (const char* secret : {"s3cret", "pr0xy", "file-secret"})
            EXPECT_FALSE(written.contains(secret)) << secret;
    }
}

// A switch glued to a password switch takes the password into its own value;
// no line of the dump keeps it.
TEST_F(Startup, NoPasswordReachesTheParameterDumpWhateverTheSwitchesLookLike)
{
    // Each line glues another switch to a password switch without a space; one uses lower-case
    // /pass, and the last chains two passwords.
    const char* const commandLines[] = {
        "/ADDR:10.0.0.2/PASS:s3cret /HTTP:0",
        "/FADDR:10.0.0.2/PASS:s3cret /HTTP:0",
        "/FADDR:10.0.0.2 /FPORT:2121/PASS:s3cret /HTTP:0",
        "/FADDR:10.0.0.2 /PADDR:proxy.lan/PPASS:s3cret /HTTP:0",
        "/FADDR:10.0.0.2 /PLOGIN:jean/PPASS:s3cret /HTTP:0",
        "/FADDR:10.0.0.2 /HADDR_FTP:gw.lan/pass:s3cret /HTTP:0",
        "/FADDR:10.0.0.2 /FPASSIVE:1/PASS:s3cret/PPASS:s3cret /HTTP:0",
    };
    for (const char* commandLine : commandLines) {
        SCOPED_TRACE(commandLine);
        // A one-byte dump makes the file exist, so the start-up rewrites it.
        TestEnv::writeFile(programFile(QStringLiteral("param.txt")), "x");
        runMain(QString::fromUtf8(commandLine));
        const QByteArray written = TestEnv::readFile(programFile(QStringLiteral("param.txt")));
        // The dump has the same 27 CRLF-ended lines whatever the command line looks like.
        EXPECT_EQ(written.count("\r\n"), 27);
        EXPECT_FALSE(written.contains("s3cret")) << written.constData();
    }
}

TEST_F(Startup, LanguageAndHelpFilesFollowTheLanguageNumber)
{
    // Per case: the Langue value in [CONFIG], the command line, the help files present, then the
    // expected language, files, help availability and Cancel text.
    const struct {
        const char* what;
        QString langue;
        QString commandLine;
        QStringList helpFiles;
        QString language;
        QString languageFile;
        QString helpFile;
        int helpAvailable;
        QString cancelText;
    } cases[] = {
        {"1 with its help file", "1", "/HTTP:0", {"Sta_Hp00.chm", "Sta_Hp01.chm"}, "1", "ihm_lg01.txt",
         "Sta_Hp01.chm", 1, "Cancel"},
        {"1 without its help file", "1", "/HTTP:0", {"Sta_Hp00.chm"}, "1", "ihm_lg01.txt", "Sta_Hp00.chm", 1,
         "Cancel"},
        {"LANG over Langue", "0", "/LANG:1 /HTTP:0", {}, "1", "ihm_lg01.txt", "Sta_Hp00.chm", 0, "Cancel"},
        {"no language file: 00", "5", "/HTTP:0", {"Sta_Hp00.chm"}, "0", "ihm_lg00.txt", "Sta_Hp00.chm", 1,
         "Annuler"},
        {"no number: 00", "fr", "/HTTP:0", {}, "0", "ihm_lg00.txt", "Sta_Hp00.chm", 0, "Annuler"},
    };
    // Example, "1 without its help file": language 1 loads ihm_lg01.txt, but Sta_Hp01.chm is
    // missing, so the help file falls back to Sta_Hp00.chm with help still available.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The per-user file and both help files are removed so that each case starts from its own
        // set.
        QDir(vendorFolder()).removeRecursively();
        QFile::remove(programFile(QStringLiteral("Sta_Hp00.chm")));
        QFile::remove(programFile(QStringLiteral("Sta_Hp01.chm")));
        for (const QString& help : c.helpFiles)
            TestEnv::writeFile(programFile(help), "help");
        // "LANG over Langue" writes 0 here, yet /LANG:1 yields language 1; with no help file,
        // Sta_Hp00.chm is named but help is 0.
        setConfig("CONFIG", "Langue", c.langue);

        runMain(c.commandLine);

        EXPECT_EQ(settings.language, c.language);
        EXPECT_EQ(settings.languageFile, programFile(c.languageFile));
        EXPECT_EQ(settings.helpFile, programFile(c.helpFile));
        EXPECT_EQ(settings.helpAvailable, c.helpAvailable);
        // The Cancel text comes from the loaded language file: "Cancel" for 1, "Annuler" for 0.
        EXPECT_EQ(GetUiText(settings.texts, QStringLiteral("Bouton"), QStringLiteral("Annuler")), c.cancelText);
    }
}

TEST_F(Startup, TheHttpComponentsRuntimeIsAlwaysThere)
{
    // The HTTP layer is built in: the check passes and start-up never ends on it.
    EXPECT_FALSE(GetDotNetInstallRoot().isEmpty());
    // Records any message box, so an empty record shows that the runtime check raised none.
    MessageBoxScript boxes;
    EXPECT_EQ(runMain(QStringLiteral("/FADDR:10.0.0.2 /HTTP:0")), StartupOutcome::MainMenuShown);
    EXPECT_TRUE(boxes.shown().isEmpty());
}
