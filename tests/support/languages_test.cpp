#include "support/mdllangues.h"
#include "support/procedur.h"

#include "platform/ansicodepage.h"
#include "testenv.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString kLanguageFile = QStringLiteral(
    "[LANGID]\n"
    "1=1036\n"
    "[LANG]\n"
    "1=Français\n"
    "[Mess]\n"
    "M1=  Bonjour le monde\t \n"
    "M2=\n"
    "M3=  \t \n"
    "M4=NULL\n"
    "M5=0-0\n"
    "M6=9900990099\n"
    " M7=blank before the key\n"
    "M8 =blank before the sign\n"
    "LONGM9=longer key\n"
    "M10=Été\n"
    "M11=null\n"
    "M12=NULL \n"
    "[Third]\n"
    "A=one\n"
    "B=two\n"
    "C=has [ bracket\n"
    "D=after\n"
    "[Other]\n"
    "ONLY=here\n"
    "[Mess]\n"
    "M13=second header is never read\n");

QString lookup(const QString& file, const char* section, const char* key, const char* dflt = "<default>")
{
    return GetLanguageText(QLatin1String(section), QLatin1String(key), QLatin1String(dflt), file, UpperCopy(file));
}

// Loads a text as the program would: written in the ANSI code page with CR LF, then read.
QString asLoaded(const QString& text, const QString& codePage = QStringLiteral("CP1252"))
{
    const QString path = TestEnv::root() + QStringLiteral("/lang.txt");
    TestEnv::writeFile(path, TestEnv::ansi(text, codePage));
    return ReadFileText(path, 0);
}

} // namespace

TEST(LanguageText, EntriesFollowTheLineStartAndSectionRules)
{
    const QString file = asLoaded(kLanguageFile);
    const struct {
        const char* section;
        const char* key;
        QString expected;
    } cases[] = {
        {"Mess", "M1", "Bonjour le monde"},
        {"MESS", "m1", "Bonjour le monde"},  // case does not matter
        {"Mess", "M2", "<default>"},         // nothing after "="
        {"Mess", "M3", "<default>"},         // only blanks
        {"Mess", "M4", ""},                  // empty markers
        {"Mess", "M5", ""},
        {"Mess", "M6", ""},
        {"Mess", "M11", "null"},             // markers compare with case
        {"Mess", "M12", ""},                 // blanks go before the marker test
        {"Mess", "M7", "<default>"},         // blank before the key
        {"Mess", "M8", "<default>"},         // blank between key and "="
        {"Mess", "M9", "<default>"},         // a longer key ending with the asked one
        {"Mess", "M10", "Été"},
        {"Mess", "M13", "<default>"},        // the first header wins
        {"Mess", "ONLY", "<default>"},       // exists only in another section
        {"Other", "ONLY", "here"},
        {"Third", "B", "two"},
        {"Third", "C", "has ["},             // "[" ends the section inside the value
        {"Third", "D", "<default>"},         // and hides the rest of the section
        {"LANG", "1", "Français"},
        {"Nowhere", "A", "<default>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lookup(file, c.section, c.key), c.expected) << c.section << "/" << c.key;
}

TEST(LanguageText, TheLanguageIdentifierDecidesWhetherAnythingIsFound)
{
    const struct {
        const char* head;
        QString expected;
    } cases[] = {
        {"[LANGID]\n1=1036\n", "x"},
        {"[LANGID]\n1=\t1036\n", "x"},       // one leading tab is allowed
        {"[LANGID]\n1=  1036  \n", "x"},     // white space around the number
        {"[langid]\n1=1033\n", "x"},
        {"[LANGID]\n1=fr\n", "<default>"},   // letters
        {"[LANGID]\n1=\n", "<default>"},
        {"[LANGID]\n1=\t\t1036\n", "x"},     // a second tab is white space
        {"[LANGID]\n2=1036\n", "<default>"},
        {"", "<default>"},                    // no [LANGID] at all
        {" [LANGID]\n1=1036\n", "<default>"}, // not at a line start
    };
    for (const auto& c : cases) {
        const QString file = asLoaded(QLatin1String(c.head) + QStringLiteral("[S]\nK=x\n"));
        EXPECT_EQ(lookup(file, "S", "K"), c.expected) << c.head;
    }
    // A header on the very first line, with [LANGID] after it.
    EXPECT_EQ(lookup(asLoaded(QStringLiteral("[S]\nK=first\n[LANGID]\n1=1033\n")), "S", "K"), QStringLiteral("first"));
}

TEST(LanguageText, ValuesAreReadBackThroughTheFilesCodePage)
{
    const QString savedPage = AnsiCodePage::systemCodePage();
    const int savedLocale = AnsiCodePage::systemLocaleId();

    // Same code page as the system: exactly as stored.
    TestEnv::platform().setCodePage(QStringLiteral("CP1251"));
    TestEnv::platform().setLocaleId(1049);
    const QString russian = QStringLiteral("[LANGID]\n1=1049\n[S]\nK=  Привет  \n");
    EXPECT_EQ(lookup(asLoaded(russian, QStringLiteral("CP1251")), "S", "K"), QStringLiteral("Привет"));

    // A French file on a Cyrillic system: each character is taken to the
    // file's code page, where the system's letters have no place.
    const QString french = QStringLiteral("[LANGID]\n1=1036\n[S]\nK=Été ok\n");
    EXPECT_EQ(lookup(asLoaded(french, QStringLiteral("CP1252")), "S", "K"), QStringLiteral("?t? ok"));

    // On a Chinese system the value stays as read.
    TestEnv::platform().setLocaleId(2052);
    EXPECT_FALSE(IsNonChineseLocale());
    EXPECT_EQ(lookup(asLoaded(french, QStringLiteral("CP1252")), "S", "K"), QStringLiteral("Йtй ok"));

    TestEnv::platform().setCodePage(savedPage);
    TestEnv::platform().setLocaleId(savedLocale);
}

TEST(LanguageText, ChineseLocalesAreRecognised)
{
    const int saved = AnsiCodePage::systemLocaleId();
    for (int lcid : {1028, 2052, 3076, 4100, 5124, 31748}) {
        TestEnv::platform().setLocaleId(lcid);
        EXPECT_FALSE(IsNonChineseLocale()) << lcid;
    }
    for (int lcid : {1033, 1036, 1041, 1042}) {
        TestEnv::platform().setLocaleId(lcid);
        EXPECT_TRUE(IsNonChineseLocale()) << lcid;
    }
    TestEnv::platform().setLocaleId(saved);
}

TEST(LanguageText, UiTextShowsAStarForAMissingText)
{
    const QString path = TestEnv::root() + QStringLiteral("/ihm_lg00.txt");
    TestEnv::writeFile(path, TestEnv::ansi(kLanguageFile));
    const LanguageFile language = LoadLanguageFile(path);
    EXPECT_EQ(language.path, path);
    EXPECT_EQ(language.upper.size(), language.text.size());
    EXPECT_EQ(GetUiText(language, QStringLiteral("Mess"), QStringLiteral("M1"), QStringLiteral("ignored")), QStringLiteral("Bonjour le monde"));
    EXPECT_EQ(GetUiText(language, QStringLiteral("Mess"), QStringLiteral("Missing"), QStringLiteral("my default")), QStringLiteral("*"));
    EXPECT_EQ(GetUiText(language, QStringLiteral("Mess"), QStringLiteral("M2"), QString()), QStringLiteral("*"));

    // No file: every text reads "*"; the value loaded first keeps its texts.
    const LanguageFile none = LoadLanguageFile(TestEnv::root() + QStringLiteral("/missing.txt"));
    EXPECT_EQ(GetUiText(none, QStringLiteral("Mess"), QStringLiteral("M1")), QStringLiteral("*"));
    EXPECT_EQ(GetUiText(LanguageFile(), QStringLiteral("Mess"), QStringLiteral("M1")), QStringLiteral("*"));
    EXPECT_EQ(GetUiText(language, QStringLiteral("Mess"), QStringLiteral("M1")), QStringLiteral("Bonjour le monde"));
}

TEST(LanguageText, ChoosersReadTheFirst400Characters)
{
    const QString path = TestEnv::root() + QStringLiteral("/tav_lg01.txt");
    TestEnv::writeFile(path, TestEnv::ansi(QStringLiteral("[LANGID]\n1=1033\n[LANG]\n1=English\n") + QString(500, QLatin1Char(';'))));
    const QString head = ReadFileText(path, 400);
    EXPECT_EQ(head.size(), 400);
    EXPECT_EQ(GetLanguageText(QStringLiteral("LANG"), QStringLiteral("1"), QString(), head, UpperCopy(head)), QStringLiteral("English"));
    EXPECT_TRUE(ReadFileText(TestEnv::root() + QStringLiteral("/none.txt"), 0).isEmpty());
    EXPECT_EQ(ReadFileText(path, -5).size(), ReadFileText(path, 0).size());
}

TEST(LanguageText, SafeMid)
{
    const struct {
        int start;
        int length;
        const char* expected;
    } cases[] = {{1, 2, "ab"}, {3, 10, "cd"}, {0, 1, " "}, {2, -1, " "}, {5, 1, ""}, {9, 1, ""}, {4, 0, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(SafeMid(QStringLiteral("abcd"), c.start, c.length), QLatin1String(c.expected)) << c.start;
}

TEST(VersionText, ConfigIniBeforeTavIni)
{
    const QString dir = TestEnv::programDir();
    const QString key = QStringLiteral("support_tests.exe");
    TestEnv::writeFile(dir + QStringLiteral("/tav.ini"), TestEnv::ansi(QStringLiteral("[Version]\n") + key + QStringLiteral("=9.9.9\nTav.exe=4.1\n")));
    EXPECT_EQ(ReadIniVersion(), QStringLiteral("9.9.9"));
    TestEnv::writeFile(dir + QStringLiteral("/config.ini"), TestEnv::ansi(QStringLiteral("[Version]\n") + key + QStringLiteral("=1.2.3\n")));
    EXPECT_EQ(ReadIniVersion(), QStringLiteral("1.2.3"));
    EXPECT_EQ(ReadIniVersion(QStringLiteral("Tav.exe")), QString()); // config.ini alone is read
    TestEnv::writeFile(dir + QStringLiteral("/config.ini"), TestEnv::ansi(QStringLiteral("[Version]\n") + key + QLatin1Char('=') + QString(300, QLatin1Char('7')) + QLatin1Char('\n')));
    EXPECT_EQ(ReadIniVersion().size(), 254);
    QFile::remove(dir + QStringLiteral("/config.ini"));
    QFile::remove(dir + QStringLiteral("/tav.ini"));
    EXPECT_EQ(ReadIniVersion(), QString());
}
