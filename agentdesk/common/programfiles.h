#pragma once
// The running program's own files as the shared routines see them: its
// settings file, the prefix of its language files, its per-user folder (where
// its debug log lies), the language loaded, and the trapped error pending.
// Each program's start-up fills one such value and hands it to the windows
// and the host window; nothing here names a program.

#include "support/mdllangues.h"

#include <QString>

// A trapped run-time error. A routine that traps a failure records it in
// Err; logErreur at the routine's end writes it to the debug log and clears it.
struct ErrObject {
    long number = 0;
    QString description;
    void set(long errorNumber, const QString& errorDescription)
    {
        number = errorNumber;
        description = errorDescription;
    }
    void clear()
    {
        number = 0;
        description.clear();
    }
};

// The loaded language (chargeLangue): its number and the support library's
// value of its file (path: cheminLangue, text: texteLangue, upper-case copy:
// texteLangueMaj).
struct LoadedLanguage {
    int langueCourante = 0;
    LanguageFile fichier;
};

struct ProgramFiles {
    // The per-user settings file ("tav.ini" for the desktop).
    QString cheminIni;
    // The language files' name before the number: "tav_lg" gives "tav_lg00.txt".
    QString languePrefixe;
    // The per-user folder below GetAppDataFolderEnv(), with a trailing
    // separator ("Q.R.N\TAV\"); the debug log lies there.
    QString sousDossier;
    // The settings file's section that names the control's ports.
    QString sectionPorts = QStringLiteral("VOICE_SERVER");

    LoadedLanguage langue;
    ErrObject Err;

    // GetAppDataFolderEnv() + sousDossier, in the platform's form.
    QString dossier() const;

    // Loads languePrefixe + n on two digits + ".txt" of the program folder.
    void chargeLangue(int n);
    // The text of key in section of the loaded language, "$CRLF$" turned into
    // CR LF and double quotes removed; "*" when missing.
    QString getTexte(const QString& key, const QString& section) const;
    // A value of the settings file (at most 254 characters); the default when absent.
    QString litIni(const QString& key, const QString& defaultValue, const QString& section) const;
    void ecritIni(const QString& key, const QString& value, const QString& section) const;

    // The debug log's path; creates the per-user folder's last level when missing.
    QString getFichierDebug() const;
    // Appends one dated line to the debug log; never fails.
    void ecritDebug(const QString& text) const;
    // Writes the pending error of Err with its context and clears it; nothing
    // when no error is pending.
    void logErreur(const QString& context);

    // A port of sectionPorts in the settings file; a value that is no port
    // leaves the default, and the debug log says which value was found and
    // which is used.
    qint32 portSetting(const QString& key, qint32 defaultPort) const;
};

// The debug log is deleted before a line is written when it is larger.
inline constexpr qint64 kDebugLogMaxBytes = 10'000'000;
