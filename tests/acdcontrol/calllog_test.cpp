// The call log of a day against the simulated server: chunks of 8192 bytes,
// lines of 62 characters, the agent filter, and the ends of the chunk loop.

#include "sessionfixture.h"

#include "platform/ansicodepage.h"

using AcdSim::SessionScript;

namespace {

// kDay and kFile must agree: the simulator stores the log under kFile, and the call log request
// names the file CallLog::fileName builds from kDay ("2012_05_09", as FileNameAndLine checks).
const QDate kDay(2012, 5, 9);
const QString kFile = QStringLiteral("2012_05_09");

// One line of exactly 62 characters: the report field is padded to fit.
QString logLine(int n, int agent, const QString& time = QStringLiteral("10:11:12"))
{
    // The time is right-aligned on 8 characters, the agent on 3, and the extension is 2000 +
    // agent. For n = 199 and agent 5 the head is "09/05/2012;10:11:12;  5;2005;", 29 characters.
    const QString head = QStringLiteral("09/05/2012;%1;%2;%3;").arg(time, 8).arg(agent, 3).arg(2000 + agent);
    // The tail is n % 60 on 3, n on 4, then "01" and n zero-padded to 8, making 20 characters. For
    // n = 199 it is "; 19; 199;0100000199".
    const QString tail = QStringLiteral(";%1;%2;01%3").arg(n % 60, 3).arg(n, 4).arg(n, 8, 10, QLatin1Char('0'));
    // The report field takes what is left: 62 - 29 - 20 = 13 characters, so "REP199" gets seven
    // spaces. leftJustified does not truncate, so a longer field would make the line too long and
    // trip the assert below.
    const QString line = head + QStringLiteral("REP%1").arg(n).leftJustified(62 - head.size() - tail.size()) + tail;
    Q_ASSERT(line.size() == 62);
    return line;
}

// Each line takes 64 bytes once CR LF is added. 128 lines fill one 8192-byte chunk exactly, and
// 200 lines make 12800 bytes.
QByteArray logFile(const QStringList& lines)
{
    QByteArray file;
    for (const QString& l : lines)
        file += AnsiCodePage::encode(l) + "\r\n";
    return file;
}

// Agents cycle through 1 to 5, so each agent owns count / 5 lines (40 of 200 for agent 3).
// Conversation equals n, which lets tests check the file order.
QStringList manyLines(int count)
{
    QStringList lines;
    for (int n = 0; n < count; ++n)
        lines << logLine(n, n % 5 + 1);
    return lines;
}

class CallLogTest : public SessionTest {
protected:
    void setLog(const QByteArray& file)
    {
        // The whole file is replaced under the same day name, so each case in a loop sees only its
        // own lines.
        sim.updateState([&](AcdSim::State& s) { s.session.callLogs.insert(kFile, file); });
    }
    // Collects the int at byte 32 of every code-420 request, in the order received. The tests read
    // these as the chunk offsets the control asked for.
    QList<qint32> offsetsAsked() const
    {
        QList<qint32> offsets;
        for (const QByteArray& r : sim.sessionReceivedWithCode(420))
            offsets << int32At(r, 32);
        return offsets;
    }
};

} // namespace

TEST_F(CallLogTest, TwoChunkLogOfTwoHundredLines)
{
    setLog(logFile(manyLines(200))); // 12800 bytes: 128 lines, then 72

    // An agent of -1 asks for every agent's lines: all 200 come back.
    const QList<TicketCall> calls = control.getCallLog(kServer, kDay, -1);

    ASSERT_EQ(calls.size(), 200);
    EXPECT_EQ(offsetsAsked(), (QList<qint32>{0, 8192}));
    // The expected first request is built byte by byte: code 420 at 8, offset 0 at 32, 8192 at 36
    // and the file name at 40 in a 512-byte block. It is compared in its wire form.
    QByteArray first = blockWith(512, {{8, 420}, {32, 0}, {36, 8192}});
    first.replace(40, 10, "2012_05_09");
    EXPECT_EQ(sim.sessionReceivedWithCode(420).value(0), onWire(first));
    // For the second request only the file name and the zero byte after it are checked.
    EXPECT_EQ(sim.sessionReceivedWithCode(420).value(1).mid(40, 11), QByteArray("2012_05_09") + '\0');
    const TicketCall& last = calls.last();
    EXPECT_EQ(last.DateCall, QStringLiteral("09/05/2012"));
    EXPECT_EQ(last.HeureCall, QStringLiteral("10:11:12"));
    EXPECT_EQ(last.AgentId, 199 % 5 + 1);
    EXPECT_EQ(last.Poste, 2000 + last.AgentId);
    EXPECT_EQ(last.CompteRendu, QStringLiteral("REP199"));
    EXPECT_EQ(last.Sonnerie, 199 % 60);
    EXPECT_EQ(last.Conversation, 199);
    EXPECT_EQ(last.NumAppele, QStringLiteral("0100000199"));
    for (int n = 0; n < 200; ++n)
        ASSERT_EQ(calls[n].Conversation, n); // file order, each line once
    EXPECT_TRUE(control.isConnected()); // the mode-0 session stays open
    EXPECT_EQ(events.events, QStringList());
}

TEST_F(CallLogTest, OnlyTheAgentsCallsOrNoData)
{
    setLog(logFile(manyLines(200)));

    const QList<TicketCall> agent3 = control.getCallLog(kServer, kDay, 3);
    const QList<TicketCall> agent12 = control.getCallLog(kServer, kDay, 12);

    EXPECT_EQ(agent3.size(), 40);
    EXPECT_TRUE(std::all_of(agent3.begin(), agent3.end(), [](const TicketCall& t) { return t.AgentId == 3; }));
    // An agent with no line gives a single noData record, not an empty list.
    EXPECT_EQ(agent12, QList<TicketCall>{TicketCall::noData()});
    EXPECT_EQ(agent12.first().DateCall, QStringLiteral("NO_DATA"));
    // Only one code-512 request reached the server, so the second getCallLog went through the
    // session the first left open.
    EXPECT_EQ(sim.sessionReceivedWithCode(512).size(), 1); // the second call reused the session
}

TEST_F(CallLogTest, LinesOfSixtyTwoCharactersOnlyAndTheTimeOnEightCharacters)
{
    const QString early = logLine(1, 4, QStringLiteral(" 9:05:00"));
    // The file holds lines of 62, 61, 63, 62 and 0 characters. Only the two lines of 62 survive,
    // and other lengths are skipped without failing the call. The " 9:05:00" time comes back as
    // "09:05:00".
    setLog(logFile({early, logLine(2, 4).left(61), logLine(3, 4) + QLatin1Char(' '), logLine(4, 4), QString()}));

    const QList<TicketCall> calls = control.getCallLog(kServer, kDay, -1);

    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].HeureCall, QStringLiteral("09:05:00"));
    EXPECT_EQ(calls[0].AgentId, 4);
    EXPECT_EQ(calls[1].Conversation, 4);
}

TEST_F(CallLogTest, MalformedLineOfSixtyTwoCharactersFailsTheWholeCall)
{
    struct Case {
        const char* name;
        QString line;
    };
    QString noNumber = logLine(5, 1);
    // Characters 20 to 22 are the agent field: 10 for the date, a ';', 8 for the time, a ';'. "
    // x" keeps the length at 62.
    noNumber.replace(20, 3, QStringLiteral("  x"));
    QString sevenFields = logLine(5, 1);
    // Replacing the last ';' with a space leaves seven fields in a line that is still 62
    // characters long.
    sevenFields.replace(sevenFields.lastIndexOf(QLatin1Char(';')), 1, QLatin1Char(' '));
    for (const Case& c : QList<Case>{{"agent field no number", noNumber}, {"seven fields", sevenFields}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.line.size(), 62);
        setLog(logFile({logLine(1, 1), c.line, logLine(2, 1)}));

        // Unlike a line of the wrong length, a bad line of the right length empties the whole
        // result. No error is kept and no event is raised.
        EXPECT_EQ(control.getCallLog(kServer, kDay, -1), QList<TicketCall>());
        EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
        EXPECT_EQ(events.events, QStringList());
    }
}

TEST_F(CallLogTest, ChunkLoopEnds)
{
    struct Case {
        const char* name;
        QList<SessionScript> scripts;
        int calls;
        QList<qint32> offsets;
    };
    SessionScript emptyChunk;
    emptyChunk.ints = {{268, 0}};
    SessionScript chunkSizeZero;
    chunkSizeZero.ints = {{36, 0}};
    // The int at byte 36 is what the cases call the chunk size. Here -1 never stops the loop, so
    // the third request, at 12800, finds nothing and ends it.
    SessionScript alwaysMore; // the answer's size never stops the loop: the file's end does
    alwaysMore.ints = {{36, -1}};
    SessionScript refused;
    refused.status = 2;
    refused.errorCode = 7;
    // The int at byte 268 announces 8192 while 9000 bytes come. That chunk's lines are dropped,
    // but the loop still asks the next offset and reads its 72 lines.
    SessionScript tooLong; // a data part that is not copied is not read
    tooLong.data = QByteArray(9000, 'x');
    tooLong.ints = {{268, 8192}};
    const QList<Case> cases = {
        {"chunk length 0: nothing parsed", {emptyChunk}, 0, {0}},
        {"chunk size 0: after its lines", {chunkSizeZero}, 128, {0}},
        {"chunk size below the length: until nothing more comes", {alwaysMore, alwaysMore, alwaysMore}, 200,
         {0, 8192, 12800}},
        {"error on the second chunk: the calls found so far", {SessionScript(), refused}, 128, {0, 8192}},
        {"data part of 9000 bytes", {tooLong}, 72, {0, 8192}},
    };
    setLog(logFile(manyLines(200)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Received requests are cleared between cases so that offsetsAsked counts only this case.
        // The log file stays the same.
        sim.clearSessionReceived();
        for (const SessionScript& s : c.scripts)
            sim.scriptSessionAnswer(420, s);

        const QList<TicketCall> calls = control.getCallLog(kServer, kDay, -1);

        // A case expecting 0 calls expects the single noData record instead.
        EXPECT_EQ(calls.size(), c.calls == 0 ? 1 : c.calls);
        if (c.calls == 0) {
            EXPECT_EQ(calls.first().DateCall, QStringLiteral("NO_DATA"));
        }
        EXPECT_EQ(offsetsAsked(), c.offsets);
    }
}

TEST_F(CallLogTest, ServerThatAlwaysAnnouncesMoreIsReadUpToTheBounds)
{
    // Past the last line a day can have the call fails, with the agent filter
    // too: the lines are counted whatever their agent.
    const QByteArray fullChunk = logFile(manyLines(128));
    ASSERT_EQ(fullChunk.size(), 8192);
    // This is the first chunk count whose 128-line chunks go past CallLog::MaxLines. The last case
    // shows the lines are counted whatever their agent.
    const int chunksOfLines = static_cast<int>(CallLog::MaxLines / 128 + 1);
    const struct {
        const char* name;
        QByteArray data;
        qint32 agent;
        int chunks;
        QList<TicketCall> result;
    } cases[] = {
        {"full chunks with no bytes", QByteArray(), -1, CallLog::MaxChunks, {TicketCall::noData()}},
        {"full chunks of call lines", fullChunk, -1, chunksOfLines, {}},
        {"full chunks of other agents' lines", fullChunk, 99, chunksOfLines, {}},
    };
    setLog(logFile(manyLines(200)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.clearSessionReceived();
        SessionScript endless; // a full chunk every time
        endless.data = c.data;
        endless.ints = {{268, 8192}};
        // The script answers only c.chunks times. The checks below then prove the control asked
        // exactly that many chunks, the last at (c.chunks - 1) * 8192.
        endless.times = c.chunks; // a request beyond these would be counted below
        sim.scriptSessionAnswer(420, endless);

        EXPECT_EQ(control.getCallLog(kServer, kDay, c.agent), c.result);

        EXPECT_EQ(sim.sessionReceivedWithCode(420).size(), c.chunks);
        EXPECT_EQ(offsetsAsked().value(c.chunks - 1), (c.chunks - 1) * 8192);
    }
}

TEST_F(CallLogTest, DayTheServerCannotGiveIsNoData)
{
    // No file for the day: the server answers with an error.
    EXPECT_EQ(control.getCallLog(kServer, kDay, -1), QList<TicketCall>{TicketCall::noData()});

    // An unreachable server: as soon as the connection is refused, not after
    // TimeOut, and nothing reported.
    control.Disconnect();
    events.clear();
    control.setSessionPort(closedPort());
    // With TimeOut at 10, the call must still return within a second once the connection is
    // refused.
    control.setTimeOut(10);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(control.getCallLog(kServer, kDay, -1), QList<TicketCall>{TicketCall::noData()});
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
    EXPECT_FALSE(events.events.contains(QStringLiteral("ErrorACD(-3)")));
}

TEST(CallLogRecords, FileNameAndLine)
{
    // The file name is year_month_day, with month and day zero-padded.
    EXPECT_EQ(CallLog::fileName(QDate(2012, 5, 9)), QStringLiteral("2012_05_09"));
    EXPECT_EQ(CallLog::fileName(QDate(2030, 12, 1)), QStringLiteral("2030_12_01"));
    // fromLine splits on ';' and trims the numbers and text, but keeps the date as given and pads
    // the hour to two digits. A line of seven non-numeric fields gives no record.
    const auto t = TicketCall::fromLine(QStringLiteral(" 09/05/12 ;1:02:03; 7 ; 12 ; OK ; 5 ; 60 ; 0102 "));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->DateCall, QStringLiteral(" 09/05/12 ")); // not trimmed
    EXPECT_EQ(t->HeureCall, QStringLiteral("01:02:03"));
    EXPECT_EQ(t->AgentId, 7);
    EXPECT_EQ(t->Poste, 12);
    EXPECT_EQ(t->CompteRendu, QStringLiteral("OK"));
    EXPECT_EQ(t->Sonnerie, 5);
    EXPECT_EQ(t->Conversation, 60);
    EXPECT_EQ(t->NumAppele, QStringLiteral("0102"));
    EXPECT_FALSE(TicketCall::fromLine(QStringLiteral("a;b;c;d;e;f;g")));
}
