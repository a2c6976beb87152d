#pragma once
// What the print program needs of the statistics server in use, kept for it
// in "Sentamir\IP", and the start of the print scheduler with its log-on
// start.

#include <QString>

struct TransferSettingsType;

namespace AutoPrint {

inline const QString ConnectionApplication = QStringLiteral("Sentamir\\IP");

enum class ConnectionSaved {
    Saved,
    // The HTTP password has a character outside the ANSI code page: "Pass"
    // was written empty, and the user is to be told.
    PasswordNotScrambled,
    Failed, // a write did not go through
};

// Writes "Addr", "isHTTP", "Port", "Passif_mode", "User" and "Pass" (the
// scrambled HTTP password) into the section serverSection (IpSectionName of
// the server address) of "Sentamir\IP". "Port" is httpPort in HTTP mode, the
// FTP port text otherwise; the password is scrambled with scramblerKey
// (ScramblerKey of the settings file). Runs inside the caller's transaction.
ConnectionSaved SavePrintConnection(const QString& serverSection, const TransferSettingsType& transfer, int httpPort,
                                    const QString& scramblerKey);

// The log-on start of the scheduler: "KelvoTime", after the Run value that
// names it, with the file "KelvoTime.desktop" in the user's autostart folder.
inline const QString AutostartName = QStringLiteral("KelvoTime");

// The scheduler program: Horlane in the program folder.
QString schedulerPath();

// Starts the scheduler without arguments when it exists, and then writes its
// log-on start. True when a process was started. Run it after the store's
// transaction has committed: the scheduler ends at once when it reads no
// "Val_Imp" "True". The manager never stops the scheduler and never removes
// the log-on start.
bool StartScheduler();

// Writes (or replaces) the autostart entry whose Exec is schedulerPath().
// False when it cannot be written.
bool SetSchedulerAutostart();

// The autostart entry's file: $XDG_CONFIG_HOME/autostart/KelvoTime.desktop.
QString schedulerAutostartPath();

} // namespace AutoPrint
