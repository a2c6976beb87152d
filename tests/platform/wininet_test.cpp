// The libcurl session that stands in for WinInet, against a small HTTP
// server living in the test's own event loop: it can only answer while a
// request keeps the message loop running.

#include "platform/wininet.h"

#include "deafnameserver.h"
#include "testenv.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Answers every request with the same bytes, delayMs after it arrived.
class SlowHttpServer : public QObject {
public:
    SlowHttpServer(QByteArray answer, int delayMs)
        : m_answer(std::move(answer))
        , m_delayMs(delayMs)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_requests += socket->readAll();
                    if (!m_requests.contains("\r\n\r\n"))
                        return;
                    QTimer::singleShot(m_delayMs, socket, [this, socket] {
                        socket->write(m_answer);
                        socket->disconnectFromHost();
                    });
                });
            }
        });
    }
    QByteArray url(const char* path) const
    {
        return "http://127.0.0.1:" + QByteArray::number(m_server.serverPort()) + path;
    }
    QByteArray requests() const { return m_requests; }

private:
    QTcpServer m_server;
    QByteArray m_answer;
    int m_delayMs;
    QByteArray m_requests;
};

} // namespace

TEST(InternetSession, TheMessageLoopRunsDuringARequestAndRequestsDoNotOverlap)
{
    SlowHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello", 300);
    InternetSession session("test");
    session.setLogin("stat", "Pw-secret");

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);
    InternetResult nested;
    QTimer::singleShot(50, [&] {
        InternetRequest second;
        second.url = server.url("/other");
        nested = session.perform(second);
    });

    InternetRequest request;
    request.url = server.url("/acd/");
    const InternetResult result = session.perform(request);
    EXPECT_TRUE(result.ok()) << qPrintable(result.errorText);
    EXPECT_EQ(result.body, "hello");
    EXPECT_EQ(result.responseCode, 200);
    EXPECT_GE(ticks, 5);
    // The handler's request failed at once instead of running inside the first.
    EXPECT_FALSE(nested.ok());
    EXPECT_FALSE(session.busy());
    EXPECT_FALSE(server.requests().contains("/other"));
    // Basic authentication, the password apart from the URL.
    EXPECT_TRUE(server.requests().contains("Authorization: Basic " + QByteArray("stat:Pw-secret").toBase64()));
}

TEST(InternetSession, ARedirectIsAFailureAndKeepsTheEarlierFile)
{
    SlowHttpServer server("HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 4\r\nConnection: close\r\n\r\nmove",
                          0);
    QTemporaryDir dir;
    const QString target = dir.path() + "/copy";
    TestEnv::writeFile(target, "earlier");
    InternetSession session("test");
    InternetRequest request;
    request.url = server.url("/acd/appel/x.lgn");
    request.downloadTo = target;
    const InternetResult result = session.perform(request);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.responseCode, 302);
    EXPECT_EQ(TestEnv::readFile(target), "earlier");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"copy"}));
}

TEST(InternetSession, FailuresNameNoPassword)
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    InternetSession session("test");
    session.setLogin("stat", "Pw-secret");
    for (const char* scheme : {"ftp", "http"}) {
        InternetRequest request;
        request.url = QByteArray(scheme) + "://127.0.0.1:" + QByteArray::number(port) + "/x";
        const InternetResult result = session.perform(request);
        EXPECT_FALSE(result.ok()) << scheme;
        EXPECT_FALSE(result.errorText.isEmpty()) << scheme;
        EXPECT_FALSE(result.errorText.contains("Pw-secret")) << qPrintable(result.errorText);
        EXPECT_FALSE(result.connectionLost()) << scheme;
    }
}

TEST(InternetSession, TakesAProxyFromTheEnvironmentOnlyWhenAsked)
{
    SlowHttpServer proxy("HTTP/1.1 200 OK\r\nContent-Length: 9\r\nConnection: close\r\n\r\nvia proxy", 0);
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const QByteArray closed = "http://127.0.0.1:" + QByteArray::number(probe.serverPort()) + "/acd/x";
    probe.close();
    EnvironmentOverride environment;
    environment.set("http_proxy", proxy.url(""));
    environment.unset("no_proxy");
    environment.unset("NO_PROXY");

    InternetRequest request;
    request.url = closed;
    InternetSession direct("test");
    const InternetResult directResult = direct.perform(request);
    InternetSession fromEnvironment("test");
    fromEnvironment.setProxyFromEnvironment(true);
    const InternetResult proxied = fromEnvironment.perform(request);

    // The statistics transfer goes direct whatever the environment says.
    EXPECT_FALSE(directResult.ok());
    EXPECT_EQ(proxied.body, "via proxy");
    EXPECT_TRUE(proxy.requests().startsWith("GET " + closed + " HTTP/1.1")) << proxy.requests().constData();
}

// A request to a server named by a host name that no name server answers for
// ends at the connect time-out, not when the system's resolver gives up, and
// the windows are served meanwhile; the next request is not held either.
TEST(InternetSession, AnUnansweredNameLookUpEndsAtTheConnectTimeOutWithTheLoopRunning)
{
    RUN_WITH_DEAF_NAME_SERVER();
    const QByteArray host = DeafNameServer::unknownHost().toLatin1();
    InternetSession session("test");
    session.setTimeouts(2, 30);
    const auto request = [&](const char* url) {
        InternetRequest r;
        r.url = url;
        return r;
    };
    QList<InternetRequest> requests = {request("http://%1:8080/acd_stat/"), request("ftp://%1/appel/"),
                                       request("ftp://%1/appel/20260101.txt")};
    requests[1].namesOnly = true;
    // A look-up of an FTP file's size and time, which has a handle of its own.
    requests[2].headersOnly = true;
    for (InternetRequest& r : requests)
        r.url.replace("%1", host);
    for (const InternetRequest& request : requests) {
        SCOPED_TRACE(request.url.toStdString());
        DeafNameServer::LoopWatch watch;
        QElapsedTimer took;
        took.start();
        const InternetResult result = session.perform(request);
        const qint64 ms = took.elapsed();
        EXPECT_EQ(result.code, 28) << result.errorText.toStdString(); // CURLE_OPERATION_TIMEDOUT
        EXPECT_TRUE(result.serverUnreachable());
        // Two seconds, and room for a busy machine: the resolver alone
        // would hold the request for fifteen.
        EXPECT_LT(ms, 5000) << "the request took " << ms << " ms";
        EXPECT_LT(watch.longestStillMs(), 1500) << "a 100 ms timer fired " << watch.ticks() << " times in "
                                                << ms << " ms";
    }
    EXPECT_GT(DeafNameServer::questions(), 0) << "no look-up reached the name server";
}
