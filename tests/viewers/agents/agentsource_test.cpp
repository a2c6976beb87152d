// What the agents viewer's load reads before its window shows: the
// qualification-code table of "param_ge.sys", the agent names of a day file,
// and the data source with its days, locally and from a loopback server.

#include "viewers/agents/agentsource.h"

#include "agentdata.h"
#include "agentfixture.h"
#include "transfertestenv.h"

#include "support/mdlftp.h"
#include "support/procedur.h"


#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the steps of the agents viewer's load that run before its window shows. These read the
// qualification table from param_ge.sys and the agent names from a day file, then build the data
// source from a local folder or a loopback FTP server. The helpers build files of exact byte sizes
// so that a test can cut a record at a chosen byte. LocalSource prepares a source for a folder
// while counting calls to the transfer's programEnd hook.
QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Reads back as the table all in the first test: code 100 + n and label "Code n" padded to 30. The
// exceptions are entry 3, whose code is -1, and entry 4, whose label starts with byte 255.
QByteArray paramFile(int size)
{
    return qualifParamFile(size, 100, QStringLiteral("Code"));
}

// The day file of a test: size bytes, the names (padded with byte 255 as
// the server pads them) written where they fit.
QByteArray dayFile(qint64 size, const QList<QByteArray>& names)
{
    // Zero-filled, so every byte not written below reads as 0.
    QByteArray bytes(size, '\0');
    for (int n = 1; n <= 32; ++n) {
        // Name n starts at 12230 + 4096 × (n - 1), which puts name 1 at 12230 and name 32 at
        // 139206.
        const qint64 at = 12230 + 4096 * qint64(n - 1);
        // Short names are padded to 12 bytes with byte 255, and names past the list's end are 12
        // bytes of 255.
        const QByteArray name = names.value(n - 1).leftJustified(12, '\xff');
        // Only bytes inside the file are written, so a size that cuts a name keeps the name's
        // first part.
        for (int i = 0; i < 12 && at + i < size; ++i)
            bytes[at + i] = name[i];
    }
    return bytes;
}

} // namespace

TEST(QualificationTable, ReadOnlyFromAFileLongerThan5633Bytes)
{
    // The defaults give entry n the code n and a label of 30 blanks.
    QualifTable defaults = defaultQualifTable();
    EXPECT_EQ(defaults[4].code, 5);
    EXPECT_EQ(defaults[4].label, blanks(30));

    QualifTable all{};
    // Entry 3 gets code -1 and entry 4 a label starting with U+00FF; every label is padded to 30,
    // as stored.
    for (int c = 1; c <= 10; ++c)
        all[c - 1] = {qint16(c == 3 ? -1 : 100 + c),
                      (c == 4 ? QStringLiteral("\u00ff") + QStringLiteral("ode 4") : QStringLiteral("Code %1").arg(c))
                          .leftJustified(30, QLatin1Char(' '))};
    // The first n entries of the file, the others cleared.
    const auto firstOf = [&all](int n) {
        QualifTable t{};
        for (int c = 0; c < n; ++c)
            t[c] = all[c];
        return t;
    };
    // Only entry 1's code is set: its label gets no byte, and the remaining entries stay cleared
    // rather than taking defaults.
    QualifTable codeOnly{};
    codeOnly[0].code = 101;
    QualifTable partLabel = firstOf(1);
    partLabel[1] = {102, QStringLiteral("Code")};

    // Entry n starts at byte 5632 + 32 × (n - 1), with a 2-byte code and a 30-byte label. Files of
    // 5633 bytes or less read as the defaults. A cut entry keeps what lies inside the file: 5670
    // bytes give entry 1 whole and entry 2 with code 102 and the 4-byte label "Code", and 5951
    // bytes leave entry 10's label at 29 characters.
    const struct {
        int size;
        QualifTable expected;
    } cases[] = {
        {5632, defaults},
        {5633, defaults},
        {5634, codeOnly},
        {5632 + 32 + 2 + 4, partLabel},
        {5632 + 32 * 3, firstOf(3)},
        {5951, [&] { QualifTable t = all; t[9].label = t[9].label.left(29); return t; }()},
        {5952, all},
        {6400, all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const QString path = TestEnv::root() + QStringLiteral("/param_ge.sys");
        TestEnv::writeFile(path, paramFile(c.size));
        EXPECT_EQ(ReadQualifTable(path), c.expected);
    }
    // A missing file also reads as the defaults.
    EXPECT_EQ(ReadQualifTable(TestEnv::root() + QStringLiteral("/none/param_ge.sys")), defaults);
    // A label starting with U+00FF counts as blank; an ordinary padded label does not.
    EXPECT_TRUE(IsBlankQualifLabel(all[3].label));
    EXPECT_FALSE(IsBlankQualifLabel(all[4].label));
}

TEST(AgentNames, NamedWhileTheFileReachesTheNamesFirstByte)
{
    // Byte 255 padding reads as blanks, giving four letters and eight blanks.
    const QByteArray four = QByteArray("ABCD") + QByteArray(8, '\xff');
    const QString fourShown = QStringLiteral("ABCD") + blanks(8);
    const QList<QByteArray> names{four, "Dupont Jean!", "Martin", "Z"};
    // The list starts with the given "all" entry, followed by 32 entries. The first count of them
    // are the number, two spaces and the name; the others are the bare number.
    const auto entries = [](const QStringList& named, int count) {
        QStringList e{QStringLiteral("Tous")};
        for (int n = 1; n <= 32; ++n)
            e.append(n <= count ? QString::number(n) + QStringLiteral("  ") + named[n - 1] : QString::number(n));
        return e;
    };
    // Names shorter than 12 are padded with blanks, and one of exactly 12 stands as it is. Names 5
    // to 32 are all byte 255 in the file, so they show as 12 blanks.
    QStringList shown{fourShown, QStringLiteral("Dupont Jean!"), QStringLiteral("Martin      "), QStringLiteral("Z           ")};
    for (int n = 5; n <= 32; ++n)
        shown.append(blanks(12));
    // A name counts once the file reaches its first byte. 12231 bytes name agent 1 with only its
    // first letter, the part beyond the end reading as blanks. 12231 + 4096 × 2 bytes name three
    // agents, with the third cut the same way.
    const struct {
        qint64 size;
        QStringList expected;
    } cases[] = {
        {12230, entries(shown, 0)},
        // The last name's part beyond the end reads as blanks.
        {12231, entries({QStringLiteral("A") + blanks(11)}, 1)},
        {12231 + 4096 * 2, entries({fourShown, shown[1], QStringLiteral("M") + blanks(11)}, 3)},
        {12231 + 4096 * 31, entries([&] { QStringList s = shown; s[31] = blanks(12); return s; }(), 32)},
        {12230 + 4096 * 32, entries(shown, 32)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const QString path = TestEnv::root() + QStringLiteral("/names.sta");
        TestEnv::writeFile(path, dayFile(c.size, names));
        EXPECT_EQ(AgentListEntries(path, QStringLiteral("Tous")), c.expected);
    }
    // A missing file gives only the bare numbers.
    EXPECT_EQ(AgentListEntries(TestEnv::root() + QStringLiteral("/none.sta"), QStringLiteral("Tous")),
              entries(shown, 0));
}

class LocalSource : public ::testing::Test {
protected:
    std::optional<AgentDataSource> prepare(const QString& folder)
    {
        program = localAgentProgram(folder);
        // Counts calls to the transfer's programEnd hook, which a failing prepare makes.
        program.transfer->programEnd = [this] { ++ended; };
        // nullopt when no source could be prepared.
        return PrepareAgentSource(program);
    }

    AgentProgram program;

    int ended = 0;
};

// Days come from the plain ".sta" names, sorted oldest first and written as yyyy/MM/dd. A ".gz"
// twin adds nothing, a ".gz" alone gives no day, and names with month 13 or day 0 are left out.
TEST_F(LocalSource, EachDayOnceAndOnlyWithItsPlainFile)
{
    AgentsData data;
    data.addDay(QDate(2024, 3, 4), knownDay());
    data.addFile(QStringLiteral("2024_03_04.sta.gz"));
    data.addFile(QStringLiteral("2024_03_05.sta.gz")); // a twin alone
    data.addFile(QStringLiteral("2024_13_01.sta"));
    data.addFile(QStringLiteral("2024_02_00.sta"));
    data.addDay(QDate(2024, 1, 31), knownDay());
    MessageBoxScript boxes;
    const auto source = prepare(data.root());
    ASSERT_TRUE(source);
    EXPECT_EQ(source->dayTexts, QStringList({"2024/01/31", "2024/03/04"}));
    EXPECT_EQ(source->statFolder, data.statFolder());
    // Only the qualification folder carries a trailing slash.
    EXPECT_EQ(source->qualifFolder, data.qualifFolder() + QLatin1Char('/'));
    EXPECT_EQ(source->paramFile, data.root() + QStringLiteral("/param_ge.sys"));
    EXPECT_FALSE(source->serverMode);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(ended, 0);
}

TEST_F(LocalSource, AMissingFolderOrNoDayFileEndsTheProgramWithItsMessage)
{
    // This folder has no trace/acd_stat inside.
    const QString empty = TestEnv::root() + QStringLiteral("/no-trace");
    QDir().mkpath(empty);
    {
        MessageBoxScript boxes;
        EXPECT_FALSE(prepare(empty));
        ASSERT_EQ(boxes.shown().size(), 1);
        // The message quotes the missing folder, prepare fails and the programEnd hook runs once.
        EXPECT_EQ(boxes.shown()[0].prompt, "No directory label exists ( " + empty + "/trace/acd_stat ) ");
        EXPECT_EQ(boxes.shown()[0].title, "NO DIRECTORY");
        EXPECT_EQ(boxes.shown()[0].style, Msg::vbExclamation);
        EXPECT_EQ(ended, 1);
    }
    AgentsData data;
    data.addFile(QStringLiteral("readme.txt"));
    {
        MessageBoxScript boxes;
        // A folder with no "*.sta*" file shows the language's "fichier" text, titled with the
        // pattern searched, and ends the program a second time.
        EXPECT_FALSE(prepare(data.root()));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].prompt, program.text("Stat", "fichier"));
        EXPECT_EQ(boxes.shown()[0].title, data.statFolder() + "/*.sta");
        EXPECT_EQ(ended, 2);
    }
    // A name matching "*.sta*" is a day file to that test, even when it
    // gives no day: the window then opens on empty lists.
    data.addFile(QStringLiteral("2024_03_05.sta.gz"));
    {
        MessageBoxScript boxes;
        const auto source = prepare(data.root());
        ASSERT_TRUE(source);
        EXPECT_TRUE(source->dayTexts.isEmpty());
        EXPECT_TRUE(boxes.shown().isEmpty());
        // The counter stays at 2, so this prepare ended nothing.
        EXPECT_EQ(ended, 2);
    }
}

// A data folder copied from the statistics server's own disk names its
// folders in any case: they are found as the manager finds them.
TEST_F(LocalSource, TheTraceFoldersAreFoundWhateverTheirCase)
{
    AgentsData data;
    data.addDay(QDate(2024, 3, 4), knownDay());
    QDir root(data.root());
    // Each level is renamed, so case is ignored at every step; the returned paths keep the case
    // found on disk.
    ASSERT_TRUE(root.rename("trace/acd_stat", "trace/ACD_STAT"));
    ASSERT_TRUE(root.rename("trace/acd_qualif", "trace/Acd_Qualif"));
    ASSERT_TRUE(root.rename("trace", "TRACE"));
    MessageBoxScript boxes;
    const auto source = prepare(data.root());
    ASSERT_TRUE(source);
    EXPECT_EQ(source->dayTexts, QStringList({"2024/03/04"}));
    EXPECT_EQ(source->statFolder, data.root() + "/TRACE/ACD_STAT");
    EXPECT_EQ(source->qualifFolder, data.root() + "/TRACE/Acd_Qualif/");
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(ended, 0);
}

TEST(ServerSource, WorkFoldersTheParametersAndEachDayOnce)
{
    using namespace TransferTest;
    // The remote holds two days (one with a ".gz" twin), a file that is not a day, the parameter
    // file and the ifconfig.txt that names the work folder.
    QTemporaryDir remote;
    const QDateTime when = localTime(2024, 3, 6, 9, 30, 0);
    const QByteArray sta = StatWriter::staBytes(knownDay());
    writeRemote(remote.path(), "acd_stat/2024_03_04.sta", sta, when);
    writeRemote(remote.path(), "acd_stat/2024_03_04.sta.gz", gzipped(sta), when);
    writeRemote(remote.path(), "acd_stat/2024_03_02.sta", sta, when);
    writeRemote(remote.path(), "acd_stat/notes.txt", "x", when);
    writeRemote(remote.path(), "param_ge.sys", paramFile(5952), when);
    writeRemote(remote.path(), "ifconfig.txt", "00:11:22:33:44:55\n", when);
    LoopbackFtpServer server;
    ASSERT_TRUE(server.start(remote.path(), kUser, kPassword));

    const QString temp = TestEnv::root() + QStringLiteral("/manager-temp");
    AgentProgram program = localAgentProgram(QString());
    program.start.tempFolder = temp;
    useFtp(*program.transfer, server.port());
    const auto source = PrepareAgentSource(program);
    ASSERT_TRUE(source);
    // The work folder is the temp folder, then ifconfig.txt's first line with its colons removed,
    // then bin.
    const QString work = temp + QStringLiteral("/001122334455/bin");
    EXPECT_TRUE(source->serverMode);
    EXPECT_EQ(source->dayTexts, QStringList({"2024/03/02", "2024/03/04"}));
    EXPECT_EQ(source->statFolder, work + "/trace/acd_stat");
    EXPECT_EQ(source->qualifFolder, work + "/trace/acd_qualif/");
    // The qualification folder is created locally although the server holds no ".qlf" file.
    EXPECT_TRUE(QFileInfo(work + "/trace/acd_qualif").isDir());
    EXPECT_EQ(source->paramFile, work + "/param_ge.sys");
    // Entry 10's code, 110 = 100 + 10, shows the parameter file was fetched whole.
    EXPECT_EQ(ReadQualifTable(source->paramFile)[9].code, 110);
}
