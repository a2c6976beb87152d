#pragma once
// The FTP client of the statistics programs: one internet session per object,
// opened when the object is created, and at most one FTP connection at a
// time. Paths on the server are relative to the folder the account logs in
// to, or to the folder that RemoteChDir made current.
//
// Remote entries carry name, size and modification time as the server's
// machine-readable listing (MLSD) gives them, else as its size and
// modification-time commands (SIZE, MDTM) do; both give the time in UTC with
// seconds and a year, which is turned into calendar values of this machine's
// time zone, the server's clock when both sides keep the same zone.

#include "support/direntry.h"
#include "support/listcontrol.h"

#include "platform/wininet.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <memory>

// A numbered error of the FTP client: the number lies above the object-error
// base, the source names the class and the member that raised it.
class FtpError : public std::exception {
public:
    FtpError(quint32 number, const QString& source, const QString& description);
    quint32 number() const { return m_number; }
    QString source() const { return m_source; }
    QString description() const { return m_description; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    quint32 m_number;
    QString m_source;
    QString m_description;
    QByteArray m_what;
};

class cFTP {
public:
    static constexpr quint32 ObjectErrorBase = 0x80040000u;
    static constexpr quint32 ErrFolderChange = ObjectErrorBase + 2002;   // 0x800407D2
    static constexpr quint32 ErrNotConnected = ObjectErrorBase + 2005;   // 0x800407D5
    static constexpr quint32 ErrWhileConnected = ObjectErrorBase + 2007; // 0x800407D7
    static constexpr quint32 ErrNoSession = ObjectErrorBase + 2008;      // 0x800407D8

    // Transfer types.
    static constexpr int TransferAscii = 1;
    static constexpr int TransferBinary = 2;

    // Opens the session; raises ErrNoSession when it cannot. Listings made
    // without a list go to listingCache, which outlives the object.
    explicit cFTP(QList<DirEntry>& listingCache);
    ~cFTP();
    cFTP(const cFTP&) = delete;
    cFTP& operator=(const cFTP&) = delete;

    // The connection handle; 0 while not connected.
    qint32 mlConnection = 0;

    // Get/Set the Host Name of the FTP server.
    QString Host() const { return m_host; }
    void setHost(const QString& sHostName);
    // Get/Set the login user id for the FTP server.
    QString User() const { return m_user; }
    void setUser(const QString& sUserName);
    // Get/Set the password for logging into the FTP server.
    QString Password() const { return m_password; }
    void setPassword(const QString& sPassword);
    // Change Remote Directory.
    QString Directory() const { return m_directory; }
    void setDirectory(const QString& sDirectory);

    // Are we connected to an FTP server ? (True/False)
    bool Connected() const { return mlConnection != 0; }

    // Logs in to the server. Held connection: Reconnect false keeps it and
    // returns true; Reconnect true closes it first. Non-empty arguments
    // replace the stored host, user and password. Any failure returns false.
    bool Connect(const QString& Host = QString(), const QString& User = QString(),
                 const QString& Password = QString(), bool PassiveMode = true, qint32 ServeurPort = 21,
                 bool Reconnect = false);
    // Disconnect from the remote FTP server.
    bool Disconnect();

    // Lists a remote folder (the current one when Directory is empty) into
    // list, filtered, or, without a list, appends every entry to the listing cache.
    // Returns the list's count, or the cache's upper bound without a list.
    int GetDirectoryList(const QString& Directory, const QString& FilterString, ListControl list,
                         bool afficheGZ, bool NoClear, bool OnlyOne);

    // Download a file from the FTP Server.
    bool GetFile(const QString& ServerFileAndPath, const QString& DestinationFileAndPath, qint32 TransferType);
    // True when a search for file on the connection finds an entry.
    bool isFileExist(const QString& file);
    // Upload a file to the FTP server.
    bool PutFile(const QString& LocalFileAndPath, const QString& ServerFileAndPath, qint32 TransferType);
    // Rename a file on the FTP server.
    bool RenameFile(const QString& ExistingName, const QString& NewName);
    // Delete a file from the FTP server.
    bool DeleteFile(const QString& ExistingName);
    // Makes sDir ("\" read as "/") the server's current folder.
    bool RemoteChDir(const QString& sDir);

    // The entry of one remote file (name, size, times), all zero when the
    // server has none or on any failure.
    DirEntry FindFile(const QString& remotePath);

    // Connect and stall time-outs of later requests, in seconds.
    void setTimeouts(int connectSeconds, int stallSeconds);

private:
    InternetResult run(InternetRequest request);
    QByteArray urlOf(const QString& remotePath, bool folder) const;
    QString resolve(const QString& remotePath) const;
    QString absolutePath(const QString& remotePath) const;
    QList<DirEntry> listCurrentFolder(bool* ok);

    QList<DirEntry>& m_listingCache;
    qint32 m_lastHandle = 0; // the handle of the last connection made
    std::unique_ptr<InternetSession> m_session;
    QString m_host;
    QString m_user;
    QString m_password;
    QString m_directory;
    quint16 m_port = 21;
    QByteArray m_urlBase; // "ftp://host:port/" of the connection
    QString m_cwd;        // the current folder: "" (the login folder), "a/b", or "/a/b"
    QString m_entryPath;  // the login folder as the server names it
};
