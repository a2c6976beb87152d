// The simulated server's session picture: read from a state file, following
// the agents on the agent link, and changing by itself along a seeded
// sequence. Pictures are read as the console reads them, over the session
// link, and decoded with the control's own record.

#include "acdcontrol/acdpicture.h"
#include "acdcontrol/serverkeys.h"
#include "platform/messageloop.h"
#include "tools/acdsim/acdsimserver.h"
#include "tools/acdsim/picturechanges.h"
#include "tools/acdsim/statepicture.h"

#include "testenv.h"
#include "wirebytes.h"

#include <QFile>
#include <QSet>
#include <functional>
#include <QTcpSocket>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The value every session request carries in its first word, written by picture() at offset 0.
constexpr qint32 kMagic = static_cast<qint32>(0xFECAFECAu);

// Writes v little-endian at byte offset at through data(), with no bounds check, so b must already
// hold at+4 bytes.
void put32(QByteArray& b, qsizetype at, qint32 v)
{
    qToLittleEndian<qint32>(v, b.data() + at);
}

// A session of mode 0 that asks for pictures.
class PictureClient {
public:
    // Handshake: the 512-byte challenge is answered in place with the default keys for mode 0, its
    // words at 8 and 12 set to 512 and 0, and sent back. The 512-byte reply names at offset 260
    // the length of a further block. That block is read and dropped so that picture() starts on a
    // message boundary.
    explicit PictureClient(quint16 port)
    {
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        MessageLoop::PumpUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 3000);
        QByteArray b = read(512);
        AcdServerKeys::defaults().answerChallenge(b, 0);
        put32(b, 8, 512);
        put32(b, 12, 0);
        send(b);
        const QByteArray head = read(512);
        read(int32At(head, 260));
    }
    // Sends a 256-byte request of code 303 and reads a reply of AcdPicture::ReplySize bytes. If
    // the reply comes up short, the S_ACD is returned default-constructed rather than partly
    // filled.
    S_ACD picture()
    {
        QByteArray request(256, '\0');
        put32(request, 0, kMagic);
        put32(request, 4, 256);
        put32(request, 8, 303);
        send(request);
        const QByteArray reply = read(AcdPicture::ReplySize);
        S_ACD p;
        if (reply.size() == AcdPicture::ReplySize)
            AcdPicture::fillAgentsAndGroups(p, reply);
        return p;
    }

private:
    // Waits up to 3 s for n bytes; on timeout it returns what has arrived, possibly fewer.
    QByteArray read(qsizetype n)
    {
        MessageLoop::PumpUntil([&] { return socket.bytesAvailable() >= n; }, 3000);
        return socket.read(n);
    }
    // Each session message goes out followed by one zero byte.
    void send(const QByteArray& bytes)
    {
        socket.write(bytes + QByteArray(1, '\0'));
        socket.flush();
    }
    QTcpSocket socket;
};

// An agent link that registers an extension, then sends requests and reads
// their header answers (the profile changes behind them are skipped).
class DeskClient {
public:
    // Registration is code 1, 24 bytes, with the extension at offset 16; its answer is consumed
    // before the constructor returns.
    DeskClient(quint16 port, const QByteArray& extension)
        : m_extension(extension)
    {
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        MessageLoop::PumpUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 3000);
        request(1, 24, [&](QByteArray& r) { r.replace(16, extension.size(), extension); });
    }
    // Code 4, 28 bytes: the registered extension at 16 and the agent at 24.
    void logOn(qint32 agent)
    {
        request(4, 28, [&](QByteArray& r) {
            r.replace(16, m_extension.size(), m_extension);
            put32(r, 24, agent);
        });
    }
    // Code 6: the agent at 16 and the new status at 20.
    void selectStatus(qint32 agent, qint32 status)
    {
        request(6, 24, [&](QByteArray& r) {
            put32(r, 16, agent);
            put32(r, 20, status);
        });
    }
    void logOff(qint32 agent)
    {
        request(5, 20, [&](QByteArray& r) { put32(r, 16, agent); });
    }

private:
    // Messages carry their total length at offset 0 and their code at 8. Each one is read whole by
    // its length and dropped until the one with this request's code. Every earlier message is
    // skipped that way, and the next request starts clean. An ASSERT failure returns from this
    // function only.
    template <typename Fill>
    void request(qint32 code, qint32 length, Fill fill)
    {
        QByteArray r(length, '\0');
        put32(r, 0, length);
        put32(r, 8, code);
        fill(r);
        socket.write(r);
        socket.flush();
        // Every answer and message up to this request's answer.
        for (;;) {
            ASSERT_TRUE(MessageLoop::PumpUntil([&] { return socket.bytesAvailable() >= 16; }, 3000));
            const qint32 size = int32At(socket.peek(16), 0);
            ASSERT_TRUE(MessageLoop::PumpUntil([&] { return socket.bytesAvailable() >= size; }, 3000));
            if (int32At(socket.read(size), 8) == code)
                return;
        }
    }
    QTcpSocket socket;
    QByteArray m_extension;
};

// A file that fails to open is recorded as a test failure and yields empty bytes, which stateOf
// then refuses.
QByteArray liveDemoState()
{
    QFile f(TestEnv::sourceDir() + QStringLiteral("/tools/acdsim/live-demo.json"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// The loader's reason is printed when the JSON is refused, and the empty optional is returned for
// the caller's ASSERT.
std::optional<AcdSim::State> stateOf(const QByteArray& json)
{
    QString error;
    auto s = AcdSim::State::fromJson(json, &error);
    EXPECT_TRUE(s) << error.toStdString();
    return s;
}

// Starts the server on a state, with the session keys the clients use.
void startOn(AcdSim::Server& sim, const AcdSim::State& state)
{
    // The server answers with the same default keys that PictureClient uses for the challenge.
    sim.setSessionKeys(AcdServerKeys::defaults());
    sim.setState(state);
    ASSERT_TRUE(sim.start());
}

// The picture of a state over the session link.
S_ACD served(const AcdSim::State& state)
{
    // The server lives only for this call: it starts, serves one picture, and is destroyed on
    // return.
    AcdSim::Server sim;
    startOn(sim, state);
    PictureClient client(sim.sessionPort());
    return client.picture();
}

} // namespace

TEST(SimStateFilePicture, TheLiveDemonstrationShowsItsAgentsAndGroups)
{
    const auto state = stateOf(liveDemoState());
    ASSERT_TRUE(state);
    const S_ACD p = served(*state);

    // Agent n of the file is picture agent n, in its desk's state, ranked in
    // each group in the order of the file.
    struct Row {
        const char* name;
        const char* extension;
        qint32 state;
        const char* groups;
        const char* ranks;
    };
    // Ranks read against the groups: DURAND is first in groups 1 and 2, MARTIN second in group 1,
    // and LEROY second in group 2 and first in group 3. The fourth slot has no agent.
    const Row agents[] = {
        {"DURAND", "2001", 1, "1;2;", "1;1;"},
        {"MARTIN", "2002", 2, "1;", "2;"},
        {"LEROY", "2003", 3, "2;3;", "2;1;"},
        {"", "", 0, "", ""},
    };
    // Picture slots start at 1, so file agent i+1 sits in tabAgents[i + 1]; boolTAV is set only
    // for the three filled slots.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const AgentVisu& a = p.tabAgents[i + 1];
        EXPECT_EQ(a.LibAgent, QLatin1String(agents[i].name));
        EXPECT_EQ(a.Poste, QLatin1String(agents[i].extension));
        EXPECT_EQ(a.lstGroupes, QLatin1String(agents[i].groups));
        EXPECT_EQ(a.lstRangs, QLatin1String(agents[i].ranks));
        EXPECT_EQ(a.Etat, agents[i].state);
        EXPECT_EQ(a.boolTAV, i < 3);
    }

    // Groups in their slots: labels, open, and the counters the file carries.
    EXPECT_EQ(p.tabGroupes[1].Libelle, QStringLiteral("ACCUEIL"));
    EXPECT_EQ(p.tabGroupes[2].Libelle, QStringLiteral("SUPPORT"));
    EXPECT_EQ(p.tabGroupes[3].Libelle, QStringLiteral("VENTES"));
    // Slot 4 is beyond the three groups of the file and stays blank.
    EXPECT_EQ(p.tabGroupes[4].Libelle, QString());
    EXPECT_EQ(p.tabGroupes[1].Etat, 3); // open
    EXPECT_EQ(p.tabGroupes[1].AppelServi, 12);
    EXPECT_EQ(p.tabGroupes[1].FileAttente, 3);
    EXPECT_EQ(p.tabGroupes[1].FileAttenteS1, 1);
    EXPECT_EQ(p.tabGroupes[1].AgentGrpLibre, 1);
    EXPECT_EQ(p.tabGroupes[2].FileAttenteS2, 1);
}

TEST(SimStateFilePicture, AnExplicitPictureWinsAndNoPictureStaysEmpty)
{
    const auto explicitPicture = stateOf(R"({
        "agents": [{"id": 1, "name": "DURAND", "extension": "2001", "status": 1, "groups": [1]}],
        "groups": [{"id": 1, "name": "ACCUEIL"}],
        "picture": {
          "agents": [{}, {"name": "BLANC", "extension": "3002", "state": 6, "groups": [[3, 7], [1, 2]],
                          "rate": 42, "tav": true}],
          "groups": [{"label": "NUIT", "state": 2, "served": 5, "routing": 1, "waiting": 4, "waitingS1": 3,
                      "waitingS2": 2, "deterred": 6, "closure": 7, "freeAgents": 8, "waitingBeforeOverflow": 9,
                      "busyAgents": 10, "routingAgents": 11, "trunkSaturated": 12, "overloadWaiting": 13,
                      "overloadDeterred": 14}]
        }})");
    ASSERT_TRUE(explicitPicture);
    const S_ACD p = served(*explicitPicture);
    // Once "picture" is given, the file's agents and groups do not feed it. The empty object fills
    // slot 1 with nothing, and the second entry goes to slot 2.
    EXPECT_EQ(p.tabAgents[1].LibAgent, QString()); // not DURAND from the agents
    const AgentVisu& blanc = p.tabAgents[2];
    EXPECT_EQ(blanc.LibAgent, QStringLiteral("BLANC"));
    EXPECT_EQ(blanc.Poste, QStringLiteral("3002"));
    EXPECT_EQ(blanc.Etat, 6);
    // The [group, rank] pairs [[3,7],[1,2]] come out ordered by group, with the ranks following
    // their groups: "1;3;" and "2;7;".
    EXPECT_EQ(blanc.lstGroupes, QStringLiteral("1;3;"));
    EXPECT_EQ(blanc.lstRangs, QStringLiteral("2;7;"));
    EXPECT_EQ(blanc.Taux, 42);
    EXPECT_TRUE(blanc.boolTAV);
    // Every word by its name, in its place on the wire.
    GroupeVisu nuit;
    nuit.Libelle = QStringLiteral("NUIT");
    nuit.Etat = 2;
    nuit.AppelServi = 5;
    nuit.AppelAcheminement = 1;
    nuit.FileAttente = 4;
    nuit.FileAttenteS1 = 3;
    nuit.FileAttenteS2 = 2;
    nuit.Dissuasion = 6;
    nuit.Fermeture = 7;
    nuit.AgentGrpLibre = 8;
    nuit.AppelAttenteAvtDebord = 9;
    nuit.AgentGrpOccupe = 10;
    nuit.AgentGrpAcheminement = 11;
    nuit.SurchargeFaiseauSature = 12;
    nuit.SurchargeAppelAttente = 13;
    nuit.SurchargeAppelDissuasion = 14;
    EXPECT_EQ(p.tabGroupes[1], nuit);

    // With no agents, groups or picture in the state, all 32 agent slots and 8 group slots decode
    // to their defaults.
    const auto bare = stateOf(R"({"engineVersion": "800.49", "transactionCodes": [{"id": 1, "no": 1, "name": "A"}]})");
    ASSERT_TRUE(bare);
    const S_ACD empty = served(*bare);
    for (int i = 1; i <= 32; ++i)
        EXPECT_EQ(empty.tabAgents[i], AgentVisu()) << i;
    for (int g = 1; g <= 8; ++g)
        EXPECT_EQ(empty.tabGroupes[g], GroupeVisu()) << g;
}

TEST(SimPictureFollowsTheAgentLink, TheDeskStateShowsInTheNextPicture)
{
    auto state = stateOf(liveDemoState());
    ASSERT_TRUE(state);
    AcdSim::Server sim;
    ASSERT_NO_FATAL_FAILURE(startOn(sim, *state));
    PictureClient console(sim.sessionPort());
    DeskClient desk(sim.agentPort(), "2002");

    // Each step acts on desk 2002 (agent 2) and then asks for a picture. DeskClient has already
    // waited for the request's answer, so the change is in place before the picture is asked for.
    struct Step {
        const char* name;
        std::function<void()> act;
        qint32 state;
    };
    const Step steps[] = {
        {"log-on in the desk's state", [&] { desk.logOn(2); }, 2},
        {"in service", [&] { desk.selectStatus(2, 1); }, 1},
        {"momentary absence", [&] { desk.selectStatus(2, 3); }, 3},
        {"clerical work", [&] { desk.selectStatus(2, 2); }, 2},
        {"log-off", [&] { desk.logOff(2); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        const S_ACD p = console.picture();
        EXPECT_EQ(p.tabAgents[2].Etat, step.state);
        EXPECT_EQ(p.tabAgents[1].Etat, 1); // the others keep theirs
    }
    // The server records here any breach of the protocol it noticed; none is allowed.
    EXPECT_EQ(sim.violations(), QStringList());
}

TEST(SimPictureFollowsTheAgentLink, ACallOfTheScenarioRingsThenIsBusyThenInServiceAgain)
{
    auto state = stateOf(liveDemoState());
    ASSERT_TRUE(state);
    AcdSim::Server sim;
    AcdSim::CallScenario scenario = AcdSim::CallScenario::demo(0);
    // 300 ms per phase leaves room for several picture polls in each state, so neither 5 nor 6 is
    // missed.
    scenario.ringingMs = 300;
    scenario.talkMs = 300;
    sim.setCallScenario(scenario);
    ASSERT_NO_FATAL_FAILURE(startOn(sim, *state));
    PictureClient console(sim.sessionPort());
    DeskClient desk(sim.agentPort(), "2001");
    // DURAND logs on in his desk's state 1, in service, so the scenario call has an agent to ring.
    desk.logOn(1);
    ASSERT_TRUE(sim.startScenarioCall());

    // The agent's states as the pictures show them, each change once.
    QList<qint32> seen;
    // A state is appended only when it differs from the last one, so repeats collapse. Polling
    // stops at three distinct states or after 5 s.
    MessageLoop::PumpUntil(
        [&] {
            const qint32 now = console.picture().tabAgents[1].Etat;
            if (seen.isEmpty() || seen.last() != now)
                seen << now;
            return seen.size() >= 3;
        },
        5000);
    EXPECT_EQ(seen, (QList<qint32>{5, 6, 1}));
}

TEST(SimPictureChanges, ModesAreNamedAsTheProgramTakesThem)
{
    EXPECT_EQ(AcdSim::pictureChangesNamed(QStringLiteral("none")), AcdSim::PictureChanges::None);
    EXPECT_EQ(AcdSim::pictureChangesNamed(QStringLiteral("second")), AcdSim::PictureChanges::EverySecond);
    EXPECT_EQ(AcdSim::pictureChangesNamed(QStringLiteral("request")), AcdSim::PictureChanges::EveryRequest);
    // Names match exactly, so a different case is refused.
    EXPECT_EQ(AcdSim::pictureChangesNamed(QStringLiteral("Second")), std::nullopt);
}

TEST(SimPictureChanges, OneSeedGivesOneSequenceThatLeavesTheDesktopsAgentsAlone)
{
    auto start = stateOf(liveDemoState());
    ASSERT_TRUE(start);
    // PictureMotion must leave a logged-on agent as his desk left him: state 1 and his rate
    // unchanged in every second below.
    start->agents[0].loggedOn = true; // DURAND, on the agent link
    // Copies the start, then applies 20 seconds of motion from the given seed, recording the
    // session after each second.
    const auto run = [&](quint32 seed) {
        AcdSim::State s = *start;
        AcdSim::PictureMotion motion(seed);
        QList<AcdSim::SessionState> seconds;
        for (int i = 0; i < 20; ++i) {
            motion.second(s);
            seconds << s.session;
        }
        return seconds;
    };
    // Only agent state and rate and the group words are compared; other fields may differ.
    const auto samePicture = [](const AcdSim::SessionState& a, const AcdSim::SessionState& b) {
        for (std::size_t k = 0; k < a.agents.size(); ++k)
            if (a.agents[k].state != b.agents[k].state || a.agents[k].rate != b.agents[k].rate)
                return false;
        for (std::size_t g = 0; g < a.groups.size(); ++g)
            if (a.groups[g].words != b.groups[g].words)
                return false;
        return true;
    };

    const auto first = run(7);
    const auto again = run(7);
    const auto other = run(8);
    bool sameAsOther = true;
    for (int i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(samePicture(first[i], again[i]));
        sameAsOther = sameAsOther && samePicture(first[i], other[i]);
        // Every second moves the picture; DURAND stays as his desk left him,
        // and the empty places stay empty.
        EXPECT_FALSE(samePicture(first[i], i == 0 ? start->session : first[i - 1]));
        EXPECT_EQ(first[i].agents[0].state, 1);
        EXPECT_EQ(first[i].agents[0].rate, start->session.agents[0].rate);
        EXPECT_EQ(first[i].agents[5].state, 0);
        EXPECT_EQ(first[i].groups[5].words, start->session.groups[5].words);
        // Calls beyond the thresholds stay among those waiting.
        for (const AcdSim::PictureGroup& g : first[i].groups) {
            // Words 3, 4 and 5 are the calls waiting, those beyond threshold 1 and those beyond
            // threshold 2, so each count must be at most the one before.
            EXPECT_LE(g.words[5], g.words[4]);
            EXPECT_LE(g.words[4], g.words[3]);
        }
    }
    // Seeds 7 and 8 must differ in at least one of the 20 seconds.
    EXPECT_FALSE(sameAsOther);
}

TEST(SimPictureChanges, EveryRequestChangesEveryAgentAndEveryGroup)
{
    AcdSim::Server sim;
    sim.setPictureChanges(AcdSim::PictureChanges::EveryRequest, 3);
    ASSERT_NO_FATAL_FAILURE(startOn(sim, AcdSim::State::demo()));
    PictureClient console(sim.sessionPort());
    S_ACD before = console.picture();
    // Each request moves the picture first: every one of the 32 agent slots and 8 group slots must
    // differ from the previous picture, ten times over.
    for (int n = 0; n < 10; ++n) {
        const S_ACD now = console.picture();
        for (int i = 1; i <= 32; ++i)
            EXPECT_NE(now.tabAgents[i], before.tabAgents[i]) << n << " agent " << i;
        for (int g = 1; g <= 8; ++g)
            EXPECT_NE(now.tabGroupes[g], before.tabGroupes[g]) << n << " group " << g;
        before = now;
    }
}

TEST(SimPictureChanges, EverySecondThePictureMoves)
{
    auto state = stateOf(liveDemoState());
    ASSERT_TRUE(state);
    AcdSim::Server sim;
    sim.setPictureChanges(AcdSim::PictureChanges::EverySecond);
    ASSERT_NO_FATAL_FAILURE(startOn(sim, *state));
    PictureClient console(sim.sessionPort());
    const S_ACD first = console.picture();
    // Asked again and again, the picture moves once the second is over.
    S_ACD next;
    // Within one second, repeated requests may return the same picture; polling goes on until any
    // slot differs, for at most 5 s.
    EXPECT_TRUE(MessageLoop::PumpUntil(
        [&] {
            next = console.picture();
            return !(next.tabAgents == first.tabAgents && next.tabGroupes == first.tabGroupes);
        },
        5000));
}

TEST(SimPictureChanges, TheQueueMovesAndTheGroupsOnBothLinksCountIt)
{
    auto start = stateOf(liveDemoState());
    ASSERT_TRUE(start);
    QSet<QString> callers; // number and customer code of the calls first waiting
    qint32 lastId = 0;
    for (const AcdSim::WaitingCall& c : start->queue) {
        callers.insert(c.cli + QLatin1Char('/') + c.customerCode);
        lastId = std::max(lastId, c.callId);
    }
    AcdSim::State s = *start;
    AcdSim::PictureMotion motion(5);
    int answeredInAll = 0;
    int arrivedInAll = 0;
    // 300 seconds of motion under seed 5, stepped directly with no clock.
    for (int second = 0; second < 300; ++second) {
        SCOPED_TRACE(second);
        const AcdSim::State before = s;
        motion.second(s);
        int arrived = 0;
        for (const AcdSim::WaitingCall& c : s.queue) {
            const auto was = std::find_if(before.queue.cbegin(), before.queue.cend(),
                                          [&](const AcdSim::WaitingCall& b) { return b.callId == c.callId; });
            // A call already waiting is found again by callId and must have waited exactly one
            // second more.
            if (was != before.queue.cend()) {
                EXPECT_EQ(c.waitingTime, was->waitingTime + 1);
                continue;
            }
            // A new call: one of the known callers, under a new call number.
            ++arrived;
            // New call numbers rise across the whole run, starting above the highest number in the
            // file.
            EXPECT_GT(c.callId, lastId);
            lastId = c.callId;
            EXPECT_EQ(c.waitingTime, 0);
            EXPECT_TRUE(callers.contains(c.cli + QLatin1Char('/') + c.customerCode)) << qPrintable(c.cli);
        }
        // A caller waits in one call at a time.
        QSet<QString> waitingCallers;
        for (const AcdSim::WaitingCall& c : s.queue) {
            EXPECT_FALSE(waitingCallers.contains(c.cli)) << qPrintable(c.cli);
            waitingCallers.insert(c.cli);
        }
        int answered = 0;
        for (qsizetype g = 0; g < s.groups.size(); ++g) {
            const AcdSim::ProfileGroup& group = s.groups[g];
            qint32 waiting = 0, beyond1 = 0, beyond2 = 0;
            // Recounts the group's waiting calls from the queue, using the two thresholds in
            // seconds. The group's counters and the picture words 1, 3, 4 and 5 must both carry
            // these numbers.
            for (const AcdSim::WaitingCall& c : s.queue) {
                if (c.askedGroup != group.id)
                    continue;
                ++waiting;
                beyond1 += c.waitingTime >= AcdSim::PictureMotion::kThreshold1;
                beyond2 += c.waitingTime >= AcdSim::PictureMotion::kThreshold2;
            }
            EXPECT_EQ(group.waitingCalls, waiting);
            EXPECT_LE(waiting, group.queueCapacity);
            EXPECT_EQ(group.s1WaitingCalls, beyond1);
            EXPECT_EQ(group.s2WaitingCalls, beyond2);
            answered += group.answeredCalls - before.groups[g].answeredCalls;
            // The console's picture shows the same counts.
            const auto& words = s.session.groups[std::size_t(g)].words;
            EXPECT_EQ(words[1], group.answeredCalls);
            EXPECT_EQ(words[3], waiting);
            EXPECT_EQ(words[4], beyond1);
            EXPECT_EQ(words[5], beyond2);
        }
        // Every call that left the queue was answered.
        EXPECT_EQ(s.queue.size(), before.queue.size() + arrived - answered);
        answeredInAll += answered;
        arrivedInAll += arrived;
    }
    // More than ten of each over 300 seconds, so the checks above ran on a queue that really
    // moved.
    EXPECT_GT(answeredInAll, 10);
    EXPECT_GT(arrivedInAll, 10);
}
