/*
 * Finds a socket folder only the user can use, names each handshake socket after a tag, and
 * carries "END" from the manager's sendEnd() to a viewer's TagListener. Both sides derive the same
 * path through socketPath(), so the tag and the environment must agree between them.
 */
#include "viewerhandshake.h"

#include "shellfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace ViewerHandshake {

QString socketFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir::cleanPath(runtime);
    // Keyed by uid, so each user gets a separate folder under the shared temporary directory.
    const QString own = QDir::tempPath() + QStringLiteral("/qrn-runtime-%1").arg(::getuid());
    if (!ShellFolders::makePrivateFolder(own))
        return QString();
    // A folder of that name made by someone else is not used.
    const QFileInfo info(own);
    // makePrivateFolder accepts an existing folder, so one made beforehand is used only when it
    // belongs to this user and grants no group or other access.
    if (info.ownerId() != ::getuid()
        || (info.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                  | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther)))
        return QString();
    return own;
}

QString socketPath(const QString& tag)
{
    const QString folder = socketFolder();
    // A slash would put the socket outside the folder, and an empty tag would name the folder
    // itself.
    if (tag.isEmpty() || folder.isEmpty() || tag.contains(QLatin1Char('/')))
        return QString();
    return folder + QLatin1Char('/') + tag;
}

bool sendEnd(const QString& tag)
{
    const QString path = socketPath(tag);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    // Waits at most a second each to connect and to write; true means the message was sent, not
    // that the viewer has ended.
    if (!socket.waitForConnected(1000))
        return false;
    socket.write("END");
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return true;
}

TagListener::TagListener(QObject* parent) : QObject(parent), m_server(new QLocalServer(this))
{
    // Only the socket's own user may connect.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            const auto read = [this, socket] {
                const QByteArray text = socket->readAll();
                if (!text.isEmpty())
                    emit received(QString::fromLatin1(text));
            };
            connect(socket, &QLocalSocket::readyRead, this, read);
            // Reads straight away as well, since bytes may have arrived before readyRead was
            // connected.
            read();
        }
    });
}

TagListener::~TagListener()
{
    m_server->close();
}

bool TagListener::listen(const QString& tag)
{
    const QString path = ViewerHandshake::socketPath(tag);
    if (path.isEmpty())
        return false;
    m_server->close();
    // Deletes a leftover socket file of the same name so that listen() does not fail on it.
    QLocalServer::removeServer(path);
    return m_server->listen(path);
}

QString TagListener::socketPath() const
{
    return m_server->fullServerName();
}

} // namespace ViewerHandshake
