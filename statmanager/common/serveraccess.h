#pragma once
// Reaching the statistics server from the manager and the programs that share
// its routines: the settings section of a server, dropping the cached remote
// listing, listings that let ".gz" twins through, and the HTTP access test
// with its administrator password prompt. (The FTP connect-or-warn routine,
// ConnectOrWarn, is the transfer's own.)

#include "statmanager/common/passwordprompt.h"

#include "support/listcontrol.h"

class StatTransfer;
struct LanguageFile;

#include <QString>

// "$IP$" followed by the server address: the per-user store's section of one
// statistics server.
QString IpSectionName(const QString& serverAddress);

// Drops the cached remote listing: DirEntries holds one empty element.
void ResetDirEntries(StatTransfer& transfer);

// ListRemoteFolder with every ".gz" name passing the filter too.
int ListFolderWithGz(StatTransfer& transfer, const QString& directory, const QString& filter, ListControl list,
                     bool noClear, bool onlyOne);

enum class HttpAccess {
    Granted,   // the server answered a listing of its top folder
    Refused,     // the listing failed, or no password to try
    Unreachable, // no server answered (refused, no route, timed out)
    Cancelled,   // the user cancelled the password prompt
};

// The HTTP access test. Turns HTTP mode on (switch text "1"), then lists the
// server's top folder with the HTTP user and password when both are set; on a
// failure, and with askPassword, the user becomes "administrator" and the
// password prompt asks for the password, until a listing succeeds or the user
// cancels (the password is then "-1"). An empty password is never sent. The
// prompt's texts come from language; prompt answers it (empty: the window).
// When the HTTP component tells that no server answered (before the first
// prompt, a listing with the values as they are finds out), the loop ends
// without a prompt: with askPassword, the transfer's unreachable-server
// warning shows (WarnUnreachable).
HttpAccess TestHttpAccess(StatTransfer& transfer, const LanguageFile& language, bool askPassword,
                          const PasswordPrompt& prompt = {});

// TestHttpAccess as a yes or no; a cancel with endOnCancel ends the program
// (the transfer's EndProgram).
bool CheckHttpAccess(StatTransfer& transfer, const LanguageFile& language, bool endOnCancel, bool askPassword,
                     const PasswordPrompt& prompt = {});
