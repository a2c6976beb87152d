/*
 * Builds the groups viewer's program value. The shared start-up fills the base part and the
 * transfer's connection values, then the closure option is read from the config file and the chart
 * and status texts from the language file.
 */
#include "groupsstart.h"

#include "statmanager/common/statconfig.h"

#include "support/procedur.h"

bool GroupsProgram::serverMode() const
{
    return !transfer->TransferSettings.ftpHost.isEmpty();
}

QString GroupsProgram::text(const QString& section, const QString& key) const
{
    return GetUiText(texts, section, key);
}

GroupsProgram StartGroupsViewer(const QStringList& arguments, const QProcessEnvironment& environment)
{
    GroupsProgram program;
    // "Config.ini": file names ignore case there, so it is the shared config.ini.
    static_cast<ViewerSide::ProgramStart&>(program) = ViewerSide::startProgram(arguments, *program.transfer, environment);
    program.ClosureOption = StatConfig::read(program.configFile, StatConfig::AppelFermeture);

    program.PeriodAxisTitle = program.text(QStringLiteral("Commun"), QStringLiteral("Jours")).toUpper();
    program.DayAxisTitle = program.text(QStringLiteral("Commun"), QStringLiteral("Heures")).toUpper();
    program.SecondsUnitText = program.text(QStringLiteral("Commun"), QStringLiteral("Secondes"));
    program.GroupLabelText = program.text(QStringLiteral("Stat"), QStringLiteral("L0")).toUpper() + QStringLiteral(": ");
    return program;
}
