/*
 * Fills the AgentProgram that the rest of the run reads. First the shared start of
 * ViewerSide::startProgram, then the six unit texts from the language file; some are upper-cased
 * and the two labels get a colon suffix. serverMode reads the transfer's FTP host, so it only
 * means something once the start has filled the connection values.
 */
#include "agentstart.h"

#include "support/mdlftp.h"
#include "support/mdllangues.h"
#include "support/procedur.h"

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
    // The slice assignment replaces only the ProgramStart base. The transfer made with the
    // program, which startProgram fills, stays the same object.
    static_cast<ViewerSide::ProgramStart&>(program) = ViewerSide::startProgram(arguments, *program.transfer, environment);

    AgentUnitTexts& u = program.units;
    u.days = program.text(QStringLiteral("Commun"), QStringLiteral("Jours")).toUpper();
    u.hours = program.text(QStringLiteral("Commun"), QStringLiteral("Heures")).toUpper();
    u.minutes = program.text(QStringLiteral("Commun"), QStringLiteral("Minutes"));
    u.seconds = program.text(QStringLiteral("Commun"), QStringLiteral("Secondes"));
    u.agentLabel = withSuffix(program.text(QStringLiteral("Stat_agt"), QStringLiteral("L3")).toUpper(), " :");
    u.groupLabel = withSuffix(program.text(QStringLiteral("Stat"), QStringLiteral("L0")).toUpper(), ":");
    return program;
}
