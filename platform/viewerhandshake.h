#pragma once
// The closing handshake between the statistics manager and a viewer it
// started. The manager gives the viewer a window tag; when the viewer closes
// it hides its window, listens on a local socket named after the tag and
// waits; the manager, polling for that socket, connects and sends "END", and
// the viewer ends. The socket lies in the user's runtime folder and only its
// user may connect to it (a six-digit tag is easy to guess).

#include <QObject>
#include <QString>

class QLocalServer;

namespace ViewerHandshake {

// The environment variables that carry the HTTP and proxy passwords to a
// viewer: secrets are never put on a command line, where any local user can
// read them.
inline constexpr char kHttpPasswordVariable[] = "QRN_VIEWER_PASS";
inline constexpr char kProxyPasswordVariable[] = "QRN_VIEWER_PPASS";

// The folder of the handshake sockets: $XDG_RUNTIME_DIR, else a folder of the
// user's own (mode 0700) in the temporary folder. Empty when no such folder
// can be had (one of that name belongs to someone else).
QString socketFolder();

// The socket of a tag; empty when the tag or the folder is empty.
QString socketPath(const QString& tag);

// The manager's side: when a viewer listens under tag, sends it "END" and
// returns true; otherwise returns false at once.
bool sendEnd(const QString& tag);

// The viewer's side: listens under a tag, after removing a socket that a
// killed viewer may have left under the same name.
class TagListener : public QObject {
    Q_OBJECT
public:
    explicit TagListener(QObject* parent = nullptr);
    ~TagListener() override;

    // True when it listens.
    bool listen(const QString& tag);
    QString socketPath() const;

signals:
    // Text that a peer sent.
    void received(const QString& text);

private:
    QLocalServer* m_server = nullptr;
};

} // namespace ViewerHandshake
