// The viewers' side of the manager's launch: the viewer command line as every
// viewer reads it, and the close's wait for the manager's answer over the
// per-user local socket.

#include "viewers/common/viewerside.h"

#include "platform/caselesspath.h"
#include "platform/messageloop.h"
#include "platform/viewerhandshake.h"

#include "testenv.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using ViewerSide::Key;

TEST(ViewerCommandLine, KeysAreFoundAsTheViewersFindThem)
{
    const struct {
        QStringList arguments;
        Key key;
        const char* value;
    } cases[] = {
        // "/HADDR:" is not found inside "/HADDR_FTP:", nor "/PASS:" inside "/PPASS:".
        {{"/HADDR_FTP:gw", "/PPASS:pp"}, ViewerSide::HADDR, ""},
        {{"/HADDR_FTP:gw", "/PPASS:pp"}, ViewerSide::HADDR_FTP, "gw"},
        {{"/HADDR_FTP:gw", "/PPASS:pp"}, ViewerSide::PASS, ""},
        {{"/HADDR_FTP:gw", "/PPASS:pp"}, ViewerSide::PPASS, "pp"},
        // Lower case is not a key; an absent LANG is 0.
        {{"/lang:3", "/temp:x"}, ViewerSide::LANG, "0"},
        {{"/lang:3", "/temp:x"}, ViewerSide::TEMP, ""},
        {{}, ViewerSide::LANG, "0"},
        {{}, ViewerSide::TITREF, ""},
        // The first occurrence wins, even inside another switch's value.
        {{"/TEMP:a", "/TEMP:b"}, ViewerSide::TEMP, "a"},
        {{"/TEMP:a/FPORT:9", "/FPORT:21"}, ViewerSide::FPORT, "9"},
        // The last switch runs to the end; blanks stay; " /" cuts a value.
        {{"/LANG:1", "/USER:Jean Dupont"}, ViewerSide::USER, "Jean Dupont"},
        {{"/GTV:/srv/stat data", "/TEMP:t"}, ViewerSide::GTV, "/srv/stat data"},
        {{"/GTV:/srv/a /b", "/TEMP:t"}, ViewerSide::GTV, "/srv/a"},
        {{"/LANG:", "/TEMP:t"}, ViewerSide::LANG, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString() + " " + ViewerSide::keyName(c.key).toStdString());
        EXPECT_EQ(ViewerSide::parseSwitches(c.arguments).at(c.key), QString::fromUtf8(c.value));
    }
}

TEST(ViewerCommandLine, ModeAndConnectionValues)
{
    struct Expect {
        QString ftpHost;
        bool httpMode;
        QString dataFolder;
    };
    const struct {
        QStringList arguments;
        Expect expect;
    } cases[] = {
        {{"/GTV:/data", "/FADDR:stat.example", "/HTTP:1"}, {"", false, "/data"}},
        {{"/GTV:", "/FADDR:stat.example", "/HTTP:1"}, {"stat.example", true, ""}},
        {{"/FADDR:stat.example", "/HTTP: 1"}, {"stat.example", false, ""}},
        {{"/FADDR:stat.example", "/HTTP:0"}, {"stat.example", false, ""}},
        {{"/FADDR:stat.example", "/http:1"}, {"stat.example", false, ""}},
        // FADDR is always assigned: an absent one empties an earlier host.
        {{"/HTTP:1"}, {"", true, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        TransferSettingsType t;
        t.ftpHost = QStringLiteral("earlier");
        t.httpMode = true;
        const ViewerSide::StartValues start = ViewerSide::readCommandLine(c.arguments, t, QProcessEnvironment());
        EXPECT_EQ(t.ftpHost, c.expect.ftpHost);
        EXPECT_EQ(t.httpMode, c.expect.httpMode);
        EXPECT_EQ(start.dataFolder, c.expect.dataFolder);
    }
}

TEST(ViewerCommandLine, EmptyItemsKeepEarlierValuesAndPasswordsComeFromTheEnvironment)
{
    QProcessEnvironment env;
    env.insert(QString::fromLatin1(ViewerHandshake::kHttpPasswordVariable), QStringLiteral("http secret"));
    env.insert(QString::fromLatin1(ViewerHandshake::kProxyPasswordVariable), QStringLiteral("proxy secret"));

    TransferSettingsType t;
    t.httpHost = QStringLiteral("earlier-host");
    t.proxyUser = QStringLiteral("earlier-user");
    t.ftpPort = QStringLiteral("99");
    const QStringList args{"/LANG:1", "/TITREF:AfficheSTAT123456", "/FPORT:", "/HADDR:", "/PLOGIN:pu",
                           "/PPASS:", "/TEMP:/tmp/q r n", "/PASS:", "/USER:hu"};
    ViewerSide::StartValues start = ViewerSide::readCommandLine(args, t, env);
    EXPECT_EQ(start.language, QStringLiteral("1"));
    EXPECT_EQ(start.windowTag, QStringLiteral("AfficheSTAT123456"));
    EXPECT_EQ(start.tempFolder, QStringLiteral("/tmp/q r n"));
    EXPECT_EQ(t.ftpPort, QString()); // always assigned
    EXPECT_EQ(t.httpHost, QStringLiteral("earlier-host"));
    EXPECT_EQ(t.proxyUser, QStringLiteral("pu"));
    EXPECT_EQ(t.httpUser, QStringLiteral("hu"));
    EXPECT_EQ(t.httpPassword, QStringLiteral("http secret"));
    EXPECT_EQ(t.proxyPassword, QStringLiteral("proxy secret"));

    // A password written on the command line still counts.
    TransferSettingsType u;
    ViewerSide::readCommandLine({"/PPASS:given", "/PASS:typed"}, u, env);
    EXPECT_EQ(u.httpPassword, QStringLiteral("typed"));
    EXPECT_EQ(u.proxyPassword, QStringLiteral("given"));
}

namespace {

// Once the socket of tag exists, runs act (inside the viewer's wait).
void whenListening(const QString& tag, std::function<void()> act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, tag, act] {
        if (!QFileInfo::exists(ViewerHandshake::socketPath(tag)))
            return;
        poll->stop();
        poll->deleteLater();
        act();
    });
    poll->start(5);
}

const QString kTag = QStringLiteral("AfficheSTAT424242");

} // namespace

TEST(ViewerClose, AnyTextEndsTheWaitAndTheSocketIsTheUsersAlone)
{
    const struct {
        ViewerSide::WaitTurn turn;
        QByteArray sent;
    } cases[] = {
        {ViewerSide::WaitTurn::NoPause, "END"},
        {ViewerSide::WaitTurn::Pause50ms, "END"},
        {ViewerSide::WaitTurn::NoPause, "anything"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent.toStdString());
        QWidget window;
        window.setWindowTitle(QStringLiteral("Lines"));
        window.show();
        QString socketFile;
        QFileDevice::Permissions permissions;
        whenListening(kTag, [&] {
            socketFile = ViewerHandshake::socketPath(kTag);
            permissions = QFileInfo(socketFile).permissions();
            if (c.sent == "END") {
                EXPECT_TRUE(ViewerHandshake::sendEnd(kTag));
            } else {
                QLocalSocket peer;
                peer.connectToServer(socketFile);
                ASSERT_TRUE(peer.waitForConnected(5000));
                peer.write(c.sent);
                peer.waitForBytesWritten(5000);
            }
        });
        ViewerSide::waitForManager(&window, kTag, c.turn, [] { return true; });
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.windowTitle(), QString::fromLatin1(c.sent));
        EXPECT_EQ(QFileInfo(socketFile).absolutePath(), qEnvironmentVariable("XDG_RUNTIME_DIR"));
        EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
        EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                    | QFileDevice::WriteOther));
        MessageLoop::DoEvents();
        EXPECT_FALSE(ViewerHandshake::sendEnd(kTag)); // nobody listens any more
    }
}

TEST(ViewerClose, EndsAtOnceWithoutATagAndWhenTheManagerHasEnded)
{
    QWidget window;
    window.show();
    ViewerSide::waitForManager(&window, QString(), ViewerSide::WaitTurn::NoPause, [] { return true; });
    EXPECT_FALSE(window.isVisible());

    bool managerAlive = true;
    whenListening(kTag, [&] { managerAlive = false; });
    ViewerSide::waitForManager(&window, kTag, ViewerSide::WaitTurn::Pause50ms, [&] { return managerAlive; });
    EXPECT_EQ(window.windowTitle(), kTag);
    EXPECT_TRUE(ViewerSide::parentProcessAlive());
}

namespace {

// A main window that notes every close it is asked for.
class ClosesNoted : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        event->accept();
    }
};

} // namespace

TEST(ViewerClose, ARunningViewerWhoseManagerHasGoneClosesItsWindowUnlessStartedByHand)
{
    ClosesNoted window;
    window.show();
    int asked = 0;
    bool managerAlive = true;
    ViewerSide::endWithManager(&window, kTag, [&] { ++asked; return managerAlive; }, 5);
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return asked >= 3; }, 20000));
    EXPECT_EQ(window.closes, 0);
    EXPECT_TRUE(window.isVisible());
    managerAlive = false;
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return window.closes > 0; }, 20000));
    EXPECT_FALSE(window.isVisible());

    // Started by hand: no manager to watch.
    ClosesNoted byHand;
    byHand.show();
    int handAsked = 0;
    ViewerSide::endWithManager(&byHand, QString(), [&] { ++handAsked; return false; }, 5);
    int ticks = 0;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
    clock.start(5);
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return ticks >= 10; }, 20000));
    EXPECT_EQ(handAsked, 0);
    EXPECT_EQ(byHand.closes, 0);
}

TEST(ViewerClose, AStaleSocketOfAKilledViewerDoesNotStopTheNextOne)
{
    // A socket bound and never removed, as a killed viewer leaves it.
    const QString path = ViewerHandshake::socketPath(kTag);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = path.toLocal8Bit();
    ASSERT_LT(size_t(native.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(ViewerHandshake::sendEnd(kTag));

    QWidget window;
    bool sent = false;
    bool answered = false;
    QTimer::singleShot(0, [&] {
        answered = MessageLoop::PumpUntil([&] { return sent = ViewerHandshake::sendEnd(kTag); }, 10000);
    });
    ViewerSide::waitForManager(&window, kTag, ViewerSide::WaitTurn::NoPause, [] { return true; });
    EXPECT_EQ(window.windowTitle(), QStringLiteral("END"));
    MessageLoop::PumpUntil([&] { return answered; }, 10000);
    EXPECT_TRUE(sent);
}

// Every viewer's start-up chooses its language and help files from the LANG
// value alike: a whole number on at least two digits when its file is there,
// language 0 for anything else, and the help file of the language in use.
TEST(ViewerLanguage, TheLangValueChoosesTheFilesAlike)
{
    for (const char* name : {"ihm_lg00.txt", "ihm_lg01.txt", "ihm_lg03.txt", "ihm_lg12.txt", "Sta_Hp01.chm",
                             "Sta_Hp12.chm", "Sta_Hp05.chm"})
        TestEnv::writeFile(TestEnv::programDir() + "/" + name, "[LANG]\r\nlang=x\r\n");
    // Files that a word or an empty value would name if taken as it is.
    TestEnv::writeFile(TestEnv::programDir() + "/ihm_lgx.txt", "[LANG]\r\nlang=x\r\n");
    TestEnv::writeFile(TestEnv::programDir() + "/ihm_lg.txt", "[LANG]\r\nlang=x\r\n");
    TestEnv::writeFile(TestEnv::programDir() + "/Sta_Hpx.chm", "help");

    const struct {
        const char* lang;
        int number;
        const char* languageFile;
        const char* helpFile;
    } cases[] = {
        {"0", 0, "ihm_lg00.txt", "Sta_Hp00.chm"},
        {"1", 1, "ihm_lg01.txt", "Sta_Hp01.chm"},
        {"01", 1, "ihm_lg01.txt", "Sta_Hp01.chm"},
        {"12", 12, "ihm_lg12.txt", "Sta_Hp12.chm"},
        {" 3", 3, "ihm_lg03.txt", "Sta_Hp00.chm"}, // no help file 03: help 00
        {"3 ", 3, "ihm_lg03.txt", "Sta_Hp00.chm"},
        {"", 0, "ihm_lg00.txt", "Sta_Hp00.chm"},
        {"x", 0, "ihm_lg00.txt", "Sta_Hp00.chm"},
        {"1x", 0, "ihm_lg00.txt", "Sta_Hp00.chm"},
        // No language file 05: language 0, so help 00 although help 05 exists.
        {"5", 0, "ihm_lg00.txt", "Sta_Hp00.chm"},
        {"-1", 0, "ihm_lg00.txt", "Sta_Hp00.chm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("LANG \"") + c.lang + "\"");
        const ViewerSide::LanguageChoice choice = ViewerSide::chooseLanguage(QString::fromUtf8(c.lang));
        EXPECT_EQ(choice.number, c.number);
        EXPECT_EQ(choice.languageFile, TestEnv::programDir() + "/" + c.languageFile);
        EXPECT_EQ(choice.helpFile, TestEnv::programDir() + "/" + c.helpFile);
    }
}

// A data folder copied from the statistics server's own disk names its
// folders in any case: each viewer finds its day folder where the manager,
// which offers the viewer only when that folder exists, found it.
TEST(ViewerLocalFolders, TraceFoldersAreFoundWhateverTheirCaseAsTheManagerFindsThem)
{
    const struct {
        QStringList made;
        const char* name;
        const char* found; // below the data folder
    } cases[] = {
        {{"trace/appel"}, "appel", "trace/appel"},
        {{"TRACE/APPEL"}, "appel", "TRACE/APPEL"},
        {{"Trace/Acd_Stat"}, "acd_stat", "Trace/Acd_Stat"},
        {{"TRACE/Acd_Qualif"}, "acd_qualif", "TRACE/Acd_Qualif"},
        {{"trace/VOIE"}, "voie", "trace/VOIE"},
        {{"trace/voie", "TRACE/VOIE"}, "voie", "trace/voie"}, // the exact name first
        {{"Trace/voie"}, "appel", "trace/appel"},             // none: the path as written
        {{}, "acd_stat", "trace/acd_stat"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made.join(", ").toStdString() + " for " + c.name);
        const QString data = TestEnv::root() + QStringLiteral("/casedata%1").arg(++n);
        QDir().mkpath(data);
        for (const QString& folder : c.made)
            QDir().mkpath(data + "/" + folder);
        const QString folder = ViewerSide::localTraceFolder(data, QString::fromLatin1(c.name));
        EXPECT_EQ(folder, data + "/" + c.found);
        EXPECT_EQ(QFileInfo(folder).isDir(), CaselessPath::exists(data, "trace/" + QString::fromLatin1(c.name)));
    }
}
