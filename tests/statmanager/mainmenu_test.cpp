// The main menu: which entries the data source offers, on a real FTP server
// on loopback over trees of the sample-data generator and on local folders;
// its title, working folder, configuration entry and Ctrl+F12.

#include "menufixture.h"

#include "statmanager/fconfig.h"
#include "statmanager/managermenutargets.h"

#include "platform/asynckeystate.h"
#include "platform/shellopen.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace StatTest;

namespace {

// Which of the four data entries the menu shows, in the order offersOf fills them; the defaulted
// == lets one EXPECT_EQ compare all four flags.
struct Offers {
    bool lines, calls, acd, exportation;
    bool operator==(const Offers&) const = default;
};

// Lets gtest print both sides of a failed Offers comparison, each flag as 0 or 1.
std::ostream& operator<<(std::ostream& out, const Offers& o)
{
    return out << "lines " << o.lines << ", calls " << o.calls << ", acd " << o.acd << ", export " << o.exportation;
}

// Reads the four flags from the entry buttons, which are found by the object name "Boutons"
// followed by the entry index. isHidden reports only an explicit hide, so the flags read the same
// whether the menu itself is on screen or not.
Offers offersOf(QWidget* menu)
{
    const auto shown = [menu](int index) {
        return !menu->findChild<QPushButton*>(QStringLiteral("Boutons%1").arg(index))->isHidden();
    };
    return {shown(kLinesEntry), shown(kCallsEntry), shown(kAcdEntry), shown(kExportEntry)};
}

// Makes the parent folders first, so a case can put a file in a folder the generated tree lacks.
// The one byte written only makes the file exist.
void writeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    TestEnv::writeFile(path, "x");
}

// Builds a sample tree of the given layout over two days with 20 calls a day, holding only the
// requested kinds of day file. A generator failure fails the test with its error text.
void generate(StatGen::Layout layout, const QString& root, QSet<StatGen::FileKind> kinds)
{
    StatGen::Options tree;
    tree.layout = layout;
    tree.root = root;
    tree.first = QDate(2024, 1, 5);
    tree.last = QDate(2024, 1, 6);
    tree.kinds = std::move(kinds);
    tree.callsPerDay = 20;
    QString error;
    ASSERT_TRUE(StatGen::generate(tree, &error)) << qPrintable(error);
}

using StatGen::FileKind;
using StatGen::Layout;

// One server case: a label for SCOPED_TRACE, the code that fills the served root, and the entries
// the menu should then show.
struct ServerCase {
    const char* what;
    std::function<void(const QString& root)> tree;
    Offers offers;
};

const ServerCase kServerCases[] = {
    {"every kind of day file", [](const QString& root) {
         generate(Layout::Server, root, {FileKind::Ech, FileKind::Lgn, FileKind::Sta, FileKind::Qlf, FileKind::Csv});
     }, {true, true, true, true}},
    {"an empty acd_csv/ and archives in acd_csv_arch/", [](const QString& root) {
         // acd_csv/ is left present but empty; the expected offers still include export, taken
         // from the archives kept in acd_csv_arch/.
         generate(Layout::Server, root, {FileKind::Lgn, FileKind::Csv});
         QDir(root + QStringLiteral("/acd_csv")).removeRecursively();
         QDir().mkpath(root + QStringLiteral("/acd_csv"));
     }, {false, true, false, true}},
    {"archives in acd_csv/ alone", [](const QString& root) {
         // With acd_csv_arch/ removed, only acd_csv/ holds CSV files, and export is still
         // expected.
         generate(Layout::Server, root, {FileKind::Csv});
         QDir(root + QStringLiteral("/acd_csv_arch")).removeRecursively();
     }, {false, false, false, true}},
    {"voie/ holding only the .gz of a calls file", [](const QString& root) {
         // Sta files alone give the acd entry. The lines entry is expected only because of the
         // added .gz in voie/, even though the file is named as a calls file.
         generate(Layout::Server, root, {FileKind::Sta});
         writeFile(root + QStringLiteral("/voie/2024_01_05.lgn.gz"));
     }, {true, false, true, false}},
    {"empty folders after a folder with day files", [](const QString& root) {
         // Only Ech files fill voie/, and the four later folders exist but are empty, so only the
         // lines entry is expected.
         generate(Layout::Server, root, {FileKind::Ech});
         for (const char* folder : {"appel", "acd_stat", "acd_csv", "acd_csv_arch"}) {
             QDir(root + QLatin1Char('/') + QLatin1String(folder)).removeRecursively();
             QDir().mkpath(root + QLatin1Char('/') + QLatin1String(folder));
         }
     }, {true, false, false, false}},
    {"files of another kind without .gz offer nothing", [](const QString& root) {
         // No generated kinds; the two files without .gz in voie/ and appel/ are expected to offer
         // nothing.
         generate(Layout::Server, root, {});
         writeFile(root + QStringLiteral("/voie/2024_01_05.lgn"));
         writeFile(root + QStringLiteral("/appel/2024_01_05.sta"));
     }, {false, false, false, false}},
};

// Same shape as ServerCase, but the code fills a local data folder instead of a served root.
struct LocalCase {
    const char* what;
    std::function<void(const QString& folder)> tree;
    Offers offers;
};

const LocalCase kLocalCases[] = {
    {"a local data folder of every kind", [](const QString& folder) {
         generate(Layout::Local, folder, {FileKind::Ech, FileKind::Lgn, FileKind::Sta, FileKind::Qlf});
     }, {true, true, true, false}},
    {"CSV archives in the local folder never offer export", [](const QString& folder) {
         // Lgn gives the calls entry. The CSV files placed under acd_csv/ and trace/acd_csv_arch/
         // still leave export unoffered, because a local folder never offers export.
         generate(Layout::Local, folder, {FileKind::Lgn});
         writeFile(folder + QStringLiteral("/acd_csv/2024_01_05.csv"));
         writeFile(folder + QStringLiteral("/trace/acd_csv_arch/2024_01_05.csv"));
     }, {false, true, false, false}},
    {"a file named voie offers the lines viewer", [](const QString& folder) {
         // A plain file at trace/voie is enough for the lines entry, so the check is for the
         // path's existence, not for a folder.
         writeFile(folder + QStringLiteral("/trace/voie"));
     }, {true, false, false, false}},
    {"folders named in another case", [](const QString& folder) {
         // Expecting calls and acd here shows the trace folder names are matched without regard to
         // letter case.
         QDir().mkpath(folder + QStringLiteral("/TRACE/Appel"));
         QDir().mkpath(folder + QStringLiteral("/TRACE/ACD_STAT"));
     }, {false, true, true, false}},
    {"an empty folder", [](const QString&) {}, {false, false, false, false}},
};

// The transfer routines pointed at a loopback FTP server over root.
void serve(ManagerSettings& settings, LoopbackFtpServer& server, const QString& root)
{
    // Serves root under the test account, then points the transfer settings at the server's port.
    // Callers wrap this in ASSERT_NO_FATAL_FAILURE so a failed start ends the test.
    ASSERT_TRUE(server.start(root, TransferTest::kUser, TransferTest::kPassword));
    TransferTest::useFtp(*settings.transfer, server.port());
}

// Turns DirEntries into the folder of each run of entries, skipping entries with an empty folder
// and dropping only repeats that follow each other. For entries with folders "", voie/, voie/,
// appel/ it gives {voie/, appel/}. A folder listed twice with others between appears twice, so the
// order check also catches a repeated listing.
QStringList listedFolders(const ManagerSettings& settings)
{
    QStringList folders;
    for (const DirEntry& e : settings.transfer->DirEntries)
        if (!e.folder.isEmpty() && (folders.isEmpty() || folders.last() != e.folder))
            folders << e.folder;
    return folders;
}

} // namespace

// Takes the settings, targets and openMainMenu helpers from MenuTest unchanged.
class MainMenu : public MenuTest {};

TEST_F(MainMenu, TheServerOffersTheEntriesWhoseFilesItLists)
{
    for (const ServerCase& c : kServerCases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh tree, which is removed when the iteration ends.
        QTemporaryDir tree;
        c.tree(tree.path());
        LoopbackFtpServer server;
        ASSERT_NO_FATAL_FAILURE(serve(settings, server, tree.path()));
        // An empty data folder makes the menu take its data from the server.
        settings.dataFolder.clear();
        MessageBoxScript boxes;

        FSupVis* menu = openMainMenu();

        EXPECT_EQ(offersOf(menu), c.offers);
        EXPECT_TRUE(boxes.shown().isEmpty());
        // The per-server working folder, named after the server's identity, is made.
        EXPECT_TRUE(menu->workFolder().startsWith(settings.tempFolder + QLatin1Char('/')));
        EXPECT_TRUE(QFileInfo(menu->workFolder()).isDir());
        EXPECT_EQ(labelText(menu, "lblLibTravail"), QStringLiteral("Working folder:"));
        // The five listings the windows opened later search, in this order.
        QStringList expected{QStringLiteral("acd_csv_arch/"), QStringLiteral("voie/"), QStringLiteral("appel/"),
                             QStringLiteral("acd_stat/"), QStringLiteral("acd_qualif/")};
        // Each listed folder must be one of the five. Then the expected list is cut down to the
        // folders actually listed and must equal the listing. Folders may be skipped, but never
        // reordered or foreign.
        QStringList listed = listedFolders(settings);
        for (const QString& folder : listed)
            EXPECT_TRUE(expected.contains(folder)) << qPrintable(folder);
        expected.removeIf([&](const QString& f) { return !listed.contains(f); });
        EXPECT_EQ(listed, expected);
        // Even with no listing the first entry exists and is nameless; the local and failing cases
        // see DirEntries at size 1.
        EXPECT_EQ(settings.transfer->DirEntries.first().name, QString());
        menu->close();
        // Closes the FTP session before the server goes out of scope at the end of the iteration.
        if (cFTP* ftp = settings.transfer->TransferFtp())
            ftp->Disconnect();
    }
}

TEST_F(MainMenu, DirEntriesHoldsTheFiveListingsInOrder)
{
    // All five kinds, so none of the five listings is skipped and the full order can be compared.
    generate(Layout::Server, root, {FileKind::Ech, FileKind::Lgn, FileKind::Sta, FileKind::Qlf, FileKind::Csv});
    LoopbackFtpServer server;
    ASSERT_NO_FATAL_FAILURE(serve(settings, server, root));
    openMainMenu();
    EXPECT_EQ(listedFolders(settings), (QStringList{QStringLiteral("acd_csv_arch/"), QStringLiteral("voie/"),
                                            QStringLiteral("appel/"), QStringLiteral("acd_stat/"),
                                            QStringLiteral("acd_qualif/")}));
}

TEST_F(MainMenu, AWorkingFolderThatCannotBeMadeEndsTheRefreshEarly)
{
    LoopbackFtpServer server;
    ASSERT_NO_FATAL_FAILURE(serve(settings, server, root));
    // The cache's base lies below a file.
    TestEnv::writeFile(TestEnv::root() + QStringLiteral("/plain-file"), "x");
    // mkpath cannot make a folder below a plain file, so making the working folder fails.
    settings.tempFolder = TestEnv::root() + QStringLiteral("/plain-file/Temp");
    // A non-empty value, so clearing it on the error is visible.
    settings.dataFolder = QStringLiteral("/kept/until/the/error");
    // "0" would hide the configuration entry (see OnlyTheTextZeroHidesTheConfigurationEntry), so
    // the entry staying shown proves that step was skipped.
    settings.configButton = QStringLiteral("0");

    FSupVis* menu = openMainMenu();

    EXPECT_EQ(settings.dataFolder, QString());
    EXPECT_TRUE(offersOf(menu).calls); // offered before the error
    // The rule of the configuration entry was not reached.
    EXPECT_FALSE(button(menu, kConfigEntry)->isHidden());
    // No listing was added after the error.
    EXPECT_EQ(settings.transfer->DirEntries.size(), 1);
}

TEST_F(MainMenu, TheExportWindowHidesTheMenuAndEndsWithIt)
{
    // CSV files alone, so export is the entry under test.
    generate(Layout::Server, root, {FileKind::Csv});
    LoopbackFtpServer server;
    ASSERT_NO_FATAL_FAILURE(serve(settings, server, root));
    FSupVis* menu = openMainMenu();
    ASSERT_TRUE(offersOf(menu).exportation);

    button(menu, kExportEntry)->click();
    EXPECT_FALSE(menu->isVisible());
    ASSERT_NE(visibleWindow("StandIn"), nullptr);
    visibleWindow("StandIn")->close();
    // Lets the close reach the menu, which shows itself again.
    MessageLoop::DoEvents();
    EXPECT_TRUE(menu->isVisible());

    // Closing the main menu unloads the export window.
    button(menu, kExportEntry)->click();
    QPointer<QWidget> exportWindow = visibleWindow("StandIn");
    ASSERT_FALSE(exportWindow.isNull());
    menu->show(); // as if the export window had shown it and the user closed the menu
    QPointer<FSupVis> alive(menu);
    button(menu, kExitEntry)->click();
    MessageLoop::DoEvents();
    // Both guarded pointers turn null only once their widgets are deleted, so exit removed the
    // menu and the export window together.
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(exportWindow.isNull());
    // One export request for each of the two clicks.
    EXPECT_EQ(targets.requests, (QStringList{QStringLiteral("export"), QStringLiteral("export")}));
}

TEST_F(MainMenu, ALocalFolderOffersTheViewersWhoseTraceFoldersExist)
{
    for (const LocalCase& c : kLocalCases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        c.tree(folder.path());
        settings.dataFolder = folder.path();
        MessageBoxScript boxes;

        FSupVis* menu = openMainMenu();

        EXPECT_EQ(offersOf(menu), c.offers);
        EXPECT_EQ(menu->workFolder(), folder.path());
        // Local mode puts the data folder's path in brackets in the title.
        EXPECT_EQ(menu->windowTitle(), QLatin1Char('[') + folder.path() + QStringLiteral("] Statistics - Administrator"));
        // Nothing was asked of a server.
        EXPECT_EQ(settings.transfer->DirEntries.size(), 1);
        EXPECT_TRUE(boxes.shown().isEmpty());
        menu->close();
    }
}

TEST_F(MainMenu, AnUnreachableServerWarnsOnceAndLeavesTheRootsTraceFolders)
{
    // A port with nothing listening, so the connection fails.
    TransferTest::useFtp(*settings.transfer, TransferTest::closedPort());
    settings.dataFolder.clear(); // start-up keeps it empty whenever an address is set
    MessageBoxScript boxes;

    FSupVis* menu = openMainMenu();

    // Exactly one box, so the failed connection warns once and not once per listing.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().prompt, QStringLiteral("Error Connect FTP"));
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("[127.0.0.1] Statistics - Administrator"));
    EXPECT_EQ(menu->workFolder(), QString());
    // Local mode on an empty data folder: the "trace" folders of the root.
    EXPECT_EQ(offersOf(menu), (Offers{QFileInfo::exists(QStringLiteral("/trace/voie")),
                                      QFileInfo::exists(QStringLiteral("/trace/appel")),
                                      QFileInfo::exists(QStringLiteral("/trace/acd_stat")), false}));
}

TEST_F(MainMenu, WithoutADataSourceTheFirstFourEntriesOnlyInform)
{
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        useLanguage(language);
        settings.dataFolder.clear();
        // With no host and no data folder, the menu has no source at all.
        settings.transfer->TransferSettings.ftpHost.clear();
        MessageBoxScript boxes;
        FSupVis* menu = openMainMenu();
        // The title's brackets are empty, and its text comes from the current language file.
        EXPECT_EQ(menu->windowTitle(),
                  QStringLiteral("[] ") + GetUiText(settings.texts, QStringLiteral("Stat"), QStringLiteral("B0mi")));

        for (int index : {kLinesEntry, kCallsEntry, kAcdEntry, kConfigEntry})
            button(menu, index)->click();

        // One box per click; none of the four entries sent a request or hid the menu.
        ASSERT_EQ(boxes.shown().size(), 4);
        for (const MsgBoxCall& box : boxes.shown()) {
            EXPECT_EQ(box.title, QStringLiteral("Info"));
            EXPECT_EQ(box.style, Msg::vbExclamation);
            EXPECT_EQ(box.prompt, NoDataSourceText(settings.language));
        }
        EXPECT_TRUE(targets.requests.isEmpty());
        EXPECT_TRUE(menu->isVisible());
        menu->close();
    }
    // The two languages' texts differ, so the per-language prompt check would catch the wrong
    // language.
    EXPECT_NE(NoDataSourceText(QStringLiteral("0")), NoDataSourceText(QStringLiteral("1")));
}

TEST_F(MainMenu, OnlyTheTextZeroHidesTheConfigurationEntry)
{
    // Only the exact text "0" hides the entry; a second zero, a leading space, "1" or an empty
    // text all leave it shown.
    const std::pair<const char*, bool> cases[] = {{"0", true}, {"00", false}, {" 0", false}, {"1", false}, {"", false}};
    for (const auto& [value, hidden] : cases) {
        SCOPED_TRACE(value);
        QTemporaryDir folder;
        settings.dataFolder = folder.path();
        settings.configButton = QLatin1String(value);
        FSupVis* menu = openMainMenu();
        EXPECT_EQ(button(menu, kConfigEntry)->isHidden(), hidden);
        // The entry's label is hidden together with its button.
        EXPECT_EQ(menu->findChild<QLabel*>(QStringLiteral("Label5"))->isHidden(), hidden);
        menu->close();
    }
}

TEST_F(MainMenu, TheEntryTextsComeFromTheLanguageFile)
{
    QTemporaryDir folder;
    settings.dataFolder = folder.path();
    FSupVis* menu = openMainMenu();
    // Each entry paired with its caption label; both the tooltip and the label must carry the same
    // text.
    const std::pair<int, const char*> entries[] = {
        {kLinesEntry, "Label1"}, {kCallsEntry, "Label3"}, {kAcdEntry, "Label4"}, {kConfigEntry, "Label5"},
        {kExportEntry, "Label7"}, {kAboutEntry, "Label8"}, {kExitEntry, "Label6"},
    };
    const QStringList texts{QStringLiteral("Line statistics"), QStringLiteral("Call statistics"),
                            QStringLiteral("ACD statistics (agents and groups)"), QStringLiteral("Configuration"),
                            QStringLiteral("Statistics export"), QStringLiteral("Version"), QStringLiteral("Exit")};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(button(menu, entries[i].first)->toolTip(), texts[i]);
        EXPECT_EQ(labelText(menu, entries[i].second), texts[i]);
    }
}

TEST_F(MainMenu, TheBandShowsLongWorkingFoldersShortened)
{
    // 5 + 33 = 38 characters, the longest path expected to come back whole.
    const QString folder38 = QStringLiteral("/srv/") + QString(33, QLatin1Char('a'));
    const QString folder39 = QStringLiteral("/srv/statistiques/") + QStringLiteral("abcdefgh/ijklmnopqrst");
    ASSERT_EQ(folder38.size(), 38);
    ASSERT_EQ(folder39.size(), 39);
    EXPECT_EQ(AbbreviatedWorkFolder(folder38), folder38);
    // At 39 characters the path is shortened. The result keeps the first 21 characters and the
    // last 13, joined by " (...) ", so it is 41 characters long, longer than its 39-character
    // input.
    EXPECT_EQ(AbbreviatedWorkFolder(folder39), QStringLiteral("/srv/statistiques/abc (...) /ijklmnopqrst"));
    EXPECT_EQ(AbbreviatedWorkFolder(folder39).size(), 41);
    EXPECT_EQ(AbbreviatedWorkFolder(QString()), QString());

    // In the window: the full text as the tip, and a click opens the folder.
    QTemporaryDir base;
    settings.dataFolder = base.path() + QStringLiteral("/a-rather-long-folder-name/of-statistics");
    QDir().mkpath(settings.dataFolder);
    QStringList opened;
    // Records the paths the shell would open instead of opening them. Resetting it before the
    // check ends the recording.
    auto shellRecording = std::make_unique<ShellOpen::Recording>([&](const QString& path) { opened << path; });
    FSupVis* menu = openMainMenu();
    auto* shown = menu->findChild<QLabel*>(QStringLiteral("lblTravailAffiche"));
    EXPECT_EQ(shown->text(), AbbreviatedWorkFolder(settings.dataFolder));
    EXPECT_EQ(shown->toolTip(), settings.dataFolder);
    QTest::mouseClick(shown, Qt::LeftButton);
    shellRecording.reset();
    EXPECT_EQ(opened, QStringList{settings.dataFolder});
}

TEST_F(MainMenu, ThePleaseWaitTextShowsWhileTheConfigurationIsOpen)
{
    // Three configuration results; only 6 reloads the texts, while the offers are refreshed on
    // every result.
    for (const int result : {6, 7, 0}) {
        SCOPED_TRACE(result);
        QTemporaryDir folder;
        settings.dataFolder = folder.path();
        // Fresh targets, so requests holds only this case's call.
        targets = RecordingTargets();
        targets.result = result;
        FSupVis* menu = openMainMenu();
        // The configuration changes the language and makes a "trace" folder:
        // the offers follow whatever the result, the texts only on 6.
        useLanguage(0);
        QDir().mkpath(folder.path() + QStringLiteral("/trace/appel"));

        button(menu, kConfigEntry)->click();

        // Two spaces in the expected text; the wait text is captured while the configuration is
        // open and cleared from Label2 afterwards.
        EXPECT_EQ(targets.pleaseWaitWhileOpen, QStringLiteral("VEUILLEZ  PATIENTER"));
        EXPECT_EQ(labelText(menu, "Label2"), QString());
        EXPECT_EQ(targets.requests, QStringList{QStringLiteral("configuration")});
        EXPECT_TRUE(offersOf(menu).calls);
        EXPECT_EQ(labelText(menu, "Label1"), result == 6 ? QStringLiteral("Statistiques des lignes")
                                                         : QStringLiteral("Line statistics"));
        EXPECT_TRUE(menu->isVisible());
        menu->close();
        // Restores language 1, so the next case starts from the English texts.
        useLanguage(1);
    }
}

// After the configuration window the menu lists the server again, letting
// window messages run: an exit asked meanwhile (its exit entry or its close
// box) ends the program once the listing is over, with the menu still whole.
TEST_F(MainMenu, AnExitAskedWhileTheMenuListsTheServerEndsTheProgramAfterwards)
{
    QTemporaryDir tree;
    generate(Layout::Server, tree.path(), {FileKind::Ech, FileKind::Lgn});
    LoopbackFtpServer server;
    ASSERT_NO_FATAL_FAILURE(serve(settings, server, tree.path()));
    settings.dataFolder.clear();
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "exit entry");
        int ends = 0;
        // Built directly, so the end-of-program callback can count how often it runs.
        QPointer<FSupVis> menu = new FSupVis(settings, targets, [&] { ++ends; });
        menu->show();
        MessageLoop::DoEvents();
        bool askedDuringTheListing = false;
        // The zero-delay timer runs only when the event loop turns, which the listing after the
        // configuration allows. A request recorded by then shows the exit was asked during that
        // listing, not before.
        QTimer::singleShot(0, menu, [&] {
            askedDuringTheListing = !targets.requests.isEmpty();
            if (closeBox)
                menu->close();
            else
                button(menu, kExitEntry)->click();
        });
        button(menu, kConfigEntry)->click();
        // The menu is still whole right after the configuration click returns, even though the
        // exit was already asked.
        ASSERT_FALSE(menu.isNull());
        EXPECT_TRUE(askedDuringTheListing);
        EXPECT_TRUE(MessageLoop::PumpUntil([&] { return menu.isNull(); }, 2000));
        // The program end is reached exactly once per way of asking.
        EXPECT_EQ(ends, 1);
        targets = RecordingTargets();
    }
}

TEST_F(MainMenu, TheConfigurationWindowIsWorkedUnderTheNormalPointer)
{
    QTemporaryDir folder;
    settings.dataFolder = folder.path();
    ManagerMenuTargets manager;
    auto* menu = new FSupVis(settings, manager, {});
    menu->show();
    MessageLoop::DoEvents();
    // -2 means the hook never ran; -1 means no override pointer was set.
    int pointer = -2;
    auto driving = std::make_unique<FConfig::Driving>([&](FConfig& form) {
        pointer = QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1;
        // Clicking Bouton_1 lets the configuration window return so the click below can finish.
        form.findChild<QAbstractButton*>(QStringLiteral("Bouton_1"))->click();
    });
    button(menu, kConfigEntry)->click();
    driving.reset();
    EXPECT_NE(pointer, int(Qt::WaitCursor));
    EXPECT_NE(pointer, -2); // the window was shown
    // No override pointer is left once the configuration is over.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    menu->close();
}

TEST_F(MainMenu, EntriesOpenTheirWindowsAndHideTheMenuMeanwhile)
{
    // Three kinds, so the lines and calls entries are offered.
    generate(Layout::Local, root, {FileKind::Ech, FileKind::Lgn, FileKind::Sta});
    settings.dataFolder = root;
    FSupVis* menu = openMainMenu();

    button(menu, kLinesEntry)->click();
    EXPECT_FALSE(menu->isVisible());
    ASSERT_NE(visibleWindow("StandIn"), nullptr);
    visibleWindow("StandIn")->close();
    MessageLoop::DoEvents();
    EXPECT_TRUE(menu->isVisible());

    button(menu, kCallsEntry)->click();
    visibleWindow("StandIn")->close();
    MessageLoop::DoEvents();

    // One request per entry, in click order.
    EXPECT_EQ(targets.requests, (QStringList{QStringLiteral("lines"), QStringLiteral("calls")}));
}

TEST_F(MainMenu, CtrlF12OpensTheSettingsFileOnlyWhileTheMenuIsInFront)
{
    QTemporaryDir folder;
    settings.dataFolder = folder.path();
    QStringList opened;
    auto shellRecording = std::make_unique<ShellOpen::Recording>([&](const QString& path) { opened << path; });
    FSupVis* menu = openMainMenu();
    QWidget other;
    other.setObjectName(QStringLiteral("other"));

    // Another window in front.
    other.show();
    other.activateWindow();
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return QApplication::activeWindow() == &other; }, 5000));
    // The chord goes to another window; 400 ms of pumping gives the menu's polling time to react.
    QTest::keyClick(&other, Qt::Key_F12, Qt::ControlModifier);
    MessageLoop::PumpFor(400);
    EXPECT_TRUE(opened.isEmpty());

    // The menu hidden.
    other.hide();
    menu->hide();
    // A hidden menu must ignore the chord too.
    QTest::keyClick(menu, Qt::Key_F12, Qt::ControlModifier);
    MessageLoop::PumpFor(400);
    EXPECT_TRUE(opened.isEmpty());

    // The menu in front: the keys pressed meanwhile were dropped; a new
    // Ctrl+F12 opens the file once, F12 alone does not.
    menu->show();
    menu->activateWindow();
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return QApplication::activeWindow() == menu; }, 5000));
    // Keys pressed while the menu was hidden or behind must not count once it is in front.
    MessageLoop::PumpFor(300);
    EXPECT_TRUE(opened.isEmpty());
    QTest::keyClick(menu, Qt::Key_F12);
    MessageLoop::PumpFor(300);
    EXPECT_TRUE(opened.isEmpty());
    QTest::keyClick(menu, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_TRUE(MessageLoop::PumpUntil([&] { return !opened.isEmpty(); }, 5000));
    shellRecording.reset();
    // The new chord opens the settings file exactly once.
    EXPECT_EQ(opened, QStringList{settings.configFile});
}

// IsCtrlF12 takes two readings each of F12 and Ctrl. In these cases, a key held down in all
// readings, or both pressed and released between polls, counts as the chord. Ctrl missing, or a
// fresh press of either key in the second readings, does not.
TEST(CtrlF12, FourReadingsDecide)
{
    const qint16 down = qint16(AsyncKeyState::kDown);
    const qint16 pressed = qint16(AsyncKeyState::kPressedSince);
    struct Case {
        qint16 f12, ctrl, f12Again, ctrlAgain;
        bool chord;
    };
    const Case cases[] = {
        {down, down, down, down, true},       // held
        {pressed, pressed, 0, 0, true},       // pressed and let go between polls
        {down, 0, down, 0, false},            // F12 alone
        {down, down, pressed, 0, false},      // F12 pressed again between the readings
        {down, down, 0, pressed, false},
        {qint16(down | pressed), down, down, down, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsCtrlF12(c.f12, c.ctrl, c.f12Again, c.ctrlAgain), c.chord);
}
