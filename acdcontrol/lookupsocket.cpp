/*
 * Resolves a host name with getaddrinfo on a detached thread, then connects to each address found
 * in turn. The shared Lookup block is the only link between socket and thread: forgetLookup clears
 * its socket pointer under the mutex, so a late thread does nothing, and the queued result is
 * dropped unless m_lookup is still that block. lookedUp either starts connectNext or reports
 * HostNotFoundError. onError, on a connect failure with addresses left, sets m_nextPending and
 * queues the next attempt.
 */
#include "lookupsocket.h"

#include <QMetaObject>
#include <QUrl>

#include <netdb.h>
#include <sys/socket.h>

#include <mutex>
#include <thread>

// What the look-up's thread shares with the socket: the socket, until it
// forgets the look-up.
struct LookupSocket::Lookup {
    std::mutex mutex;
    LookupSocket* socket = nullptr;
};

namespace {

QList<QHostAddress> lookUp(const QByteArray& name, int family)
{
    addrinfo hints {};
    hints.ai_family = family;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo* found = nullptr;
    QList<QHostAddress> addresses;
    // An empty name or a failed getaddrinfo yields no addresses, which lookedUp reports as host
    // not found.
    if (name.isEmpty() || ::getaddrinfo(name.constData(), nullptr, &hints, &found) != 0)
        return addresses;
    for (const addrinfo* a = found; a; a = a->ai_next) {
        const QHostAddress address(a->ai_addr);
        // An address returned twice is tried only once.
        if (!address.isNull() && !addresses.contains(address))
            addresses << address;
    }
    ::freeaddrinfo(found);
    return addresses;
}

bool isConnectFailure(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::NetworkError:
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::SocketAccessError:
    case QAbstractSocket::UnsupportedSocketOperationError:
        // Only these errors move on to the next address; any other error ends the attempt.
        return true;
    default:
        return false;
    }
}

} // namespace

LookupSocket::LookupSocket(QObject* parent)
    : QTcpSocket(parent)
{
    // Connected first, so that it runs before anyone else hears of the error.
    connect(this, &QAbstractSocket::errorOccurred, this, [this](SocketError error) { onError(error); });
}

LookupSocket::~LookupSocket()
{
    forgetLookup();
}

void LookupSocket::connectToHost(const QString& hostName, quint16 port, OpenMode mode,
                                 NetworkLayerProtocol protocol)
{
    m_nextPending = false;
    m_addresses.clear();
    QHostAddress literal;
    // A socket that is not unconnected, or a literal address, goes straight to QTcpSocket without
    // a thread.
    if (state() != UnconnectedState || literal.setAddress(hostName)) {
        // QTcpSocket refuses a second connect in its own words.
        forgetLookup();
        QTcpSocket::connectToHost(hostName, port, mode, protocol);
        return;
    }
    forgetLookup();
    m_hostName = hostName;
    m_port = port;
    m_mode = mode;
    // Set so that peerName() shows the host name while the look-up runs.
    setPeerName(hostName);
    setSocketState(HostLookupState);
    emit stateChanged(HostLookupState);

    auto lookup = std::make_shared<Lookup>();
    lookup->socket = this;
    m_lookup = lookup;
    // An internationalized name is passed to getaddrinfo in its ASCII-compatible form.
    const QByteArray name = QUrl::toAce(hostName);
    const int family = protocol == IPv4Protocol ? AF_INET : protocol == IPv6Protocol ? AF_INET6 : AF_UNSPEC;
    std::thread([lookup, name, family] {
        const QList<QHostAddress> addresses = lookUp(name, family);
        // Holding the lock until the call is queued keeps the destructor, which waits for this
        // mutex in forgetLookup, from finishing between the check and the posting.
        const std::lock_guard<std::mutex> lock(lookup->mutex);
        if (!lookup->socket)
            return;
        // A socket deleted before the call runs drops it.
        LookupSocket* socket = lookup->socket;
        QMetaObject::invokeMethod(
            socket,
            [socket, lookup, addresses] {
                // A later connectToHost or close has replaced or reset m_lookup, so results of an
                // abandoned look-up are ignored.
                if (socket->m_lookup == lookup)
                    socket->lookedUp(addresses);
            },
            Qt::QueuedConnection);
    }).detach();
}

void LookupSocket::close()
{
    m_nextPending = false;
    m_addresses.clear();
    if (m_lookup) {
        forgetLookup();
        // The state is put back only if the look-up was still what the socket was doing.
        if (state() == HostLookupState) {
            setSocketState(UnconnectedState);
            emit stateChanged(UnconnectedState);
        }
    }
    QTcpSocket::close();
}

bool LookupSocket::opening(const QTcpSocket& socket)
{
    const auto state = socket.state();
    if (state == HostLookupState || state == ConnectingState)
        return true;
    const auto* lookupSocket = dynamic_cast<const LookupSocket*>(&socket);
    return lookupSocket && lookupSocket->m_nextPending;
}

void LookupSocket::forgetLookup()
{
    if (!m_lookup)
        return;
    {
        const std::lock_guard<std::mutex> lock(m_lookup->mutex);
        m_lookup->socket = nullptr;
    }
    m_lookup.reset();
}

void LookupSocket::lookedUp(const QList<QHostAddress>& addresses)
{
    // The thread is finished, so the block is dropped without clearing its pointer.
    m_lookup.reset();
    m_addresses = addresses;
    if (!m_addresses.isEmpty()) {
        connectNext();
        return;
    }
    setSocketState(UnconnectedState);
    setSocketError(HostNotFoundError);
    setErrorString(QStringLiteral("Host not found"));
    emit errorOccurred(HostNotFoundError);
    // m_addresses is empty here, so onError does not queue another try.
    emit stateChanged(UnconnectedState);
}

void LookupSocket::connectNext()
{
    m_nextPending = false;
    const QHostAddress address = m_addresses.takeFirst();
    setSocketState(UnconnectedState);
    // The address is passed as a literal, so the base class connects without a look-up of its own.
    QTcpSocket::connectToHost(address.toString(), m_port, m_mode);
    // Restores the host name, which the base class set to the literal address.
    setPeerName(m_hostName);
}

void LookupSocket::onError(SocketError error)
{
    // A failed address is followed by the next one once the socket is done
    // with the failure.
    if (m_addresses.isEmpty() || state() != UnconnectedState || !isConnectFailure(error))
        return;
    // While this flag is true, opening() and triesAnotherAddress() report the failure as temporary
    // to every other error handler; close() clears it, which cancels the queued try.
    m_nextPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_nextPending)
                connectNext();
        },
        Qt::QueuedConnection);
}
