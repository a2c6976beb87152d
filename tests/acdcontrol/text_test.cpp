// The control's text helpers: state names, byte fields to text, the numeric
// test.

#include "acdcontrol/acdtext.h"
#include "acdcontrol/radaruza.h"
#include "platform/ansicodepage.h"

#include "localescope.h"
#include "testenv.h"

#include <QLocale>

#include <gtest/gtest.h>

TEST(LibStatus, NamesTheAgentStates)
{
    RadarUZA control;
    // Named statuses run up to 20, but 12 and 19 fall in gaps and -1 lies below the range; each of
    // these gives an empty string, not a placeholder name.
    const QList<std::pair<qint32, QString>> cases = {
        {0, QStringLiteral("OFF_T")},         {1, QStringLiteral("ON_T")},
        {5, QStringLiteral("RINGING_T")},     {11, QStringLiteral("OUTGOING_BUSY_T")},
        {20, QStringLiteral("MAKECALL_CLEAR")}, {12, QString()},
        {19, QString()},                      {-1, QString()},
    };
    for (const auto& [status, name] : cases)
        EXPECT_EQ(control.getLibStatus(status), name) << status;
}

TEST(TabToString, ReadsUpToTheFirstZeroByte)
{
    // Leaving begin or end unset leaves that bound to the function's default; ok is the value the
    // out-flag must end with.
    struct Case {
        QByteArray bytes;
        std::optional<qsizetype> begin, end;
        QString text;
        bool ok;
    };
    // Bounds are inclusive: begin 1 and end 3 on "abcdef" take indices 1, 2 and 3, giving "bcd".
    // Begin 4 past end 2 gives empty text but still succeeds, while a negative begin or an end
    // past a zero-free array fails.
    const QList<Case> cases = {
        {QByteArray("1234\0\0\0\0", 8), {}, {}, QStringLiteral("1234"), true},
        {QByteArray("12345678"), {}, {}, QStringLiteral("12345678"), true},
        {QByteArray("\0" "234567", 8), {}, {}, QString(), true},
        {QByteArray("\xe9t\xe9\0", 4), {}, {}, QStringLiteral("\u00e9t\u00e9"), true},
        {QByteArray(), {}, {}, QString(), true},
        {QByteArray("headTICKET\0more", 15), 4, {}, QStringLiteral("TICKET"), true},
        {QByteArray("abcdef"), 1, 3, QStringLiteral("bcd"), true},
        {QByteArray("abcdef"), 4, 2, QString(), true},
        // The zero byte stops the reading before the end lies outside.
        {QByteArray("ab\0", 3), 0, 10, QStringLiteral("ab"), true},
        // Reading reaches an index outside the array: a failed call.
        {QByteArray("abc"), 0, 10, QString(), false},
        {QByteArray("abc"), -1, {}, QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        // The flag starts opposite to the expected value, so a call that never writes it fails the
        // check.
        bool ok = !c.ok;
        EXPECT_EQ(AcdText::tabToString(c.bytes, c.begin, c.end, &ok), c.text);
        EXPECT_EQ(ok, c.ok);
    }
}

TEST(FieldText, OneCharacterPerByteUpToTheFirstZeroByte)
{
    struct Case {
        const char* codePage;
        QByteArray field;
        QString text;
    };
    const QList<Case> cases = {
        {"CP1252", QByteArray("2001\0\0\0\0", 8), QStringLiteral("2001")},
        {"CP1252", QByteArray("ABCDEFGHIJKLMNOP"), QStringLiteral("ABCDEFGHIJKLMNOP")},
        {"CP1252", QByteArray("\0" "BC", 3), QString()},
        {"CP1252", QByteArray("\xc9mile\0x", 7), QStringLiteral("\u00c9mile")},
        {"CP1251", QByteArray("\xc0\xe1\0", 3), QStringLiteral("\u0410\u0431")},
        // A lead byte of a two-byte code page is read alone, as the byte's
        // own number: one character for each byte, never one for the pair.
        {"CP932", QByteArray("\x82\xa0", 2), QStringLiteral("\u0082\u00a0")},
    };
    // The machine's code page is saved here and put back after the loop, since each case switches
    // it before reading its field.
    const QString before = AnsiCodePage::systemCodePage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.toHex().toStdString());
        TestEnv::platform().setCodePage(QString::fromLatin1(c.codePage));
        EXPECT_EQ(AcdText::fieldText(c.field), c.text);
        // The record fields read the same through their fixed arrays.
        std::array<char, 8> array{};
        // The array is zero-filled first, so shorter fields end in zeros and the sixteen-byte
        // field is cut to its first eight bytes.
        std::copy_n(c.field.constData(), qMin<qsizetype>(c.field.size(), 8), array.begin());
        // Both overloads get the same first eight bytes, so for "ABCDEFGHIJKLMNOP" each must read
        // "ABCDEFGH".
        EXPECT_EQ(AcdText::fieldText(array), AcdText::fieldText(QByteArrayView(c.field).first(qMin<qsizetype>(c.field.size(), 8))));
    }
    TestEnv::platform().setCodePage(before);
}

TEST(BytesToText, SecondByteZeroMeansUtf16)
{
    // A zero second byte selects UTF-16, so "A\0B\0" reads "AB" and the odd-length "A\0B" keeps
    // only "A". A non-zero second byte, as in 0xAC 0x20, or fewer than two bytes, gives one
    // character per byte.
    const QList<std::pair<QByteArray, QString>> cases = {
        {QByteArray("A\0B\0", 4), QStringLiteral("AB")},
        {QByteArray("A\0B", 3), QStringLiteral("A")},
        {QByteArray("ABC"), QStringLiteral("ABC")},
        {QByteArray("\xe9"), QStringLiteral("\u00e9")},
        {QByteArray("A"), QStringLiteral("A")},
        {QByteArray(), QString()},
        {QByteArray("\xac\x20", 2), QStringLiteral("\u00ac ")},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(AcdText::BytesToText(bytes), text) << bytes.toHex().toStdString();
}

TEST(IsNumericText, WholeNumbersOfThirtyTwoBits)
{
    // English (US) is held for the test, so "12.5" has a decimal point and "1,000" a group
    // separator.
    const LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    // Spaces around the number are accepted. The rounded value must fit a signed 32-bit integer,
    // so 2147483647.4 passes while 2147483648 fails.
    const QList<std::pair<QString, bool>> cases = {
        {QStringLiteral("12"), true},
        {QStringLiteral(" 7"), true},
        {QStringLiteral(" -7 "), true},
        {QStringLiteral("12.5"), true},
        {QStringLiteral("1,000"), true},
        {QStringLiteral("2147483647"), true},
        {QStringLiteral("-2147483648"), true},
        {QStringLiteral("2147483647.4"), true},
        {QString(), false},
        {QStringLiteral("   "), false},
        {QStringLiteral("12a"), false},
        {QStringLiteral("x"), false},
        {QStringLiteral("2147483648"), false},
        {QStringLiteral("-2147483649"), false},
        {QStringLiteral("2147483647.5"), false}, // rounds half to even, beyond the range
        {QStringLiteral("1e20"), false},
    };
    for (const auto& [text, numeric] : cases)
        EXPECT_EQ(AcdText::IsNumericText(text), numeric) << text.toStdString();
}

TEST(IsNumericText, FollowsTheLocalesDecimalSeparator)
{
    const LocaleScope french(QLocale(QLocale::French, QLocale::France));
    // In French the comma is the decimal separator, so "12,5" passes; the semicolon is no
    // separator, so "3;" fails.
    EXPECT_TRUE(AcdText::IsNumericText(QStringLiteral("12,5")));
    EXPECT_TRUE(AcdText::IsNumericText(QStringLiteral("3")));
    EXPECT_FALSE(AcdText::IsNumericText(QStringLiteral("3;")));
}
