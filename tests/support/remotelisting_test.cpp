// The transfer module's listing and connection routines over FTP, against a
// real FTP server on loopback.

#include "support/cftp.h"
#include "support/mdlftp.h"

#include "testenv.h"
#include "transfertestenv.h"

#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace TransferTest;

namespace {

// Each test gets a fresh FTP server rooted in a temporary folder holding two listed folders, an
// empty DirEntries cache and a time zone with daylight saving, so remote times must be converted
// with the right offset for their date.
class RemoteListing : public ::testing::Test {
protected:
    void SetUp() override
    {
        useZoneWithDaylightSaving();
        transfer.DirEntries.clear();
        root = remote.path();
        // Times close to midnight change date if a listing time is shifted by an hour.
        writeRemote(root, "appel/2024_01_05.lgn", "fifth", localTime(2024, 1, 5, 23, 50, 7));
        writeRemote(root, "appel/2024_01_05.lgn.gz", gzipped("fifth"), localTime(2024, 1, 5, 23, 51, 0));
        writeRemote(root, "appel/2024_01_06.lgn", "sixth", localTime(2024, 1, 6, 23, 50, 0));
        writeRemote(root, "appel/notes.txt", "notes", localTime(2024, 1, 6, 23, 50, 0));
        writeRemote(root, "voie/2024_01_05.ech", "lines", localTime(2024, 1, 5, 23, 59, 0));
        ASSERT_TRUE(server.start(root, kUser, kPassword));
        useFtp(transfer, server.port());
    }

    // Sorted so the comparisons do not depend on the order in which the server lists files.
    static QStringList items(const QListWidget& list)
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.item(i)->text();
        out.sort();
        return out;
    }

    StatTransfer transfer;
    QTemporaryDir remote;
    QTemporaryDir local;
    QString root;
    LoopbackFtpServer server;
};

} // namespace

TEST_F(RemoteListing, AFolderIntoAChooserAndIntoTheCache)
{
    QListWidget list;
    // Only names ending in .lgn count, so the .lgn.gz twin and notes.txt are left out.
    EXPECT_EQ(transfer.ListFolder("appel/", ".lgn", &list, false), 2);
    EXPECT_EQ(items(list), QStringList({"2024_01_05.lgn", "2024_01_06.lgn"}));
    EXPECT_EQ(transfer.ListFolder("appel/", ".lgn", &list, true), 3);
    // With the last flag set the folder counts 3, and KeepDateItems reduces the list to two dates
    // written with slashes.
    KeepDateItems(&list);
    EXPECT_EQ(items(list), QStringList({"2024/01/05", "2024/01/06"}));
    // The *.* pattern takes all four files of the folder.
    EXPECT_EQ(transfer.ListFolder("appel/", "*.*", &list, false), 4);

    transfer.LoadRemoteFolder("appel/");
    transfer.LoadRemoteFolder("voie/");
    // Five cached entries: four from appel/ and one from voie/.
    EXPECT_EQ(transfer.DirEntries.size(), 5);
    // FindDirEntry gives a 1-based position and 0 when absent, hence the index minus one.
    const int lines = transfer.FindDirEntry("voie/2024_01_05.ech");
    ASSERT_GT(lines, 0);
    // 5 is the length of the stored text "lines".
    EXPECT_EQ(transfer.DirEntries[lines - 1].sizeLow, 5u);
    EXPECT_EQ(CalendarFromFileTime(transfer.DirEntries[lines - 1].lastWriteTime), calendar(2024, 1, 5, 23, 59, 0));
    // One connection served every listing.
    EXPECT_EQ(server.count("USER"), 1);
}

TEST_F(RemoteListing, FilesOfTheSameNameInTwoFoldersKeepTheirOwnSizeAndTime)
{
    // Both files share a name but differ in size and time, and the archive folder is loaded first,
    // so the second load must not replace its entries.
    writeRemote(root, "acd_csv/2024_01_05.csv", "today's short file", localTime(2024, 1, 5, 12, 0, 0));
    writeRemote(root, "acd_csv_arch/2024_01_05.csv", "the archived file, longer", localTime(2024, 1, 6, 1, 0, 0));
    transfer.LoadRemoteFolder("acd_csv_arch/");
    transfer.LoadRemoteFolder("acd_csv/");

    const QString arch = local.path() + "/arch.csv";
    const QString today = local.path() + "/today.csv";
    // Each fetch writes the remote content and sets the local modification time to the cached
    // remote time.
    transfer.GetFileIfNewer("acd_csv_arch/2024_01_05.csv", arch, false, false);
    transfer.GetFileIfNewer("acd_csv/2024_01_05.csv", today, false, false);
    EXPECT_EQ(TestEnv::readFile(arch), "the archived file, longer");
    EXPECT_EQ(TestEnv::readFile(today), "today's short file");
    EXPECT_EQ(modified(arch), localTime(2024, 1, 6, 1, 0, 0));
    EXPECT_EQ(modified(today), localTime(2024, 1, 5, 12, 0, 0));
}

TEST_F(RemoteListing, ARefusedConnectionEndsTheProgramWithItsMessage)
{
    // Points the transfer at a port where nothing listens.
    useFtp(transfer, closedPort());
    QListWidget list;
    list.addItem("kept");
    // A failed listing returns 0 and leaves the caller's list as it was.
    EXPECT_EQ(transfer.ListRemoteFolder("appel/", ".lgn", &list, false, false, false), 0);
    EXPECT_EQ(list.count(), 1);
    transfer.LoadRemoteFolder("appel/");
    EXPECT_TRUE(transfer.DirEntries.isEmpty());
    transfer.GetFileIfNewer("appel/2024_01_06.lgn", local.path() + "/none.lgn", true, false);
    EXPECT_FALSE(QFileInfo::exists(local.path() + "/none.lgn"));

    int ends = 0;
    // programEnd is replaced by a counter so ending the program only counts here, and it is
    // cleared afterwards.
    transfer.programEnd = [&ends] { ++ends; };
    // MessageBoxScript records each box shown, with its prompt, style and title.
    MessageBoxScript boxes;
    transfer.ConnectOrEnd();
    transfer.programEnd = nullptr;
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].prompt, "Error Connect FTP");
    EXPECT_EQ(boxes.shown()[0].style, int(Msg::vbExclamation));
    // The title carries the FTP host address.
    EXPECT_EQ(boxes.shown()[0].title, "Error FTP [127.0.0.1]");
}

TEST_F(RemoteListing, AUsableServerNeedsNoMessage)
{
    int ends = 0;
    transfer.programEnd = [&ends] { ++ends; };
    MessageBoxScript boxes;
    transfer.ConnectOrEnd();
    transfer.programEnd = nullptr;
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(transfer.TransferFtp()->Connected());
}

TEST_F(RemoteListing, ConnectionValuesThatAreNotNumbersFail)
{
    // Port and passive mode must both be numbers; a null port keeps the port set by useFtp, and
    // passive mode 0 and 1 both connect.
    const struct {
        const char* port;
        const char* passive;
        bool usable;
    } cases[] = {
        {"", "1", false}, {"x", "1", false}, {"21", "", false}, {"21", "yes", false}, {nullptr, "0", true},
        {nullptr, "1", true},
    };
    for (const auto& c : cases) {
        // Settings are reset for each case so a bad value from one case does not carry into the
        // next.
        useFtp(transfer, server.port());
        if (c.port)
            transfer.TransferSettings.ftpPort = QLatin1String(c.port);
        transfer.TransferSettings.passiveMode = QLatin1String(c.passive);
        EXPECT_EQ(transfer.EnsureConnection(true), c.usable) << (c.port ? c.port : "port") << " " << c.passive;
    }
}

TEST_F(RemoteListing, FindingOneRemoteFile)
{
    EXPECT_EQ(transfer.FindRemoteFile("appel/2024_01_06.lgn"), DirEntry()); // no connection yet
    ASSERT_TRUE(transfer.EnsureConnection(false));
    // The returned entry names the file without its folder.
    const DirEntry e = transfer.FindRemoteFile("appel/2024_01_06.lgn");
    EXPECT_EQ(e.name, "2024_01_06.lgn");
    EXPECT_EQ(e.sizeLow, 5u);
    EXPECT_EQ(CalendarFromFileTime(e.lastWriteTime), calendar(2024, 1, 6, 23, 50, 0));
    // A file absent from the folder gives a default entry, the same as having no connection.
    EXPECT_EQ(transfer.FindRemoteFile("appel/2024_01_07.lgn"), DirEntry());
}
