// The configuration window offscreen: its options, the TRACE folder rule,
// the server box, Apply on each source against the loopback FTP server and
// HTTP peer, and what OK and Cancel leave in the settings file.

#include "languagefixture.h"

#include "statmanager/configsource.h"
#include "statmanager/fconfig.h"
#include "statmanager/common/serveraccess.h"

#include "support/mdllangues.h"

#include "platform/helplauncher.h"

#include "textfit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using namespace StatTest;

// The fixture writes Langue 1 to the user settings file and loads ihm_lg01.txt, which the tests
// here show as English. The FConfig under test reads and writes the settings object these fields
// fill.
class ConfigWindow : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        QDir().mkpath(QFileInfo(userConfig()).absolutePath());
        setConfig("CONFIG", "Langue", QStringLiteral("1"));
        settings.configFile = userConfig();
        settings.transfer->configFile = settings.configFile;
        settings.configFile = userConfig();
        settings.language = QStringLiteral("1");
        settings.languageFile = programFile(QStringLiteral("ihm_lg01.txt"));
        settings.helpAvailable = 1;
        settings.texts = LoadLanguageFile(settings.languageFile);
    }

    std::unique_ptr<FConfig> open(const QString& workingFolder = QString())
    {
        // The form is built but not shown. The context's second field is the working folder, which
        // the local-folder option starts from when a server is in force.
        return std::make_unique<FConfig>(settings, ConfigContext{nullptr, workingFolder, {}});
    }

    // A missing control is reported with its name through a non-fatal check, and the null pointer
    // is still returned.
    template <typename T = QWidget>
    static T* control(const FConfig& form, const char* name)
    {
        T* w = form.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Bouton_2 is Apply. The tests use Bouton_0 as OK, Bouton_1 as Cancel and Bouton_4 as Help.
    static bool applyEnabled(const FConfig& form) { return control<QPushButton>(form, "Bouton_2")->isEnabled(); }
    static void click(const FConfig& form, const char* name) { control<QAbstractButton>(form, name)->click(); }
    // Label1 shows the source in force, as the tests below compare it.
    static QString sourceLine(const FConfig& form) { return control<QLabel>(form, "Label1")->text(); }

    static QString folder(const QTemporaryDir& dir, const QString& relative)
    {
        const QString path = dir.path() + QLatin1Char('/') + relative;
        QDir().mkpath(path);
        return path;
    }
    static QByteArray configBytes() { return TestEnv::readFile(userConfig()); }
    static QString configValue(const char* section, const char* key)
    {
        QString value;
        GetPrivateProfileString(QLatin1String(section), QLatin1String(key), QStringLiteral("<none>"), value, 200,
                                userConfig());
        return value;
    }

    QTemporaryDir disk;
};

// In local mode only the local-folder option stays enabled, and it is chosen.
TEST_F(ConfigWindow, LocalModeLeavesOnlyTheLocalFolder)
{
    settings.localMode = true;
    auto form = open();
    EXPECT_TRUE(control(*form, "Option2_0")->isEnabled());
    EXPECT_FALSE(control(*form, "Option2_1")->isEnabled());
    EXPECT_FALSE(control(*form, "Option2_2")->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(*form, "Option2_0")->isChecked());
}

// The background texture fills the whole window, running from pure blue on the top row to black on
// the bottom row. Halfway down, blue is near 127, with 3 allowed for rounding.
TEST_F(ConfigWindow, TheBackgroundRunsFromBlueToBlack)
{
    auto form = open();
    const QImage background = form->palette().brush(QPalette::Window).texture().toImage();
    ASSERT_EQ(background.size(), form->size());
    EXPECT_EQ(background.pixelColor(10, 0), QColor(0, 0, 255));
    const QColor middle = background.pixelColor(10, background.height() / 2);
    EXPECT_EQ(middle.red(), 0);
    EXPECT_NEAR(middle.blue(), 127, 3); // falling evenly over the height
    EXPECT_EQ(background.pixelColor(10, background.height() - 1), QColor(0, 0, 0));
}

// Hiding Help must move none of the other four buttons.
TEST_F(ConfigWindow, WithoutHelpFileHelpIsHiddenAndTheOtherButtonsStay)
{
    auto withHelp = open();
    settings.helpAvailable = 0;
    auto without = open();
    EXPECT_FALSE(control(*withHelp, "Bouton_4")->isHidden());
    EXPECT_TRUE(control(*without, "Bouton_4")->isHidden());
    for (const char* name : {"Bouton_0", "Bouton_1", "Bouton_2", "Bouton_3"}) {
        EXPECT_EQ(control(*without, name)->geometry(), control(*withHelp, name)->geometry()) << name;
        EXPECT_FALSE(control(*without, name)->isHidden()) << name;
    }

    // Help opens the help file at the window's topic.
    settings.helpAvailable = 1;
    settings.helpFile = programFile(QStringLiteral("Sta_Hp01.chm"));
    TestEnv::writeFile(settings.helpFile, "help");
    QList<HelpLauncher::Request> requests;
    // The recording takes each help request instead of opening a viewer, so the test can check the
    // file and topic number 270.
    const HelpLauncher::Recording helpRecording([&](const HelpLauncher::Request& r) { requests << r; });
    auto form = open();
    click(*form, "Bouton_4");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].context, 270);
    EXPECT_EQ(requests[0].file, settings.helpFile);
}

TEST_F(ConfigWindow, TheEighthCharacterOfTheServerBoxEnablesApply)
{
    auto form = open();
    click(*form, "Option2_2");
    EXPECT_FALSE(control(*form, "Text1")->isHidden());
    EXPECT_TRUE(control(*form, "Dir1")->isHidden());
    auto* box = control<QLineEdit>(*form, "Text1");
    box->setText(QStringLiteral("10.0.0."));
    EXPECT_FALSE(applyEnabled(*form));
    box->setText(QStringLiteral("10.0.0.1"));
    EXPECT_TRUE(applyEnabled(*form));
    box->setText(QStringLiteral("10"));
    EXPECT_TRUE(applyEnabled(*form)); // never disabled by the box
}

// Only a folder named "trace" in any letter case enables Apply. A longer name that starts with
// "trace" does not.
TEST_F(ConfigWindow, OnlyAFolderNamedTraceInAnyCaseEnablesApply)
{
    const struct {
        const char* name;
        bool enables;
    } cases[] = {{"trace", true}, {"TRACE", true}, {"Trace", true}, {"traces", false}, {"trace2", false}};
    auto form = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->clickFolder(folder(disk, QStringLiteral("a/") + QLatin1String(c.name)));
        EXPECT_EQ(form->treeFolder(), disk.path() + QStringLiteral("/a/") + QLatin1String(c.name));
        EXPECT_EQ(applyEnabled(*form), c.enables);
    }
}

// The data folder holds a trace subfolder, so the window opens on it with Apply already on. The
// source line is two blanks and the lower-cased path, and after Apply it is upper-cased. OK then
// stores the parent of the trace folder as Path, with an empty Server_name after it, in CRLF
// lines.
TEST_F(ConfigWindow, AFolderAppliedThenConfirmedIsStoredEvenWhenAlreadyInForce)
{
    const QString data = folder(disk, QStringLiteral("Site"));
    folder(disk, QStringLiteral("Site/trace"));
    settings.dataFolder = data;
    auto form = open();
    EXPECT_TRUE(control<QRadioButton>(*form, "Option2_0")->isChecked());
    EXPECT_EQ(sourceLine(*form), QStringLiteral("  ") + data.toLower() + QStringLiteral("/trace"));
    EXPECT_EQ(form->treeFolder(), data + QStringLiteral("/trace"));
    EXPECT_TRUE(applyEnabled(*form));
    click(*form, "Bouton_2");
    EXPECT_EQ(sourceLine(*form), QStringLiteral("  ") + (data + QStringLiteral("/trace")).toUpper());
    click(*form, "Bouton_0");
    EXPECT_EQ(form->result(), FConfig::kChanged);
    EXPECT_EQ(settings.dataFolder, data);
    const QByteArray ini = configBytes();
    EXPECT_TRUE(ini.contains("Path=" + QFile::encodeName(data) + "\r\n")) << ini.constData();
    EXPECT_TRUE(ini.contains("Server_name=\r\n")) << ini.constData();
    EXPECT_LT(ini.indexOf("Path="), ini.indexOf("Server_name="));
}

// Putting "/" before an absolute path gives a "//" share form. The folder tree stays grey until a
// share is typed and the box loses focus. The share itself, the parent of TRACE, is what gets
// stored, and reopening brings back the share option.
TEST_F(ConfigWindow, ATraceFolderOnAShareReopensOnTheShareOption)
{
    const QString share = QLatin1Char('/') + folder(disk, QStringLiteral("computer/share"));
    folder(disk, QStringLiteral("computer/share/TRACE"));
    ASSERT_TRUE(share.startsWith(QStringLiteral("//")));
    auto form = open();
    click(*form, "Option2_1");
    EXPECT_FALSE(control(*form, "Dir1")->isEnabled()); // grey until a share is typed
    auto* box = control<QLineEdit>(*form, "OrdinateurW");
    box->setText(share);
    QFocusEvent leave(QEvent::FocusOut);
    QCoreApplication::sendEvent(box, &leave);
    EXPECT_TRUE(control(*form, "Dir1")->isEnabled());
    form->clickFolder(disk.path() + QStringLiteral("/computer/share/TRACE"));
    EXPECT_EQ(form->highlightedFolder(), share + QStringLiteral("/TRACE"));
    click(*form, "Bouton_2");
    click(*form, "Bouton_0");
    EXPECT_EQ(form->result(), FConfig::kChanged);
    EXPECT_EQ(configValue("CONFIG", "Path"), share);
    EXPECT_EQ(settings.dataFolder, share);

    auto again = open();
    EXPECT_TRUE(control<QRadioButton>(*again, "Option2_1")->isChecked());
    EXPECT_EQ(control<QLineEdit>(*again, "OrdinateurW")->text(), share);
    EXPECT_TRUE(control(*again, "Dir1")->isEnabled());
    EXPECT_EQ(again->treeFolder(), disk.path() + QStringLiteral("/computer/share"));
    // IsShareFolder accepts the backslash share form and refuses a plain local path.
    EXPECT_TRUE(ConfigSource::IsShareFolder(QStringLiteral("\\\\computer\\share")));
    EXPECT_FALSE(ConfigSource::IsShareFolder(disk.path()));
}

// With a server in force, the local option starts at "bin/trace" under the working folder when
// that folder exists, and at the program folder otherwise.
TEST_F(ConfigWindow, TheLocalFolderOptionStartsOnTheLocalCopiesOrTheProgramFolder)
{
    // A server in force: its working folder is the server's cache.
    settings.transfer->TransferSettings.ftpHost = QStringLiteral("10.0.0.1");
    const QString working = folder(disk, QStringLiteral("cache/server1"));
    {
        auto form = open(working);
        click(*form, "Option2_0");
        EXPECT_EQ(form->treeFolder(), TestEnv::programDir());
    }
    const QString copies = folder(disk, QStringLiteral("cache/server1/bin/trace"));
    auto form = open(working);
    click(*form, "Option2_0");
    EXPECT_EQ(form->treeFolder(), copies);
    EXPECT_TRUE(applyEnabled(*form)); // the folder rule ran for it
}

// Without Apply, OK stores only the language. Choosing French writes Langue 0, leaves Path as it
// was, writes no Server_name, and reloads the texts so "Annuler" comes back in French.
TEST_F(ConfigWindow, AFolderChosenWithoutApplyStoresOnlyTheLanguage)
{
    settings.dataFolder = folder(disk, QStringLiteral("Site"));
    setConfig("CONFIG", "Path", settings.dataFolder);
    auto form = open();
    form->clickFolder(folder(disk, QStringLiteral("Other/TRACE")));
    auto* languages = control<QComboBox>(*form, "cmbLangue_0");
    ASSERT_EQ(languages->currentText(), QStringLiteral("English"));
    languages->setCurrentIndex(languages->findText(QStringLiteral("Français")));
    click(*form, "Bouton_0");
    EXPECT_EQ(form->result(), FConfig::kChanged);
    EXPECT_EQ(configValue("CONFIG", "Langue"), QStringLiteral("0"));
    EXPECT_EQ(configValue("CONFIG", "Path"), settings.dataFolder);
    EXPECT_EQ(configValue("NET", "Server_name"), QStringLiteral("<none>"));
    EXPECT_EQ(GetUiText(settings.texts, QStringLiteral("Bouton"), QStringLiteral("Annuler")), QStringLiteral("Annuler"));

    // Nothing changed: 7.
    auto unchanged = open();
    click(*unchanged, "Bouton_0");
    EXPECT_EQ(unchanged->result(), FConfig::kUnchanged);
}

// Whatever is highlighted or typed after Apply, OK stores the source last applied. Path becomes
// the parent of the applied trace folder, and the server is cleared.
TEST_F(ConfigWindow, OkStoresTheSourceLastAppliedWhateverIsChosenSince)
{
    const QString applied = folder(disk, QStringLiteral("Applied/Trace"));
    const QString other = folder(disk, QStringLiteral("Other/trace"));
    const struct {
        const char* what;
        std::function<void(FConfig&)> afterApply;
    } cases[] = {
        {"another folder highlighted", [&](FConfig& form) { form.clickFolder(other); }},
        {"the server option chosen and typed",
         [](FConfig& form) {
             click(form, "Option2_2");
             control<QLineEdit>(form, "Text1")->setText(QStringLiteral("10.9.9.9"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings.dataFolder = folder(disk, QStringLiteral("Site"));
        settings.transfer->TransferSettings.ftpHost.clear();
        settings.serverSection = IpSectionName(QStringLiteral("10.1.1.1")); // a server in use before
        auto form = open();
        form->clickFolder(applied);
        click(*form, "Bouton_2");
        c.afterApply(*form);
        click(*form, "Bouton_0");
        EXPECT_EQ(form->result(), FConfig::kChanged);
        EXPECT_EQ(configValue("CONFIG", "Path"), disk.path() + QStringLiteral("/Applied"));
        EXPECT_EQ(configValue("NET", "Server_name"), QString());
        EXPECT_EQ(settings.dataFolder, disk.path() + QStringLiteral("/Applied"));
        EXPECT_TRUE(settings.transfer->TransferSettings.ftpHost.isEmpty());
        // The automatic-printing jobs now key the local folder.
        EXPECT_EQ(settings.serverSection, QStringLiteral("$IP$"));
    }
}

// The loopback FTP server runs with the test account, but ftpHost is cleared so no server is in
// force until one is applied. The data folder is set to Site.
class ConfigWindowServer : public ConfigWindow {
protected:
    void SetUp() override
    {
        ConfigWindow::SetUp();
        ASSERT_TRUE(ftp.start(root, TransferTest::kUser, TransferTest::kPassword));
        TransferTest::useFtp(*settings.transfer, ftp.port());
        settings.transfer->TransferSettings.ftpHost.clear();
        settings.dataFolder = folder(disk, QStringLiteral("Site"));
        setConfig("CONFIG", "Path", settings.dataFolder);
    }

    // The HTTP peer, its port the one both port settings name.
    void startPeer(const QString& user)
    {
        ASSERT_TRUE(http.start(root, user, TransferTest::kPassword));
        setConfig("NET", "Forced_http_port", QString::number(http.port()));
        setConfig("NET", "Fallback_http_port", QString::number(http.port()));
        settings.transfer->TransferSettings.httpPort = QString::number(http.port());
    }

    // Choosing the server option, typing the address and pressing Apply makes the window try the
    // connection at once.
    static void applyServer(FConfig& form, const QString& address)
    {
        click(form, "Option2_2");
        control<QLineEdit>(form, "Text1")->setText(address);
        click(form, "Bouton_2");
    }

    LoopbackFtpServer ftp;
    LoopbackHttpServer http;
};

// The blanks around the address are trimmed from the stored values, but the source line shows the
// text as typed after its two leading blanks. Reaching the server over FTP still takes the HTTP
// port from Forced_http_port (18892). After success Apply is off, and OK empties Path.
TEST_F(ConfigWindowServer, AServerReachedOverFtpIsStoredAndThePathEmptied)
{
    setConfig("NET", "Forced_http_port", QStringLiteral("18892"));
    MessageBoxScript boxes;
    auto form = open();
    applyServer(*form, QStringLiteral(" 127.0.0.1 "));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_FALSE(settings.transfer->TransferSettings.httpMode);
    EXPECT_EQ(settings.httpPort, 18892);
    EXPECT_EQ(settings.httpHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(settings.serverSection, QStringLiteral("$IP$127.0.0.1"));
    EXPECT_EQ(sourceLine(*form), QStringLiteral("   127.0.0.1 "));
    EXPECT_FALSE(applyEnabled(*form));
    click(*form, "Bouton_0");
    EXPECT_EQ(form->result(), FConfig::kChanged);
    EXPECT_TRUE(settings.dataFolder.isEmpty());
    const QByteArray ini = configBytes();
    EXPECT_TRUE(ini.contains("Path=\r\n")) << ini.constData();
    EXPECT_TRUE(ini.contains("Server_name=127.0.0.1\r\n")) << ini.constData();

    // It reopens on the server option with the address in the box.
    auto again = open();
    EXPECT_TRUE(control<QRadioButton>(*again, "Option2_2")->isChecked());
    EXPECT_EQ(control<QLineEdit>(*again, "Text1")->text(), QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(applyEnabled(*again));
}

// With the FTP port closed, Apply falls back to HTTP. The password prompt is asked exactly once,
// the peer sees requests, and no message box is shown.
TEST_F(ConfigWindowServer, FtpRefusedFallsBackToHttpWithThePasswordPrompt)
{
    startPeer(QStringLiteral("administrator"));
    settings.transfer->TransferSettings.ftpPort = QString::number(TransferTest::closedPort());
    PromptScript prompt(settings, {TransferTest::kPassword});
    MessageBoxScript boxes;
    auto form = open();
    applyServer(*form, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(prompt.calls.size(), 1);
    EXPECT_TRUE(settings.transfer->TransferSettings.httpMode);
    EXPECT_EQ(settings.transfer->TransferSettings.httpUser, QStringLiteral("administrator"));
    EXPECT_EQ(settings.httpPort, int(http.port())); // the fallback setting
    EXPECT_EQ(settings.transfer->TransferSettings.httpHost, QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(sourceLine(*form), QStringLiteral("  127.0.0.1"));
    EXPECT_FALSE(requestsOf(http).isEmpty());
}

// A "-1" answer from the prompt, the cancel value, calls programEnd once. The hook is cleared
// before the check so it no longer refers to the local counter.
TEST_F(ConfigWindowServer, CancellingThePasswordPromptEndsTheProgram)
{
    startPeer(QStringLiteral("administrator"));
    settings.transfer->TransferSettings.ftpPort = QString::number(TransferTest::closedPort());
    int ends = 0;
    settings.transfer->programEnd = [&] { ++ends; };
    PromptScript prompt(settings, {QStringLiteral("-1")});
    MessageBoxScript boxes;
    auto form = open();
    applyServer(*form, QStringLiteral("127.0.0.1"));
    settings.transfer->programEnd = nullptr;
    EXPECT_EQ(ends, 1);
}

TEST_F(ConfigWindowServer, AServerAppliedThenCancelledStaysInForceButIsNotWritten)
{
    startPeer(TransferTest::kUser);
    const QByteArray before = configBytes();
    // The driving hook acts on the window that showConfig opens and is dropped once showConfig
    // returns. Cancel ends the window.
    auto driving = std::make_unique<FConfig::Driving>([this](FConfig& form) {
        applyServer(form, QStringLiteral("127.0.0.1"));
        click(form, "Bouton_1");
    });
    const int result = FConfig::showConfig(settings, ConfigContext{nullptr, QString(), {}});
    driving.reset();
    // Cancel gives kUnchanged and leaves the settings file byte for byte as it was, yet the
    // applied server stays in the settings object.
    EXPECT_EQ(result, FConfig::kUnchanged);
    EXPECT_EQ(configBytes(), before);
    // What the data-source check and the next viewer launch read.
    EXPECT_EQ(settings.transfer->TransferSettings.ftpHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(settings.httpHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(settings.httpPort, int(http.port()));
    EXPECT_EQ(settings.serverSection, QStringLiteral("$IP$127.0.0.1"));
}

TEST_F(ConfigWindowServer, TextsFitInBothLanguages)
{
    settings.transfer->TransferSettings.ftpHost = QStringLiteral("127.0.0.1");
    // For each language file, each of the three options is shown in turn with no overflowing text,
    // and the title carries no "*".
    for (const char* number : {"0", "1"}) {
        SCOPED_TRACE(number);
        TestEnv::shipToProgramDir(QFileInfo(LanguageFileOf(QLatin1String(number))).fileName());
        settings.texts = LoadLanguageFile(LanguageFileOf(QLatin1String(number)));
        ASSERT_FALSE(settings.texts.text.isEmpty());
        auto form = open();
        for (const char* option : {"Option2_0", "Option2_1", "Option2_2"}) {
            click(*form, option);
            EXPECT_EQ(TextFit::overflowingTexts(form.get()), QStringList());
        }
        EXPECT_FALSE(form->windowTitle().contains(QLatin1Char('*')));
    }
}
