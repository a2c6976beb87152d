// The run in the test's own process: the language file it chooses, the
// printer check before anything else, the box of an FTP server that refuses
// and the time after which that box closes by itself.

#include "autoprintfixture.h"

#include "loopbackservers.h"

#include "autoprint/printrun.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

using namespace AutoPrintTest;

namespace {

// The first of eight group flags set and the other seven clear; each run below appends the page
// and the server after one blank.
const QString kGroupOne = QStringLiteral("G:True,False,False,False,False,False,False,False");

// ---- the language file ------------------------------------------------------

TEST_F(RunFixture, TheLanguageFileFollowsTheConfiguredLanguage)
{
    const QString folderPath = TestEnv::programDir();
    // Both files share the same language id and differ only in their Stat L0 text, so the group
    // label shows which file was read.
    TestEnv::writeFile(folderPath + "/ihm_lg00.txt", TestEnv::ansi("[LANGID]\n1=1036\n[Stat]\nL0=Groupes\n"));
    TestEnv::writeFile(folderPath + "/ihm_lg03.txt", TestEnv::ansi("[LANGID]\n1=1036\n[Stat]\nL0=Gruppen\n"));
    const struct {
        const char* config;
        QString number;
        QString file;
        QString label;
    } cases[] = {
        {"[CONFIG]\nLangue=3\n", "3", "ihm_lg03.txt", "Gruppen :"},
        {"[CONFIG]\nLangue=03\n", "03", "ihm_lg03.txt", "Gruppen :"},
        {"[CONFIG]\nLangue=\n", "0", "ihm_lg00.txt", "Groupes :"},
        {"[NET]\nServer_user=x\n", "0", "ihm_lg00.txt", "Groupes :"},
    };
    // Each case starts from fresh state that shares only the fixture's settings path; "03" keeps
    // its written form yet still picks ihm_lg03, and an empty or missing Langue gives "0".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        writeConfig(c.config);
        Imprelo::PrintRunState s;
        s.configFile = state.configFile;
        Imprelo::SelectLanguageFile(s);
        EXPECT_EQ(s.languageNumber, c.number);
        EXPECT_EQ(s.language.path, folderPath + "/" + c.file);
        EXPECT_EQ(s.groupLabel, c.label);
    }

    // A missing language file: language 0, its missing texts "*".
    TestEnv::writeFile(folderPath + "/ihm_lg00.txt", TestEnv::ansi("[LANGID]\n1=1036\n[Commun]\nHeures=Heures\n"));
    // No ihm_lg05 file exists, so the run falls back to ihm_lg00, which was just rewritten without
    // a Stat section: the label's text becomes "*" while other sections still read normally.
    writeConfig("[CONFIG]\nLangue=5\n");
    Imprelo::PrintRunState s;
    s.configFile = state.configFile;
    Imprelo::SelectLanguageFile(s);
    EXPECT_EQ(s.languageNumber, "0");
    EXPECT_EQ(s.language.path, folderPath + "/ihm_lg00.txt");
    EXPECT_EQ(s.groupLabel, "* :");
    EXPECT_EQ(GetUiText(s.language, "Commun", "Heures"), "Heures");
    // Both files are removed so that later tests in the same program folder do not find them.
    QFile::remove(folderPath + "/ihm_lg00.txt");
    QFile::remove(folderPath + "/ihm_lg03.txt");
}

TEST_F(RunFixture, WithoutADefaultPrinterNothingIsRead)
{
    // A recorder with an empty name stands for a machine that has no default printer.
    Printers::setCurrent(std::make_unique<RecordingPrintDevice>(QString()));
    writeConfig("[CONFIG]\nLangue=3\n");
    StatTransfer unused;
    EXPECT_EQ(Imprelo::RunPrintJob(kGroupOne + " P:1 Grp$IP$srv", unused, [] { return kToday; }),
              Imprelo::RunEnd::NoPrinter);
    // The transfer's settings path stays empty, which shows the run stopped before opening any
    // file.
    EXPECT_TRUE(unused.configFile.isEmpty()); // not even the settings file, let alone the language
    // A missing printer ends the program with code 0; only a failed run gives 1.
    EXPECT_EQ(Imprelo::exitCodeOf(Imprelo::RunEnd::NoPrinter), 0);
    EXPECT_EQ(Imprelo::exitCodeOf(Imprelo::RunEnd::Failed), 1);
}

TEST_F(RunFixture, AnFtpServerThatRefusesShowsTheBoxThenEndsTheProgram)
{
    QTemporaryDir remote;
    LoopbackFtpServer server;
    // The server accepts only "right-password", while the settings below give a different
    // password, so the login is refused.
    ASSERT_TRUE(server.start(remote.path(), "stat", "right-password"));
    saveFtpServer(server.port());
    writeConfig(QStringLiteral("[NET]\nServer_user=stat\nServer_pass=wrong-password\n[CONFIG]\nPath_temp=%1\n")
                    .arg(folder.filePath("temp")));

    // Records each message box instead of showing it, so the test can read its prompt and title.
    MessageBoxScript boxes;
    Imprelo::RunPrintJob(kGroupOne + " P:1 Grp$IP$127.0.0.1", transfer, [] { return kToday; });
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].prompt, "Error Connect FTP");
    EXPECT_EQ(boxes.shown()[0].title, "Error FTP [127.0.0.1]");
    // The refused password must not appear in the text shown to the user.
    EXPECT_FALSE(boxes.shown()[0].prompt.contains("wrong-password"));
    EXPECT_EQ(programEnds, 1);
}

TEST_F(RunFixture, TheBoxClosesAfterTheConfiguredSeconds)
{
    // A value that is zero, negative, not a number or missing gives 60 seconds; blanks around a
    // number are ignored.
    const struct {
        const char* config;
        int seconds;
    } cases[] = {
        {"[CONFIG]\nError_box_seconds=1\n", 1},
        {"[CONFIG]\nError_box_seconds= 15 \n", 15},
        {"[CONFIG]\nError_box_seconds=0\n", 60},
        {"[CONFIG]\nError_box_seconds=-4\n", 60},
        {"[CONFIG]\nError_box_seconds=soon\n", 60},
        {"[CONFIG]\nLangue=0\n", 60},
    };
    for (const auto& c : cases) {
        writeConfig(c.config);
        EXPECT_EQ(Imprelo::ErrorBoxSeconds(state.configFile), c.seconds) << c.config;
    }

    // The box itself: shown with its text and the icon its style asks for,
    // and answered by nobody.
    writeConfig("[CONFIG]\nError_box_seconds=1\n");
    // While this object lives, MsgBox calls go through the self-closing boxes, which read their
    // timeout from the transfer's settings.
    const Notifier::Answering boxes(Imprelo::SelfClosingBoxes(transfer));
    const struct {
        int style;
        QMessageBox::Icon icon;
    } icons[] = {
        {Msg::vbExclamation, QMessageBox::Warning},
        {Msg::vbCritical, QMessageBox::Critical},
        {Msg::vbInformation, QMessageBox::Information},
    };
    for (const auto& c : icons) {
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Runs once the modal box's own event loop starts, capturing its text and icon before it
        // closes after one second.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                icon = box->icon();
            }
        });
        // Nobody presses a button, yet the box still returns OK when it closes by itself.
        EXPECT_EQ(MsgBox("Error Connect FTP", c.style, "Error FTP [srv]"), Msg::vbOK);
        EXPECT_EQ(text, "Error Connect FTP");
        EXPECT_EQ(icon, c.icon) << c.style;
    }
}

} // namespace
