#pragma once
// The statistics programs' settings file "config.ini": one per user, in
// "STAT" of the per-user vendor folder, seeded from the "config.ini" beside
// the programs. Its keys and their defaults are listed here once; the
// programs read them with the private-profile rules of ReadConfigValue (at
// most 199 characters, an empty value counting as absent).
//
// Written only by the statistics manager: its start-up ([NET] "Server_name"
// from the address dialog), its configuration window ([CONFIG] "Path",
// [NET] "Server_name", [CONFIG] "Langue") and its address dialog
// ([CONFIG] "Langue").

#include <QString>

namespace StatConfig {

struct Key {
    const char* section;
    const char* key;
    const char* defaultValue;
};

// Local statistics folder, holding the "trace" sub-folders of the day files
// when no server is used (manager, print program in local mode).
inline constexpr Key Path{"CONFIG", "Path", "c:\\temp"};
// Folder of the windows' pictures; the default is the program folder.
inline constexpr Key PathLogo{"CONFIG", "Path_logo", ""};
// Language number: "ihm_lg" + NN + ".txt", "Sta_Hp" + NN + ".chm".
inline constexpr Key Langue{"CONFIG", "Langue", "0"};
// Working folder of the print program for fetched files.
inline constexpr Key PathTemp{"CONFIG", "Path_temp", "c:\\temp"};
// Statistics server address; empty: the local folder.
inline constexpr Key ServerName{"NET", "Server_name", ""};
inline constexpr Key ServerUser{"NET", "Server_user", "voc_kgj_ywdc"};
// Empty: the gateway account's password (GatewayPasswordSetting).
inline constexpr Key ServerPass{"NET", "Server_pass", ""};
inline constexpr Key ServerPftp{"NET", "Server_pftp", "21"};
inline constexpr Key ServerPhttp{"NET", "Server_phttp", "443"};
inline constexpr Key ServerProxyUser{"NET", "Server_proxy_user", ""};
inline constexpr Key ServerProxyPass{"NET", "Server_proxy_pass", ""};
inline constexpr Key HttpTimeout{"NET", "Http_timeout", "0"};
inline constexpr Key PassifMode{"NET", "Passif_mode", "0"};
// The HTTP port the manager takes after a start-up FTP connection succeeded
// with no HTTP port set, and after its configuration window's FTP test
// succeeded; and the one its configuration window takes after that test failed.
inline constexpr Key ForcedHttpPort{"NET", "Forced_http_port", "8892"};
inline constexpr Key FallbackHttpPort{"NET", "Fallback_http_port", "443"};
// "1" shows the main menu's configuration button.
inline constexpr Key BtConfig{"STAT", "Bt_config", "0"};
// "1": the groups viewer's percentages leave out calls that came while the group was closed.
inline constexpr Key AppelFermeture{"STAT", "Appel_Fermeture", "0"};
// "1" shows the print scheduler's button that ends it.
inline constexpr Key HorlaneKill{"HORLANE", "Kill", "0"};

// The key's value in the settings file configFile, its default when absent or empty.
QString read(const QString& configFile, const Key& key);
// The same with another default.
QString read(const QString& configFile, const Key& key, const QString& defaultValue);

// A folder setting as a folder of this system. The Windows default "c:\temp"
// (any case, either separator, trailing separators) stands for the per-user
// vendor folder's "Temp", created private when missing; any other value is
// the folder it names.
QString folderOf(const QString& value);

// True for a settings file in the user's own vendor folder. The programs
// write only there: the program folder's "config.ini", which serves when no
// per-user folder can be used, is every user's and is only read.
bool IsUserSettingsFile(const QString& path);

// [CONFIG] "Path" as a folder.
QString LocalDataFolder(const QString& configFile);

// The two port settings above as numbers; a value that is no port gives the default.
int ForcedHttpPortSetting(const QString& configFile);
int FallbackHttpPortSetting(const QString& configFile);

// A whole number in a settings or switch text (blanks around it allowed), or fallback.
qint32 numberOr(const QString& text, qint32 fallback);

} // namespace StatConfig
