/*
 * Maps language numbers to language and help file names in the program folder, lists the installed
 * languages, and switches the settings to a chosen one. FillLanguageList probes numbers 0 to 99
 * and keeps each one whose file yields a display name from its head. Its names and numbers lists
 * stay index-aligned, which SelectedLanguageNumber relies on. SwitchLanguage and ConfirmLanguage
 * update the settings' language, language file, texts and optionally help file, with language 0 as
 * the fallback.
 */
#include "languagechoice.h"

#include "statconfig.h"

#include "support/mdlgetrep.h"
#include "support/mdllangues.h"

#include "platform/privateprofile.h"

#include <QFileInfo>

namespace {

QString programFile(const QString& name)
{
    return GetAppFolder() + QLatin1Char('/') + name;
}

// The display name is looked for in the head of the file only.
constexpr int kNameHead = 400;
constexpr int kLastLanguage = 99;

} // namespace

QString LanguageDigits(const QString& language)
{
    bool ok = false;
    const int n = language.trimmed().toInt(&ok);
    if (!ok)
        return QString();
    // Non-negative numbers are padded to two digits, so "5" gives "05" and "12" stays "12".
    // Negatives keep their sign, and text that is not a number gives "".
    return n < 0 ? QString::number(n) : QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString LanguageFileOf(const QString& language)
{
    return programFile(QStringLiteral("ihm_lg") + LanguageDigits(language) + QStringLiteral(".txt"));
}

QString HelpFileOf(const QString& language)
{
    return programFile(QStringLiteral("Sta_Hp") + LanguageDigits(language) + QStringLiteral(".chm"));
}

void ChooseHelpFile(ManagerSettings& settings)
{
    // Falls back to language 0's help file. helpAvailable is 1 only if the file chosen after that
    // fallback exists.
    settings.helpFile = HelpFileOf(settings.language);
    if (!QFileInfo(settings.helpFile).isFile())
        settings.helpFile = HelpFileOf(QStringLiteral("0"));
    settings.helpAvailable = QFileInfo(settings.helpFile).isFile() ? 1 : 0;
}

LanguageList FillLanguageList(const QString& currentLanguage)
{
    LanguageList list;
    // With -1 as the fallback, a current language that is not a number matches no probed number
    // from 0 to 99, so nothing is selected.
    const qint32 current = StatConfig::numberOr(currentLanguage, -1);
    for (int n = 0; n <= kLastLanguage; ++n) {
        const QString path = LanguageFileOf(QString::number(n));
        if (!QFileInfo(path).isFile())
            continue;
        // An unreadable file reads as empty and is not offered.
        const QString head = ReadFileText(path, kNameHead);
        const QString name = GetLanguageText(QStringLiteral("LANG"), QStringLiteral("lang"), QString(), head,
                                             UpperCopy(head));
        if (name.isEmpty())
            continue;
        // selected is a position in the list, not a language number. With files 0, 3 and 7 present
        // and current language 7, selected is 2.
        if (n == current)
            list.selected = int(list.names.size());
        list.names << name;
        list.numbers << QString::number(n);
    }
    return list;
}

int SelectedLanguageNumber(const LanguageList& list, int selected)
{
    if (selected < 0 || selected >= list.numbers.size())
        return 0;
    return StatConfig::numberOr(list.numbers.at(selected), 0);
}

void SwitchLanguage(ManagerSettings& settings, int number, bool withFallbackAndHelp)
{
    settings.language = QString::number(number);
    // Only the user's own settings file is written, never the program folder's.
    if (StatConfig::IsUserSettingsFile(settings.configFile))
        WritePrivateProfileString(QLatin1String(StatConfig::Langue.section), QLatin1String(StatConfig::Langue.key),
                                  settings.language, settings.configFile);
    settings.languageFile = LanguageFileOf(settings.language);
    // Without the flag, a missing file is loaded as it is and the help file is left unchanged.
    if (withFallbackAndHelp && !QFileInfo(settings.languageFile).isFile()) {
        settings.languageFile = LanguageFileOf(QStringLiteral("0"));
        settings.language = QStringLiteral("0");
    }
    settings.texts = LoadLanguageFile(settings.languageFile);
    if (withFallbackAndHelp)
        ChooseHelpFile(settings);
}

bool ConfirmLanguage(ManagerSettings& settings, int number, bool withFallbackAndHelp)
{
    // Returns false and leaves settings untouched when the number is already the current language.
    if (StatConfig::numberOr(settings.language, -1) == number)
        return false;
    SwitchLanguage(settings, number, withFallbackAndHelp);
    return true;
}
