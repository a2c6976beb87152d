// The A4 output layer on the recording printer (every character FontSize x
// 10 twips wide, a line FontSize x 25 high): the page header's information
// line, the ruled table, the chart block and its page break against the
// printable height of three sheets, and a PDF read back.

#include "autoprintfixture.h"

#include "platform/messageloop.h"

#include <QProcess>
#include <QRegularExpression>

#include <cmath>

using namespace AutoPrintTest;

namespace {

constexpr double kTwipsPerCm = 1440 / 2.54;
constexpr double kChar8 = 80;  // a character at 8 points
constexpr double kLine8 = 200; // a line at 8 points

void setGroups(StatRequest& r, std::initializer_list<int> groups)
{
    int* fields[8] = {&r.Group1, &r.Group2, &r.Group3, &r.Group4, &r.Group5, &r.Group6, &r.Group7, &r.Group8};
    for (int* f : fields)
        *f = 0;
    for (int g : groups)
        *fields[g - 1] = 1 << (g - 1);
}

class PrintLayer : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        state.reportTitle = "Statistiques des groupes";
        state.agentLabel = "Agent : ";
        state.allAgentsText = "tous";
        state.pageNumber = 1;
        out.InitPrintPage(true, 21, 29.7);
        printer.clear(); // the document's start
    }

    // The one text printed at 8 points right above the header's rule.
    PrintOp informationLine() const
    {
        const QList<PrintOp> rules = printer.ops(PrintOp::Line);
        for (const PrintOp& op : printer.ops(PrintOp::Text))
            if (!rules.isEmpty() && std::abs(op.y + kLine8 - rules.first().y) < 0.5)
                return op;
        return {};
    }

    Imprelo::PrintPages pages{out, state, [] { return kToday; }};
};

TEST_F(PrintLayer, InformationLineCentresTheDateAndEndsWithThePageNumber)
{
    const double left = Imprelo::contentWidthCm();
    EXPECT_NEAR(left, 16.0, 0.02);
    EXPECT_NEAR(Imprelo::chartHeightCm(), 10.5, 0.02);
    const double x = (21 - left) / 2 * kTwipsPerCm; // the content's left edge
    const double right = x + left * kTwipsPerCm;
    const QString date = longDate();
    const double dateFrom = (21 * kTwipsPerCm - date.size() * kChar8) / 2;

    const struct {
        std::initializer_list<int> groups;
        int agent;
        const char* head;
    } cases[] = {
        {{1, 3}, 0, "Groupes : 1 - 3 -"},
        {{1}, 99, "Groupes : 1 - Agent : tous"},
        {{1}, 33, "Groupes : 1 - Agent :  33"},
        {{8}, 0, "Groupes : 8 -"},
        // Past the centre already: one blank, then the date.
        {{1, 2, 3, 4, 5, 6, 7, 8}, 99, "Groupes : 1 - 2 - 3 - 4 - 5 - 6 - 7 - 8 - Agent : tous"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        printer.clear();
        setGroups(state.request, c.groups);
        state.request.AgentNum = c.agent;
        pages.PrintPageHeader();

        const PrintOp line = informationLine();
        EXPECT_NEAR(line.x, x, 0.5);
        EXPECT_EQ(line.fontSize, 8);
        const QString text = line.text;
        ASSERT_TRUE(text.startsWith(QString::fromUtf8(c.head))) << text.toStdString();
        // Blanks up to the centred date: its first character is the first
        // one at or past the place that centres it on the page; a head that
        // reaches that place already is followed by one blank.
        const qsizetype d = text.indexOf(date);
        const qsizetype headEnd = qsizetype(std::strlen(c.head));
        ASSERT_GT(d, headEnd);
        EXPECT_TRUE(text.mid(headEnd, d - headEnd).trimmed().isEmpty());
        EXPECT_GE(x + d * kChar8, dateFrom);
        if (x + headEnd * kChar8 < dateFrom)
            EXPECT_LT(x + (d - 1) * kChar8, dateFrom);
        else
            EXPECT_EQ(d, headEnd + 1);
        // Blanks up to the right end of the rule, then the page number.
        EXPECT_TRUE(text.endsWith(" 1"));
        const qsizetype n = text.size() - 1;
        EXPECT_GE(x + n * kChar8, right);
        EXPECT_LT(x + (n - 1) * kChar8, right);

        // The title above, centred, 1 cm down; the rule as wide as the content.
        const PrintOp title = printer.ops(PrintOp::Text).first();
        EXPECT_EQ(title.text, "STATISTIQUES DES GROUPES");
        EXPECT_NEAR(title.x, (21 * kTwipsPerCm - title.text.size() * 100) / 2, 0.5);
        EXPECT_NEAR(title.y, kTwipsPerCm, 0.5);
        const PrintOp rule = printer.ops(PrintOp::Line).first();
        EXPECT_NEAR(rule.x, x, 0.5);
        EXPECT_NEAR(rule.x2, right, 0.5);
        EXPECT_NEAR(out.Y * kTwipsPerCm, rule.y + 2 * kLine8, 0.5);
    }
}

TEST_F(PrintLayer, TableHeadingsBreakAndCellsAlignRight)
{
    GridModel grid;
    grid.setRows(2);
    grid.setCols(4);
    const char* headings[] = {"  Heure", "Appels servis", "Qualifications", "Temps moyen de conversation"};
    for (int c = 0; c < 4; ++c) {
        grid.setTextMatrix(0, c, headings[c]);
        grid.setColWidth(c, 1000);
    }
    grid.setTextMatrix(1, 1, "  12");
    out.X = 2;
    out.Y = 5;
    out.PrintGridTable(grid, QString());

    const QList<PrintOp> t = printer.ops(PrintOp::Text);
    // An empty title still gives two empty lines.
    ASSERT_GE(t.size(), 2);
    EXPECT_EQ(t[0].text, "");
    EXPECT_EQ(t[1].text, "");
    EXPECT_NEAR(t[0].y, 5 * kTwipsPerCm, 0.5);

    const double x0 = std::round(2 * kTwipsPerCm);
    const double y0 = std::round(5 * kTwipsPerCm + 2 * kLine8);
    const double px = 2, py = 2; // 2.4 twips a printer pixel, rounded
    const double col = 1000 + px;
    const struct {
        const char* text;
        double x, y;
    } heads[] = {
        {" heure", x0 + 2 * px, y0 + py},
        {" appels", x0 + col + 2 * px, y0 + py},
        {" servis", x0 + col + 1, y0 + py + kLine8},
        {" qualifications", x0 + 2 * col + 2 * px, y0 + py}, // wider than its column, printed whole
        {" ", x0 + 2 * col + 1, y0 + py + kLine8},
        {" temps", x0 + 3 * col + 2 * px, y0 + py},
        {" moyen", x0 + 3 * col + 1, y0 + py + kLine8},
        {" de conversation", x0 + 3 * col + 1, y0 + py + 2 * kLine8}, // the third line whole
    };
    ASSERT_EQ(t.size(), 2 + 8 + 4);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(heads[i].text);
        EXPECT_EQ(t[2 + i].text, heads[i].text);
        EXPECT_NEAR(t[2 + i].x, heads[i].x, 1e-6);
        EXPECT_NEAR(t[2 + i].y, heads[i].y, 1e-6);
    }
    // The cell "12" ends one blank before the column's right edge.
    const PrintOp cell = t[2 + 8 + 1];
    EXPECT_EQ(cell.text, " 12  ");
    EXPECT_NEAR(cell.x + 3 * kChar8, x0 + col + 1000 - kChar8, 1e-6);
    EXPECT_NEAR(cell.y, y0 + grid.RowHeight(0) + 2 * py, 1e-6);

    // Rules: under the headings, on top of the row, the bottom, and both
    // sides of every column; Y is the bottom line.
    const QList<PrintOp> lines = printer.ops(PrintOp::Line);
    ASSERT_EQ(lines.size(), 3 + 8);
    const double bottom = y0 + 2 * (240 + py);
    EXPECT_NEAR(lines[0].y, y0, 1e-6);
    EXPECT_NEAR(lines[0].x2, x0 + 4 * col, 1e-6);
    EXPECT_NEAR(lines[2].y, bottom, 1e-6);
    EXPECT_NEAR(lines.last().x, x0 + 4 * col, 1e-6);
    EXPECT_NEAR(lines.last().y2, bottom, 1e-6);
    EXPECT_NEAR(out.Y * kTwipsPerCm, bottom, 1e-6);
    EXPECT_EQ(Printers::current().ScaleMode(), Print::vbCentimeters);
}

TEST_F(PrintLayer, TablesNeverStartAPageThemselves)
{
    GridModel tall;
    tall.setRows(120);
    tall.setCols(2);
    pages.PrintPageHeader();
    out.PrintGridTable(tall, "Premier");
    const double firstBottom = out.Y;
    EXPECT_GT(firstBottom, Printers::current().ScaleHeight()); // longer than the page, printed unchanged
    out.PrintGridTable(tall, "Second");
    EXPECT_TRUE(printer.ops(PrintOp::NewPage).isEmpty());
    const QList<PrintOp> t = printer.ops(PrintOp::Text);
    const auto second = std::find_if(t.begin(), t.end(), [](const PrintOp& op) { return op.text == "Second"; });
    ASSERT_NE(second, t.end());
    EXPECT_NEAR(second->y, firstBottom * kTwipsPerCm, 0.5);
    EXPECT_EQ(second->page, 1);

    // The caller starts the page of a table of its own.
    pages.NewReportPage();
    out.PrintGridTable(tall, "Troisième");
    EXPECT_EQ(state.pageNumber, 2);
    const QList<PrintOp> after = printer.ops(PrintOp::Text);
    const auto third = std::find_if(after.begin(), after.end(), [](const PrintOp& op) { return op.text == "Troisième"; });
    ASSERT_NE(third, after.end());
    EXPECT_EQ(third->page, 2);
    EXPECT_TRUE(informationLine().text.endsWith(" 1")); // the first page's header
    const auto header2 = std::find_if(after.begin(), after.end(), [](const PrintOp& op) {
        return op.page == 2 && op.text.startsWith("Groupes :");
    });
    ASSERT_NE(header2, after.end());
    EXPECT_TRUE(header2->text.endsWith(" 2"));
}

TEST(ChartBlock, StartsANewPageWhenItsFootReachesThePrintableHeight)
{
    RecordingPrintDevice::Sheet noMargins;
    noMargins.printableWidth = noMargins.pageWidth;
    noMargins.printableHeight = noMargins.pageHeight;
    RecordingPrintDevice::Sheet oneCm;
    oneCm.printableWidth = oneCm.pageWidth - 2 * 567;
    oneCm.printableHeight = oneCm.pageHeight - 2 * 567;
    const struct {
        const char* what;
        RecordingPrintDevice::Sheet sheet;
        double printableCm;
    } cases[] = {
        {"no margins", noMargins, 29.7},
        {"1 cm margins", oneCm, 27.7},
        {"a quarter inch off each edge", RecordingPrintDevice::Sheet(), 28.43},
    };
    const double chart = Imprelo::chartHeightCm();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingPrintDevice& printer = installRecorder(c.sheet);
        Imprelo::PrintRunState state;
        state.pageNumber = 1;
        state.groupLabel = "Groupes :";
        state.imageFilePath = TestEnv::root() + "/chart.svg";
        TestEnv::writeFile(state.imageFilePath, "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='40'/>");
        Imprelo::MacroPrint out(printer);
        Imprelo::PrintPages pages(out, state, [] { return kToday; });
        out.InitPrintPage(true, 21, 29.7);
        const double printable = printer.ScaleHeight();
        EXPECT_NEAR(printable, c.printableCm, 0.01);
        pages.PrintPageHeader();
        const double top = out.Y;

        // Ending just above the printable foot: right under the last block.
        out.Y = printable - chart - 0.01;
        out.SetPrintY(out.Y);
        pages.PrintChartPicture();
        // Reaching it: a new page with its header and the next page number.
        out.Y = printable - chart + 1e-9;
        out.SetPrintY(out.Y);
        pages.PrintChartPicture();

        const QList<PrintOp> pictures = printer.ops(PrintOp::Picture);
        ASSERT_EQ(pictures.size(), 2);
        EXPECT_EQ(pictures[0].page, 1);
        EXPECT_NEAR(pictures[0].y, (printable - chart - 0.01) * kTwipsPerCm, 0.5);
        EXPECT_EQ(pictures[1].page, 2);
        EXPECT_NEAR(pictures[1].y, top * kTwipsPerCm, 0.5);
        EXPECT_EQ(pictures[1].text, state.imageFilePath);
        EXPECT_NEAR(pictures[1].x2, 9135 - 60, 0.5); // the picture box's inner size
        EXPECT_NEAR(pictures[1].y2, 6015 - 60, 0.5);
        EXPECT_EQ(state.pageNumber, 2);
        EXPECT_EQ(printer.ops(PrintOp::NewPage).size(), 1);
        const QList<PrintOp> texts = printer.ops(PrintOp::Text);
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const PrintOp& op) {
            return op.page == 2 && op.text.startsWith("Groupes :") && op.text.endsWith(" 2");
        }));
        // The block: the picture, two blank lines, a rule, two blank lines.
        const PrintOp rule = printer.ops(PrintOp::Line).last();
        EXPECT_NEAR(rule.y, pictures[1].y + pictures[1].y2 + 2 * kLine8, 0.5);
        EXPECT_NEAR(out.Y * kTwipsPerCm, rule.y + 2 * kLine8, 0.5);
    }
    Printers::reset();
}

QString runTool(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    MessageLoop::PumpUntil([&] { return process.state() == QProcess::NotRunning; }, 30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(PrintLayerPdf, AHeaderATableAndAChartOnAnA4Page)
{
    const QString pdf = TestEnv::root() + "/imprelo.pdf";
    const QString svg = TestEnv::root() + "/chart.svg";
    TestEnv::writeFile(svg, "<svg xmlns='http://www.w3.org/2000/svg' width='600' height='400'>"
                            "<rect x='10' y='10' width='300' height='200' fill='grey'/></svg>");
    EnvironmentOverride env;
    env.set("QRN_PRINT_PDF", pdf.toUtf8());
    Printers::reset();

    Imprelo::PrintRunState state;
    state.reportTitle = "Statistiques des groupes";
    state.groupLabel = "Groupes :";
    state.request.Group1 = 1;
    state.pageNumber = 1;
    state.imageFilePath = svg;
    Imprelo::MacroPrint out(Printers::current());
    Imprelo::PrintPages pages(out, state, [] { return kToday; });
    GridModel grid;
    grid.setRows(3);
    grid.setCols(3);
    grid.setTextMatrix(0, 1, "Entrants");
    grid.setTextMatrix(1, 0, "Total");
    grid.setTextMatrix(1, 1, "412");

    out.InitPrintPage(true, 21, 29.7);
    pages.PrintPageHeader();
    out.PrintGridTable(grid, QString());
    pages.PrintChartPicture();
    out.EndPrintDocument();
    Printers::reset();

    const QString info = runTool("pdfinfo", {pdf});
    const QRegularExpressionMatch size = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_EQ(std::lround(size.captured(1).toDouble()), 595);
    EXPECT_EQ(std::lround(size.captured(2).toDouble()), 842);
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Pages:\s+1\b)")));

    const QStringList lines = runTool("pdftotext", {"-layout", pdf, "-"}).split('\n');
    const qsizetype title = lines.indexOf(QRegularExpression(R"(^\s*STATISTIQUES DES GROUPES\s*$)"));
    ASSERT_GE(title, 0) << lines.join('\n').toStdString();
    const auto infoLine = std::find_if(lines.begin() + title + 1, lines.end(),
                                       [](const QString& l) { return l.contains("Groupes :"); });
    ASSERT_NE(infoLine, lines.end());
    EXPECT_TRUE(infoLine->contains("1 -"));
    EXPECT_TRUE(infoLine->contains(longDate()));
    EXPECT_TRUE(infoLine->trimmed().endsWith(" 1")) << infoLine->toStdString();
    EXPECT_TRUE(lines.join('\n').contains("412"));
}

} // namespace
