#include "viewers/lines/linesstartup.h"

#include "viewers/common/viewerside.h"

#include "statmanager/languagechoice.h"

#include "support/procedur.h"

#include <QFileInfo>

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

    program.language = start.language;
    QString languageFile = LanguageFileOf(program.language);
    if (LanguageDigits(program.language).isEmpty() || !QFileInfo(languageFile).isFile()) {
        program.language = QStringLiteral("0");
        languageFile = LanguageFileOf(program.language);
    }
    program.languageFile = LoadLanguageFile(languageFile);

    program.helpFile = HelpFileOf(program.language);
    if (!QFileInfo(program.helpFile).isFile())
        program.helpFile = HelpFileOf(QStringLiteral("0"));

    program.DaysTitle = GetUiText(program.languageFile, QStringLiteral("Commun"), QStringLiteral("Jours")).toUpper();
    program.HoursTitle = GetUiText(program.languageFile, QStringLiteral("Commun"), QStringLiteral("Heures")).toUpper();
}
