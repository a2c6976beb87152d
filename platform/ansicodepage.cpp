#include "ansicodepage.h"

#include "platformstate.h"

#include <QHash>
#include <QLocale>

#include <iconv.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// iconv descriptors kept open for reuse, per code page and direction. A
// descriptor is used by one call at a time: a call takes one (or opens one),
// and gives it back when done. The platform state keeps the pool for the
// process; without a state each call opens and closes its own.
class IconvPool {
public:
    IconvPool() = default;
    IconvPool(const IconvPool&) = delete;
    IconvPool& operator=(const IconvPool&) = delete;
    ~IconvPool()
    {
        for (auto& [key, free] : m_free)
            for (iconv_t cd : free)
                iconv_close(cd);
    }

    iconv_t take(const QString& codePage, bool toUtf32)
    {
        {
            std::lock_guard lock(m_mutex);
            auto it = m_free.find(std::make_pair(codePage, toUtf32));
            if (it != m_free.end() && !it->second.empty()) {
                iconv_t cd = it->second.back();
                it->second.pop_back();
                return cd;
            }
        }
        return open(codePage, toUtf32);
    }

    void giveBack(const QString& codePage, bool toUtf32, iconv_t cd)
    {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        std::lock_guard lock(m_mutex);
        m_free[std::make_pair(codePage, toUtf32)].push_back(cd);
    }

    static iconv_t open(const QString& codePage, bool toUtf32)
    {
        const QByteArray cp = codePage.toLatin1();
        return toUtf32 ? iconv_open("UTF-32LE", cp.constData()) : iconv_open(cp.constData(), "UTF-32LE");
    }

private:
    std::mutex m_mutex;
    std::map<std::pair<QString, bool>, std::vector<iconv_t>> m_free;
};

// What iconv_open gives for a code page it does not know.
bool isOpen(iconv_t cd)
{
    return cd != reinterpret_cast<iconv_t>(-1);
}

// The pool of the platform state; nullptr without one.
IconvPool* statePool()
{
    PlatformState* state = PlatformState::current();
    return state ? &state->part<IconvPool>() : nullptr;
}

// One descriptor for the length of a call.
class Descriptor {
public:
    Descriptor(const QString& codePage, bool toUtf32)
        : m_pool(statePool())
        , m_codePage(codePage)
        , m_toUtf32(toUtf32)
        , m_cd(m_pool ? m_pool->take(codePage, toUtf32) : IconvPool::open(codePage, toUtf32))
    {
    }
    ~Descriptor()
    {
        if (!::isOpen(m_cd))
            return;
        if (m_pool)
            m_pool->giveBack(m_codePage, m_toUtf32, m_cd);
        else
            iconv_close(m_cd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool isOpen() const { return ::isOpen(m_cd); }
    iconv_t get() const { return m_cd; }

private:
    IconvPool* m_pool;
    QString m_codePage;
    bool m_toUtf32;
    iconv_t m_cd;
};

bool isAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool isAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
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
    if (const PlatformState* state = PlatformState::current())
        return state->codePage();
    return codePageOfEnvironment();
}

QString codePageOfEnvironment()
{
    const QByteArray env = qgetenv("QRN_ANSI_CODEPAGE");
    return env.isEmpty() ? QStringLiteral("CP1252") : QString::fromLatin1(env);
}

int systemLocaleId()
{
    if (const PlatformState* state = PlatformState::current())
        return state->localeId();
    return localeIdOfEnvironment();
}

int localeIdOfEnvironment()
{
    bool ok = false;
    const int env = qEnvironmentVariableIntValue("QRN_SYSTEM_LCID", &ok);
    return ok ? env : localeIdOfProcess();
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
    const Descriptor descriptor(codePage, true);
    if (!descriptor.isOpen()) {
        if (ok)
            *ok = false;
        return QString();
    }
    iconv_t cd = descriptor.get();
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
    if (isAscii(text))
        return text.toLatin1();
    const Descriptor descriptor(codePage, false);
    if (!descriptor.isOpen()) {
        if (ok)
            *ok = false;
        return QByteArray();
    }
    iconv_t cd = descriptor.get();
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

// Plain ASCII is the same in every code page: the system's is not looked up.
QString decode(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString();
    if (isAscii(bytes))
        return QString::fromLatin1(bytes.data(), bytes.size());
    return decodeWith(systemCodePage(), bytes);
}

QByteArray encode(const QString& text)
{
    if (text.isEmpty())
        return QByteArray();
    if (isAscii(text))
        return text.toLatin1();
    return encodeWith(systemCodePage(), text);
}

} // namespace AnsiCodePage
