// The bytes of the written day files, at the offsets docs/statfiles.md gives,
// read without the library's layout, and the calls day file against the
// shipped schema.ini.

#include "tools/statgen/daywriters.h"
#include "tools/statgen/sitemodel.h"
#include "tools/statgen/statwriter.h"

#include "platform/ansicodepage.h"

#include "testenv.h"
#include "wirebytes.h"

#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Offset of agent 1's 12-byte name in a .sta file. Each later agent's name lies nameBlock bytes
// further on.
constexpr qsizetype firstName = 12230;
constexpr qsizetype nameBlock = 4096;
// The end of agent 32's name: 12230 + 4096 × 31 + 12 = 139218 bytes, the least a .sta file must
// hold for all 32 names to be read.
constexpr qsizetype shortestSta = 12230 + 4096 * 31 + 12;

} // namespace

TEST(StatFileWriter, KeepsEachAgentsNameWhereTheAgentsViewerReadsIt)
{
    DayScenario day;
    for (int n = 1; n <= 32; ++n)
        day.agentName(n) = QStringLiteral("Ag%1").arg(n);
    day.agentName(3) = QStringLiteral("Hélène");             // ANSI, one byte a character
    day.agentName(4) = QStringLiteral("ExactlyTwelv");       // 12 characters: no filler
    day.agentName(5) = QStringLiteral("Much longer than twelve"); // cut to 12 bytes
    day.agentName(6) = QString();                            // filler only

    const QString path = TestEnv::root() + QStringLiteral("/names.sta");
    ASSERT_TRUE(StatWriter::writeSta(path, day));
    const QByteArray bytes = TestEnv::readFile(path);
    ASSERT_GE(bytes.size(), shortestSta);

    // Agent n's name. For n = 3 it starts at 12230 + 4096 × 2 = 20422.
    auto nameAt = [&](int n) { return bytes.mid(firstName + nameBlock * (n - 1), 12); };
    // Pads a short name to 12 bytes with 0xff.
    auto filled = [](QByteArray name) { return name.append(12 - name.size(), '\xff'); };
    for (int n = 1; n <= 32; ++n) {
        if (n < 3 || n > 6) {
            EXPECT_EQ(nameAt(n), filled("Ag" + QByteArray::number(n))) << n;
        }
    }
    // Six ANSI bytes, one for each character, followed by six 0xff.
    EXPECT_EQ(nameAt(3), filled("H\xe9l\xe8ne"));
    EXPECT_EQ(nameAt(4), QByteArray("ExactlyTwelv"));
    EXPECT_EQ(nameAt(5), QByteArray("Much longer "));
    EXPECT_EQ(nameAt(6), QByteArray(12, '\xff'));
}

// Both an empty day and one whose only value is in agent 32's last half hour must reach the length
// that all names need.
TEST(StatFileWriter, EveryDayFileIsLongEnoughForAllThirtyTwoNames)
{
    DayScenario busy;
    busy.own(47, 32).InServiceSeconds = 1800;
    for (const DayScenario& day : {DayScenario(), busy}) {
        const QString path = TestEnv::root() + QStringLiteral("/length.sta");
        ASSERT_TRUE(StatWriter::writeSta(path, day));
        EXPECT_GE(QFileInfo(path).size(), shortestSta);
    }
}

TEST(StatFileWriter, PutsHeadersAndFieldsAtTheDocumentedOffsets)
{
    DayScenario day;
    day.own(0, 1).OtherCalls = 101;
    day.own(0, 1).InServiceSeconds = 102;
    day.own(47, 32).InServiceSeconds = 103;
    day.acd(0, 1, 1).AcdCalls = 104;
    day.acd(0, 1, 2).AcdCalls = 105;
    day.acd(47, 32, 8).AcdRingSeconds = 106;
    day.group(0, 1).Incoming = 107;
    day.group(0, 2).Incoming = 108;
    day.group(47, 8).VoluntaryExitCount = 109;
    day.qualif(0, 1, 1, 1).QualifCount = 110;
    day.qualif(0, 1, 1, 2).QualifSeconds = 111;
    day.qualif(47, 32, 8, 10).QualifSeconds = 112;

    const QByteArray sta = StatWriter::staBytes(day);
    const QByteArray qlf = StatWriter::qlfBytes(day);
    // The .sta length splits into a 12230-byte head, 32 agent blocks of 4096 bytes, 48 × 32 × 8
    // ACD entries of 16 bytes (196608) and 48 × 8 group entries of 68 bytes (26112). The .qlf
    // length splits into a 32-byte head and 48 × 32 × 8 × 10 entries of 8 bytes (983040).
    EXPECT_EQ(sta.size(), 366022);
    EXPECT_EQ(qlf.size(), 983072);
    EXPECT_EQ(sta.first(8), QByteArray("QRN.STA\0", 8));
    EXPECT_EQ(qlf.first(8), QByteArray("QRN.QLF\0", 8));

    // Worked offsets: own fields start 12 bytes into agent 1's block (12242) with 44 bytes to a
    // half hour, so agent 32's half hour 47 ends at 139218 + 44 × 47 + 40 = 141326. ACD entries
    // run from 143302 in steps of 16 for each group, and group entries from 339910 in steps of 68.
    // A .qlf entry holds a count then the seconds, so entry 2's seconds sit at 32 + 8 + 4 = 44.
    const struct {
        const char* what;
        const QByteArray& file;
        qsizetype offset;
        qint32 value;
    } cases[] = {
        {"sta version", sta, 8, 1},
        {"sta agents", sta, 12, 32},
        {"sta groups", sta, 16, 8},
        {"sta half hours", sta, 20, 48},
        {"qlf version", qlf, 8, 1},
        {"qlf half hours", qlf, 20, 48},
        {"own field, first", sta, 12242, 101},
        {"own field, last of a half hour", sta, 12282, 102},
        {"own field, last of the day", sta, 12230 + 4096 * 31 + 12 + 44 * 47 + 40, 103},
        {"ACD field, first", sta, 143302, 104},
        {"ACD field, next group", sta, 143318, 105},
        {"ACD field, last", sta, 339906, 106},
        {"group field, first", sta, 339910, 107},
        {"group field, next group", sta, 339978, 108},
        {"group field, last", sta, 366018, 109},
        {"pair, first", qlf, 32, 110},
        {"pair, next entry's seconds", qlf, 44, 111},
        {"pair, last", qlf, 983068, 112},
    };
    for (const auto& c : cases)
        EXPECT_EQ(int32At(c.file, c.offset), c.value) << c.what;
}

// ---- The other day files ----------------------------------------------------

namespace {

// Reads a little-endian 16-bit value. The caller must keep offset + 2 inside the bytes.
qint16 int16At(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<qint16>(bytes.constData() + offset);
}

// Ten entries with codes 101 to 110 and labels "Code n", except entry 2 (code -1, no label), entry
// 3 (an ANSI label) and entry 10 (a negative code and a label longer than 30 bytes).
DayWriters::QualifTable sampleTable()
{
    DayWriters::QualifTable table;
    for (int c = 1; c <= 10; ++c)
        table[std::size_t(c - 1)] = {qint16(100 + c), QStringLiteral("Code %1").arg(c)};
    table[1] = {-1, QString()};                                          // no code, no label
    table[2] = {7, QStringLiteral("Réclamation")};                       // ANSI
    table[9] = {-300, QStringLiteral("A label longer than thirty bytes, cut")};
    return table;
}

} // namespace

TEST(ParameterFileWriter, PutsTheQualificationTableWhereTheAgentsViewerReadsItWhateverTheLength)
{
    const DayWriters::QualifTable table = sampleTable();
    // 5952 = 5632 + 10 × 32, the length that holds the whole table exactly.
    const QByteArray whole = DayWriters::paramBytes(table, 5952);

    // Entry c: the code at 5632 + 32 × (c − 1), then 30 label bytes.
    auto label = [&](int c) { return whole.mid(5634 + 32 * (c - 1), 30); };
    EXPECT_EQ(int16At(whole, 5632), 101);
    EXPECT_EQ(int16At(whole, 5664), -1);
    EXPECT_EQ(int16At(whole, 5696), 7);
    EXPECT_EQ(int16At(whole, 5920), -300);
    EXPECT_EQ(label(1), QByteArray("Code 1").leftJustified(30, ' '));
    // An entry with no label gets 30 bytes of 0xff rather than spaces.
    EXPECT_EQ(label(2), QByteArray(30, '\xff'));
    EXPECT_EQ(label(3), QByteArray("R\xe9" "clamation").leftJustified(30, ' '));
    // A longer label is cut to its first 30 bytes without padding.
    EXPECT_EQ(label(10), QByteArray("A label longer than thirty byt"));
    EXPECT_EQ(whole.first(5632), QByteArray(5632, '\0'));

    // Any length: the same bytes, cut or followed by zeros. The agents
    // viewer reads the table from files longer than 5633 bytes, entries
    // wholly beyond the end as code 0: so what each length holds whole.
    const struct {
        qsizetype length;
        int wholeCodes;
        int wholeLabels;
    } cases[] = {{5633, 0, 0}, {5634, 1, 0}, {5951, 10, 9}, {5952, 10, 10}, {8192, 10, 10}};
    for (const auto& c : cases) {
        const QByteArray bytes = DayWriters::paramBytes(table, c.length);
        ASSERT_EQ(bytes.size(), c.length);
        EXPECT_EQ(bytes.first(qMin(c.length, whole.size())), whole.first(qMin(c.length, whole.size()))) << c.length;
        int codes = 0;
        int labels = 0;
        for (int e = 1; e <= 10; ++e) {
            const qsizetype at = 5632 + 32 * (e - 1);
            // A code counts only when both of its bytes lie in the file and match, and a label
            // only when all 30 of its bytes do.
            codes += at + 2 <= bytes.size() && int16At(bytes, at) == table[std::size_t(e - 1)].code;
            labels += at + 32 <= bytes.size() && bytes.mid(at + 2, 30) == whole.mid(at + 2, 30);
        }
        EXPECT_EQ(codes, c.wholeCodes) << c.length;
        EXPECT_EQ(labels, c.wholeLabels) << c.length;
        if (c.length > 5952) {
            EXPECT_EQ(bytes.mid(5952), QByteArray(c.length - 5952, '\0'));
        }
    }
}

// The file is 48 records of 1920 bytes, each with 30 one-minute samples of 64 bytes: 32 line
// bytes, then 32 of noise. Minute m is sample m % 30 of record m / 30, so minute 31 starts at 1920
// + 64 = 1984.
TEST(LineSampleWriter, EachLineOfEachMinuteAtItsByteWithNoiseInTheUnusedBytes)
{
    std::vector<DayWriters::MinuteSample> day(1440);
    for (int m = 0; m < 1440; ++m) {
        for (int k = 0; k < 32; ++k)
            day[std::size_t(m)][std::size_t(k)] = quint8((m + k) % 7);
    }
    const QByteArray bytes = DayWriters::echBytes(day, 11);
    ASSERT_EQ(bytes.size(), 48 * 1920);
    int mismatches = 0;
    QSet<QByteArray> unused;
    for (int i = 0; i < 48; ++i) {
        for (int j = 0; j < 30; ++j) {
            const qsizetype sample = qsizetype(i) * 1920 + 64 * j;
            for (int k = 0; k < 32; ++k)
                mismatches += quint8(bytes[sample + k]) != (i * 30 + j + k) % 7;
            unused.insert(bytes.mid(sample + 32, 32));
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Bytes 32 to 63 of the samples hold noise: no two samples alike.
    EXPECT_EQ(unused.size(), 1440);

    // The seed moves the noise, never a line's byte.
    const QByteArray other = DayWriters::echBytes(day, 12);
    // The same seed gives the same bytes.
    EXPECT_EQ(DayWriters::echBytes(day, 11), bytes);
    int lineBytesChanged = 0;
    int noiseBytesChanged = 0;
    for (qsizetype b = 0; b < bytes.size(); ++b)
        (b % 64 < 32 ? lineBytesChanged : noiseBytesChanged) += bytes[b] != other[b];
    EXPECT_EQ(lineBytesChanged, 0);
    // Of the 46080 noise bytes, more than 40000 must differ between seeds 11 and 12.
    EXPECT_GT(noiseBytesChanged, 40000);

    // Minutes that end inside a record: the record is whole, its later minutes 0.
    const QByteArray part = DayWriters::echBytes(std::vector<DayWriters::MinuteSample>(day.begin(), day.begin() + 31), 11);
    ASSERT_EQ(part.size(), 2 * 1920);
    EXPECT_EQ(part.mid(1920, 32), bytes.mid(1920, 32));
    for (int j = 1; j < 30; ++j)
        EXPECT_EQ(part.mid(1920 + 64 * j, 32), QByteArray(32, '\0')) << j;
}

TEST(ServerIdentityWriter, TheAddressOnTheFirstLine)
{
    EXPECT_EQ(DayWriters::ifconfigBytes("00:1A:2B:3C:4D:5E"), QByteArray("00:1A:2B:3C:4D:5E\n"));
}

// ---- The calls day file and the shipped schema.ini --------------------------

namespace {

// The delimited fields of one line: a field between '"' may hold the
// delimiter, '""' stands for one '"'.
QStringList splitFields(const QString& line, QChar delimiter)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // Inside quotes, a doubled quote stands for one literal quote and skips the second
            // one.
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            quoted = true;
        } else if (c == delimiter) {
            fields.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field is added after the loop, so a line without a delimiter gives one field and an
    // empty line gives one empty field.
    fields.append(field);
    return fields;
}

// The keys of the [voie.txt] section of the shipped schema.ini.
QMap<QString, QString> shippedSchema()
{
    const QByteArray bytes = TestEnv::readFile(TestEnv::builtProgramDir() + "/schema.ini");
    EXPECT_FALSE(bytes.isEmpty());
    // The file must end every line in CR LF: the count of "\r\n" must equal the count of '\n'.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << "CR LF line ends";
    QMap<QString, QString> keys;
    bool inSection = false;
    // Decoded as CP1252 and split on CR LF. A line starting with '[' opens a section, and only
    // keys under [voie.txt], matched without regard to case, are kept.
    for (const QString& line : AnsiCodePage::decodeWith("CP1252", bytes).split("\r\n", Qt::SkipEmptyParts)) {
        if (line.startsWith('[')) {
            inSection = line.compare("[voie.txt]", Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // eq > 0 skips lines with no '=' and lines that start with it.
        if (inSection && eq > 0)
            keys.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return keys;
}

} // namespace

TEST(CallsDayFile, AGeneratedDayAndTheShippedSchemaAgreeColumnByColumn)
{
    const QMap<QString, QString> schema = shippedSchema();
    ASSERT_EQ(schema.value("ColNameHeader"), "True");
    ASSERT_EQ(schema.value("CharacterSet"), "ANSI");
    ASSERT_EQ(schema.value("DateTimeFormat"), "hh:nn:ss");
    const QString format = schema.value("Format");
    // "Delimited(" is 10 characters, so a 12-character format such as "Delimited(;)" holds its
    // delimiter at index 10.
    ASSERT_TRUE(format.startsWith("Delimited(") && format.endsWith(")") && format.size() == 12) << qPrintable(format);
    const QChar delimiter = format[10];

    QStringList names;
    QStringList types;
    // Reads Col1, Col2 and so on up to the first missing number. Each holds a name and a type
    // separated by spaces.
    for (int i = 1; schema.contains(QStringLiteral("Col%1").arg(i)); ++i) {
        const QStringList parts = schema.value(QStringLiteral("Col%1").arg(i)).split(' ', Qt::SkipEmptyParts);
        ASSERT_EQ(parts.size(), 2);
        names.append(parts[0]);
        types.append(parts[1]);
    }
    EXPECT_EQ(names, QStringList({"Date", "Heure", "Line", "Application", "Heading", "Time", "CLI", "DDI", "IUU"}));
    EXPECT_EQ(types, QStringList({"Text", "DateTime", "Short", "Short", "Text", "Long", "Text", "Text", "Text"}));

    const StatGen::Site site = StatGen::makeSite(5);
    const StatGen::SiteDay day = StatGen::makeDay(site, QDate(2012, 5, 14));
    ASSERT_GT(day.calls.size(), 100);
    const QByteArray bytes = DayWriters::lgnBytes(day.calls);
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    const QStringList lines = AnsiCodePage::decode(bytes).split("\r\n");
    ASSERT_EQ(lines.size(), day.calls.size() + 2); // header, records, the empty text after the last CR LF
    EXPECT_EQ(splitFields(lines.first(), delimiter), names);

    // Every value reads as its column's kind, and gives back the record.
    bool lostCall = false;
    bool quotedHeading = false;
    bool languageText = false;
    for (qsizetype r = 0; r < day.calls.size(); ++r) {
        const QStringList f = splitFields(lines[r + 1], delimiter);
        ASSERT_EQ(f.size(), 9) << qPrintable(lines[r + 1]);
        for (int c = 0; c < 9; ++c) {
            bool ok = true;
            // Text columns need no check, while number and time columns must parse, with times as
            // exactly eight characters.
            if (types[c] == "Short")
                f[c].toShort(&ok);
            else if (types[c] == "Long")
                f[c].toInt(&ok);
            else if (types[c] == "DateTime")
                ok = QTime::fromString(f[c], "HH:mm:ss").isValid() && f[c].size() == 8;
            ASSERT_TRUE(ok) << qPrintable(names[c] + " " + f[c]);
        }
        const DayWriters::CallRecord& call = day.calls[r];
        // Dates are written day first: 14 May 2012 is "14/05/2012".
        EXPECT_EQ(f[0], "14/05/2012");
        EXPECT_EQ(QTime::fromString(f[1], "HH:mm:ss"), call.time);
        EXPECT_EQ(f[2].toInt(), call.line);
        EXPECT_EQ(f[3].toInt(), call.application);
        EXPECT_EQ(f[4], call.heading);
        EXPECT_EQ(f[5].toInt(), call.seconds);
        EXPECT_EQ(f.mid(6), QStringList({call.cli, call.ddi, call.iuu}));
        EXPECT_TRUE(call.line >= 1 && call.line <= 32);
        // Records that the day holds a call with 0 seconds, a heading that holds the delimiter,
        // and a heading starting with '$'.
        lostCall |= call.seconds == 0;
        quotedHeading |= call.heading.contains(delimiter);
        languageText |= call.heading.startsWith('$');
    }
    // The fixtures the calls viewer needs are there.
    EXPECT_TRUE(lostCall);
    EXPECT_TRUE(quotedHeading);
    EXPECT_TRUE(languageText);
}

TEST(CallsDayFile, TextsWithTheDelimiterQuotesOrLineEndsStayInTheirField)
{
    // A heading with quotes, the delimiter and a CR LF. The writer quotes that field, doubles its
    // quotes and writes the CR LF as two spaces. The empty CLI stays an empty field, and the IUU
    // is written in ANSI bytes.
    DayWriters::CallRecord call{QDate(2012, 5, 12), QTime(7, 5, 9), 3, 42, "Say \"hi\"; then\r\nwait", 65,
                                "", "0144", "Hélène"};
    const QByteArray bytes = DayWriters::lgnBytes({call});
    EXPECT_EQ(bytes, QByteArray("Date;Heure;Line;Application;Heading;Time;CLI;DDI;IUU\r\n"
                                "12/05/2012;07:05:09;3;42;\"Say \"\"hi\"\"; then  wait\";65;;0144;H\xe9l\xe8ne\r\n"));
    // Reading the record back gives nine fields, with the heading whole in field 4.
    const QStringList f = splitFields(AnsiCodePage::decode(bytes).split("\r\n")[1], ';');
    EXPECT_EQ(f[4], "Say \"hi\"; then  wait");
    EXPECT_EQ(f.size(), 9);
}
