#pragma once
// What the demonstration tests share: the simulated server program started
// on free ports, the simulated switch program, and the desktop's "tav.ini"
// that logs agent 2001 on to it directly.

#include "platform/messageloop.h"
#include "testenv.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

struct SimulatorPorts {
    QString agent;
    QString session;
};

// Starts the simulator program with its ports at 0 and the extra arguments;
// fills ports from the line in which it names them.
inline void startSimulatorProgram(QProcess& sim, const QStringList& extra, SimulatorPorts& ports)
{
    sim.start(TestEnv::builtProgramDir() + QStringLiteral("/../tools/acdsim/acdsim"),
              QStringList{QStringLiteral("--agent-port"), QStringLiteral("0"), QStringLiteral("--session-port"),
                          QStringLiteral("0")}
                  + extra);
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return sim.canReadLine(); }, 10000))
        << sim.readAllStandardError().toStdString();
    const QString line = QString::fromLatin1(sim.readLine());
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral(":(\\d+), session link on port (\\d+)")).match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();
    ports = {match.captured(1), match.captured(2)};
}

// Starts the simulated switch program on a free port with its demonstration
// answers; address is the "/WS:" value that leads the desktop to it.
inline void startSwitchProgram(QProcess& sw, QString& address)
{
    sw.start(TestEnv::builtProgramDir() + QStringLiteral("/../tools/switchsim/switchsim"),
             {QStringLiteral("--port"), QStringLiteral("0")});
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return sw.canReadLine(); }, 10000))
        << sw.readAllStandardError().toStdString();
    const QString line = QString::fromLatin1(sw.readLine());
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("web services on (\\S+:\\d+)")).match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();
    address = match.captured(1);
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
