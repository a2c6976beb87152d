#include "ansicodepage.h"

#include <QHash>
#include <QLocale>

#include <iconv.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <optional>

namespace {

std::mutex g_settingsMutex;
std::optional<QString> g_codePage;
std::optional<int> g_localeId;

// One iconv descriptor per direction and code page, per thread.
struct IconvCache {
    std::map<std::pair<QString, bool>, iconv_t> handles;
    ~IconvCache()
    {
        for (auto& [key, cd] : handles)
            iconv_close(cd);
    }
    iconv_t get(const QString& codePage, bool toUtf32)
    {
        const auto key = std::make_pair(codePage, toUtf32);
        auto it = handles.find(key);
        if (it != handles.end()) {
            iconv(it->second, nullptr, nullptr, nullptr, nullptr);
            return it->second;
        }
        const QByteArray cp = codePage.toLatin1();
        iconv_t cd = toUtf32 ? iconv_open("UTF-32LE", cp.constData())
                             : iconv_open(cp.constData(), "UTF-32LE");
        if (cd == reinterpret_cast<iconv_t>(-1))
            return cd;
        handles.emplace(key, cd);
        return cd;
    }
};

thread_local IconvCache t_cache;

bool isAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Windows primary language identifiers (low 10 bits of an LCID) to the ANSI
// code page of that language. Chinese is told apart by its sub-language.
const QHash<int, int>& primaryLanguageCodePages()
{
    static const QHash<int, int> table = {
        {0x01, 1256}, // Arabic
        {0x02, 1251}, // Bulgarian
        {0x03, 1252}, // Catalan
        {0x05, 1250}, // Czech
        {0x06, 1252}, // Danish
        {0x07, 1252}, // German
        {0x08, 1253}, // Greek
        {0x09, 1252}, // English
        {0x0A, 1252}, // Spanish
        {0x0B, 1252}, // Finnish
        {0x0C, 1252}, // French
        {0x0D, 1255}, // Hebrew
        {0x0E, 1250}, // Hungarian
        {0x0F, 1252}, // Icelandic
        {0x10, 1252}, // Italian
        {0x11, 932},  // Japanese
        {0x12, 949},  // Korean
        {0x13, 1252}, // Dutch
        {0x14, 1252}, // Norwegian
        {0x15, 1250}, // Polish
        {0x16, 1252}, // Portuguese
        {0x18, 1250}, // Romanian
        {0x19, 1251}, // Russian
        {0x1A, 1250}, // Croatian
        {0x1B, 1250}, // Slovak
        {0x1C, 1250}, // Albanian
        {0x1D, 1252}, // Swedish
        {0x1E, 874},  // Thai
        {0x1F, 1254}, // Turkish
        {0x21, 1252}, // Indonesian
        {0x22, 1251}, // Ukrainian
        {0x23, 1251}, // Belarusian
        {0x24, 1250}, // Slovenian
        {0x25, 1257}, // Estonian
        {0x26, 1257}, // Latvian
        {0x27, 1257}, // Lithuanian
        {0x29, 1256}, // Persian
        {0x2A, 1258}, // Vietnamese
        {0x2D, 1252}, // Basque
        {0x2F, 1251}, // Macedonian
        {0x36, 1252}, // Afrikaans
        {0x38, 1252}, // Faroese
        {0x3E, 1252}, // Malay
        {0x41, 1252}, // Swahili
        {0x56, 1252}, // Galician
    };
    return table;
}

// Process locale to a Windows locale identifier, for the few languages the
// suite cares about; 1033 (English, United States) otherwise.
int localeIdOfProcess()
{
    const QLocale loc = QLocale::system();
    switch (loc.language()) {
    case QLocale::French: return loc.territory() == QLocale::Belgium ? 2060 : 1036;
    case QLocale::German: return 1031;
    case QLocale::Spanish: return 3082;
    case QLocale::Italian: return 1040;
    case QLocale::Dutch: return 1043;
    case QLocale::Portuguese: return 2070;
    case QLocale::Russian: return 1049;
    case QLocale::Polish: return 1045;
    case QLocale::Czech: return 1029;
    case QLocale::Greek: return 1032;
    case QLocale::Turkish: return 1055;
    case QLocale::Chinese:
        return loc.territory() == QLocale::Taiwan ? 1028
             : loc.territory() == QLocale::HongKong ? 3076
             : 2052;
    case QLocale::Japanese: return 1041;
    case QLocale::Korean: return 1042;
    default: return 1033;
    }
}

} // namespace

namespace AnsiCodePage {

QString systemCodePage()
{
    std::lock_guard lock(g_settingsMutex);
    if (!g_codePage) {
        const QByteArray env = qgetenv("QRN_ANSI_CODEPAGE");
        g_codePage = env.isEmpty() ? QStringLiteral("CP1252") : QString::fromLatin1(env);
    }
    return *g_codePage;
}

void setSystemCodePage(const QString& iconvName)
{
    std::lock_guard lock(g_settingsMutex);
    g_codePage = iconvName;
}

int systemLocaleId()
{
    std::lock_guard lock(g_settingsMutex);
    if (!g_localeId) {
        bool ok = false;
        const int env = qEnvironmentVariableIntValue("QRN_SYSTEM_LCID", &ok);
        g_localeId = ok ? env : localeIdOfProcess();
    }
    return *g_localeId;
}

void setSystemLocaleId(int lcid)
{
    std::lock_guard lock(g_settingsMutex);
    g_localeId = lcid;
}

QString codePageOfLocale(int lcid)
{
    const int primary = lcid & 0x3FF;
    if (primary == 0x04) { // Chinese: traditional for Taiwan, Hong Kong, Macao
        const int sub = (lcid >> 10) & 0x3F;
        return (sub == 1 || sub == 3 || sub == 5 || lcid == 31748) ? QStringLiteral("CP950")
                                                                   : QStringLiteral("CP936");
    }
    if (primary == 0x1A && ((lcid >> 10) & 0x3F) >= 3) // Serbian and Bosnian Cyrillic
        return QStringLiteral("CP1251");
    const auto it = primaryLanguageCodePages().find(primary);
    if (it == primaryLanguageCodePages().end())
        return {};
    return QStringLiteral("CP%1").arg(it.value());
}

QString decodeWith(const QString& codePage, QByteArrayView bytes, bool* ok)
{
    if (ok)
        *ok = true;
    if (bytes.isEmpty())
        return QString();
    if (isAscii(bytes))
        return QString::fromLatin1(bytes.data(), bytes.size());
    iconv_t cd = t_cache.get(codePage, true);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        if (ok)
            *ok = false;
        return QString();
    }
    QString result;
    result.reserve(bytes.size());
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char32_t buf[256];
    while (inLeft > 0) {
        char* out = reinterpret_cast<char*>(buf);
        size_t outLeft = sizeof(buf);
        const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        const qsizetype produced = static_cast<qsizetype>((sizeof(buf) - outLeft) / sizeof(char32_t));
        result.append(QString::fromUcs4(buf, produced));
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            // An undefined byte (or a cut multi-byte sequence): the character of
            // the same number, as the system does for undefined code points.
            result.append(QChar(static_cast<unsigned char>(*in)));
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return result;
}

QByteArray encodeWith(const QString& codePage, const QString& text, bool* ok)
{
    if (ok)
        *ok = true;
    if (text.isEmpty())
        return QByteArray();
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return text.toLatin1();
    iconv_t cd = t_cache.get(codePage, false);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        if (ok)
            *ok = false;
        return QByteArray();
    }
    QByteArray result;
    result.reserve(text.size());
    const QList<uint> ucs = text.toUcs4();
    char buf[64];
    for (uint cp : ucs) {
        char32_t ch = cp;
        char* in = reinterpret_cast<char*>(&ch);
        size_t inLeft = sizeof(ch);
        char* out = buf;
        size_t outLeft = sizeof(buf);
        const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        if (rc == static_cast<size_t>(-1)) {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // Undefined code points of a single-byte page keep their number.
            result.append(cp >= 0x80 && cp <= 0x9F ? static_cast<char>(cp) : '?');
        } else {
            result.append(buf, out - buf);
        }
    }
    return result;
}

QString decode(QByteArrayView bytes)
{
    return decodeWith(systemCodePage(), bytes);
}

QByteArray encode(const QString& text)
{
    return encodeWith(systemCodePage(), text);
}

} // namespace AnsiCodePage
