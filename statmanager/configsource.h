#pragma once
// What the configuration window decides about the manager's data source,
// apart from its controls: the source line, which option a stored source
// opens on, where the folder tree starts, the TRACE folder rule, the server
// test of Apply and what OK writes to the settings file.

#include "statmanager/common/managersettings.h"

#include <QString>

namespace ConfigSource {

// The three sources, in the order of the window's options.
enum class Kind { LocalFolder = 0, Share = 1, Server = 2 };

// The text of the source line: two blanks and the source.
QString SourceLine(const QString& source);

// The source line of the source in force: the server address, else the
// data folder in small letters followed by "/trace", else empty.
QString CurrentSourceLine(const ManagerSettings& settings);

// A folder on a network share: it begins with two separators ("//" or
// "\\"), or it lies on a network file system.
bool IsShareFolder(const QString& folder);

// The option the source in force opens on.
Kind CurrentKind(const ManagerSettings& settings);

// A folder whose last part is "trace" in any letter case.
bool IsTraceFolder(const QString& path);

// Where the tree of the local-folder option starts: the data folder's
// "trace" when it exists; without a data folder, the working folder's
// "bin/trace" when it exists (the local copies of a server's files); else
// the program folder. Folders are found whatever the letter case of "trace".
QString LocalStartFolder(const ManagerSettings& settings, const QString& workingFolder);

// A folder's "trace" (or "bin/trace" below it), found without regard to
// letter case; empty when none exists.
QString TraceFolderIn(const QString& folder, bool underBin);

// Apply on the server option, steps 2 to 5: the address (blanks around it
// dropped) becomes the server, tried over FTP (reconnecting); when that
// fails, over HTTP with the password prompt, whose cancel ends the program.
// httpPort becomes the forced port after an FTP success, the fallback port
// after a failure; httpHost and serverSection follow the address.
void UseServer(ManagerSettings& settings, const QString& typedAddress);

// What Apply last confirmed.
struct Applied {
    Kind kind = Kind::LocalFolder;
    QString folder;  // the highlighted TRACE folder, as it was (folder options)
    QString address; // the server box's text as typed (server option)
};

// OK with a source line that differs from the one at loading: the applied
// source becomes the one in force and is written as [CONFIG] "Path" then
// [NET] "Server_name" (an empty value as the key with nothing after "=").
// A folder source is the applied folder without its "trace" part, and the
// automatic-printing store's key becomes "$IP$" alone. With
// serverRetest (the server box edited after the last Apply), steps 3 to 5
// of Apply run again for the stored address.
void StoreSource(ManagerSettings& settings, const Applied& applied, bool serverRetest);

} // namespace ConfigSource
