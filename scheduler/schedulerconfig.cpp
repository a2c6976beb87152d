/*
 * Reads what the scheduler needs at start-up: one value of the per-user config file, that file's
 * path, the kill-button switch and the language file picked by a number.
 */
#include "schedulerconfig.h"

#include "support/mdlgetrep.h"
#include "support/procedur.h"

#include "platform/twips.h"

#include <QFileInfo>

QString LitFileInit(const QString& configFile, const QString& section, const QString& key,
                    const QString& defaultValue)
{
    return ReadConfigValue(configFile, section, key, defaultValue);
}

QString schedulerConfigPath()
{
    return GetUserFilePath(QStringLiteral("config.ini"), QStringLiteral("STAT"), AddBackslash(GetAppFolder()),
                           GetAppDataFolder() + QStringLiteral("Q.R.N/"), true);
}

bool killButtonShown(const QString& kill)
{
    return kill == QLatin1String("1");
}

QString languageFileOf(const QString& langue)
{
    // The number written with the pattern "0#": rounded, at least two
    // digits; a text that is no number stays as it is.
    QString number = langue;
    bool isNumber = false;
    const double value = langue.trimmed().toDouble(&isNumber);
    // Only a number between -1e9 and 1e9 is rewritten; any other text, or a larger number, keeps
    // its text as the file number.
    if (isNumber && value > -1e9 && value < 1e9) {
        // Rounded half to even, then padded: "3" gives "03", "2.5" gives "02", "-3" gives "-03".
        const qint64 whole = Twips::roundHalfEven(value);
        number = (whole < 0 ? QStringLiteral("-") : QString()) + QString::number(qAbs(whole)).rightJustified(2, QLatin1Char('0'));
    }
    const QString folder = GetAppFolder();
    const QString path = folder + QStringLiteral("/ihm_lg") + number + QStringLiteral(".txt");
    // A number holding "/" or naming no existing file falls back to ihm_lg00.txt.
    if (!number.contains(QLatin1Char('/')) && QFileInfo(path).isFile())
        return path;
    return folder + QStringLiteral("/ihm_lg00.txt");
}
