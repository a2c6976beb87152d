// The call log's search against the simulated server: one request per day in
// order, the range limits, the agent asked for, the calls kept, the rows'
// texts, the progress of each day.

#include "calllogfixture.h"

#include "console/calllogsearch.h"

#include "platform/gridmodel.h"

namespace {

// The ranges below are counted back from this day, so a range that ends today and starts 399 days
// earlier spans exactly 400 days, counting both ends.
const QDate kToday = QDate::currentDate();

// The search fills a six-column list whose first row is the header; each test reads back only the
// rows under it.
class Search : public CallLogTest {
protected:
    void SetUp() override
    {
        CallLogTest::SetUp();
        // Six columns, one for each head that CallLogSearch::entetes gives: date, agent, number,
        // ringing, conversation, status.
        list.setCols(6);
        list.setFixedCols(0);
        // The one row is the header, which rows() drops with mid(1).
        list.setRows(1);
    }
    // The list's rows under its header.
    QList<QStringList> rows() const { return CallLogSearch::lignes(list).mid(1); }
    // Each row must hold at least c + 1 texts, or r[c] reads out of range.
    QStringList column(int c) const
    {
        QStringList texts;
        for (const QStringList& r : rows())
            texts << r[c];
        return texts;
    }

    GridModel list;
    // This member is declared after list, so list is already constructed when it is handed to the
    // search.
    CallLogSearch search{console.requests, console.state, console.tables, console.files, list};
};

// Each day of the range is asked for once, first day to last. A range over 400 days, or one that
// ends before it starts, asks for nothing.
TEST_F(Search, AsksOneDayAfterAnotherWithinFourHundredDays)
{
    struct Case {
        const char* name;
        QDate debut;
        QDate fin;
        qsizetype requests;
    };
    const Case cases[] = {
        {"400 days", kToday.addDays(-399), kToday, 400},
        {"401 days", kToday.addDays(-400), kToday, 0},
        {"one day", kToday, kToday, 1},
        {"end before start", kToday, kToday.addDays(-1), 0},
    };
    // A call on the first day of each range, so that a range that runs lists it.
    for (const Case& c : cases) {
        // The server gets only this case's file, which holds one call on the range's first day.
        setLogs({{c.debut, callLog({callLine(c.debut, "09:00:00", 1, 2001, "C", 5, 60, "0612345678")})}});
        // Clearing what the server received makes daysAsked count only this case's requests.
        sim.clearSessionReceived();
        // A leftover row before each search: checking Rows() - 1 against the count shows that the
        // search clears it, even when the range is refused.
        list.appendRows({{"stale"}});

        // The criteria are start, end, agent (0 for any), number prefix (empty for any) and
        // duration choice (0 for none).
        const int count = search.listeJournal({c.debut, c.fin, 0, {}, 0});

        const QStringList asked = daysAsked();
        EXPECT_EQ(asked.size(), c.requests) << c.name;
        // A range that runs lists the single call; a refused one lists none.
        EXPECT_EQ(count, c.requests ? 1 : 0) << c.name;
        EXPECT_EQ(list.Rows() - 1, count) << c.name;
        if (c.requests) {
            EXPECT_EQ(asked.first(), CallLog::fileName(c.debut)) << c.name;
            EXPECT_EQ(asked.last(), CallLog::fileName(c.fin)) << c.name;
            // For one day, 1 % 1 is 0, so this checks the first request against the first day
            // again. For 400 days, it checks request 1 against the day after the start.
            EXPECT_EQ(asked.at(1 % asked.size()), CallLog::fileName(c.debut.addDays(1 % asked.size()))) << c.name;
        }
    }
    // Over every case, the gate refused no request.
    EXPECT_EQ(console.gate.refusedRequests(), 0);
}

// Agent 0 and -1 both keep every agent. Duration choice 1 keeps all three calls, while choice 2
// drops the 299 s call. The number is matched as a prefix.
TEST_F(Search, KeepsTheCallsOfTheCriteria)
{
    // Agent 1 and agent 3, 299 s and 300 s, numbers beginning 06 and 07.
    const QDate day = kToday.addDays(-2);
    setLogs({{day, callLog({
                       callLine(day, "09:00:00", 1, 2001, "C", 5, 299, "0612345678"),
                       callLine(day, "10:00:00", 3, 2003, "C", 5, 300, "0712345678"),
                       callLine(day, "11:00:00", 1, 2001, "C", 5, 301, "0698765432"),
                   })}});
    struct Case {
        const char* name;
        int agent;
        QString numero;
        int tps;
        QStringList times;
    };
    const Case cases[] = {
        {"every agent", 0, {}, 0, {"09:00:00", "10:00:00", "11:00:00"}},
        {"no agent chosen", -1, {}, -1, {"09:00:00", "10:00:00", "11:00:00"}},
        {"agent 3", 3, {}, 0, {"10:00:00"}},
        {"agent 1", 1, {}, 0, {"09:00:00", "11:00:00"}},
        {"at least 300 s", 0, {}, 2, {"10:00:00", "11:00:00"}},
        {"at least 60 s", 0, {}, 1, {"09:00:00", "10:00:00", "11:00:00"}},
        {"number 06", 0, "06", 0, {"09:00:00", "11:00:00"}},
        {"number 0612", 0, "0612", 0, {"09:00:00"}},
        {"number longer than any", 0, "061234567890", 0, {}},
        {"300 s and 06", 0, "06", 2, {"11:00:00"}},
    };
    for (const Case& c : cases) {
        // A one-day range, so every call shown comes from this day's file.
        const int count = search.listeJournal({day, day, c.agent, c.numero, c.tps});
        QStringList times;
        // Column 0 holds "date time"; the part after the first space is the time.
        for (const QString& d : column(0))
            times << d.section(QLatin1Char(' '), 1);
        EXPECT_EQ(times, c.times) << c.name;
        EXPECT_EQ(count, c.times.size()) << c.name;
    }
}

// The agent column joins the name from the tables with the extension in parentheses, giving "
// (2100)" when the agent has no name. Durations read as hh:mm:ss, so 65 s gives 00:01:05 and 3600
// s gives 01:00:00. The status letter "X" gives an empty status.
TEST_F(Search, RowsTellNameExtensionDurationsAndStatus)
{
    const QDate day = kToday;
    setLogs({{day, callLog({
                       callLine(day, "08:01:02", 1, 2001, "C", 5, 65, "0612345678"),
                       callLine(day, "08:01:03", 3, 2003, "F", 12, 3600, "0612345678"),
                       callLine(day, "08:01:04", 0, 2100, "N", 0, 0, "0612345678"),
                       callLine(day, "08:01:05", 33, 2133, "O", 1, 2, "0612345678"),
                       callLine(day, "08:01:06", 2, 2002, "X", 1, 2, "0612345678"),
                   })}});

    EXPECT_EQ(search.listeJournal({day, day, 0, {}, 0}), 5);

    const QString date = day.toString(QStringLiteral("dd/MM/yyyy"));
    const QList<QStringList> expected = {
        {date + " 08:01:02", "DURAND (2001)", "0612345678", "00:00:05", "00:01:05", "Conversation"},
        {date + " 08:01:03", "LEFÈVRE (2003)", "0612345678", "00:00:12", "01:00:00", "Poste en dérangement"},
        {date + " 08:01:04", " (2100)", "0612345678", "00:00:00", "00:00:00", "Non répondu"},
        {date + " 08:01:05", " (2133)", "0612345678", "00:00:01", "00:00:02", "Occupation"},
        {date + " 08:01:06", " (2002)", "0612345678", "00:00:01", "00:00:02", ""},
    };
    EXPECT_EQ(rows(), expected);
    // The total text takes the count it is given, here the five rows listed.
    EXPECT_EQ(CallLogSearch::resultats(console.files, 5), QStringLiteral("Total : 5"));
}

// Each row is one call: its heads and its outcomes name what one call had
// (its ringing, its conversation, how it ended), in each language shipped.
TEST_F(Search, HeadsAndOutcomesTellOneCallInEachLanguage)
{
    const QDate day = kToday;
    setLogs({{day, callLog({
                       callLine(day, "08:01:02", 1, 2001, "C", 5, 65, "0612345678"),
                       callLine(day, "08:01:03", 1, 2001, "F", 0, 0, "0612345678"),
                       callLine(day, "08:01:04", 1, 2001, "N", 0, 0, "0612345678"),
                       callLine(day, "08:01:05", 1, 2001, "O", 0, 0, "0612345678"),
                   })}});
    const struct {
        int langue;
        QStringList heads;
        QStringList outcomes;
    } cases[] = {
        {0,
         {"Date", "Agent", "N° appelé", "Sonnerie", "Conversation", "Etat"},
         {"Conversation", "Poste en dérangement", "Non répondu", "Occupation"}},
        {1,
         {"Date", "Agent", "Called number", "Ringing", "Conversation", "Status"},
         {"Conversation", "Extension out of order", "Not answered", "Busy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.langue);
        // Switching the language before the search means the outcomes listed are in that language.
        console.files.chargeLangue(c.langue);
        EXPECT_EQ(CallLogSearch::entetes(console.files), c.heads);
        // This is an ASSERT because column(5) below needs exactly the four rows.
        ASSERT_EQ(search.listeJournal({day, day, 0, {}, 0}), 4);
        EXPECT_EQ(column(5), c.outcomes);
    }
}

TEST_F(Search, SkipsDaysWithoutFileAndLinesOfAnotherLength)
{
    const QDate first = kToday.addDays(-3);
    const QByteArray good = callLine(first, "09:00:00", 1, 2001, "C", 5, 60, "0612345678");
    // The good line is exactly 62 characters long, so left(61) is one short and good + "9" is one
    // long. Both of those are dropped.
    ASSERT_EQ(good.size(), 62);
    // Day 1: a line of 61 and one of 63 characters around a good one; day 2
    // has no file; day 3 a good line; day 4 an empty file.
    setLogs({{first, callLog({good.left(61), good, good + "9"})},
             {first.addDays(2), callLog({callLine(first.addDays(2), "10:00:00", 3, 2003, "O", 5, 60, "0712345678")})},
             {first.addDays(3), QByteArray()}});

    // The two calls kept are the good line on the first day and the one line on the third day. The
    // second day has no file and the fourth has an empty one.
    EXPECT_EQ(search.listeJournal({first, first.addDays(3), 0, {}, 0}), 2);
    // A day without a file, or with an empty one, is still asked for.
    EXPECT_EQ(daysAsked().size(), 4);
    EXPECT_EQ(column(2), (QStringList{"0612345678", "0712345678"}));
}

TEST_F(Search, ShowsEachDaysProgressBeforeItsRequest)
{
    // A fixed first day keeps the progress texts known, and this range crosses a month end. The
    // server holds no log here, so nothing is listed.
    const QDate first = QDate(2026, 3, 30);
    QList<CallLogProgress> seen;
    QList<qsizetype> requestsBefore;
    QStringList panel;
    search.progressPanel = [&](bool shown) { panel << (shown ? "shown" : "hidden"); };
    // The count of 420 blocks received so far, taken at each progress call, shows whether that
    // day's request has gone out yet.
    search.progress = [&](const CallLogProgress& p) {
        seen << p;
        requestsBefore << sim.sessionReceivedWithCode(420).size();
    };

    EXPECT_EQ(search.listeJournal({first, first.addDays(2), 0, {}, 0}), 0);

    // Each progress gives the day's rank, the number of days, the day, the text "rank/total -
    // dd/MM/yyyy", and a last value that rises by the same step each day.
    const QList<CallLogProgress> expected = {
        {1, 3, first, "1/3 - 30/03/2026", 1370},
        {2, 3, first.addDays(1), "2/3 - 31/03/2026", 2740},
        {3, 3, first.addDays(2), "3/3 - 01/04/2026", 4110},
    };
    EXPECT_EQ(seen, expected);
    // Counts of 0, 1 and 2 show that each day's progress comes before that day's request.
    EXPECT_EQ(requestsBefore, (QList<qsizetype>{0, 1, 2}));
    // The panel is shown once before the first day and hidden once after the last.
    EXPECT_EQ(panel, (QStringList{"shown", "hidden"}));

    // A range refused shows no panel.
    panel.clear();
    // An end before the start is refused before any panel shows.
    search.listeJournal({first, first.addDays(-1), 0, {}, 0});
    EXPECT_TRUE(panel.isEmpty());
}

TEST_F(Search, ListsForTheWindow)
{
    // This overwrites the fixture's names, leaving only agent 2 named.
    for (qint32 n = 1; n <= 32; ++n)
        console.tables.agent(n).libAgent = n == 2 ? QStringLiteral("MARTIN") : QString();
    const QStringList agents = CallLogSearch::entreesAgents(console.files, console.tables);
    // The list holds "Tous" followed by one "n. name" entry for each of agents 1 to 32, 33 entries
    // in all.
    ASSERT_EQ(agents.size(), 33);
    EXPECT_EQ(agents[0], QStringLiteral("Tous"));
    EXPECT_EQ(agents[1], QStringLiteral("1. "));
    EXPECT_EQ(agents[2], QStringLiteral("2. MARTIN"));
    EXPECT_EQ(agents[32], QStringLiteral("32. "));

    // "%" shown as a blank.
    const QStringList tps = CallLogSearch::entreesTps(console.files);
    ASSERT_EQ(tps.size(), 6);
    EXPECT_EQ(tps[0], QString());
    EXPECT_EQ(tps[1], QStringLiteral("> 1 min"));
    EXPECT_EQ(tps[5], QStringLiteral("> 1 h"));

    // No language is loaded in this test, and the heads are the French ones also seen for langue
    // 0.
    EXPECT_EQ(CallLogSearch::entetes(console.files),
              (QStringList{"Date", "Agent", "N° appelé", "Sonnerie", "Conversation", "Etat"}));
}

} // namespace
