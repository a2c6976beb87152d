#include "groupsstart.h"

#include "statmanager/languagechoice.h"
#include "statmanager/statconfig.h"

#include "support/mdlgetrep.h"
#include "support/passerelle.h"
#include "support/procedur.h"

#include <QFileInfo>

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
    program.configFile = GetUserFilePath(QStringLiteral("config.ini"), QStringLiteral("STAT"),
                                         GetAppFolder() + QLatin1Char('/'),
                                         GetAppDataFolder() + QStringLiteral("Q.R.N/"), true);
    program.transfer->configFile = program.configFile;

    TransferSettingsType& transfer = program.transfer->TransferSettings;
    transfer.ftpUser = StatConfig::read(program.configFile, StatConfig::ServerUser);
    transfer.ftpPassword = StatConfig::read(program.configFile, StatConfig::ServerPass);
    if (transfer.ftpPassword.isEmpty())
        transfer.ftpPassword = GatewayPasswordSetting(program.configFile);
    program.ClosureOption = StatConfig::read(program.configFile, StatConfig::AppelFermeture);

    program.start = ViewerSide::readCommandLine(arguments, transfer, environment);

    program.language = StatConfig::numberOr(program.start.language, 0);
    program.languageFile = LanguageFileOf(QString::number(program.language));
    if (!QFileInfo(program.languageFile).isFile()) {
        program.language = 0;
        program.languageFile = LanguageFileOf(QStringLiteral("0"));
    }
    program.texts = LoadLanguageFile(program.languageFile);
    program.helpFile = HelpFileOf(QString::number(program.language));
    if (!QFileInfo(program.helpFile).isFile())
        program.helpFile = HelpFileOf(QStringLiteral("0"));

    program.PeriodAxisTitle = program.text(QStringLiteral("Commun"), QStringLiteral("Jours")).toUpper();
    program.DayAxisTitle = program.text(QStringLiteral("Commun"), QStringLiteral("Heures")).toUpper();
    program.SecondsUnitText = program.text(QStringLiteral("Commun"), QStringLiteral("Secondes"));
    program.GroupLabelText = program.text(QStringLiteral("Stat"), QStringLiteral("L0")).toUpper() + QStringLiteral(": ");
    return program;
}
