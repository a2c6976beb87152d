#pragma once
// The control's TCP socket: a server named by a host name is looked up on a
// thread of its own that nobody waits for. QTcpSocket's own look-up runs in
// a pool that the program's end waits for, so a name that no name server
// answers for would hold a program that gave up on it long after its
// time-out, until the system's resolver gives up too.
//
// The addresses found are tried in turn, as QTcpSocket tries them: a failure
// followed by another address is reported with triesAnotherAddress() true,
// and the socket counts as opening until it connects or none is left. An
// address given as such connects at once.

#include <QHostAddress>
#include <QList>
#include <QTcpSocket>

#include <memory>

class LookupSocket : public QTcpSocket {
public:
    explicit LookupSocket(QObject* parent = nullptr);
    ~LookupSocket() override;

    void connectToHost(const QString& hostName, quint16 port, OpenMode mode = ReadWrite,
                       NetworkLayerProtocol protocol = AnyIPProtocol) override;
    using QTcpSocket::connectToHost;
    // Abandons a look-up under way (abort() closes too).
    void close() override;

    // The failure being reported is followed by the next address.
    bool triesAnotherAddress() const { return m_nextPending; }
    // Looking up, connecting, or between two addresses: socket's outcome is
    // still to come.
    static bool opening(const QTcpSocket& socket);

private:
    struct Lookup;
    void forgetLookup();
    void lookedUp(const QList<QHostAddress>& addresses);
    void connectNext();
    void onError(SocketError error);

    std::shared_ptr<Lookup> m_lookup;
    QString m_hostName;
    QList<QHostAddress> m_addresses; // still to try
    quint16 m_port = 0;
    OpenMode m_mode = ReadWrite;
    bool m_nextPending = false;
};
