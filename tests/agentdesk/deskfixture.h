/*
 * Builds one connected desktop per test. SetUp seeds the per-user files and starts the in-process
 * simulator with two agents, two transaction codes and two groups. It then writes "tav.ini" naming
 * the simulator's two ports, connects the host window's control, fills the session and reads the
 * reference tables over that link. Tests feed server messages through deliver and the message
 * builders, and wait on the counting bar for the events they cause. TearDown stops forwarding,
 * disconnects, closes the database and fails the test on any violation the simulator recorded.
 */
#pragma once
// A logged-on agent's desktop against the simulated ACD server: the per-user
// "tav.ini" and "tav.mdb" (a copy of the shipped seed), the French language
// file, the host window's control connected with extension 2001, the session
// values of agent 1 (DURAND) in service, the reference tables read from the
// server, and the way out recorded instead of ending the process.

#include "agentdesk/session/desk.h"
#include "agentdesk/session/deskwindows.h"
#include "agentdesk/records/standins.h"
#include "agentdesk/common/frmacd.h"
#include "agentdesk/session/localdatabase.h"
#include "agentdesk/session/mdlicone.h"
#include "agentdesk/session/mdlmain.h"
#include "agentdesk/session/referencetables.h"
#include "agentdesk/session/sessionvalues.h"
#include "agentdesk/program/startup.h"

#include "platform/messageloop.h"
#include "tools/acdsim/acdsimserver.h"
#include "tools/acdsim/simmessages.h"
#include "freshdatabase.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <ostream>

// gtest picks up this overload to print QStringList values in failure messages, such as the
// violations check in TearDown.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

// Counts the events the host window passes on, so that a test waits until
// the control has raised the events it caused.
struct CountingBar {
    // Raised by the eventForwarded connection made in SetUp. Nothing resets it during a test;
    // deliver only compares against it.
    int count = 0;
};

class DeskFixture : public ::testing::Test {
protected:
    Desk desk;
    DeskWindows windows{desk};

protected:
    // The simulator's agent 1, whose extension 2001 is the one ConnectTAV logs on with.
    static constexpr qint32 kAgent = 1;

    void SetUp() override
    {
        desk.session = SessionValues();
        desk.start.boolProjet = false;
        desk.start.boolQuitte = false;
        desk.files.Err.clear();
        desk.records.standIns().resetAll();
        desk.records.reset();

        // Must run before "tav.ini" is written below, since seedFiles is what sets cheminIni.
        ASSERT_NO_FATAL_FAILURE(seedFiles(desk));
        // Removed so that debugLog shows only what this test writes.
        QFile::remove(desk.files.getFichierDebug());
        TestEnv::shipToProgramDir(QStringLiteral("tav_lg00.txt"));
        desk.files.chargeLangue(0);

        AcdSim::State s;
        s.agents = {{kAgent, QStringLiteral("DURAND"), QStringLiteral("2001"), true, QStringLiteral("2001")},
                    {2, QStringLiteral("MARTIN"), QStringLiteral("2002"), false, {}}};
        // Status 1 with groups 1 and 3 agrees with statutAgent and groupesAgent "1,3" set below,
        // and with the default groups of profile.
        s.desks[kAgent].status = 1;
        s.desks[kAgent].groups = {1, 0, 1, 0, 0, 0, 0, 0};
        s.transactionCodes = {{3, 103, QStringLiteral("Vente")}, {7, 107, QStringLiteral("Réclamation")}};
        s.groups = {{1, QStringLiteral("ACCUEIL"), 10, 1, 0, 0, 0, 10}, {3, QStringLiteral("SUPPORT"), 10, 1, 0, 0, 0, 10}};
        sim.setState(s);
        // The ports are known only once the server runs, so the settings file is written after
        // this.
        ASSERT_TRUE(sim.start());
        TestEnv::writeFile(desk.files.cheminIni,
                           TestEnv::ansi(QStringLiteral("[VOICE_SERVER]\nVS_port=%1\nVS_session_port=%2\n[DATABASE]\n"
                                                        "ODBC_nom=TAV_DBC\nPATH_database=tav.mdb\n")
                                             .arg(sim.agentPort())
                                             .arg(sim.sessionPort())));
        control().setTimeOut(3);
        // Connected before ConnectTAV, so events raised while connecting are counted too.
        QObject::connect(&host, &frmACD::eventForwarded, [this] { ++counting.count; });
        ASSERT_TRUE(host.ConnectTAV(QStringLiteral("127.0.0.1"), QStringLiteral("2001")));
        control().setSessionPort(sim.sessionPort());

        desk.session.titreApp = QStringLiteral("Tav");
        desk.session.adresseServeur = QStringLiteral("127.0.0.1");
        desk.session.numAgent = kAgent;
        desk.session.nomAgent = QStringLiteral("DURAND");
        desk.session.numPoste = QStringLiteral("2001");
        desk.session.boolConnecte = true;
        desk.session.etatBouton = 1;
        desk.session.statutAgent = 1;
        desk.session.groupesAgent = QStringLiteral("1,3");
        getAllQualif(desk, control());
        getAllGroupes(desk, control());
        // The simulator was given two transaction codes, so two rows show the table was read over
        // the link.
        ASSERT_EQ(desk.tables.tabQualif.count(), 2);

        // A test that quits the desktop finds the exit codes in ended, and the test process keeps
        // running.
        desk.quitHooks.endProcess = [this](int code) { ended << code; };
        // Drops the traffic of connecting and reading the tables, so tests check only the messages
        // they caused.
        sim.clearReceived();
        sim.clearSessionReceived();
    }

    void TearDown() override
    {
        host.stopForwarding();
        control().Disconnect();
        desk.quitHooks = QuitHooks();
        desk.base.close();
        desk.records.standIns().resetAll();
        // Any protocol rule the simulator saw broken during the test is listed here and fails it.
        EXPECT_EQ(sim.violations(), QStringList());
    }

    RadarUZA& control() { return host.RadarUZA(); }

    // Sends server messages and waits until the control has raised count
    // events (in all since the bar was set).
    void deliver(const QByteArray& messages, int events = 1)
    {
        // The target counts from the current total: with count 4 and events 2 the wait ends at 6.
        // A message that raises fewer events than asked times out after 5000 ms.
        const int until = counting.count + events;
        sim.sendAgentMessage(messages);
        ASSERT_TRUE(MessageLoop::PumpUntil([&] { return counting.count >= until; }, 5000))
            << "events " << counting.count << " of " << until;
    }

    // The default groups match those the simulator starts with, so by default only the status
    // changes.
    static QByteArray profile(qint32 status, std::array<qint32, 8> groups = {1, 0, 1, 0, 0, 0, 0, 0})
    {
        AcdSim::ProfileOfAgent p;
        p.name = QStringLiteral("DURAND");
        p.extension = QStringLiteral("2001");
        p.status = status;
        p.groups = groups;
        return AcdSim::Messages::profileChanged(kAgent, p);
    }

    // The asked and the answering group are the same; waiting goes into the ticket's waiting time.
    static QByteArray ring(const QString& cli, const QString& ddi, const QString& data, qint32 askedGroup = 3,
                           qint32 waiting = 75)
    {
        AcdSim::RingTicket t;
        t.agentId = kAgent;
        t.askedGroupId = askedGroup;
        t.groupId = askedGroup;
        t.waitingTime = waiting;
        t.cli = cli;
        t.ddi = ddi;
        t.data = data;
        return AcdSim::Messages::ringTicket(t);
    }

    static QByteArray release(qint32 askedGroup, qint32 group, qint32 ringing = 9, qint32 com = 99,
                              const QString& data = QString())
    {
        AcdSim::ReleaseTicket t;
        t.agentId = kAgent;
        t.askedGroupId = askedGroup;
        t.groupId = group;
        t.ringingTime = ringing;
        t.comTime = com;
        t.data = data;
        return AcdSim::Messages::releaseTicket(t);
    }

    // The journal's rows, oldest first, each column by name.
    QList<QVariantMap> journal()
    {
        QList<QVariantMap> rows;
        // A database that cannot be opened gives an empty list, the same as an empty journal.
        if (!desk.base.connecteBase())
            return rows;
        QSqlQuery q(desk.base.cnxBase());
        // A failing query also gives an empty list, so tests see no rows rather than an error.
        if (!q.exec(QStringLiteral("SELECT * FROM trc_acd_appel ORDER BY rowid")))
            return rows;
        while (q.next()) {
            QVariantMap row;
            // Keys are the query record's field names, so callers look columns up by name.
            for (int i = 0; i < q.record().count(); ++i)
                row.insert(q.record().fieldName(i), q.value(i));
            rows << row;
        }
        return rows;
    }

    QString debugLog()
    {
        return QString::fromLatin1(TestEnv::readFile(desk.files.getFichierDebug()));
    }

    AcdSim::Server sim;
    // Declared after desk and windows, so desk.files already exists when host is constructed from
    // it.
    frmACD host{desk.files};
    CountingBar counting;
    // Exit codes passed to the endProcess hook, in the order they came.
    QList<int> ended;
};
