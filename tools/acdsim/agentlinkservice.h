#pragma once
// The agent-link side of the simulated ACD server: it lives on the server's
// thread, accepts the control's connections, checks each request's bytes and
// answers from the state, as the scripts say.

#include "tools/acdsim/simcore.h"

#include <QHostAddress>
#include <QObject>

#include <map>

class QTcpServer;
class QTcpSocket;

namespace AcdSim {

class AgentLinkService : public QObject {
    Q_OBJECT
public:
    explicit AgentLinkService(SimCore& core, QObject* parent = nullptr);
    ~AgentLinkService() override;

    // All of these run on the server's thread.
    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return m_port; }
    // Stops accepting (connections are refused) or accepts again on the same port.
    bool setRefusing(bool refusing);
    // Writes bytes to a connection (-1: the newest one), in order behind
    // whatever that connection still has to write.
    bool send(int connection, const QByteArray& bytes);
    void closeConnections();
    int connectionCount() const { return static_cast<int>(m_connections.size()); }
    // Session link: writes bytes to the connection that registered extension.
    bool sendToExtension(const QString& extension, const QByteArray& bytes);
    void shutdown();

    // Writes count tickets to a connection (-1: the newest), a ring ticket
    // and a release ticket in turn, as fast as the connection takes them,
    // behind whatever it still has to write; what is written meanwhile goes
    // out between two tickets.
    bool sendTicketBurst(int connection, qint64 count);

    // A header-only answer, or a message with a body.
    static QByteArray message(qint32 code, qint32 status, QByteArrayView body = {});

private:
    struct Outgoing {
        int delayMs = 0;
        QByteArray bytes;
        bool close = false;
    };
    struct Connection {
        QTcpSocket* socket = nullptr;
        QByteArray inbox;
        QString extension;
        QList<Outgoing> queue;
        bool waiting = false; // a delayed write is pending
        qint64 burstLeft = 0; // tickets of a burst still to write
        qint64 burstSent = 0;
    };

    void onNewConnection();
    void onReadyRead(int id);
    void onDisconnected(int id);
    void handle(int id, const QByteArray& request);
    void check(const QByteArray& request); // records protocol faults (lock held)
    std::optional<QByteArray> answerFromState(int id, Connection& c, const QByteArray& request); // lock held
    // The answers of the agent requests beyond log-on (lock held).
    std::optional<QByteArray> answerAgentRequest(int id, const QByteArray& request);
    void feedBurst(int id);
    void enqueue(int id, Outgoing out);
    void flushQueue(int id);
    Connection* find(int id);

    SimCore& m_core;
    QTcpServer* m_server = nullptr;
    QHostAddress m_address;
    quint16 m_port = 0;
    std::map<int, Connection> m_connections;
    int m_nextId = 1;
    // Messages the server sends on its own behind the answer being built
    // (a profile change, a custom ticket): connection and bytes.
    QList<std::pair<int, QByteArray>> m_news;
};

} // namespace AcdSim
