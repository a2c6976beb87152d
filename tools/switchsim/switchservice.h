#pragma once
// The simulated switch's listening side: it lives on the simulator's thread,
// takes each connection on its one port, answers TLS on a connection whose
// first byte opens a TLS handshake and plain HTTP otherwise, reads the
// requests and answers them as the script says.

#include "tools/switchsim/switchanswers.h"

#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <QObject>
#include <QSslConfiguration>
#include <QTcpServer>

#include <functional>

class QSslSocket;

namespace SwitchSim {

// What the test's thread and the simulator's thread share, under one lock.
struct SwitchCore {
    struct Rule {
        AnswerRule rule;
        int dropsLeft = 0;
    };
    mutable QMutex mutex;
    QList<Rule> rules;
    QList<Request> received;
};

// A listener that hands over each new connection's socket descriptor.
class DescriptorListener : public QTcpServer {
public:
    using QTcpServer::QTcpServer;
    std::function<void(qintptr)> onConnection;

protected:
    void incomingConnection(qintptr descriptor) override { onConnection(descriptor); }
};

class SwitchService : public QObject {
public:
    explicit SwitchService(SwitchCore& core, QObject* parent = nullptr);
    ~SwitchService() override;

    // All of these run on the simulator's thread.
    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return m_listener.serverPort(); }
    // The certificate and key of TLS connections opened from now on; none:
    // a TLS handshake is answered by closing the connection.
    void setTls(const QSslConfiguration& configuration) { m_tls = configuration; }
    void closeConnections();
    int connectionCount() const { return int(m_connections.size()); }
    void shutdown();

private:
    struct Connection {
        int number = 0;
        QSslSocket* socket = nullptr;
        bool sniffing = true; // the first byte has not been seen yet
        bool tls = false;
        QByteArray buffer;   // received and not yet taken as a request
        bool stuck = false;  // an answer is held or will never come: no further request is served
    };
    struct Held {
        int connection = 0;
        Answer answer;
    };

    void accept(qintptr descriptor);
    void onReadyRead(int number);
    // Takes the complete requests off the buffer and answers them.
    void serve(Connection& c);
    // The answer for a request (lock taken here).
    Answer answerFor(const Request& request);
    void send(Connection& c, const Answer& answer);
    void releaseHeld();

    SwitchCore& m_core;
    DescriptorListener m_listener{this}; // a child, so that it moves to the simulator's thread
    QSslConfiguration m_tls;
    QHash<int, Connection> m_connections;
    int m_lastNumber = 0;
    QList<Held> m_held;
};

} // namespace SwitchSim
