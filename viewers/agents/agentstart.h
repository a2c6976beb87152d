#pragma once
// Start-up of the agents viewer (Démarrage): the per-user settings file, the
// FTP account, the viewer command line, the language and help files and the
// unit texts the window shows. The program object it fills lives for the
// whole run; the window and the close read it.

#include "viewers/common/viewerside.h"

#include "support/mdlftp.h"
#include "support/mdllangues.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

// The six unit texts.
struct AgentUnitTexts {
    QString days;       // [Commun] Jours, upper case
    QString hours;      // [Commun] Heures, upper case
    QString minutes;    // [Commun] Minutes
    QString seconds;    // [Commun] Secondes
    QString agentLabel; // [Stat_agt] L3, upper case, then " :"
    QString groupLabel; // [Stat] L0, upper case, then ":"
};

// What the start-up sets for the rest of the run.
// The settings file, the command line's values, the language and help files
// (ViewerSide::ProgramStart), and what the agents viewer adds.
struct AgentProgram : ViewerSide::ProgramStart {
    // The connection values, the cached listing and the server's objects.
    std::unique_ptr<StatTransfer> transfer = std::make_unique<StatTransfer>();
    AgentUnitTexts units;

    // The viewer works on a server when the FTP host is not empty.
    bool serverMode() const;
    // A text of the language file ("*" when missing).
    QString text(const QString& section, const QString& key) const;
};

// Reads the settings file, the command line (arguments without the program
// name) into the transfer's connection values, loads the language file and
// reads the unit texts.
AgentProgram StartAgentsViewer(const QStringList& arguments,
                               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
