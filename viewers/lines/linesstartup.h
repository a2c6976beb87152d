#pragma once
// The start-up of the lines viewer, before its window: the per-user settings
// file, the FTP account it names, the viewer command line, the language and
// help files, and the two axis titles of the occupation charts. What it reads
// is kept in one LinesProgram value that the window takes.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct LinesProgram {
    QString language;   // the language number in use ("0" when its file is missing)
    QString windowTag;  // the close's handshake tag; empty: the viewer ends at once
    QString dataFolder; // local mode's data folder (GTV)
    QString tempFolder; // the manager's temporary folder (TEMP); the load makes it the work folder
    QString helpFile;
    QString HoursTitle; // [Commun] Heures, upper case: the day charts' axis
    QString DaysTitle;  // [Commun] Jours, upper case: the period charts' axis
};

// Steps of the start-up up to the splash: fills TransferSettings, the
// settings-file path and the language texts of the program, and returns the
// rest. arguments are the program's arguments without its name.
LinesProgram StartLinesViewer(const QStringList& arguments,
                              const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
