// The toolkit's own texts follow the language file a program loads: a French
// file gives French message-box buttons and dialogs, an English one gives
// them back in English, whatever the locale the program runs in.

#include "support/mdllangues.h"

#include "platform/messagebox.h"
#include "platform/toolkittexts.h"
#include "testenv.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// A language file of the given locale, written where a program keeps it.
QString languageFile(int lcid)
{
    const QString path = TestEnv::root() + QStringLiteral("/toolkit_lg%1.txt").arg(lcid);
    TestEnv::writeFile(path, TestEnv::ansi(QStringLiteral("[LANGID]\n1=%1\n[Mess]\nM1=x\n").arg(lcid)));
    return path;
}

// The captions of the Yes and No buttons of a question box, as MsgBox shows it.
QStringList yesNoCaptions()
{
    QMessageBox box;
    Notifier::fillBox(box, MsgBoxCall{QStringLiteral("Quitter ?"), Msg::vbYesNo | Msg::vbQuestion, QStringLiteral("t")});
    return {box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')),
            box.button(QMessageBox::No)->text().remove(QLatin1Char('&'))};
}

class ToolkitLanguage : public ::testing::Test {
protected:
    void TearDown() override { ToolkitTexts::follow(QLocale::English); }
};

} // namespace

TEST_F(ToolkitLanguage, MessageBoxButtonsFollowTheLanguageFileLoaded)
{
    const struct {
        int lcid;
        QStringList buttons;
    } steps[] = {
        {1036, {QStringLiteral("Oui"), QStringLiteral("Non")}},
        {1033, {QStringLiteral("Yes"), QStringLiteral("No")}},
        {2060, {QStringLiteral("Oui"), QStringLiteral("Non")}}, // French (Belgium)
        {1036, {QStringLiteral("Oui"), QStringLiteral("Non")}}, // the same language again
        {0x7F, {QStringLiteral("Yes"), QStringLiteral("No")}},  // a locale the suite does not know
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.lcid);
        const LanguageFile file = LoadLanguageFile(languageFile(s.lcid));
        EXPECT_EQ(GetLanguageText(QStringLiteral("Mess"), QStringLiteral("M1"), QString(), file.text, file.upper), QStringLiteral("x"));
        EXPECT_EQ(yesNoCaptions(), s.buttons);
    }
}

TEST_F(ToolkitLanguage, SaveDialogSpeaksTheLanguageOfTheFile)
{
    (void)LoadLanguageFile(languageFile(1036));
    QFileDialog dialog(nullptr, QString(), TestEnv::root(), QStringLiteral("*.txt"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    QStringList captions;
    for (const QPushButton* b : buttons)
        captions << b->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(captions.contains(QStringLiteral("Enregistrer"))) << captions.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(captions.contains(QStringLiteral("Annuler"))) << captions.join(QLatin1Char('|')).toStdString();
}
