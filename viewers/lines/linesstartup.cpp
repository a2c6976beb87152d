#include "viewers/lines/linesstartup.h"

#include "viewers/common/viewerside.h"

#include "statmanager/languagechoice.h"

#include "support/mdlgetrep.h"
#include "support/passerelle.h"
#include "support/procedur.h"

#include <QFileInfo>

QString LinesProgram::text(const QString& section, const QString& key) const
{
    return GetUiText(languageFile, section, key);
}

void StartLinesViewer(LinesProgram& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    program.configFile = GetUserFilePath(QStringLiteral("config.ini"), QStringLiteral("STAT"),
                                         AddBackslash(GetAppFolder()), GetAppDataFolder() + QStringLiteral("Q.R.N/"),
                                         true);
    program.transfer.configFile = program.configFile;
    TransferSettingsType& t = program.transfer.TransferSettings;
    t = TransferSettingsType();
    t.ftpUser = ReadConfigValue(program.configFile, QStringLiteral("NET"), QStringLiteral("Server_user"),
                                QStringLiteral("voc_kgj_ywdc"));
    t.ftpPassword = ReadConfigValue(program.configFile, QStringLiteral("NET"), QStringLiteral("Server_pass"),
                                    GatewayPasswordSetting(program.configFile));

    const ViewerSide::StartValues start = ViewerSide::readCommandLine(arguments, t, environment);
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
