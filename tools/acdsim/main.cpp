// The simulated ACD server as a program of its own, for demonstrations and
// for trying a host by hand.

#include "tools/acdsim/acdsimserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("acdsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated ACD server"));
    parser.addHelpOption();
    const QCommandLineOption agentPort(QStringLiteral("agent-port"), QStringLiteral("Agent-link port (20772)."),
                                       QStringLiteral("port"), QStringLiteral("20772"));
    const QCommandLineOption bind(QStringLiteral("bind"), QStringLiteral("Address to listen on (127.0.0.1)."),
                                  QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption stateFile(QStringLiteral("state"), QStringLiteral("JSON file with the server's state."),
                                       QStringLiteral("file"));
    parser.addOptions({agentPort, bind, stateFile});
    parser.process(app);

    AcdSim::State state = AcdSim::State::demo();
    if (parser.isSet(stateFile)) {
        QFile f(parser.value(stateFile));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "acdsim: cannot read %s\n", qPrintable(f.fileName()));
            return 2;
        }
        QString error;
        const auto loaded = AcdSim::State::fromJson(f.readAll(), &error);
        if (!loaded) {
            std::fprintf(stderr, "acdsim: %s: %s\n", qPrintable(f.fileName()), qPrintable(error));
            return 2;
        }
        state = *loaded;
    }

    bool ok = false;
    const uint port = parser.value(agentPort).toUInt(&ok);
    const QHostAddress address(parser.value(bind));
    if (!ok || port > 65535 || address.isNull()) {
        std::fprintf(stderr, "acdsim: bad port or address\n");
        return 2;
    }

    AcdSim::Server server;
    server.setState(state);
    if (!server.start(static_cast<quint16>(port), address)) {
        std::fprintf(stderr, "acdsim: cannot listen on %s:%u\n", qPrintable(address.toString()), port);
        return 1;
    }
    std::printf("acdsim: agent link on %s:%u\n", qPrintable(address.toString()), server.agentPort());
    std::fflush(stdout);
    return app.exec();
}
