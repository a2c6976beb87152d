/*
 * Tests the INI file functions. GetPrivateProfileString looks a value up by section and key,
 * matched without regard to case, copies it into a text cut to a buffer size, returns its length,
 * and falls back to a default. GetPrivateProfileInt reads a number the same way.
 * WritePrivateProfileString changes, adds or deletes one key, or deletes a whole section. It
 * rewrites only the line concerned and keeps every other byte, including each line's own end. A
 * write that would put a line break into the file is refused and leaves the file as it was.
 */
#include "platform/privateprofile.h"

#include "testenv.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString iniPath(const char* name)
{
    // Every test INI file lives in the ini folder under the test root.
    return TestEnv::root() + QStringLiteral("/ini/") + QLatin1String(name);
}

// The sample has a comment, blanks around "=", an empty value, a value of blanks, a quoted value,
// a 250 byte value, non-ASCII bytes and the same key in two sections, all with CR LF line ends.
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
        // The buffer size counts a terminating NUL, so at most size less one characters come back:
        // 200 gives 199 x's, 4 gives "def", and 0 gives nothing.
        int size;
        QString expected;
        // The returned count is the number of characters copied, without the NUL.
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
        // The output starts as "junk" so that each case shows it is overwritten, even when nothing
        // is copied.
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
    // GetPrivateProfileInt returns its default, 7, when the file is missing.
    EXPECT_EQ(GetPrivateProfileInt(QStringLiteral("A"), QStringLiteral("B"), 7, iniPath("none.ini")), 7);
}

TEST(PrivateProfileWrite, ChangesOnlyTheLineItConcerns)
{
    const QString path = iniPath("write.ini");
    TestEnv::writeFile(path, kSample);
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("net"), QStringLiteral("SERVER_USER"),
                                          QStringLiteral("new\xE9"), path));
    QByteArray expected = kSample;
    // The line keeps the file's spelling of the key and loses the blanks around "=". Every other
    // line, including the other section's Server_user, stays byte for byte.
    expected.replace("Server_user = voc\r\n", "Server_user=new\xE9\r\n");
    EXPECT_EQ(TestEnv::readFile(path), expected);
}

TEST(PrivateProfileWrite, AddsKeysAndSectionsAndDeletesThem)
{
    const QString path = iniPath("add.ini");
    TestEnv::writeFile(path, "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");

    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("3"), path));
    // A new key goes after the section's last key, before the blank line that separates it from
    // the next section.
    EXPECT_EQ(TestEnv::readFile(path), QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"));

    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("C"), QStringLiteral("w"), QStringLiteral("4"), path));
    // A new section goes after the file's last line.
    EXPECT_EQ(TestEnv::readFile(path), QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=4\r\n"));

    // A missing value deletes the key; the section is found as "a" and the key as "X".
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("a"), QStringLiteral("X"), std::nullopt, path));
    EXPECT_EQ(TestEnv::readFile(path), QByteArray("[A]\r\nz=3\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=4\r\n"));

    // With no key and no value, section B's header and keys go, while the blank line before it,
    // which belongs to A, stays.
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("B"), std::nullopt, std::nullopt, path));
    EXPECT_EQ(TestEnv::readFile(path), QByteArray("[A]\r\nz=3\r\n\r\n[C]\r\nw=4\r\n"));
}

TEST(PrivateProfileWrite, CreatesAMissingFile)
{
    const QString path = TestEnv::root() + QStringLiteral("/new.ini"); // the folder exists, the file not
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("AGENT"), QStringLiteral("Langue"), QStringLiteral("01"), path));
    EXPECT_EQ(TestEnv::readFile(path), QByteArray("[AGENT]\r\nLangue=01\r\n"));
    // The written "01" reads back as the number 1, with the names matched in lower case.
    EXPECT_EQ(GetPrivateProfileInt(QStringLiteral("agent"), QStringLiteral("langue"), 0, path), 1);
}

TEST(PrivateProfileWrite, FailsOnAFolderItCannotWrite)
{
    // The folders on the path do not exist and are not made, so the write fails.
    EXPECT_FALSE(WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                           TestEnv::root() + QStringLiteral("/no/such/folder/x.ini")));
}

TEST(PrivateProfileWrite, KeepsEveryOtherLineAndItsOwnLineEnd)
{
    const QByteArray lf = "[A]\nx=1\n\n[B]\ny=2\n";
    const QByteArray crlf = "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n";
    // In the mixed file, a new line takes the file's first line end, CR LF, while untouched lines
    // keep their own.
    const QByteArray mixed = "[A]\r\nx=1\n\r\n[B]\ny=2\r\n";
    // The last line has no line end at all.
    const QByteArray noLastEnd = "[A]\nx=1\n[B]\ny=2";
    // The last line ends in a lone CR with no LF after it.
    const QByteArray lastCr = "[A]\r\nx=1\r\n[B]\r\nq=9\r";
    const QByteArray lastTwoCrs = "[A]\nx=1\n[B]\nq=9\r\r";
    const struct {
        const char* name;
        QByteArray file;
        const char* section;
        const char* key;
        std::optional<QString> value; // none deletes the key
        QByteArray expected;
    } cases[] = {
        {"LF: change", lf, "A", "x", QStringLiteral("5"), "[A]\nx=5\n\n[B]\ny=2\n"},
        {"LF: add a key", lf, "A", "z", QStringLiteral("3"), "[A]\nx=1\nz=3\n\n[B]\ny=2\n"},
        {"LF: add a section", lf, "C", "w", QStringLiteral("4"), "[A]\nx=1\n\n[B]\ny=2\n[C]\nw=4\n"},
        {"LF: delete", lf, "A", "x", std::nullopt, "[A]\n\n[B]\ny=2\n"},
        {"CR LF: change", crlf, "B", "y", QStringLiteral("7"), "[A]\r\nx=1\r\n\r\n[B]\r\ny=7\r\n"},
        {"CR LF: add a section", crlf, "C", "w", QStringLiteral("4"), crlf + "[C]\r\nw=4\r\n"},
        // Untouched LF lines of a file with some CR LF stay LF.
        {"mixed: change", mixed, "B", "y", QStringLiteral("7"), "[A]\r\nx=1\n\r\n[B]\ny=7\r\n"},
        {"mixed: change an LF line", mixed, "A", "x", QStringLiteral("5"), "[A]\r\nx=5\n\r\n[B]\ny=2\r\n"},
        {"mixed: new line takes the first line end", mixed, "A", "z", QStringLiteral("3"),
         "[A]\r\nx=1\nz=3\r\n\r\n[B]\ny=2\r\n"},
        {"no last line end: change above", noLastEnd, "A", "x", QStringLiteral("5"), "[A]\nx=5\n[B]\ny=2"},
        {"no last line end: change the last", noLastEnd, "B", "y", QStringLiteral("7"), "[A]\nx=1\n[B]\ny=7"},
        {"no last line end: add behind", noLastEnd, "B", "z", QStringLiteral("3"), "[A]\nx=1\n[B]\ny=2\nz=3"},
        {"no last line end: add a section", noLastEnd, "C", "w", QStringLiteral("4"),
         "[A]\nx=1\n[B]\ny=2\n[C]\nw=4"},
        {"last line ends in a CR", lastCr, "A", "x", QStringLiteral("5"), "[A]\r\nx=5\r\n[B]\r\nq=9\r"},
        {"last line ends in two CRs", lastTwoCrs, "A", "x", QStringLiteral("5"), "[A]\nx=5\n[B]\nq=9\r\r"},
        {"two CRs: change that line", lastTwoCrs, "B", "q", QStringLiteral("8"), "[A]\nx=1\n[B]\nq=8\r\r"},
        // A line added behind a last line that ends in CRs leaves them to it.
        {"a CR: add behind", "[s]\nq=9\r", "s", "k", QStringLiteral("v"), "[s]\nq=9\r\nk=v"},
        {"a CR in CR LF: add behind", lastCr, "B", "z", QStringLiteral("3"), "[A]\r\nx=1\r\n[B]\r\nq=9\r\r\nz=3"},
        {"two CRs: add a section", lastTwoCrs, "C", "w", QStringLiteral("4"), "[A]\nx=1\n[B]\nq=9\r\r\n[C]\nw=4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = iniPath("lineends.ini");
        TestEnv::writeFile(path, c.file);
        const QString section = QLatin1String(c.section);
        const QString key = QLatin1String(c.key);

        // A second, identical write finds nothing left to change.
        for (int write = 1; write <= 2; ++write) {
            // Each case is written twice, and the second write must leave the file exactly as the
            // first one left it.
            ASSERT_TRUE(WritePrivateProfileString(section, key, c.value, path));
            EXPECT_EQ(TestEnv::readFile(path), c.expected) << "write " << write;
        }
        QString out;
        // Reading back gives the written value, or the default "none" when the case deleted the
        // key.
        GetPrivateProfileString(section, key, QStringLiteral("none"), out, 255, path);
        EXPECT_EQ(out, c.value.value_or(QStringLiteral("none")));
    }
    // What a line end leaves in front of it is no part of the value.
    QString out;
    TestEnv::writeFile(iniPath("crs.ini"), lastTwoCrs);
    // The two CRs before the end of the file are not part of q's value.
    GetPrivateProfileString(QStringLiteral("B"), QStringLiteral("q"), QString(), out, 255, iniPath("crs.ini"));
    EXPECT_EQ(out, QStringLiteral("9"));
}

TEST(PrivateProfileWrite, RefusesLineBreaksAndLeavesTheFileAsItWas)
{
    const QByteArray file = "[A]\r\nx=1\r\n";
    const struct {
        const char* name;
        QString section;
        std::optional<QString> key;
        std::optional<QString> value;
    } cases[] = {
        {"value that would add a section", "A", QStringLiteral("x"), QStringLiteral("v\n[B]\ny=2")},
        {"value with a CR", "A", QStringLiteral("x"), QStringLiteral("v\r")},
        {"new key with a line break", "A", QStringLiteral("k\nz=3"), QStringLiteral("v")},
        {"section with a line break", "A]\r\n[B", QStringLiteral("y"), QStringLiteral("2")},
        {"deleting a key with a line break", "A", QStringLiteral("x\n"), std::nullopt},
        {"deleting a section with a line break", "A\n", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = iniPath("breaks.ini");
        TestEnv::writeFile(path, file);

        // Each of these writes is refused: a line break may not enter the file through a section,
        // key or value, or even through a deletion.
        EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, path));

        // The file is byte for byte as it was before.
        EXPECT_EQ(TestEnv::readFile(path), file);
    }
    const QString missing = iniPath("breaks-new.ini");
    // A refused write to a missing file does not create it.
    EXPECT_FALSE(WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1\n2"), missing));
    EXPECT_FALSE(QFile::exists(missing));
}
