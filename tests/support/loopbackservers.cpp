/*
 * Runs each loopback test server as a Python child process. startScript creates a log file, passes
 * its name and the caller's arguments to the script, adds name=value pairs such as passwords to
 * the environment, then pumps the message loop until the script prints "PORT n" as its first line.
 * The FTP and HTTP start methods only build the argument lists for their own scripts. count and
 * triggers read back the shared log, one line per request received. stop kills the process and
 * waits up to five seconds for it to end, and the destructor also deletes the log.
 */
#include "loopbackservers.h"

#include "platform/messageloop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryFile>

// Uses the fixed system path when that file exists, otherwise leaves "python3" to be found on the
// search path.
QString systemPython()
{
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

QString loopbackScriptDir()
{
    // QRN_LOOPBACK_SCRIPT_DIR must be defined at compile time as a string literal, since
    // QStringLiteral accepts nothing else.
    return QStringLiteral(QRN_LOOPBACK_SCRIPT_DIR);
}

LoopbackServer::~LoopbackServer()
{
    // Stops the server before removing its log. m_log is still empty when startScript failed
    // before a log was created, and then there is nothing to remove.
    stop();
    if (!m_log.isEmpty())
        QFile::remove(m_log);
}

void LoopbackServer::stop()
{
    // A process that never started or has already ended needs no kill. Otherwise events are pumped
    // until Qt reports it gone, giving up after 5000 ms.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    MessageLoop::PumpUntil([this] { return m_process.state() == QProcess::NotRunning; }, 5000);
}

bool LoopbackServer::startScript(const QString& script, QStringList args, const QStringList& env)
{
    {
        // The inner block closes the QTemporaryFile at its end, while setAutoRemove(false) keeps
        // the file on disk. Only its unique name is then handed to the script, which writes the
        // log itself.
        QTemporaryFile log(QDir::tempPath() + QStringLiteral("/qrn-server-log-XXXXXX"));
        log.setAutoRemove(false);
        if (!log.open())
            return false;
        m_log = log.fileName();
    }
    args << QStringLiteral("--log") << m_log;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Each pair is split at its first '='. section(0, 0) is the name and section(1) is everything
    // after it, so a value may itself contain '=': "QRN_FTP_PASSWORD=a=b" sets the value "a=b".
    for (const QString& pair : env)
        environment.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    m_process.setProcessEnvironment(environment);
    // Keeping the channels separate leaves stdout with only the port line, while stderr stays
    // available for the warning below.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(systemPython(), QStringList{loopbackScriptDir() + QLatin1Char('/') + script} + args);
    QByteArray out;
    // Output can arrive in several pieces, so it is accumulated until a whole line has come or the
    // script has exited, for at most 15 s.
    MessageLoop::PumpUntil(
        [&] {
            out += m_process.readAllStandardOutput();
            return out.contains('\n') || m_process.state() == QProcess::NotRunning;
        },
        15000);
    // When no newline arrived, indexOf gives -1 and left(-1) returns the whole buffer, so partial
    // or empty output still reaches the check below.
    const QByteArray line = out.left(out.indexOf('\n')).trimmed();
    if (!line.startsWith("PORT ")) {
        qWarning("loopback server did not start: %s %s", line.constData(),
                 m_process.readAllStandardError().constData());
        stop();
        return false;
    }
    // The text after "PORT " is parsed as unsigned. Anything that is not a number parses as 0,
    // which is reported as a failed start.
    m_port = quint16(line.mid(5).toUInt());
    return m_port != 0;
}

QStringList LoopbackServer::logLines() const
{
    QFile f(m_log);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Empty lines, including the one after the final newline, are dropped. A log that cannot be
    // opened gives an empty list.
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void LoopbackServer::clearLog() const
{
    // Opening write-only with truncation empties the log. If the file cannot be opened, nothing
    // happens.
    QFile f(m_log);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.close();
}

bool LoopbackFtpServer::start(const QString& root, const QString& user, const QString& password, Options options)
{
    // The user name goes on the command line, while the password only reaches the script through
    // the environment.
    QStringList args{QStringLiteral("--root"), root, QStringLiteral("--user"), user};
    // A timeout of zero or less passes no flag, which leaves the timeout to the script.
    if (options.idleTimeoutSeconds > 0)
        args << QStringLiteral("--idle-timeout") << QString::number(options.idleTimeoutSeconds);
    if (!options.machineListings)
        args << QStringLiteral("--no-mlsd");
    return startScript(QStringLiteral("ftpserver.py"), args, {QStringLiteral("QRN_FTP_PASSWORD=") + password});
}

int LoopbackFtpServer::count(const QString& command) const
{
    int n = 0;
    for (const QString& line : logLines()) {
        // Compares the first space-separated word of each log line with the verb, ignoring case,
        // so "retr" and "RETR" count alike.
        if (line.section(QLatin1Char(' '), 0, 0).compare(command, Qt::CaseInsensitive) == 0)
            ++n;
    }
    return n;
}

bool LoopbackHttpServer::start(const QString& root, const QString& user, const QString& password, Options options)
{
    QStringList args{QStringLiteral("--root"), root, QStringLiteral("--user"), user};
    if (options.wordsForm)
        args << QStringLiteral("--form") << QStringLiteral("words");
    if (options.namesWithFolder)
        args << QStringLiteral("--names-with-folder");
    if (!options.proxyUser.isEmpty())
        args << QStringLiteral("--proxy-user") << options.proxyUser;
    if (!options.publishAfterTrigger.isEmpty())
        args << QStringLiteral("--publish-after-trigger") << options.publishAfterTrigger;
    // The proxy password variable is always set. It is empty when the options carry no proxy
    // password.
    return startScript(QStringLiteral("stathttpserver.py"), args,
                       {QStringLiteral("QRN_HTTP_PASSWORD=") + password,
                        QStringLiteral("QRN_HTTP_PROXY_PASSWORD=") + options.proxyPassword});
}

QStringList LoopbackHttpServer::triggers() const
{
    QStringList out;
    for (const QString& line : logLines()) {
        // A line that is not a JSON object, or that has no string "trigger" field, gives a
        // non-string value and is skipped.
        const QJsonValue trigger = QJsonDocument::fromJson(line.toUtf8()).object().value(QStringLiteral("trigger"));
        if (trigger.isString())
            out << trigger.toString();
    }
    return out;
}
