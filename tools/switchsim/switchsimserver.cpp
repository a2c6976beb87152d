/*
 * Runs a SwitchService on a thread of its own and lets the caller's thread drive it. Calls that
 * touch the service go through ServerThread::call; the rules and the log of received requests sit
 * in a SwitchCore that both threads reach directly under its mutex. start must come before
 * setTlsCertificate, port and the connection calls. stop, which the destructor also runs, shuts
 * the service down on its thread before ending the thread.
 */
#include "switchsimserver.h"

#include "platform/messageloop.h"
#include "tools/serverthread.h"
#include "tools/switchsim/switchservice.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QThread>

namespace SwitchSim {

Server::Server()
    : m_core(std::make_unique<SwitchCore>())
{
}

Server::~Server()
{
    stop();
}

template <typename F>
auto Server::onServerThread(F&& f) const
{
    // Runs f against m_service on the service's thread and hands f's result back, as start and
    // port use it.
    return ServerThread::call(m_service, std::forward<F>(f));
}

bool Server::start(quint16 port, const QHostAddress& address)
{
    // A second start while one is running is refused.
    if (m_thread)
        return false;
    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(QStringLiteral("switchsim"));
    // Made without a parent so that it can move to the thread; stop deletes it.
    m_service = new SwitchService(*m_core);
    m_service->moveToThread(m_thread.get());
    m_thread->start();
    // A failed listen tears the thread down again through stop.
    if (!onServerThread([&] { return m_service->listen(address, port); })) {
        stop();
        return false;
    }
    return true;
}

void Server::stop()
{
    if (!m_thread)
        return;
    // The sockets belong to the service's thread, so they are closed there; the service is deleted
    // only after the thread has finished.
    onServerThread([this] { m_service->shutdown(); });
    m_thread->quit();
    m_thread->wait();
    delete m_service;
    m_service = nullptr;
    m_thread.reset();
}

quint16 Server::port() const
{
    // 0 when the server is not started.
    return m_service ? onServerThread([this] { return m_service->port(); }) : quint16(0);
}

QString Server::address() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(port());
}

bool Server::setTlsCertificate(const QString& certificateFile, const QString& keyFile)
{
    QFile certificates(certificateFile);
    QFile key(keyFile);
    if (!m_service || !certificates.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return false;
    const QList<QSslCertificate> chain = QSslCertificate::fromData(certificates.readAll(), QSsl::Pem);
    const QByteArray keyBytes = key.readAll();
    // EC first, as makeCertificates makes P-256 keys, then RSA.
    QSslKey privateKey(keyBytes, QSsl::Ec, QSsl::Pem);
    if (privateKey.isNull())
        privateKey = QSslKey(keyBytes, QSsl::Rsa, QSsl::Pem);
    if (chain.isEmpty() || privateKey.isNull())
        return false;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(chain);
    configuration.setPrivateKey(privateKey);
    // Clients are not asked for a certificate of their own.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    onServerThread([&] { m_service->setTls(configuration); });
    return true;
}

void Server::setAnswer(const QByteArray& path, const Answer& answer, const QByteArray& marker)
{
    QMutexLocker lock(&m_core->mutex);
    for (SwitchCore::Rule& r : m_core->rules) {
        if (r.rule.path == path && r.rule.marker == marker) {
            // Replacing a rule with the same path and marker also resets its drops to the new
            // dropFirst.
            r = {{path, marker, answer}, answer.dropFirst};
            return;
        }
    }
    m_core->rules.append({{path, marker, answer}, answer.dropFirst});
}

void Server::setScript(const Script& script)
{
    {
        QMutexLocker lock(&m_core->mutex);
        // The lock is released before setAnswer, which takes the same mutex; the log of received
        // requests is kept.
        m_core->rules.clear();
    }
    for (const AnswerRule& rule : script.rules)
        setAnswer(rule.path, rule.answer, rule.marker);
}

QList<Request> Server::received() const
{
    QMutexLocker lock(&m_core->mutex);
    return m_core->received;
}

QList<Request> Server::receivedOn(const QByteArray& path) const
{
    QMutexLocker lock(&m_core->mutex);
    QList<Request> out;
    for (const Request& r : m_core->received)
        if (r.target == path)
            out << r;
    return out;
}

void Server::clearReceived()
{
    QMutexLocker lock(&m_core->mutex);
    m_core->received.clear();
}

bool Server::waitForRequests(int count, int timeoutMs) const
{
    return MessageLoop::PumpUntil(
        [&] {
            QMutexLocker lock(&m_core->mutex);
            // Counts every request since the last clearReceived, not only new ones.
            return m_core->received.size() >= count;
        },
        timeoutMs);
}

void Server::closeConnections()
{
    if (m_service)
        onServerThread([this] { m_service->closeConnections(); });
}

int Server::connectionCount() const
{
    return m_service ? onServerThread([this] { return m_service->connectionCount(); }) : 0;
}

} // namespace SwitchSim
