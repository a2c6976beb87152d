#pragma once
// Stand-in for the WinInet FTP and HTTP functions: libcurl easy handles of one
// session object, with the connections they opened kept alive between requests,
// so that an FTP control connection stays logged in from one request to the
// next as a WinInet FTP connection does.
//
// A request runs on the calling thread while the message loop is pumped
// between network events, so windows repaint during a transfer. Requests of
// one session never overlap: a request asked for from an event handler while
// another runs fails at once. Connect and low-speed time-outs bound every
// request, so no wait lasts for ever. Passwords are handed to libcurl apart
// from the URL and never appear in a URL, an error text or a log.

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <memory>

struct InternetRequest {
    QByteArray url;                 // ftp://, http:// or https://, without credentials
    QByteArray listCommand;         // FTP: the listing command in place of LIST (e.g. "MLSD")
    QList<QByteArray> ftpCommands;  // FTP: commands sent before the request (e.g. "DELE /a/b")
    bool headersOnly = false;       // no data transfer
    bool namesOnly = false;         // FTP: list names alone (NLST)
    bool fileTime = false;          // ask for the remote file's time
    bool asciiTransfer = false;     // FTP: transfer type ASCII instead of binary
    bool freshConnection = false;   // open a new connection even when one is open
    QString downloadTo;             // the body goes into this file, which is replaced only on success
    QString uploadFrom;             // FTP: the file to send

    // HTTP POST of postBody, sent as it is: HTTP/1.1, with no Content-Type
    // and no Expect header.
    bool post = false;
    QByteArray postBody;
    // HTTP: the request target sent on the request line exactly as given (the
    // URL then names only the scheme, the host and the port). Through a
    // proxy such a request goes by a tunnel, since a proxy would need the
    // whole URL on the request line.
    QByteArray requestTarget;
    // HTTP: an answer with an error status is delivered with its body like
    // any other (otherwise it fails the request).
    bool errorStatusIsAnswer = false;
    // The most bytes taken into body (not into a download file); beyond them
    // the request fails with body holding the bytes up to the limit (-1: no
    // limit).
    qint64 maxBody = -1;
};

struct InternetResult {
    int code = -1;           // libcurl's result code; 0 is success
    long responseCode = 0;   // the last FTP or HTTP response code
    QByteArray body;         // the body, unless it went into a file
    QByteArray responses;    // FTP: the server's control responses; HTTP: the response headers
    qint64 fileTime = -1;    // the remote file's time, seconds since the epoch (UTC); -1 unknown
    qint64 contentLength = -1;
    bool reusedConnection = false; // the request ran on a connection that was already open
    QString errorText;

    bool ok() const { return code == 0; }
    // The connection broke under the request (dropped by the server, reset, or
    // closed without an answer), as opposed to a refusal by the server.
    bool connectionLost() const;
    // No server answered at all: its name or the proxy's is unknown, the
    // connection was refused or found no route, or it timed out.
    bool serverUnreachable() const { return isUnreachableCode(code); }
    static bool isUnreachableCode(int code);
};

class InternetSession {
public:
    // agent: the name the session presents (the HTTP user agent).
    explicit InternetSession(const QByteArray& agent);
    ~InternetSession();
    InternetSession(const InternetSession&) = delete;
    InternetSession& operator=(const InternetSession&) = delete;

    // False when libcurl could not give the session its handles.
    bool isOpen() const;

    // The account for every later request (FTP login, HTTP basic authentication).
    // An empty user logs in anonymously.
    void setLogin(const QString& user, const QString& password);
    // A proxy for HTTP requests; an empty address or port means direct access.
    void setProxy(const QString& address, const QString& port, const QString& user, const QString& password);
    // HTTP(S) requests take their proxy from the environment (http_proxy,
    // https_proxy, no_proxy) as libcurl reads it, unless setProxy names one.
    void setProxyFromEnvironment(bool fromEnvironment);
    // A file of CA certificates trusted in addition to the system's.
    void setCaFile(const QString& path);
    // FTP data connections: passive (the default) or active.
    void setPassive(bool passive);
    // Seconds to wait for a connection, and seconds without any byte moving
    // before a request fails.
    void setTimeouts(int connectSeconds, int stallSeconds);

    // Runs one request to its end, pumping the message loop meanwhile.
    InternetResult perform(const InternetRequest& request);

    // Closes every connection the session holds; later requests open new ones.
    void closeConnections();

    bool busy() const { return m_busy; }

private:
    struct HeadersHandle;

    void openHandles();
    void closeHandles();
    void applySessionOptions(void* easy, bool ftp, char* errorBuffer) const;
    InternetResult performHeadersOnly(const InternetRequest& request);
    void drive(void* easy, InternetResult& result, char* errorBuffer, bool http, bool errorStatusIsAnswer);

    QByteArray m_agent;
    void* m_multi = nullptr;
    void* m_easy = nullptr;
    // FTP requests for headers alone, without commands of their own (a
    // file's size and time, a folder change), run on a second handle that
    // shares the connections: it is configured once for the session's
    // settings and then given only the URL and two switches per request.
    std::unique_ptr<HeadersHandle> m_headers;
    quint64 m_settingsVersion = 1; // changes whenever a setting of the session changes
    QByteArray m_user, m_password;
    bool m_anonymous = true;
    QByteArray m_proxy, m_proxyUser, m_proxyPassword;
    bool m_passive = true;
    bool m_proxyFromEnvironment = false;
    QByteArray m_caFile;
    int m_connectSeconds = 15;
    int m_stallSeconds = 30;
    bool m_busy = false;
    QElapsedTimer m_served; // since the windows were last served during a request
};
