#pragma once
// A console started in the test's folders, connected to a simulated ACD
// server whose call logs the test writes, in a French locale.

#include "consolefixture.h"

#include "acdcontrol/calllog.h"
#include "tools/acdsim/acdsimserver.h"

#include <QLocale>
#include <QtEndian>

// One call-log line as the server writes it: 62 characters when each field
// fits its width.
inline QByteArray callLine(const QDate& day, const QString& time, int agent, int poste, const QString& report,
                           int ringing, int talk, const QString& number)
{
    return QStringLiteral("%1;%2;%3;%4;%5;%6;%7;%8")
        .arg(day.toString(QStringLiteral("dd/MM/yyyy")), time)
        .arg(agent, 3)
        .arg(poste, 4)
        .arg(report, -13)
        .arg(ringing, 3)
        .arg(talk, 4)
        .arg(number, -10)
        .toLatin1();
}

inline QByteArray callLog(const QList<QByteArray>& lines)
{
    QByteArray log;
    for (const QByteArray& l : lines)
        log += l + "\r\n";
    return log;
}

class CallLogTest : public ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        shipLanguages();
        ASSERT_EQ(console.Main(QString(), kScreen), ConsoleOutcome::Started);
        ASSERT_TRUE(sim.start());
        console.host.RadarUZA().setSessionPort(sim.sessionPort());
        console.host.RadarUZA().setTimeOut(5);
        console.state.serveurACD = QStringLiteral("127.0.0.1");
        console.state.boolConnecte = true;
        console.tables.initTables();
        console.tables.agent(1).libAgent = QStringLiteral("DURAND");
        console.tables.agent(3).libAgent = QStringLiteral("LEFÈVRE");
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        ConsoleTest::TearDown();
    }

    void setLogs(const QMap<QDate, QByteArray>& days)
    {
        sim.updateState([&](AcdSim::State& s) {
            s.session.callLogs.clear();
            for (auto it = days.begin(); it != days.end(); ++it)
                s.session.callLogs.insert(CallLog::fileName(it.key()), it.value());
        });
    }
    // The day files asked for, in order (each 420 block's file name).
    QStringList daysAsked() const
    {
        QStringList names;
        for (const QByteArray& b : sim.sessionReceivedWithCode(420))
            names << QString::fromLatin1(b.mid(CallLog::FileNameAt, CallLog::FileNameSize).constData());
        return names;
    }

    AcdSim::Server sim;
    Suvelo console;
};
