/*
 * Fills the LinesProgram from the settings, the command line and the environment. It then chooses
 * the language and loads that language's text file and help file. Last, it reads the two axis
 * titles from the loaded language file, so this step must come after the language load.
 */
#include "viewers/lines/linesstartup.h"

#include "viewers/common/viewerside.h"

#include "support/procedur.h"

QString LinesProgram::text(const QString& section, const QString& key) const
{
    return GetUiText(languageFile, section, key);
}

void StartLinesViewer(LinesProgram& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    const ViewerSide::StartValues start
        = ViewerSide::readSettingsAndCommandLine(arguments, program.transfer, environment);
    program.configFile = program.transfer.configFile;
    program.windowTag = start.windowTag;
    program.dataFolder = start.dataFolder;
    program.tempFolder = start.tempFolder;

    const ViewerSide::LanguageChoice language = ViewerSide::chooseLanguage(start.language);
    // The language number is kept as text.
    program.language = QString::number(language.number);
    program.languageFile = LoadLanguageFile(language.languageFile);
    program.helpFile = language.helpFile;

    // Both titles are stored in upper case.
    program.DaysTitle = GetUiText(program.languageFile, QStringLiteral("Commun"), QStringLiteral("Jours")).toUpper();
    program.HoursTitle = GetUiText(program.languageFile, QStringLiteral("Commun"), QStringLiteral("Heures")).toUpper();
}
