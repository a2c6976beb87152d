// The simulated server's call logs from a state file and from the command
// line: the days they name, the lines' length, and the program serving them.

#include "tools/acdsim/calllogfiles.h"
#include "tools/acdsim/simstate.h"

#include "acdcontrol/calllog.h"
#include "acdcontrol/radaruza.h"

#include "platform/messageloop.h"

#include "testenv.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Taken once when the test program loads, so every relative day below ("today", "today-2",
// generated days) is counted back from this same date.
const QDate kToday = QDate::currentDate();

TEST(SimCallLogs, StateFileGivesDaysOfLines)
{
    const QByteArray line = "09/05/2012;09:00:00;  1;2001;C            ;  5;  60;0612345678";
    // 62 bytes of text plus the "\r\n" that each stored line gets makes 64 bytes per line. That is
    // the size checked for the relative line and, as 200 × 64 = 12800, for a generated day.
    ASSERT_EQ(line.size(), 62);
    // The "callLogs" object maps a day to its lines: a dated key stays as written, while "today"
    // and "today-N" become CallLog::fileName of kToday minus N days. "{date}" in a line becomes
    // that day as dd/MM/yyyy.
    const auto state = AcdSim::State::fromJson(R"({"callLogs": {
        "2012_05_09": [")" + line + R"(", "short"],
        "today": [],
        "today-2": ["{date};10:00:00;  3;2003;O            ;  5;  60;0712345678"]}})");
    ASSERT_TRUE(state);
    const QMap<QString, QByteArray>& logs = state->session.callLogs;
    // Lines are joined with "\r\n" after each one and are not checked for length, so "short" is
    // kept as it stands.
    EXPECT_EQ(logs.value(QStringLiteral("2012_05_09")), line + "\r\nshort\r\n");
    EXPECT_TRUE(logs.contains(CallLog::fileName(kToday)));
    // An empty list still creates the day's entry, holding no bytes.
    EXPECT_EQ(logs.value(CallLog::fileName(kToday)), QByteArray());
    const QByteArray relative = logs.value(CallLog::fileName(kToday.addDays(-2)));
    EXPECT_EQ(relative, kToday.addDays(-2).toString(QStringLiteral("dd/MM/yyyy")).toLatin1() +
                            ";10:00:00;  3;2003;O            ;  5;  60;0712345678\r\n");
    // "{date}" expands to the ten characters of dd/MM/yyyy, so the relative line keeps the 64
    // bytes of the literal one.
    EXPECT_EQ(relative.size(), 64);

    // Without the key: none; a malformed one: the state is refused with the reason.
    EXPECT_TRUE(AcdSim::State::fromJson(R"({"agents": []})")->session.callLogs.isEmpty());
    // Refused in turn: callLogs not an object, a relative key not of the "today" form, month 13 in
    // a dated key, and a day whose value is not a list.
    for (const char* bad : {R"({"callLogs": []})", R"({"callLogs": {"yesterday": []}})",
                            R"({"callLogs": {"2026_13_01": []}})", R"({"callLogs": {"today": "x"}})"}) {
        QString error;
        EXPECT_FALSE(AcdSim::State::fromJson(bad, &error)) << bad;
        EXPECT_TRUE(error.startsWith(QStringLiteral("callLogs: "))) << bad;
    }
}

TEST(SimCallLogs, TheLiveDemonstrationHasCallsOfTheLastDays)
{
    const auto state = AcdSim::State::fromJson(TestEnv::readFile(TestEnv::sourceDir() + QStringLiteral("/tools/acdsim/live-demo.json")));
    ASSERT_TRUE(state);
    for (int d = 0; d < 3; ++d) {
        QList<TicketCall> calls;
        qsizetype lines = 0;
        const QString day = QString::fromLatin1(state->session.callLogs.value(CallLog::fileName(kToday.addDays(-d))));
        // appendCalls reports in lines how many lines it read. The check below ties that to the
        // count of "\r\n", so every line of a demo day must be terminated.
        ASSERT_TRUE(CallLog::appendCalls(day, -1, calls, lines)) << d;
        EXPECT_FALSE(calls.isEmpty()) << d;
        EXPECT_EQ(lines, day.count(QStringLiteral("\r\n"))) << d;
    }
}

TEST(SimCallLogs, GeneratedDaysHoldLinesTheControlReads)
{
    AcdSim::SessionState session;
    // Three days ending at kToday (today, -1, -2), 200 lines each.
    AcdSim::generateCallLogs(session, 3, 200, kToday);
    ASSERT_EQ(session.callLogs.size(), 3);
    EXPECT_TRUE(session.callLogs.contains(CallLog::fileName(kToday.addDays(-2))));
    QList<TicketCall> calls;
    qsizetype lines = 0;
    const QByteArray day = session.callLogs.value(CallLog::fileName(kToday));
    EXPECT_EQ(day.size(), 200 * 64);
    ASSERT_TRUE(CallLog::appendCalls(QString::fromLatin1(day), -1, calls, lines));
    EXPECT_EQ(calls.size(), 200);
    // The same lines on every run.
    AcdSim::SessionState again;
    AcdSim::generateCallLogs(again, 3, 200, kToday);
    EXPECT_EQ(again.callLogs, session.callLogs);

    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> parsed;
    };
    const Case cases[] = {
        {"400:200", std::make_pair(400, 200)}, {"1:0", std::make_pair(1, 0)}, {"0:5", std::nullopt},
        {"400", std::nullopt},   {"a:1", std::nullopt},  {"3:-1", std::nullopt}, {"1:2:3", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AcdSim::parseCallLogsOption(QLatin1String(c.text)), c.parsed) << c.text;
}

TEST(SimCallLogs, TheProgramServesGeneratedDays)
{
    QProcess sim;
    // Port 0 lets the program choose the ports and print them. "2:130" generates today and
    // yesterday only.
    sim.start(QStringLiteral(ACDSIM_PROGRAM), {QStringLiteral("--agent-port"), QStringLiteral("0"), QStringLiteral("--session-port"),
                                               QStringLiteral("0"), QStringLiteral("--call-logs"), QStringLiteral("2:130")});
    ASSERT_TRUE(sim.waitForStarted());
    QByteArray out;
    // Reads standard output until the first full line, for at most 10 s. The session port is taken
    // from that line.
    ASSERT_TRUE(MessageLoop::PumpUntil([&] {
        out += sim.readAllStandardOutput();
        return out.contains('\n');
    }, 10000));
    const QRegularExpressionMatch port = QRegularExpression(QStringLiteral("session link on port (\\d+)")).match(QString::fromLatin1(out));
    ASSERT_TRUE(port.hasMatch()) << out.constData();

    RadarUZA control;
    control.setSessionPort(static_cast<quint16>(port.captured(1).toUInt()));
    // 130 lines: more than one chunk.
    EXPECT_EQ(control.getCallLog(QStringLiteral("127.0.0.1"), kToday.addDays(-1), -1).size(), 130);
    EXPECT_EQ(control.getCallLog(QStringLiteral("127.0.0.1"), kToday, 1).size(), 5);
    // Day -2 lies outside the two generated days; the control's first entry for it carries
    // "NO_DATA".
    EXPECT_EQ(control.getCallLog(QStringLiteral("127.0.0.1"), kToday.addDays(-2), -1).first().DateCall,
              QStringLiteral("NO_DATA"));
    sim.kill();
    sim.waitForFinished();

    QProcess bad;
    // "two" is not days:lines, so the program exits with code 2 without serving, and
    // waitForFinished returns.
    bad.start(QStringLiteral(ACDSIM_PROGRAM), {QStringLiteral("--call-logs"), QStringLiteral("two")});
    ASSERT_TRUE(bad.waitForFinished());
    EXPECT_EQ(bad.exitCode(), 2);
}

} // namespace
