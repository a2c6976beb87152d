#include "namecollation.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <array>
#include <iterator>
#include <cstring>

namespace NameCollation {

namespace {

// What one character weighs at each level: its base letter in lower case,
// its accent (0 for none), its case (0 lower, 1 upper).
struct Weight {
    char32_t base;
    quint16 accent;
    quint8 upper;
};

// The folding table covers Latin-1 and the Latin extensions, where the
// customers' names live; other characters weigh themselves.
constexpr char32_t kTableSize = 0x250;

// The accents in the order of the dictionaries: acute, grave, circumflex,
// diaeresis, then the others.
quint16 rangAccent(char16_t mark)
{
    static constexpr char16_t kOrdre[] = {0x0301, 0x0300, 0x0302, 0x0308, 0x0303, 0x030A, 0x0327, 0x030C};
    for (quint16 i = 0; i < std::size(kOrdre); ++i)
        if (kOrdre[i] == mark)
            return quint16(i + 1);
    return quint16(0x100 + mark);
}

struct Table {
    std::array<Weight, kTableSize> weights{};
    Table()
    {
        for (char32_t c = 0; c < kTableSize; ++c) {
            QChar ch{char16_t(c)};
            quint16 accent = 0;
            // Down to the base letter through the canonical decompositions;
            // the first mark met is the accent.
            while (ch.decompositionTag() == QChar::Canonical) {
                const QString d = ch.decomposition();
                if (d.size() > 1 && accent == 0)
                    accent = rangAccent(d.at(1).unicode());
                ch = d.at(0);
            }
            weights[c] = {char32_t(ch.toLower().unicode()), accent, quint8(QChar(char16_t(c)).isUpper() ? 1 : 0)};
        }
    }
};

const Table& table()
{
    static const Table t;
    return t;
}

Weight weightOf(char32_t c)
{
    if (c < kTableSize)
        return table().weights[c];
    const char32_t lower = QChar::toLower(c);
    return {lower, 0, quint8(lower != c ? 1 : 0)};
}

// One code point of UTF-8 text, advancing i; malformed bytes stand for
// themselves.
char32_t nextCodePoint(const unsigned char* s, int n, int& i)
{
    const unsigned char b = s[i++];
    if (b < 0x80)
        return b;
    int more = 0;
    char32_t c = 0;
    if ((b & 0xE0) == 0xC0) {
        more = 1;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        more = 2;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        more = 3;
        c = b & 0x07;
    } else
        return b;
    if (i + more > n)
        return b;
    for (int k = 0; k < more; ++k) {
        if ((s[i + k] & 0xC0) != 0x80)
            return b;
        c = (c << 6) | (s[i + k] & 0x3F);
    }
    i += more;
    return c;
}

int compareUtf8(const unsigned char* a, int na, const unsigned char* b, int nb)
{
    int i = 0;
    int j = 0;
    int accents = 0;
    int cases = 0;
    while (i < na && j < nb) {
        const unsigned char ca = a[i];
        const unsigned char cb = b[j];
        // Plain letters and digits: the common case, without the table.
        if (ca < 0x80 && cb < 0x80) {
            ++i;
            ++j;
            if (ca == cb)
                continue;
            const int la = (ca >= 'A' && ca <= 'Z') ? ca + 32 : ca;
            const int lb = (cb >= 'A' && cb <= 'Z') ? cb + 32 : cb;
            if (la != lb)
                return la < lb ? -1 : 1;
            if (cases == 0)
                cases = la == ca ? -1 : 1;
            continue;
        }
        const Weight wa = weightOf(nextCodePoint(a, na, i));
        const Weight wb = weightOf(nextCodePoint(b, nb, j));
        if (wa.base != wb.base)
            return wa.base < wb.base ? -1 : 1;
        if (accents == 0 && wa.accent != wb.accent)
            accents = wa.accent < wb.accent ? -1 : 1;
        if (cases == 0 && wa.upper != wb.upper)
            cases = wa.upper < wb.upper ? -1 : 1;
    }
    if (i < na || j < nb)
        return i < na ? 1 : -1;
    if (accents != 0)
        return accents;
    if (cases != 0)
        return cases;
    // Still a total order for texts that only differ where nothing above
    // looks.
    const int common = std::min(na, nb);
    const int byBytes = std::memcmp(a, b, size_t(common));
    if (byBytes != 0)
        return byBytes < 0 ? -1 : 1;
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

int collate(void*, int na, const void* a, int nb, const void* b)
{
    return compareUtf8(static_cast<const unsigned char*>(a), na, static_cast<const unsigned char*>(b), nb);
}

void foldFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    bool ascii = true;
    for (int i = 0; i < n && ascii; ++i)
        ascii = text[i] < 0x80;
    // The pattern operator already ignores the case of plain letters.
    if (ascii) {
        sqlite3_result_value(context, argv[0]);
        return;
    }
    const QByteArray folded = fold(QString::fromUtf8(reinterpret_cast<const char*>(text), n)).toUtf8();
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

int compare(const QString& a, const QString& b)
{
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    return compareUtf8(reinterpret_cast<const unsigned char*>(ua.constData()), int(ua.size()),
                       reinterpret_cast<const unsigned char*>(ub.constData()), int(ub.size()));
}

QString fold(const QString& text)
{
    return text.toLower();
}

bool install(const QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        return false;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    auto* sqlite = *static_cast<sqlite3* const*>(handle.data());
    if (!sqlite)
        return false;
    // Once per connection: a statement of the connection may be running.
    QSqlQuery present(db);
    if (present.exec(QStringLiteral("PRAGMA collation_list")))
        while (present.next())
            if (present.value(1).toString() == QLatin1String(kName))
                return true;
    table();
    return sqlite3_create_collation_v2(sqlite, kName, SQLITE_UTF8, nullptr, &collate, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(sqlite, kFold, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &foldFunction,
                                      nullptr, nullptr, nullptr)
               == SQLITE_OK;
}

} // namespace NameCollation
