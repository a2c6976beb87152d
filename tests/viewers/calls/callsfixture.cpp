/*
 * Sets up the shared state for the calls engine tests. The constructor loads the language texts
 * from the built-in text and pins the regional formats to the C locale with an "HH:mm:ss" long
 * time. It copies the built program's schema.ini into the temporary work folder, opens the day
 * table there, and lays out both grids and the criteria captions. Tests then call addDay to write
 * a day file and enter it in the day index, and tickLines to choose the lines that count. rowTexts
 * and dayLabel let them read grid rows back and name days the way the index does.
 */
#include "callsfixture.h"

#include "testenv.h"

#include "support/dayindex.h"
#include "support/mdllangues.h"
#include "support/timetexts.h"

#include <QDir>
#include <QFile>

namespace CallsTest {

namespace {

// Language texts in INI layout with CRLF line ends; the FAppel section gives captions, and
// VOIES_APP gives the names that "$" application headings are translated to.
const char* const languageText = "[LANGID]\r\n"
                                 "1=1036\r\n"
                                 "[FAppel]\r\n"
                                 "L15=Application\r\n"
                                 "L16=Ligne\r\n"
                                 "[VOIES_APP]\r\n"
                                 "SAV=Service après-vente\r\n"
                                 "FACTURATION=Facturation\r\n";

} // namespace

DayWriters::CallRecord call(int line, const char* heure, qint32 seconds, int application)
{
    DayWriters::CallRecord c;
    c.date = QDate(2025, 3, 3);
    c.time = QTime::fromString(QLatin1String(heure), QStringLiteral("HH:mm:ss"));
    c.line = line;
    c.application = application;
    c.heading = QStringLiteral("Accueil");
    c.seconds = seconds;
    c.cli = QStringLiteral("0102030405");
    c.ddi = QStringLiteral("0144500111");
    c.iuu = QStringLiteral("IUU%1%2").arg(line).arg(QLatin1String(heure));
    return c;
}

// The C locale keeps the label in English whatever the machine's locale, so it matches the labels
// addDay enters.
QString dayLabel(const QDate& day)
{
    return QLocale::c().toString(day, QStringLiteral("dddd d MMMM yyyy"));
}

QStringList rowTexts(const GridModel& grid, int row)
{
    QStringList cells;
    for (int c = 0; c < grid.Cols(); ++c)
        cells << grid.TextMatrix(row, c);
    return cells;
}

CallsFixture::CallsFixture()
{
    language = LanguageFile::fromText(QString(), QString::fromUtf8(languageText));
    // Held until the destructor resets it, so every test runs with the C locale and "HH:mm:ss" as
    // the long time format.
    regional = std::make_unique<Regional::Override>(RegionalFormats{QLocale::c(), QStringLiteral("HH:mm:ss")});

    const QString schema = TestEnv::builtProgramDir() + QStringLiteral("/schema.ini");
    // Only an EXPECT, so the test goes on when the copy fails; the message names the source path.
    EXPECT_TRUE(QFile::copy(schema, QDir(work()).filePath(QStringLiteral("schema.ini")))) << qPrintable(schema);
    days.setWorkFolder(work());
    days.setServerMode(false);
    EXPECT_TRUE(days.OpenStatTable());

    // As the window lays them out: the header row and the total row, the
    // header row and the last row.
    for (GridModel* grid : {&grille, &grilleAP}) {
        grid->setCols(8);
        grid->setRows(2);
    }
    const QStringList headers{QString(), QStringLiteral("Appels"), QStringLiteral("Durée <= T1"),
                              QStringLiteral("Durée >= T2"), QStringLiteral("Durée totale"),
                              QStringLiteral("Durée moyenne"), QStringLiteral("Plus long"),
                              QStringLiteral("Plus court")};
    for (int c = 0; c < headers.size(); ++c)
        grille.setTextMatrix(0, c, headers[c]);
    grille.setTextMatrix(1, 0, QStringLiteral("Total"));

    state.lineCriteriaCaption = QStringLiteral("Ligne = ");
    state.applicationCriteriaCaption = QStringLiteral("Application = ");
    state.hourFrameCaption = QStringLiteral("Horaires");
}

CallsFixture::~CallsFixture()
{
    // Resetting in the body ends the override before any member, the day table and work folder
    // included, is destroyed.
    regional.reset();
}

void CallsFixture::addDay(const QDate& day, const QList<DayWriters::CallRecord>& calls, bool fileToo)
{
    // The same key names the file and the index entry, so 2025-03-03 gives "2025_03_03.lgn" under
    // key "2025_03_03".
    const QString key = day.toString(QStringLiteral("yyyy_MM_dd"));
    if (fileToo) {
        // Each record is restamped with the day, so callers can reuse call()'s fixed date for any
        // day.
        QList<DayWriters::CallRecord> dated = calls;
        for (DayWriters::CallRecord& c : dated)
            c.date = day;
        // An ASSERT here returns from addDay only, not from the test, and the day is then never
        // entered in the index.
        ASSERT_TRUE(DayWriters::writeFile(QDir(work()).filePath(key + QStringLiteral(".lgn")),
                                          DayWriters::lgnBytes(dated)));
    }
    // With fileToo false only this entry is made, so a test can put its own file under the key's
    // name.
    AddDayEntry(days.DayIndex(), key, dayLabel(day), day.toString(QStringLiteral("dd/MM/yyyy")));
}

void CallsFixture::tickLines(const QList<int>& lines)
{
    // Both the boxes and the list are cleared first, so each call replaces the ticked lines. Lines
    // must be 1 to 32 because S_voie is indexed by line - 1. For example, {7, 2} gives "02", "07"
    // and the caption "Ligne = 02  07". The zero padding makes text sorting follow number order.
    state.S_voie.fill(false);
    state.List_voie.clear();
    for (int line : lines) {
        state.S_voie[std::size_t(line - 1)] = true;
        state.List_voie << QStringLiteral("%1").arg(line, 2, 10, QLatin1Char('0'));
    }
    state.List_voie.sort();
    state.lineCriteriaCaption = QStringLiteral("Ligne = ") + state.List_voie.join(QStringLiteral("  "));
}

} // namespace CallsTest
