// The debug log: its line, its size rule, and the lines the control writes.

#include "controlfixture.h"

#include "acdcontrol/debuglog.h"

#include "localescope.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace {

QString logPath(const QString& name)
{
    return TestEnv::root() + QStringLiteral("/") + name;
}

QStringList logLines(const QString& path)
{
    const QByteArray bytes = TestEnv::readFile(path);
    // The file is read as Latin-1 and split on CR LF. The empty piece after the final CR LF is
    // dropped, so an empty file gives no lines.
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The part of a line behind the date, the time and the library's tag.
QString lineText(const QString& line)
{
    const QString tag = QStringLiteral(" - Quorvane.ocx (v2.1.0) - ");
    const qsizetype at = line.indexOf(tag);
    // A line without the tag gives an empty text, which makes a comparison fail visibly rather
    // than match by chance.
    return at < 0 ? QString() : line.mid(at + tag.size());
}

} // namespace

TEST(DebugLogLine, DateTimeLibraryAndText)
{
    const QDateTime when(QDate(2024, 3, 14), QTime(9, 5, 7));
    {
        // The date follows the current locale: dd/MM/yyyy under French and the short dd.MM.yy
        // under German. The time is HH:mm:ss in both.
        const LocaleScope french(QLocale(QLocale::French, QLocale::France));
        EXPECT_EQ(DebugLog::formatLine(when, QStringLiteral("Event - ErrorACD (-2)")),
                  QStringLiteral("14/03/2024 - 09:05:07 - Quorvane.ocx (v2.1.0) - Event - ErrorACD (-2)"));
    }
    {
        const LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(DebugLog::formatLine(when, QStringLiteral("x")),
                  QStringLiteral("14.03.24 - 09:05:07 - Quorvane.ocx (v2.1.0) - x"));
    }
}

TEST(DebugLogFile, AppendsAnsiLinesEndedByCrLf)
{
    const QString path = logPath(QStringLiteral("ocx.log"));
    DebugLog::append(path, QStringLiteral("premi\u00e8re"));
    DebugLog::append(path, QStringLiteral("second"));

    const QByteArray bytes = TestEnv::readFile(path);
    // The è is written as the single byte 0xE8, showing the text goes through the ANSI code page
    // and not UTF-8.
    EXPECT_TRUE(bytes.contains(" - Quorvane.ocx (v2.1.0) - premi\xe8re\r\n"));
    EXPECT_TRUE(bytes.endsWith(" - Quorvane.ocx (v2.1.0) - second\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 2);
}

TEST(DebugLogFile, FileBeyondTenMillionBytesIsStartedAgain)
{
    struct Case {
        qint64 size;
        bool kept;
    };
    // The limit is inclusive: a file of exactly 10,000,000 bytes is appended to, while one byte
    // more makes the file start again with the new line alone.
    for (const Case c : {Case{10'000'000, true}, Case{10'000'001, false}}) {
        SCOPED_TRACE(c.size);
        const QString path = logPath(QStringLiteral("big.log"));
        QFile::remove(path);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_TRUE(f.resize(c.size));
        }

        DebugLog::append(path, QStringLiteral("line"));

        const qint64 size = QFileInfo(path).size();
        // The line's length plus 2 bytes for CR LF. The further 2 of slack in the check below
        // allow for the clock changing a digit between the two calls.
        const qint64 line = DebugLog::formatLine(QDateTime::currentDateTime(), QStringLiteral("line")).size() + 2;
        if (c.kept)
            EXPECT_GT(size, c.size);
        else
            EXPECT_LE(size, line + 2); // the new line alone (the clock may move a digit)
    }
}

TEST(DebugLogFile, EmptyPathOrUnwritableFolderWritesNothingAndReportsNothing)
{
    // A default QDir is the current directory. Its file list before and after shows an empty path
    // creates no file there.
    const QDir cwd;
    const QStringList before = cwd.entryList(QDir::Files);
    DebugLog::append(QString(), QStringLiteral("nowhere"));
    DebugLog::append(logPath(QStringLiteral("no/such/folder/ocx.log")), QStringLiteral("nowhere"));
    EXPECT_EQ(cwd.entryList(QDir::Files), before);
    EXPECT_FALSE(QFile::exists(logPath(QStringLiteral("no/such/folder/ocx.log"))));
}

using ControlDebugLog = ControlTest;

TEST_F(ControlDebugLog, EveryReportedErrorIsLoggedBeforeItIsRaised)
{
    const QString path = logPath(QStringLiteral("control.log"));
    control.setFileDebug(path);
    QStringList linesAtEvent;
    // The handler saves the log at each ErrorACD. At the second error the log already holds both
    // lines, so each line is written before its event is raised.
    events.handler = [&](const QString& e) {
        if (e.startsWith(QStringLiteral("ErrorACD")))
            linesAtEvent = logLines(path);
    };
    connectControl();
    AcdSim::AnswerScript refused;
    refused.status = 27;
    // The server refuses code 4 with status 27, which the control reports as ErrorACD (27). Logon
    // after Disconnect then gives ErrorACD (-3).
    sim.scriptAnswer(4, refused);

    control.Logon(1);
    control.Disconnect();
    control.Logon(1);

    QStringList texts;
    for (const QString& line : logLines(path))
        texts << lineText(line);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Event - ErrorACD (27)"), QStringLiteral("Event - ErrorACD (-3)")}));
    EXPECT_EQ(linesAtEvent.size(), 2);
}

TEST_F(ControlDebugLog, ServerLogOnMessagesAreLoggedByTheEventReader)
{
    const QString path = logPath(QStringLiteral("reader.log"));
    control.setFileDebug(path);
    connectControl();

    // The three messages go out in one send, and the reader must log each of them, in order.
    sim.sendAgentMessage(AcdSim::Server::agentMessage(102) + AcdSim::Server::agentMessage(103, 4)
                         + AcdSim::Server::agentMessage(104));
    ASSERT_TRUE(events.waitFor(3));

    QStringList texts;
    for (const QString& line : logLines(path))
        texts << lineText(line);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Event - LogonAccepted"), QStringLiteral("Event - LogonRejected"),
                                  QStringLiteral("Event - LogoffAccepted")}));
}

TEST_F(ControlDebugLog, LogInAMissingFolderChangesNothing)
{
    control.setFileDebug(logPath(QStringLiteral("missing/ocx.log")));
    sim.setRefusingConnections(true);

    control.Connect();

    // Even with a log folder that does not exist, a refused connection gives the same two
    // Disconnected events, then ErrorACD(-3) and NO_CONNECTED as the last error.
    EXPECT_EQ(events.events, (QStringList{QStringLiteral("Disconnected"), QStringLiteral("Disconnected"),
                                          QStringLiteral("ErrorACD(-3)")}));
    EXPECT_EQ(control.getLastError(), ErrACD::NO_CONNECTED);
}
