// The event reader against the simulated server: each server message and each
// late request answer becomes its event with its record, messages too short
// for their body raise nothing, and the reader's debug-log lines.

#include "controlfixture.h"

#include "testenv.h"

#include <QFile>

using AcdSim::Server;
namespace Messages = AcdSim::Messages;

namespace {

// A marker sent behind messages that must raise nothing: once its event is
// in, everything sent before it has been read.
const QString kMarker = QStringLiteral("LogonAccepted");

// Reads a fixed-size record field the way a host would, through the control's tabToString, so each
// test can compare fields with plain strings. It takes any field type that has data() and size().
QString text(const auto& field, RadarUZA& control)
{
    // size() of such a field is unsigned while QByteArrayView wants a qsizetype, hence the cast.
    return control.tabToString(QByteArrayView(field.data(), static_cast<qsizetype>(field.size())));
}

// A message of code with a body of bodySize bytes, each byte its index + 1
// (mod 251), so every field reads something other than zero.
QByteArray messageWithBody(qint32 code, qsizetype bodySize, qint32 status = 0)
{
    QByteArray body(bodySize, '\0');
    // Index 0 gives 1, index 250 gives 251 and index 251 gives 1 again, so the values run 1 to 251
    // and repeat, and no byte is ever zero.
    for (qsizetype i = 0; i < bodySize; ++i)
        body[i] = static_cast<char>(1 + i % 251);
    // Server::agentMessage puts the header in front of the body; the tests below take bodies from
    // byte 16, so that header is 16 bytes long.
    return Server::agentMessage(code, status, body);
}

// A fresh log file's path.
QString logPath(const QString& name)
{
    const QString path = TestEnv::root() + QStringLiteral("/") + name;
    // Removing the file first means the lines read back can only come from the test that asked for
    // this path.
    QFile::remove(path);
    return path;
}

// The texts of the log's lines, behind the date, the time and the library.
QStringList logTexts(const QString& path)
{
    // The tag sits between each line's prefix and its text. Lines without it, such as the empty
    // piece after the final CRLF, are left out.
    const QString tag = QStringLiteral(" - Quorvane.ocx (v2.1.0) - ");
    QStringList texts;
    // The file is read as bytes and decoded as Latin-1 before it is split on CRLF.
    for (const QString& line : QString::fromLatin1(TestEnv::readFile(path)).split(QStringLiteral("\r\n"))) {
        const qsizetype at = line.indexOf(tag);
        if (at >= 0)
            texts << line.mid(at + tag.size());
    }
    return texts;
}

} // namespace

using EventReader = ControlTest;

TEST_F(EventReader, RingTicketReachesTheHostWithEveryField)
{
    // connectControl opens the agent link through the fixture, and events records each raised
    // event as the string the tests compare.
    connectControl();
    // The optional stays empty unless the signal fires, so ASSERT_TRUE(got) below tells a missing
    // signal apart from wrong fields.
    std::optional<SRingTicket> got;
    QObject::connect(&control, &RadarUZA::ACDRingTicket, [&](const SRingTicket& t) { got = t; });
    AcdSim::RingTicket t;
    // Every number differs from the others, so a field read from another field's place cannot
    // pass.
    t.agentId = 7;
    t.lineId = 12;
    t.callStatus = 3;
    t.askedGroupId = 4;
    t.groupId = 5;
    t.maxRingingTime = 20;
    t.waitingTime = 31;
    t.probableWaitingTime = 42;
    t.transactionCodeId = 9;
    t.cli = QStringLiteral("0612345678");
    t.ddi = QStringLiteral("0144556677");
    // The accented character checks that non-ASCII text comes back intact through tabToString.
    t.data = QStringLiteral("C0042;Dupré;prioritaire");

    sim.sendAgentMessage(Messages::ringTicket(t));

    // waitFor(1) pumps until one event is recorded, and the ASSERT stops the test if none comes.
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.events, QStringList{QStringLiteral("ACDRingTicket")});
    ASSERT_TRUE(got);
    EXPECT_EQ(got->AgentId, 7);
    EXPECT_EQ(got->LineId, 12);
    EXPECT_EQ(got->CallStatus, 3);
    EXPECT_EQ(got->AskedGroupId, 4);
    EXPECT_EQ(got->GroupId, 5);
    EXPECT_EQ(got->MaxRingingTime, 20);
    EXPECT_EQ(got->WaitingTime, 31);
    EXPECT_EQ(got->ProbableWaitingTime, 42);
    EXPECT_EQ(got->TransactionCodeId, 9);
    EXPECT_EQ(text(got->CLINumber, control), QStringLiteral("0612345678"));
    EXPECT_EQ(text(got->DDINumber, control), QStringLiteral("0144556677"));
    EXPECT_EQ(text(got->Data, control), QStringLiteral("C0042;Dupré;prioritaire"));
    // Receiving an event leaves the control's last error untouched.
    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
}

TEST_F(EventReader, ReleaseTicketsOfAnAcdCallAndOfAnOutgoingCall)
{
    connectControl();
    QList<SReleaseTicket> got;
    // Both tickets go into one list, so got[0] and got[1] keep the order in which they were sent.
    QObject::connect(&control, &RadarUZA::ACDReleaseTicket, [&](const SReleaseTicket& t) { got << t; });
    AcdSim::ReleaseTicket acd;
    acd.agentId = 7;
    acd.lineId = 12;
    acd.releaseCause = 16;
    acd.askedGroupId = 4;
    acd.groupId = 5;
    acd.busyTime = 61;
    acd.routingTime = 2;
    acd.waitingTime = 31;
    acd.ringingTime = 6;
    acd.comTime = 53;
    acd.transactionCodeId = 9;
    acd.data = QString(80, QLatin1Char('d')); // fills its field: no terminating zero
    AcdSim::ReleaseTicket outgoing;
    outgoing.agentId = 7;
    // Only three fields are set on the outgoing ticket; the negative group must arrive as sent.
    outgoing.groupId = -1;
    outgoing.comTime = 120;

    sim.sendAgentMessage(Messages::releaseTicket(acd));
    sim.sendAgentMessage(Messages::releaseTicket(outgoing));

    ASSERT_TRUE(events.waitFor(2));
    ASSERT_EQ(got.size(), 2);
    const SReleaseTicket& r = got[0];
    // All eleven numbers are compared in one assertion, in the order the record's fields are
    // listed.
    EXPECT_EQ((QList<qint32>{r.AgentId, r.LineId, r.ReleaseCause, r.AskedGroupId, r.GroupId, r.BusyTime, r.RoutingTime,
                             r.WaitingTime, r.RingingTime, r.ComTime, r.TransactionCodeId}),
              (QList<qint32>{7, 12, 16, 4, 5, 61, 2, 31, 6, 53, 9}));
    // The 80-character text fills its field, so tabToString has to stop at the field's end because
    // there is no zero byte to stop at.
    EXPECT_EQ(text(r.Data, control), QString(80, QLatin1Char('d')));
    EXPECT_EQ(got[1].GroupId, -1);
    EXPECT_EQ(got[1].ComTime, 120);
}

TEST_F(EventReader, HeaderOnlyMessagesPassTheirStatus)
{
    struct Case {
        QByteArray message;
        QString event;
    };
    // Each case pairs a message without a body with the string the recorder writes, which shows
    // the status in parentheses. For CSTAMakeCall the first item is OK or NO, depending on the
    // message.
    const QList<Case> cases = {
        {Server::agentMessage(6, 3), QStringLiteral("ESelectAgentStatut(3)")},
        {Server::agentMessage(21, 0), QStringLiteral("EPickUpQueue(0)")},
        {Server::agentMessage(21, 27), QStringLiteral("EPickUpQueue(27)")},
        {Messages::logonAccepted(), QStringLiteral("LogonAccepted")},
        // An unsolicited refusal keeps its cause, even "already logged on".
        {Messages::logonRejected(11), QStringLiteral("LogonRejected(11)")},
        {Messages::logonRejected(12), QStringLiteral("LogonRejected(12)")},
        {Messages::logoffAccepted(), QStringLiteral("LogoffAccepted")},
        {Messages::makeCallAccepted(0), QStringLiteral("CSTAMakeCall(OK,0)")},
        {Messages::makeCallRefused(0), QStringLiteral("CSTAMakeCall(NO,0)")},
        {Messages::makeCallRefused(9), QStringLiteral("CSTAMakeCall(NO,9)")},
    };
    connectControl();
    // One connection serves every case; clearing the recorder for each case leaves only that
    // case's event to compare.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event.toStdString());
        events.clear();

        sim.sendAgentMessage(c.message);

        ASSERT_TRUE(events.waitFor(1));
        EXPECT_EQ(events.events, QStringList{c.event});
        EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR); // never an error of the control
    }
}

TEST_F(EventReader, ProfileChangedCarriesTheAgentAndItsProfile)
{
    connectControl();
    const QString path = logPath(QStringLiteral("profile.log"));
    // The debug log is set before the messages are sent, so both profile events write their lines
    // to it.
    control.setFileDebug(path);
    QList<std::pair<qint32, SAgentProfile>> got;
    QObject::connect(&control, &RadarUZA::AgentProfileChanged,
                     [&](qint32 id, const SAgentProfile& p) { got.append({id, p}); });
    AcdSim::ProfileOfAgent cleared;
    cleared.name = QStringLiteral("DURAND");
    cleared.extension = QStringLiteral("2001");
    cleared.status = 20; // an outgoing call of the agent was cleared
    // The eight flags, one per group, arrive as AgentGroupe's eight values.
    cleared.groups = {1, 0, 1, 0, 0, 0, 0, 1};
    // The copy differs only in status, and it is sent under another agent id.
    AcdSim::ProfileOfAgent unnamed = cleared;
    unnamed.status = 12; // a state without a name

    sim.sendAgentMessage(Messages::profileChanged(7, cleared));
    sim.sendAgentMessage(Messages::profileChanged(8, unnamed));

    ASSERT_TRUE(events.waitFor(2));
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].first, 7);
    EXPECT_EQ(text(got[0].second.AgentName, control), QStringLiteral("DURAND"));
    EXPECT_EQ(text(got[0].second.AgentExt, control), QStringLiteral("2001"));
    // Status 20 arrives as the named value MAKECALL_CLEAR.
    EXPECT_EQ(got[0].second.AgentStatus, t_ag_status::MAKECALL_CLEAR);
    EXPECT_EQ(got[0].second.AgentGroupe, (std::array<qint32, 8>{1, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(got[1].first, 8);
    // A status without a named value keeps its number, 12, which the cast reads back.
    EXPECT_EQ(static_cast<qint32>(got[1].second.AgentStatus), 12);
    // The log line gives the status name in parentheses, and empty parentheses for the nameless
    // status.
    EXPECT_EQ(logTexts(path), (QStringList{QStringLiteral("Event - AgentProfileChanged (MAKECALL_CLEAR)"),
                                           QStringLiteral("Event - AgentProfileChanged ()")}));
}

TEST_F(EventReader, CustomTicketIsTheTextUpToItsFirstZeroByte)
{
    struct Case {
        const char* name;
        QByteArray body;
        QString text;
    };
    // The cases with embedded zero bytes give their sizes, because a QByteArray built from a bare
    // char pointer stops at the first zero. The bytes 0xE9 and 0x80 must come back as é and €, as
    // in the Windows-1252 code page. The 3000-byte body shows that the text read from a received
    // ticket is not capped.
    const QList<Case> cases = {
        {"no body", {}, QString()},
        {"body starting with a zero byte", QByteArray("\0ABC", 4), QString()},
        {"three letters, a zero byte and more", QByteArray("ABC\0DEF", 7), QStringLiteral("ABC")},
        {"no zero byte at all", QByteArray("XYZ"), QStringLiteral("XYZ")},
        {"ANSI characters", QByteArray("caf\xe9 \x80", 6), QStringLiteral("café €")},
        {"longer than a sent ticket's field", QByteArray(3000, 'k'), QString(3000, QLatin1Char('k'))},
    };
    connectControl();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();

        // Code 106 with status 0 carries the custom ticket's body.
        sim.sendAgentMessage(Server::agentMessage(106, 0, c.body));

        ASSERT_TRUE(events.waitFor(1));
        // An empty text gives "CustomTicket()".
        EXPECT_EQ(events.events, QStringList{QStringLiteral("CustomTicket(%1)").arg(c.text)});
    }
}

TEST_F(EventReader, ProfileAnswersAreRaisedWithTheirBodiesWhateverTheirStatus)
{
    connectControl();
    std::optional<SGroupsProfile> groups;
    std::optional<SQueueProfile> queue;
    std::optional<std::pair<SGroupsProfile, SQueueProfile>> both;
    QObject::connect(&control, &RadarUZA::EGetGroupsProfile, [&](const SGroupsProfile& g) { groups = g; });
    QObject::connect(&control, &RadarUZA::EGetQueueProfile, [&](const SQueueProfile& q) { queue = q; });
    QObject::connect(&control, &RadarUZA::EGetGroupsProfileQueue,
                     [&](const SGroupsProfile& g, const SQueueProfile& q) { both = std::pair{g, q}; });
    // The bodies are 1640, 4224 and 5864 bytes, the last being 1640 + 4224. The first two carry
    // the nonzero statuses 9 and 5, and they must still raise their events.
    const QByteArray groupsMessage = messageWithBody(18, 1640, 9);
    const QByteArray queueMessage = messageWithBody(19, 4224, 5);
    const QByteArray bothMessage = messageWithBody(20, 5864);

    // All three messages go in one send, so the reader has to split them by their lengths.
    sim.sendAgentMessage(groupsMessage + queueMessage + bothMessage);

    ASSERT_TRUE(events.waitFor(3));
    EXPECT_EQ(events.events, (QStringList{QStringLiteral("EGetGroupsProfile"), QStringLiteral("EGetQueueProfile"),
                                          QStringLiteral("EGetGroupsProfileQueue")}));
    ASSERT_TRUE(groups && queue && both);
    // encode() gives back exactly the body after the 16-byte header, which shows that each record
    // is the body byte for byte.
    EXPECT_EQ(groups->encode(), groupsMessage.mid(16));
    EXPECT_EQ(queue->encode(), queueMessage.mid(16));
    // Code 20's body is the groups profile's 1640 bytes followed by the queue profile.
    EXPECT_EQ(both->first.encode(), bothMessage.mid(16, 1640));
    // Queue entry 0 of code 20 is bytes 1656 to 1787 of the message.
    EXPECT_EQ(both->second.QueueLst[0].encode(), bothMessage.mid(1656, 132));
    // 32 entries of 132 bytes make the 4224-byte queue body. Entry 31 starts at 1656 + 4092 = 5748
    // and ends at 5880, the end of the message.
    EXPECT_EQ(both->second.QueueLst[31].encode(), bothMessage.mid(1656 + 31 * 132, 132));
    // The nonzero statuses raise no error of the control.
    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
}

TEST_F(EventReader, MessageTooShortForItsBodyRaisesNothing)
{
    struct Case {
        qint32 code;
        qsizetype smallestLength;
        QString event;
    };
    // smallestLength counts the 16-byte header: 180 means a 164-byte ring ticket body and 80 a
    // 64-byte profile change. For code 105 the agent id is the filler bytes 1, 2, 3, 4 read as a
    // little-endian 32-bit number: 0x04030201 = 67305985.
    const QList<Case> cases = {
        {107, 180, QStringLiteral("ACDRingTicket")},
        {108, 140, QStringLiteral("ACDReleaseTicket")},
        {105, 80, QStringLiteral("AgentProfileChanged(67305985)")},
        {18, 1656, QStringLiteral("EGetGroupsProfile")},
        {19, 4240, QStringLiteral("EGetQueueProfile")},
        {20, 5880, QStringLiteral("EGetGroupsProfileQueue")},
    };
    connectControl();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        events.clear();

        // One byte short, then exactly long enough.
        sim.sendAgentMessage(messageWithBody(c.code, c.smallestLength - 16 - 1) + Messages::logonAccepted()
                             + messageWithBody(c.code, c.smallestLength - 16));

        ASSERT_TRUE(events.waitFor(2));
        EXPECT_EQ(events.events, (QStringList{kMarker, c.event}));
        // Dropping a short message leaves the link open.
        EXPECT_TRUE(control.isConnected());
    }
}

TEST_F(EventReader, CodesTheReaderDoesNotHandleAreConsumedSilently)
{
    connectControl();

    // A late answer of a synchronous request, and a code nobody sends.
    sim.sendAgentMessage(messageWithBody(14, 400) + Server::agentMessage(101, 3) + messageWithBody(8, 60)
                         + Messages::logonAccepted());

    // The marker is the only event expected; the messages with codes 14, 101 and 8 in front of it
    // are passed over by their lengths.
    ASSERT_TRUE(events.waitFor(1));
    // Pumping for another 100 ms gives a stray event time to show before the list is checked.
    MessageLoop::PumpFor(100);
    EXPECT_EQ(events.events, QStringList{kMarker});
    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
}

TEST_F(EventReader, MessagesArrivingTogetherRaiseOneEventEachInOrder)
{
    connectControl();
    QList<qint32> lines;
    // Ring and release handlers append to the same list, so the order across both kinds of message
    // is visible.
    QObject::connect(&control, &RadarUZA::ACDRingTicket, [&](const SRingTicket& t) { lines << t.LineId; });
    QObject::connect(&control, &RadarUZA::ACDReleaseTicket, [&](const SReleaseTicket& t) { lines << t.LineId; });
    QByteArray burst;
    for (qint32 line = 1; line <= 3; ++line) {
        AcdSim::RingTicket ring;
        ring.lineId = line;
        AcdSim::ReleaseTicket release;
        // Release lines are offset by 10 to tell them from ring lines, so 1, 11, 2, 12, 3, 13 is
        // the order of sending.
        release.lineId = 10 + line;
        burst += Messages::ringTicket(ring) + Messages::releaseTicket(release);
    }

    sim.sendAgentMessage(burst);

    ASSERT_TRUE(events.waitFor(6));
    EXPECT_EQ(lines, (QList<qint32>{1, 11, 2, 12, 3, 13}));
}

// Messages that came together, and a handler that makes a synchronous
// request in the middle of them: the request's wait takes what follows the
// message being handled, and the reader goes on behind whatever it took.
TEST_F(EventReader, RequestInsideAHandlerTakesTheStreamWhereTheReaderLeftIt)
{
    struct Case {
        const char* what;
        int requestAt; // the event whose handler asks for the agent list
        QStringList seen;
    };
    // With requestAt 1, the request's wait reads ticket 2, which is not a list answer, so
    // ErrorACD(-1) is raised and reading resumes at ticket 3. With requestAt 3, the wait takes
    // ticket 4 and only the marker is left behind it.
    const QList<Case> cases = {
        // The ticket behind the first one is taken as the list's answer.
        {"first", 1,
         {"ACDRingTicket(1)", "ErrorACD(-1)", "ACDRingTicket(3)", "ACDRingTicket(4)"}},
        {"third", 3,
         {"ACDRingTicket(1)", "ACDRingTicket(2)", "ACDRingTicket(3)", "ErrorACD(-1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        // Each case connects afresh and disconnects at its end, so the second case starts with an
        // empty stream.
        connectControl();
        QStringList seen;
        QList<SAgentName> list;
        // The connection handles are kept so that both lambdas, which hold references to this
        // iteration's locals, are disconnected before those locals go away.
        const auto ring = QObject::connect(&control, &RadarUZA::ACDRingTicket, [&](const SRingTicket& t) {
            seen << QStringLiteral("ACDRingTicket(%1)").arg(t.LineId);
            if (seen.size() == c.requestAt)
                control.GetAgentNameList(list);
        });
        const auto error = QObject::connect(&control, &RadarUZA::ErrorACD,
                                            [&](ErrACD e) { seen << QStringLiteral("ErrorACD(%1)").arg(toInt(e)); });
        QByteArray burst;
        for (qint32 line = 1; line <= 4; ++line) {
            AcdSim::RingTicket ticket;
            ticket.lineId = line;
            burst += Messages::ringTicket(ticket);
        }

        sim.sendAgentMessage(burst + Messages::logonAccepted());

        // The marker comes last, so waiting for it, for up to 5000 ms, covers every ticket before
        // it.
        ASSERT_TRUE(MessageLoop::PumpUntil([&] { return events.events.contains(kMarker); }, 5000));
        // A further 100 ms lets any late event reach seen before the comparison.
        MessageLoop::PumpFor(100);
        EXPECT_EQ(seen, c.seen);
        QObject::disconnect(ring);
        QObject::disconnect(error);
        control.Disconnect();
        // The next case connects only after the simulator has seen this connection close.
        waitForServerSideClose();
    }
}

TEST_F(EventReader, HandlerThatPumpsLetsTheNextMessageBeRaisedInsideIt)
{
    connectControl();
    QStringList order;
    // events.handler runs for each recorded event, and here it writes a begin line and an end line
    // around its own work.
    events.handler = [&](const QString& e) {
        order << QStringLiteral("begin ") + e;
        // Pumping inside the LogonAccepted handler lets the reader raise LogoffAccepted there, so
        // the second event begins and ends inside the first.
        if (e == QStringLiteral("LogonAccepted"))
            MessageLoop::PumpUntil([&] { return events.events.size() >= 2; }, 3000); // as a message box does
        order << QStringLiteral("end ") + e;
    };

    sim.sendAgentMessage(Messages::logonAccepted() + Messages::logoffAccepted());

    ASSERT_TRUE(events.waitFor(2));
    EXPECT_EQ(order, (QStringList{QStringLiteral("begin LogonAccepted"), QStringLiteral("begin LogoffAccepted"),
                                  QStringLiteral("end LogoffAccepted"), QStringLiteral("end LogonAccepted")}));
}

TEST_F(EventReader, EachEventIsLoggedBeforeItIsRaised)
{
    const QString path = logPath(QStringLiteral("events.log"));
    control.setFileDebug(path);
    connectControl();
    QList<qsizetype> linesAtEvent;
    // At each event the handler counts the log lines written so far; a count that already includes
    // the event's own line shows the line was written first.
    events.handler = [&](const QString&) { linesAtEvent << logTexts(path).size(); };
    // Fourteen messages, each with its exact body size (164 bytes for the ring ticket, 124 for the
    // release ticket), sent in the order of the expected lines.
    const QByteArray all = Server::agentMessage(6) + messageWithBody(18, 1640) + messageWithBody(19, 4224)
        + messageWithBody(20, 5864) + Server::agentMessage(21) + Messages::logonAccepted() + Messages::logonRejected(4)
        + Messages::logoffAccepted() + Messages::profileChanged(7, {}) + Messages::customTicket(QStringLiteral("hi"))
        + messageWithBody(107, 164) + messageWithBody(108, 124) + Messages::makeCallAccepted()
        + Messages::makeCallRefused(2);

    sim.sendAgentMessage(all);

    ASSERT_TRUE(events.waitFor(14));
    EXPECT_EQ(logTexts(path), (QStringList{
                                  QStringLiteral("Event - SELECT_AGENT_STATUS_T"),
                                  QStringLiteral("Event - EGetGroupsProfile"),
                                  QStringLiteral("Event - EGetQueueProfile"),
                                  QStringLiteral("Event - EGetGroupsProfileQueue"),
                                  QStringLiteral("Event - GET_PICKUP_QUEUE_T"),
                                  QStringLiteral("Event - LogonAccepted"),
                                  QStringLiteral("Event - LogonRejected"),
                                  QStringLiteral("Event - LogoffAccepted"),
                                  QStringLiteral("Event - AgentProfileChanged (OFF_T)"),
                                  // the custom ticket has no line
                                  QStringLiteral("Event - ACDRingTicket"),
                                  QStringLiteral("Event - ACDReleaseTicket"),
                                  QStringLiteral("Event - CSTA_MakeCall_OK"),
                                  QStringLiteral("Event - CSTA_MakeCall_NO"),
                              }));
    // The tenth event, the custom ticket, sees 9 lines, the same count as the profile change
    // before it, because it writes no line. Every other event finds its own line already counted.
    EXPECT_EQ(linesAtEvent, (QList<qsizetype>{1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 10, 11, 12, 13}));
}

TEST_F(EventReader, MessageTooShortIsLoggedOnlyWhereTheLineComesBeforeTheBody)
{
    const QString path = logPath(QStringLiteral("short.log"));
    control.setFileDebug(path);
    connectControl();

    // Each body is one byte short: 1639, 4223, 5863, 63, 163 and 123, where 1640, 4224, 5864, 64,
    // 164 and 124 are needed.
    sim.sendAgentMessage(messageWithBody(18, 1639) + messageWithBody(19, 4223) + messageWithBody(20, 5863)
                         + messageWithBody(105, 63) + messageWithBody(107, 163) + messageWithBody(108, 123)
                         + Messages::logonAccepted());

    ASSERT_TRUE(events.waitFor(1));
    // None of the six short messages raises an event; only the marker does.
    EXPECT_EQ(events.events, QStringList{kMarker});
    // The profile change is dropped before its line; the others after theirs.
    EXPECT_EQ(logTexts(path), (QStringList{QStringLiteral("Event - EGetGroupsProfile"),
                                           QStringLiteral("Event - EGetQueueProfile"),
                                           QStringLiteral("Event - EGetGroupsProfileQueue"),
                                           QStringLiteral("Event - ACDRingTicket"),
                                           QStringLiteral("Event - ACDReleaseTicket"),
                                           QStringLiteral("Event - LogonAccepted")}));
}
