// A stand-in viewer for the launch tests, installed under the four viewer
// names. It notes in $QRN_STUB_DIR/record.txt its program name, pid, every
// argument and the two passwords of its environment, shows its window under
// the caption "stub", notes "ready", then obeys the command
// that the test writes to $QRN_STUB_DIR/command: "close" closes its window
// through the viewers' close (noting each caption it takes), "exit" ends at
// once without the handshake. The test kills it by its pid. With
// $QRN_STUB_RELAY set it only starts itself again with the same arguments,
// standing for a manager, and ends without a word once the test writes
// $QRN_STUB_DIR/relay-exit.

#include "viewers/common/viewerside.h"

#include "platform/viewerhandshake.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace {

QString g_dir;

void note(const QString& line)
{
    QFile f(g_dir + QStringLiteral("/record.txt"));
    if (f.open(QIODevice::Append))
        f.write((line + QLatin1Char('\n')).toUtf8());
}

class StubWindow : public QWidget {
public:
    StubWindow(QString tag, ViewerSide::WaitTurn turn) : m_tag(std::move(tag)), m_turn(turn)
    {
        connect(this, &QWidget::windowTitleChanged, [](const QString& t) { note(QStringLiteral("caption:") + t); });
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        ViewerSide::closeViewer(this, nullptr, m_tag, m_turn, [] { note(QStringLiteral("saved")); });
    }

private:
    QString m_tag;
    ViewerSide::WaitTurn m_turn;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    g_dir = qEnvironmentVariable("QRN_STUB_DIR");
    const QString name = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();

    if (qEnvironmentVariableIsSet("QRN_STUB_RELAY")) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QRN_STUB_RELAY"));
        auto* viewer = new QProcess; // never destroyed: it would kill the viewer
        viewer->setProcessEnvironment(env);
        viewer->start(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
        QTimer relay;
        QObject::connect(&relay, &QTimer::timeout, [] {
            if (QFileInfo::exists(g_dir + QStringLiteral("/relay-exit")))
                ::_exit(0);
        });
        relay.start(20);
        return app.exec();
    }

    QStringList record{QStringLiteral("program:") + name, QStringLiteral("pid:%1").arg(::getpid())};
    for (const QString& arg : app.arguments().mid(1))
        record << QStringLiteral("arg:") + arg;
    record << QStringLiteral("env-pass:") + qEnvironmentVariable(ViewerHandshake::kHttpPasswordVariable)
           << QStringLiteral("env-ppass:") + qEnvironmentVariable(ViewerHandshake::kProxyPasswordVariable);
    for (const QString& line : record)
        note(line);

    TransferSettingsType transfer;
    const ViewerSide::StartValues start = ViewerSide::readCommandLine(app.arguments().mid(1), transfer);

    // Heap-made, as the viewers' windows are: the close unloads it.
    auto* window = new StubWindow(start.windowTag, name == QLatin1String("agent") ? ViewerSide::WaitTurn::Pause50ms
                                                                                   : ViewerSide::WaitTurn::NoPause);
    window->setWindowTitle(QStringLiteral("stub"));
    window->show();
    // Only now, with its first caption noted: a test that kills the stub on
    // "ready" finds the caption in the record however late the kill lands.
    note(QStringLiteral("ready"));

    QTimer commands;
    QObject::connect(&commands, &QTimer::timeout, [&] {
        QFile f(g_dir + QStringLiteral("/command"));
        if (!f.open(QIODevice::ReadOnly))
            return;
        const QByteArray command = f.readAll().trimmed();
        f.close();
        f.remove();
        if (command == "close") {
            window->close();
        } else if (command == "exit") {
            note(QStringLiteral("exit"));
            ::_exit(3);
        }
    });
    commands.start(20);
    const int code = app.exec();
    note(QStringLiteral("ended"));
    return code;
}
