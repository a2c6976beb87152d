/*
 * Reads INI-style language files without a parser. The file is decoded in the ANSI code page, and
 * an upper-cased copy of equal length is searched for section headers and keys. Each value is then
 * cut from the original text at the same positions. The [LANGID] entry "1=" gives the file's
 * locale, which switches the toolkit's own texts at load time and, outside the listed locales,
 * re-encodes values through that locale's code page. A 1-based substring helper, the locale test
 * and the program version read from an INI in the program folder complete it.
 */
#include "mdllangues.h"

#include "procedur.h"

#include "platform/ansicodepage.h"
#include "platform/privateprofile.h"
#include "platform/shellfolders.h"
#include "platform/toolkittexts.h"
#include "platform/windowspath.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// A match at a line start: the text's first character, or right after a LF.
qsizetype findAtLineStart(const QString& upperText, const QString& needle, qsizetype from)
{
    // A match that is not at a line start, such as key text inside a value, is skipped by
    // searching again one character further on.
    qsizetype p = from;
    while ((p = upperText.indexOf(needle, p)) >= 0) {
        if (p == 0 || upperText.at(p - 1) == QLatin1Char('\n'))
            return p;
        ++p;
    }
    return -1;
}

// The section that a header at headerPos opens ends at the next "[".
qsizetype sectionEnd(const QString& upperText, qsizetype headerPos)
{
    // The search starts after the header's own "[", and the next "[" anywhere, even inside a
    // value, ends the section.
    const qsizetype p = upperText.indexOf(QLatin1Char('['), headerPos + 1);
    return p < 0 ? upperText.size() : p;
}

// A value runs up to and including the next LF, or up to and including the
// section end, whichever comes first.
QString valueAt(const QString& text, qsizetype start, qsizetype secEnd)
{
    const qsizetype lf = text.indexOf(QLatin1Char('\n'), start);
    qsizetype end = lf < 0 ? text.size() : lf + 1;
    end = qMin(end, qMin(secEnd + 1, text.size()));
    // A start at or past the computed end gives the empty text.
    return start >= end ? QString() : text.mid(start, end - start);
}

QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    // Only spaces and tabs are removed; other white space, such as a lone CR, stays in the value.
    while (b < e && (s.at(b) == QLatin1Char(' ') || s.at(b) == QLatin1Char('\t')))
        ++b;
    while (e > b && (s.at(e - 1) == QLatin1Char(' ') || s.at(e - 1) == QLatin1Char('\t')))
        --e;
    return s.mid(b, e - b);
}

// The file's locale, from "1=" of [LANGID]; none when the entry is missing,
// empty or no number.
std::optional<int> fileLocaleId(const QString& text, const QString& upperText)
{
    const qsizetype langHeader = findAtLineStart(upperText, QStringLiteral("[LANGID]"), 0);
    if (langHeader < 0)
        return std::nullopt;
    const qsizetype langEnd = sectionEnd(upperText, langHeader);
    const qsizetype langEntry = findAtLineStart(upperText, QStringLiteral("1="), langHeader + 1);
    if (langEntry < 0 || langEntry >= langEnd)
        return std::nullopt;
    QString langValue = valueAt(text, langEntry + 2, langEnd);
    // One leading tab after "1=" is dropped; the number is then read trimmed, so a trailing line
    // break does not stop it.
    if (langValue.startsWith(QLatin1Char('\t')))
        langValue.remove(0, 1);
    if (langValue.isEmpty())
        return std::nullopt;
    bool isNumber = false;
    const int localeId = langValue.trimmed().toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return localeId;
}

} // namespace

LanguageFile LanguageFile::fromText(const QString& path, const QString& text)
{
    return {path, text, UpperCopy(text)};
}

LanguageFile LoadLanguageFile(const QString& path)
{
    LanguageFile file = LanguageFile::fromText(path, ReadFileText(path, 0));
    // The toolkit's own texts follow the language file chosen.
    if (const std::optional<int> localeId = fileLocaleId(file.text, file.upper))
        ToolkitTexts::follow(ToolkitTexts::languageOfLocaleId(*localeId));
    return file;
}

QString ReadFileText(const QString& path, int maxLen)
{
    QFile f(WindowsPath::toNative(path));
    if (!QFileInfo(f).isFile() || !f.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = f.readAll();
    if (maxLen > 0 && maxLen < bytes.size())
        bytes.truncate(maxLen);
    return AnsiCodePage::decode(bytes);
}

QString UpperCopy(const QString& text)
{
    QString upper = text;
    // Each character is upper-cased on its own, which keeps one character per position;
    // upper-casing the whole string at once could change its length.
    for (QChar& c : upper)
        c = c.toUpper();
    return upper;
}

QString GetLanguageText(const QString& section, const QString& key, const QString& defaultValue,
                        const QString& text, const QString& upperText)
{
    // Positions found in upperText are used to index text, so differing lengths mean the two do
    // not belong together.
    if (text.size() != upperText.size())
        return defaultValue;

    const std::optional<int> localeId = fileLocaleId(text, upperText);
    // A file without a usable [LANGID] "1=" entry gives the default for every key.
    if (!localeId)
        return defaultValue;

    // The entry.
    const qsizetype header = findAtLineStart(upperText, QLatin1Char('[') + UpperCopy(section) + QLatin1Char(']'), 0);
    if (header < 0)
        return defaultValue;
    const qsizetype secEnd = sectionEnd(upperText, header);
    const QString keyEq = UpperCopy(key) + QLatin1Char('=');
    const qsizetype entry = findAtLineStart(upperText, keyEq, header + 1);
    if (entry < 0 || entry >= secEnd)
        return defaultValue;
    // The value starts right after "KEY=", so blanks around it come from the file; the line break
    // is chopped and the blanks are trimmed below.
    QString value = valueAt(text, entry + keyEq.size(), secEnd);
    if (value.endsWith(QLatin1Char('\n')))
        value.chop(value.endsWith(QLatin1String("\r\n")) ? 2 : 1);
    value = trimBlanks(value);
    if (value.isEmpty())
        return defaultValue;

    // Bytes in the file's own code page, read back in the system's.
    if (IsNonChineseLocale()) {
        // A locale with no known code page falls back to the system code page, and a value that
        // cannot be encoded gives the default.
        QString codePage = AnsiCodePage::codePageOfLocale(*localeId);
        if (codePage.isEmpty())
            codePage = AnsiCodePage::systemCodePage();
        bool ok = false;
        const QByteArray bytes = AnsiCodePage::encodeWith(codePage, value, &ok);
        if (!ok)
            return defaultValue;
        value = AnsiCodePage::decode(bytes);
    }

    // These three exact values, compared after trimming with case kept, give the empty text rather
    // than the default.
    if (value == QLatin1String("0-0") || value == QLatin1String("NULL") || value == QLatin1String("9900990099"))
        return QString();
    return value;
}

QString SafeMid(const QString& text, int start, int length)
{
    // For example, SafeMid("abc", 2, 5) gives "bc", and SafeMid("abc", 4, 1) gives the empty text.
    if (start < 1 || length < 0)
        return QStringLiteral(" ");
    if (start > text.size())
        return QString();
    return text.mid(start - 1, length);
}

bool IsNonChineseLocale()
{
    // The listed locale ids give false, and every other id gives true.
    switch (AnsiCodePage::systemLocaleId()) {
    case 1028:
    case 2052:
    case 3076:
    case 4100:
    case 5124:
    case 31748:
        return false;
    default:
        return true;
    }
}

QString ReadIniVersion(const QString& exeName)
{
    const QString folder = WindowsPath::withTrailingSeparator(ShellFolders::programFolder());
    QString ini = folder + QStringLiteral("config.ini");
    // config.ini takes precedence; tav.ini is read only when config.ini is absent, and with
    // neither present no value is read.
    if (!QFileInfo(ini).isFile()) {
        ini = folder + QStringLiteral("tav.ini");
        if (!QFileInfo(ini).isFile())
            return QString();
    }
    QString key = exeName;
    if (key.isEmpty())
        key = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".exe");
    QString value;
    GetPrivateProfileString(QStringLiteral("Version"), key, QString(), value, 255, ini);
    return value;
}
