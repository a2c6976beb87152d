#pragma once
// Start-up of the groups viewer (Démarrage): the per-user settings file, the
// FTP account, the closure option, the viewer command line, the language and
// help files and the texts the charts and the status bar take. The program
// value it fills lives for the whole run; the window and the close read it.

#include "viewers/common/viewerside.h"

#include "support/mdlftp.h"
#include "support/mdllangues.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

// The settings file, the command line's values, the language and help files
// (ViewerSide::ProgramStart), and what the groups viewer adds.
struct GroupsProgram : ViewerSide::ProgramStart {
    QString ClosureOption; // [STAT] "Appel_Fermeture"
    // The connection values, the cached listing and the server's objects.
    std::unique_ptr<StatTransfer> transfer = std::make_unique<StatTransfer>();

    QString DayAxisTitle;    // [Commun] Heures, upper case
    QString PeriodAxisTitle; // [Commun] Jours, upper case
    QString SecondsUnitText; // [Commun] Secondes
    QString GroupLabelText;  // [Stat] L0, upper case, then ": "

    // The viewer works on a server when the FTP host is not empty.
    bool serverMode() const;
    // A text of the language file ("*" when missing).
    QString text(const QString& section, const QString& key) const;
};

// Reads the settings file, the command line (arguments without the program
// name) into the transfer's connection values, loads the language file and
// reads the texts.
GroupsProgram StartGroupsViewer(const QStringList& arguments,
                                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
