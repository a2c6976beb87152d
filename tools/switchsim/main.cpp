// The simulated telephone switch as a program of its own, for demonstrations
// and benchmarks: its web services on one port, plain HTTP and TLS.

#include "tools/switchsim/switchsimserver.h"

#include "platform/platformstate.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PlatformState platform;
    QCoreApplication::setApplicationName(QStringLiteral("switchsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated telephone switch (web services)"));
    parser.addHelpOption();
    // Port 0 lets the system choose one; the real port is printed further down from server.port().
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port of every service, plain and TLS (8080; 0: a free one)."),
                                  QStringLiteral("port"), QStringLiteral("8080"));
    const QCommandLineOption bind(QStringLiteral("bind"), QStringLiteral("Address to listen on (127.0.0.1)."),
                                  QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption stateFile(QStringLiteral("state"),
                                       QStringLiteral("JSON file with the answers (default: the demonstration's)."),
                                       QStringLiteral("file"));
    const QCommandLineOption certificate(QStringLiteral("cert"),
                                         QStringLiteral("PEM certificate for TLS (without it TLS is refused)."),
                                         QStringLiteral("file"));
    const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("PEM private key of the certificate."),
                                 QStringLiteral("file"));
    parser.addOptions({port, bind, stateFile, certificate, key});
    // Handles --help and bad options by itself and ends the program there.
    parser.process(app);

    // Without --state the answers come from the Qt resource compiled into the program.
    QString path = QStringLiteral(":/switchsim/demo.json");
    if (parser.isSet(stateFile))
        path = parser.value(stateFile);
    QFile f(path);
    // Exit code 2 is for unusable input (file, script, port, address, certificate); 1 is for a
    // port that cannot be listened on.
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "switchsim: cannot read %s\n", qPrintable(path));
        return 2;
    }
    QString error;
    const auto script = SwitchSim::Script::fromJson(f.readAll(), &error);
    if (!script) {
        std::fprintf(stderr, "switchsim: %s: %s\n", qPrintable(path), qPrintable(error));
        return 2;
    }

    bool ok = false;
    // toUInt fails on text that is not a number, and values above 65535 are refused before the
    // cast to quint16, which would otherwise wrap 70000 to 4464.
    const uint portNumber = parser.value(port).toUInt(&ok);
    // QHostAddress takes only literal addresses, so a host name such as "localhost" gives a null
    // address and is refused.
    const QHostAddress address(parser.value(bind));
    if (!ok || portNumber > 65535 || address.isNull()) {
        std::fprintf(stderr, "switchsim: bad port or address\n");
        return 2;
    }

    SwitchSim::Server server;
    if (!server.start(static_cast<quint16>(portNumber), address)) {
        std::fprintf(stderr, "switchsim: cannot listen on %s:%u\n", qPrintable(address.toString()), portNumber);
        return 1;
    }
    // The certificate is loaded after start because setTlsCertificate needs the running service;
    // --key is read only when --cert is given. Without --cert a TLS handshake closes the
    // connection.
    if (parser.isSet(certificate)
        && !server.setTlsCertificate(parser.value(certificate), parser.value(key))) {
        std::fprintf(stderr, "switchsim: cannot read the certificate or its key\n");
        return 2;
    }
    // Until this runs the rules are empty, so any request that arrives before it gets a 404.
    server.setScript(*script);
    // Flushed at once so that a program reading this output through a pipe sees the address right
    // away.
    std::printf("switchsim: web services on %s:%u\n", qPrintable(address.toString()), server.port());
    std::fflush(stdout);
    // The main thread only runs the event loop; the service works on its own thread.
    return app.exec();
}
