// The agent requests against the simulated server: the bytes each one sends,
// its argument checks, the answers it decodes, its failures, and who takes
// the answer when a request is made inside another one's wait.

#include "controlfixture.h"

#include "acdcontrol/acdtext.h"
#include "acdcontrol/agentrequests.h"
#include "acdcontrol/pickupqueue.h"
#include "acdcontrol/wirefields.h"

#include <QTimer>

using AcdSim::AnswerScript;
using AcdSim::Server;

namespace {

// Builds a QString from a fixed-size character field of a decoded record by passing the field's
// raw bytes and its full size to the control's tabToString. It takes any container with data() and
// size(), such as the record arrays used below.
QString text(const auto& field, RadarUZA& control)
{
    return control.tabToString(QByteArrayView(field.data(), static_cast<qsizetype>(field.size())));
}

// One row of a request table: a label for SCOPED_TRACE, the call to make on the control, and the
// exact bytes the simulator should receive. The tables whose cases must send nothing leave bytes
// empty and never compare it.
struct RequestCase {
    const char* name;
    std::function<void(RadarUZA&)> call;
    QByteArray bytes; // what goes on the wire; empty: nothing
};

} // namespace

// The transaction code record is 40 bytes: two little-endian 32-bit integers, then a 32-byte name.
// Here 8 + 5 ("Vente") + 27 zeros = 40. Decoding and re-encoding gives back the same bytes. The
// pickup record is two 32-bit integers (8 bytes), and negative values survive the round trip.
TEST(AgentRequestRecords, LayoutsOfTheRequestRecords)
{
    EXPECT_EQ(STransactionCodeList::Size, 40);
    const QByteArray code = le32({3, 103}) + QByteArray("Vente") + zeros(27);
    const STransactionCodeList c = STransactionCodeList::decode(code);
    EXPECT_EQ(c.TransactionCodeId, 3);
    EXPECT_EQ(c.TransactionCodeNo, 103);
    EXPECT_EQ(AcdText::fieldText(c.TransactionCodeName), QStringLiteral("Vente"));
    EXPECT_EQ(c.encode(), code);

    EXPECT_EQ(S_GET_PICKUP_QUEUE::Size, 8);
    EXPECT_EQ((S_GET_PICKUP_QUEUE{3, 5}).encode(), le32({3, 5}));
    EXPECT_EQ(S_GET_PICKUP_QUEUE::decode(le32({-1, 9})), (S_GET_PICKUP_QUEUE{-1, 9}));
}

// customTicketField gives one byte per character, zero-padded to the width. It gives nullopt when
// the text is longer than the width or a character has no single-byte code. "é€" takes two bytes
// and two zeros fill the width of 4. Exactly 8 characters fit a width of 8, but 9 do not.
TEST(AgentRequestRecords, CustomTicketFieldTakesOneAnsiBytePerCharacter)
{
    EXPECT_EQ(AgentRequest::customTicketField(QStringLiteral("12345678"), 8), QByteArray("12345678"));
    EXPECT_EQ(AgentRequest::customTicketField(QStringLiteral("é€"), 4), QByteArray("\xe9\x80\0\0", 4));
    EXPECT_EQ(AgentRequest::customTicketField(QString(), 3), zeros(3));
    EXPECT_EQ(AgentRequest::customTicketField(QStringLiteral("123456789"), 8), std::nullopt);
    EXPECT_EQ(AgentRequest::customTicketField(QStringLiteral("日"), 8), std::nullopt);  // no ANSI code
    EXPECT_EQ(AgentRequest::customTicketField(QStringLiteral("a😀"), 8), std::nullopt); // beyond the BMP
}

using AgentRequestsOnTheLink = ControlTest;

// In every expected message the first word matches the total length in bytes and the third is the
// request code. For example, 20 = five words and 24 = six words. The custom ticket is 16 + 8 +
// 1024 = 1048: the extension is padded to 8 bytes ("2002" + 4 zeros) and the text to 1024
// ("Rappel" + 1018). The later tests reuse these codes with scriptAnswer and receivedWithCode.
TEST_F(AgentRequestsOnTheLink, EachRequestSendsItsBytes)
{
    SGroupsProfile groups;
    SAgentProfile profile;
    QList<STransactionCodeList> codes;
    const QList<RequestCase> cases = {
        {"GetTransactionCodeList", [&](RadarUZA& c) { c.GetTransactionCodeList(codes); }, le32({20, 0, 14, 0, 0})},
        {"ClassifyCall", [](RadarUZA& c) { c.ClassifyCall(7, 10); }, le32({24, 0, 15, 0, 7, 10})},
        {"SelectAgentStatus", [](RadarUZA& c) { c.SelectAgentStatus(7, t_ag_status::ACD_BUSY_T); },
         le32({24, 0, 6, 0, 7, 6})},
        {"SelectAgentStatus, a state without a name",
         [](RadarUZA& c) { c.SelectAgentStatus(7, static_cast<t_ag_status>(42)); }, le32({24, 0, 6, 0, 7, 42})},
        {"SelectAgentGroupeList",
         [](RadarUZA& c) { c.SelectAgentGroupeList(7, QList<qint32>{1, 0, 1, 0, 0, 0, 0, 1}); },
         le32({52, 0, 7, 0, 7, 1, 0, 1, 0, 0, 0, 0, 1})},
        {"SendCustomTicket", [](RadarUZA& c) { c.SendCustomTicket(QStringLiteral("2002"), QStringLiteral("Rappel")); },
         le32({1048, 0, 16, 0}) + "2002" + zeros(4) + "Rappel" + zeros(1018)},
        {"SendCustomTicket, fields filled to their end",
         [](RadarUZA& c) { c.SendCustomTicket(QStringLiteral("12345678"), QString(1024, QLatin1Char('t'))); },
         le32({1048, 0, 16, 0}) + "12345678" + QByteArray(1024, 't')},
        {"SendCustomTicket, empty", [](RadarUZA& c) { c.SendCustomTicket(QString(), QString()); },
         le32({1048, 0, 16, 0}) + zeros(1032)},
        {"GetAgentProfile", [&](RadarUZA& c) { c.GetAgentProfile(7, profile); }, le32({20, 0, 8, 0, 7})},
        {"GetGroupsProfile", [&](RadarUZA& c) { c.GetGroupsProfile(7, groups); }, le32({20, 0, 18, 0, 7})},
        {"GetGroupsProfile with its event", [&](RadarUZA& c) { c.GetGroupsProfile(7, groups, true); },
         le32({20, 0, 18, 0, 7})},
        {"GetQueueProfile", [](RadarUZA& c) { c.GetQueueProfile(); }, le32({16, 0, 19, 0})},
        {"GetGroupsQueueProfile", [](RadarUZA& c) { c.GetGroupsQueueProfile(7); }, le32({20, 0, 20, 0, 7})},
        {"pickUpQueue", [](RadarUZA& c) { c.pickUpQueue(3, 5); }, le32({24, 0, 21, 0, 3, 5})},
    };
    connectControl();
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so that first() is this case's request and not an earlier one.
        sim.clearReceived();

        // The status value is not checked against the named states: 42 goes on the wire as it is.
        c.call(control);

        ASSERT_TRUE(sim.waitForRequests(1));
        EXPECT_EQ(sim.received().first().bytes, c.bytes);
        // Requests that return before their answer leave answers and server news on the link.
        // Pumping lets the control read them here, before the next case starts.
        MessageLoop::PumpFor(50); // let event answers in
    }
    // Checked once, after all the cases, so a protocol breach in any case fails the test.
    EXPECT_EQ(sim.violations(), QStringList());
}

// These checks drop the request silently: nothing is sent, no event is raised, and the last error
// stays NO_ERROR. Classification codes must be 1 to 10, agent ids must be above zero, and the
// group list must have exactly 8 entries.
TEST_F(AgentRequestsOnTheLink, ArgumentsFailingTheirCheckSendNothingAndReportNothing)
{
    SGroupsProfile groups;
    SAgentProfile profile;
    const QList<RequestCase> cases = {
        {"ClassifyCall agent 0", [](RadarUZA& c) { c.ClassifyCall(0, 1); }, {}},
        {"ClassifyCall code 0", [](RadarUZA& c) { c.ClassifyCall(7, 0); }, {}},
        {"ClassifyCall code 11", [](RadarUZA& c) { c.ClassifyCall(7, 11); }, {}},
        {"SelectAgentStatus agent 0", [](RadarUZA& c) { c.SelectAgentStatus(0, t_ag_status::ON_T); }, {}},
        {"SelectAgentGroupeList 7 elements", [](RadarUZA& c) { c.SelectAgentGroupeList(7, QList<qint32>(7, 1)); }, {}},
        {"SelectAgentGroupeList 9 elements", [](RadarUZA& c) { c.SelectAgentGroupeList(7, QList<qint32>(9, 1)); }, {}},
        {"SelectAgentGroupeList agent 0", [](RadarUZA& c) { c.SelectAgentGroupeList(0, QList<qint32>(8, 1)); }, {}},
        {"GetAgentProfile agent 0", [&](RadarUZA& c) { c.GetAgentProfile(0, profile); }, {}},
        {"GetGroupsProfile agent -1", [&](RadarUZA& c) { c.GetGroupsProfile(-1, groups); }, {}},
        {"GetGroupsProfile with event agent 0", [&](RadarUZA& c) { c.GetGroupsProfile(0, groups, true); }, {}},
        {"GetGroupsQueueProfile agent 0", [](RadarUZA& c) { c.GetGroupsQueueProfile(0); }, {}},
        {"pickUpQueue agent 0", [](RadarUZA& c) { c.pickUpQueue(0, 5); }, {}},
    };
    connectControl();
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);

        c.call(control);

        EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
    }
    // Pumping before the checks gives a stray event or a late byte time to show up.
    MessageLoop::PumpFor(100);
    EXPECT_EQ(events.events, QStringList());
    EXPECT_TRUE(sim.received().isEmpty());

    // The limits themselves are sent.
    control.ClassifyCall(7, 1);
    // The bounds 1 and 10 both go out, so the accepted range includes its ends.
    control.ClassifyCall(7, 10);
    EXPECT_EQ(sim.receivedWithCode(15).size(), 2);
}

// No connectControl here: every request fails with ErrorACD(-3) and NO_CONNECTED, sends nothing
// and opens no connection. The pickUpQueue case with agent 0 still reports not connected, so the
// connection is checked before the arguments.
TEST_F(AgentRequestsOnTheLink, EveryRequestWhileNotConnectedReportsNoConnected)
{
    SGroupsProfile groups;
    SAgentProfile profile;
    QList<STransactionCodeList> codes;
    const QList<RequestCase> cases = {
        {"GetTransactionCodeList", [&](RadarUZA& c) { c.GetTransactionCodeList(codes); }, {}},
        {"ClassifyCall", [](RadarUZA& c) { c.ClassifyCall(7, 1); }, {}},
        {"SelectAgentStatus", [](RadarUZA& c) { c.SelectAgentStatus(7, t_ag_status::ON_T); }, {}},
        {"SelectAgentGroupeList", [](RadarUZA& c) { c.SelectAgentGroupeList(7, QList<qint32>(8, 0)); }, {}},
        {"SendCustomTicket", [](RadarUZA& c) { c.SendCustomTicket(QStringLiteral("2001"), QStringLiteral("x")); }, {}},
        {"GetAgentProfile", [&](RadarUZA& c) { c.GetAgentProfile(7, profile); }, {}},
        {"GetGroupsProfile", [&](RadarUZA& c) { c.GetGroupsProfile(7, groups); }, {}},
        {"GetGroupsProfile with event", [&](RadarUZA& c) { c.GetGroupsProfile(7, groups, true); }, {}},
        {"GetQueueProfile", [](RadarUZA& c) { c.GetQueueProfile(); }, {}},
        {"GetGroupsQueueProfile", [](RadarUZA& c) { c.GetGroupsQueueProfile(7); }, {}},
        // Tested before the arguments.
        {"pickUpQueue agent 0", [](RadarUZA& c) { c.pickUpQueue(0, 5); }, {}},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so each case must raise exactly one error event of its own.
        events.clear();

        c.call(control);

        EXPECT_EQ(events.events, QStringList{QStringLiteral("ErrorACD(-3)")});
        EXPECT_EQ(control.getLastError(), ErrACD::NO_CONNECTED);
    }
    EXPECT_EQ(sim.agentConnectionCount(), 0);
    EXPECT_TRUE(sim.received().isEmpty());
}

// The server holds 12 codes, but the 3-entry list comes back with exactly 10 entries. They are
// server entries 1 to 10 at indexes 0 to 9. Entry 9 (id 10) has a 32-character name that fills its
// field with no terminating zero, and text() still reads all 32 characters.
TEST_F(AgentRequestsOnTheLink, TransactionCodesFillTenEntriesIndexedFromZero)
{
    sim.updateState([](AcdSim::State& s) {
        for (qint32 i = 1; i <= 12; ++i)
            s.transactionCodes.append({i, 200 + i, QStringLiteral("Qualif %1").arg(i)});
        s.transactionCodes[9].name = QString(32, QLatin1Char('Q')); // fills its field
    });
    connectControl();
    // The list starts at 3 entries to show that its old size does not limit the result.
    QList<STransactionCodeList> codes(3);

    control.GetTransactionCodeList(codes);

    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
    EXPECT_EQ(events.events, QStringList());
    ASSERT_EQ(codes.size(), 10);
    EXPECT_EQ(codes[0].TransactionCodeId, 1);
    EXPECT_EQ(codes[0].TransactionCodeNo, 201);
    EXPECT_EQ(text(codes[0].TransactionCodeName, control), QStringLiteral("Qualif 1"));
    EXPECT_EQ(codes[9].TransactionCodeId, 10);
    EXPECT_EQ(text(codes[9].TransactionCodeName, control), QString(32, QLatin1Char('Q')));
}

// Both calls are synchronous: the records are filled by the time they return, and no events are
// raised. The desk's status 2 decodes as CLERICAL_WORK_T, group status 1 as OPEN_T and 0 as
// CLOSE_T. Slots past the server's two groups stay default-constructed. The agent name and
// extension are the simulator's own values for desk 7; the test does not set them.
TEST_F(AgentRequestsOnTheLink, AgentProfileAndGroupsProfileAreDecoded)
{
    sim.updateState([](AcdSim::State& s) {
        s.desks[7].status = 2;
        s.desks[7].groups = {0, 1, 1, 0, 0, 0, 0, 0};
        s.activityPeriod = 900;
        s.activityRate = 75;
        // Group fields in order: id, name, queue length, status, answered calls, waiting calls,
        // waiting agents, capacity, as the assertions below read them.
        s.groups = {{11, QStringLiteral("ACCUEIL"), 10, 1, 120, 3, 2, 25}, {12, QStringLiteral("SAV"), 5, 0, 7, 0, 0, 5}};
    });
    connectControl();
    SAgentProfile profile;
    SGroupsProfile groups;

    control.GetAgentProfile(7, profile);
    control.GetGroupsProfile(7, groups);

    EXPECT_EQ(events.events, QStringList());
    EXPECT_EQ(text(profile.AgentName, control), QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(text(profile.AgentExt, control), QStringLiteral("12345678"));
    EXPECT_EQ(profile.AgentStatus, t_ag_status::CLERICAL_WORK_T);
    EXPECT_EQ(profile.AgentGroupe, (std::array<qint32, 8>{0, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(groups.AgentActivityPeriod, 900);
    EXPECT_EQ(groups.AgentActivityRate, 75);
    const SGroups& g = groups.GroupsProfile[0];
    EXPECT_EQ(g.GroupId, 11);
    EXPECT_EQ(text(g.GroupName, control), QStringLiteral("ACCUEIL"));
    EXPECT_EQ(g.QueueLength, 10);
    EXPECT_EQ(g.GroupStatus, t_gr_status::OPEN_T);
    EXPECT_EQ(g.AnsweredCallsNb, 120);
    EXPECT_EQ(g.WaitingCallsNb, 3);
    EXPECT_EQ(g.WaitingAgentsNb, 2);
    EXPECT_EQ(g.QueueCapacity, 25);
    EXPECT_EQ(groups.GroupsProfile[1].GroupId, 12);
    EXPECT_EQ(groups.GroupsProfile[1].GroupStatus, t_gr_status::CLOSE_T);
    EXPECT_EQ(groups.GroupsProfile[7], SGroups{});
}

// Both queue requests return at once, and their answers arrive as events in request order. Both
// events carry the same decoded queue: entries 501 and 502, then empty slots. Entry 502 names
// group 12, which the server does not have, and is still listed. The groups-queue event also
// carries the groups profile with its waiting call count.
TEST_F(AgentRequestsOnTheLink, QueueProfilesArriveAsEventsReadFromTheirOffsets)
{
    sim.updateState([](AcdSim::State& s) {
        s.groups = {{11, QStringLiteral("ACCUEIL"), 10, 1, 0, 2, 0, 0}};
        // Queue fields in order: call id, requested group, qualification code, waiting time, CLI,
        // DDI, client code.
        s.queue = {{501, 11, 4, 35, QStringLiteral("0611223344"), QStringLiteral("3900"), QStringLiteral("C77")},
                   {502, 12, 0, 5, QStringLiteral("0755667788"), QStringLiteral("3901"), QString()}};
    });
    connectControl();
    QList<SQueueProfile> queues;
    std::optional<SGroupsProfile> groups;
    QObject::connect(&control, &RadarUZA::EGetQueueProfile, [&](const SQueueProfile& q) { queues << q; });
    QObject::connect(&control, &RadarUZA::EGetGroupsProfileQueue, [&](const SGroupsProfile& g, const SQueueProfile& q) {
        groups = g;
        queues << q;
    });

    control.GetQueueProfile();
    control.GetGroupsQueueProfile(7);

    // Both return before their answers.
    EXPECT_EQ(events.events, QStringList());
    ASSERT_TRUE(events.waitFor(2));
    EXPECT_EQ(events.events, (QStringList{QStringLiteral("EGetQueueProfile"), QStringLiteral("EGetGroupsProfileQueue")}));
    ASSERT_EQ(queues.size(), 2);
    for (const SQueueProfile& q : queues) {
        const SQueue& first = q.QueueLst[0];
        EXPECT_EQ(first.CallId, 501);
        EXPECT_EQ(first.GroupeDemande, 11);
        EXPECT_EQ(first.CodeQualif, 4);
        EXPECT_EQ(first.DureeFileAttente, 35);
        EXPECT_EQ(text(first.CLI, control), QStringLiteral("0611223344"));
        EXPECT_EQ(text(first.DDI, control), QStringLiteral("3900"));
        EXPECT_EQ(text(first.CodeClient, control), QStringLiteral("C77"));
        EXPECT_EQ(q.QueueLst[1].CallId, 502);
        EXPECT_EQ(q.QueueLst[2], SQueue{});
    }
    ASSERT_TRUE(groups);
    EXPECT_EQ(groups->GroupsProfile[0].GroupId, 11);
    EXPECT_EQ(groups->GroupsProfile[0].WaitingCallsNb, 2);
}

// With its third argument true, GetGroupsProfile returns before the answer. It hands the decoded
// profile only to the EGetGroupsProfile signal, so the caller's record keeps its rate of 42 and
// its empty groups.
TEST_F(AgentRequestsOnTheLink, GroupsProfileWithItsEventReturnsAtOnceAndLeavesTheRecord)
{
    sim.updateState([](AcdSim::State& s) { s.groups = {{11, QStringLiteral("ACCUEIL"), 10, 1, 0, 0, 0, 0}}; });
    connectControl();
    std::optional<SGroupsProfile> raised;
    QObject::connect(&control, &RadarUZA::EGetGroupsProfile, [&](const SGroupsProfile& g) { raised = g; });
    SGroupsProfile record;
    record.AgentActivityRate = 42;

    control.GetGroupsProfile(7, record, true);

    EXPECT_EQ(events.events, QStringList());
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.events, QStringList{QStringLiteral("EGetGroupsProfile")});
    EXPECT_EQ(record.AgentActivityRate, 42);
    EXPECT_EQ(record.GroupsProfile[0].GroupId, 0);
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->GroupsProfile[0].GroupId, 11);
}

// Each answer is awaited by counting events. A status change raises ESelectAgentStatut and then
// the server's AgentProfileChanged for that desk. The first pickup of call 5 succeeds and empties
// the queue. The second pickup gets 9, and agent 99 gets result 1.
TEST_F(AgentRequestsOnTheLink, StateAndPickUpAnswersArriveAsEvents)
{
    sim.updateState([](AcdSim::State& s) { s.queue = {{5, 11, 0, 0, {}, {}, {}}}; });
    connectControl();

    control.SelectAgentStatus(7, t_ag_status::TEMPORARY_ABSENCE_T);
    EXPECT_EQ(events.events, QStringList()); // returns before the answer
    ASSERT_TRUE(events.waitFor(2));
    control.pickUpQueue(7, 5);
    ASSERT_TRUE(events.waitFor(3));
    control.pickUpQueue(7, 5); // no longer waiting
    ASSERT_TRUE(events.waitFor(4));
    control.SelectAgentStatus(99, t_ag_status::ON_T); // unknown agent
    ASSERT_TRUE(events.waitFor(5));

    // The server tells the desk of its new state behind the answer.
    EXPECT_EQ(events.events, (QStringList{QStringLiteral("ESelectAgentStatut(0)"), QStringLiteral("AgentProfileChanged(7)"),
                                          QStringLiteral("EPickUpQueue(0)"), QStringLiteral("EPickUpQueue(9)"),
                                          QStringLiteral("ESelectAgentStatut(1)")}));
    // Refusals travel in the events only.
    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
    // TEMPORARY_ABSENCE_T reaches the server's desk as status 3.
    EXPECT_EQ(sim.state().desks.value(7).status, 3);
    EXPECT_TRUE(sim.state().queue.isEmpty());
}

// The server state is read right after the calls, with no pumping, so each of these requests
// waited for its answer before returning. The server is given codes 1 to 10 before classification
// 4. The ticket for extension 3003 raises no event, unlike the 2001 ticket in the next test.
TEST_F(AgentRequestsOnTheLink, GroupsQualificationAndCustomTicketReachTheServer)
{
    sim.updateState([](AcdSim::State& s) {
        for (qint32 i = 1; i <= 10; ++i)
            s.transactionCodes.append({i, i, QString()});
    });
    connectControl();

    control.SelectAgentGroupeList(7, QList<qint32>{1, 1, 0, 0, 0, 0, 0, 1});
    control.ClassifyCall(7, 4);
    control.SendCustomTicket(QStringLiteral("3003"), QStringLiteral("Client rappelé"));

    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
    const AcdSim::State s = sim.state();
    EXPECT_EQ(s.desks.value(7).groups, (std::array<qint32, 8>{1, 1, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(s.desks.value(7).classifications, QList<qint32>{4});
    ASSERT_EQ(s.customTickets.size(), 1);
    EXPECT_EQ(s.customTickets[0].extension, QStringLiteral("3003"));
    EXPECT_EQ(s.customTickets[0].text, QStringLiteral("Client rappelé"));
    MessageLoop::PumpFor(100);
    EXPECT_EQ(events.events, QStringList());
}

// A ticket sent to extension 2001 comes back to this control as a CustomTicket event carrying its
// text.
TEST_F(AgentRequestsOnTheLink, CustomTicketForThisExtensionComesBackAsAnEvent)
{
    connectControl();

    control.SendCustomTicket(QStringLiteral("2001"), QStringLiteral("Note pour 2001"));

    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.events, QStringList{QStringLiteral("CustomTicket(Note pour 2001)")});
}

// Each synchronous request gets one scripted answer with a nonzero status. The call raises
// ErrorACD with that status, and getLastError returns the same number. No output argument changes,
// and the link stays up.
TEST_F(AgentRequestsOnTheLink, RefusedSynchronousRequestLeavesItsArgumentsUntouched)
{
    connectControl();
    STransactionCodeList kept;
    kept.TransactionCodeId = 77;
    QList<STransactionCodeList> codes{kept};
    SAgentProfile profile;
    profile.AgentGroupe[0] = 5;
    SGroupsProfile groups;
    groups.AgentActivityPeriod = 6;
    struct Case {
        const char* name;
        qint32 code;
        qint32 status;
        std::function<void()> call;
    };
    const QList<Case> cases = {
        {"GetTransactionCodeList", 14, 7, [&] { control.GetTransactionCodeList(codes); }},
        {"GetAgentProfile", 8, 1, [&] { control.GetAgentProfile(7, profile); }},
        {"GetGroupsProfile", 18, 5, [&] { control.GetGroupsProfile(7, groups); }},
        {"ClassifyCall", 15, 8, [&] { control.ClassifyCall(7, 3); }},
        {"SelectAgentGroupeList", 7, 4, [&] { control.SelectAgentGroupeList(7, QList<qint32>(8, 1)); }},
        {"SendCustomTicket", 16, 27, [&] { control.SendCustomTicket(QStringLiteral("1"), QStringLiteral("x")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        AnswerScript refused;
        refused.status = c.status;
        sim.scriptAnswer(c.code, refused);

        c.call();

        EXPECT_EQ(events.events, QStringList{QStringLiteral("ErrorACD(%1)").arg(c.status)});
        EXPECT_EQ(toInt(control.getLastError()), c.status);
    }
    // The list is neither cleared nor resized to 10 by a refusal.
    EXPECT_EQ(codes, QList<STransactionCodeList>{kept});
    EXPECT_EQ(profile.AgentGroupe[0], 5);
    EXPECT_EQ(groups.AgentActivityPeriod, 6);
    EXPECT_TRUE(control.isConnected());
}

// Each answer is malformed. The transaction list body is 399 bytes, one short of ten 40-byte
// records. The profile body is 59 bytes, where the later well-formed profile answer has 60. The
// groups body is shortened too, and the classification is answered with code 19, another request's
// code. Each case gives ErrorACD(-1) and UNKNOWN_ERROR, and no argument changes; codes even stays
// empty.
TEST_F(AgentRequestsOnTheLink, AnswerTooShortOrOfAnotherCodeIsAnUnknownError)
{
    connectControl();
    QList<STransactionCodeList> codes;
    SAgentProfile profile;
    profile.AgentGroupe[0] = 5;
    SGroupsProfile groups;
    groups.AgentActivityPeriod = 6;
    struct Case {
        const char* name;
        qint32 code;
        AnswerScript script;
        std::function<void()> call;
    };
    AnswerScript codes399;
    codes399.body = zeros(399);
    AnswerScript profile59;
    profile59.body = zeros(59);
    AnswerScript groups1639;
    groups1639.body = zeros(1639);
    AnswerScript otherCode;
    otherCode.code = 19;
    const QList<Case> cases = {
        {"transaction codes of 415 bytes", 14, codes399, [&] { control.GetTransactionCodeList(codes); }},
        {"agent profile of 75 bytes", 8, profile59, [&] { control.GetAgentProfile(7, profile); }},
        {"groups profile of 1655 bytes", 18, groups1639, [&] { control.GetGroupsProfile(7, groups); }},
        {"classification answered with code 19", 15, otherCode, [&] { control.ClassifyCall(7, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        sim.scriptAnswer(c.code, c.script);

        c.call();

        EXPECT_EQ(events.events, QStringList{QStringLiteral("ErrorACD(-1)")});
        EXPECT_EQ(control.getLastError(), ErrACD::UNKNOWN_ERROR);
    }
    EXPECT_TRUE(codes.isEmpty());
    EXPECT_EQ(profile.AgentGroupe[0], 5);
    EXPECT_EQ(groups.AgentActivityPeriod, 6);
}

// These arguments pass the silent checks but cannot be encoded, so the request reports
// UNKNOWN_ERROR and ErrorACD(-1) and sends nothing. The cases are a group array not indexed from
// 0, an extension over 8 characters, a ticket over 1024 characters, and a character with no
// single-byte code. Afterwards a valid request still works, and a message the server pushes
// reaches the events.
TEST_F(AgentRequestsOnTheLink, ArgumentsThatCannotBeSentAreAnUnknownErrorAndSendNothing)
{
    connectControl();
    const QList<RequestCase> cases = {
        {"groups indexed 1 to 8", [](RadarUZA& c) { c.SelectAgentGroupeList(7, VbArray<qint32>(QList<qint32>(8, 1), 1)); },
         {}},
        {"groups indexed -1 to 6",
         [](RadarUZA& c) { c.SelectAgentGroupeList(7, VbArray<qint32>(QList<qint32>(8, 1), -1)); }, {}},
        {"extension of 9 characters",
         [](RadarUZA& c) { c.SendCustomTicket(QStringLiteral("123456789"), QStringLiteral("x")); }, {}},
        {"ticket of 1025 characters",
         [](RadarUZA& c) { c.SendCustomTicket(QStringLiteral("2001"), QString(1025, QLatin1Char('x'))); }, {}},
        {"ticket character without an ANSI code",
         [](RadarUZA& c) { c.SendCustomTicket(QStringLiteral("2001"), QStringLiteral("日本")); }, {}},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();

        c.call(control);

        EXPECT_EQ(events.events, QStringList{QStringLiteral("ErrorACD(-1)")});
        EXPECT_EQ(control.getLastError(), ErrACD::UNKNOWN_ERROR);
    }
    MessageLoop::PumpFor(100);
    EXPECT_TRUE(sim.received().isEmpty());
    // The link is still usable, and the event reader back on.
    events.clear();
    control.SelectAgentGroupeList(7, QList<qint32>(8, 0));
    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
    sim.sendAgentMessage(AcdSim::Messages::logonAccepted());
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.events, QStringList{QStringLiteral("LogonAccepted")});
}

// Who takes an answer when a request is made inside another request's wait.
using RequestInsideAWait = ControlTest;

// The profile answer is delayed 300 ms with a 1-second time-out. At 50 ms a timer makes a status
// request inside the profile wait, and that request hands the link back to the event reader. The
// reader then takes the profile answer and ignores it, so the wait times out with ErrorACD(-2)
// after the status events. Each request was sent once, and the profile record is untouched.
TEST_F(RequestInsideAWait, EventAnsweredRequestHandsTheWaitingRequestsAnswerToTheReader)
{
    connectControl();
    control.setTimeOut(1);
    AnswerScript late;
    late.delayMs = 300;
    sim.scriptAnswer(8, late);
    // A host timer that fires while the profile is awaited.
    QTimer::singleShot(50, [&] { control.SelectAgentStatus(7, t_ag_status::ON_T); });
    SAgentProfile profile;
    profile.AgentGroupe[0] = 5;

    control.GetAgentProfile(7, profile);

    // The reader, on again, took the profile answer (a code it ignores), then
    // the state answer and the profile news; the wait saw nothing.
    EXPECT_EQ(events.events, (QStringList{QStringLiteral("ESelectAgentStatut(0)"), QStringLiteral("AgentProfileChanged(7)"),
                                          QStringLiteral("ErrorACD(-2)")}));
    EXPECT_EQ(control.getLastError(), ErrACD::TIME_OUT);
    EXPECT_EQ(profile.AgentGroupe[0], 5);
    EXPECT_TRUE(control.isConnected());
    EXPECT_EQ(sim.receivedWithCode(8).size(), 1);
    EXPECT_EQ(sim.receivedWithCode(6).size(), 1);
}

// The profile gets no answer. The async groups request made inside its wait sends code 18. The
// waiting profile request takes that answer, sees the wrong code, and fails with UNKNOWN_ERROR, so
// no EGetGroupsProfile event is raised.
TEST_F(RequestInsideAWait, GroupsProfileWithItsEventLeavesItsAnswerToTheWait)
{
    connectControl();
    AnswerScript none;
    none.noAnswer = true;
    sim.scriptAnswer(8, none);
    SGroupsProfile groups;
    QTimer::singleShot(50, [&] { control.GetGroupsProfile(7, groups, true); });
    SAgentProfile profile;

    control.GetAgentProfile(7, profile);

    // The waiting request took the groups answer as its own.
    EXPECT_EQ(events.events, QStringList{QStringLiteral("ErrorACD(-1)")});
    EXPECT_EQ(control.getLastError(), ErrACD::UNKNOWN_ERROR);
    // A profile answer arriving now is read and ignored.
    sim.sendAgentMessage(Server::agentMessage(8, 0, zeros(60)) + AcdSim::Messages::logonAccepted());
    ASSERT_TRUE(events.waitFor(2));
    EXPECT_EQ(events.events, (QStringList{QStringLiteral("ErrorACD(-1)"), QStringLiteral("LogonAccepted")}));
}

// The profile answer arrives in two pieces: 10 bytes first, the rest 300 ms later. The queue
// request at 100 ms comes after the wait has started reading, so the wait finishes its own answer
// and status 1 decodes as ON_T. The queue profile's event comes afterwards.
TEST_F(RequestInsideAWait, WaitThatHasBegunItsAnswerFinishesIt)
{
    connectControl();
    sim.updateState([](AcdSim::State& s) { s.desks[7].status = 1; });
    AnswerScript pieces;
    pieces.pieces = {10}; // the rest 300 ms later
    pieces.pieceGapMs = 300;
    sim.scriptAnswer(8, pieces);
    // Fires once the first piece is in.
    QTimer::singleShot(100, [&] { control.GetQueueProfile(); });
    SAgentProfile profile;

    control.GetAgentProfile(7, profile);

    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
    EXPECT_EQ(profile.AgentStatus, t_ag_status::ON_T);
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.events, QStringList{QStringLiteral("EGetQueueProfile")});
}
