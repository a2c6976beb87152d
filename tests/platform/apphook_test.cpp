// The hooks a test puts in place of an outside effect: the newest one of a
// kind answers while it lives, an older one takes over again when it ends,
// whichever order they end in, and kinds do not see each other's hooks.

#include "platform/messagebox.h"
#include "platform/regionalformats.h"

#include <QLocale>

#include <memory>

#include <gtest/gtest.h>

namespace {

int ask()
{
    return MsgBox(QStringLiteral("?"), Msg::vbYesNo);
}

Notifier::Answerer answers(int answer)
{
    return [answer](const MsgBoxCall&) { return answer; };
}

} // namespace

TEST(AppHook, TheNewestAnswersAndTheOlderTakesOverWhenItEnds)
{
    ASSERT_EQ(ask(), Msg::vbYes); // offscreen, none in place: the default button
    {
        const Notifier::Answering outer(answers(Msg::vbNo));
        EXPECT_EQ(ask(), Msg::vbNo);
        {
            const Notifier::Answering inner(answers(Msg::vbCancel));
            EXPECT_EQ(ask(), Msg::vbCancel);
        }
        EXPECT_EQ(ask(), Msg::vbNo);
    }
    EXPECT_EQ(ask(), Msg::vbYes);
}

TEST(AppHook, AnOlderHookEndingFirstLeavesTheNewerInPlace)
{
    auto older = std::make_unique<Notifier::Answering>(answers(Msg::vbNo));
    auto middle = std::make_unique<Notifier::Answering>(answers(Msg::vbAbort));
    const auto newer = std::make_unique<Notifier::Answering>(answers(Msg::vbCancel));
    older.reset();
    EXPECT_EQ(ask(), Msg::vbCancel);
    middle.reset();
    EXPECT_EQ(ask(), Msg::vbCancel);
}

TEST(AppHook, KindsKeepToThemselvesAndAValueHookHoldsItsValue)
{
    const Notifier::Answering boxes(answers(Msg::vbNo));
    EXPECT_EQ(Regional::Override::current(), nullptr);
    {
        const Regional::Override formats(RegionalFormats{QLocale::c(), QStringLiteral("h:mm:ss AP")});
        EXPECT_EQ(Regional::current().longTimeFormat, QStringLiteral("h:mm:ss AP"));
        EXPECT_EQ(ask(), Msg::vbNo);
    }
    EXPECT_EQ(Regional::Override::current(), nullptr);
    EXPECT_EQ(ask(), Msg::vbNo);
}
