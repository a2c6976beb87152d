// The switch's HTTP POST client against the simulated switch on loopback:
// the URL split, the bytes on the wire, the answers and failures, HTTPS, and
// the connections kept between calls.

#include "agentdesk/session/desk.h"
#include "agentdesk/session/deskwindows.h"
#include "agentdesk/records/objwininet.h"
#include "agentdesk/session/mdlmain.h"

#include "tools/switchsim/certificates.h"
#include "tools/switchsim/switchsimserver.h"

#include "deafnameserver.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

using SwitchSim::Answer;

inline void PrintTo(const PostAddress& a, std::ostream* os)
{
    *os << (a.secure ? "secure " : "plain ") << a.host.toStdString() << ':' << a.port << ' '
        << a.target.toStdString();
}

TEST(PostUrlSplit, SchemePortHostAndTarget)
{
    struct Case {
        const char* url;
        std::optional<PostAddress> expected;
    };
    const Case cases[] = {
        {"HTTPS://h/x", PostAddress{true, "h", 443, "/x"}},
        {"http://h:8080/x", PostAddress{false, "h", 8080, "/x"}},
        {"http://h:40000/x", PostAddress{false, "h", 40000, "/x"}},
        {"http://h/x", PostAddress{false, "h", 80, "/x"}},
        // The first port counts: a private URL behind a switch address with its own port.
        {"https://127.0.0.1:4711:8443/p", PostAddress{true, "127.0.0.1", 4711, "/p"}},
        // The query, and anything else after the host, is the target as written.
        {"http://h/services/x?a=1&b=%20c#f", PostAddress{false, "h", 80, "/services/x?a=1&b=%20c#f"}},
        {"http://h:0/x", std::nullopt},
        {"http://h:65536/x", std::nullopt},
        {"http://h:65535/x", PostAddress{false, "h", 65535, "/x"}},
        {"http://h:x/x", std::nullopt},
        {"http://h:/x", std::nullopt},
        {"http://h", std::nullopt},
        {"https://h:8443", std::nullopt},
        // Only the first five characters tell the scheme.
        {"httpsX//h/x", PostAddress{true, "h", 443, "/x"}},
        {"ftp://hh/x", PostAddress{false, "h", 80, "/x"}},
        // What a host name cannot be is never handed to the connection.
        {"http://user@h/x", std::nullopt},
        {"http:///x", std::nullopt},
        {"http://h/x\r\nHost: y", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitPostUrl(QString::fromLatin1(c.url)), c.expected) << c.url;
}

namespace {

QByteArray pattern(qsizetype size)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < size; ++i)
        bytes.append(char('a' + i % 26));
    return bytes;
}

} // namespace

class PostClient : public ::testing::Test {
protected:
    Desk desk;
    DeskWindows windows{desk};

protected:
    static void SetUpTestSuite()
    {
        QString error;
        certificates = SwitchSim::makeCertificates(TestEnv::root() + QStringLiteral("/switch-certificates"), &error);
        ASSERT_TRUE(certificates) << error.toStdString();
    }

    void SetUp() override
    {
        ASSERT_TRUE(certificates);
        QDir().mkpath(desk.files.dossier());
        desk.files.cheminIni = desk.files.dossier() + QStringLiteral("tav.ini");
        setBounds();
        TestEnv::writeFile(desk.files.getFichierDebug(), "01/02/2026 - 10:00:00 - earlier line\r\n");
        ASSERT_TRUE(sim.start());
        ASSERT_TRUE(sim.setTlsCertificate(certificates->certificate, certificates->key));
    }

    // [WEB_SERVICES] of "tav.ini".
    void setBounds(int stallSeconds = 30, qint64 maxAnswer = 0, const QString& caFile = {})
    {
        QString ini = QStringLiteral("[AGENT]\nlangue=0\n[WEB_SERVICES]\nWS_connect_timeout=5\nWS_stall_timeout=%1\n")
                          .arg(stallSeconds);
        if (maxAnswer > 0)
            ini += QStringLiteral("WS_max_answer=%1\n").arg(maxAnswer);
        if (!caFile.isEmpty())
            ini += QStringLiteral("WS_ca_file=%1\n").arg(caFile);
        TestEnv::writeFile(desk.files.cheminIni, TestEnv::ansi(ini));
    }

    QString url(const char* path, const char* scheme = "http") const
    {
        return QLatin1String(scheme) + QStringLiteral("://") + sim.address() + QLatin1String(path);
    }

    QList<SwitchSim::Request> posts() const
    {
        QList<SwitchSim::Request> out;
        for (const SwitchSim::Request& r : sim.received())
            if (r.method == "POST")
                out << r;
        return out;
    }

    static inline std::optional<SwitchSim::CertificateSet> certificates;
    SwitchSim::Server sim;
};

TEST_F(PostClient, PostsTheTextAsWrittenWithNoContentTypeNorExpect)
{
    sim.setAnswer("/services/x?a=1", Answer{200, "<ok/>"});
    objWinInet client{desk.files};
    const QString large = QString(2048, u'z');
    for (const QString& body : {QStringLiteral("<n>café</n>"), large}) {
        sim.clearReceived();
        EXPECT_EQ(client.sendPostURL(url("/services/x?a=1"), body), "<ok/>");
        const QList<SwitchSim::Request> received = posts();
        ASSERT_EQ(received.size(), 1);
        const SwitchSim::Request& r = received.first();
        EXPECT_EQ(r.requestLine, "POST /services/x?a=1 HTTP/1.1");
        EXPECT_EQ(r.header("User-Agent"),
                  QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toLatin1());
        EXPECT_FALSE(r.header("Content-Type")) << body.size();
        EXPECT_FALSE(r.header("Expect")) << body.size();
        EXPECT_FALSE(r.tls);
        if (body.size() == large.size())
            EXPECT_EQ(r.body, QByteArray(2048, 'z'));
        else
            EXPECT_EQ(r.body, "<n>caf\xE9</n>"); // the ANSI code page
    }
}

TEST_F(PostClient, AURLWithoutPathSendsNothing)
{
    objWinInet client{desk.files};
    for (const QString& bad : {url(""), QStringLiteral("http://127.0.0.1:0/x"), QStringLiteral("http://127.0.0.1:x/x")})
        EXPECT_EQ(client.sendPostURL(bad, QStringLiteral("<a/>")), "") << bad.toStdString();
    EXPECT_EQ(sim.connectionCount(), 0);
    EXPECT_TRUE(sim.received().isEmpty());
}

// Each answer the switch may give, with the POSTs it took: a failure before
// any answer came is a failed send, repeated once; one after the status line
// came keeps what was read and is never sent again.
TEST_F(PostClient, AnswersAndFailuresWithTheRequestsTheyTook)
{
    struct Case {
        const char* name;
        Answer answer;
        QByteArray expected;
        int posts;
        int stallSeconds = 30;
        qint64 maxAnswer = 0;
    };
    auto mode = [](Answer::Mode m, QByteArray body, qsizetype part = -1) {
        Answer a{200, std::move(body)};
        a.mode = m;
        a.partBytes = part;
        return a;
    };
    Answer firstDropped{200, "<second/>"};
    firstDropped.dropFirst = 1;
    const QByteArray long1 = pattern(200);
    const Case cases[] = {
        {"blanks trimmed, other white space kept", Answer{200, "  \t<a>x y</a>\r\n  "}, "\t<a>x y</a>\r\n", 1},
        {"a leading line break kept", Answer{200, "\r\n<a/>"}, "\r\n<a/>", 1},
        {"1024 bytes whole", Answer{200, pattern(1024)}, pattern(1024), 1},
        {"1025 bytes whole", Answer{200, pattern(1025)}, pattern(1025), 1},
        {"an empty body", Answer{200, ""}, "", 1},
        {"blanks only", Answer{200, "    "}, "", 1},
        {"an error status's body", Answer{500, "<fault>busy</fault>"}, "<fault>busy</fault>", 1},
        {"a body cut after its headers", mode(Answer::Mode::CutBody, long1, 80), long1.left(80), 1},
        {"the first attempt dropped", firstDropped, "<second/>", 2},
        {"every attempt dropped", mode(Answer::Mode::Drop, "<never/>"), "", 2},
        {"nothing sent back within the time-out", mode(Answer::Mode::Silent, "<late/>"), "", 2, 1},
        {"a body that stalls after its headers", mode(Answer::Mode::StallBody, long1, 50), long1.left(50), 1, 1},
        {"an oversized body", Answer{200, pattern(10000)}, pattern(4096), 1, 30, 4096},
    };
    const QByteArray debugLog = TestEnv::readFile(desk.files.getFichierDebug());
    for (const Case& c : cases) {
        sim.clearReceived();
        sim.setAnswer("/ws", c.answer);
        setBounds(c.stallSeconds, c.maxAnswer);
        objWinInet client{desk.files}; // no connection kept from the case before
        EXPECT_EQ(client.sendPostURL(url("/ws"), QStringLiteral("<q/>")), QString::fromLatin1(c.expected)) << c.name;
        EXPECT_EQ(posts().size(), c.posts) << c.name;
        EXPECT_EQ(TestEnv::readFile(desk.files.getFichierDebug()), debugLog) << c.name;
    }
}

TEST_F(PostClient, TheAnswerIsReadInTheAnsiCodePage)
{
    sim.setAnswer("/ws", Answer{200, "<n>Ren\xE9</n>"});
    objWinInet client{desk.files};
    EXPECT_EQ(client.sendPostURL(url("/ws"), QString()), QStringLiteral("<n>René</n>"));
    // An empty text is still posted.
    ASSERT_EQ(posts().size(), 1);
    EXPECT_EQ(posts().first().header("Content-Length"), "0");
}

TEST_F(PostClient, HttpsVerifiesTheSwitchCertificate)
{
    sim.setAnswer("/p", Answer{200, "<secure/>"});
    sim.setAnswer("/plain", Answer{200, "<plain/>"});
    const QByteArray debugLog = TestEnv::readFile(desk.files.getFichierDebug());
    struct Case {
        const char* name;
        QString certificate, key;
        bool trustTheTestCa;
        QString expected;
    };
    const Case cases[] = {
        {"signed by the test CA", certificates->certificate, certificates->key, true, "<secure/>"},
        {"the test CA not trusted", certificates->certificate, certificates->key, false, ""},
        {"self-signed", certificates->selfSignedCertificate, certificates->selfSignedKey, true, ""},
        {"for another name", certificates->otherNameCertificate, certificates->otherNameKey, true, ""},
    };
    for (const Case& c : cases) {
        sim.clearReceived();
        ASSERT_TRUE(sim.setTlsCertificate(c.certificate, c.key)) << c.name;
        setBounds(30, 0, c.trustTheTestCa ? certificates->caCertificate : QString());
        objWinInet client{desk.files};
        // The switch's own port, ahead of the private URL's.
        const QString privateUrl = url(":8443/p", "https");
        EXPECT_EQ(client.sendPostURL(privateUrl, QStringLiteral("<q/>")), c.expected) << c.name;
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(posts().isEmpty()) << c.name;
            EXPECT_EQ(TestEnv::readFile(desk.files.getFichierDebug()), debugLog) << c.name;
        } else {
            ASSERT_EQ(posts().size(), 1) << c.name;
            EXPECT_TRUE(posts().first().tls);
            EXPECT_EQ(posts().first().requestLine, "POST /p HTTP/1.1");
        }
        // Plain HTTP on the same port at the same time.
        EXPECT_EQ(client.sendPostURL(url("/plain"), QStringLiteral("<q/>")), "<plain/>") << c.name;
    }
}

TEST_F(PostClient, CallsInARowKeepTheirConnection)
{
    sim.setAnswer("/ws", Answer{200, "<ok/>"});
    objWinInet client{desk.files};
    EXPECT_EQ(client.sendPostURL(url("/ws"), QStringLiteral("1")), "<ok/>");
    EXPECT_EQ(client.sendPostURL(url("/ws"), QStringLiteral("2")), "<ok/>");
    // The switch closes the kept connection: the next call opens another.
    sim.closeConnections();
    EXPECT_EQ(client.sendPostURL(url("/ws"), QStringLiteral("3")), "<ok/>");
    EXPECT_EQ(client.sendPostURL(url("/ws"), QStringLiteral("4")), "<ok/>");
    const QList<SwitchSim::Request> received = posts();
    ASSERT_EQ(received.size(), 4);
    EXPECT_EQ(received.at(1).connection, received.at(0).connection);
    EXPECT_NE(received.at(2).connection, received.at(1).connection);
    EXPECT_EQ(received.at(3).connection, received.at(2).connection);
    EXPECT_EQ(received.at(2).body, "3");
}

TEST_F(PostClient, AKeptConnectionClosedUnderTheRequestIsReplaced)
{
    // The switch drops the kept connection when the second request comes
    // in on it: that request goes again on a new connection, and the call
    // still has its one repeat of a failed send.
    sim.setAnswer("/first", Answer{200, "<first/>"});
    Answer dropOnce{200, "<second/>"};
    dropOnce.dropFirst = 1;
    sim.setAnswer("/second", dropOnce);
    Answer dropAll{200, "<never/>"};
    dropAll.mode = Answer::Mode::Drop;
    sim.setAnswer("/third", dropAll);
    objWinInet client{desk.files};
    EXPECT_EQ(client.sendPostURL(url("/first"), QStringLiteral("1")), "<first/>");
    EXPECT_EQ(client.sendPostURL(url("/second"), QStringLiteral("2")), "<second/>");
    EXPECT_EQ(client.sendPostURL(url("/third"), QStringLiteral("3")), "");
    const QList<SwitchSim::Request> second = sim.receivedOn("/second");
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second.at(0).connection, sim.receivedOn("/first").first().connection);
    EXPECT_NE(second.at(1).connection, second.at(0).connection);
    // The kept connection, then the two sends of the call.
    EXPECT_EQ(sim.receivedOn("/third").size(), 3);
}

TEST_F(PostClient, ACallFromAHandlerWhileAnotherWaitsIsAnsweredToo)
{
    // The first answer is held until the second request has come in.
    Answer held{200, "<outer/>"};
    held.afterRequests = 2;
    sim.setAnswer("/outer", held);
    sim.setAnswer("/inner", Answer{200, "<inner/>"});
    objWinInet client{desk.files};
    QString inner = QStringLiteral("not called");
    QTimer::singleShot(0, [&] { inner = client.sendPostURL(url("/inner"), QStringLiteral("i")); });
    EXPECT_EQ(client.sendPostURL(url("/outer"), QStringLiteral("o")), "<outer/>");
    EXPECT_EQ(inner, "<inner/>");
    const QList<SwitchSim::Request> received = posts();
    ASSERT_EQ(received.size(), 2);
    EXPECT_NE(received.at(0).connection, received.at(1).connection);
}

TEST_F(PostClient, TheProxyComesFromTheEnvironment)
{
    // The simulator stands for the proxy too: the request goes through its
    // tunnel, with the target as split.
    sim.setAnswer("/x", Answer{200, "<proxied/>"});
    const QByteArray proxy = "http://" + sim.address().toLatin1();
    EnvironmentOverride environment;
    environment.set("http_proxy", proxy);
    environment.unset("no_proxy");
    environment.unset("NO_PROXY");
    objWinInet client{desk.files};
    EXPECT_EQ(client.sendPostURL(QStringLiteral("http://switch.invalid:81/x"), QStringLiteral("<q/>")), "<proxied/>");
    const QList<SwitchSim::Request> received = sim.received();
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received.at(0).requestLine, "CONNECT switch.invalid:81 HTTP/1.1");
    EXPECT_EQ(received.at(1).requestLine, "POST /x HTTP/1.1");
    EXPECT_EQ(received.at(1).connection, received.at(0).connection);
}

// A switch named by a host name that no name server answers for: each send
// ends at the connect time-out, not when the system's resolver gives up, and
// the windows are served meanwhile.
TEST(PostClientByName, AnUnansweredNameLookUpEndsAtTheConnectTimeOutWithTheLoopRunning)
{
    RUN_WITH_DEAF_NAME_SERVER();
    ProgramFiles files;
    files.cheminIni = TestEnv::root() + QStringLiteral("/tav-deaf.ini");
    TestEnv::writeFile(files.cheminIni, TestEnv::ansi(QStringLiteral(
                                            "[WEB_SERVICES]\nWS_connect_timeout=2\nWS_stall_timeout=30\n")));
    objWinInet client(files);
    const QString url = QStringLiteral("http://%1:8080/ws/convert").arg(DeafNameServer::unknownHost());

    DeafNameServer::LoopWatch watch;
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(client.sendPostURL(url, QStringLiteral("<number>0123</number>")), QString());
    const qint64 ms = took.elapsed();
    // The failed send and its one repetition, two seconds each, and room for
    // a busy machine: the resolver alone would hold each for fifteen.
    EXPECT_LT(ms, 7000) << "the post took " << ms << " ms";
    EXPECT_LT(watch.longestStillMs(), 1500) << "a 100 ms timer fired " << watch.ticks() << " times in " << ms
                                            << " ms";
    EXPECT_GT(DeafNameServer::questions(), 0) << "no look-up reached the name server";
}
