// The agent desktop's helper module: language texts, settings, list and
// number tests, durations, times, the debug log, entry filters, files.

#include "agentdesk/session/desk.h"
#include "agentdesk/common/commonwindows.h"
#include "agentdesk/session/mdlfenetres.h"
#include "agentdesk/session/mdlmain.h"

#include "platform/shellfolders.h"
#include "testenv.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Joins the per-user folder and a file name by plain concatenation. This relies on dossier()
// ending in a separator, as the AppDataFolder test shows with ".../TAV/", so "tav.ini" becomes
// ".../TAV/tav.ini".
QString userFile(const ProgramFiles& files, const QString& name)
{
    return files.dossier() + name;
}

} // namespace

// chargeLangue(n) loads the program folder's file tav_lgNN.txt, with the number padded to two
// digits. getTexte then matches key and section without regard to case. It turns only the
// upper-case "$CRLF$" into CR LF and drops double quotes. A missing key or a missing section both
// give "*".
TEST(GetTexte, LineBreakMarkerQuotesAndMissingKeys)
{
    Desk desk;
    // Passed through TestEnv::ansi so the accented texts are written in the encoding the loader
    // reads.
    TestEnv::writeFile(TestEnv::programDir() + QStringLiteral("/tav_lg03.txt"),
                       TestEnv::ansi(QStringLiteral("[LANGID]\n1=1036\n[LANG]\n1=Essai\n[TAV]\n"
                                                    "two=Première$CRLF$ligne \"citée\"\n"
                                                    "case=a$crlf$b\n[TAV_8]\nTitreAPP=Poste agent\n")));
    // One call sets both the current language and the path of the loaded file. The two checks
    // below pin the tav_lg03.txt pattern.
    desk.files.chargeLangue(3);
    EXPECT_EQ(desk.files.langue.langueCourante, 3);
    EXPECT_EQ(desk.files.langue.fichier.path, TestEnv::programDir() + QStringLiteral("/tav_lg03.txt"));
    EXPECT_EQ(desk.files.getTexte(QStringLiteral("two"), QStringLiteral("TAV")), QStringLiteral("Première\r\nligne citée"));
    EXPECT_EQ(desk.files.getTexte(QStringLiteral("case"), QStringLiteral("TAV")), QStringLiteral("a$crlf$b"));
    EXPECT_EQ(desk.files.getTexte(QStringLiteral("titreapp"), QStringLiteral("tav_8")), QStringLiteral("Poste agent"));
    EXPECT_EQ(desk.files.getTexte(QStringLiteral("none"), QStringLiteral("TAV")), QStringLiteral("*"));
    EXPECT_EQ(desk.files.getTexte(QStringLiteral("two"), QStringLiteral("NOSECTION")), QStringLiteral("*"));
}

// litIni finds keys and sections whatever their case and cuts values to 254 characters. It returns
// the default when the key, the section or the file is missing. ecritIni creates a section that
// does not exist yet and overwrites an existing key.
TEST(LitIni, DefaultsLengthLimitAndWriteBack)
{
    Desk desk;
    // Points the settings at a file in the per-user folder, so reads and writes stay inside the
    // test root.
    desk.files.cheminIni = userFile(desk.files, QStringLiteral("tav.ini"));
    TestEnv::writeFile(desk.files.cheminIni, TestEnv::ansi(QStringLiteral("[AGENT]\nPoste=2001\nlong=")
                                                + QString(300, QLatin1Char('x')) + QStringLiteral("\n")));
    EXPECT_EQ(desk.files.litIni(QStringLiteral("poste"), QStringLiteral("x"), QStringLiteral("agent")), QStringLiteral("2001"));
    // 300 characters written, 254 read back: the cut applies to the value, not the line.
    EXPECT_EQ(desk.files.litIni(QStringLiteral("long"), QString(), QStringLiteral("AGENT")), QString(254, QLatin1Char('x')));
    // No VOICE_SERVER section exists yet, so the default "1" comes back.
    EXPECT_EQ(desk.files.litIni(QStringLiteral("SaisiePoste"), QStringLiteral("1"), QStringLiteral("VOICE_SERVER")), QStringLiteral("1"));

    // The first write creates the VOICE_SERVER section. The second replaces Poste's 2001 in place.
    desk.files.ecritIni(QStringLiteral("VS_addr"), QStringLiteral("10.0.0.5"), QStringLiteral("VOICE_SERVER"));
    desk.files.ecritIni(QStringLiteral("Poste"), QStringLiteral("2002"), QStringLiteral("AGENT"));
    EXPECT_EQ(desk.files.litIni(QStringLiteral("VS_addr"), QString(), QStringLiteral("VOICE_SERVER")), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(desk.files.litIni(QStringLiteral("Poste"), QString(), QStringLiteral("AGENT")), QStringLiteral("2002"));

    // The folder "missing" is never created; reading then yields the default instead of an error.
    desk.files.cheminIni = userFile(desk.files, QStringLiteral("missing/none.ini"));
    EXPECT_EQ(desk.files.litIni(QStringLiteral("Poste"), QStringLiteral("d"), QStringLiteral("AGENT")), QStringLiteral("d"));
}

// estDansListe reads a comma-separated list, allowing blanks around each element. It stops at the
// first element that is not a number, so a match later in the list is never seen. estNumerique
// accepts a value only when it rounds, half to even, to a whole number within the signed 32-bit
// range.
TEST(NumberTests, ListMembershipAndWholeNumbers)
{
    const struct {
        const char* list;
        long n;
        bool in;
    } lists[] = {
        {"1,3,5", 3, true}, {"1,3,5", 4, false}, {"", 1, false}, {"7", 7, true},
        {" 2, 4", 4, true},    // blanks around an element
        {"1,x,3", 3, false},   // a non-number ends the search
        {"1,,3", 3, false},    // so does an empty element
        {"-1,8", -1, true},
    };
    // Each failure message names its list and number, so a failing row of the table identifies
    // itself.
    for (const auto& c : lists)
        EXPECT_EQ(estDansListe(QLatin1String(c.list), c.n), c.in) << c.list << " / " << c.n;

    // A comma is not taken as a decimal separator here: "1,5" and "1,000" are both refused, while
    // "12.6" is accepted.
    const struct {
        const char* text;
        bool numeric;
    } numbers[] = {
        {"12", true}, {" 7 ", true}, {"-3", true}, {"+4", true}, {"12.6", true},
        {"2147483647", true}, {"2147483648", false}, {"-2147483649", false},
        {"1,5", false}, {"1,000", false}, {"", false}, {"  ", false}, {"12a", false}, {"abc", false},
        // Out of range before any rounding: no conversion of these to a whole number.
        {"12345678901234567890", false}, {"-12345678901234567890", false}, {"1e300", false},
        {"2147483647.5", false}, {"-2147483648.5", true}, // half to even: 2147483648, -2147483648
    };
    for (const auto& c : numbers)
        EXPECT_EQ(estNumerique(QLatin1String(c.text)), c.numeric) << c.text;
}

// chercheListe returns the index of the first entry equal to the text, ignoring case. So "BETA"
// finds "beta" at 1 rather than "BETA" at 2. It returns -1 when nothing matches, and works on
// combo boxes and list widgets alike.
TEST(ChercheListe, FindsTheFirstEntryWithoutRegardToCase)
{
    QComboBox combo;
    combo.addItems({QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("BETA")});
    EXPECT_EQ(chercheListe(&combo, QStringLiteral("BETA")), 1);
    EXPECT_EQ(chercheListe(&combo, QStringLiteral("alpha")), 0);
    EXPECT_EQ(chercheListe(&combo, QStringLiteral("gamma")), -1);
    QListWidget list;
    list.addItems({QStringLiteral("x"), QStringLiteral("Y")});
    EXPECT_EQ(chercheListe(&list, QStringLiteral("y")), 1);
    // A null list gives -1, the same answer as no match.
    EXPECT_EQ(chercheListe(static_cast<QListWidget*>(nullptr), QStringLiteral("y")), -1);
}

// formatDuree writes hours, minutes and seconds with two digits each. Hours do not wrap at 24:
// 360000 gives "100:00:00". 3725 splits into 1 h with 125 s left, so 2 min 5 s, giving "01:02:05".
// A negative duration is not split: the whole value lands in the seconds field.
TEST(Display, DurationsStateIndexAndDateLiteral)
{
    const struct {
        qint64 seconds;
        const char* text;
    } durations[] = {
        {3725, "01:02:05"}, {59, "00:00:59"}, {0, "00:00:00"}, {60, "00:01:00"},
        {3600, "01:00:00"}, {360000, "100:00:00"}, {-5, "00:00:-05"}, {-3725, "00:00:-3725"},
    };
    for (const auto& c : durations)
        EXPECT_EQ(formatDuree(c.seconds), QLatin1String(c.text)) << c.seconds;

    // indexEtat maps exact state texts to list positions. Any text not in the table, including
    // "03", " 3", "20" and the empty text, gets position 1, the same as "0".
    const struct {
        const char* state;
        int index;
    } states[] = {
        {"0", 1}, {"3", 2}, {"2", 3}, {"1", 4}, {"12", 5}, {"9", 6}, {"5", 7}, {"6", 8},
        {"7", 9}, {"8", 10}, {"10", 11}, {"11", 12}, {"4", 13}, {"13", 14},
        {"20", 1}, {"03", 1}, {" 3", 1}, {"", 1},
    };
    for (const auto& c : states)
        EXPECT_EQ(indexEtat(QLatin1String(c.state)), c.index) << c.state;

    // dateSQL writes month/day/year between # signs: 5 March 2024 gives "#03/05/2024#".
    EXPECT_EQ(dateSQL(QDate(2024, 3, 5)), QStringLiteral("#03/05/2024#"));

    // The label starts with other text, so the check below shows majLabel really replaced it.
    QLabel label(QStringLiteral("same"));
    majLabel(&label, QStringLiteral("new"));
    EXPECT_EQ(label.text(), QStringLiteral("new"));
}

// normaliseHeure reads up to three digit groups, and "h" also divides them. Each group is padded
// to two digits and missing groups become 00. An upper-case " PM" adds 12 except at 12, and " AM"
// turns 12 into 00. A fourth group, an empty text, or a part beyond the signed 16-bit range gives
// "00:00:00". The "32767 PM" case shows the 12 is added after that range check: 32767 + 12 =
// 32779.
TEST(NormaliseHeure, SortableTimeOfATimeText)
{
    const struct {
        const char* text;
        const char* sortable;
    } cases[] = {
        {"3:05:07 PM", "15:05:07"},
        {"12:10:00 AM", "00:10:00"},  // midnight on a 12-hour clock
        {"12:10:00 PM", "12:10:00"},  // noon on a 12-hour clock
        {"12:30:45", "12:30:45"},     // noon on a 24-hour clock stays noon
        {"00:30:45", "00:30:45"},
        {"9:05:07 AM", "09:05:07"},
        {"11:59:59 PM", "23:59:59"},
        {"9h05", "09:05:00"},
        {"  14:02:03  ", "14:02:03"},
        {"7", "07:00:00"},
        {"1:2:3:4", "00:00:00"},      // a fourth group
        {"", "00:00:00"},
        {"3:05:07 pm", "03:05:07"},   // only the upper-case designator counts
        // A part beyond 16 bits is no time.
        {"9223372036854775807 PM", "00:00:00"},
        {"99999999999999999999:00:00", "00:00:00"},
        {"32768 PM", "00:00:00"},
        {"1:2:32768", "00:00:00"},
        {"32767 PM", "32779:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normaliseHeure(QLatin1String(c.text)), QLatin1String(c.sortable)) << c.text;
}

// longTimeText formats a time for the given locale. The loop checks, for five locales including
// 12-hour and 24-hour ones, that normaliseHeure reads the text back as the same time. The regular
// expression refuses zone names and a trailing numeric offset such as "+01:00".
TEST(TimeTexts, TheLongTimeTextReadsBackInEveryLocale)
{
    // Whatever the locale, the time text reads back as the same sortable time.
    const struct {
        QTime time;
        const char* sortable;
    } times[] = {{QTime(15, 5, 7), "15:05:07"}, {QTime(0, 10, 0), "00:10:00"}, {QTime(12, 10, 0), "12:10:00"}};
    for (const char* name : {"C", "en_US", "fr_FR", "de_DE", "en_GB"}) {
        const QLocale locale{QString::fromLatin1(name)};
        for (const auto& t : times) {
            const QString text = longTimeText(t.time, locale);
            EXPECT_EQ(normaliseHeure(text), QLatin1String(t.sortable)) << name << ": " << qPrintable(text);
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("UTC|GMT|CET|CEST|[+-]\\d\\d:?\\d\\d$"))))
                << name << ": " << qPrintable(text);
        }
    }
}

TEST(DebugLog, LineFormatErrorsAndSizeRule)
{
    Desk desk;
    // The per-user folder's last level comes with the log.
    QDir().mkpath(TestEnv::root() + QStringLiteral("/appdata/Q.R.N"));
    // getFichierDebug creates the TAV folder under the prepared one, which the isDir check
    // confirms, and returns debug.log inside it.
    const QString log = desk.files.getFichierDebug();
    EXPECT_TRUE(QFileInfo(desk.files.dossier()).isDir());
    EXPECT_EQ(log, TestEnv::root() + QStringLiteral("/appdata/Q.R.N/TAV/debug.log"));
    // Starts from no file so the line count below covers only this test's writes.
    QFile::remove(log);

    desk.files.ecritDebug(QStringLiteral("first"));
    desk.files.Err.set(5, QStringLiteral("Invalid procedure call"));
    desk.files.logErreur(QStringLiteral("frmGraph.verifEtatsGraph"));
    // logErreur resets the error after writing. The next call therefore finds number 0 and writes
    // nothing, leaving exactly two lines.
    EXPECT_EQ(desk.files.Err.number, 0); // cleared
    desk.files.logErreur(QStringLiteral("frmGraph.nothingPending")); // writes nothing

    const QByteArray bytes = TestEnv::readFile(log);
    const QList<QByteArray> lines = bytes.split('\n');
    // Two lines, each ending in CR LF, split on '\n' give three parts, the last one empty.
    ASSERT_EQ(lines.size(), 3) << bytes.constData(); // two lines and the end
    // The date is escaped because a short date may hold '.', which would otherwise match any
    // character. The time part is any run of characters up to " - ".
    const QString dateTime = QRegularExpression::escape(shortDateText(QDate::currentDate()))
                           + QStringLiteral(" - [^\r\n]+ - ");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + dateTime + QStringLiteral("first\r$"))
                    .match(QString::fromLatin1(lines[0])).hasMatch()) << lines[0].constData();
    // The log is ANSI: "n°" is one byte.
    EXPECT_TRUE(lines[1].endsWith(QByteArray("- frmGraph.verifEtatsGraph (Erreur n\xB0") + "5 -  - Invalid procedure call)\r"))
        << lines[1].constData();

    // Over the limit the file starts again; at the limit it is appended to.
    QFile f(log);
    // Truncating then resizing gives a file of exactly kDebugLogMaxBytes bytes.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_TRUE(f.resize(kDebugLogMaxBytes));
    f.close();
    // At exactly the limit the line is appended, so the file grows past it.
    desk.files.ecritDebug(QStringLiteral("at the limit"));
    EXPECT_GT(QFileInfo(log).size(), kDebugLogMaxBytes);
    // One byte over the limit, the next write starts the file again. Only the single short "fresh"
    // line remains, well under 200 bytes.
    ASSERT_TRUE(f.resize(kDebugLogMaxBytes + 1));
    desk.files.ecritDebug(QStringLiteral("fresh"));
    const QByteArray fresh = TestEnv::readFile(log);
    EXPECT_LT(fresh.size(), 200);
    EXPECT_TRUE(fresh.endsWith(" - fresh\r\n")) << fresh.constData();
}

// GetAppDataFolderEnv prefers the APPDATA variable and adds a trailing '/' only when one is
// missing. With the variable unset it falls back to the platform data folder, here the test root's
// xdg-data. dossier() builds on that result and appends "Q.R.N/TAV/".
TEST(AppDataFolder, EnvironmentFirstThenThePlatformFolder)
{
    Desk desk;
    // The variable is saved and restored at the end. Only EXPECT checks come before the restore,
    // so it runs even when one of them fails.
    const QByteArray saved = qgetenv("APPDATA");
    qputenv("APPDATA", (TestEnv::root() + QStringLiteral("/elsewhere")).toLocal8Bit());
    EXPECT_EQ(GetAppDataFolderEnv(), TestEnv::root() + QStringLiteral("/elsewhere/"));
    qputenv("APPDATA", (TestEnv::root() + QStringLiteral("/ends/")).toLocal8Bit());
    EXPECT_EQ(GetAppDataFolderEnv(), TestEnv::root() + QStringLiteral("/ends/"));
    qunsetenv("APPDATA");
    EXPECT_EQ(GetAppDataFolderEnv(), TestEnv::root() + QStringLiteral("/xdg-data/"));
    EXPECT_EQ(desk.files.dossier(), TestEnv::root() + QStringLiteral("/xdg-data/Q.R.N/TAV/"));
    qputenv("APPDATA", saved);
}

// filtreTouche always accepts digits and the codes 13 and 8. Any other character is accepted only
// if it appears in the extra set. texteAutorise accepts a text whose every character is a digit or
// in the allowed set, including the empty text.
TEST(InputFilters, KeysAndTexts)
{
    // The characters a dialled number may carry besides digits: plus, parentheses, blank, hyphen
    // and dot.
    const QString dial = QStringLiteral("+() -.");
    const struct {
        int key;
        const char* extra;
        bool accepted;
    } keys[] = {
        {'+', "+() -.", true}, {' ', "+() -.", true}, {'0', "", true}, {'9', "", true},
        {13, "", true}, {8, "", true}, {'a', "+() -.", false}, {'+', "", false}, {'/', "+() -.", false},
    };
    for (const auto& c : keys)
        EXPECT_EQ(filtreTouche(c.key, QLatin1String(c.extra)), c.accepted) << c.key << " with " << c.extra;

    EXPECT_TRUE(texteAutorise(QStringLiteral("+33 (1) 23-45.67"), dial));
    EXPECT_TRUE(texteAutorise(QString(), dial));
    EXPECT_FALSE(texteAutorise(QStringLiteral("01 23 x"), dial));
}

// verifHeure reads an hour typed as one to four digits, optionally split by a separator. A third
// digit, or a single digit after a separator, counts as tens of minutes: "123" gives 12:30 and
// "9h5" gives 09:50. On success, "HH:MM" goes into both the text and the "tag" property. On
// refusal, the text is restored from "tag" and painted in the warning colour.
TEST(VerifHeure, NormalisesOrRestoresThePreviousHour)
{
    const QColor warning(Qt::red);
    const struct {
        const char* typed;
        const char* shown; // "" = refused
    } cases[] = {
        {"9h5", "09:50"},  // one minute digit is tens of minutes
        {"0930", "09:30"}, {"7", "07:00"}, {"123", "12:30"}, {"23:59", "23:59"},
        {"8-15", "08:15"}, {"12:05", "12:05"}, {"00", "00:00"},
        {"24:00", ""}, {"12:60", ""}, {"12h", ""}, {":30", ""}, {"12345", ""}, {"", ""}, {"ab", ""},
        // A one-digit minute read as tens goes beyond 59.
        {"099", ""}, {"9h7", ""}, {"129", ""}, {"12:6", ""}, {"9h6", ""}, {"12:9", ""},
    };
    for (const auto& c : cases) {
        QLineEdit box;
        // The tag holds the last accepted hour, which a refused entry falls back to.
        box.setProperty("tag", QStringLiteral("08:00"));
        box.setText(QLatin1String(c.typed));
        // Kept so a success can be shown to leave the text colour as it was.
        const QColor before = box.palette().color(QPalette::Text);
        verifHeure(&box, warning);
        // An empty expected text marks a refused entry.
        if (*c.shown) {
            EXPECT_EQ(box.text(), QLatin1String(c.shown)) << c.typed;
            EXPECT_EQ(box.property("tag").toString(), QLatin1String(c.shown)) << c.typed;
            EXPECT_EQ(box.palette().color(QPalette::Text), before) << c.typed;
        } else {
            EXPECT_EQ(box.text(), QStringLiteral("08:00")) << c.typed;
            EXPECT_EQ(box.property("tag").toString(), QStringLiteral("08:00")) << c.typed;
            EXPECT_EQ(box.palette().color(QPalette::Text), warning) << c.typed;
        }
    }
}

// coloreLigne takes a 1-based row number and a column choice. 0 colours the whole row and bolds
// every column but the first. 1 colours the first column alone, never in bold. A higher n colours
// column n, counted from 1 (index n-1), in bold. A row beyond the list changes nothing.
TEST(ColoreLigne, ColumnRule)
{
    QTreeWidget list;
    list.setColumnCount(4);
    for (int i = 0; i < 2; ++i)
        list.addTopLevelItem(new QTreeWidgetItem({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    const QColor red(Qt::red);
    // Compares the cell's foreground brush colour with the colour passed in.
    auto coloured = [&](int row, int col) { return list.topLevelItem(row)->foreground(col).color() == red; };
    auto bold = [&](int row, int col) { return list.topLevelItem(row)->font(col).bold(); };

    coloreLigne(&list, 1, red, true, 0); // whole row, bold after the first column
    EXPECT_TRUE(coloured(0, 0) && coloured(0, 1) && coloured(0, 2) && coloured(0, 3));
    EXPECT_FALSE(bold(0, 0));
    EXPECT_TRUE(bold(0, 1) && bold(0, 2) && bold(0, 3));
    EXPECT_FALSE(coloured(1, 0)); // the other row is untouched

    coloreLigne(&list, 2, red, true, 1); // the first column alone, never bold
    EXPECT_TRUE(coloured(1, 0));
    EXPECT_FALSE(bold(1, 0) || coloured(1, 1));

    coloreLigne(&list, 2, red, true, 3); // column 3 is the third column
    EXPECT_TRUE(coloured(1, 2) && bold(1, 2));
    EXPECT_FALSE(coloured(1, 1) || coloured(1, 3));

    // No assertion follows: only that the call returns on an absent row is checked.
    coloreLigne(&list, 9, red, true, 0); // no such row: nothing
}

// sourisSurObjet turns the cursor's pixels into twips at 15 per pixel. It then checks the point
// lies in the control shifted by the window origin, with all edges inside. Left edge: 210 × 15 =
// 3150 = 3000 + 150. Right edge: 310 × 15 = 4650 = 3150 + 1500. One pixel beyond either edge falls
// outside.
TEST(SourisSurObjet, CursorInsideTheControlEdgesIncluded)
{
    // A control at 150, 300 twips, 1500 x 450, on a window at 3000, 1500 twips.
    const QRect control(150, 300, 1500, 450);
    const QPoint window(3000, 1500);
    const struct {
        QPoint cursor; // pixels
        bool inside;
    } cases[] = {
        {{210, 120}, true},  // the top-left corner (3150, 1800)
        {{310, 150}, true},  // the bottom-right corner (4650, 2250)
        {{209, 130}, false}, {{311, 130}, false}, {{250, 119}, false}, {{250, 151}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sourisSurObjet(c.cursor, control, window), c.inside) << c.cursor.x() << "," << c.cursor.y();
}

// fichierExiste is true only for an existing file, not a folder. supprimeFichier reports whether a
// file was removed, so a second removal returns false. supprimeZeros strips leading zeros only:
// "0a0" gives "a0" and "000" gives the empty text.
TEST(FileHelpers, ExistenceDeletionAndLeadingZeros)
{
    const QString path = TestEnv::root() + QStringLiteral("/files/a.txt");
    EXPECT_FALSE(fichierExiste(path));
    TestEnv::writeFile(path, "x");
    EXPECT_TRUE(fichierExiste(path));
    EXPECT_FALSE(fichierExiste(TestEnv::root() + QStringLiteral("/files"))); // a folder is no file
    EXPECT_TRUE(supprimeFichier(path));
    EXPECT_FALSE(supprimeFichier(path));

    const struct {
        const char* text;
        const char* stripped;
    } cases[] = {{"0033123", "33123"}, {"000", ""}, {"", ""}, {"120", "120"}, {"0a0", "a0"}};
    for (const auto& c : cases)
        EXPECT_EQ(supprimeZeros(QLatin1String(c.text)), QLatin1String(c.stripped)) << c.text;
}
