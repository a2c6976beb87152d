#pragma once
// The statistics manager's state: what its start-up decides and every window
// of the manager reads, with the loaded language file (GetUiText) and the
// program's transfer (its connection values, cached listing and server
// objects).

#include "statmanager/common/passwordprompt.h"

#include "support/mdlftp.h"
#include "support/mdllangues.h"

#include <QString>
#include <QtGlobal>

#include <memory>

struct ManagerSettings {
    QString configFile;    // the per-user "config.ini"
    QString language;      // as read; "0" after the fallback to language file 00
    QString languageFile;
    LanguageFile texts;    // the loaded language file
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

    // The transfer of the program, made with its settings; start-up fills its
    // connection values afresh.
    std::shared_ptr<StatTransfer> transfer = std::make_shared<StatTransfer>();

    // What asks for the administrator password when the server wants one:
    // the prompt window while empty.
    PasswordPrompt passwordPrompt;
};
