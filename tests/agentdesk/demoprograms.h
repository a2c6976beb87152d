#pragma once
// What the demonstration tests share: the simulated server program started
// on free ports, the simulated switch program, and the desktop's "tav.ini"
// that logs agent 2001 on to it directly.

#include "platform/messageloop.h"
#include "testenv.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <initializer_list>
#include <utility>

#include <gtest/gtest.h>

struct SimulatorPorts {
    QString agent;
    QString session;
};

// Starts a built program and reads the first line of its output, in which
// it names where it listens; the pattern's captures from that line.
inline void startListeningProgram(QProcess& program, const QString& path, const QStringList& arguments,
                                  const QString& pattern, QRegularExpressionMatch& match)
{
    program.start(path, arguments);
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return program.canReadLine(); }, 10000))
        << program.readAllStandardError().toStdString();
    const QString line = QString::fromLatin1(program.readLine());
    match = QRegularExpression(pattern).match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();
}

// Starts the simulator program with its ports at 0 and the extra arguments;
// fills ports from the line in which it names them.
inline void startSimulatorProgram(QProcess& sim, const QStringList& extra, SimulatorPorts& ports)
{
    QRegularExpressionMatch match;
    ASSERT_NO_FATAL_FAILURE(startListeningProgram(
        sim, TestEnv::builtProgramDir() + QStringLiteral("/../tools/acdsim/acdsim"),
        QStringList{QStringLiteral("--agent-port"), QStringLiteral("0"), QStringLiteral("--session-port"),
                    QStringLiteral("0")}
            + extra,
        QStringLiteral(":(\\d+), session link on port (\\d+)"), match));
    ports = {match.captured(1), match.captured(2)};
}

// Starts the simulated switch program on a free port with its demonstration
// answers; address is the "/WS:" value that leads the desktop to it.
inline void startSwitchProgram(QProcess& sw, QString& address)
{
    QRegularExpressionMatch match;
    ASSERT_NO_FATAL_FAILURE(startListeningProgram(sw, TestEnv::builtProgramDir() + QStringLiteral("/../tools/switchsim/switchsim"),
                                                  {QStringLiteral("--port"), QStringLiteral("0")},
                                                  QStringLiteral("web services on (\\S+:\\d+)"), match));
    address = match.captured(1);
}

// Starts a built program of the suite on the offscreen platform with its
// per-user files under appData, and more environment.
inline void startSuiteProgram(QProcess& program, const QString& name, const QString& appData,
                              const QStringList& arguments = {}, const QList<std::pair<QString, QString>>& more = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("APPDATA"), appData);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const auto& [key, value] : more)
        env.insert(key, value);
    program.setProcessEnvironment(env);
    program.start(TestEnv::builtProgramDir() + QLatin1Char('/') + name, arguments);
}

// Kills the programs still running and waits for their ends.
inline void stopPrograms(std::initializer_list<QProcess*> programs)
{
    for (QProcess* p : programs)
        p->kill();
    MessageLoop::PumpUntil(
        [&] {
            for (QProcess* p : programs)
                if (p->state() != QProcess::NotRunning)
                    return false;
            return true;
        },
        5000);
}

// The colours of a saved screen, without their alpha.
inline QSet<QRgb> screenColours(const QImage& picture)
{
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y) & 0xFFFFFF);
    return colours;
}

// Writes the console's per-user "config.ini" under appData as the run
// command does: the simulator's session link, an automatic connection, and
// the demonstration's three agents and three groups placed.
inline void writeConsoleConfig(const QString& appData, const SimulatorPorts& ports, const QString& more = {})
{
    const QString folder = appData + QStringLiteral("/Q.R.N/suvelo");
    QDir().mkpath(folder);
    TestEnv::writeFile(folder + QStringLiteral("/config.ini"),
                       TestEnv::ansi(QStringLiteral("[CONFIG]\nlangue=0\n[NET]\nServer_name=127.0.0.1\n"
                                                    "VS_session_port=%1\n[SUVELO]\nautoconnect=1\noptAgents=2\n"
                                                    "agents=1-1-1;2-1-2;3-1-3;\ngroupes=1-2-1;2-2-2;3-2-3;\n")
                                         .arg(ports.session)
                                     + more));
}

// Writes tavFolder/tav.ini for a direct log-on of extension 2001 at the simulator.
inline void writeDirectLogonIni(const QString& tavFolder, const SimulatorPorts& ports)
{
    QDir().mkpath(tavFolder);
    TestEnv::writeFile(tavFolder + QStringLiteral("/tav.ini"),
                       TestEnv::ansi(QStringLiteral("[AGENT]\nlangue=0\nPoste=2001\n[VOICE_SERVER]\nSaisiePoste=0\n"
                                                    "VS_addr=127.0.0.1\nVS_port=%1\nVS_session_port=%2\n[DATABASE]\n"
                                                    "ODBC_nom=TAV_DBC\nPATH_database=tav.mdb\n")
                                         .arg(ports.agent, ports.session)));
}
