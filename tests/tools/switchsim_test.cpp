// The simulated switch's program: the port on its first line, the answers of
// its state file by path and body marker, the demonstration's locator and
// its answer to a dial.

#include "platform/messageloop.h"
#include "tools/switchsim/switchanswers.h"

#include "testenv.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

QString programPath()
{
    // The simulator is found relative to the directory the test programs are built into.
    return TestEnv::builtProgramDir() + QStringLiteral("/../tools/switchsim/switchsim");
}

// Starts the program on a free port; the port it names, 0 when it names none.
quint16 startSwitch(QProcess& program, const QStringList& extra)
{
    // With port 0 the system picks a free port. The first line the program prints must end with
    // the loopback address and that port; any other line, or none within 10 seconds, gives 0,
    // which callers assert against.
    program.start(programPath(), QStringList{QStringLiteral("--port"), QStringLiteral("0")} + extra);
    if (!MessageLoop::PumpUntil([&] { return program.canReadLine(); }, 10000))
        return 0;
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("on 127\\.0\\.0\\.1:(\\d+)$")).match(QString::fromLatin1(program.readLine()).trimmed());
    return match.hasMatch() ? quint16(match.captured(1).toUInt()) : 0;
}

// One POST on a connection of its own; the whole answer as received.
QByteArray post(quint16 port, const QByteArray& path, const QByteArray& body)
{
    QTcpSocket socket;
    // connectToHost returns at once. The write is buffered and goes out once the connection is
    // made, while the loop below pumps events.
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    socket.write("POST " + path + " HTTP/1.1\r\nHost: switch\r\nContent-Length: " + QByteArray::number(body.size())
                 + "\r\n\r\n" + body);
    QByteArray answer;
    MessageLoop::PumpUntil(
        [&] {
            answer += socket.readAll();
            const qsizetype end = answer.indexOf("\r\n\r\n");
            const QRegularExpressionMatch length =
                QRegularExpression(QStringLiteral("Content-Length: (\\d+)")).match(QString::fromLatin1(answer));
            // Done once the headers end and the body has as many bytes as Content-Length
            // announces. Example: headers ending at index 38 with length 6 need 38 + 4 + 6 = 48
            // bytes. On the 5 second timeout, whatever arrived is returned, so a short answer
            // fails the comparison instead of hanging.
            return end >= 0 && length.hasMatch() && answer.size() >= end + 4 + length.captured(1).toInt();
        },
        5000);
    return answer;
}

} // namespace

TEST(SwitchProgram, AnswersFromItsStateByPathAndBodyMarker)
{
    const QString state = TestEnv::root() + QStringLiteral("/switch-state.json");
    // Answers are chosen by path and, when given, by a marker found in the request body. An answer
    // without a status comes back as 200.
    TestEnv::writeFile(state, R"({"answers": [
        {"path": "/uda", "body": "<all/>"},
        {"path": "/uda", "marker": "getNextResults", "body": "<page>Ren\u00e9</page>"},
        {"path": "/uda", "marker": "stopSearch", "status": 500, "body": "<fault/>"}
    ]})");
    QProcess program;
    const quint16 port = startSwitch(program, {QStringLiteral("--state"), state});
    ASSERT_NE(port, 0) << program.readAllStandardError().toStdString();

    // The JSON escape for é arrives as the single byte 0xE9, so the page answer has 9 + 1 + 7 = 17
    // bytes. A path with no answer gets 404 with an empty body.
    const struct {
        QByteArray path, body, expected;
    } cases[] = {
        {"/uda", "<x:getListDirectories/>", "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\n<all/>"},
        // The marker's answer comes before the path's own, whatever their order.
        {"/uda", "<x:getNextResults/>", "HTTP/1.1 200 OK\r\nContent-Length: 17\r\n\r\n<page>Ren\xE9</page>"},
        {"/uda", "<x:stopSearch/>", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 8\r\n\r\n<fault/>"},
        {"/other", "", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(post(port, c.path, c.body), c.expected) << c.body.constData();
    // Killed and waited for, so the simulator does not outlive the test.
    program.kill();
    program.waitForFinished();
}

TEST(SwitchProgram, ServesTheDemonstrationLocatorWithoutAState)
{
    QProcess program;
    const quint16 port = startSwitch(program, {});
    ASSERT_NE(port, 0) << program.readAllStandardError().toStdString();
    // Without --state, the demonstration answers the locator path, and the answer must name all
    // three services.
    const QByteArray answer = post(port, SwitchSim::kLocatorPath, "<getServicesLocation/>");
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK")) << answer.constData();
    for (const char* service : {">IcsApiFramework<", ">IcsUda<", ">IcsNumbering<"})
        EXPECT_TRUE(answer.contains(service)) << service;
    program.kill();
    program.waitForFinished();
}

TEST(SwitchProgram, TheDemonstrationAnswersADialWithTheNumberDialledNormalised)
{
    QProcess program;
    const quint16 port = startSwitch(program, {});
    ASSERT_NE(port, 0) << program.readAllStandardError().toStdString();
    // Spaces, dots and dashes go, and a leading + becomes 00. The brackets of (0) go but its 0
    // stays, so "+33 (0)1…" gives "00330144556677". An escaped trailing label is dropped, * and #
    // are kept, and an empty number gives an empty one.
    const struct {
        QByteArray dialled, dialable;
    } cases[] = {
        {"0612345678", "0612345678"},
        {"06 12 34.56-78", "0612345678"},
        {"+33 (0)1 44 55 66 77", "00330144556677"},
        {"0140000000&lt;Bureau&gt;", "0140000000"},
        {"*8#", "*8#"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const QByteArray answer = post(port, "/services/Ics/7.0/IcsNumbering",
                                       "<num:makeDialing><num:sessionId>S</num:sessionId><num:phoneNumber>" + c.dialled
                                           + "</num:phoneNumber></num:makeDialing>");
        EXPECT_TRUE(answer.contains("<ics:dialablePhoneNumber>" + c.dialable + "</ics:dialablePhoneNumber>"))
            << c.dialled.constData() << "\n" << answer.constData();
    }
    program.kill();
    program.waitForFinished();
}

TEST(SwitchProgram, RefusesAStateItCannotUse)
{
    const QString state = TestEnv::root() + QStringLiteral("/bad-switch-state.json");
    // Three states to refuse: JSON cut short, an answer without a path, and an answer with an
    // unknown mode.
    for (const QByteArray& text : {QByteArray("{"), QByteArray(R"({"answers": [{"body": "no path"}]})"),
                                   QByteArray(R"({"answers": [{"path": "/x", "mode": "sometimes"}]})")}) {
        TestEnv::writeFile(state, text);
        QProcess program;
        program.start(programPath(), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--state"), state});
        // Waits for the process to exit instead of reading a port line, because a refused state
        // must end the program.
        ASSERT_TRUE(MessageLoop::PumpUntil([&] { return program.state() == QProcess::NotRunning; }, 10000));
        EXPECT_EQ(program.exitCode(), 2) << text.constData();
    }
}
