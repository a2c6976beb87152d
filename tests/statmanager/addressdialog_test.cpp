// The address dialog of the manager's start-up and the language choice it
// shares with the configuration window: the languages offered, what OK,
// Cancel and the frame's close give, what is written, and the switch with
// its fallback and help steps.

#include "languagefixture.h"

#include "statmanager/cmblangue.h"
#include "statmanager/frmsaisieip.h"
#include "statmanager/common/statconfig.h"

#include "platform/messageloop.h"
#include "platform/twips.h"

#include "textfit.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace StatTest;

namespace {

enum class Close { Ok, Enter, Cancel, Escape, Frame };

// Runs act on the dialog once it has the focus in its address box, then
// returns when the dialog has closed.
void withDialog(ManagerSettings& settings, const QString& address, const std::function<void(QDialog&)>& act)
{
    // A zero-delay timer runs act once saisieIP's modal loop has started. The call below returns
    // only when the dialog has closed.
    QTimer::singleShot(0, [act] {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        auto* box = form->findChild<QLineEdit*>(QStringLiteral("txtIP"));
        // The loop waits up to 5000 ms for the focus, with the whole address selected.
        const bool focused = MessageLoop::PumpUntil([box] { return box->hasFocus() && box->selectedText() == box->text(); }, 5000);
        EXPECT_TRUE(focused) << "the address box has the focus, its text selected";
        act(*form);
    });
    frmSaisieIP::saisieIP(settings, address);
}

void close(QDialog& form, Close how)
{
    auto* box = form.findChild<QLineEdit*>(QStringLiteral("txtIP"));
    switch (how) {
    case Close::Ok: form.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click(); break;
    case Close::Enter: QTest::keyClick(box, Qt::Key_Return); break;
    case Close::Cancel: form.findChild<QPushButton*>(QStringLiteral("cmdEchap"))->click(); break;
    case Close::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
    // The frame's close goes through close() with no button.
    case Close::Frame: form.close(); break;
    }
}

struct DialogCase {
    const char* what;
    QList<int> files;       // language files beside the program
    QString language;       // the language in use
    // An empty value leaves the list's preselection as it is.
    std::optional<int> choose; // the position picked in the list
    std::optional<QString> typed; // typed into the address box (the proposed one is selected)
    Close close;
    // What the list offered and selected.
    QStringList names;
    // -1 means that no entry was selected.
    int selected;
    // What came back.
    QString entered;
    QString langue;          // [CONFIG] "Langue" afterwards; "<none>": not written
    // This is the settings' language afterwards, which can differ from the value written.
    QString language_;
    int languageFile;        // the language file's number afterwards
    QString cancelText;      // [Bouton] "Annuler" afterwards
};

const QString kSaved = QStringLiteral("10.1.1.1");
const QString kNone = QStringLiteral("<none>");

// Each case lists its files, language, actions and exit, followed by what the list offered and
// what was kept or written.
const DialogCase kDialogCases[] = {
    {"files 00 and 02, language 2: two entries, the second selected; OK at once keeps the server and writes nothing",
     {kFrench, kGerman}, "2", {}, {}, Close::Ok, {"Français", "Deutsch"}, 1, kSaved, kNone, "2", 2, "Abbrechen"},
    {"an all-blank address after choosing language 2: no address, and the language switched and written",
     {kFrench, kGerman}, "0", 1, QStringLiteral("    "), Close::Ok, {"Français", "Deutsch"}, 0, "", "2", "2", 2,
     "Abbrechen"},
    {"03 names itself too late: not listed, nothing selected, and OK switches to 0",
     {kFrench, kLateName}, "3", {}, {}, Close::Ok, {"Français"}, -1, kSaved, "0", "0", 0, "Annuler"},
    {"no language file at all: OK switches to 0", {}, "1", {}, {}, Close::Ok, {}, -1, kSaved, "0", "0", 0, "*"},
    {"only 00 in use: one entry, selected; Enter changes nothing about the language", {kFrench}, "0", {}, {},
     Close::Enter, {"Français"}, 0, kSaved, kNone, "0", 0, "Annuler"},
    {"blanks around the address are removed", {kFrench, kEnglish}, "1", {}, QStringLiteral("  stats.lan  "),
     Close::Ok, {"Français", "English"}, 1, "stats.lan", kNone, "1", 1, "Cancel"},
    {"any other text comes back as typed", {kFrench, kEnglish}, "1", {}, QStringLiteral("no host@all"), Close::Enter,
     {"Français", "English"}, 1, "no host@all", kNone, "1", 1, "Cancel"},
    {"Cancel after choosing another language writes nothing", {kFrench, kEnglish}, "1", 0, QStringLiteral("10.2.2.2"),
     Close::Cancel, {"Français", "English"}, 1, "", kNone, "1", 1, "Cancel"},
    {"Escape is Cancel", {kFrench, kEnglish}, "1", 0, {}, Close::Escape, {"Français", "English"}, 1, "", kNone, "1", 1,
     "Cancel"},
    {"the frame's close is Cancel", {kFrench, kEnglish}, "0", 1, {}, Close::Frame, {"Français", "English"}, 0, "",
     kNone, "0", 0, "Annuler"},
};

} // namespace

class AddressDialog : public LanguageTest {};

TEST_F(AddressDialog, OfferedLanguagesAndWhatEachWayOutGives)
{
    for (const DialogCase& c : kDialogCases) {
        SCOPED_TRACE(c.what);
        // The program folder and the user file are emptied for each case, so language files from
        // earlier cases do not carry over.
        clearProgramFolder();
        QFile::remove(userConfig());
        for (const int n : c.files)
            putLanguageFile(n);
        runningIn(c.language);
        // The address is cleared, so that a Cancel leaves it empty rather than stale.
        settings.enteredAddress.clear();

        QStringList names;
        // -2 is no combo index, so it shows up if the callback never ran.
        int selected = -2;
        withDialog(settings, kSaved, [&](QDialog& form) {
            auto* list = form.findChild<QComboBox*>(QStringLiteral("cmbLangue"));
            for (int i = 0; i < list->count(); ++i)
                names << list->itemText(i);
            selected = list->currentIndex();
            if (c.choose)
                list->setCurrentIndex(*c.choose);
            if (c.typed)
                QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("txtIP")), *c.typed);
            close(form, c.close);
        });

        EXPECT_EQ(names, c.names);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(settings.enteredAddress, c.entered);
        EXPECT_EQ(readLangue(), c.langue);
        EXPECT_EQ(settings.language, c.language_);
        // The language file is compared through LanguageFileOf, with the number in the case.
        EXPECT_EQ(settings.languageFile, LanguageFileOf(QString::number(c.languageFile)));
        EXPECT_EQ(GetUiText(settings.texts, QStringLiteral("Bouton"), QStringLiteral("Annuler")), c.cancelText);
        // The help file is the start-up's to choose.
        EXPECT_TRUE(settings.helpFile.isEmpty());
    }
}

TEST_F(AddressDialog, TheLanguageInUseIsNeitherWrittenNorReloaded)
{
    putLanguageFile(kFrench);
    putLanguageFile(kEnglish);
    runningIn(QStringLiteral("1"));
    withDialog(settings, QString(), [this](QDialog& form) {
        auto* list = form.findChild<QComboBox*>(QStringLiteral("cmbLangue"));
        // Switching away and back to the language in use counts as no change.
        list->setCurrentIndex(0);
        list->setCurrentIndex(1); // back to the language in use
        // Marker texts show whether OK reloaded the language's texts; they survive because it did
        // not.
        settings.texts.text = settings.texts.upper = QStringLiteral("(as loaded)");
        close(form, Close::Ok);
    });
    EXPECT_EQ(readLangue(), kNone);
    EXPECT_EQ(settings.texts.text, QStringLiteral("(as loaded)"));
}

TEST_F(AddressDialog, LaidOutWithItsTextsAndTheProgramIcon)
{
    putLanguageFile(kFrench);
    putLanguageFile(kEnglish);
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // A 32-pixel red icon is written beside the program, so the window icon can be checked.
    ASSERT_TRUE(image.save(programFile(QStringLiteral("stat16.ico")), "ICO"));
    runningIn(QStringLiteral("1"));
    withDialog(settings, kSaved, [](QDialog& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Q.R.N Statistics"));
        // The dialog's size is its twip constants converted to pixels.
        EXPECT_EQ(form.size(), QSize(Twips::toPixels(frmSaisieIP::kWidth), Twips::toPixels(frmSaisieIP::kHeight)));
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblIP"))->text(), QStringLiteral("Server address :"));
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblLangues"))->text(), QStringLiteral("Language :"));
        EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("cmdOK"))->text(), QStringLiteral("OK"));
        EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("cmdEchap"))->text(), QStringLiteral("Cancel"));
        // The fields in the frame; OK, then Cancel, under it at the right.
        auto* frame = form.findChild<QGroupBox*>(QStringLiteral("Frame1"));
        for (const char* field : {"lblIP", "txtIP", "lblLangues", "cmbLangue"})
            EXPECT_EQ(form.findChild<QWidget*>(QLatin1String(field))->parentWidget(), frame) << field;
        const QRect ok = form.findChild<QPushButton*>(QStringLiteral("cmdOK"))->geometry();
        const QRect cancel = form.findChild<QPushButton*>(QStringLiteral("cmdEchap"))->geometry();
        EXPECT_GT(ok.top(), frame->geometry().bottom());
        EXPECT_LT(ok.right(), cancel.left());
        EXPECT_FALSE(form.windowIcon().isNull());
        // A click elsewhere and back: the box's text is selected again.
        auto* box = form.findChild<QLineEdit*>(QStringLiteral("txtIP"));
        // Moving the focus away, deselecting and clicking back selects the whole address again.
        form.findChild<QComboBox*>(QStringLiteral("cmbLangue"))->setFocus();
        box->deselect();
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_TRUE(MessageLoop::PumpUntil([box] { return box->selectedText() == kSaved; }, 5000));
        form.close();
    });
    QFile::remove(programFile(QStringLiteral("stat16.ico")));
}

TEST_F(AddressDialog, TextsFitInBothLanguages)
{
    putLanguageFile(kFrench);
    putLanguageFile(kEnglish);
    for (const char* language : {"0", "1"}) {
        SCOPED_TRACE(language);
        runningIn(QLatin1String(language));
        // A long address fills the box, so it is measured too.
        withDialog(settings, QStringLiteral("statistics-server.example.lan"), [](QDialog& form) {
            EXPECT_EQ(TextFit::overflowingTexts(&form), QStringList());
            form.close();
        });
    }
}

// The start-up with the real dialog: what it chose decides the data source,
// and the windows after it speak the new language.
TEST_F(AddressDialog, StartUpFollowsTheDialog)
{
    struct Windows : RecordingWindows {
        QString splashText;
        void showAddressDialog(ManagerSettings& s, const QString& address) override
        {
            shown << QStringLiteral("dialog:") + address;
            withDialog(s, address, [](QDialog& form) {
                // The third entry is chosen. The single space replaces the selected address, which
                // leaves a blank entry.
                form.findChild<QComboBox*>(QStringLiteral("cmbLangue"))->setCurrentIndex(2);
                QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("txtIP")), QStringLiteral(" "));
                close(form, Close::Ok);
            });
        }
        void showSplash(ManagerSettings& s) override
        {
            splashText = GetUiText(s.texts, QStringLiteral("Bouton"), QStringLiteral("Annuler"));
            RecordingWindows::showSplash(s);
        }
    } dialogWindows;
    for (const int n : {kFrench, kEnglish, kGerman})
        putLanguageFile(n);
    TestEnv::writeFile(programFile(QStringLiteral("Sta_Hp00.chm")), "help");
    TestEnv::writeFile(programFile(QStringLiteral("Sta_Hp02.chm")), "Hilfe");
    setConfig("NET", "Server_name", kSaved);
    setConfig("CONFIG", "Langue", QStringLiteral("1"));

    Demarrage startup(settings, dialogWindows);
    // The blank entry puts the start-up in local mode with no FTP host. The language is switched
    // to 2, and its texts and help file are used.
    EXPECT_EQ(startup.Main(QStringLiteral("/HTTP:0")), StartupOutcome::MainMenuShown);

    EXPECT_EQ(dialogWindows.shown, QStringList({"dialog:" + kSaved, "splash", "menu"}));
    EXPECT_TRUE(settings.localMode);
    EXPECT_TRUE(settings.transfer->TransferSettings.ftpHost.isEmpty());
    EXPECT_EQ(readLangue(), QStringLiteral("2"));
    EXPECT_EQ(settings.language, QStringLiteral("2"));
    EXPECT_EQ(dialogWindows.splashText, QStringLiteral("Abbrechen"));
    EXPECT_EQ(settings.helpFile, programFile(QStringLiteral("Sta_Hp02.chm")));
    // The saved address stays for the next start.
    EXPECT_EQ(ReadConfigValue(settings.configFile, QStringLiteral("NET"), QStringLiteral("Server_name"), QString()), kSaved);
}

class LanguageSwitch : public LanguageTest {};

// The configuration window's switch: with the fallback and help steps.
TEST_F(LanguageSwitch, FallsBackToLanguage00AndChoosesTheHelpFile)
{
    const struct {
        const char* what;
        int chosen;
        QStringList helpFiles;
        bool deleteChosenFile;
        QString language;
        int languageFile;
        QString helpFile;
        int helpAvailable;
        QString cancelText;
    } cases[] = {
        {"1 with its help file", 1, {"Sta_Hp00.chm", "Sta_Hp01.chm"}, false, "1", 1, "Sta_Hp01.chm", 1, "Cancel"},
        {"1 without its help file: 00's, keeping the language", 1, {"Sta_Hp00.chm"}, false, "1", 1, "Sta_Hp00.chm", 1,
         "Cancel"},
        {"no help file at all", 1, {}, false, "1", 1, "Sta_Hp00.chm", 0, "Cancel"},
        {"the chosen file deleted before OK: 00 with language 0", 2, {"Sta_Hp00.chm", "Sta_Hp02.chm"}, true, "0", 0,
         "Sta_Hp00.chm", 1, "Annuler"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearProgramFolder();
        QFile::remove(userConfig());
        for (const int n : {kFrench, kEnglish, kGerman})
            putLanguageFile(n);
        for (const QString& help : c.helpFiles)
            TestEnv::writeFile(programFile(help), "help");
        runningIn(QStringLiteral("0"));
        // The chosen number is looked up in the list's numbers and passed in by its position.
        const LanguageList list = FillLanguageList(settings.language);
        const int number = SelectedLanguageNumber(list, int(list.numbers.indexOf(QString::number(c.chosen))));
        // Deleting the chosen file after the choice makes the switch fall back to file 00 with
        // language 0.
        if (c.deleteChosenFile)
            QFile::remove(LanguageFileOf(QString::number(c.chosen)));

        // With true, the choice is written to the user's file, even when it then falls back.
        EXPECT_TRUE(ConfirmLanguage(settings, number, true));

        EXPECT_EQ(readLangue(), QString::number(c.chosen)); // the number chosen, whatever the fallback
        EXPECT_EQ(settings.language, c.language);
        EXPECT_EQ(settings.languageFile, LanguageFileOf(QString::number(c.languageFile)));
        EXPECT_EQ(settings.helpFile, programFile(c.helpFile));
        EXPECT_EQ(settings.helpAvailable, c.helpAvailable);
        EXPECT_EQ(GetUiText(settings.texts, QStringLiteral("Bouton"), QStringLiteral("Annuler")), c.cancelText);
    }
}

TEST_F(LanguageSwitch, ATypedTextSelectsNothingAndReadsAsLanguage0)
{
    putLanguageFile(kFrench);
    putLanguageFile(kEnglish);
    runningIn(QStringLiteral("1"));
    QComboBox box;
    // An editable box lets text that is no entry be typed in.
    box.setEditable(true);
    LanguageCombo languages(&box);
    languages.FillLanguageList(settings.language);
    EXPECT_EQ(languages.selectedIndex(), 1);
    EXPECT_EQ(languages.SelectedLanguageNumber(), 1);

    box.show();
    box.lineEdit()->selectAll();
    // The typed word replaces the selected text. It adds no entry and leaves nothing selected, so
    // it reads as 0.
    QTest::keyClicks(box.lineEdit(), QStringLiteral("Klingon"));
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box.count(), 2); // the typed text is no entry
    EXPECT_EQ(languages.selectedIndex(), -1);
    EXPECT_EQ(languages.SelectedLanguageNumber(), 0);
    EXPECT_TRUE(ConfirmLanguage(settings, languages.SelectedLanguageNumber(), true));
    EXPECT_EQ(readLangue(), QStringLiteral("0"));
    EXPECT_EQ(settings.language, QStringLiteral("0"));

    // A position outside the list reads as 0 too.
    EXPECT_EQ(SelectedLanguageNumber(languages.list(), 7), 0);
}

TEST_F(LanguageSwitch, NothingIsWrittenIntoTheProgramFoldersSettingsFile)
{
    putLanguageFile(kFrench);
    putLanguageFile(kEnglish);
    runningIn(QStringLiteral("0"));
    const QByteArray seed = TestEnv::ansi(QStringLiteral("[CONFIG]\nLangue=0\n"));
    TestEnv::writeFile(programFile(QStringLiteral("config.ini")), seed);
    settings.configFile = programFile(QStringLiteral("config.ini"));
    // With false, the language is switched in the settings, but the program folder's file stays
    // byte for byte as seeded.
    EXPECT_TRUE(ConfirmLanguage(settings, 1, false));
    EXPECT_EQ(settings.language, QStringLiteral("1"));
    EXPECT_EQ(TestEnv::readFile(settings.configFile), seed);
}
