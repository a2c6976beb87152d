#pragma once
// The statistics manager's command line: switches written "/", an upper-case
// key, ":" and a value, separated by blanks. A value runs up to the next
// " /", so it may hold blanks.

#include <QString>
#include <QStringList>

// The value of key in searched (a command-line text followed by " /"): the
// text after the first "/" + key + ":" (exact case, wherever it stands) up to
// the first " /" from that "/" on; a null text when the key is not found.
QString SwitchValue(const QString& searched, const QString& key);

struct ManagerSwitches {
    QString lang;     // LANG: language number
    QString addr;     // ADDR: server address
    QString port;     // PORT: HTTP port
    QString user;     // USER: HTTP user
    QString pass;     // PASS: HTTP password
    QString faddr;    // FADDR: server address, wins over ADDR
    QString fport;    // FPORT: FTP port
    QString fpassive; // FPASSIVE: "1" passive FTP
    QString haddr;    // HADDR: HTTP host, taken only with HTTP "1"
    QString hport;    // HPORT: HTTP port, wins over PORT
    QString paddr;    // PADDR: proxy address
    QString pport;    // PPORT: proxy port
    QString plogin;   // PLOGIN: proxy user
    QString ppass;    // PPASS: proxy password
    QString http;     // HTTP: "1" HTTP, "0" FTP without a test, else decided by a test
    QString haddrFtp; // HADDR_FTP: gateway address
    QString hportFtp; // HPORT_FTP: gateway port

    // Each key's value: the first "/" + key + ":" of commandLine + " /"
    // (exact case, wherever it stands) up to the first " /" after it. A key
    // not found gives the empty text, which counts as absent.
    static ManagerSwitches parse(const QString& commandLine);

    // The program's arguments joined with blanks: its command-line text.
    static QString commandLineOf(const QStringList& arguments);

    // commandLine + " /" as parse searches it, with the value of every
    // "/PASS:" and "/PPASS:" (in any case) taken out: the text the manager
    // may show or write.
    static QString withoutPasswords(const QString& commandLine);

    // text with the value of every "/PASS:" and "/PPASS:" (in any case)
    // taken out, up to the next " /" or the end of text: a value that a
    // switch glued to a password switch took with it loses the password.
    static QString passwordsRemoved(const QString& text);
};
