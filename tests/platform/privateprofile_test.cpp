#include "platform/privateprofile.h"

#include "testenv.h"

#include <gtest/gtest.h>

namespace {

QString iniPath(const char* name)
{
    return TestEnv::root() + QStringLiteral("/ini/") + QLatin1String(name);
}

const QByteArray kSample =
    "; settings of the suite\r\n"
    "[NET]\r\n"
    "Server_user = voc\r\n"
    "Server_pass=\r\n"
    "Blanks=    \r\n"
    "Quoted=\"  padded  \"\r\n"
    "Long=" + QByteArray(250, 'x') + "\r\n"
    "Accent=\xE9t\xE9\r\n"
    "\r\n"
    "[Config]\r\n"
    "Path_temp=C:\\temp\\\r\n"
    "Server_user=other\r\n";

} // namespace

TEST(PrivateProfileRead, ValuesByCaseInsensitiveSectionAndKey)
{
    const QString path = iniPath("read.ini");
    TestEnv::writeFile(path, kSample);
    const struct {
        const char* section;
        const char* key;
        const char* defaultValue;
        int size;
        QString expected;
        int count;
    } cases[] = {
        {"NET", "Server_user", "d", 255, "voc", 3},
        {"net", "SERVER_USER", "d", 255, "voc", 3},           // case does not matter
        {"CONFIG", "server_user", "d", 255, "other", 5},      // same key, other section
        {"NET", "Server_pass", "d", 255, "", 0},              // empty value: nothing copied
        {"NET", "Blanks", "d", 255, "", 0},                   // a value of blanks is empty
        {"NET", "Quoted", "d", 255, "  padded  ", 10},        // quotes keep what they hold
        {"NET", "Long", "d", 200, QString(199, QLatin1Char('x')), 199}, // cut at the buffer
        {"NET", "Accent", "d", 255, QStringLiteral("été"), 3},
        {"NET", "Missing", "dflt  ", 255, "dflt", 4},         // default less its trailing blanks
        {"NET", "Missing", "default", 4, "def", 3},           // the default is cut too
        {"Nowhere", "Server_user", "", 255, "", 0},
        {"Config", "Path_temp", "", 255, "C:\\temp\\", 8},
        {"NET", "Server_user", "d", 0, "", 0},
    };
    for (const auto& c : cases) {
        QString out = QStringLiteral("junk");
        const int n = GetPrivateProfileString(QLatin1String(c.section), QLatin1String(c.key),
                                              QLatin1String(c.defaultValue), out, c.size, path);
        EXPECT_EQ(out, c.expected) << c.section << "/" << c.key;
        EXPECT_EQ(n, c.count) << c.section << "/" << c.key;
    }
}

TEST(PrivateProfileRead, MissingFileGivesTheDefault)
{
    QString out;
    EXPECT_EQ(GetPrivateProfileString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("dflt"), out, 255,
                                      iniPath("none.ini")),
              4);
    EXPECT_EQ(out, QStringLiteral("dflt"));
    EXPECT_EQ(GetPrivateProfileInt(QStringLiteral("A"), QStringLiteral("B"), 7, iniPath("none.ini")), 7);
}

TEST(PrivateProfileWrite, ChangesOnlyTheLineItConcerns)
{
    const QString path = iniPath("write.ini");
    TestEnv::writeFile(path, kSample);
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("net"), QStringLiteral("SERVER_USER"),
                                          QStringLiteral("new\xE9"), path));
    QByteArray expected = kSample;
    expected.replace("Server_user = voc\r\n", "Server_user=new\xE9\r\n");
    EXPECT_EQ(TestEnv::readFile(path), expected);
}

TEST(PrivateProfileWrite, AddsKeysAndSectionsAndDeletesThem)
{
    const QString path = iniPath("add.ini");
    TestEnv::writeFile(path, "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");

    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("3"), path));
    EXPECT_EQ(TestEnv::readFile(path), QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"));

    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("C"), QStringLiteral("w"), QStringLiteral("4"), path));
    EXPECT_EQ(TestEnv::readFile(path), QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=4\r\n"));

    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("a"), QStringLiteral("X"), std::nullopt, path));
    EXPECT_EQ(TestEnv::readFile(path), QByteArray("[A]\r\nz=3\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=4\r\n"));

    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("B"), std::nullopt, std::nullopt, path));
    EXPECT_EQ(TestEnv::readFile(path), QByteArray("[A]\r\nz=3\r\n\r\n[C]\r\nw=4\r\n"));
}

TEST(PrivateProfileWrite, CreatesAMissingFile)
{
    const QString path = TestEnv::root() + QStringLiteral("/new.ini"); // the folder exists, the file not
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("AGENT"), QStringLiteral("Langue"), QStringLiteral("01"), path));
    EXPECT_EQ(TestEnv::readFile(path), QByteArray("[AGENT]\r\nLangue=01\r\n"));
    EXPECT_EQ(GetPrivateProfileInt(QStringLiteral("agent"), QStringLiteral("langue"), 0, path), 1);
}

TEST(PrivateProfileWrite, FailsOnAFolderItCannotWrite)
{
    EXPECT_FALSE(WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                           TestEnv::root() + QStringLiteral("/no/such/folder/x.ini")));
}
