#include "agentstart.h"

#include "statmanager/languagechoice.h"
#include "statmanager/statconfig.h"

#include "support/mdlftp.h"
#include "support/mdlgetrep.h"
#include "support/mdllangues.h"
#include "support/passerelle.h"
#include "support/procedur.h"

#include <QFileInfo>

namespace {

QString withSuffix(const QString& text, const char* suffix)
{
    return text + QLatin1String(suffix);
}

} // namespace

bool AgentProgram::serverMode() const
{
    return !transfer->TransferSettings.ftpHost.isEmpty();
}

QString AgentProgram::text(const QString& section, const QString& key) const
{
    return GetUiText(texts, section, key);
}

AgentProgram StartAgentsViewer(const QStringList& arguments, const QProcessEnvironment& environment)
{
    AgentProgram program;
    program.start = ViewerSide::readSettingsAndCommandLine(arguments, *program.transfer, environment);
    program.configFile = program.transfer->configFile;

    // The language on at least two digits; its file, else language 00.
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

    AgentUnitTexts& u = program.units;
    u.days = program.text(QStringLiteral("Commun"), QStringLiteral("Jours")).toUpper();
    u.hours = program.text(QStringLiteral("Commun"), QStringLiteral("Heures")).toUpper();
    u.minutes = program.text(QStringLiteral("Commun"), QStringLiteral("Minutes"));
    u.seconds = program.text(QStringLiteral("Commun"), QStringLiteral("Secondes"));
    u.agentLabel = withSuffix(program.text(QStringLiteral("Stat_agt"), QStringLiteral("L3")).toUpper(), " :");
    u.groupLabel = withSuffix(program.text(QStringLiteral("Stat"), QStringLiteral("L0")).toUpper(), ":");
    return program;
}
