#include "objwininet.h"
#include "agentdesk/common/programfiles.h"

#include "agentdesk/session/mdlmain.h"
#include "platform/ansicodepage.h"
#include "platform/wininet.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace {

bool isHostCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.'
        || c == u'-' || c == u'_';
}

// A whole number from 1 to 65535 written in digits alone; 0 otherwise.
int portNumber(const QString& text)
{
    if (text.isEmpty() || text.size() > 5)
        return 0;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return 0;
    const int port = text.toInt();
    return port >= 1 && port <= 65535 ? port : 0;
}

QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

// A positive whole number of [WEB_SERVICES], or the default.
qint64 boundOf(const ProgramFiles& files, const char* key, qint64 defaultValue)
{
    bool ok = false;
    const qint64 value = files.litIni(QLatin1String(key), QString(), QStringLiteral("WEB_SERVICES")).trimmed().toLongLong(&ok);
    return ok && value > 0 ? value : defaultValue;
}

std::unique_ptr<InternetSession> newSession()
{
    // The agent is the program's file name without its extension.
    auto session = std::make_unique<InternetSession>(
        AnsiCodePage::encode(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()));
    session->setProxyFromEnvironment(true);
    return session;
}

} // namespace

std::optional<PostAddress> splitPostUrl(const QString& url)
{
    PostAddress address;
    address.secure = url.left(5).toLower() == QLatin1String("https");
    address.port = address.secure ? 443 : 80;
    const QString rest = url.mid(address.secure ? 8 : 7);
    const qsizetype slash = rest.indexOf(u'/');
    if (slash < 0)
        return std::nullopt;
    QString host = rest.left(slash);
    const qsizetype colon = host.indexOf(u':');
    if (colon >= 0) {
        const qsizetype next = host.indexOf(u':', colon + 1);
        address.port = portNumber(host.mid(colon + 1, next < 0 ? -1 : next - colon - 1));
        if (address.port == 0)
            return std::nullopt;
        host.truncate(colon);
    }
    if (host.isEmpty() || !std::all_of(host.cbegin(), host.cend(), isHostCharacter))
        return std::nullopt;
    address.host = host.toLatin1();
    address.target = AnsiCodePage::encode(rest.mid(slash));
    // A line break in the target would end the request line.
    for (const char c : std::as_const(address.target))
        if (uchar(c) < 0x20 || uchar(c) == 0x7F)
            return std::nullopt;
    return address;
}

WebServiceBounds WebServiceBounds::fromIni(const ProgramFiles& files)
{
    WebServiceBounds bounds;
    bounds.connectSeconds = int(qMin<qint64>(boundOf(files, "WS_connect_timeout", bounds.connectSeconds), 3600));
    bounds.stallSeconds = int(qMin<qint64>(boundOf(files, "WS_stall_timeout", bounds.stallSeconds), 3600));
    bounds.maxAnswer = boundOf(files, "WS_max_answer", bounds.maxAnswer);
    bounds.caFile = files.litIni(QStringLiteral("WS_ca_file"), QString(), QStringLiteral("WEB_SERVICES")).trimmed();
    return bounds;
}

objWinInet::objWinInet(const ProgramFiles& files)
    : m_files(files)
{
}

objWinInet::~objWinInet() = default;

QString objWinInet::sendPostURL(const QString& strURL, const QString& strToPost)
{
    const std::optional<PostAddress> address = splitPostUrl(strURL);
    if (!address)
        return {};
    const WebServiceBounds bounds = WebServiceBounds::fromIni(m_files);

    // The kept session, unless a call of this object is waiting on it: a
    // call made from a handler meanwhile has a session of its own.
    if (!m_session)
        m_session = newSession();
    std::unique_ptr<InternetSession> own;
    InternetSession* session = m_session.get();
    if (session->busy()) {
        own = newSession();
        session = own.get();
    }
    if (!session->isOpen())
        return {};
    session->setTimeouts(bounds.connectSeconds, bounds.stallSeconds);
    session->setCaFile(bounds.caFile);

    InternetRequest request;
    request.url = (address->secure ? QByteArrayLiteral("https://") : QByteArrayLiteral("http://")) + address->host
        + ':' + QByteArray::number(address->port) + '/';
    request.requestTarget = address->target;
    request.post = true;
    request.postBody = AnsiCodePage::encode(strToPost);
    request.errorStatusIsAnswer = true;
    request.maxBody = bounds.maxAnswer;

    // A kept connection that the switch closed, even under the request,
    // costs no attempt: before any byte of an answer has come on it, libcurl
    // sends the request again on a new connection.
    for (int send = 1;; ++send) {
        const InternetResult result = session->perform(request);
        // Once the status line has come, the switch has the request: a read
        // that fails part-way keeps what it read and is never sent again.
        if (result.ok() || !result.responses.isEmpty())
            return trimBlanks(AnsiCodePage::decode(result.body));
        // A failed send is repeated once.
        if (send == 2)
            return {};
    }
}
