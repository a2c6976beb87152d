#pragma once
// objWinInet: the HTTP POST client of the switch's web services. One method,
// sendPostURL, posts a text and gives back the answer's body as text, "" on
// any failure; nothing is logged and nothing is shown.
//
// It keeps one InternetSession, so a connection stays open from one call to
// the next; a kept connection that the switch has closed is replaced without
// a failure. While a request runs the message loop keeps
// running; a call made from a handler meanwhile runs on a session of its own.
// The bounds come from section [WEB_SERVICES] of "tav.ini", read at each call.

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class InternetSession;
struct ProgramFiles;

// Where a URL posts to, as sendPostURL splits it.
struct PostAddress {
    bool secure = false;
    QByteArray host;
    int port = 0;
    QByteArray target; // the request target: from the first "/" after the host to the end
    bool operator==(const PostAddress&) const = default;
};

// The split of sendPostURL: "https" in the first five characters (any case)
// is secure on port 443 with the host after the eighth character, anything
// else plain on port 80 with the host after the seventh; the host part ends
// at the first "/" (none: nullopt); a ":" in it puts the port between the
// first ":" and the next ":" or the end, a whole number from 1 to 65535
// (otherwise nullopt). A host that a host name cannot be, or a target with
// control characters, gives nullopt too.
std::optional<PostAddress> splitPostUrl(const QString& url);

// [WEB_SERVICES] of "tav.ini"; a missing or unusable value keeps its default.
struct WebServiceBounds {
    int connectSeconds = 15;          // WS_connect_timeout
    int stallSeconds = 30;            // WS_stall_timeout: seconds without a byte moving
    qint64 maxAnswer = 16 * 1024 * 1024; // WS_max_answer: bytes of an answer's body
    QString caFile;                   // WS_ca_file: CA certificates trusted beside the system's

    static WebServiceBounds fromIni(const ProgramFiles& files);
};

class objWinInet {
public:
    // files: the settings file whose [WEB_SERVICES] bounds the posts keep.
    explicit objWinInet(const ProgramFiles& files);
    ~objWinInet();
    objWinInet(const objWinInet&) = delete;
    objWinInet& operator=(const objWinInet&) = delete;

    // Posts strToPost (in the ANSI code page) to strURL; the answer's body
    // in the ANSI code page with blanks trimmed at both ends, whatever its
    // HTTP status; "" on any failure. A failed send is repeated once; a read
    // that fails part-way gives the text read so far.
    QString sendPostURL(const QString& strURL, const QString& strToPost);

private:
    const ProgramFiles& m_files;
    std::unique_ptr<InternetSession> m_session;
};
