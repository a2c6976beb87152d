/*
 * Finds a loopback port with no listener by taking a port the system assigns, then closing it.
 */
#include "transfertestenv.h"

#include <QTcpServer>

namespace TransferTest {

quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace TransferTest
