/*
 * Runs the statistics manager's start-up: it resets the shared settings, reads the per-user
 * settings file, applies the command line and the language, asks for an address when the command
 * line names none, then settles the data source before opening the windows. Demarrage keeps
 * references to the caller's ManagerSettings and StartupWindows, and Main writes everything into
 * that settings object and its transfer's TransferSettings, which the later windows read. The
 * order matters: the settings file is read before the switches override it, the language is chosen
 * before the address dialog, and the access test runs only after the switches have filled the
 * transfer's HTTP and proxy fields. WaitPointer keeps the hourglass up except while a dialog
 * waits.
 */
#include "demarrage.h"

#include "statmanager/common/languagechoice.h"
#include "statmanager/common/managerswitches.h"
#include "mdlframeworknet.h"
#include "statmanager/common/serveraccess.h"
#include "statmanager/common/statconfig.h"

#include "support/mdlftp.h"
#include "support/mdlgetrep.h"
#include "support/mdllangues.h"
#include "support/passerelle.h"
#include "support/procedur.h"

#include "platform/ansicodepage.h"
#include "platform/messagebox.h"
#include "platform/messageloop.h"
#include "platform/privateprofile.h"
#include "platform/shellfolders.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// The hourglass while start-up works; the normal pointer while a dialog of
// start-up waits for the user, and once start-up is over.
class WaitPointer {
public:
    // Each push adds one override cursor, and m_depth counts them so that end pops exactly the
    // ones pushed here.
    WaitPointer() { push(Qt::WaitCursor); }
    ~WaitPointer() { end(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
    void pause() { push(Qt::ArrowCursor); }
    // Undoes a pause only: with depth 1, the constructor's hourglass stays.
    void resume()
    {
        if (m_depth > 1)
            pop();
    }
    // Once end has run, m_depth is 0 and the destructor restores nothing more.
    void end()
    {
        while (m_depth > 0)
            pop();
    }

private:
    void push(Qt::CursorShape shape)
    {
        QApplication::setOverrideCursor(shape);
        ++m_depth;
    }
    void pop()
    {
        QApplication::restoreOverrideCursor();
        --m_depth;
    }
    int m_depth = 0;
};

QString programFile(const QString& name)
{
    // A path in the program folder, e.g. for "param.txt".
    return GetAppFolder() + QLatin1Char('/') + name;
}

const QString kParameterDump = QStringLiteral("param.txt");

} // namespace

Demarrage::Demarrage(ManagerSettings& settings, StartupWindows& windows)
    : m_settings(settings)
    , m_windows(windows)
{
}

StartupOutcome Demarrage::Main(const QString& commandLine)
{
    using namespace StatConfig;
    // Declared first, so every return, the two early ends included, restores the pointer through
    // its destructor.
    WaitPointer pointer;
    ManagerSettings& m = m_settings;
    // Everything afresh but the transfer's server objects and cached listing,
    // and what answers the password prompt.
    const std::shared_ptr<StatTransfer> transfer = m.transfer;
    // The prompt is moved out before the reset and back after it, since the fresh ManagerSettings
    // would drop it; the transfer object is kept, and only its TransferSettings start afresh.
    PasswordPrompt prompt = std::move(m.passwordPrompt);
    m = ManagerSettings();
    m.transfer = transfer;
    m.passwordPrompt = std::move(prompt);
    TransferSettingsType& t = transfer->TransferSettings;
    t = TransferSettingsType();

    // The per-user settings file.
    m.configFile = GetUserFilePath(QStringLiteral("config.ini"), QStringLiteral("STAT"), GetAppFolder() + QLatin1Char('/'),
                                   GetAppDataFolder() + QStringLiteral("Q.R.N/"), true);
    // An empty file in the user's own folder; never a new settings file in
    // the program folder, which every user would share.
    if (!QFileInfo::exists(m.configFile) && IsUserSettingsFile(m.configFile)) {
        QFile empty(m.configFile);
        // The new file is readable and writable by its owner only; a failed open is not reported.
        if (empty.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            empty.close();
    }
    transfer->configFile = m.configFile;
    // Reads a key with its own default; the calls that pass a third argument give their default
    // instead.
    const auto read = [&m](const Key& key) { return StatConfig::read(m.configFile, key); };

    // Its values.
    m.logoFolder = StatConfig::read(m.configFile, PathLogo, GetAppFolder());
    t.passiveMode = read(PassifMode);
    m.tempFolder = GetAppDataFolder() + QStringLiteral("Q.R.N/Temp");
    m.dataFolder = LocalDataFolder(m.configFile);
    // A server name in the settings file wins over the data folder, which is cleared when ftpHost
    // is non-empty.
    t.ftpHost = read(ServerName);
    if (!t.ftpHost.isEmpty())
        m.dataFolder.clear();
    t.ftpUser = read(ServerUser);
    t.ftpPassword = read(ServerPass);
    // An empty stored password falls back to the gateway's password setting.
    if (t.ftpPassword.isEmpty())
        t.ftpPassword = GatewayPasswordSetting(m.configFile);
    t.ftpPort = read(ServerPftp);
    // The raw configured port text, read with an empty default, lets the FTP branch below tell
    // whether a port was configured at all; httpPort itself keeps its default when the text is no
    // number.
    const QString configuredHttpPort = StatConfig::read(m.configFile, ServerPhttp, QString());
    m.httpPort = numberOr(read(ServerPhttp), m.httpPort);
    m.proxyUser = read(ServerProxyUser);
    m.proxyPassword = read(ServerProxyPass);
    m.httpTimeout = numberOr(read(HttpTimeout), 0);
    m.language = read(Langue);

    // The command line and the language.
    ManagerSwitches sw = ManagerSwitches::parse(commandLine);
    // A lang switch wins over the stored language; chooseLanguage falls back to language "0" when
    // the choice has no file.
    if (!sw.lang.isEmpty())
        m.language = sw.lang;
    chooseLanguage();

    // The address dialog, at every start that names no server on its command line.
    if (sw.faddr.isEmpty() && sw.haddr.isEmpty()) {
        m.enteredAddress.clear();
        // The arrow shows while the modal dialog waits; the hourglass returns after it closes.
        pointer.pause();
        m_windows.showAddressDialog(m, t.ftpHost);
        pointer.resume();
        MessageLoop::DoEvents();
        if (!m.enteredAddress.isEmpty()) {
            sw.faddr = m.enteredAddress;
            if (IsUserSettingsFile(m.configFile))
                WritePrivateProfileString(QStringLiteral("net"), QStringLiteral("server_name"), m.enteredAddress,
                                          m.configFile);
        } else {
            t.ftpHost.clear();
            m.dataFolder = LocalDataFolder(m.configFile);
            m.localMode = true;
        }
    }

    if (!m.localMode) {
        // The switches, in this order.
        const auto given = [](const QString& value) { return !value.isEmpty(); };
        // Later switches override earlier ones on the same field: faddr replaces addr for ftpHost,
        // and hport replaces port for httpPort.
        if (given(sw.addr))
            t.ftpHost = sw.addr;
        if (given(sw.port))
            m.httpPort = numberOr(sw.port, m.httpPort);
        if (given(sw.user))
            t.httpUser = sw.user;
        if (given(sw.pass))
            t.httpPassword = sw.pass;
        if (given(sw.faddr))
            t.ftpHost = sw.faddr;
        if (given(sw.fport))
            t.ftpPort = sw.fport;
        if (given(sw.fpassive))
            t.passiveMode = sw.fpassive;
        // httpHost is the haddr address only when http is "1" as well; otherwise it follows
        // ftpHost as set so far, e.g. haddr without http:1 leaves httpHost equal to ftpHost.
        m.httpHost = given(sw.haddr) && sw.http == QLatin1String("1") ? sw.haddr : t.ftpHost;
        if (given(sw.hport))
            m.httpPort = numberOr(sw.hport, m.httpPort);
        if (given(sw.paddr))
            m.proxyAddress = sw.paddr;
        if (given(sw.pport))
            m.proxyPort = numberOr(sw.pport, 0);
        if (given(sw.plogin))
            m.proxyUser = sw.plogin;
        if (given(sw.ppass))
            m.proxyPassword = sw.ppass;
        if (given(sw.http))
            t.httpSwitch = sw.http;
        if (given(sw.haddrFtp))
            t.gatewayAddress = sw.haddrFtp;
        if (given(sw.hportFtp))
            t.gatewayPort = sw.hportFtp;
        // The transfer's HTTP and proxy fields are copied from the resolved values, ports as
        // decimal text, before any access test reads them.
        t.httpHost = m.httpHost;
        t.httpPort = QString::number(m.httpPort);
        t.proxyAddress = m.proxyAddress;
        t.proxyPort = QString::number(m.proxyPort);
        t.proxyUser = m.proxyUser;
        t.proxyPassword = m.proxyPassword;

        // The data source.
        HttpAccess access = HttpAccess::Granted;
        // Three cases on the http switch: "1" tests HTTP at once; "0" keeps FTP without trying it;
        // any other value, absence included, becomes "0" and tries FTP, falling back to the HTTP
        // test when FTP fails.
        if (t.httpSwitch == QLatin1String("1")) {
            access = TestHttpAccess(*transfer, m.texts, true, m.passwordPrompt);
        } else if (t.httpSwitch == QLatin1String("0")) {
            t.httpMode = false;
        } else {
            t.httpSwitch = QStringLiteral("0");
            // Only here does a port named neither by hport nor by the settings file give way to
            // the forced port.
            if (transfer->EnsureConnection(false)) {
                // Over FTP, the statistics server's own HTTP port unless one was named.
                if (sw.hport.isEmpty() && configuredHttpPort.isEmpty())
                    m.httpPort = ForcedHttpPortSetting(m.configFile);
            } else {
                access = TestHttpAccess(*transfer, m.texts, true, m.passwordPrompt);
            }
        }
        // A cancelled password prompt ends start-up before the dump, the help file and the
        // windows; any other outcome carries on.
        if (access == HttpAccess::Cancelled)
            return StartupOutcome::EndedAtPasswordPrompt;
        // The two hosts are made equal: in HTTP mode the server becomes the HTTP host, otherwise
        // the HTTP host becomes the FTP server.
        if (t.httpMode)
            t.ftpHost = m.httpHost;
        else
            m.httpHost = t.ftpHost;
        m.serverSection = IpSectionName(t.ftpHost);
        // A proxy is used only with both an address and a non-zero port.
        m.useProxy = !m.proxyAddress.isEmpty() && m.proxyPort != 0;
        if (!t.ftpHost.isEmpty())
            m.dataFolder.clear();
    } else {
        // No server: the automatic-printing store keys the local folder's
        // jobs and connection "$IP$" alone, as the print program reads them.
        m.serverSection = IpSectionName(QString());
    }

    // Written after the source is settled, so the dump shows the final hosts and ports.
    writeParameterDump(commandLine);

    // The help file, of the language the address dialog may have switched to.
    ChooseHelpFile(m);

    m.configButton = read(BtConfig);

    // Without the HTTP component's runtime the program warns and ends; the pointer ends first, so
    // the message box shows the arrow.
    if (GetDotNetInstallRoot().isEmpty()) {
        pointer.end();
        MsgBox(GetUiText(m.texts, QStringLiteral("Exportation"), QStringLiteral("L9")), Msg::vbExclamation,
               QApplication::applicationName());
        return StartupOutcome::EndedWithoutRuntime;
    }

    // The splash is modal, so the main menu opens only after it closes.
    m_windows.showSplash(m);
    pointer.end();
    m_windows.showMainMenu(m);
    return StartupOutcome::MainMenuShown;
}

void Demarrage::chooseLanguage()
{
    ManagerSettings& m = m_settings;
    m.languageFile = LanguageFileOf(m.language);
    // A language with no digits, or one whose file is missing, falls back to language "0" and its
    // file; e.g. an unknown lang value ends in language "0".
    if (LanguageDigits(m.language).isEmpty() || !QFileInfo(m.languageFile).isFile()) {
        m.languageFile = LanguageFileOf(QStringLiteral("0"));
        m.language = QStringLiteral("0");
    }
    // Later messages are all read from these texts.
    m.texts = LoadLanguageFile(m.languageFile);
}

void Demarrage::writeParameterDump(const QString& commandLine) const
{
    // Only an existing dump is rewritten: creating the file asks for it.
    const QString path = programFile(kParameterDump);
    if (!QFileInfo(path).isFile())
        return;
    QByteArray bytes;
    for (const QString& line : ParameterDumpLines(m_settings, commandLine))
        bytes += AnsiCodePage::encode(line) + "\r\n";
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QStringList ParameterDumpLines(const ManagerSettings& m, const QString& commandLine)
{
    const TransferSettingsType& t = m.transfer->TransferSettings;
    const QString useProxy = m.useProxy ? QStringLiteral("True") : QStringLiteral("False");
    // Both password lines carry only their label.
    QStringList lines = {
        QStringLiteral("Ligne de commande : ") + ManagerSwitches::withoutPasswords(commandLine),
        QStringLiteral("Server_name : ") + t.ftpHost,
        QStringLiteral("Server_name_DLL : ") + m.httpHost,
        QStringLiteral("Server_pftp : ") + t.ftpPort,
        QStringLiteral("Server_phttp : ") + QString::number(m.httpPort),
        QStringLiteral("Passif_mode : ") + t.passiveMode,
        QStringLiteral("Use_Proxy : ") + useProxy,
        QStringLiteral("Server_proxy_addr : ") + m.proxyAddress,
        QStringLiteral("Server_proxy_port : ") + QString::number(m.proxyPort),
        QStringLiteral("Server_proxy_user : ") + m.proxyUser,
        QStringLiteral("Server_proxy_pass : "),
        QStringLiteral("Http_timeout : ") + QString::number(m.httpTimeout),
        QStringLiteral("TXT_ZUN : ") + m.language,
        QStringLiteral("PATH_TEMP : ") + m.tempFolder,
        QStringLiteral("DEF_PATH_GTV : ") + m.dataFolder,
        QStringLiteral("PATH_LOGO : ") + m.logoFolder,
        QStringLiteral("FileTrad : ") + m.languageFile,
        QStringLiteral("Fileconfig : ") + m.configFile,
        QStringLiteral("S_HTTP : ") + t.httpSwitch,
        QStringLiteral("S_HADDR_FTP : ") + t.gatewayAddress,
        QStringLiteral("S_HPORT_FTP : ") + t.gatewayPort,
        QStringLiteral("S_HADDR : ") + t.httpHost,
        QStringLiteral("S_HPORT : ") + t.httpPort,
        QStringLiteral("S_PPORT : ") + t.proxyPort,
        QStringLiteral("S_PLOGIN : ") + t.proxyUser,
        QStringLiteral("S_PPASS : "),
        QStringLiteral("Fileconfig : ") + m.configFile,
    };
    // A switch glued to a password switch ("/ADDR:host/PASS:x") carries the
    // password into its value: no line keeps one.
    for (QString& line : lines)
        line = ManagerSwitches::passwordsRemoved(line);
    return lines;
}
