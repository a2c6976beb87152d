/*
 * HTTP client for the statistics server. The setters store the trimmed host and port and the area,
 * and pass the account, proxy and time-outs to the InternetSession. Each request builds its URL
 * with urlOf from those stored values, so the connection parameters must be set before any
 * request. StatTrigger, ListDirHTTP and GetFileHTTP run one request each and return 0 or the
 * number that failureNumber gives.
 */
#include "stathttpcomponent.h"

#include "platform/shellfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace {

// The server's HTTP status when it answered, else the transfer's error number.
int failureNumber(const InternetResult& result)
{
    if (result.responseCode >= 300)
        return int(result.responseCode);
    // A failure without an error number becomes -1, so a failed call never returns 0.
    return result.code != 0 ? result.code : -1;
}

} // namespace

StatHttpComponent::StatHttpComponent()
    : m_session(QByteArrayLiteral("Q.R.N statistics"))
{
}

void StatHttpComponent::SetProxyParameters(const QString& address, const QString& port, const QString& user,
                                           const QString& password)
{
    m_session.setProxy(address, port, user, password);
}

void StatHttpComponent::SetFtpConnectionParameters(const QString& host, const QString& port, const QString& area,
                                                   const QString& user, const QString& password)
{
    // The host and port are trimmed, but the area is kept as given.
    m_host = host.trimmed();
    m_port = port.trimmed();
    m_area = area;
    m_session.setLogin(user, password);
}

void StatHttpComponent::SetConnectionParameters(const QString& host, qint32 port, const QString& area,
                                                const QString& user, const QString& password)
{
    SetFtpConnectionParameters(host, QString::number(port), area, user, password);
}

int StatHttpComponent::StatTrigger(qint16 kind)
{
    InternetRequest trigger;
    trigger.url = urlOf(QStringLiteral("/")) + "?trigger=" + QByteArray::number(kind);
    const InternetResult result = m_session.perform(trigger);
    return result.ok() ? 0 : failureNumber(result);
}

bool StatHttpComponent::Unreachable(int result)
{
    // The server's statuses are 300 and above; the transfer's numbers below.
    return result > 0 && result < 300 && InternetResult::isUnreachableCode(result);
}

void StatHttpComponent::setTimeouts(int connectSeconds, int stallSeconds)
{
    m_session.setTimeouts(connectSeconds, stallSeconds);
}

QByteArray StatHttpComponent::urlOf(const QString& remotePath) const
{
    QString host = m_host;
    QByteArray scheme = "http://";
    for (const char* s : {"http://", "https://"}) {
        if (host.startsWith(QLatin1String(s), Qt::CaseInsensitive)) {
            scheme = s;
            host = host.mid(qsizetype(qstrlen(s)));
        }
    }
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    QByteArray url = scheme + host.toUtf8();
    // An empty port leaves the scheme's default port.
    if (!m_port.isEmpty())
        url += ':' + m_port.toUtf8();
    url += '/';
    QString path = m_area + QLatin1Char('/') + remotePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Backslashes become slashes, and empty segments are dropped so doubled slashes vanish. For
    // example, area "stats" and "appel\x y.csv" give ".../stats/appel/x%20y.csv".
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QByteArrayList encoded;
    for (const QString& s : segments) {
        if (s != QLatin1String(".")) // "." is the folder itself: the top folder is listed as "."
            encoded.append(QUrl::toPercentEncoding(s));
    }
    url += encoded.join('/');
    // A trailing slash is kept so that a folder stays a folder in the URL.
    if (path.endsWith(QLatin1Char('/')))
        url += '/';
    return url;
}

int StatHttpComponent::ListDirHTTP(const QString& folder, const QString& pattern, const QString& options,
                                    const QString& listFile)
{
    QString path = folder;
    // The folder gets a trailing slash so its URL names a folder, and an empty folder lists the
    // area itself.
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\')))
        path += QLatin1Char('/');
    InternetRequest list;
    list.url = urlOf(path.isEmpty() ? QStringLiteral("/") : path) + "?pattern=" + QUrl::toPercentEncoding(pattern)
        + "&options=" + QUrl::toPercentEncoding(options);
    const InternetResult result = m_session.perform(list);
    if (!result.ok())
        return failureNumber(result);

    // One entry a line, each ended by CR LF, whatever ends the server's lines.
    QByteArray text = result.body;
    // For example, "a\r\nb\r" becomes "a\r\nb\r\n", as "a\nb" does.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    if (!text.isEmpty() && !text.endsWith('\n'))
        text += '\n';
    text.replace("\n", "\r\n");
    ShellFolders::makePrivatePath(QFileInfo(listFile).absolutePath());
    // QSaveFile replaces listFile only on commit, so a failed write keeps the previous listing. A
    // local write failure returns -1, the same value as a transfer failure without an error
    // number.
    QSaveFile out(listFile);
    if (out.open(QIODevice::WriteOnly) && out.write(text) == text.size() && out.commit())
        return 0;
    return -1;
}

int StatHttpComponent::GetFileHTTP(const QString& remoteFile, const QString& localFile)
{
    InternetRequest get;
    get.url = urlOf(remoteFile);
    get.downloadTo = localFile;
    const InternetResult result = m_session.perform(get);
    return result.ok() ? 0 : failureNumber(result);
}
