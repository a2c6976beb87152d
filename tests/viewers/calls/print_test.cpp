// The calls viewer's printing: which tab prints what after the print dialog,
// the criteria block's lines, rows and page breaks on the recording printer,
// the chart page's positions, a failing chart page abandoned, and the chart
// page as a PDF read back with pdftotext and pdfinfo.

#include "viewers/calls/callsprint.h"
#include "viewers/calls/fstatapl.h"

#include "appelfixture.h"

#include "support/mdllangues.h"
#include "support/procedur.h"

#include "platform/graphlib.h"
#include "platform/gridmodel.h"
#include "platform/printdevice.h"

#include "testenv.h"
#include "tests/viewers/common/printedsheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The recorder measures FontSize x 10 twips a character and FontSize x 25 a
// line (200 at size 8); its sheet is A4, 11906 x 16838, with a printable area
// of 11186 x 16118, so the page check breaks from y 15118 on and page numbers
// go to (10686, 15618).

namespace {

// Page numbers go 500 inside the printable area's right and bottom edges: (10686, 15618).
constexpr double kNumberX = 11186 - 500;
constexpr double kNumberY = 16118 - 500;

// The reference points into the device handed to Printers, so a test reads the recorded ops from
// it after printing.
RecordingPrintDevice& installRecorder()
{
    auto device = std::make_unique<RecordingPrintDevice>();
    RecordingPrintDevice& ref = *device;
    Printers::setCurrent(std::move(device));
    return ref;
}

// The dialog confirmed on printer, in portrait with one copy.
PrintDialog::Answerer confirmedOn(const QString& printer = QStringLiteral("Recorder"))
{
    // Answer 1 with a device mode naming the printer, in portrait with one copy.
    return [printer] { return PrintDialog::Answer{1, PrintDialog::devModeBytes(printer, Print::vbPRORPortrait, 1)}; };
}

// One line per operation: "x,y text" for a text, "P x,y w,h" for a picture,
// "N" for a new page, "E" for the end of the document.
QStringList describe(const QList<PrintOp>& ops)
{
    QStringList lines;
    for (const PrintOp& op : ops) {
        switch (op.kind) {
        case PrintOp::Text:
            // Empty texts are dropped; the two-space spacing texts still show, as "0,y  ".
            if (!op.text.isEmpty())
                lines.append(QStringLiteral("%1,%2 %3").arg(op.x).arg(op.y).arg(op.text));
            break;
        case PrintOp::Picture: lines.append(QStringLiteral("P %1,%2 %3,%4").arg(op.x).arg(op.y).arg(op.x2).arg(op.y2)); break;
        case PrintOp::NewPage: lines.append(QStringLiteral("N")); break;
        case PrintOp::EndDoc: lines.append(QStringLiteral("E")); break;
        // Lines are left out of the description.
        case PrintOp::Line: break;
        }
    }
    return lines;
}

CallsCriteriaView criteria()
{
    CallsCriteriaView c;
    c.SQL0 = QStringLiteral("Lignes = 01  02  ");
    c.synthesisHeading = QStringLiteral("Ligne");
    c.List_voie = {QStringLiteral("01"), QStringLiteral("02")};
    c.LabelT = {QStringLiteral("T1 = "), QStringLiteral("T2 = ")};
    c.Seuil = {QStringLiteral("45"), QStringLiteral("90")};
    c.SSFramePH = QStringLiteral("Horaire");
    c.Lheure = {QStringLiteral("08:00"), QStringLiteral("16:59")};
    c.periodOption = QStringLiteral("Période");
    c.Choix_Jour = {QStringLiteral("lundi 14 mai 2012")};
    return c;
}

QStringList days(int count)
{
    QStringList list;
    for (int d = 1; d <= count; ++d)
        list.append(QStringLiteral("day %1").arg(d));
    return list;
}

// Prints the block from y 2000 (so from 2500) at x 1000 and gives what it printed.
QStringList block(const CallsCriteriaView& view, std::int16_t kind, double fromY = 2000)
{
    // The recorder becomes current before PrintCriteriaHeader, so the block's ops are the only
    // ones described.
    RecordingPrintDevice& p = installRecorder();
    p.setCurrentY(fromY);
    PrintCriteriaHeader(view, 1000, 500, kind);
    return describe(p.ops());
}

// Gives both grids two columns and two rows with a heading and a Total of 12, draws a two-point
// pie and points the view at all three. The destructor resets Printers, so no recorder set up by a
// test outlives it.
struct PrintFixture {
    PrintFixture()
    {
        for (GridModel* g : {&grid, &lost}) {
            g->setCols(2);
            g->setRows(2);
            g->setTextMatrix(0, 0, QStringLiteral("Ligne"));
            g->setTextMatrix(1, 0, QStringLiteral("Total"));
            g->setTextMatrix(1, 1, QStringLiteral("12"));
        }
        grid.setTextMatrix(0, 1, QStringLiteral("Appels"));
        lost.setTextMatrix(0, 1, QStringLiteral("Perdus"));

        chart.setTitle(QStringLiteral("Appels par ligne"));
        chart.setNumberOfSeries(1);
        chart.setNumberOfPoints(2);
        chart.setChartType(Graph::FlatPie);
        chart.setStyle(Graph::PercentPie);
        chart.setLegend(QStringLiteral("Lign: 01"));
        chart.setLegend(QStringLiteral("Lign: 02"));
        chart.setValue(3);
        chart.setValue(9);
        // Draw is what gives chart.picture() the image the printed picture is later compared with.
        chart.action(Graph::Draw);

        view.caption = QStringLiteral("Statistiques des appels");
        view.tabCaptions = {QStringLiteral("Graphique"), QStringLiteral("Synthèse par ligne"),
                            QStringLiteral("Appels perdus"), QStringLiteral("Paramètres")};
        view.Grille = &grid;
        view.GrilleAP = &lost;
        view.Graph2 = &chart;
        view.criteria = criteria();
    }
    ~PrintFixture()
    {
        Printers::reset();
    }
    void print(const QString& tab)
    {
        view.tabKey = tab;
        // Impression takes a function returning the view, not the view itself.
        Impression([this] { return view; });
    }

    GridModel grid, lost;
    GraphModel chart;
    CallsPrintView view;
};

} // namespace

TEST(CallsPrinting, TheSelectedTabDecidesWhatIsPrinted)
{
    struct Case {
        const char* tab;
        bool confirm;
        const char* title; // empty: nothing printed
        bool chart;
    };
    // The chart and the two grid tabs print; a grid's title is the caption in upper case, " - ",
    // then its tab's caption. The other tabs and a cancelled dialog print nothing, though each
    // case still shows the dialog once.
    const Case cases[] = {
        {"Graphique", true, "STATISTIQUES DES APPELS", true},
        {"Synthese", true, "STATISTIQUES DES APPELS - Synthèse par ligne", false},
        {"Appper", true, "STATISTIQUES DES APPELS - Appels perdus", false},
        {"Statistiques", true, "", false},
        {"Options", true, "", false},
        {"Parametres", true, "", false},
        {"Graphique", false, "", false},
        {"Synthese", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + (c.confirm ? " confirmed" : " cancelled"));
        PrintFixture f;
        RecordingPrintDevice& p = installRecorder();
        int shown = 0;
        const PrintDialog::Answering answering([&c, &shown] {
            ++shown;
            return c.confirm ? PrintDialog::Answer{1, PrintDialog::devModeBytes("Recorder", Print::vbPRORLandscape, 3)}
                             : PrintDialog::Answer{};
        });
        f.print(QString::fromLatin1(c.tab));
        EXPECT_EQ(shown, 1);
        // An empty title means nothing was recorded and no document was ended.
        if (!*c.title) {
            EXPECT_TRUE(p.ops().isEmpty());
            EXPECT_EQ(p.documentsEnded(), 0);
            continue;
        }
        const QStringList printed = describe(p.ops());
        // The leading space matches the "x,y text" form, so the title must begin a text, and
        // exactly one.
        EXPECT_TRUE(printed.filter(QStringLiteral(" ") + QString::fromUtf8(c.title)).size() == 1) << printed.join('\n').toStdString();
        EXPECT_EQ(p.ops(PrintOp::Picture).size(), c.chart ? 1 : 0);
        EXPECT_EQ(p.documentsEnded(), 1);
        EXPECT_EQ(printed.last(), "E");
        // The dialog's orientation and copies are the printer's.
        EXPECT_EQ(p.Orientation(), Print::vbPRORLandscape);
        EXPECT_EQ(p.Copies(), 3);
    }
    // Each case, printed or not, leaves no override cursor set.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(CallsCriteriaBlock, ThresholdsAreWrittenAsDurations)
{
    struct Case {
        const char* first;
        const char* second;
        const char* text;
    };
    // Seconds print as H:MM:SS. A missing first threshold prints 0:00:00 and joins with " - "
    // instead of " & ", and a missing second one leaves nothing after "T2 =  ". For example, 3661
    // = 1 h 1 min 1 s gives 1:01:01.
    const Case cases[] = {
        {"45", "90", "T1 =  0:00:45 & T2 =  0:01:30"},
        {"", "90", "T1 =  0:00:00 - T2 =  0:01:30"},
        {"45", "", "T1 =  0:00:45 & T2 =  "},
        {"", "", "T1 =  0:00:00 - T2 =  "},
        {"3661", "0", "T1 =  1:01:01 & T2 =  0:00:00"},
    };
    for (const Case& c : cases) {
        CallsCriteriaView view = criteria();
        view.Seuil = {QString::fromLatin1(c.first), QString::fromLatin1(c.second)};
        EXPECT_EQ(ThresholdsText(view), QString::fromLatin1(c.text)) << c.first << "/" << c.second;
    }
    CallsCriteriaView bad = criteria();
    bad.Seuil[1] = QStringLiteral("1m");
    // A threshold that is not a number of seconds raises PrintFailure.
    EXPECT_THROW(ThresholdsText(bad), PrintFailure);
}

TEST(CallsCriteriaBlock, NineApplicationsGoFourToARow)
{
    CallsCriteriaView view = criteria();
    view.criteriaMode = 0;
    view.synthesisHeading = QStringLiteral("Application");
    for (int a = 1; a <= 9; ++a)
        view.List_reel_appli.append(QStringLiteral("00%1 App%1").arg(a));
    // Four applications to a row, 2000 twips apart from x 1000. After each full row a two-space
    // text at x 0 moves down 200, and the lone ninth application's row has none before the
    // thresholds line.
    const QStringList expected = {
        "1000,2500 APPLICATION : ",
        "0,2700  ",
        "1000,2900 001 App1", "3000,2900 002 App2", "5000,2900 003 App3", "7000,2900 004 App4",
        "0,3100  ",
        "1000,3300 005 App5", "3000,3300 006 App6", "5000,3300 007 App7", "7000,3300 008 App8",
        "0,3500  ",
        "1000,3700 009 App9",
        "1000,3900 T1 =  0:00:45 & T2 =  0:01:30",
        "0,4100  ",
        "1000,4300 HORAIRE : 08:00 - 16:59",
        "0,4500  ",
        "1000,4700 lundi 14 mai 2012",
    };
    EXPECT_EQ(block(view, SynthesisCriteria), expected);
}

TEST(CallsCriteriaBlock, TheChosenDaysDecideThePeriodLine)
{
    struct Case {
        int days;
        QStringList tail; // from the period line on
    };
    // One day prints the hours line; several days print the PÉRIODE heading, then the days four to
    // a row; no day leaves only the heading.
    const Case cases[] = {
        {1, {"1000,3300 HORAIRE : 08:00 - 16:59", "0,3500  ", "1000,3700 day 1"}},
        {6,
         {"1000,3300 PÉRIODE : ", "0,3500  ", "1000,3700 day 1", "3000,3700 day 2", "5000,3700 day 3",
          "7000,3700 day 4", "0,3900  ", "1000,4100 day 5", "3000,4100 day 6"}},
        {0, {"1000,3300 PÉRIODE : "}},
    };
    for (const Case& c : cases) {
        CallsCriteriaView view = criteria();
        view.Choix_Jour = days(c.days);
        const QStringList printed = block(view, ChartCriteria);
        const QStringList head = {"1000,2500 LIGNE : 01  02  ", "0,2700  ", "1000,2900 T1 =  0:00:45 & T2 =  0:01:30",
                                  "0,3100  "};
        EXPECT_EQ(printed, head + c.tail) << c.days << " days";
    }
}

TEST(CallsCriteriaBlock, LostCallsBlockHoldsLinesPeriodAndDaysOnly)
{
    CallsCriteriaView view = criteria();
    // SQL0 is printed as it stands and no thresholds line follows, even per application.
    view.criteriaMode = 0; // per application: still the line criteria alone
    view.List_reel_appli = {QStringLiteral("001 App1")};
    view.Choix_Jour = days(2);
    const QStringList expected = {"1000,2500 Lignes = 01  02  ", "0,2700  ", "1000,2900 PÉRIODE : ", "0,3100  ",
                                  "1000,3300 day 1", "3000,3300 day 2"};
    EXPECT_EQ(block(view, LostCallsCriteria), expected);
}

TEST(CallsCriteriaBlock, AFullPageGoesOnAtTheTopOfTheNext)
{
    struct Case {
        double fromY;
        QStringList expected;
    };
    // The page-number text, "  1 " at (10686, 15618), printed before each new page.
    const QString number = QStringLiteral("%1,%2  1 ").arg(kNumberX).arg(kNumberY);
    // The break test looks at the current y before the 500 offset. 15118 breaks at once, so the
    // first line lands at 1000. 15117 does not, so the line lands at 15617 and the break comes
    // before the period. From 14400 the period is the first to see y past 15118.
    const Case cases[] = {
        // Started at the foot: a new page first, the block 500 below its top.
        {15118,
         {number, "N", "1000,1000 Lignes = 01  02  ", "0,1200  ", "1000,1400 HORAIRE : 08:00 - 16:59", "0,1600  ",
          "1000,1800 lundi 14 mai 2012"}},
        // The foot reached after the line criteria: the period goes on at (x, y).
        {14400,
         {"1000,14900 Lignes = 01  02  ", "0,15100  ", number, "N", "1000,500 HORAIRE : 08:00 - 16:59", "0,700  ",
          "1000,900 lundi 14 mai 2012"}},
        // One twip above the foot: no break before the first line.
        {15117, {"1000,15617 Lignes = 01  02  ", "0,15817  ", number, "N", "1000,500 HORAIRE : 08:00 - 16:59",
                 "0,700  ", "1000,900 lundi 14 mai 2012"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(block(criteria(), LostCallsCriteria, c.fromY), c.expected) << c.fromY;
}

TEST(CallsPrinting, TheChartPageSetsCaptionChartCriteriaAndPageNumber)
{
    PrintFixture f;
    RecordingPrintDevice& p = installRecorder();
    const PrintDialog::Answering answering(confirmedOn());
    f.print(QStringLiteral("Graphique"));

    // "STATISTIQUES DES APPELS" is 23 characters, 2300 twips at size 10.
    const QStringList expected = {
        "4803,0 STATISTIQUES DES APPELS",
        QStringLiteral("P 500,500 %1,%2").arg(11906 - 1400).arg(16838 / 2.5),
        "1000,8919 LIGNE : 01  02  ",
        "0,9119  ",
        "1000,9319 T1 =  0:00:45 & T2 =  0:01:30",
        "0,9519  ",
        "1000,9719 HORAIRE : 08:00 - 16:59",
        "0,9919  ",
        "1000,10119 lundi 14 mai 2012",
        QStringLiteral("%1,%2  1 ").arg(kNumberX).arg(kNumberY),
        "E",
    };
    EXPECT_EQ(describe(p.ops()), expected);
    const QList<PrintOp> texts = p.ops(PrintOp::Text);
    // The title is set at size 10 and the page number at size 8, the size the criteria block's
    // 200-twip steps come from.
    EXPECT_EQ(texts.first().fontSize, 10);
    EXPECT_EQ(texts.last().fontSize, 8);
    EXPECT_EQ(texts.first().fontName, "MS Sans Serif");
    // The picture painted is the one the chart has just written.
    EXPECT_EQ(p.ops(PrintOp::Picture).first().svg, f.chart.picture());
}

TEST(CallsPrinting, AFailingChartPageIsAbandonedWhileGridsStillEnd)
{
    // The recorder fails on the thresholds text, the second line of the criteria block.
    const auto failOnThresholds = [](const PrintOp& op) {
        return op.kind == PrintOp::Text && op.text.startsWith(QLatin1String("T1 ="));
    };
    struct Case {
        const char* tab;
        bool ended;
    };
    // In both cases the block stops at the failure. Only the chart page abandons its document; the
    // synthesis page still ends it and prints its page number.
    const Case cases[] = {{"Graphique", false}, {"Synthese", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        PrintFixture f;
        RecordingPrintDevice& p = installRecorder();
        p.setFailure(failOnThresholds);
        const PrintDialog::Answering answering(confirmedOn());
        f.print(QString::fromLatin1(c.tab));
        const QStringList printed = describe(p.ops());
        EXPECT_EQ(p.documentsEnded(), c.ended ? 1 : 0);
        EXPECT_EQ(p.documentsAbandoned(), c.ended ? 0 : 1);
        // No document is left open after the failure, whichever way it ended.
        EXPECT_FALSE(p.documentStarted());
        // Nothing after the failure within the block; the grid still gets its page number.
        EXPECT_TRUE(printed.filter("HORAIRE").isEmpty());
        EXPECT_EQ(printed.filter(QStringLiteral("%1,%2  1 ").arg(kNumberX).arg(kNumberY)).size(), c.ended ? 1 : 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

namespace {

// Gives an empty string if the tool has not finished within 30 seconds, else its standard output
// read as UTF-8.
QString runTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF printer with a failure at the thresholds line.
class FailingPdfDevice : public QPainterPrintDevice {
public:
    explicit FailingPdfDevice(const QString& file)
        : QPainterPrintDevice(QStringLiteral("PDF"), QString(), file)
    {
    }

protected:
    void drawText(double x, double y, const QString& text) override
    {
        if (text.startsWith(QLatin1String("T1 =")))
            throw PrintFailure("printer gone");
        QPainterPrintDevice::drawText(x, y, text);
    }
};

} // namespace

TEST(CallsPrinting, TheChartPageAsPdfKeepsItsTextsOnA4)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    // The PDF path goes through QRN_PRINT_PDF, set before Printers::reset and the print and
    // cleared after them.
    qputenv("QRN_PRINT_PDF", pdf.toLocal8Bit());
    Printers::reset();
    {
        PrintFixture f;
        const PrintDialog::Answering answering(confirmedOn(QStringLiteral("PDF")));
        f.print(QStringLiteral("Graphique"));
    }
    qunsetenv("QRN_PRINT_PDF");

    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // The chart title and legends are found as text, so the picture reaches the PDF as drawn text
    // and not as an image.
    for (const char* expected : {"STATISTIQUES DES APPELS", "Appels par ligne", "Lign: 01", "Lign: 02",
                                 "0:00:45 & T2 =", "HORAIRE : 08:00 - 16:59", "lundi 14 mai 2012"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QLatin1String("(A4)"))) << info.toStdString();
    // The chart page fits on one A4 page.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    // Only the document itself is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"chart.pdf"});
}

TEST(CallsPrinting, AFailingChartPageWritesNoPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    {
        PrintFixture f;
        // Set after the fixture is built; the fixture's destructor resets Printers afterwards.
        Printers::setCurrent(std::make_unique<FailingPdfDevice>(pdf));
        const PrintDialog::Answering answering(confirmedOn(QStringLiteral("PDF")));
        f.print(QStringLiteral("Graphique"));
        EXPECT_FALSE(Printers::current().documentStarted());
    }
    // The abandoned document leaves no file, not even an empty one.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The loaded window's own controls and state reach the printout.
class CallsWindowPrinting : public AppelTest::AppelFixture {};

TEST_F(CallsWindowPrinting, TheWindowPrintsItsCaptionTabsAndCriteria)
{
    // One day with two calls; the window is loaded from it and its controls are changed before
    // printing.
    const QDate day(2012, 5, 14);
    addDay(day, {AppelTest::call(1, 9, 0, 45), AppelTest::call(2, 10, 30, 95)});
    load();
    ASSERT_EQ(program.loaded, 1);
    // Seuil(0) at 90 seconds prints as 0:01:30, and the cleared Seuil(1) leaves "T2 =  " empty.
    control<QLineEdit>("Seuil(0)")->setText(QStringLiteral("90"));
    control<QLineEdit>("Seuil(1)")->clear();
    auto* tabs = control<QTabBar>("TabStrip1");
    const QString caption = AppelTest::text("FAppel", "F0").toUpper();
    const QString hours = AppelTest::text("Commun", "Hor").toUpper() + " : "
                          + control<QLabel>("Lheure(0)")->text() + " - " + control<QLabel>("Lheure(1)")->text();
    const QStringList chosen = {control<QListWidget>("Choix_Jour")->item(0)->text()};
    RecordingPrintDevice& p = installRecorder();
    const PrintDialog::Answering answering(confirmedOn());

    struct Case {
        int tab;
        QStringList expected; // texts the printout holds
        bool chart;
    };
    // Tab 5 prints the lost calls under tabText(2), tab 4 the synthesis under tabText(1), and tab
    // 0 the chart page, the only one with a picture.
    const Case cases[] = {
        {5, {caption + " - " + tabs->tabText(2), control<QLabel>("SQL(0)")->text(), hours, chosen[0]}, false},
        {4,
         {caption + " - " + tabs->tabText(1), window->Grille().TextMatrix(0, 0).toUpper() + " : 01  02  03  04  ",
          "T1 =  0:01:30 & T2 =  ", hours},
         false},
        {0, {caption, "T1 =  0:01:30 & T2 =  ", chosen[0]}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        // Ops are cleared so each case reads only its own printout.
        p.clear();
        tabs->setCurrentIndex(c.tab);
        // The Print panel of the status bar starts the printing for the current tab.
        window->StatusBar1_PanelClick(QStringLiteral("Print"));
        QStringList texts;
        for (const PrintOp& op : p.ops(PrintOp::Text))
            texts.append(op.text);
        for (const QString& expected : c.expected)
            EXPECT_TRUE(texts.contains(expected)) << expected.toStdString() << "\n" << texts.join('|').toStdString();
        ASSERT_EQ(p.ops(PrintOp::Picture).size(), c.chart ? 1 : 0);
        if (c.chart) {
            EXPECT_EQ(p.ops(PrintOp::Picture).first().svg, window->Graph2().picture());
        }
        EXPECT_EQ(p.ops().last().kind, PrintOp::EndDoc);
    }
    Printers::reset();
}

// Both grids printed in portrait keep every column on the sheet, the last
// one's heading and figures included.
TEST_F(CallsWindowPrinting, EveryColumnOfBothGridsLiesOnAPortraitSheet)
{
    // The third call lasts 3725 seconds, so the grids' last columns hold a wider figure.
    const QDate day(2012, 5, 14);
    addDay(day, {AppelTest::call(1, 9, 0, 45), AppelTest::call(2, 10, 30, 0), AppelTest::call(3, 11, 0, 3725)});
    load();
    ASSERT_EQ(program.loaded, 1);
    auto* tabs = control<QTabBar>("TabStrip1");
    const struct {
        const char* name;
        int tab;
        const GridModel& grid;
        // Each case pairs a tab with the grid it prints and a row whose last column is known to be
        // filled.
        int lastRow; // a row whose last column is filled
    } cases[] = {
        {"synthesis", 4, window->Grille(), 2},
        {"lost calls", 5, window->GrilleAP(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tabs->setCurrentIndex(c.tab);
        // One PDF per tab under the test root, named by the tab index.
        const QString pdf = TestEnv::root() + QStringLiteral("/calls-%1.pdf").arg(c.tab);
        PrintedSheet::printToPdf(pdf, [this] { window->StatusBar1_PanelClick(QStringLiteral("Print")); });
        // No printed word lies outside the page.
        EXPECT_EQ(PrintedSheet::wordsBeyondTheSheet(pdf), QStringList());
        const QString text = PrintedSheet::layoutText(pdf);
        const int last = c.grid.Cols() - 1;
        // Guards the check below: an empty cell would make the search for its words prove nothing.
        ASSERT_FALSE(c.grid.TextMatrix(c.lastRow, last).isEmpty());
        for (const QString& word : PrintedSheet::words(c.grid.TextMatrix(0, last) + " " + c.grid.TextMatrix(c.lastRow, last)))
            EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    }
}
