// The platform state the program makes: a stand-in's part is made once and
// kept, and the code page it holds is read and used from several threads at
// once while the windows' thread puts hooks in place and ends them.

#include "platform/ansicodepage.h"
#include "platform/messagebox.h"
#include "platform/platformstate.h"

#include "testenv.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Tally {
    int value = 0;
};

} // namespace

TEST(PlatformState, APartIsMadeAtItsFirstUseAndKeptAfter)
{
    PlatformState& platform = TestEnv::platform();
    EXPECT_EQ(PlatformState::current(), &platform);
    Tally& first = platform.part<Tally>();
    first.value = 7;
    Tally& again = platform.part<Tally>();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.value, 7);
}

TEST(PlatformState, ThreadsConvertAtOnceWhileHooksComeAndGo)
{
    PlatformState& platform = TestEnv::platform();
    const QString saved = platform.codePage();
    platform.setCodePage(QStringLiteral("CP1251"));

    // The process's code page and a two-byte one, in several threads at once.
    const struct {
        QString codePage; // empty: the process's
        QByteArray bytes;
        QString text;
    } cases[] = {
        {QString(), QByteArray("\xC6\xE8\xE2", 3), QStringLiteral("Жив")},
        {QStringLiteral("CP936"), QByteArray("\xC4\xE3\xBA\xC3", 4), QStringLiteral("你好")},
    };
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                for (const auto& c : cases) {
                    const QString text = c.codePage.isEmpty() ? AnsiCodePage::decode(c.bytes)
                                                              : AnsiCodePage::decodeWith(c.codePage, c.bytes);
                    if (text != c.text)
                        ++wrong;
                }
                if (AnsiCodePage::encode(cases[0].text) != cases[0].bytes
                    || AnsiCodePage::encodeWith(cases[1].codePage, cases[1].text) != cases[1].bytes)
                    ++wrong;
            }
        });
    }
    for (int i = 0; i < 2000; ++i) {
        const Notifier::Answering answering([](const MsgBoxCall&) { return Msg::vbNo; });
        EXPECT_EQ(MsgBox(QStringLiteral("?"), Msg::vbYesNo), Msg::vbNo);
    }
    for (std::thread& t : threads)
        t.join();
    platform.setCodePage(saved);
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(AnsiCodePage::systemCodePage(), saved);
}
