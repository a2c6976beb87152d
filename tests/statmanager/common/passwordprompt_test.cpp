// The password prompt window itself: its layout, the masked box, and what
// Enter, Escape and the frame's close give back.

#include "statmanager/common/frmsaisiepass.h"

#include "support/mcustomicon.h"
#include "support/mdllangues.h"
#include "support/procedur.h"

#include "platform/twips.h"

#include "testenv.h"
#include "textfit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs act on the prompt once it is shown, then returns what saisiePass gave.
QString withPrompt(const std::function<void(QDialog&)>& act)
{
    // A zero-delay single-shot timer runs only once control is back in the event loop, and that is
    // inside saisiePass's modal loop, so the active modal widget is the prompt. An ASSERT failing
    // here leaves the lambda, not the test.
    QTimer::singleShot(0, [act] {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        act(*form);
    });
    // saisiePass blocks until the dialog ends, so every act given here must end it with Enter,
    // Escape, a button or close(); the value it returns is what the test then compares.
    return frmSaisiePass::saisiePass(QStringLiteral("Statistics - Administrator"), QStringLiteral("Password:"),
                                     QStringLiteral("OK"), QStringLiteral("Cancel"));
}

} // namespace

TEST(PasswordPrompt, LaidOutAsDesignedWithAMaskedBox)
{
    // A wait cursor is set first, so the test can check that the prompt shows an arrow while open
    // and puts the wait cursor back after it closes.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString typed = withPrompt([](QDialog& form) {
        EXPECT_EQ(form.objectName(), QStringLiteral("frmSaisiePass"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Statistics - Administrator"));
        // The size is given in twips, and Twips::toPixels turns it into the pixel size the window
        // must have.
        EXPECT_EQ(form.size(), QSize(Twips::toPixels(frmSaisiePass::kWidth), Twips::toPixels(frmSaisiePass::kHeight)));
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblLibPass"))->text(), QStringLiteral("Password:"));
        EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("cmdOK"))->text(), QStringLiteral("OK"));
        EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->text(), QStringLiteral("Cancel"));
        // The OK button's top-left corner sits at 2640 by 720 twips.
        EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("cmdOK"))->geometry().topLeft(),
                  QPoint(Twips::toPixels(2640), Twips::toPixels(720)));
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        auto* box = form.findChild<QLineEdit*>(QStringLiteral("txtPass"));
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(box->text().isEmpty());
        QTest::keyClicks(box, QStringLiteral("s3cret with blanks"));
        // Return accepts the prompt, which gives back the typed text exactly, inner blanks
        // included.
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(typed, QStringLiteral("s3cret with blanks"));
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor); // the pointer as it was
    QApplication::restoreOverrideCursor();
}

TEST(PasswordPrompt, EscapeCancelsAndTheFrameGivesNothing)
{
    // Escape gives "-1" even after text was typed. Closing the frame gives an empty string, and so
    // does OK on an empty box, so the caller cannot tell these two apart.
    EXPECT_EQ(withPrompt([](QDialog& form) {
                  QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("txtPass")), QStringLiteral("abc"));
                  QTest::keyClick(form.findChild<QLineEdit*>(QStringLiteral("txtPass")), Qt::Key_Escape);
              }),
              QStringLiteral("-1"));
    EXPECT_EQ(withPrompt([](QDialog& form) {
                  QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("txtPass")), QStringLiteral("abc"));
                  form.close();
              }),
              QString());
    EXPECT_EQ(withPrompt([](QDialog& form) { form.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); }),
              QStringLiteral("-1"));
    EXPECT_EQ(withPrompt([](QDialog& form) { form.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click(); }),
              QString());
}

TEST(PasswordPrompt, TakesTheProgramIcon)
{
    // A small icon file beside the program.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // The icon must exist beside the program before saisiePass builds the form, because the form
    // looks for it while it is built.
    ASSERT_TRUE(image.save(TestEnv::programDir() + QStringLiteral("/stat16.ico"), "ICO"));
    withPrompt([](QDialog& form) {
        EXPECT_FALSE(form.windowIcon().isNull());
        // The prompt is closed here so that saisiePass returns.
        form.close();
    });
    QFile::remove(TestEnv::programDir() + QStringLiteral("/stat16.ico"));
}

TEST(FormIcon, TargetTakesTheSourcesIcon)
{
    QWidget source;
    QWidget target;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    source.setWindowIcon(QIcon(red));
    // The target takes the source's icon, so the two 16-pixel images compare equal.
    CustomizationSetFrmIcon(&target, &source);
    EXPECT_EQ(target.windowIcon().pixmap(16, 16).toImage(), source.windowIcon().pixmap(16, 16).toImage());
    // With a null source the target keeps the icon it already had.
    CustomizationSetFrmIcon(&target, nullptr); // only a line on the debugger output
    EXPECT_FALSE(target.windowIcon().isNull());
}

TEST(PasswordPrompt, TextsFitInBothLanguages)
{
    for (const char* file : {"ihm_lg00.txt", "ihm_lg01.txt"}) {
        SCOPED_TRACE(file);
        const LanguageFile language = LoadLanguageFile(TestEnv::shipToProgramDir(QLatin1String(file)));
        ASSERT_FALSE(language.text.isEmpty());
        // The timer is armed before each saisiePass call. It checks that no text overflows in the
        // shown prompt, then closes it so the loop can go on to the next language.
        QTimer::singleShot(0, [] {
            QWidget* form = QApplication::activeModalWidget();
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(TextFit::overflowingTexts(form), QStringList());
            form->close();
        });
        // The four texts come from the language file's Stat, Commun and Bouton sections, so the
        // check covers the texts as each language sets them.
        frmSaisiePass::saisiePass(GetUiText(language, QStringLiteral("Stat"), QStringLiteral("B0mi")),
                                  GetUiText(language, QStringLiteral("Commun"), QStringLiteral("Pass")),
                                  GetUiText(language, QStringLiteral("Bouton"), QStringLiteral("OK")),
                                  GetUiText(language, QStringLiteral("Bouton"), QStringLiteral("Annuler")));
    }
}
