/*
 * Serves the switch's connections on the simulator's thread. accept wraps each descriptor in a
 * QSslSocket numbered from 1. onReadyRead peeks at the first byte to choose TLS or plain, then
 * appends the data to the connection's buffer. serve takes complete requests off that buffer,
 * records each in the shared SwitchCore under its mutex, chooses the answer with answerFor and
 * writes it with send. An answer that must wait for more requests is parked in m_held and its
 * connection marked stuck; releaseHeld, run after each request, sends parked answers once enough
 * requests have come in over all connections and resumes serving those connections.
 */
#include "switchservice.h"

#include <QSslSocket>

#include <sys/socket.h>

namespace SwitchSim {

namespace {

// The TLS record type of a handshake, the byte that every ClientHello starts with.
constexpr char kTlsHandshakeRecord = 0x16;

// Closes the connection at once with a reset, as a switch that drops it
// does: the client sees it fail, not end.
void reset(QSslSocket& socket)
{
    // SO_LINGER on with a zero timeout makes the close send a reset instead of an orderly end,
    // dropping anything unsent.
    const linger noLinger{1, 0};
    ::setsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger);
    socket.abort();
}

// A complete request at the start of buffer: its length in bytes, or 0 while
// it is still coming in. Fills request.
qsizetype takeRequest(const QByteArray& buffer, Request& request)
{
    // The headers end at the first empty line; until it arrives nothing is parsed.
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return 0;
    // Lines are split on LF and lose a trailing CR, so bare LF line ends are taken too.
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    request.requestLine = lines.value(0).chopped(lines.value(0).endsWith('\r') ? 1 : 0);
    // "POST /x HTTP/1.1" gives method "POST" and target "/x"; missing parts read as empty through
    // value().
    const QList<QByteArray> parts = request.requestLine.split(' ');
    request.method = parts.value(0);
    request.target = parts.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = colon < 0 ? line : line.left(colon);
        const QByteArray value = colon < 0 ? QByteArray() : line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        // The last Content-Length wins; with none the body is empty.
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = value.toLongLong();
    }
    // Example: headers ending at index 100 with Content-Length 20 need 124 bytes; with fewer, 0 is
    // returned and the request is parsed again, into a fresh Request, on the next readyRead.
    const qsizetype total = end + 4 + length;
    if (buffer.size() < total)
        return 0;
    request.body = buffer.mid(end + 4, length);
    return total;
}

} // namespace

SwitchService::SwitchService(SwitchCore& core, QObject* parent)
    : QObject(parent)
    , m_core(core)
{
    // Runs on the service's thread, since the listener is the service's child.
    m_listener.onConnection = [this](qintptr descriptor) { accept(descriptor); };
}

SwitchService::~SwitchService()
{
    // Server::stop has already run shutdown on the service's thread; this second run finds nothing
    // left.
    shutdown();
}

bool SwitchService::listen(const QHostAddress& address, quint16 port)
{
    return m_listener.listen(address, port);
}

void SwitchService::shutdown()
{
    m_listener.close();
    // The map is emptied before the sockets are aborted, so queued disconnected handlers find
    // nothing; disconnect(this) stops further signals to this service.
    const QList<Connection> connections = m_connections.values();
    m_connections.clear();
    for (const Connection& c : connections) {
        c.socket->disconnect(this);
        c.socket->abort();
        c.socket->deleteLater();
    }
    m_held.clear();
}

void SwitchService::closeConnections()
{
    const QList<Connection> connections = m_connections.values();
    // An orderly close after pending writes; entries leave the map when the queued disconnected
    // handler runs.
    for (const Connection& c : connections)
        c.socket->disconnectFromHost();
}

void SwitchService::accept(qintptr descriptor)
{
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // Numbers are never reused, so a late handler cannot reach a newer connection.
    const int number = ++m_lastNumber;
    Connection c;
    c.number = number;
    c.socket = socket;
    m_connections.insert(number, c);
    // Captures the number and not the Connection, because QHash may move its entries; each handler
    // looks the connection up again and does nothing once it is gone.
    connect(socket, &QSslSocket::readyRead, this, [this, number] { onReadyRead(number); });
    // A socket may say it is disconnected while its connection is being
    // served (a close with nothing left to write): it goes afterwards.
    connect(
        socket, &QSslSocket::disconnected, this,
        [this, number] {
            const auto it = m_connections.find(number);
            if (it == m_connections.end())
                return;
            it->socket->deleteLater();
            m_connections.erase(it);
        },
        Qt::QueuedConnection);
    // A handshake the client gives up (an untrusted certificate) ends the connection.
    connect(socket, &QSslSocket::errorOccurred, this, [socket] { socket->abort(); });
    connect(socket, &QSslSocket::sslErrors, this, [socket] { socket->abort(); });
}

void SwitchService::onReadyRead(int number)
{
    const auto it = m_connections.find(number);
    if (it == m_connections.end())
        return;
    Connection& c = *it;
    if (c.sniffing) {
        // Only looked at: a TLS handshake reads the byte again.
        char first = 0;
        // peek leaves the byte in the socket; with no byte yet, the connection stays sniffing for
        // the next readyRead.
        if (c.socket->peek(&first, 1) != 1)
            return;
        c.sniffing = false;
        if (first == kTlsHandshakeRecord) {
            // No certificate was set, so the handshake cannot be answered.
            if (m_tls.localCertificate().isNull()) {
                c.socket->abort();
                return;
            }
            c.tls = true;
            c.socket->setSslConfiguration(m_tls);
            c.socket->startServerEncryption();
            return; // the decrypted requests come with the next readyRead
        }
    }
    // On a TLS connection readAll gives the decrypted bytes.
    c.buffer += c.socket->readAll();
    serve(c);
}

void SwitchService::serve(Connection& c)
{
    // A stuck connection keeps buffering; its requests wait until releaseHeld clears stuck.
    while (!c.stuck) {
        Request request;
        const qsizetype length = takeRequest(c.buffer, request);
        if (length == 0)
            return;
        // Removed before answering so that a later serve from releaseHeld does not take the same
        // request again.
        c.buffer.remove(0, length);
        request.connection = c.number;
        request.tls = c.tls;
        {
            QMutexLocker lock(&m_core.mutex);
            // Every request is recorded before its answer is chosen, CONNECT, drops and 404s
            // included; releaseHeld counts them all.
            m_core.received.append(request);
        }
        if (request.method == "CONNECT") {
            // A proxy's tunnel: what follows goes to the switch itself,
            // plain or TLS.
            c.socket->write("HTTP/1.1 200 Connection established\r\n\r\n");
            // A plain connection sniffs again, since the tunnel may open TLS; inside TLS it stays
            // TLS.
            c.sniffing = !c.tls;
            if (c.sniffing && !c.buffer.isEmpty())
                return; // not expected: a client waits for the tunnel before it speaks
            continue;
        }
        const Answer answer = answerFor(request);
        if (answer.afterRequests > 0) {
            c.stuck = true;
            m_held.append({c.number, answer});
        } else {
            send(c, answer);
        }
        // Runs even right after an answer was parked, so an answer waiting for 3 requests parked
        // by the third is sent at once.
        releaseHeld();
    }
}

// Among the rules for the exact target, the first whose non-empty marker is in the body wins;
// otherwise the first with an empty marker. With rules (/a, "") and (/a, "X"), a body holding "X"
// gets the second.
Answer SwitchService::answerFor(const Request& request)
{
    QMutexLocker lock(&m_core.mutex);
    SwitchCore::Rule* chosen = nullptr;
    for (SwitchCore::Rule& r : m_core.rules) {
        if (r.rule.path != request.target)
            continue;
        if (!r.rule.marker.isEmpty() && request.body.contains(r.rule.marker)) {
            chosen = &r;
            break;
        }
        if (r.rule.marker.isEmpty() && !chosen)
            chosen = &r;
    }
    // A 404 with an empty body, sent whole.
    if (!chosen) {
        Answer notFound;
        notFound.status = 404;
        return notFound;
    }
    // dropsLeft belongs to the rule, so the drops are shared across all connections.
    if (chosen->dropsLeft > 0) {
        --chosen->dropsLeft;
        Answer drop;
        drop.mode = Answer::Mode::Drop;
        return drop;
    }
    return chosen->rule.answer.forRequest(request.body);
}

void SwitchService::send(Connection& c, const Answer& answer)
{
    // partBytes is capped at the body size; -1 gives half, so an 11-byte body sends 5 bytes.
    const qsizetype part = answer.partBytes >= 0 ? qMin(answer.partBytes, answer.body.size()) : answer.body.size() / 2;
    switch (answer.mode) {
    case Answer::Mode::Whole:
        c.socket->write(answer.head() + answer.body);
        // Marked stuck so that nothing more is answered on a connection that is closing.
        if (answer.closeAfter) {
            c.stuck = true;
            c.socket->disconnectFromHost();
        }
        return;
    case Answer::Mode::Drop:
        // Drop, Silent, CutBody and StallBody never clear stuck, so nothing more is answered on
        // that connection.
        c.stuck = true;
        reset(*c.socket);
        return;
    case Answer::Mode::Silent:
        c.stuck = true;
        return;
    case Answer::Mode::CutBody:
        c.stuck = true;
        c.socket->write(answer.head() + answer.body.left(part));
        c.socket->disconnectFromHost();
        return;
    case Answer::Mode::StallBody:
        c.stuck = true;
        c.socket->write(answer.head() + answer.body.left(part));
        return;
    }
}

void SwitchService::releaseHeld()
{
    qsizetype receivedCount = 0;
    {
        QMutexLocker lock(&m_core.mutex);
        // The lock is released before sending because serve and answerFor take the same QMutex,
        // which is not recursive.
        receivedCount = m_core.received.size();
    }
    for (qsizetype i = 0; i < m_held.size();) {
        if (m_held.at(i).answer.afterRequests > receivedCount) {
            ++i;
            continue;
        }
        // Taken off the list first; if its connection has gone, the answer is discarded.
        const Held held = m_held.takeAt(i);
        const auto it = m_connections.find(held.connection);
        if (it == m_connections.end())
            continue;
        it->stuck = false;
        Answer answer = held.answer;
        answer.afterRequests = 0;
        send(*it, answer);
        // Requests that came in behind the held one are served now.
        serve(*it);
        // serve may park new answers and run releaseHeld again, changing m_held, so the scan
        // starts over.
        i = 0;
    }
}

} // namespace SwitchSim
