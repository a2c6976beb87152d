/*
 * Tests the settings helpers: INI values with their defaults, splitting text at a delimiter,
 * finding a per-user copy of a program file, locating the application data and program folders,
 * reading registry strings, and setting window icons from files. UserFilePath gives each test its
 * own program and user folders named after the test, written with backslashes and turned into
 * native paths by WindowsPath::toNative. Icon files named without a folder are read from
 * TestEnv::programDir.
 */
#include "support/mcustomicon.h"
#include "support/mdlbaseregistres.h"
#include "support/mdlgetrep.h"
#include "support/procedur.h"

#include "platform/windowspath.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

TEST(ReadConfigValue, ValuesAndTheirDefaults)
{
    QString configFile = TestEnv::root() + QStringLiteral("/cfg/config.ini");
    // The file is written in the ANSI encoding, with an empty value, a padded value and a
    // 250-character value.
    TestEnv::writeFile(configFile, TestEnv::ansi(QStringLiteral("[NET]\nServer_user=\nPort= 21 \nLong=")
                                                     + QString(250, QLatin1Char('v')) + QStringLiteral("\n")));
    EXPECT_EQ(ReadConfigValue(configFile, QStringLiteral("NET"), QStringLiteral("Server_user"), QStringLiteral("voc_kgj_ywdc")),
              QStringLiteral("voc_kgj_ywdc")); // empty value: the default
    // Section and key match regardless of case, and the value is trimmed, so " 21 " gives "21".
    EXPECT_EQ(ReadConfigValue(configFile, QStringLiteral("net"), QStringLiteral("port"), QStringLiteral("0")), QStringLiteral("21"));
    // Values are cut to 199 characters: 250 "v"s read back as 199.
    EXPECT_EQ(ReadConfigValue(configFile, QStringLiteral("NET"), QStringLiteral("Long"), QString()), QString(199, QLatin1Char('v')));
    EXPECT_EQ(ReadConfigValue(configFile, QStringLiteral("NET"), QStringLiteral("Missing"), QStringLiteral("d")), QStringLiteral("d"));

    configFile = TestEnv::root() + QStringLiteral("/cfg/none.ini");
    // A missing file gives the default, as a missing key does.
    EXPECT_EQ(ReadConfigValue(configFile, QStringLiteral("NET"), QStringLiteral("Port"), QStringLiteral("21")), QStringLiteral("21"));
}

TEST(CutAtDelimiter, CutsAtTheFirstDelimiter)
{
    // Each case gives the returned part and what is left in text: the part before the first
    // delimiter is returned, and the rest starts one character past where the delimiter began.
    const struct {
        const char* text;
        const char* delimiter;
        CutMode mode;
        const char* result;
        const char* rest;
    } cases[] = {
        {"first second", " ", CutMode::KeepWhenMissing, "first", "second"},
        {"a b c", " ", CutMode::KeepWhenMissing, "a", "b c"},
        {"word", " ", CutMode::KeepWhenMissing, "word", "word"},
        {"word", " ", CutMode::EmptyWhenMissing, "word", ""},
        {" lead", " ", CutMode::KeepWhenMissing, "", "lead"},
        {"aXbxc", "x", CutMode::KeepWhenMissing, "aXb", "c"}, // case counts
        {"a::b", "::", CutMode::KeepWhenMissing, "a", ":b"},  // only the first character is skipped
        {"", " ", CutMode::EmptyWhenMissing, "", ""},
    };
    // When the delimiter is absent the whole text is returned; KeepWhenMissing leaves text
    // unchanged and EmptyWhenMissing empties it.
    for (const auto& c : cases) {
        QString text = QLatin1String(c.text);
        EXPECT_EQ(CutAtDelimiter(text, QLatin1String(c.delimiter), c.mode), QLatin1String(c.result)) << c.text;
        EXPECT_EQ(text, QLatin1String(c.rest)) << c.text;
    }
}

class UserFilePath : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Folder names carry the test name so each test starts from its own empty folders.
        base = TestEnv::root() + QStringLiteral("/user-") + QString::fromLatin1(
                   ::testing::UnitTest::GetInstance()->current_test_info()->name()) + QStringLiteral("/Q.R.N\\");
        programDir = TestEnv::root() + QStringLiteral("/prog-") + QString::fromLatin1(
                         ::testing::UnitTest::GetInstance()->current_test_info()->name()) + QStringLiteral("\\");
        QDir().mkpath(WindowsPath::toNative(programDir));
        // The TAV or STAT subfolder under the base is left for GetUserFilePath to make.
        QDir().mkpath(QFileInfo(WindowsPath::toNative(base)).absolutePath());
    }
    QString seed(const QString& name) const { return WindowsPath::toNative(programDir) + name; }
    QString base;
    QString programDir;
};

TEST_F(UserFilePath, CopiesTheSeedOnceAndNeverOverwrites)
{
    TestEnv::writeFile(seed(QStringLiteral("tav.ini")), "[AGENT]\r\nLangue=00\r\n");
    // The target is the base, then the given folder name, then the file name; the first call
    // copies the seed from the program folder into it.
    const QString target = GetUserFilePath(QStringLiteral("tav.ini"), QStringLiteral("TAV"), programDir, base, true);
    EXPECT_EQ(target, WindowsPath::toNative(base) + QStringLiteral("TAV/tav.ini"));
    EXPECT_EQ(TestEnv::readFile(target), QByteArray("[AGENT]\r\nLangue=00\r\n"));

    // Once the user copy exists, later calls return it as it is, even when the seed changes.
    TestEnv::writeFile(target, "mine");
    TestEnv::writeFile(seed(QStringLiteral("tav.ini")), "newer seed");
    EXPECT_EQ(GetUserFilePath(QStringLiteral("tav.ini"), QStringLiteral("TAV"), programDir, base, true), target);
    EXPECT_EQ(TestEnv::readFile(target), QByteArray("mine"));
}

TEST_F(UserFilePath, WritesABlankLineWhenThereIsNoSeed)
{
    // With no seed and the last argument true, a file holding a space and CR LF is written, 3
    // bytes in all.
    const QString target = GetUserFilePath(QStringLiteral("config.ini"), QStringLiteral("STAT"), programDir, base, true);
    EXPECT_EQ(TestEnv::readFile(target), QByteArray(" \r\n"));
    EXPECT_EQ(QFileInfo(target).size(), 3);

    // With the last argument false the path is still returned but nothing is written.
    const QString other = GetUserFilePath(QStringLiteral("other.ini"), QStringLiteral("STAT"), programDir, base, false);
    EXPECT_EQ(other, WindowsPath::toNative(base) + QStringLiteral("STAT/other.ini"));
    EXPECT_FALSE(QFileInfo::exists(other));
}

TEST_F(UserFilePath, BlankUserBaseMeansTheProgramFolder)
{
    // A base of spaces counts as blank, so the program-folder path is returned and no file is
    // created there.
    EXPECT_EQ(GetUserFilePath(QStringLiteral("tav.ini"), QStringLiteral("TAV"), programDir, QStringLiteral("   "), true),
              seed(QStringLiteral("tav.ini")));
    EXPECT_FALSE(QFileInfo::exists(seed(QStringLiteral("tav.ini"))));
}

TEST_F(UserFilePath, FailureGivesTheProgramFolderFile)
{
    // The base's parent is missing: only one level is made.
    const QString deep = TestEnv::root() + QStringLiteral("/no/such/parent/Q.R.N/");
    // When the user folder cannot be made, the program-folder path is returned and the base is not
    // created.
    EXPECT_EQ(GetUserFilePath(QStringLiteral("tav.ini"), QStringLiteral("TAV"), programDir, deep, true),
              seed(QStringLiteral("tav.ini")));
    EXPECT_FALSE(QFileInfo::exists(deep));
}

TEST_F(UserFilePath, ACopyOfAReadOnlySeedIsWritable)
{
    TestEnv::writeFile(seed(QStringLiteral("tav.mdb")), "db");
    QFile::setPermissions(seed(QStringLiteral("tav.mdb")), QFileDevice::ReadOwner);
    // The copy gets owner write permission even though the seed is read-only.
    const QString target = GetUserFilePath(QStringLiteral("tav.mdb"), QStringLiteral("TAV"), programDir, base, true);
    EXPECT_TRUE(QFileInfo(target).permissions() & QFileDevice::WriteOwner);
}

TEST(AppDataFolder, EndsWithASeparatorAndFallsBackToTheDataHome)
{
    // APPDATA is saved and restored so later tests see the original environment.
    const QByteArray saved = qgetenv("APPDATA");
    qputenv("APPDATA", (TestEnv::root() + QStringLiteral("/appdata")).toLocal8Bit());
    // A trailing separator is added only when it is missing.
    EXPECT_EQ(GetAppDataFolder(), TestEnv::root() + QStringLiteral("/appdata/"));
    qputenv("APPDATA", (TestEnv::root() + QStringLiteral("/appdata/")).toLocal8Bit());
    EXPECT_EQ(GetAppDataFolder(), TestEnv::root() + QStringLiteral("/appdata/"));
    qunsetenv("APPDATA");
    // With APPDATA unset, the result is the test environment's xdg-data folder.
    EXPECT_EQ(GetAppDataFolder(), TestEnv::root() + QStringLiteral("/xdg-data/"));
    qputenv("APPDATA", saved);

    // AddBackslash turns backslashes into "/" and appends one, so an empty path becomes "/".
    EXPECT_EQ(AddBackslash(QString()), QStringLiteral("/"));
    EXPECT_EQ(AddBackslash(QStringLiteral("C:\\x")), QStringLiteral("C:/x/"));
    EXPECT_EQ(GetAppFolder(), TestEnv::programDir());
}

TEST(RegReadString, MissingValuesAreEmpty)
{
    // A missing key or value reads as an empty string.
    EXPECT_EQ(RegReadString(RegistryHive::CurrentUser, QStringLiteral("SOFTWARE\\Nothing"), QStringLiteral("X")), QString());
    EXPECT_EQ(RegReadString(RegistryHive::CurrentUser,
                            QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"),
                            QStringLiteral("AppData")),
              TestEnv::root() + QStringLiteral("/appdata"));
}

TEST(CustomIcon, SetsTheIconFromAFileAndIgnoresFailures)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(TestEnv::programDir() + QStringLiteral("/stat16.ico")));

    QWidget window;
    // An empty folder means the program folder; the last argument 0 gives the 16 by 16 icon, and 1
    // gives the 32 by 32 one, as the taskbar test shows.
    CustomizationReadIcon(&window, QStringLiteral("stat16.ico"), QString(), 0);
    ASSERT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(window.windowIcon().availableSizes().value(0), QSize(16, 16));

    QWidget other;
    // A missing file and a file that is not an icon both leave the window without an icon and
    // raise no failure.
    CustomizationReadIcon(&other, QStringLiteral("missing.ico"), QString(), 1);
    EXPECT_TRUE(other.windowIcon().availableSizes().isEmpty());
    TestEnv::writeFile(TestEnv::programDir() + QStringLiteral("/bad.ico"), "not an icon");
    CustomizationReadIcon(&other, QStringLiteral("bad.ico"), TestEnv::programDir(), 1);
    EXPECT_TRUE(other.windowIcon().availableSizes().isEmpty());
}

TEST(CustomIcon, TaskbarIconGoesToTheTopOfTheOwnerChain)
{
    QWidget top;
    QWidget middle(&top, Qt::Window);
    QWidget form(&middle, Qt::Window);
    // Walks window owners up to the top; a window with no owner gives nullptr.
    EXPECT_EQ(GetTopOwnerWindow(&form), &top);
    EXPECT_EQ(GetTopOwnerWindow(&top), nullptr);

    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(TestEnv::programDir() + QStringLiteral("/big.ico")));
    CustomizationReadIcon(&form, QStringLiteral("big.ico"), QString(), 1);
    // The icon read onto the form is set on its top owner.
    CustomizationSetTaskbarIcon(&form);
    EXPECT_EQ(top.windowIcon().availableSizes().value(0), QSize(32, 32));

    QWidget alone;
    CustomizationSetTaskbarIcon(&alone); // no owner: nothing happens
    EXPECT_TRUE(alone.windowIcon().availableSizes().isEmpty());
}
