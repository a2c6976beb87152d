#pragma once
// The simulated telephone switch: its web services on one port, plain HTTP
// and TLS alike (a connection whose first byte opens a TLS handshake is
// answered in TLS). It runs on a thread of its own, so that a test (or the
// standalone program) drives it while the client under test waits on the
// test's thread. Everything here may be called from any thread.

#include "tools/switchsim/switchanswers.h"

#include <QHostAddress>
#include <QString>

#include <memory>

class QThread;

namespace SwitchSim {

class SwitchService;
struct SwitchCore;

class Server {
public:
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Starts listening; port 0 picks a free port.
    bool start(quint16 port = 0, const QHostAddress& address = QHostAddress(QHostAddress::LocalHost));
    void stop();
    quint16 port() const;
    // "127.0.0.1:port": the switch address a client is given.
    QString address() const;

    // The certificate (PEM, with any intermediate certificates behind it)
    // and private key of the TLS connections opened from now on. False when
    // they cannot be read.
    bool setTlsCertificate(const QString& certificateFile, const QString& keyFile);

    // Requests to path whose body holds marker (any body: empty marker) are
    // answered with answer; replaces the answer given before for the same
    // path and marker. A marker's answer comes before the path's own; a path
    // without an answer gets 404 with an empty body.
    void setAnswer(const QByteArray& path, const Answer& answer, const QByteArray& marker = {});
    void setScript(const Script& script);

    // Every request received, in order.
    QList<Request> received() const;
    // Those to one path.
    QList<Request> receivedOn(const QByteArray& path) const;
    void clearReceived();
    // Pumps the calling thread's message loop until count requests have come
    // in all (or timeoutMs pass).
    bool waitForRequests(int count, int timeoutMs = 5000) const;

    // Closes every open connection from the switch's side.
    void closeConnections();
    int connectionCount() const;

private:
    template <typename F>
    auto onServerThread(F&& f) const;

    std::unique_ptr<SwitchCore> m_core;
    std::unique_ptr<QThread> m_thread;
    SwitchService* m_service = nullptr;
};

} // namespace SwitchSim
