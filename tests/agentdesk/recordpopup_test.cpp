// The record pop-up: the installation's script run with the call's values
// (and its errors in one message box), the desktop's own customer window,
// and the site's external application started without a shell.

#include "agentdesk/session/desk.h"
#include "agentdesk/session/deskwindows.h"
#include "agentdesk/records/standins.h"
#include "agentdesk/session/localdatabase.h"
#include "agentdesk/session/mdlmain.h"
#include "agentdesk/session/popupscript.h"
#include "agentdesk/session/recordpopup.h"
#include "agentdesk/session/sessionvalues.h"

#include "platform/ansicodepage.h"
#include "platform/messageloop.h"
#include "freshdatabase.h"
#include "testenv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Each test gets its own Desk, with its windows wired up through DeskWindows. SetUp returns the
// session values to their defaults and removes both script files, so no test inherits another
// test's call or script.
class RecordPopUp : public ::testing::Test {
protected:
    Desk desk;
    // Members are built in the order they are declared, so DeskWindows receives a Desk that has
    // already been constructed.
    DeskWindows windows{desk};

protected:
    void SetUp() override
    {
        // Fresh SessionValues give every test modeRemontee and AppelCourant at their defaults; the
        // mode tests then set only the values they need.
        desk.session = SessionValues();
        // Each test starts from a cleared record of the records windows, so the window counts in
        // ModeZeroOpensTheCustomerWindowOnTheCall start at zero.
        desk.records.standIns().resetAll();
        // Both names are removed because litScript prefers Script.js and falls back to Script.dat.
        // A leftover file of either name would decide which script the next test runs.
        QFile::remove(TestEnv::programDir() + QStringLiteral("/Script.js"));
        QFile::remove(TestEnv::programDir() + QStringLiteral("/Script.dat"));
    }
    // Closes the local database that freshDatabase opens in the mode-zero test, so the next test
    // starts without it.
    void TearDown() override { desk.base.close(); }

    static void script(const QString& name, const QString& text)
    {
        // The text is encoded with TestEnv::ansi, which is the code page litScript reads in. As a
        // result, accented letters such as the "é" in TheScriptFileIsScriptJsElseScriptDat come
        // back unchanged.
        TestEnv::writeFile(TestEnv::programDir() + QLatin1Char('/') + name, TestEnv::ansi(text));
    }

    // The one box that lanceScript showed.
    QString runScript(const QString& code = QStringLiteral("C0042"),
                             const QString& caller = QStringLiteral("0612345678"))
    {
        // The recorder is created before the run, so it catches every box lanceScript shows. Any
        // count other than one is returned as text such as "2 boxes", which can never equal an
        // expected prompt, so the failure message shows how many boxes appeared.
        MessageBoxScript boxes;
        lanceScript(desk.script, desk.files, code, caller);
        if (boxes.shown().size() != 1)
            return QStringLiteral("%1 boxes").arg(boxes.shown().size());
        return boxes.shown().first().prompt;
    }
};

TEST_F(RecordPopUp, TheScriptFileIsScriptJsElseScriptDat)
{
    // With neither file in the program folder, the read yields an empty string.
    EXPECT_EQ(litScript(), QString());
    script(QStringLiteral("Script.dat"), QStringLiteral("// dat\n"));
    // The script is written with "\n" and read back with "\r\n", so litScript gives its lines CR
    // LF endings.
    EXPECT_EQ(litScript(), QStringLiteral("// dat\r\n"));
    // Script.dat is still on disk at this point, so the new text read back shows that Script.js
    // wins when both files exist.
    script(QStringLiteral("Script.js"), QStringLiteral("// fiche éditée\n"));
    EXPECT_EQ(litScript(), QStringLiteral("// fiche éditée\r\n")); // read in the ANSI code page
}

TEST_F(RecordPopUp, MainRunsWithTheCustomerCodeAndTheCaller)
{
    // Main receives the customer code first and the caller second. The three MsgBox arguments
    // become the prompt, style and title of the one recorded box.
    script(QStringLiteral("Script.js"), QStringLiteral("function Main(code, caller) {\n"
                                                       "  MsgBox('fiche ' + code + ' / ' + caller, 64, 'CRM');\n"
                                                       "}\n"));
    MessageBoxScript boxes;
    lanceScript(desk.script, desk.files, QStringLiteral("C0042"), QStringLiteral("0612345678"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("fiche C0042 / 0612345678"));
    EXPECT_EQ(boxes.shown()[0].style, 64);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("CRM"));
}

TEST_F(RecordPopUp, EachRunStartsFromAFreshScript)
{
    // The script counts its own loads in a global variable. Two runs that both show "run 1" prove
    // that each lanceScript call starts a new script context and keeps no globals from the
    // previous run.
    script(QStringLiteral("Script.js"), QStringLiteral("var runs = (typeof runs === 'undefined') ? 1 : runs + 1;\n"
                                                       "function Main(code, caller) { MsgBox('run ' + runs); }\n"));
    EXPECT_EQ(runScript(), QStringLiteral("run 1"));
    EXPECT_EQ(runScript(), QStringLiteral("run 1"));
}

TEST_F(RecordPopUp, ScriptErrorsShowLineNumberAndDescription)
{
    const struct {
        const char* what;
        QString file; // "" for no script at all
        QString shown;
    } cases[] = {
        {"no script file", QString(), QStringLiteral("0(0) ReferenceError: Main is not defined")},
        {"no Main", QStringLiteral("function Other() {}\n"), QStringLiteral("0(0) ReferenceError: Main is not defined")},
        {"Main is no procedure", QStringLiteral("var Main = 3;\n"), QStringLiteral("0(0) TypeError: Main is not a function")},
        {"an error without a number", QStringLiteral("function Main(code, caller) {\n  undefinedThing();\n}\n"),
         QStringLiteral("2(0) ReferenceError: undefinedThing is not defined")},
        {"an error with a number and a description",
         QStringLiteral("function Main(code, caller) {\n\n  var e = new Error('x'); e.number = 13;\n"
                        "  e.description = 'Type mismatch'; throw e;\n}\n"),
         QStringLiteral("3(13) Type mismatch")},
        {"a thrown value that is no error", QStringLiteral("function Main() { throw 'stop'; }\n"), QStringLiteral("0(0) stop")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is removed on every round, so a case that writes nothing really runs without a
        // script. No Script.dat exists in this test that could take its place.
        QFile::remove(TestEnv::programDir() + QStringLiteral("/Script.js"));
        if (!c.file.isNull())
            script(QStringLiteral("Script.js"), c.file);
        EXPECT_EQ(runScript(), c.shown);
    }
}

TEST_F(RecordPopUp, ASyntaxErrorIsShownWithItsLine)
{
    script(QStringLiteral("Script.js"), QStringLiteral("function Main(code, caller) {\n  var = 1;\n}\n"));
    const QString shown = runScript();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("2(0) SyntaxError"))) << shown.toStdString();
}

// In mode 0, each popUpCustomerRecord call opens the desktop's customer window. With a caller, the
// window receives one fiche; with the call cleared, the window is only shown. Without the local
// database, no window opens at all.
TEST_F(RecordPopUp, ModeZeroOpensTheCustomerWindowOnTheCall)
{
    // Mode 0 needs the local database, as the end of this test shows, so one is created first.
    freshDatabase(desk);

    desk.session.modeRemontee = 0;
    desk.session.AppelCourant.numAppelant = QStringLiteral("0612345678");
    popUpCustomerRecord(desk);
    desk.session.AppelCourant.clear();
    popUpCustomerRecord(desk);
    // Every call that opens a window adds one entry to this list, so its size counts the openings:
    // two here, and still two after the database is gone.
    const auto& windows = desk.records.standIns().customers();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0]->fiches, (QList<QPair<QString, QString>>{{QString(), QStringLiteral("0612345678")}}));
    EXPECT_EQ(windows[1]->shown, 1);

    // Without the local database no window opens.
    desk.base.close();
    // The connection is closed and the file is also deleted, so neither an open handle nor the
    // file on disk can satisfy the database check.
    QFile::remove(desk.start.cheminBase);
    popUpCustomerRecord(desk);
    EXPECT_EQ(desk.records.standIns().customers().size(), 2u);
}

TEST_F(RecordPopUp, ModeOneRunsTheScript)
{
    // This script goes into Script.dat only, so mode 1 also relies on the fallback. Main receives
    // codeClient and numAppelant, giving "C7|0102".
    script(QStringLiteral("Script.dat"), QStringLiteral("function Main(code, caller) { MsgBox(code + '|' + caller); }\n"));
    desk.session.modeRemontee = 1;
    desk.session.AppelCourant.codeClient = QStringLiteral("C7");
    desk.session.AppelCourant.numAppelant = QStringLiteral("0102");
    MessageBoxScript boxes;
    popUpCustomerRecord(desk);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("C7|0102"));
}

// recordApplicationArguments returns one list element per value, tagged "/1:", "/2:" and "/3:". An
// empty called number still produces "/2:" when the other values are present. With both caller and
// code empty, the list is empty even though the called number is "3900".
TEST(RecordApplication, TheCallsValuesAreSeparateArguments)
{
    const struct {
        QString caller, called, code;
        QStringList arguments;
    } cases[] = {
        {QStringLiteral("0612345678"), QStringLiteral("3900"), QStringLiteral("C0042"),
         {QStringLiteral("/1:0612345678"), QStringLiteral("/2:3900"), QStringLiteral("/3:C0042")}},
        // A caller, no called number, a code: "/2:" stays empty.
        {QStringLiteral("0612345678"), QString(), QStringLiteral("C0042"),
         {QStringLiteral("/1:0612345678"), QStringLiteral("/2:"), QStringLiteral("/3:C0042")}},
        // Blanks and quotes stay inside their argument.
        {QStringLiteral("06 12 \"34\""), QString(), QStringLiteral("A; rm -rf ~"),
         {QStringLiteral("/1:06 12 \"34\""), QStringLiteral("/2:"), QStringLiteral("/3:A; rm -rf ~")}},
        // Neither caller nor code: the program alone.
        {QString(), QStringLiteral("3900"), QString(), {}},
    };
    // Each value is compared as a whole list element, so blanks, quotes and the semicolon stay
    // inside their own argument instead of splitting it.
    for (const auto& c : cases)
        EXPECT_EQ(recordApplicationArguments(c.caller, c.called, c.code), c.arguments);
}

TEST(RecordApplication, ModeTwoStartsTheProgramWithItsArgumentsOnlyWhenItExists)
{
    Desk desk;
    DeskWindows windows{desk};
    // This test builds its own Desk and windows, because it uses the free test macro TEST rather
    // than the fixture.
    desk.session = SessionValues();
    // A program that writes down its arguments, one a line.
    const QString out = TestEnv::root() + QStringLiteral("/argv.txt");
    const QString program = TestEnv::root() + QStringLiteral("/crm-record");
    QFile::remove(out);
    // The script writes to a ".part" file first and then renames it. The output file therefore
    // appears only once it is complete, and the PumpUntil below never reads half of it.
    TestEnv::writeFile(program, QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"%1.part\"\n"
                                               "mv \"%1.part\" \"%1\"\n").arg(out).toUtf8());
    // The owner-execute bit lets the system run the "#!/bin/sh" file directly as a program.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    desk.session.modeRemontee = 2;
    // The path is padded with blanks, yet the program still runs, so popUpCustomerRecord drops the
    // surrounding blanks of appliRemontee before starting it.
    desk.session.appliRemontee = QStringLiteral("  ") + program + QStringLiteral(" ");
    desk.session.AppelCourant.numAppelant = QStringLiteral("0612345678");
    // A quote and "$(id)" come back unchanged in the output file, so no shell expanded the
    // arguments.
    desk.session.AppelCourant.codeClient = QStringLiteral("C'42 $(id)");
    popUpCustomerRecord(desk);
    // The program runs on its own, so the loop pumps events for up to 10 seconds until the output
    // file exists.
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return QFile::exists(out); }, 10000));
    EXPECT_EQ(QString::fromUtf8(TestEnv::readFile(out)),
              QStringLiteral("/1:0612345678\n/2:\n/3:C'42 $(id)\n"));

    // A program that does not exist is not started, and nothing fails.
    EXPECT_FALSE(startRecordApplication(TestEnv::root() + QStringLiteral("/missing-crm"), {}));
    // A bare name that is not found on the search path returns false, just as the missing absolute
    // path above does.
    EXPECT_FALSE(startRecordApplication(QStringLiteral("no-such-record-program-here"), {}));
    // An empty program name also returns false instead of starting anything.
    EXPECT_FALSE(startRecordApplication(QString(), {}));
    // A program named without a folder is looked for on the search path.
    EXPECT_TRUE(startRecordApplication(QStringLiteral("true"), {}));
}

} // namespace
