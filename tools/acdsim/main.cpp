// The simulated ACD server as a program of its own, for demonstrations and
// for trying a host by hand.

#include "tools/acdsim/acdsimserver.h"
#include "tools/acdsim/simwire.h"
#include "tools/acdsim/calllogfiles.h"

#include "platform/platformstate.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PlatformState platform;
    QCoreApplication::setApplicationName(QStringLiteral("acdsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated ACD server"));
    parser.addHelpOption();
    // Parsed below as a 64-bit whole number; a negative or unreadable count stops the program.
    const QCommandLineOption burst(QStringLiteral("burst"),
                                   QStringLiteral("Once an extension registers, send it this many ring and release "
                                                  "tickets in turn, in one burst."),
                                   QStringLiteral("count"), QStringLiteral("0"));
    parser.addOption(burst);
    // Both link ports are parsed as unsigned values and rejected above 65535, since they are cast
    // to quint16 for start().
    const QCommandLineOption agentPort(QStringLiteral("agent-port"), QStringLiteral("Agent-link port (20772)."),
                                       QStringLiteral("port"), QStringLiteral("20772"));
    const QCommandLineOption bind(QStringLiteral("bind"), QStringLiteral("Address to listen on (127.0.0.1)."),
                                  QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption stateFile(QStringLiteral("state"), QStringLiteral("JSON file with the server's state."),
                                       QStringLiteral("file"));
    // Session link
    const QCommandLineOption sessionPort(QStringLiteral("session-port"), QStringLiteral("Session-link port (32000)."),
                                         QStringLiteral("port"), QStringLiteral("32000"));
    // Read only when given; without it, setSessionKeys is not called.
    const QCommandLineOption keysFile(QStringLiteral("keys"),
                                      QStringLiteral("INI file with the site's session and password values "
                                                     "(default: acdserver.ini beside the program)."),
                                      QStringLiteral("file"));
    parser.addOptions({agentPort, bind, stateFile, sessionPort, keysFile});
    // Calls arriving by themselves
    const QCommandLineOption calls(QStringLiteral("calls"),
                                   QStringLiteral("Every this many seconds a call rings at the first logged-on agent in "
                                                  "service, is answered and ends (0: none)."),
                                   QStringLiteral("seconds"), QStringLiteral("0"));
    const QCommandLineOption ringSeconds(QStringLiteral("ring-seconds"),
                                         QStringLiteral("How long such a call rings before it is answered (3)."),
                                         QStringLiteral("seconds"), QStringLiteral("3"));
    const QCommandLineOption talkSeconds(QStringLiteral("talk-seconds"),
                                         QStringLiteral("How long such a call lasts once answered (10)."),
                                         QStringLiteral("seconds"), QStringLiteral("10"));
    parser.addOptions({calls, ringSeconds, talkSeconds});
    // The picture changing by itself
    const QCommandLineOption pictureChanges(
        QStringLiteral("picture-changes"),
        QStringLiteral("How the session picture changes by itself: none; second (every second the agents not logged "
                       "on and the groups' counters move); request (every picture answer changes every agent and "
                       "group)."),
        QStringLiteral("mode"), QStringLiteral("none"));
    // Must parse as an unsigned whole number, or the program exits.
    const QCommandLineOption pictureSeed(QStringLiteral("picture-seed"),
                                         QStringLiteral("Seed of the picture's changes (1)."), QStringLiteral("seed"),
                                         QStringLiteral("1"));
    parser.addOptions({pictureChanges, pictureSeed});
    // Call logs on the session link
    const QCommandLineOption callLogs(QStringLiteral("call-logs"),
                                      QStringLiteral("Call logs of this many days up to today, each of this many "
                                                     "generated lines (beside those of the state file)."),
                                      QStringLiteral("DAYS:LINES"));
    parser.addOption(callLogs);
    // process() ends the program itself on --help or on an unknown option, so the checks below see
    // only known options.
    parser.process(app);

    // The demo state is the base; a state file replaces it whole rather than merging into it.
    AcdSim::State state = AcdSim::State::demo();
    if (parser.isSet(stateFile)) {
        QFile f(parser.value(stateFile));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "acdsim: cannot read %s\n", qPrintable(f.fileName()));
            // Exit code 2 marks bad input, whether a file or an option; 1 marks a failure to
            // listen.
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
    // Generated logs go into the session of whichever state was chosen, after any file is loaded,
    // so they sit beside the file's own call logs. Days end at the local date when the program
    // starts.
    if (parser.isSet(callLogs)) {
        const auto daysLines = AcdSim::parseCallLogsOption(parser.value(callLogs));
        if (!daysLines) {
            std::fprintf(stderr, "acdsim: bad call logs, DAYS:LINES expected\n");
            return 2;
        }
        AcdSim::generateCallLogs(state.session, daysLines->first, daysLines->second, QDate::currentDate());
    }
    bool burstOk = false;
    // toLongLong accepts a leading sign, so "-3" parses but is refused by the sign check.
    const qint64 burstCount = parser.value(burst).toLongLong(&burstOk);
    if (!burstOk || burstCount < 0) {
        std::fprintf(stderr, "acdsim: bad burst count\n");
        return 2;
    }

    bool ok = false;
    // toUInt refuses negatives. A bind text that is not an address gives a null QHostAddress and
    // is refused.
    const uint port = parser.value(agentPort).toUInt(&ok);
    const QHostAddress address(parser.value(bind));
    bool sessionOk = false;
    const uint session = parser.value(sessionPort).toUInt(&sessionOk);
    if (!ok || port > 65535 || !sessionOk || session > 65535 || address.isNull()) {
        std::fprintf(stderr, "acdsim: bad port or address\n");
        return 2;
    }

    bool callsOk = false, ringOk = false, talkOk = false;
    // Zero is allowed for each: no calls, no ringing time, or no talk time.
    const int callSeconds = parser.value(calls).toInt(&callsOk);
    const int ringing = parser.value(ringSeconds).toInt(&ringOk);
    const int talk = parser.value(talkSeconds).toInt(&talkOk);
    if (!callsOk || callSeconds < 0 || !ringOk || ringing < 0 || !talkOk || talk < 0) {
        std::fprintf(stderr, "acdsim: bad calls period or duration\n");
        return 2;
    }

    // Only the exact names none, second and request give a mode.
    const auto changes = AcdSim::pictureChangesNamed(parser.value(pictureChanges));
    bool seedOk = false;
    const uint seed = parser.value(pictureSeed).toUInt(&seedOk);
    if (!changes || !seedOk) {
        std::fprintf(stderr, "acdsim: picture changes are none, second or request, with a whole seed\n");
        return 2;
    }

    AcdSim::Server server;
    server.setPictureChanges(*changes, seed);
    // With --calls 0 no scenario is set; the ring and talk values were still checked above.
    if (callSeconds > 0) {
        AcdSim::CallScenario scenario = AcdSim::CallScenario::demo(callSeconds * 1000);
        scenario.ringingMs = ringing * 1000;
        scenario.talkMs = talk * 1000;
        server.setCallScenario(scenario);
    }
    server.setTicketBurstOnRegistration(burstCount);
    server.setState(state);
    if (parser.isSet(keysFile))
        server.setSessionKeys(AcdServerKeys::fromFile(parser.value(keysFile)));
    // Both casts keep the value, because the ports were bounded to 65535 above.
    if (!server.start(static_cast<quint16>(port), address, static_cast<quint16>(session))) {
        std::fprintf(stderr, "acdsim: cannot listen on %s:%u\n", qPrintable(address.toString()), port);
        return 1;
    }
    // The ports printed are the ones the server reports, not the option texts.
    std::printf("acdsim: agent link on %s:%u, session link on port %u\n", qPrintable(address.toString()),
                server.agentPort(), server.sessionPort());
    // Flushed so that a process reading this through a pipe sees the line at once.
    std::fflush(stdout);

    // The log of a demonstration: each session opened on the session link
    // (the console's in mode 0) and each outgoing call asked for.
    QTimer activity;
    // Indices of the entries already printed. Each tick prints only entries from here on, so a
    // received message is printed once as long as the returned lists keep their earlier entries.
    qsizetype sessionsTold = 0;
    qsizetype callsTold = 0;
    QObject::connect(&activity, &QTimer::timeout, [&] {
        // Messages received with code 512 are the session openings; the mode printed is the 32-bit
        // value at byte 12 of each.
        const QList<QByteArray> sessions = server.sessionReceivedWithCode(512);
        for (; sessionsTold < sessions.size(); ++sessionsTold)
            std::printf("acdsim: session opened in mode %d\n", AcdSim::Wire::int32At(sessions.at(sessionsTold), 12));
        // Code 410 messages are the outgoing call requests: the agent is the 32-bit value at byte
        // 16, and the number is the 32-byte text at byte 40.
        const QList<QByteArray> calls = server.sessionReceivedWithCode(410);
        for (; callsTold < calls.size(); ++callsTold)
            std::printf("acdsim: outgoing call of agent %d to %s\n", AcdSim::Wire::int32At(calls.at(callsTold), 16),
                        qPrintable(AcdSim::Wire::textAt(calls.at(callsTold), 40, 32)));
        std::fflush(stdout);
    });
    // Polled every 250 ms on the event loop, so a line can appear up to a quarter second after its
    // message arrived.
    activity.start(250);
    return app.exec();
}
