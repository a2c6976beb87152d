// The lines viewer's printouts: the saturation-period list and the chart
// page's criteria block on the recording printer, whose fixed metrics (a
// line 200 twips high in 8 points, on A4) give exact positions; the whole
// printout through the print dialog; and a real PDF.

#include "lineswindowfixture.h"

#include "viewers/lines/linesprint.h"

#include "platform/graphlib.h"
#include "platform/printdevice.h"

#include <QGroupBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>
#include <QWidget>
#include <memory>

using namespace LinesTest;

namespace {

// One text the recorder printed: its string, its position in twips and its page. The defaulted ==
// lets whole lists be compared.
struct Line {
    QString text;
    double x, y;
    int page;
    bool operator==(const Line&) const = default;
};

// Googletest calls PrintTo to show a Line readably in failure messages.
void PrintTo(const Line& l, std::ostream* os)
{
    *os << '(' << l.text.toStdString() << " @" << l.x << ',' << l.y << " p" << l.page << ')';
}

// Returns the recorder's text operations in print order, reduced to Lines.
QList<Line> texts(const RecordingPrintDevice& p)
{
    QList<Line> lines;
    for (const PrintOp& op : p.ops(PrintOp::Text))
        lines.append({op.text, op.x, op.y, op.page});
    return lines;
}

LinesPrintView periodsView(const QStringList& entries)
{
    LinesPrintView view;
    view.DisplayMode = 2;
    view.caption = QStringLiteral("Lines");
    view.optionsTabCaption = QStringLiteral("Options");
    view.Label3_0 = QStringLiteral("Hours : 00:00 - 23:59");
    view.Label3_1 = QStringLiteral("Lines : 1, 2");
    view.List_Sat = entries;
    return view;
}

// A recorder made the current printer.
RecordingPrintDevice& recorderAsCurrent()
{
    // Printers::setCurrent takes ownership of the device, and the returned reference is used until
    // PrintoutTest::TearDown resets the printers.
    auto device = std::make_unique<RecordingPrintDevice>();
    RecordingPrintDevice& p = *device;
    Printers::setCurrent(std::move(device));
    return p;
}

// Period entries as the view lists them: a number and a dash, then a tab before the times.
const QString P1 = QStringLiteral("1 - \t10:00 - 10:15");
const QString P2 = QStringLiteral("2 - \t11:00 - 11:05");
// On paper, a Bar comes before every entry on a line, the first one included.
const QString Bar = QStringLiteral("  |  ");

// A period entry as the printout writes it: its tab a blank.
QString onPaper(QString entry)
{
    return entry.replace(QLatin1Char('\t'), QLatin1Char(' '));
}

// The recorder made current goes when the test ends.
class PrintoutTest : public ::testing::Test {
protected:
    void TearDown() override { Printers::reset(); }
};

} // namespace

class SaturationPrintout : public PrintoutTest {};
class ChartPrintout : public PrintoutTest {};

TEST_F(SaturationPrintout, DayLabelsStandAloneAndPeriodsGoFiveToALine)
{
    // A lone blank entry ends a day and is printed after a Bar like a period.
    const QString end = QStringLiteral(" ");
    auto periods = [](int n) {
        QStringList list;
        for (int i = 1; i <= n; ++i)
            list.append(QStringLiteral("%1 - \t10:%2 - 10:%3").arg(i).arg(i, 2, 10, QLatin1Char('0')).arg(i + 1, 2, 10,
                                                                                                         QLatin1Char('0')));
        return list;
    };
    auto joined = [](const QStringList& entries) {
        QString line;
        for (const QString& e : entries)
            line += QStringLiteral("  |  ") + onPaper(e);
        return line;
    };
    // A day label always stands on its own line. Up to five entries share a line, with the day's
    // end counting as one, so seven periods split into five, then two plus the end.
    const struct {
        const char* what;
        QStringList entries;
        QStringList lines; // after the two labels and the empty line
    } cases[] = {
        {"two days, the first with two periods",
         {"lundi 12", P1, P2, end, "mardi 13", end},
         {"lundi 12", Bar + onPaper(P1) + Bar + onPaper(P2) + Bar + end, "mardi 13", Bar + end}},
        {"four periods and the day's end make five",
         QStringList{"lundi 12"} + periods(4) + QStringList{end, "mardi 13", end},
         {"lundi 12", joined(periods(4) + QStringList{end}), "mardi 13", Bar + end}},
        {"seven periods",
         QStringList{"lundi 12"} + periods(7) + QStringList{end},
         {"lundi 12", joined(periods(5)), joined(periods(7).mid(5) + QStringList{end})}},
        {"the last pending line printed even when empty", {"lundi 12"}, {"lundi 12", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingPrintDevice& p = recorderAsCurrent();
        PrintSaturationPeriods(periodsView(c.entries), Print::vbPRORPortrait);
        // The title is the caption and the options caption, upper-cased and joined by a dash, and
        // it prints at y 0. Its 13 characters at 80 twips each, centred on the 11906-twip A4
        // width, give x = (11906 - 1040) / 2 = 5433.
        QList<Line> expected{{"LINES-OPTIONS", double(qRound((11906 - 13 * 80) / 2.0)), 0, 1},
                             {"Hours : 00:00 - 23:59", 1000, 500, 1},
                             {"Lines : 1, 2", 1000, 700, 1},
                             {"", 0, 900, 1}};
        // The two labels print at 500 and 700 and a blank at 900, so entry lines start at 1100,
        // 200 twips apart.
        double y = 1100;
        for (const QString& line : c.lines) {
            expected.append({line, 1000, y, 1});
            y += 200;
        }
        EXPECT_EQ(texts(p), expected);
        // Exactly one document is ended, as the printout's last operation, in 8 points.
        EXPECT_EQ(p.documentsEnded(), 1);
        EXPECT_EQ(p.ops().last().kind, PrintOp::EndDoc);
        EXPECT_EQ(p.ops(PrintOp::Text).first().fontSize, 8);
    }
}

TEST_F(SaturationPrintout, AListLongerThanAPageGoesOnAtTheTopOfTheNext)
{
    QStringList entries;
    // 40 days with one period each give 80 lines after the 4 header lines, more than fit above the
    // bottom of one page.
    for (int d = 0; d < 40; ++d)
        entries << QStringLiteral("day %1").arg(d) << P1;
    RecordingPrintDevice& p = recorderAsCurrent();
    PrintSaturationPeriods(periodsView(entries), Print::vbPRORPortrait);
    const QList<Line> lines = texts(p);
    ASSERT_EQ(p.ops(PrintOp::NewPage).size(), 1);
    QList<Line> second;
    for (const Line& l : lines)
        if (l.page == 2)
            second.append(l);
    ASSERT_FALSE(second.isEmpty());
    // The continuation starts at the left margin, 1000, and the top, 500, of page 2, and the
    // header is not repeated, since there are only 4 + 80 lines.
    EXPECT_EQ(second.first().x, 1000);
    EXPECT_EQ(second.first().y, 500);
    for (const Line& l : lines)
        EXPECT_LE(l.y + 200, 16118) << l.text.toStdString();
    EXPECT_EQ(lines.size(), 4 + 80);
    // The last day's pending line is printed even though no blank entry closes it.
    EXPECT_EQ(p.ops(PrintOp::Text).last().text, Bar + onPaper(P1));
}

namespace {

LinesPrintView chartView(int days)
{
    LinesPrintView view;
    view.caption = QStringLiteral("Lines");
    view.LinesLabel = QStringLiteral("Lines:");
    // Three chosen lines, which the block prints as "Lines: 01, 05, 12,".
    view.List_voie = {"01", "05", "12"};
    for (int d = 1; d <= days; ++d)
        view.Choix_Jour.append(QStringLiteral("day %1").arg(d));
    view.hourFrameCaption = QStringLiteral("Hours");
    view.Lheure0 = QStringLiteral("08:00");
    view.Lheure1 = QStringLiteral("16:59");
    // The saturation window's start, which prints in place of the hour range when
    // labelScrollVisible is set.
    view.LabelScroll = QStringLiteral("12:30");
    view.periodOptionCaption = QStringLiteral("Period");
    return view;
}

} // namespace

TEST_F(SaturationPrintout, EveryPeriodOfAFullLineReachesThePaper)
{
    // Five periods with two-digit numbers make the widest line: on a real A4
    // PDF each period's times are still there to read.
    QStringList entries{QStringLiteral("Monday, 25 March 2024")};
    // Numbers 46-50 give entries such as "46 - \t16:46 - 16:47", five to one line, the widest line
    // the list prints.
    for (int n = 46; n <= 50; ++n)
        entries.append(QStringLiteral("%1 - \t16:%2 - 16:%3").arg(n).arg(n).arg(n + 1));
    entries.append(QStringLiteral(" "));
    const QString pdf = TestEnv::root() + QStringLiteral("/periods.pdf");
    // A painter device writing a PDF to that path takes the recorder's place.
    Printers::setCurrent(std::make_unique<QPainterPrintDevice>(QStringLiteral("PDF"), QString(), pdf));
    PrintSaturationPeriods(periodsView(entries), Print::vbPRORPortrait);
    Printers::reset();
    ASSERT_TRUE(QFileInfo::exists(pdf));

    QProcess text;
    // pdftotext -layout keeps each printed line together and writes to standard output, so a time
    // cut off at the right edge would be missing from the text.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    for (int n = 46; n <= 50; ++n)
        EXPECT_TRUE(words.contains(QStringLiteral("16:%1 - 16:%2").arg(n).arg(n + 1))) << n << '\n'
                                                                                        << words.toStdString();
}

TEST_F(ChartPrintout, TheCriteriaBlockListsLinesHoursAndDaysFourToARow)
{
    const struct {
        const char* what;
        int days;
        bool labelScroll;
        QList<Line> block; // from the lines line on
    } cases[] = {
        {"one day, the hour range", 1, false,
         {{"Lines: 01, 05, 12,", 1000, 1500, 1}, {" ", 0, 1700, 1}, {"HOURS : 08:00 - 16:59", 1000, 1900, 1},
          {" ", 0, 2100, 1}, {"day 1", 1000, 2300, 1}}},
        {"one day, the saturation window's start", 1, true,
         {{"Lines: 01, 05, 12,", 1000, 1500, 1}, {" ", 0, 1700, 1}, {"HOURS : 12:30", 1000, 1900, 1},
          {" ", 0, 2100, 1}, {"day 1", 1000, 2300, 1}}},
        {"no day", 0, false,
         {{"Lines: 01, 05, 12,", 1000, 1500, 1}, {" ", 0, 1700, 1}, {"PERIOD : ", 1000, 1900, 1}}},
        {"nine days", 9, false,
         {{"Lines: 01, 05, 12,", 1000, 1500, 1}, {" ", 0, 1700, 1}, {"PERIOD : ", 1000, 1900, 1},
          {" ", 0, 2100, 1},
          {"day 1", 1000, 2300, 1}, {"day 2", 3000, 2300, 1}, {"day 3", 5000, 2300, 1}, {"day 4", 7000, 2300, 1},
          {" ", 0, 2500, 1},
          {"day 5", 1000, 2700, 1}, {"day 6", 3000, 2700, 1}, {"day 7", 5000, 2700, 1}, {"day 8", 7000, 2700, 1},
          {" ", 0, 2900, 1},
          {"day 9", 1000, 3100, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LinesPrintView view = chartView(c.days);
        view.labelScrollVisible = c.labelScroll;
        RecordingPrintDevice& p = recorderAsCurrent();
        // With the current y at 1000, the block's first line lands at 1500.
        p.setCurrentY(1000);
        PrintLineCriteriaHeader(view, 1000, 500);
        EXPECT_EQ(texts(p), c.block);
    }

    // No chosen line: the label alone.
    LinesPrintView none = chartView(1);
    none.List_voie.clear();
    RecordingPrintDevice& p = recorderAsCurrent();
    PrintLineCriteriaHeader(none, 1000, 500);
    // With no chosen line, the label prints alone, with no list and no trailing comma.
    EXPECT_EQ(texts(p).first().text, "Lines:");
}

TEST_F(ChartPrintout, ABlockReachingTheBottomGoesOnAfterThePageNumber)
{
    RecordingPrintDevice& p = recorderAsCurrent();
    // Starting at 14500, the lines line prints at 15000 and a blank at 15200, which leaves the
    // next line at 15400.
    p.setCurrentY(14500);
    PrintLineCriteriaHeader(chartView(1), 1000, 500);
    const QList<Line> lines = texts(p);
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], (Line{"Lines: 01, 05, 12,", 1000, 15000, 1}));
    // 15400 is within 1000 of the printable bottom (16118): the page's
    // number, then page 2 opened, and the block goes on at (1000, 500).
    EXPECT_EQ(lines[2], (Line{" 1 ", 11186 - 500, 16118 - 500, 1}));
    // Page 2 begins with an empty text before the block resumes.
    EXPECT_EQ(lines[3].page, 2);
    EXPECT_TRUE(lines[3].text.isEmpty());
    EXPECT_EQ(lines[4], (Line{"HOURS : 08:00 - 16:59", 1000, 500, 2}));
}

// Installs one printer, Office Laser, whose factory makes a recorder and stores a pointer to it in
// recorder, so each test reads what the dialog's choice printed.
class LinesPrintDialog : public LinesWindowFixture {
protected:
    std::unique_ptr<PrintDialog::Answering> printAnswer;
    void SetUp() override
    {
        LinesWindowFixture::SetUp();
        Printers::setInstalled({QStringLiteral("Office Laser")}, [this](const QString& name) {
            auto device = std::make_unique<RecordingPrintDevice>(name);
            recorder = device.get();
            return device;
        });
    }
    // The dialog answer and the installed printers are cleared before the window fixture's own
    // teardown.
    void TearDown() override
    {
        printAnswer.reset();
        Printers::setInstalled({}, {});
        LinesWindowFixture::TearDown();
    }
    // Each print dialog opened while printAnswer holds this answer returns result 1 with the given
    // printer, orientation and copies.
    void answer(const QString& printer, int orientation, int copies)
    {
        printAnswer = std::make_unique<PrintDialog::Answering>([=] {
            return PrintDialog::Answer{1, PrintDialog::devModeBytes(printer, orientation, copies)};
        });
    }
    // Stays null until the factory makes a device, so the test asserts it before use.
    RecordingPrintDevice* recorder = nullptr;
};

TEST_F(LinesPrintDialog, ThePeriodListIsPortraitInTheCopiesChosenAndTheChartPageFollowsTheDialog)
{
    // Line index 0 reads 6 from 10:00 up to 10:15 on 12 May 2012, which yields period 1, 10:00 -
    // 10:15, in the list.
    writeDay("2012_05_12.ech", echBytes(busy(0, 6, at(10, 0), at(10, 15))));
    store("Voie1", "1");
    ASSERT_TRUE(load());
    window->show();
    // The dialog answers landscape with 3 copies. The period list keeps the copies but prints in
    // portrait.
    answer("Office Laser", Print::vbPRORLandscape, 3);

    window->TabStrip1()->setCurrentIndex(4); // the saturation periods
    // The options frame is shown before printing, and the printout hides it, as checked below.
    window->Cadre_Options()->show();
    window->Impression();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->Orientation(), Print::vbPRORPortrait);
    EXPECT_EQ(recorder->Copies(), 3);
    EXPECT_FALSE(window->Cadre_Options()->isVisible());
    EXPECT_EQ(recorder->documentsEnded(), 1);
    QStringList printed;
    for (const Line& l : texts(*recorder))
        printed.append(l.text);
    EXPECT_TRUE(printed.contains(longLabel(2012, 5, 12)));
    // The tab becomes a blank, so the entry prints with two spaces after its dash, between Bars
    // and before the day's end.
    EXPECT_TRUE(printed.contains(Bar + "1 -  10:00 - 10:15" + Bar + " ")) << printed.join("|").toStdString();

    // The statistics tab prints what DisplayMode names: still the list.
    recorder->clear();
    window->TabStrip1()->setCurrentIndex(1);
    window->Impression();
    EXPECT_EQ(recorder->ops(PrintOp::Picture).size(), 0);

    // The occupation chart page, landscape, its number at the printable corner.
    recorder->clear();
    window->TabStrip1()->setCurrentIndex(0);
    window->Impression();
    // Unlike the list, the chart page takes the dialog's landscape orientation.
    EXPECT_EQ(recorder->Orientation(), Print::vbPRORLandscape);
    const QList<PrintOp> pictures = recorder->ops(PrintOp::Picture);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0].x, 500);
    EXPECT_EQ(pictures[0].y, 500);
    EXPECT_FALSE(pictures[0].svg.isEmpty());
    const QList<Line> lines = texts(*recorder);
    EXPECT_EQ(lines.first().text, window->windowTitle().toUpper());
    // The page number sits 500 twips in from the printable width and height.
    EXPECT_EQ(lines.last(), (Line{" 1 ", recorder->ScaleWidth() - 500, recorder->ScaleHeight() - 500, 1}));

    // The saturation chart's page prints that chart, and its window's start.
    recorder->clear();
    window->TabStrip1()->setCurrentIndex(3);
    window->Impression();
    ASSERT_EQ(recorder->ops(PrintOp::Picture).size(), 1);
    // The picture printed is the one the computation's Graph2 holds.
    EXPECT_EQ(recorder->ops(PrintOp::Picture)[0].svg, window->computation().Graph2().picture());
    QStringList block;
    for (const Line& l : texts(*recorder))
        block.append(l.text);
    // The criteria block shows the SSFrame1 title in capitals, followed by the window start 12:00.
    EXPECT_TRUE(block.contains(window->findChild<QGroupBox*>("SSFrame1")->title().toUpper() + " : 12:00"))
        << block.join("|").toStdString();

    // A cancelled dialog prints nothing.
    recorder->clear();
    printAnswer = std::make_unique<PrintDialog::Answering>([] { return PrintDialog::Answer{0, {}}; });
    window->Impression();
    EXPECT_TRUE(recorder->ops().isEmpty());
}

TEST_F(LinesPrintDialog, TheChartPageAsAnA4Pdf)
{
    writeDay("2012_05_12.ech", echBytes(busy(0, 6)));
    ASSERT_TRUE(load());
    const QString pdf = TestEnv::root() + QStringLiteral("/lines.pdf");
    EnvironmentOverride env;
    // The PDF path is set through QRN_PRINT_PDF, and no printer is installed, so the dialog's
    // answer names the PDF printer.
    env.set("QRN_PRINT_PDF", pdf.toLocal8Bit());
    Printers::setInstalled({}, {});
    answer(QString::fromLatin1(Printers::pdfPrinterName), Print::vbPRORPortrait, 1);
    window->Impression();
    Printers::reset();
    ASSERT_TRUE(QFileInfo::exists(pdf));

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains("(A4)")) << out.toStdString();
    // pdfinfo must report an A4 page and exactly one page; the newline in the pattern makes a
    // count such as "Pages: 10" fail.
    EXPECT_TRUE(out.contains(QRegularExpression("Pages: +1\n"))) << out.toStdString();

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(words.contains(window->windowTitle().toUpper())) << words.toStdString();
    // Both the upper-cased title and the lines label must be readable back from the PDF's text.
    EXPECT_TRUE(words.contains(window->LinesLabel().trimmed())) << words.toStdString();
}
