#pragma once
// The simulated ACD server started as a program of its own for a benchmark:
// its first line, in which it names its ports, and its end with the
// benchmark's.

#include "platform/messageloop.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

class SimulatorProgram {
public:
    SimulatorProgram(const QString& program, const QStringList& arguments)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, arguments);
        // "acdsim: agent link on 127.0.0.1:PORT, session link on port PORT"
        MessageLoop::PumpUntil(
            [&] {
                if (m_process.canReadLine())
                    m_firstLine = QString::fromLatin1(m_process.readLine());
                return !m_firstLine.isEmpty() || m_process.state() == QProcess::NotRunning;
            },
            10000);
    }
    ~SimulatorProgram()
    {
        m_process.terminate();
        if (!MessageLoop::PumpUntil([&] { return m_process.state() == QProcess::NotRunning; }, 5000))
            m_process.kill();
        MessageLoop::PumpUntil([&] { return m_process.state() == QProcess::NotRunning; }, 5000);
    }
    SimulatorProgram(const SimulatorProgram&) = delete;
    SimulatorProgram& operator=(const SimulatorProgram&) = delete;

    // The number the pattern's first capture finds in the first line; 0
    // when it finds none.
    int portFound(const QString& pattern) const
    {
        const auto match = QRegularExpression(pattern).match(m_firstLine);
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }

private:
    QProcess m_process;
    QString m_firstLine;
};
