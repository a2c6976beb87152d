/*
 * Tests conversion between byte strings and text in named Windows code pages. It covers decoding
 * and encoding with an explicit page, the "?" written for characters a page cannot hold, the
 * failure flag for an unknown page name, the mapping from locale identifiers to page names, and
 * the plain decode and encode that follow whichever system page the test platform sets.
 */
#include "platform/ansicodepage.h"

#include "testenv.h"

#include <gtest/gtest.h>

TEST(AnsiCodePage, RoundTripsWindows1252IncludingUndefinedBytes)
{
    // The length is passed so the QByteArray takes exactly the eight bytes listed, rather than
    // stopping at the first zero byte.
    const QByteArray bytes("\x80\x81\xE9t\xE9 \x9D\xFF", 8);
    const QString text = AnsiCodePage::decodeWith(QStringLiteral("CP1252"), bytes);
    EXPECT_EQ(text.at(0), QChar(0x20AC));     // euro sign
    EXPECT_EQ(text.at(1), QChar(0x81));       // undefined: the character of the same number
    EXPECT_EQ(text.mid(2, 3), QStringLiteral("été"));
    // The round trip includes the bytes the page leaves undefined. Encoding must give back the
    // same byte for each same-numbered character that decoding produced.
    EXPECT_EQ(AnsiCodePage::encodeWith(QStringLiteral("CP1252"), text), bytes);
}

TEST(AnsiCodePage, CharactersTheCodePageLacksBecomeQuestionMarks)
{
    EXPECT_EQ(AnsiCodePage::encodeWith(QStringLiteral("CP1252"), QStringLiteral("aЖb")), QByteArray("a?b"));
    // Each page turns only its own missing characters into "?", so the same letter can pass
    // through one page and not another.
    EXPECT_EQ(AnsiCodePage::encodeWith(QStringLiteral("CP1251"), QStringLiteral("Жé")), QByteArray("\xC6?"));
}

TEST(AnsiCodePage, UnknownCodePageIsReported)
{
    // ok is set to true before each call, so a false afterwards can only have been written by that
    // call.
    bool ok = true;
    AnsiCodePage::decodeWith(QStringLiteral("NO-SUCH-PAGE"), QByteArray("\xE9"), &ok);
    EXPECT_FALSE(ok);
    ok = true;
    AnsiCodePage::encodeWith(QStringLiteral("NO-SUCH-PAGE"), QStringLiteral("é"), &ok);
    EXPECT_FALSE(ok);
}

TEST(AnsiCodePage, LocaleIdentifiersMapToTheirCodePages)
{
    const struct {
        int lcid;
        const char* codePage;
    } cases[] = {
        {1036, "CP1252"}, {1033, "CP1252"}, {2060, "CP1252"}, {1031, "CP1252"}, {1049, "CP1251"},
        {1029, "CP1250"}, {1032, "CP1253"}, {1055, "CP1254"}, {1037, "CP1255"}, {1025, "CP1256"},
        {1061, "CP1257"}, {1066, "CP1258"}, {1054, "CP874"},  {1041, "CP932"},  {1042, "CP949"},
        {2052, "CP936"},  {4100, "CP936"},  {1028, "CP950"},  {3076, "CP950"},  {5124, "CP950"},
        {31748, "CP950"}, {3098, "CP1251"}, {1050, "CP1250"}, {0x7F, ""},
    };
    // An identifier with no page expects an empty name, not a default page.
    for (const auto& c : cases)
        EXPECT_EQ(AnsiCodePage::codePageOfLocale(c.lcid), QLatin1String(c.codePage)) << c.lcid;
}

TEST(AnsiCodePage, SystemCodePageCanBeChanged)
{
    const QString before = AnsiCodePage::systemCodePage();
    // The earlier page is saved before the switch and restored after it. The final check shows the
    // same byte decoding differently once that page is back. EXPECT failures do not abort, so the
    // restore runs even when a check fails.
    TestEnv::platform().setCodePage(QStringLiteral("CP1251"));
    EXPECT_EQ(AnsiCodePage::decode(QByteArray("\xC6")), QStringLiteral("Ж"));
    EXPECT_EQ(AnsiCodePage::encode(QStringLiteral("Ж")), QByteArray("\xC6"));
    TestEnv::platform().setCodePage(before);
    EXPECT_EQ(AnsiCodePage::decode(QByteArray("\xC6")), QStringLiteral("Æ"));
}
