#include "wininet.h"

#include "messageloop.h"
#include "platformstate.h"

#include <QCoreApplication>
#include <QFile>

#include <curl/curl.h>

#include <cstdio>

#include <unistd.h>

namespace {

// The longest time between two servings of the windows while requests run
// back to back, in milliseconds (the wait below adds at most 20).
constexpr qint64 kServeWindowsMs = 4;

// The network library is started once for the process, by the platform
// state, and ended with it. Without a state, the library's first handle
// starts it.
struct NetworkLibrary {
    NetworkLibrary() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~NetworkLibrary() { curl_global_cleanup(); }
    NetworkLibrary(const NetworkLibrary&) = delete;
    NetworkLibrary& operator=(const NetworkLibrary&) = delete;
};

void initLibrary()
{
    if (PlatformState* state = PlatformState::current())
        state->part<NetworkLibrary>();
}

// Where the body of one request goes.
struct Sink {
    QByteArray* buffer = nullptr;
    QFile* file = nullptr;
    qint64 limit = -1; // into the buffer; beyond it the transfer stops
};

size_t writeBody(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink->file)
        return sink->file->write(data, qint64(n)) == qint64(n) ? n : 0;
    if (sink->limit >= 0 && sink->buffer->size() + qint64(n) > sink->limit) {
        // Keep the bytes up to the limit, then stop the transfer.
        sink->buffer->append(data, qsizetype(sink->limit - sink->buffer->size()));
        return 0;
    }
    sink->buffer->append(data, qsizetype(n));
    return n;
}

size_t writeHeader(char* data, size_t size, size_t count, void* user)
{
    static_cast<QByteArray*>(user)->append(data, qsizetype(size * count));
    return size * count;
}

size_t readUpload(char* data, size_t size, size_t count, void* user)
{
    const qint64 n = static_cast<QFile*>(user)->read(data, qint64(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

// The temporary name a download is written under until it is complete.
QString partName(const QString& target)
{
    return target + QStringLiteral(".part-") + QString::number(::getpid());
}

} // namespace

bool InternetResult::isUnreachableCode(int code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        return true;
    default:
        return false;
    }
}

bool InternetResult::connectionLost() const
{
    switch (code) {
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_PARTIAL_FILE:
        return true;
    case CURLE_OK:
        return false;
    default:
        // 421: the server closes the control connection (an idle time-out).
        return responseCode == 421;
    }
}

// The handle for headers-only FTP requests with the buffers its options
// point to, which live as long as it does.
struct InternetSession::HeadersHandle {
    CURL* easy = curl_easy_init();
    // The URL parsed once for its server part; later requests on the same
    // server change its path alone.
    CURLU* url = curl_url();
    QByteArray server; // "ftp://host:port" that url holds; empty: none yet
    quint64 settingsVersion = 0; // the session's settings it carries; 0: none yet
    bool fileTime = false;
    bool freshConnection = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    QByteArray responses;
    QByteArray body;
    Sink sink{&body, nullptr, -1};

    HeadersHandle() = default;
    HeadersHandle(const HeadersHandle&) = delete;
    HeadersHandle& operator=(const HeadersHandle&) = delete;
    ~HeadersHandle()
    {
        if (easy)
            curl_easy_cleanup(easy);
        if (url)
            curl_url_cleanup(url);
    }

    // Points the handle at the request's URL; false when libcurl refuses it.
    bool setUrl(const QByteArray& full)
    {
        // The path starts at the first "/" after "ftp://"; a URL with a
        // query or a fragment takes the full parse.
        const qsizetype pathStart = full.indexOf('/', 6);
        const bool plainPath = pathStart > 0 && !full.contains('?') && !full.contains('#');
        const QByteArray serverPart = plainPath ? full.left(pathStart) : QByteArray();
        CURLUcode code = CURLUE_OK;
        if (plainPath && serverPart == server) {
            code = curl_url_set(url, CURLUPART_PATH, full.constData() + pathStart, 0);
        } else {
            server.clear();
            code = curl_url_set(url, CURLUPART_URL, full.constData(),
                                CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME | CURLU_PATH_AS_IS);
            if (code == CURLUE_OK)
                server = serverPart;
        }
        if (code != CURLUE_OK) {
            server.clear();
            return false;
        }
        // Without a URL of its own the handle takes it from url afresh.
        curl_easy_setopt(easy, CURLOPT_URL, nullptr);
        curl_easy_setopt(easy, CURLOPT_CURLU, url);
        return true;
    }
};

namespace {

// True for a request the headers handle serves as the general path would:
// FTP, no data, no commands or listing of its own, the default transfer type.
bool servedByHeadersHandle(const InternetRequest& request)
{
    return request.headersOnly && request.url.startsWith("ftp:") && request.listCommand.isEmpty()
        && request.ftpCommands.isEmpty() && !request.namesOnly && !request.asciiTransfer
        && request.downloadTo.isEmpty() && request.uploadFrom.isEmpty() && !request.post
        && request.requestTarget.isEmpty() && !request.errorStatusIsAnswer && request.maxBody < 0;
}

} // namespace

InternetSession::InternetSession(const QByteArray& agent)
    : m_agent(agent)
{
    initLibrary();
    openHandles();
}

InternetSession::~InternetSession()
{
    closeHandles();
}

void InternetSession::openHandles()
{
    m_multi = curl_multi_init();
    m_easy = curl_easy_init();
    m_headers = std::make_unique<HeadersHandle>();
}

void InternetSession::closeHandles()
{
    m_headers.reset();
    if (m_easy)
        curl_easy_cleanup(static_cast<CURL*>(m_easy));
    if (m_multi)
        curl_multi_cleanup(static_cast<CURLM*>(m_multi));
    m_easy = nullptr;
    m_multi = nullptr;
}

bool InternetSession::isOpen() const
{
    return m_multi && m_easy && m_headers && m_headers->easy && m_headers->url;
}

void InternetSession::setLogin(const QString& user, const QString& password)
{
    const QByteArray u = user.toUtf8();
    const QByteArray p = password.toUtf8();
    if (u == m_user && p == m_password && m_anonymous == user.isEmpty())
        return;
    ++m_settingsVersion;
    m_anonymous = user.isEmpty();
    m_user = u;
    m_password = p;
}

void InternetSession::setProxy(const QString& address, const QString& port, const QString& user,
                               const QString& password)
{
    ++m_settingsVersion;
    if (address.isEmpty() || port.isEmpty())
        m_proxy.clear();
    else
        m_proxy = (address + QLatin1Char(':') + port).toUtf8();
    m_proxyUser = user.toUtf8();
    m_proxyPassword = password.toUtf8();
}

void InternetSession::setProxyFromEnvironment(bool fromEnvironment)
{
    ++m_settingsVersion;
    m_proxyFromEnvironment = fromEnvironment;
}

void InternetSession::setCaFile(const QString& path)
{
    ++m_settingsVersion;
    m_caFile = QFile::encodeName(path);
}

void InternetSession::setPassive(bool passive)
{
    if (passive == m_passive)
        return;
    ++m_settingsVersion;
    m_passive = passive;
}

void InternetSession::setTimeouts(int connectSeconds, int stallSeconds)
{
    if (qMax(1, connectSeconds) == m_connectSeconds && qMax(1, stallSeconds) == m_stallSeconds)
        return;
    ++m_settingsVersion;
    m_connectSeconds = qMax(1, connectSeconds);
    m_stallSeconds = qMax(1, stallSeconds);
}

void InternetSession::closeConnections()
{
    if (m_busy)
        return;
    closeHandles();
    openHandles();
}

void InternetSession::applySessionOptions(void* easy, bool ftp, char* errorBuffer) const
{
    auto* h = static_cast<CURL*>(easy);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp,http,https");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_USERAGENT, m_agent.constData());
    curl_easy_setopt(h, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(m_connectSeconds));
    // The connect time-out covers the name look-up, which runs on a thread
    // of libcurl's own. When it expires, libcurl would wait for that thread
    // until the system's resolver gives up on the name (its time-outs times
    // its attempts times its name servers, often far longer); with this it
    // leaves the thread to end by itself and returns at once.
    curl_easy_setopt(h, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(m_stallSeconds));
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_stallSeconds));
    curl_easy_setopt(h, CURLOPT_ACCEPTTIMEOUT_MS, long(m_connectSeconds) * 1000L);
    if (!m_anonymous) {
        curl_easy_setopt(h, CURLOPT_USERNAME, m_user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, m_password.constData());
        curl_easy_setopt(h, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
    }
    // An empty proxy also keeps libcurl from taking one from the environment.
    if (!m_proxyFromEnvironment || !m_proxy.isEmpty())
        curl_easy_setopt(h, CURLOPT_PROXY, m_proxy.constData());
    // The file's certificates come on top of the system's folder of trusted
    // certificates (libcurl's CA path), which stays in use.
    if (!m_caFile.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, m_caFile.constData());
    if (!m_proxy.isEmpty() && !m_proxyUser.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, m_proxyUser.constData());
        curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, m_proxyPassword.constData());
    }
    if (!m_passive)
        curl_easy_setopt(h, CURLOPT_FTPPORT, "-");
    // Each passive data connection goes to a port of its own, which libcurl
    // would keep as one more entry of its name cache and go through at every
    // later request; the FTP control connection is kept open, so the cache
    // saves nothing here.
    if (ftp)
        curl_easy_setopt(h, CURLOPT_DNS_CACHE_TIMEOUT, 0L);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, writeHeader);
}

// Runs the request set up on easy to its end and fills result from it.
void InternetSession::drive(void* easy, InternetResult& result, char* errorBuffer, bool http,
                            bool errorStatusIsAnswer)
{
    auto* h = static_cast<CURL*>(easy);
    auto* multi = static_cast<CURLM*>(m_multi);
    // Drive the request, keeping the windows alive between network events.
    curl_multi_add_handle(multi, h);
    // The wait for network events starts short and grows while nothing
    // happens: libcurl sometimes leaves a step (opening an FTP data
    // connection) to the next round without asking for a wake-up, which a
    // long wait would delay; the windows are served at least every 20 ms.
    // They are served before the wait, while the peer works on what was
    // sent, so that an answer is taken up as soon as it arrives; requests
    // that follow each other within a few milliseconds (a run of file
    // searches) serve them once for all.
    int running = 1;
    int waitMs = 1;
    while (running) {
        if (curl_multi_perform(multi, &running) != CURLM_OK)
            break;
        if (!running)
            break;
        if (QCoreApplication::instance() && (!m_served.isValid() || m_served.hasExpired(kServeWindowsMs))) {
            MessageLoop::DoEvents();
            m_served.start();
        }
        int events = 0;
        curl_multi_poll(multi, nullptr, 0, waitMs, &events);
        waitMs = events > 0 ? 1 : qMin(waitMs * 2, 20);
    }
    result.code = CURLE_RECV_ERROR;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == h)
            result.code = message->data.result;
    }

    long responseCode = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &responseCode);
    result.responseCode = responseCode;
    curl_off_t fileTime = -1;
    if (curl_easy_getinfo(h, CURLINFO_FILETIME_T, &fileTime) == CURLE_OK)
        result.fileTime = fileTime;
    curl_off_t length = -1;
    if (curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
        result.contentLength = length;
    long connects = 0;
    curl_easy_getinfo(h, CURLINFO_NUM_CONNECTS, &connects);
    result.reusedConnection = connects == 0;
    // The statistics server answers HTTP requests with 2xx or fails them; a
    // redirection is not followed and counts as a failure.
    if (result.code == CURLE_OK && http && !errorStatusIsAnswer && (responseCode < 200 || responseCode >= 300)) {
        result.code = CURLE_HTTP_RETURNED_ERROR;
        std::snprintf(errorBuffer, CURL_ERROR_SIZE, "The requested URL returned error: %ld", responseCode);
    }
    if (result.code != CURLE_OK)
        result.errorText = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(CURLcode(result.code)));
    curl_multi_remove_handle(multi, h);
}

InternetResult InternetSession::performHeadersOnly(const InternetRequest& request)
{
    HeadersHandle& handle = *m_headers;
    CURL* h = handle.easy;
    if (handle.settingsVersion != m_settingsVersion) {
        curl_easy_reset(h);
        applySessionOptions(h, true, handle.errorBuffer);
        curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(h, CURLOPT_HEADERDATA, &handle.responses);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeBody);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &handle.sink);
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
        handle.fileTime = false;
        handle.freshConnection = false;
        handle.settingsVersion = m_settingsVersion;
    }
    InternetResult result;
    if (!handle.setUrl(request.url)) {
        result.code = CURLE_URL_MALFORMAT;
        result.errorText = QString::fromUtf8(curl_easy_strerror(CURLE_URL_MALFORMAT));
        return result;
    }
    if (handle.fileTime != request.fileTime) {
        curl_easy_setopt(h, CURLOPT_FILETIME, long(request.fileTime));
        handle.fileTime = request.fileTime;
    }
    if (handle.freshConnection != request.freshConnection) {
        curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, long(request.freshConnection));
        handle.freshConnection = request.freshConnection;
    }
    handle.errorBuffer[0] = '\0';
    handle.responses.clear();
    handle.body.clear();
    drive(h, result, handle.errorBuffer, false, false);
    result.responses = handle.responses;
    result.body = handle.body;
    return result;
}

InternetResult InternetSession::perform(const InternetRequest& request)
{
    InternetResult result;
    if (!isOpen()) {
        result.code = CURLE_FAILED_INIT;
        result.errorText = QStringLiteral("no session");
        return result;
    }
    if (m_busy) {
        result.code = CURLE_AGAIN;
        result.errorText = QStringLiteral("another request of this session is running");
        return result;
    }

    if (servedByHeadersHandle(request)) {
        m_busy = true;
        result = performHeadersOnly(request);
        m_busy = false;
        return result;
    }

    QFile download;
    QFile upload;
    if (!request.downloadTo.isEmpty()) {
        download.setFileName(partName(request.downloadTo));
        // Unbuffered: libcurl hands the body over in blocks already.
        if (!download.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
            result.code = CURLE_WRITE_ERROR;
            result.errorText = QStringLiteral("cannot write ") + request.downloadTo;
            return result;
        }
    }
    if (!request.uploadFrom.isEmpty()) {
        upload.setFileName(request.uploadFrom);
        if (!upload.open(QIODevice::ReadOnly)) {
            result.code = CURLE_READ_ERROR;
            result.errorText = QStringLiteral("cannot read ") + request.uploadFrom;
            return result;
        }
    }

    m_busy = true;
    auto* h = static_cast<CURL*>(m_easy);
    curl_easy_reset(h);

    char errorBuffer[CURL_ERROR_SIZE] = {};
    Sink sink{&result.body, download.isOpen() ? &download : nullptr, request.maxBody};
    curl_slist* commands = nullptr;
    curl_slist* headers = nullptr;
    for (const QByteArray& c : request.ftpCommands)
        commands = curl_slist_append(commands, c.constData());

    curl_easy_setopt(h, CURLOPT_URL, request.url.constData());
    applySessionOptions(h, request.url.startsWith("ftp:"), errorBuffer);
    if (!request.errorStatusIsAnswer)
        curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &result.responses);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    if (request.fileTime)
        curl_easy_setopt(h, CURLOPT_FILETIME, 1L);
    if (request.headersOnly)
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    if (request.namesOnly)
        curl_easy_setopt(h, CURLOPT_DIRLISTONLY, 1L);
    if (!request.listCommand.isEmpty())
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.listCommand.constData());
    if (request.asciiTransfer)
        curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 1L);
    if (request.freshConnection)
        curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
    if (commands)
        curl_easy_setopt(h, CURLOPT_QUOTE, commands);
    if (request.post) {
        curl_easy_setopt(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.postBody.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.postBody.constData());
        // A header given without a value is one libcurl does not send.
        headers = curl_slist_append(headers, "Content-Type:");
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    }
    if (!request.requestTarget.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_REQUEST_TARGET, request.requestTarget.constData());
        curl_easy_setopt(h, CURLOPT_HTTPPROXYTUNNEL, 1L);
        curl_easy_setopt(h, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    }
    if (upload.isOpen()) {
        curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h, CURLOPT_READFUNCTION, readUpload);
        curl_easy_setopt(h, CURLOPT_READDATA, &upload);
        curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.size()));
    }

    drive(h, result, errorBuffer, request.url.startsWith("http"), request.errorStatusIsAnswer);
    // The handle keeps pointers to this call's buffers: drop them.
    curl_easy_reset(h);
    curl_slist_free_all(commands);
    curl_slist_free_all(headers);

    if (download.isOpen()) {
        const bool written = download.flush();
        download.close();
        if (result.ok() && !written) {
            result.code = CURLE_WRITE_ERROR;
            result.errorText = QStringLiteral("cannot write ") + request.downloadTo;
        }
        // The finished file takes the place of the old one in one step, so an
        // earlier copy is never left half overwritten.
        if (!result.ok()
            || std::rename(QFile::encodeName(download.fileName()).constData(),
                           QFile::encodeName(request.downloadTo).constData())
                   != 0) {
            if (result.ok()) {
                result.code = CURLE_WRITE_ERROR;
                result.errorText = QStringLiteral("cannot write ") + request.downloadTo;
            }
            download.remove();
        }
    }
    m_busy = false;
    return result;
}
