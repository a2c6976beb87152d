#pragma once
// The HTTP component of the statistics programs: it lists folders and
// downloads files of a statistics server that speaks the protocol of
// docs/stathttp.md (plain HTTP or HTTPS, basic authentication, long-listing
// lines for folders), directly or through an HTTP proxy.

#include "platform/wininet.h"

#include <QString>

class StatHttpComponent {
public:
    StatHttpComponent();

    // Later listings and downloads go through this proxy (none when the
    // address or the port is empty).
    void SetProxyParameters(const QString& address, const QString& port, const QString& user,
                            const QString& password);
    // Later listings and downloads use this server, statistics area and account.
    void SetFtpConnectionParameters(const QString& host, const QString& port, const QString& area,
                                    const QString& user, const QString& password);
    // SetFtpConnectionParameters with the port as a number.
    void SetConnectionParameters(const QString& host, qint32 port, const QString& area, const QString& user,
                                 const QString& password);
    // Asks the server to prepare the files of a kind ("1": the CSV archives
    // of "acd_csv_arch/"), under the area and account last set: 0 when the
    // server took the request; otherwise its HTTP status, or the transfer's
    // error number when no answer came.
    int StatTrigger(qint16 kind);
    // Writes the listing of a remote folder ("appel/", "" for the top folder)
    // into listFile, one entry a line ended by CR LF: 0 on success. Writes
    // nothing when the server does not answer with a listing, and returns its
    // HTTP status (401 ...), or the transfer's error number when no answer came.
    int ListDirHTTP(const QString& folder, const QString& pattern, const QString& options,
                     const QString& listFile);
    // Downloads a remote file into localFile: 0 on success; otherwise the
    // server's HTTP status (404 ...), or the transfer's error number when no
    // answer came. A failed download leaves localFile as it was.
    int GetFileHTTP(const QString& remoteFile, const QString& localFile);

    // True when result, as the calls above return it, tells that no server
    // answered (unknown name, connection refused, no route, time-out) rather
    // than an answer of the server (a status such as 401).
    static bool Unreachable(int result);

    // Connect and stall time-outs of later requests, in seconds.
    void setTimeouts(int connectSeconds, int stallSeconds);

private:
    QByteArray urlOf(const QString& remotePath) const;

    InternetSession m_session;
    QString m_host;
    QString m_port;
    QString m_area;
};
