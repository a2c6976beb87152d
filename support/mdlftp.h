#pragma once
// The statistics-file transfer of the statistics programs (StatTransfer): the
// connection values each program sets at start-up, the cached remote listing, making sure
// the statistics server can be used (over FTP through cFTP, or over HTTP
// through StatHttpComponent), listing remote folders into a list or into the
// cache, the day chooser, and bringing one remote file into its local copy in
// the per-server cache folder.
//
// Remote times are the server's clock; they are used as local time on this
// side: a local copy is stamped with the listed time taken as local time, and
// is fetched again only when its time differs from the listed one to the
// minute.

#include "support/direntry.h"
#include "support/listcontrol.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class cFTP;
class StatHttpComponent;

// The connection values. All are texts except httpMode and the time-outs.
struct TransferSettingsType {
    QString ftpHost;       // also the server named by ConnectOrEnd's message
    QString ftpPort;       // a decimal number
    QString passiveMode;   // passive FTP when it reads as the number 1
    QString ftpUser;
    QString ftpPassword;
    bool httpMode = false; // every listing and download through the HTTP component
    QString httpSwitch;    // how the server is reached: "1" HTTP, "0" FTP, empty: decided by a test
    QString httpHost;
    QString httpPort;
    QString httpUser;
    QString httpPassword;
    QString proxyAddress;  // no proxy when address or port is empty
    QString proxyPort;
    QString proxyUser;
    QString proxyPassword;
    QString gatewayAddress; // a gateway used instead of the HTTP account; not used when either is empty
    QString gatewayPort;
    // The gateway account's password; empty: the setting [NET] "Gateway_pass"
    // of the transfer's settings file (GatewayPasswordSetting).
    QString gatewayPassword;

    int connectTimeoutSeconds = 15; // waiting for a server to answer a connection
    int stallTimeoutSeconds = 60;   // a request with no byte moving for this long fails
    int unpackTimeoutSeconds = 120; // the longest wait for gzip, and for a fetched file to become readable
};

// A remote folder as the cache keys it: "/" separators, no leading "/" or
// "./", a trailing "/" unless it is the top folder ("").
QString RemoteFolderKey(const QString& folder);

// The transfer of one program: its connection values, its cached remote
// listing and its server objects. Each program's start-up makes one and hands
// it to whatever lists or fetches remote files; a test makes its own.
class StatTransfer {
public:
    // configFile: the program's settings file, which gives the gateway
    // account's password when TransferSettings leaves it empty.
    explicit StatTransfer(QString configFile = QString());
    ~StatTransfer();
    StatTransfer(const StatTransfer&) = delete;
    StatTransfer& operator=(const StatTransfer&) = delete;

    QString configFile;
    TransferSettingsType TransferSettings;

    // The cached remote listing. DirEntries[i - 1] is element i: the routines
    // below number elements from 1, 0 meaning none. The transfer only appends
    // to it; entries of several folders and repeated listings accumulate, and
    // every search takes the first match.
    QList<DirEntry> DirEntries;

    // What ends the program when ConnectOrEnd fails (tests catch it here);
    // empty: the process ends at once.
    std::function<void()> programEnd;

    // Grows DirEntries by one all-zero element at its end.
    void AddDirEntry();

    // The 1-based index of the first element whose folder and name, trimmed,
    // make path (case ignored); 0 when none does.
    int FindDirEntry(const QString& path) const;

    // The server's objects, created on first need and kept with the transfer.
    cFTP* TransferFtp();                 // nullptr when the session cannot be opened
    StatHttpComponent* TransferHttp();

    // Makes the server usable: in HTTP mode passes the parameters and returns
    // true; over FTP connects (reconnect: close a held connection first).
    bool EnsureConnection(bool reconnect);

    // EnsureConnection(false); when it fails, the message "Error Connect FTP"
    // titled "Error FTP [" + server + "]", and false. The program goes on.
    bool ConnectOrWarn();

    // The message of a server that cannot be reached: "Error Connect FTP"
    // titled "Error FTP [" + server + "]", with the exclamation icon.
    void WarnUnreachable(const QString& server);

    // ConnectOrWarn, and the end of the program when it fails.
    void ConnectOrEnd();

    // Ends the program at once (through programEnd when it is set).
    void EndProgram();

    // Lists a remote folder into list (filtered) or, without a list, into the
    // cache; 0 when the server cannot be used.
    int ListRemoteFolder(const QString& directory, const QString& filter, ListControl list, bool showGz,
                         bool noClear, bool onlyOne);
    int ListFolder(const QString& directory, const QString& filter, ListControl list, bool showGz);
    // Appends every entry of a remote folder to the cache.
    void LoadRemoteFolder(const QString& directory);

    // One remote file's entry, searched on the server; all zero when none.
    DirEntry FindRemoteFile(const QString& remotePath);

    // Brings the remote file remoteFile (relative to the server's top folder,
    // such as "appel/2024_01_05.lgn") into localPath, unless force is false
    // and the local copy already carries the remote time to the minute. With
    // tryGz, a ".gz" twin is fetched instead and unpacked when gzip is in the
    // program folder; a twin that was downloaded but does not unpack gives
    // way to the plain file. The local copy is stamped with the remote time.
    // Reports nothing: the caller looks at the local file.
    void GetFileIfNewer(const QString& remoteFile, const QString& localPath, bool force, bool tryGz);

    // GetFileIfNewer, not forced, the ".gz" twin first: how the viewers bring
    // a day file up to date before reading it. The transfer outlives it.
    std::function<void(const QString& remoteFile, const QString& localPath)> dayFileFetch();

    // The cache folder of the current server: baseFolder followed by the
    // identity that the first line of the server's "ifconfig.txt" gives, or
    // "NoAddrMac". The identity keeps only letters, digits, ".", "_" and "-",
    // and is never "." or "..", so the folder always lies inside baseFolder.
    QString GetServerIdFolder(const QString& baseFolder);

    // Over HTTP (passerelle.cpp): passes proxy, server and account to the
    // HTTP component: the gateway with the account "report" when gateway
    // address and port are both set, else the HTTP server and account.
    void SetHttpParameters();

    // Lists a remote folder over HTTP into list (filtered; cleared first
    // unless noClear, also when the folder is empty) or, without a list, into
    // the cache. Returns the list's count; without a list the cache's upper
    // bound, or 0 when nothing was added.
    int HttpGetDirectoryList(const QString& directory, const QString& filter, ListControl list, bool showGz,
                             bool noClear, bool onlyOne);

    // The entry of one remote file over HTTP, all zero when the listing of
    // its folder does not name it.
    DirEntry HttpFindFile(const QString& remotePath);

private:
    enum class Fetch { Kept, Fetched, Failed, NotUnpacked };
    DirEntry lookUp(const QString& remotePath);
    // Brings one remote file found as entry into localPath unless the local
    // copy carries its time; with gzip (the tool's path), the file is a ".gz"
    // twin, downloaded beside localPath and unpacked into it.
    Fetch bringIn(const DirEntry& entry, const QString& remoteName, const QString& localPath, bool force,
                  const QString& gzip);
    bool unpack(const QString& gzip, const QString& localPath) const;
    bool waitUntilReadable(const QString& path) const;

    std::unique_ptr<cFTP> m_ftp;
    std::unique_ptr<StatHttpComponent> m_http;
};

// The file's extension (from its last "." with the dot) equals filter, or
// filter is "*.*", or the extension is ".gz" and showGz holds. Case counts; a
// name without "." never matches.
bool MatchFilter(const QString& fileName, const QString& filter, bool showGz);

// Reduces a chooser of day files ("yyyy_mm_dd" plus an extension) to one
// item per day, "yyyy/mm/dd", in the order of each day's first file.
void KeepDateItems(ListControl list);
// An item equals text, case ignored.
bool ListContains(ListControl list, const QString& text);
