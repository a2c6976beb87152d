#pragma once
// The agent-link side of the simulated ACD server: it lives on the server's
// thread, accepts the control's connections, checks each request's bytes and
// answers from the state, as the scripts say.

#include "tools/acdsim/linkconnections.h"
#include "tools/acdsim/simcore.h"

#include <QHostAddress>
#include <QObject>

namespace AcdSim {

class AgentLinkService : public QObject {
    Q_OBJECT
public:
    explicit AgentLinkService(SimCore& core, QObject* parent = nullptr);
    ~AgentLinkService() override;

    // All of these run on the server's thread.
    bool listen(const QHostAddress& address, quint16 port) { return m_links.listen(address, port); }
    quint16 port() const { return m_links.port(); }
    // Stops accepting (connections are refused) or accepts again on the same port.
    bool setRefusing(bool refusing) { return m_links.setRefusing(refusing); }
    // Writes bytes to a connection (-1: the newest one), in order behind
    // whatever that connection still has to write.
    bool send(int connection, const QByteArray& bytes);
    void closeConnections() { m_links.closeAll(); }
    int connectionCount() const { return m_links.count(); }
    // Session link: writes bytes to the connection that registered extension.
    bool sendToExtension(const QString& extension, const QByteArray& bytes);
    void shutdown() { m_links.shutdown(); }

    // Writes count tickets to a connection (-1: the newest), a ring ticket
    // and a release ticket in turn, as fast as the connection takes them,
    // behind whatever it still has to write; what is written meanwhile goes
    // out between two tickets.
    bool sendTicketBurst(int connection, qint64 count);

    // A header-only answer, or a message with a body.
    static QByteArray message(qint32 code, qint32 status, QByteArrayView body = {});

private:
    struct Desk {
        QString extension;
        qint64 burstLeft = 0; // tickets of a burst still to write
        qint64 burstSent = 0;
    };
    using Links = LinkConnections<Desk>;
    using Connection = Links::Connection;

    void onReadyRead(int id);
    void handle(int id, const QByteArray& request);
    void check(const QByteArray& request); // records protocol faults (lock held)
    std::optional<QByteArray> answerFromState(int id, Connection& c, const QByteArray& request); // lock held
    // The answers of the agent requests beyond log-on (lock held).
    std::optional<QByteArray> answerAgentRequest(int id, const QByteArray& request);
    void feedBurst(int id);

    SimCore& m_core;
    Links m_links;
    // Messages the server sends on its own behind the answer being built
    // (a profile change, a custom ticket): connection and bytes.
    QList<std::pair<int, QByteArray>> m_news;
};

} // namespace AcdSim
