#pragma once
// The start-up of the lines viewer, before its window: the per-user settings
// file, the FTP account it names, the viewer command line, the language and
// help files, and the two axis titles of the occupation charts. What it reads
// is kept in the one LinesProgram that the program owns and its window uses.

#include "support/mdlftp.h"
#include "support/mdllangues.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct LinesProgram {
    QString configFile;   // the per-user "config.ini"
    LanguageFile languageFile;
    QString language;     // the language number in use ("0" when its file is missing)
    QString windowTag;    // the close's handshake tag; empty: the viewer ends at once
    QString dataFolder;   // local mode's data folder (GTV)
    QString tempFolder;   // the manager's temporary folder (TEMP); the load makes it the work folder
    QString helpFile;
    QString HoursTitle;   // [Commun] Heures, upper case: the day charts' axis
    QString DaysTitle;    // [Commun] Jours, upper case: the period charts' axis
    StatTransfer transfer; // the connection values, the remote listing and the server

    bool serverMode() const { return !transfer.TransferSettings.ftpHost.isEmpty(); }
    // The text of section and key in the program's language file.
    QString text(const QString& section, const QString& key) const;
};

// The steps of the start-up up to the splash, into program (afresh but for
// its transfer's end hook). arguments are the program's arguments without
// its name.
void StartLinesViewer(LinesProgram& program, const QStringList& arguments,
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
