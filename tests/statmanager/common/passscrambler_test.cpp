// The scrambled password of the print connection and the key both programs
// read.

#include "statmanager/common/passscrambler.h"

#include "platform/ansicodepage.h"
#include "platform/privateprofile.h"
#include "support/mdllangues.h"
#include "support/procedur.h"
#include "testenv.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace AutoPrint;

namespace {

TEST(PassScrambler, WritesNineDigitsACharacter)
{
    const QString key = BuiltInScramblerKey;
    ASSERT_EQ(key.size(), 19);
    // "A" (65) XOR "%" (37) = 100; then "1", "0", "0" give 020, 021, 021.
    EXPECT_EQ(CryptPass(QStringLiteral("A"), key), QStringLiteral("020021021"));
    EXPECT_EQ(CryptPass(QString(), key), QString());
    EXPECT_EQ(DecryptPass(QString(), key), QString());

    const std::optional<QString> three = CryptPass(QStringLiteral("p\u00e9!"), key);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->size(), 27);
    for (QChar c : *three)
        EXPECT_TRUE(c.isDigit());
    EXPECT_EQ(DecryptPass(*three, key), QStringLiteral("p\u00e9!"));
    // Only the key's first character takes part.
    EXPECT_EQ(CryptPass(QStringLiteral("p\u00e9!"), QStringLiteral("%")), three);
}

TEST(PassScrambler, GivesBackEveryCharacterOfTheCodePage)
{
    // Every code the code page defines, under keys of a low and a high code.
    QString all;
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, static_cast<char>(b));
        const QString c = AnsiCodePage::decode(byte);
        if (AnsiCodePage::encode(c) == byte)
            all += c;
    }
    ASSERT_GE(all.size(), 251); // cp1252 leaves five codes undefined
    for (const QString& key : {BuiltInScramblerKey, QStringLiteral("\u00ff"), QStringLiteral("\u20ac key")}) {
        const std::optional<QString> scrambled = CryptPass(all, key);
        ASSERT_TRUE(scrambled) << qPrintable(key);
        EXPECT_EQ(scrambled->size(), 9 * all.size());
        EXPECT_EQ(DecryptPass(*scrambled, key), all) << qPrintable(key);
    }
}

TEST(PassScrambler, RefusesWhatItCannotScrambleOrRead)
{
    const QString key = BuiltInScramblerKey;
    // Characters outside the code page, and a key that has none to give.
    EXPECT_FALSE(CryptPass(QStringLiteral("pass\u0416"), key));
    EXPECT_FALSE(CryptPass(QStringLiteral("\U0001F600"), key));
    EXPECT_FALSE(CryptPass(QStringLiteral("pass"), QString()));
    EXPECT_FALSE(CryptPass(QStringLiteral("pass"), QStringLiteral("\u0416")));

    for (const char* stored : {
             "02002102",   // not groups of three
             "0200210211",
             "02002102a",  // not digits
             " 020021021",
             "999",        // above 255
             "100",        // once scrambled: "A" is no digit
             "028028028",  // "999" scrambled once more: above 255 underneath
             "0",          // the print program's default for a missing value
         })
        EXPECT_FALSE(DecryptPass(QLatin1String(stored), key)) << stored;
    EXPECT_FALSE(DecryptPass(QStringLiteral("\u0660\u0662\u0660"), key)); // other digits
}

TEST(PassScrambler, KeyComesFromTheSettingsFile)
{
    QString configFile = TestEnv::root() + QStringLiteral("/scrambler/config.ini");
    TestEnv::writeFile(configFile, TestEnv::ansi(QStringLiteral("[NET]\nPass_key=#other\n")));
    EXPECT_EQ(ScramblerKey(configFile), QStringLiteral("#other"));
    TestEnv::writeFile(configFile, TestEnv::ansi(QStringLiteral("[NET]\nPass_key=\n")));
    EXPECT_EQ(ScramblerKey(configFile), BuiltInScramblerKey);
    configFile = TestEnv::root() + QStringLiteral("/scrambler/missing.ini");
    EXPECT_EQ(ScramblerKey(configFile), BuiltInScramblerKey);
    // The settings file shipped beside the programs holds the same key.
    configFile = TestEnv::builtProgramDir() + QStringLiteral("/config.ini");
    ASSERT_TRUE(QFile::exists(configFile));
    EXPECT_EQ(ReadConfigValue(configFile, QStringLiteral("NET"), QStringLiteral("Pass_key"), QString()), BuiltInScramblerKey);
}

TEST(PassScrambler, TheShippedSettingsFileKeepsTheDesktopsVersion)
{
    // The version reader takes the program folder's "config.ini" before
    // "tav.ini": the shipped file must carry the same version.
    TestEnv::shipToProgramDir(QStringLiteral("tav.ini"));
    QString fromTavIni;
    GetPrivateProfileString(QStringLiteral("Version"), QStringLiteral("Tav.exe"), QString(), fromTavIni, 255,
                            TestEnv::programDir() + QStringLiteral("/tav.ini"));
    ASSERT_FALSE(fromTavIni.isEmpty());
    TestEnv::shipToProgramDir(QStringLiteral("config.ini"));
    EXPECT_EQ(ReadIniVersion(QStringLiteral("Tav.exe")), fromTavIni);
    QFile::remove(TestEnv::programDir() + QStringLiteral("/config.ini"));
    QFile::remove(TestEnv::programDir() + QStringLiteral("/tav.ini"));
}

} // namespace
