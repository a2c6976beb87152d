#include "viewers/lines/linesstartup.h"

#include "viewers/common/viewerside.h"

#include "statmanager/languagechoice.h"

#include "support/mdlftp.h"
#include "support/mdlgetrep.h"
#include "support/mdllangues.h"
#include "support/passerelle.h"
#include "support/procedur.h"

#include <QFileInfo>

LinesProgram StartLinesViewer(const QStringList& arguments, const QProcessEnvironment& environment)
{
    LinesProgram program;
    ConfigFilePath = GetUserFilePath(QStringLiteral("config.ini"), QStringLiteral("STAT"), AddBackslash(GetAppFolder()),
                                     GetAppDataFolder() + QStringLiteral("Q.R.N/"), true);

    TransferSettings = TransferSettingsType();
    TransferSettings.ftpUser = ReadConfigValue(QStringLiteral("NET"), QStringLiteral("Server_user"),
                                               QStringLiteral("voc_kgj_ywdc"));
    TransferSettings.ftpPassword = ReadConfigValue(QStringLiteral("NET"), QStringLiteral("Server_pass"),
                                                   GatewayPasswordSetting());

    const ViewerSide::StartValues start = ViewerSide::readCommandLine(arguments, TransferSettings, environment);
    program.windowTag = start.windowTag;
    program.dataFolder = start.dataFolder;
    program.tempFolder = start.tempFolder;

    program.language = start.language;
    QString languageFile = LanguageFileOf(program.language);
    if (LanguageDigits(program.language).isEmpty() || !QFileInfo(languageFile).isFile()) {
        program.language = QStringLiteral("0");
        languageFile = LanguageFileOf(program.language);
    }
    LoadLanguageFile(languageFile);

    program.helpFile = HelpFileOf(program.language);
    if (!QFileInfo(program.helpFile).isFile())
        program.helpFile = HelpFileOf(QStringLiteral("0"));

    program.DaysTitle = GetUiText(QStringLiteral("Commun"), QStringLiteral("Jours")).toUpper();
    program.HoursTitle = GetUiText(QStringLiteral("Commun"), QStringLiteral("Heures")).toUpper();
    return program;
}
