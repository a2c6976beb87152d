// The day table as the engine reads it: generated calls day files through
// the shipped schema.ini, the schemas the reader refuses, the hour filter,
// application names and duration texts.

#include "callsfixture.h"

#include "viewers/calls/callprocedures.h"
#include "viewers/calls/callsynthesis.h"
#include "viewers/calls/calltable.h"

#include "tools/statgen/generator.h"
#include "tools/statgen/sitemodel.h"

#include "support/timetexts.h"

#include "testenv.h"

#include <QDir>
#include <QFile>

#include <algorithm>

using namespace CallsTest;

namespace {

// Every column the reader knows, so readAll fills every CallRow field.
const QStringList allColumns{CallColumn::Date, CallColumn::Heure, CallColumn::Line,
                             CallColumn::Application, CallColumn::Heading, CallColumn::Time,
                             CallColumn::CLI, CallColumn::DDI, CallColumn::IUU};

// Collects each row in the order the table hands it to the callback; the TableRead outcome goes to
// result only when a pointer is given.
QList<CallRow> readAll(const CallTable& table, TableRead* result = nullptr)
{
    QList<CallRow> rows;
    const TableRead r = table.read(allColumns, [&](const CallRow& row) { rows.append(row); });
    if (result)
        *result = r;
    return rows;
}

} // namespace

using CallTableTest = CallsFixture;

TEST_F(CallTableTest, GeneratedDayReadsBackRecordForRecordAndItsBadRowsLoseTheirValues)
{
    QTemporaryDir data;
    StatGen::Options o;
    o.layout = StatGen::Layout::Local;
    o.root = data.path();
    // A fixed seed lets makeSite and makeDay below rebuild exactly the site and calls the
    // generator wrote.
    o.seed = 48;
    o.first = o.last = QDate(2025, 3, 3);
    o.kinds = {StatGen::FileKind::Lgn};
    // Asks the generator to append its four malformed rows after the day's calls.
    o.badRows.all = true;
    ASSERT_TRUE(StatGen::generate(o));
    // The reader looks for "voie.txt" in the work folder, the section name the shipped schema
    // declares, so the generated day is copied under that name.
    ASSERT_TRUE(QFile::copy(data.path() + QStringLiteral("/trace/appel/2025_03_03.lgn"),
                            QDir(work()).filePath(QStringLiteral("voie.txt"))));

    const StatGen::Site site = StatGen::makeSite(o.seed, o.agents);
    // Rebuilt with the same seed and agents, these are the expected records in file order, ahead
    // of the four bad rows.
    const QList<DayWriters::CallRecord> calls = StatGen::makeDay(site, o.first, o.callsPerDay).calls;
    TableRead result{};
    const QList<CallRow> rows = readAll(days.table(), &result);
    EXPECT_EQ(result, TableRead::Done);
    ASSERT_EQ(rows.size(), calls.size() + 4);

    bool sawTranslatedName = false;
    bool sawAccent = false;
    bool sawDelimiterInText = false;
    for (qsizetype i = 0; i < calls.size(); ++i) {
        const DayWriters::CallRecord& c = calls[i];
        const CallRow& r = rows[i];
        EXPECT_EQ(r.date, c.date.toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(r.heure, c.time.msecsSinceStartOfDay() / 1000);
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.application, c.application);
        EXPECT_EQ(r.heading, c.heading);
        EXPECT_EQ(r.time, c.seconds);
        EXPECT_EQ(r.cli, c.cli);
        EXPECT_EQ(r.ddi, c.ddi);
        EXPECT_EQ(r.iuu, c.iuu);
        // These flags check that the generated day did include a "$" heading, an accented letter
        // and a ";" inside a text field, so the field-by-field comparison really covered them.
        sawTranslatedName |= r.heading.startsWith(QLatin1Char('$'));
        sawAccent |= r.heading.contains(QChar(u'é'));
        sawDelimiterInText |= r.heading.contains(QLatin1Char(';'));
    }
    EXPECT_TRUE(sawTranslatedName && sawAccent && sawDelimiterInText);

    // The four rows the generator adds: a duration "12x", line 0, no line, the time 25:61:00.
    const CallRow* bad = rows.constData() + calls.size();
    EXPECT_FALSE(bad[0].time.has_value());
    EXPECT_EQ(bad[1].line, 0);
    EXPECT_FALSE(bad[2].line.has_value());
    EXPECT_FALSE(bad[3].heure.has_value());

    // Per line none of them counts: every line ticked, the whole day, the
    // day's own calls. Per application the two rows without a valid line
    // are calls of theirs.
    QList<int> lines;
    // All 32 lines are ticked, so only rows without a valid line can fall out of the per-line
    // count.
    for (int l = 1; l <= 32; ++l)
        lines << l;
    tickLines(lines);
    // Only the index entry is made here; the generated file is then copied under the day's own key
    // name, so the synthesis reads the same bad rows.
    addDay(o.first, {}, false);
    QFile::copy(data.path() + QStringLiteral("/trace/appel/2025_03_03.lgn"),
                QDir(work()).filePath(QStringLiteral("2025_03_03.lgn")));
    state.Choix_Jour = {dayLabel(o.first)};
    CallSynthesis(days, state, grille, texts, language).BuildDaySynthesis();
    // Row 1 is the total row, and exactly calls.size() counts there, so none of the four bad rows
    // is counted per line.
    EXPECT_EQ(grille.TextMatrix(1, 1).toLongLong(), calls.size());

    // Mode 0 counts per application. Each entry is "NNN heading" with the number zero-padded to
    // three digits, so application 7 becomes "007 …".
    state.criteriaMode = 0;
    for (const StatGen::Application& a : site.applications)
        state.List_reel_appli << QStringLiteral("%1 %2").arg(a.number, 3, 10, QLatin1Char('0')).arg(a.heading);
    CallSynthesis(days, state, grille, texts, language).BuildDaySynthesis();
    EXPECT_EQ(grille.TextMatrix(1, 1).toLongLong(), calls.size() + 2);
    const qsizetype first = std::count_if(calls.cbegin(), calls.cend(), [&](const DayWriters::CallRecord& c) {
        return c.application == site.applications.first().number;
    });
    // Row 2 is the first application's row; the test expects both lineless rows to carry that
    // application's number.
    EXPECT_EQ(grille.TextMatrix(2, 1).toLongLong(), first + 2) << "the first application's row";
}

TEST_F(CallTableTest, WithoutSchemaEveryQueryFailsAndEveryRowReadsZero)
{
    tickLines({1, 2});
    const QDate day(2025, 3, 3);
    addDay(day, {call(1, "09:00:00", 60), call(2, "10:00:00", 30)});
    // The schema is removed after the day is written and indexed, so only reading fails.
    ASSERT_TRUE(QFile::remove(QDir(work()).filePath(QStringLiteral("schema.ini"))));
    state.Choix_Jour = {dayLabel(day)};
    CallSynthesis(days, state, grille, texts, language).BuildDaySynthesis();

    EXPECT_FALSE(days.table().canRead({CallColumn::Time}));
    EXPECT_EQ(readAll(days.table()).size(), 0);
    // Header, total and one row for each of the two ticked lines.
    ASSERT_EQ(grille.Rows(), 4);
    // The counts read "0" and the total duration stays empty rather than "0:00:00"; on the total
    // row the average is empty too.
    for (int row = 2; row < 4; ++row)
        EXPECT_EQ(rowTexts(grille, row).mid(1, 4),
                  (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QString()}));
    EXPECT_EQ(rowTexts(grille, 1).mid(1, 5),
              (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QString(), QString()}));
}

TEST_F(CallTableTest, SchemasTheReaderTakesOrRefuses)
{
    // Read as Latin-1 and written back with toLatin1, so the shipped schema's bytes round-trip
    // unchanged except for each case's change.
    const QString shipped = QString::fromLatin1(TestEnv::readFile(QDir(work()).filePath(QStringLiteral("schema.ini"))));
    const QString schemaPath = QDir(work()).filePath(QStringLiteral("schema.ini"));
    // One header line and one data row, so a schema counts as readable only when read yields
    // exactly that one row.
    TestEnv::writeFile(QDir(work()).filePath(QStringLiteral("voie.txt")),
                       "Date;Heure;Line;Application;Heading;Time;CLI;DDI;IUU\r\n"
                       "03/03/2025;09:00:00;4;111;Accueil;60;;;\r\n");
    // Each case replaces one text of the shipped schema; the first case changes nothing and checks
    // the shipped schema itself.
    const struct {
        const char* from;
        const char* to;
        bool readable;
    } cases[] = {
        {"", "", true},
        {"[voie.txt]", "[VOIE.TXT]", true},                    // section names in any letter case
        {"ColNameHeader=True", "colnameheader=true", true},
        {"[voie.txt]", "[autre.txt]", false},                  // no section for the table
        {"Format=Delimited(;)", "Format=CSVDelimited", false},
        {"CharacterSet=ANSI", "CharacterSet=OEM", false},
        {"DateTimeFormat=hh:nn:ss", "DateTimeFormat=dd/mm/yyyy hh:nn:ss", false},
        {"Col6=Time Long", "Col6=Time Text", false},           // a duration that is no number
        {"Col6=Time Long", "Col6=Duree Long", false},          // no Time column
        {"Col2=Heure DateTime", "Col2=Heure Short", false},
        {"Col9=IUU Text", "Col9=IUU Memo", false},             // a kind the reader does not know
    };
    // Each case starts again from the shipped text, so exactly one change is tried at a time.
    for (const auto& c : cases) {
        QString text = shipped;
        text.replace(QLatin1String(c.from), QLatin1String(c.to));
        TestEnv::writeFile(schemaPath, text.toLatin1());
        EXPECT_EQ(days.table().canRead({CallColumn::Time, CallColumn::Line, CallColumn::Heure}) &&
                      readAll(days.table()).size() == 1,
                  c.readable)
            << c.to;
    }
}

TEST_F(CallTableTest, ColumnsAreFoundByTheSchemaNotByTheirPlace)
{
    // No header line, "|" as delimiter, an hour without a leading zero, and the columns in a
    // different order from the engine's.
    TestEnv::writeFile(QDir(work()).filePath(QStringLiteral("schema.ini")),
                       "[voie.txt]\r\nColNameHeader=False\r\nFormat=Delimited(|)\r\nDateTimeFormat=h.nn.ss\r\n"
                       "Col1=Time Long\r\nCol2=Line Short\r\nCol3=Heure DateTime\r\n");
    // The blank middle line yields no row, and the last line has no CRLF. "9.05.07" read as
    // h.nn.ss gives 9*3600 + 5*60 + 7 = 32707, and "23.59.59" gives 86399, the day's last second.
    TestEnv::writeFile(QDir(work()).filePath(QStringLiteral("voie.txt")), "75|12|9.05.07\r\n\r\n0|3|23.59.59");
    QList<CallRow> rows;
    EXPECT_EQ(days.table().read({CallColumn::Time, CallColumn::Line, CallColumn::Heure},
                                [&](const CallRow& r) { rows.append(r); }),
              TableRead::Done);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].time, 75);
    EXPECT_EQ(rows[0].line, 12);
    EXPECT_EQ(rows[0].heure, 9 * 3600 + 5 * 60 + 7);
    EXPECT_EQ(rows[1].heure, 86399);
    // A column the schema does not declare cannot be read.
    EXPECT_FALSE(days.table().canRead({CallColumn::Time, CallColumn::CLI}));
}

TEST(CallsHourFilter, FilterTextAndTheCallsItKeeps)
{
    const struct {
        int min, max;
        const char* filter;
    } cases[] = {
        {0, 24, ""},
        {8, 18, " AND Heure < #18:00:00# AND Heure > #07:59:59#"},
        {23, 24, " AND Heure > #22:59:59#"},
        {0, 12, " AND Heure < #12:00:00#"},
    };
    // A bound at 0 or 24 adds no clause. The upper bound becomes "< max:00:00" and the lower one
    // "> (min-1):59:59", so 8 to 18 keeps 08:00:00 up to 17:59:59.
    for (const auto& c : cases)
        EXPECT_EQ(HourRange({c.min, c.max}).filterText(), QLatin1String(c.filter)) << c.min << "-" << c.max;

    // The range holds hours min through max - 1: 07:59:59 and 18:00:00 fall outside, while
    // 08:00:00 and 17:59:59 fall inside.
    const HourRange office{8, 18};
    const struct {
        int h, m, s;
        bool kept;
    } calls[] = {{7, 59, 59, false}, {8, 0, 0, true}, {17, 59, 59, true}, {18, 0, 0, false}};
    for (const auto& c : calls)
        EXPECT_EQ(office.contains(c.h * 3600 + c.m * 60 + c.s), c.kept) << c.h << ":" << c.m << ":" << c.s;
    // 0 to 24 takes in second 86399, the last of the day; 23 to 24 leaves out 22:59:59, which is
    // 82799 seconds.
    EXPECT_TRUE(HourRange({0, 24}).contains(86399));
    EXPECT_FALSE(HourRange({23, 24}).contains(22 * 3600 + 3599));
}

TEST(CallsHourFilter, RangeTextInTheLongTimeFormat)
{
    const struct {
        const char* format;
        int min, max;
        const char* text;
    } cases[] = {
        {"HH:mm:ss", 0, 24, "Horaires = 00:00 - 23:59"},
        {"h:mm:ss AP", 0, 24, "Horaires = 12:00 AM - 11:59 PM"},
        {"HH:mm:ss", 8, 18, "Horaires = 08:00 - 17:59"},
        {"h:mm:ss AP", 14, 15, "Horaires = 2:00 PM - 2:59 PM"},
    };
    for (const auto& c : cases) {
        // Each override lasts one loop turn only, on top of the fixture's own override.
        const Regional::Override formats(RegionalFormats{QLocale::c(), QLatin1String(c.format)});
        // The end is shown as max - 1 at 59 minutes in the long time format without seconds, so 14
        // to 15 in "h:mm:ss AP" gives "2:00 PM - 2:59 PM".
        EXPECT_EQ(HourRange({c.min, c.max}).rangeText(QStringLiteral("Horaires")), QLatin1String(c.text))
            << c.format;
    }
}

TEST_F(CallTableTest, ApplicationNamesFromTheLanguageFile)
{
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"$ SAV ", "Service après-vente"},
        {"$FACTURATION", "Facturation"},
        {"$ INCONNU ", "*"},
        {"Accueil", "Accueil"},
        {"Hotline; niveau 2", "Hotline; niveau 2"},
        {" $ SAV", " $ SAV"}, // the "$" must come first
    };
    // Only a heading starting with "$" is looked up, trimmed, under VOIES_APP; a name the file
    // lacks shows as "*". Any other heading, ";" included, is returned as it is.
    for (const auto& c : cases)
        EXPECT_EQ(TranslateAppName(language, QString::fromUtf8(c.name)), QString::fromUtf8(c.shown)) << c.name;
}

TEST(CallsDurations, TextsAndBack)
{
    const struct {
        qint64 seconds;
        const char* text;
    } cases[] = {{0, "0:00:00"}, {75, "0:01:15"}, {3725, "1:02:05"}, {90061, "25:01:01"}, {100000, "27:46:40"}};
    for (const auto& c : cases) {
        // Hours are not wrapped at 24: 90061 = 25*3600 + 60 + 1 gives "25:01:01", and HmsToSeconds
        // reads it back.
        EXPECT_EQ(SecondsToText(c.seconds), QLatin1String(c.text));
        EXPECT_EQ(HmsToSeconds(QLatin1String(c.text)), c.seconds) << c.text;
    }
    // An empty text reads as zero seconds.
    EXPECT_EQ(HmsToSeconds(QString()), 0);
}
