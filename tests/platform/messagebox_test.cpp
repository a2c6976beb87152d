#include "platform/messagebox.h"

#include "testenv.h"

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
