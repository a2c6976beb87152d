#include "platform/messagebox.h"

#include "testenv.h"

#include <QPushButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

TEST(MessageBox, TestsAnswerAndReadEveryBox)
{
    MessageBoxScript script({Msg::vbNo});
    EXPECT_EQ(MsgBox(QStringLiteral("Quit?"), Msg::vbYesNo | Msg::vbQuestion, QStringLiteral("Tav")), Msg::vbNo);
    EXPECT_EQ(MsgBox(QStringLiteral("Done")), Msg::vbOK); // script ran out: the default button
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].prompt, QStringLiteral("Quit?"));
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Tav"));
    EXPECT_EQ(script.shown()[0].style, Msg::vbYesNo | Msg::vbQuestion);
}

TEST(MessageBox, DefaultButtonFollowsTheStyle)
{
    EXPECT_EQ(Notifier::defaultAnswer(Msg::vbYesNo), Msg::vbYes);
    EXPECT_EQ(Notifier::defaultAnswer(Msg::vbYesNo | Msg::vbDefaultButton2), Msg::vbNo);
    EXPECT_EQ(Notifier::defaultAnswer(Msg::vbYesNoCancel | Msg::vbDefaultButton3), Msg::vbCancel);
    EXPECT_EQ(Notifier::defaultAnswer(Msg::vbOKOnly | Msg::vbDefaultButton2), Msg::vbOK);
    EXPECT_EQ(Notifier::defaultAnswer(Msg::vbRetryCancel | Msg::vbCritical), Msg::vbRetry);
}

TEST(MessageBox, OffscreenWithoutAScriptNeverWaits)
{
    EXPECT_EQ(MsgBox(QStringLiteral("x"), Msg::vbOKCancel | Msg::vbDefaultButton2), Msg::vbCancel);
}

// A box the user answers closes itself and nothing else: it is never taken
// for the program's last window, whatever windows the program shows (a
// program may run with its own windows hidden, in the tray). Needs a real
// display: on the offscreen platform no box is shown.
TEST(MessageBox, AnsweringABoxNeverEndsTheProgram)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "no box is shown on the offscreen platform";
    bool dernier = false;
    const QMetaObject::Connection c =
        QObject::connect(qApp, &QGuiApplication::lastWindowClosed, qApp, [&dernier] { dernier = true; });
    // The user: presses the box's default button once it is up.
    QTimer utilisateur;
    utilisateur.setInterval(10);
    QObject::connect(&utilisateur, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->defaultButton())
            box->defaultButton()->click();
    });
    utilisateur.start();
    int reponse = 0;
    QTimer::singleShot(0, qApp, [&reponse] {
        reponse = MsgBox(QStringLiteral("Saved"), Msg::vbOKOnly | Msg::vbInformation, QStringLiteral("Tav"));
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    });
    QCoreApplication::exec();
    QObject::disconnect(c);
    EXPECT_EQ(reponse, Msg::vbOK);
    EXPECT_FALSE(dernier);
}

// A box with a short text is as wide as its title needs, so that the title
// bar does not cut "Error FTP [127.0.0.1]" down to its ends.
TEST(MessageBox, ABoxIsAsWideAsItsTitle)
{
    const struct {
        const char* prompt;
        const char* title;
    } cases[] = {
        {"Error Connect FTP", "Error FTP [127.0.0.1]"},
        {"Ok", "Statistiques - Serveur statistiques.exemple.lan injoignable"},
    };
    for (const auto& c : cases) {
        QMessageBox box;
        Notifier::fillBox(box, MsgBoxCall{QString::fromUtf8(c.prompt), Msg::vbExclamation, QString::fromUtf8(c.title)});
        box.show();
        EXPECT_GE(box.width(), QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + 100) << c.title;
        box.hide();
    }
}
