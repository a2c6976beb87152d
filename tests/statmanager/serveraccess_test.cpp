// Reaching the statistics server: the HTTP access test with its password
// prompt against the HTTP peer on loopback, the FTP connect-or-warn routine,
// the listings that let ".gz" twins through, and the server's section name.

#include "startupfixture.h"

#include "statmanager/common/serveraccess.h"

#include "support/mdllangues.h"
#include "support/passerelle.h"

#include <QListWidget>

using namespace StatTest;

// Fixture that points both the manager and its transfer object at the same per-user settings file,
// loads ihm_lg01.txt for the prompt and message-box captions the tests compare, and owns one
// loopback HTTP peer.
class ServerAccess : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        settings.configFile = userConfig();
        // The transfer object reads its own configFile, so it is pointed at the manager's file to
        // keep both reading and writing the same settings.
        settings.transfer->configFile = settings.configFile;
        // Every caption asserted below comes from this file, so it must be loaded before any
        // access check runs.
        settings.texts = LoadLanguageFile(programFile(QStringLiteral("ihm_lg01.txt")));
    }

    // Starts the peer serving root for one account with the shared test password, then points the
    // transfer at its port. HTTP mode is switched off and the saved user and password are cleared,
    // so a check that leaves httpMode true has switched it on itself.
    void startPeer(const QString& user)
    {
        ASSERT_TRUE(http.start(root, user, TransferTest::kPassword));
        TransferTest::useHttp(*settings.transfer, http.port());
        settings.transfer->TransferSettings.httpMode = false;
        settings.transfer->TransferSettings.httpUser.clear();
        settings.transfer->TransferSettings.httpPassword.clear();
    }

    // The user sent with each request the peer saw, in arrival order; an empty entry is a request
    // sent without any account, as in the "no password" case.
    QStringList requestUsers() const
    {
        QStringList users;
        for (const Request& r : requestsOf(http))
            users << r.user;
        return users;
    }

    LoopbackHttpServer http;
};

// Each row gives the account the peer accepts, the saved user and password, the prompt's scripted
// answers and whether prompting is allowed, then the expected result, prompt count, saved user and
// users sent. For example, in "wrong again" stat/wrong is refused, the first prompt's "bad" is
// refused as administrator, and the second prompt's password is accepted: two prompts, three
// requests.
TEST_F(ServerAccess, CheckHttpAccessAgainstThePeer)
{
    const QString pw = TransferTest::kPassword;
    const struct {
        const char* what;
        QString peerUser;
        QString user;
        QString password;
        QStringList answers;  // the prompt's answers, in turn
        bool askPassword;
        bool granted;
        int prompts;
        QString userAfter;
        QStringList requestUsers;
    } cases[] = {
        {"account accepted: no prompt", "stat", "stat", pw, {}, true, true, 0, "stat", {"stat"}},
        {"wrong password: the prompt, as administrator", "administrator", "stat", "wrong", {pw}, true, true, 1,
         "administrator", {"stat", "administrator"}},
        {"wrong again: the prompt comes back", "administrator", "stat", "wrong", {"bad", pw}, true, true, 2,
         "administrator", {"stat", "administrator", "administrator"}},
        // Without a password the listing goes once without one, to learn
        // whether a server answers; an empty password is never sent.
        {"no password: one listing without, then the prompt", "administrator", "", "", {"", pw}, true, true, 2,
         "administrator", {"", "administrator"}},
        {"a user without a password is not tried", "administrator", "administrator", "", {pw}, true, true, 1,
         "administrator", {"administrator", "administrator"}},
        {"no prompt asked for, no password: no request", "stat", "stat", "", {}, false, false, 0, "stat", {}},
        {"no prompt asked for, wrong password: one try", "stat", "stat", "wrong", {}, false, false, 0, "stat",
         {"stat"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The peer is stopped and started again for each row so that it accepts only that row's
        // peerUser.
        http.stop();
        startPeer(c.peerUser);
        settings.transfer->TransferSettings.httpUser = c.user;
        settings.transfer->TransferSettings.httpPassword = c.password;
        // The switch starts at "0" so the later check for "1" shows that the access check sets it
        // in every row, refused ones included.
        settings.transfer->TransferSettings.httpSwitch = QStringLiteral("0");
        // Answers each password prompt with the next entry of c.answers and records the texts of
        // every call.
        PromptScript prompt(settings, c.answers);

        EXPECT_EQ(CheckHttpAccess(*settings.transfer, settings.texts, true, c.askPassword, settings.passwordPrompt), c.granted);

        EXPECT_EQ(prompt.calls.size(), c.prompts);
        EXPECT_EQ(settings.transfer->TransferSettings.httpUser, c.userAfter);
        EXPECT_EQ(requestUsers(), c.requestUsers);
        // HTTP mode and the switch are set whether access is granted or not.
        EXPECT_TRUE(settings.transfer->TransferSettings.httpMode);
        EXPECT_EQ(settings.transfer->TransferSettings.httpSwitch, QStringLiteral("1"));
        for (const Request& r : requestsOf(http))
            EXPECT_EQ(r.path, QStringLiteral("/acd/"));
        if (c.granted) {
            // On success the top folder's listing is saved to the listing file.
            EXPECT_TRUE(QFileInfo(ListingFilePath()).isFile()); // the listing of the top folder
        }
        for (const frmSaisiePass::Call& call : prompt.calls) {
            EXPECT_EQ(call.caption, QStringLiteral("Statistics - Administrator"));
            EXPECT_EQ(call.prompt, QStringLiteral("Password:"));
            EXPECT_EQ(call.okCaption, QStringLiteral("OK"));
            EXPECT_EQ(call.cancelCaption, QStringLiteral("Cancel"));
        }
    }
}

// The scripted answer "-1" is stored as the password and treated here as cancelling the prompt;
// only a true third argument makes the check call programEnd.
TEST_F(ServerAccess, CancelEndsTheProgramOnlyWhenAskedTo)
{
    startPeer(QStringLiteral("administrator"));
    int ends = 0;
    // The check calls programEnd instead of ending the process, so counting the calls shows
    // whether it would have ended.
    settings.transfer->programEnd = [&] { ++ends; };
    {
        PromptScript prompt(settings, {QStringLiteral("-1")});
        EXPECT_FALSE(CheckHttpAccess(*settings.transfer, settings.texts, false, true, settings.passwordPrompt));
        EXPECT_EQ(settings.transfer->TransferSettings.httpPassword, QStringLiteral("-1"));
        EXPECT_EQ(settings.transfer->TransferSettings.httpUser, QStringLiteral("administrator"));
        EXPECT_EQ(ends, 0);
    }
    {
        // The password is cleared so the second check has to prompt again.
        PromptScript prompt(settings, {QStringLiteral("-1")});
        settings.transfer->TransferSettings.httpPassword.clear();
        CheckHttpAccess(*settings.transfer, settings.texts, true, true, settings.passwordPrompt);
        EXPECT_EQ(ends, 1);
    }
    // The hook captures the local counter by reference, so it is dropped before the counter goes
    // out of scope.
    settings.transfer->programEnd = nullptr;
    // The one listing without a password before the first prompt.
    EXPECT_EQ(requestUsers(), (QStringList{"", "administrator"}));
    EXPECT_TRUE(settings.transfer->TransferSettings.httpMode);
}

// A server that cannot be reached is told as such: no password prompt, the
// manager's unreachable-server warning once; the print program's one try
// (no prompt) shows nothing.
TEST_F(ServerAccess, UnreachableServerIsToldNotPrompted)
{
    const struct {
        const char* what;
        QString user;
        QString password;
        bool askPassword;
        int boxes;
    } cases[] = {
        {"no password yet", "", "", true, 1},
        {"a saved password", "administrator", "secret", true, 1},
        {"one try without prompt", "administrator", "secret", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing listens on closedPort(), so the connection is refused and the server counts as
        // unreachable.
        TransferTest::useHttp(*settings.transfer, TransferTest::closedPort());
        settings.transfer->TransferSettings.httpUser = c.user;
        settings.transfer->TransferSettings.httpPassword = c.password;
        // An answer is scripted so that a prompt, if one were shown, could not block the test; the
        // test expects none.
        PromptScript prompt(settings, {TransferTest::kPassword});
        MessageBoxScript boxes;

        EXPECT_EQ(TestHttpAccess(*settings.transfer, settings.texts, c.askPassword, settings.passwordPrompt),
                  HttpAccess::Unreachable);

        EXPECT_TRUE(prompt.calls.isEmpty());
        ASSERT_EQ(boxes.shown().size(), c.boxes);
        for (const MsgBoxCall& box : boxes.shown()) {
            EXPECT_EQ(box.prompt, QStringLiteral("Error Connect FTP"));
            EXPECT_EQ(box.title, QStringLiteral("Error FTP [127.0.0.1]"));
            // Only the style bits under 0x70 are compared with vbExclamation, so other bits set
            // beside it do not change the result.
            EXPECT_EQ(box.style & 0x70, int(Msg::vbExclamation));
        }
        EXPECT_TRUE(settings.transfer->TransferSettings.httpMode);
    }
}

// Over FTP, a refused port gives false with exactly one warning box and a live server gives true
// with none; over HTTP the call returns true without contacting the peer, even with a wrong
// password.
TEST_F(ServerAccess, ConnectOrWarnWarnsOnceAndGoesOn)
{
    LoopbackFtpServer ftp;
    ASSERT_TRUE(ftp.start(root, TransferTest::kUser, TransferTest::kPassword));
    // The HTTP peer is started only so the last block can show it received no request.
    startPeer(TransferTest::kUser);
    {
        MessageBoxScript boxes;
        TransferTest::useFtp(*settings.transfer, TransferTest::closedPort());
        EXPECT_FALSE(settings.transfer->ConnectOrWarn());
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Error Connect FTP"));
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Error FTP [127.0.0.1]"));
        EXPECT_EQ(boxes.shown()[0].style & 0x70, int(Msg::vbExclamation));
    }
    {
        MessageBoxScript boxes;
        TransferTest::useFtp(*settings.transfer, ftp.port());
        EXPECT_TRUE(settings.transfer->ConnectOrWarn());
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
    {
        // Over HTTP it only passes the values on: the server is not asked.
        MessageBoxScript boxes;
        TransferTest::useHttp(*settings.transfer, http.port(), QStringLiteral("wrong"));
        EXPECT_TRUE(settings.transfer->ConnectOrWarn());
        EXPECT_TRUE(boxes.shown().isEmpty());
        EXPECT_TRUE(requestsOf(http).isEmpty());
    }
}

// Listing "appel" for ".lgn" counts and lists three names, the ".gz" twin included.
TEST_F(ServerAccess, ListingsLetGzTwinsThroughAndTheCacheCanBeDropped)
{
    LoopbackFtpServer ftp;
    ASSERT_TRUE(ftp.start(root, TransferTest::kUser, TransferTest::kPassword));
    TransferTest::useFtp(*settings.transfer, ftp.port());
    QListWidget list;
    EXPECT_EQ(ListFolderWithGz(*settings.transfer, QStringLiteral("appel"), QStringLiteral(".lgn"), &list, false, false), 3);
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names << list.item(i)->text();
    // Sorted because the order in which the server lists the files is not part of what is tested.
    names.sort();
    EXPECT_EQ(names, QStringList({"2024_01_05.lgn", "2024_01_06.lgn", "2024_01_06.lgn.gz"}));
    ListFolderWithGz(*settings.transfer, QStringLiteral("appel"), QStringLiteral(".lgn"), &list, true, true);
    // The second call, with both flags set, keeps the three items already listed and adds one;
    // only the count is checked.
    EXPECT_EQ(list.count(), 4); // kept, and only one more

    settings.transfer->LoadRemoteFolder(QStringLiteral("appel"));
    ASSERT_GT(settings.transfer->DirEntries.size(), 1);
    // Resetting leaves exactly one default-constructed entry, not an empty list.
    ResetDirEntries(*settings.transfer);
    ASSERT_EQ(settings.transfer->DirEntries.size(), 1);
    EXPECT_EQ(settings.transfer->DirEntries[0], DirEntry());
}

TEST(ServerSection, IsTheAddressAfterAMark)
{
    // The section name is "$IP$" followed by the address as given; an empty address gives the bare
    // mark.
    EXPECT_EQ(IpSectionName(QString()), QStringLiteral("$IP$"));
    EXPECT_EQ(IpSectionName(QStringLiteral("10.0.0.1")), QStringLiteral("$IP$10.0.0.1"));
    EXPECT_EQ(IpSectionName(QStringLiteral("stats.lan")), QStringLiteral("$IP$stats.lan"));
}
