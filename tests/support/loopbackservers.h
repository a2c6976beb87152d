#pragma once
// Real statistics servers on loopback for the transfer tests and the
// benchmark: Debian's FTP server library and our HTTP server script, each
// started on a free port over a folder, stopped when the object goes. Passwords
// reach them through the environment. Each server writes what it was asked
// into a log, so that a test can count listings and transfers.

#include <QProcess>
#include <QString>
#include <QStringList>

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    quint16 port() const { return m_port; }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    void stop();

    // The lines of the server's log so far.
    QStringList logLines() const;
    void clearLog() const;

protected:
    // Starts script with args (and "--log"), the environment extended by env;
    // waits for the port it prints. False when it did not come up.
    bool startScript(const QString& script, QStringList args, const QStringList& env);

private:
    QProcess m_process;
    quint16 m_port = 0;
    QString m_log;
};

class LoopbackFtpServer : public LoopbackServer {
public:
    struct Options {
        double idleTimeoutSeconds = 0; // drop idle control connections after this long
        bool machineListings = true;   // false: MLSD and MLST are unknown commands
    };
    bool start(const QString& root, const QString& user, const QString& password, Options options);
    bool start(const QString& root, const QString& user, const QString& password)
    {
        return start(root, user, password, Options());
    }
    // Commands the server received whose verb is command ("RETR", "MLSD" ...).
    int count(const QString& command) const;
};

class LoopbackHttpServer : public LoopbackServer {
public:
    struct Options {
        bool wordsForm = false;       // listing dates in words (11 fields) instead of ISO
        bool namesWithFolder = false; // listing names written after their folder
        QString proxyUser;            // proxied requests must carry this proxy account
        QString proxyPassword;
        QString publishAfterTrigger; // a folder whose files the first trigger copies into "acd_csv_arch/"
    };
    bool start(const QString& root, const QString& user, const QString& password, Options options);
    bool start(const QString& root, const QString& user, const QString& password)
    {
        return start(root, user, password, Options());
    }
    // Triggers the server received, with their kind ("1" ...), in order.
    QStringList triggers() const;
};

// The system's Python, which holds Debian's FTP server library.
QString systemPython();
// The folder of the server scripts.
QString loopbackScriptDir();
