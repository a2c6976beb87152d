#pragma once
// The statistics manager's state: what its start-up decides and every window
// of the manager reads. The connection values the transfer routines read are
// the support library's TransferSettings; the language file's text is the
// support library's language state (GetUiText).

#include <QString>
#include <QtGlobal>

struct ManagerSettings {
    QString configFile;    // the per-user "config.ini"
    QString language;      // as read; "0" after the fallback to language file 00
    QString languageFile;
    QString helpFile;      // the program's help file, whether it exists or not
    QString dataFolder;    // local statistics folder; empty whenever a server address is set
    QString logoFolder;    // folder of the windows' pictures
    QString configButton;  // switch of the main menu's configuration button
    int helpAvailable = 0; // 1 when helpFile exists
    QString tempFolder;    // the per-user vendor folder's "Temp"
    QString serverSection; // "$IP$" + server address: the store's section of this server
    QString enteredAddress; // what the address dialog returned; empty when cancelled
    bool localMode = false; // the address dialog was cancelled at start-up
    QString httpHost;
    qint32 httpPort = 443;
    QString proxyAddress;
    qint32 proxyPort = 0;
    QString proxyUser;
    QString proxyPassword;
    qint32 httpTimeout = 0; // read and written to the parameter dump only
    bool useProxy = false;  // a proxy address and a proxy port other than 0
};
