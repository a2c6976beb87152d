#pragma once
// What both links of the simulated server keep of their connections: the
// listening socket, the connections numbered from 1 in order of arrival, and
// each connection's queue of writes. A write waits for the ones queued before
// it and for its own pause, so that a script can spread an answer out in time
// or close the connection behind it.

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <map>
#include <optional>

namespace AcdSim {

// One write a connection still has to do: bytes, or the close of the
// connection, after a pause.
struct Outgoing {
    int delayMs = 0;
    QByteArray bytes;
    bool close = false;
    bool held = false; // waits, with what follows it, until released
};

// Details is what the link keeps of each connection besides its socket, its
// unread bytes and its queue. Everything runs on the server's thread; the
// owner is the context of the signal connections and of the timers.
template <typename Details>
class LinkConnections {
public:
    struct Connection : Details {
        QTcpSocket* socket = nullptr;
        QByteArray inbox;
        QList<Outgoing> queue;
        bool waiting = false; // a delayed write is pending
    };
    struct Hooks {
        std::function<void(int id)> accepted;  // a new connection, read and close already connected
        std::function<void(int id)> readyRead;
        std::function<void(int id)> drained;   // the queue has written all it held
        std::function<void(int id)> closing;   // a queued close is about to close the connection
    };

    LinkConnections(QObject* owner, Hooks hooks)
        : m_owner(owner)
        , m_hooks(std::move(hooks))
    {
    }

    bool listen(const QHostAddress& address, quint16 port)
    {
        m_address = address;
        m_server = new QTcpServer(m_owner);
        QObject::connect(m_server, &QTcpServer::newConnection, m_owner, [this] { accept(); });
        if (!m_server->listen(address, port))
            return false;
        m_port = m_server->serverPort();
        return true;
    }
    quint16 port() const { return m_port; }

    // Stops accepting (connections are refused) or accepts again on the same port.
    bool setRefusing(bool refusing)
    {
        if (refusing) {
            m_server->close();
            return true;
        }
        return m_server->isListening() || m_server->listen(m_address, m_port);
    }

    Connection* find(int id)
    {
        const auto it = m_connections.find(id);
        return it == m_connections.end() ? nullptr : &it->second;
    }
    // The connection's number, the newest one's for -1 (0 when there is none).
    int pick(int id) const
    {
        if (id >= 0)
            return id;
        return m_connections.empty() ? 0 : m_connections.rbegin()->first;
    }
    int count() const { return static_cast<int>(m_connections.size()); }
    auto begin() { return m_connections.begin(); }
    auto end() { return m_connections.end(); }

    // Queues a write behind whatever the connection still has to write.
    void enqueue(int id, Outgoing out)
    {
        Connection* c = find(id);
        if (!c)
            return;
        c->queue.append(std::move(out));
        flush(id);
    }

    // Queues an answer as a script shapes it (none when the script asks for
    // no answer): after the script's pause, cut to its first truncateTo bytes,
    // with its after bytes behind, in pieces of the sizes it lists (the rest
    // in a last piece) pieceGapMs apart; then the close it asks for.
    template <typename Script>
    void enqueueScripted(int id, std::optional<QByteArray> answer, const Script& s)
    {
        int delay = s.delayMs;
        bool held = false;
        if constexpr (requires { s.hold; })
            held = s.hold;
        if (held) {
            enqueue(id, {0, {}, false, true});
        }
        if (answer) {
            QByteArray& a = *answer;
            if (s.truncateTo >= 0)
                a.truncate(s.truncateTo);
            a.append(s.after);
            qsizetype at = 0;
            for (const qsizetype piece : s.pieces) {
                if (at >= a.size())
                    break;
                enqueue(id, {delay, a.mid(at, piece), false});
                delay = s.pieceGapMs;
                at += piece;
            }
            if (at < a.size())
                enqueue(id, {delay, a.mid(at), false});
            delay = 0;
        }
        if (s.close)
            enqueue(id, {delay, {}, true});
    }

    // Lets every held write go (with its own pause still to run).
    void releaseHeld()
    {
        QList<int> ids;
        for (auto& [id, c] : m_connections) {
            const qsizetype before = c.queue.size();
            c.queue.removeIf([](const Outgoing& o) { return o.held; });
            if (c.queue.size() != before)
                ids << id;
        }
        for (int id : ids)
            flush(id);
    }
    // Writes held back now on all connections.
    int heldCount() const
    {
        int n = 0;
        for (const auto& [id, c] : m_connections)
            for (const Outgoing& o : c.queue)
                n += o.held ? 1 : 0;
        return n;
    }

    void closeAll()
    {
        QList<QTcpSocket*> sockets;
        for (auto& [id, c] : m_connections)
            sockets << c.socket;
        for (QTcpSocket* s : sockets)
            s->disconnectFromHost();
    }

    void shutdown()
    {
        for (auto& [id, c] : m_connections) {
            c.socket->disconnect(m_owner);
            c.socket->abort();
            delete c.socket;
        }
        m_connections.clear();
        if (m_server)
            m_server->close();
    }

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            const int id = m_nextId++;
            m_connections[id].socket = socket;
            QObject::connect(socket, &QTcpSocket::readyRead, m_owner, [this, id] { m_hooks.readyRead(id); });
            QObject::connect(socket, &QTcpSocket::disconnected, m_owner, [this, id] { forget(id); });
            if (m_hooks.accepted)
                m_hooks.accepted(id);
        }
    }

    void forget(int id)
    {
        Connection* c = find(id);
        if (!c)
            return;
        c->socket->deleteLater();
        m_connections.erase(id);
    }

    void flush(int id)
    {
        for (;;) {
            Connection* c = find(id);
            if (!c || c->waiting || c->queue.isEmpty())
                return;
            Outgoing& next = c->queue.first();
            if (next.held)
                return;
            if (next.delayMs > 0) {
                c->waiting = true;
                QTimer::singleShot(next.delayMs, m_owner, [this, id] {
                    if (Connection* w = find(id)) {
                        w->waiting = false;
                        w->queue.first().delayMs = 0;
                        flush(id);
                    }
                });
                return;
            }
            const Outgoing out = c->queue.takeFirst();
            if (out.close) {
                c->queue.clear();
                if (m_hooks.closing)
                    m_hooks.closing(id);
                c->socket->disconnectFromHost();
                return;
            }
            c->socket->write(out.bytes);
            c->socket->flush();
            if (c->queue.isEmpty() && m_hooks.drained)
                m_hooks.drained(id);
        }
    }

    QObject* m_owner;
    Hooks m_hooks;
    QTcpServer* m_server = nullptr;
    QHostAddress m_address;
    quint16 m_port = 0;
    std::map<int, Connection> m_connections;
    int m_nextId = 1;
};

} // namespace AcdSim
