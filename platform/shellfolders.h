#pragma once
// Stand-in for the registry values that are not program settings, and for
// the folders the system keeps per user: the "AppData" shell folder is
// $APPDATA when set, else the XDG data home; the program folder is the
// folder of the running program.

#include <QString>

namespace ShellFolders {

// The user's application-data folder, created when missing, without a
// trailing separator.
QString appData();

// The folder of the running program, without a trailing separator; tests
// point it elsewhere through the platform state (platformstate.h).
QString programFolder();

// Per-user data (customer names, numbers, journals, settings) is kept from
// other users: the folders the suite creates are readable by the user alone
// (0700), and so are the files it seeds (0600). Existing folders and files
// keep their permissions.
// Creates folder (one level) when missing; true when it exists afterwards.
bool makePrivateFolder(const QString& folder);
// Creates folder and every missing parent; true when it exists afterwards.
bool makePrivatePath(const QString& folder);
// A file the suite has just created or copied: readable by the user alone.
bool restrictToOwner(const QString& file);

} // namespace ShellFolders

// Registry roots, as the programs name them.
enum class RegistryHive { ClassesRoot, CurrentUser, LocalMachine, Users };

// One string value of the registry, as far as this system keeps one: the
// "AppData" value of the user's shell folders, and the .NET install root,
// which is present because the HTTP layer is built in. Anything else is absent
// (empty text).
QString RegistryStringValue(RegistryHive hive, const QString& subKey, const QString& valueName);
