/*
 * Small helpers shared by the statistics programs: text lookup in the language file, reading one
 * settings value, and cutting a string at a delimiter.
 */
#include "procedur.h"

#include "mdllangues.h"

#include "platform/privateprofile.h"

QString GetUiText(const LanguageFile& language, const QString& section, const QString& key,
                  const QString& /*defaultValue*/)
{
    return GetLanguageText(section, key, QStringLiteral("*"), language.text, language.upper);
}

QString ReadConfigValue(const QString& configFile, const QString& section, const QString& key,
                        const QString& defaultValue)
{
    QString value;
    if (GetPrivateProfileString(section, key, defaultValue, value, 200, configFile) == 0)
        return defaultValue;
    return value;
}

QString CutAtDelimiter(QString& text, const QString& delimiter, CutMode mode)
{
    // An empty delimiter is treated as missing.
    const qsizetype p = delimiter.isEmpty() ? -1 : text.indexOf(delimiter, 0, Qt::CaseSensitive);
    if (p < 0) {
        const QString whole = text;
        if (mode == CutMode::EmptyWhenMissing)
            text.clear();
        return whole;
    }
    const QString before = text.left(p);
    // Only one character is skipped, so a longer delimiter leaves its tail in text: "a, b" cut at
    // ", " gives "a" and leaves " b".
    text = text.mid(p + 1);
    return before;
}
