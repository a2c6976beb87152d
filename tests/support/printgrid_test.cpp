/*
 * Tests PrintGrid, PrintPageFrame and WrapHeaderCell against a recording print device that logs
 * each text and line with its position, page and font. A fake viewer supplies the captions and
 * layout style that PrintGrid asks for. It also records where the printer stood each time the
 * criteria block was called, and can run a test's own block there. Helpers fill a grid model,
 * install a recorder with a chosen printable height, and turn the recorded operations into short
 * strings, so that whole layouts can be compared. The last test prints to a real PDF file and
 * checks its page count and text with command-line PDF tools.
 */
#include "support/print_grille.h"

#include "platform/gridmodel.h"
#include "platform/printdevice.h"
#include "testenv.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

// The recorder measures 80 twips a character and 200 a line at size 8; its
// sheet is A4 (11906 x 16838) with a printable area of 11186 x 16118 unless a
// test sets another height; a printer pixel is 2.4 twips, which the grid
// printer rounds to 2.

namespace {

// Stands in for the statistics window. Captions and option names come from public fields that each
// test sets. printCriteriaHeader logs its arguments together with the current printer's position
// and page, then hands over to block.
class FakeViewer : public GridPrintViewer {
public:
    struct Call {
        // x, y and kind are the arguments PrintGrid passed. atX, atY and page are read from the
        // current printer at the moment of the call.
        std::int16_t x, y, kind;
        double atX, atY;
        int page;
    };

    explicit FakeViewer(GridPrintStyle style)
        : m_style(style)
    {
    }

    GridPrintStyle gridPrintStyle() const override { return m_style; }
    QString caption() const override { return windowCaption; }
    // Tabs arrive numbered from 1, while the list starts at 0. value() gives an empty string for a
    // tab out of range.
    QString tabCaption(int tab) const override { return tabs.value(tab - 1); }
    // Option indexes are used as they come, from 0. An index out of range gives an empty caption.
    QString tabappelOptionCaption(int index) const override { return appelOptions.value(index); }
    QString tabdureeOptionCaption(int index) const override { return dureeOptions.value(index); }
    void printCriteriaHeader(std::int16_t x, std::int16_t y, std::int16_t kind) override
    {
        const PrintDevice& p = Printers::current();
        calls.append({x, y, kind, p.CurrentX(), p.CurrentY(), p.Page()});
        // block is empty unless a test sets it. An exception thrown from it goes back into
        // PrintGrid, which one test below relies on.
        if (block)
            block(x, y);
    }

    QString windowCaption = QStringLiteral("Calls statistics");
    QStringList tabs = {QStringLiteral("Chart"), QStringLiteral("Synthesis"), QStringLiteral("Lost calls")};
    QStringList appelOptions, dureeOptions;
    // Runs after the call has been logged, at the position PrintGrid left, so a test can print its
    // own criteria there.
    std::function<void(std::int16_t, std::int16_t)> block;
    QList<Call> calls;

private:
    GridPrintStyle m_style;
};

// A grid of header texts and data rows; every column colWidth twips wide.
void fill(GridModel& grid, const QStringList& header, const QList<QStringList>& rows, int colWidth = 1000)
{
    // Row 0 holds the header texts, hence one row more than there are data rows.
    grid.setCols(static_cast<int>(header.size()));
    grid.setRows(static_cast<int>(rows.size()) + 1);
    for (int c = 0; c < header.size(); ++c) {
        grid.setColWidth(c, colWidth);
        grid.setTextMatrix(0, c, header[c]);
    }
    // A data row shorter than the header leaves its remaining cells as the model made them.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid.setTextMatrix(r + 1, c, rows[r][c]);
}

QList<QStringList> numberedRows(int count, int cols = 2)
{
    QList<QStringList> rows;
    for (int r = 1; r <= count; ++r) {
        QStringList row;
        // Cell texts are "r<row>c<col>" with rows counted from 1, so pageOf can find each row by
        // its first cell.
        for (int c = 0; c < cols; ++c)
            row.append(QStringLiteral("r%1c%2").arg(r).arg(c));
        rows.append(row);
    }
    return rows;
}

// Only the printable height varies; the rest of the sheet is the default described above. The
// reference is used after the device moves into Printers, so it relies on the current printer
// keeping that device for the rest of the test.
RecordingPrintDevice& installRecorder(double printableHeight = 16118)
{
    RecordingPrintDevice::Sheet sheet;
    sheet.printableHeight = printableHeight;
    auto device = std::make_unique<RecordingPrintDevice>(QStringLiteral("Recorder"), sheet);
    RecordingPrintDevice& ref = *device;
    Printers::setCurrent(std::move(device));
    return ref;
}

// One line per operation: "T x,y text", "L x,y x2,y2", "N" (new page), "E" (end).
QStringList describe(const QList<PrintOp>& ops)
{
    QStringList lines;
    for (const PrintOp& op : ops) {
        switch (op.kind) {
        case PrintOp::Text: lines.append(QStringLiteral("T %1,%2 %3").arg(op.x).arg(op.y).arg(op.text)); break;
        case PrintOp::Line: lines.append(QStringLiteral("L %1,%2 %3,%4").arg(op.x).arg(op.y).arg(op.x2).arg(op.y2)); break;
        case PrintOp::Picture: lines.append(QStringLiteral("P %1").arg(op.text)); break;
        case PrintOp::NewPage: lines.append(QStringLiteral("N")); break;
        case PrintOp::EndDoc: lines.append(QStringLiteral("E")); break;
        }
    }
    return lines;
}

QList<PrintOp> textsOnPage(const RecordingPrintDevice& p, int page)
{
    QList<PrintOp> result;
    // Empty texts are left out, which drops the empty text that opens each page. Index 0 is
    // therefore the title on page 1.
    for (const PrintOp& op : p.ops(PrintOp::Text))
        if (op.page == page && !op.text.isEmpty())
            result.append(op);
    return result;
}

// The page numbers printed, as "page:text".
QStringList pageNumbers(const RecordingPrintDevice& p)
{
    QStringList result;
    // A page number is recognised by its place alone: 500 twips in from the printable width of
    // 11186 and 500 up from ScaleHeight.
    for (const PrintOp& op : p.ops(PrintOp::Text))
        if (op.x == 11186 - 500 && op.y == p.ScaleHeight() - 500)
            result.append(QStringLiteral("%1:%2").arg(op.page).arg(op.text));
    return result;
}

// The page on which a data text was printed, 0 when it was not.
int pageOf(const RecordingPrintDevice& p, const QString& cellText)
{
    // Data cells are printed with one blank before the text and two after it, as the expected
    // layouts show, so the match adds both.
    for (const PrintOp& op : p.ops(PrintOp::Text))
        if (op.text == QLatin1Char(' ') + cellText + QStringLiteral("  "))
            return op.page;
    return 0;
}

} // namespace

TEST(PrintGrid, CallsLayoutPrintsTitleHeaderRightAlignedCellsRulesAndCriteria)
{
    RecordingPrintDevice& p = installRecorder();
    FakeViewer viewer(GridPrintStyle::Calls);
    GridModel grid;
    fill(grid, {QStringLiteral("  Line"), QStringLiteral("Calls")},
         {{QStringLiteral("  L1"), QStringLiteral("12")}, {QStringLiteral("L2"), QStringLiteral("7")}});
    // The third argument picks the tab. FakeViewer subtracts one, so 1 gives "Synthesis", the
    // second entry.
    PrintGrid(viewer, grid, 1);

    const QStringList expected = {
        QStringLiteral("T 0,0 "),                                  // the page opened
        QStringLiteral("T 4833,0 CALLS STATISTICS - Synthesis"),   // (11906 - 28 x 80) \ 2
        QStringLiteral("T 1004,502  Line"),                        // leading blanks removed
        QStringLiteral("T 2006,502  Calls"),
        QStringLiteral("L 1000,500 3002,500"),                     // top rule
        QStringLiteral("T 1680,744  L1  "),                        // 1000 + 1000 - 4 x 80
        QStringLiteral("T 2682,744  12  "),
        QStringLiteral("L 1000,742 3002,742"),
        QStringLiteral("T 1680,986  L2  "),
        QStringLiteral("T 2762,986  7  "),
        QStringLiteral("L 1000,984 3002,984"),
        QStringLiteral("L 1000,1226 3002,1226"),                   // bottom rule
        QStringLiteral("L 1000,500 1000,1224"),                    // column rules
        QStringLiteral("L 2002,500 2002,1224"),
        QStringLiteral("L 2002,500 2002,1224"),
        QStringLiteral("L 3004,500 3004,1224"),
        QStringLiteral("T 10686,15618  1 "),                       // page number
        QStringLiteral("E"),
    };
    EXPECT_EQ(describe(p.ops()), expected);

    // The criteria block is called exactly once, after the table, with the table's left edge and
    // top.
    ASSERT_EQ(viewer.calls.size(), 1);
    EXPECT_EQ(viewer.calls[0].x, 1000);
    EXPECT_EQ(viewer.calls[0].y, 500);
    EXPECT_EQ(viewer.calls[0].kind, 1);
    EXPECT_EQ(viewer.calls[0].atX, 3004); // where the last column rule ended
    EXPECT_EQ(viewer.calls[0].atY, 1224);
    for (const PrintOp& op : p.ops(PrintOp::Text)) {
        EXPECT_EQ(op.fontName, QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(op.fontSize, 8);
    }
}

TEST(PrintGrid, HeaderOnlyGridPrintsTheTableFrameCriteriaAndPageNumber)
{
    RecordingPrintDevice& p = installRecorder();
    FakeViewer viewer(GridPrintStyle::Groups);
    viewer.windowCaption = QStringLiteral("Groups");
    GridModel grid;
    grid.setRows(1);
    // With a single row and no fixed rows, the header is the only row. No data is printed, and the
    // frame closes right under the header.
    grid.setFixedRows(0);
    fill(grid, {QStringLiteral("Group")}, {});
    viewer.block = [](std::int16_t x, std::int16_t) {
        PrintDevice& d = Printers::current();
        d.setCurrentX(x);
        d.Print(QStringLiteral("criteria"));
    };
    // Without a tab argument, kind reaches the viewer as 0, as checked below.
    PrintGrid(viewer, grid);

    // The title is centred on the sheet width: (11906 - 6 x 80) / 2 = 5713 for the six letters of
    // GROUPS. The block's text sits at y 740, where the column rules ended.
    const QStringList expected = {
        QStringLiteral("T 0,0 "),
        QStringLiteral("T 5713,0 GROUPS"),
        QStringLiteral("T 1004,502  Group"),
        QStringLiteral("L 1000,500 2000,500"),
        QStringLiteral("L 1000,742 2000,742"),
        QStringLiteral("L 1000,500 1000,740"),
        QStringLiteral("L 2002,500 2002,740"),
        QStringLiteral("T 1000,740 criteria"),
        QStringLiteral("T 10686,15618  1 "),
        QStringLiteral("E"),
    };
    EXPECT_EQ(describe(p.ops()), expected);
    ASSERT_EQ(viewer.calls.size(), 1);
    EXPECT_EQ(viewer.calls[0].kind, 0);
}

TEST(PrintGrid, PageBreaksKeepRowsWholeAndNumberEveryPage)
{
    // The header leaves rowY at 742 and each row adds 242; with the calls
    // viewer's margin of 1000 a printable height of 2952 makes the fifth row
    // end exactly where a page is full (1952), 2900 makes it end past that.
    const struct {
        double printableHeight;
        int rows;
        QStringList pageNumbers;
        QList<int> pageOfRow; // page of rows 1, 2, ...
    } cases[] = {
        {2952, 5, {"1: 1 ", "1: 1 "}, {1, 1, 1, 1, 1}},                      // last row fills the page exactly
        {2952, 6, {"1: 1 ", "2: 2 "}, {1, 1, 1, 1, 1, 2}},
        {2952, 10, {"1: 1 ", "2: 2 ", "2: 2 "}, {1, 1, 1, 1, 1, 2, 2, 2, 2, 2}},
        {2952, 12, {"1: 1 ", "2: 2 ", "3: 3 "}, {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3}},
        {2900, 6, {"1: 1 ", "2: 2 "}, {1, 1, 1, 1, 1, 2}},                   // a row is never split
        {2953, 6, {"1: 1 ", "1: 1 "}, {1, 1, 1, 1, 1, 1}},                   // one twip more: row 6 fits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("height %1, %2 rows").arg(c.printableHeight).arg(c.rows).toStdString());
        RecordingPrintDevice& p = installRecorder(c.printableHeight);
        FakeViewer viewer(GridPrintStyle::Calls);
        GridModel grid;
        fill(grid, {QStringLiteral("Line"), QStringLiteral("Calls")}, numberedRows(c.rows));
        PrintGrid(viewer, grid, 1);

        // When the last row ends exactly at the page limit, that page's number appears twice and
        // no new page follows, as the 5- and 10-row cases show.
        EXPECT_EQ(pageNumbers(p), c.pageNumbers);
        for (int r = 1; r <= c.rows; ++r)
            EXPECT_EQ(pageOf(p, QStringLiteral("r%1c0").arg(r)), c.pageOfRow[r - 1]) << "row " << r;
        // One NewPage operation fewer than the number of pages, because the last page needs none.
        EXPECT_EQ(p.ops(PrintOp::NewPage).size(), c.pageOfRow.last() - 1);
        EXPECT_EQ(p.ops().last().kind, PrintOp::EndDoc);
        ASSERT_EQ(viewer.calls.size(), 1);
        // The criteria block runs once, on the page that took the last row.
        EXPECT_EQ(viewer.calls[0].page, c.pageOfRow.last());
    }
}

TEST(PrintGrid, FollowingPagesRepeatTheHeaderWithoutTitle)
{
    RecordingPrintDevice& p = installRecorder(2952);
    FakeViewer viewer(GridPrintStyle::Calls);
    GridModel grid;
    // "Calls per hour" in a 900-twip column: on the first page the first two
    // words fit with two blanks between them; on the next, word by word.
    fill(grid, {QStringLiteral("Calls per hour")}, numberedRows(7, 1), 900);
    // Tab 2 gives "Lost calls", which appears in the first page's title.
    PrintGrid(viewer, grid, 2);

    const QList<PrintOp> first = textsOnPage(p, 1);
    ASSERT_GE(first.size(), 3);
    EXPECT_EQ(first[0].text, QStringLiteral("CALLS STATISTICS - Lost calls"));
    EXPECT_EQ(describe(first.mid(1, 2)),
              QStringList({QStringLiteral("T 1004,502  Calls per"), QStringLiteral("T 1001,702  hour ")}));

    const QList<PrintOp> second = textsOnPage(p, 2);
    ASSERT_GE(second.size(), 3);
    EXPECT_EQ(describe(second.mid(0, 3)),
              QStringList({QStringLiteral("T 1004,502  Calls"), QStringLiteral("T 1001,702  per hour"),
                           QStringLiteral("T 1420,744  r6c0  ")}));
    // The second page opens like the first: font set, an empty text at the top.
    const QList<PrintOp> all = p.ops();
    const auto newPage = std::find_if(all.begin(), all.end(), [](const PrintOp& op) { return op.kind == PrintOp::NewPage; });
    ASSERT_NE(newPage, all.end());
    // The operation right after NewPage is the empty text at 0,0. The next is another text, the
    // header's first line.
    EXPECT_EQ(describe({*(newPage + 1)}), QStringList({QStringLiteral("T 0,0 ")}));
    EXPECT_EQ((newPage + 2)->kind, PrintOp::Text);
    // The page number is the last thing printed before the break, at 2452 = 2952 - 500.
    EXPECT_EQ(describe({*(newPage - 1)}), QStringList({QStringLiteral("T 10686,2452  1 ")}));
}

TEST(PrintGrid, AgentsLayoutWidensColumnsAndNamesTheTableInTheTitle)
{
    const struct {
        std::int16_t kind;
        const char* title;
    } cases[] = {
        {1, "AGENTS - Calls - Number"},
        {2, "AGENTS - Calls - By code"},
        {3, "AGENTS - Durations - States"},
        {4, "AGENTS - Durations - By code"},
        {5, "AGENTS - Durations - Mean"},
    };
    // Kinds 1 and 2 name the Calls tab with the first or second call option. Kinds 3 to 5 name the
    // Durations tab with the three duration options, in order.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        RecordingPrintDevice& p = installRecorder();
        FakeViewer viewer(GridPrintStyle::Agents);
        viewer.windowCaption = QStringLiteral("Agents");
        viewer.tabs = {QStringLiteral("Chart"), QStringLiteral("Calls"), QStringLiteral("Durations")};
        viewer.appelOptions = {QStringLiteral("Number"), QStringLiteral("By code")};
        viewer.dureeOptions = {QStringLiteral("States"), QStringLiteral("By code"), QStringLiteral("Mean")};
        GridModel grid;
        fill(grid, {QStringLiteral("Agent"), QStringLiteral("On")}, {{QStringLiteral("Ann"), QStringLiteral("5")}});
        PrintGrid(viewer, grid, c.kind);

        // Data texts end at their column's right edge. "Ann  " is 5 x 80 = 400 wide and ends at
        // 150 + 1200 = 1350, so it starts at 950. "5  " ends at 1352 + 1200 = 2552 and starts at
        // 2312.
        const QList<PrintOp> texts = textsOnPage(p, 1);
        ASSERT_GE(texts.size(), 5);
        EXPECT_EQ(texts[0].text, QLatin1String(c.title));
        // Columns are 1200 wide (1000 + 200) and the table starts at 150.
        EXPECT_EQ(describe(texts.mid(1, 4)),
                  QStringList({QStringLiteral("T 154,502  Agent"), QStringLiteral("T 1356,502  On"),
                               QStringLiteral("T 950,744  Ann  "), QStringLiteral("T 2312,744  5  ")}));
        ASSERT_EQ(viewer.calls.size(), 1);
        EXPECT_EQ(viewer.calls[0].x, 150);
        EXPECT_EQ(viewer.calls[0].kind, c.kind);
    }
}

TEST(PrintGrid, AgentsPageTakesRowsUntil150TwipsAboveTheBottom)
{
    // rowY after five rows is 1952: full when the printable height is 2102, not at 2103.
    for (const auto& [height, pages] : {std::pair{2102.0, 2}, std::pair{2103.0, 1}}) {
        // Each height gets a fresh recorder, so the NewPage count below belongs to this run alone.
        RecordingPrintDevice& p = installRecorder(height);
        FakeViewer viewer(GridPrintStyle::Agents);
        GridModel grid;
        fill(grid, {QStringLiteral("Agent")}, numberedRows(6, 1));
        PrintGrid(viewer, grid, 1);
        EXPECT_EQ(p.ops(PrintOp::NewPage).size() + 1, pages) << height;
    }
}

TEST(PrintGrid, GroupsLayoutJoinsTwoHeaderWordsThatFitWrittenTogether)
{
    RecordingPrintDevice& p = installRecorder();
    FakeViewer viewer(GridPrintStyle::Groups);
    viewer.windowCaption = QStringLiteral("Group stats");
    GridModel grid;
    // "Meanwait" is 640 wide: line 1 "Mean wait" (720) runs past the 700-twip column.
    fill(grid, {QStringLiteral("Mean wait time s")}, {{QStringLiteral("12")}}, 700);
    PrintGrid(viewer, grid);
    const QList<PrintOp> texts = textsOnPage(p, 1);
    ASSERT_GE(texts.size(), 4);
    EXPECT_EQ(texts[0].text, QStringLiteral("GROUP STATS"));
    EXPECT_EQ(describe(texts.mid(1, 3)),
              QStringList({QStringLiteral("T 1004,502  Mean wait"), QStringLiteral("T 1001,702  time"),
                           QStringLiteral("T 1001,902  s")}));
}

TEST(PrintGrid, WideDataTextStaysRightAlignedIntoThePreviousColumn)
{
    RecordingPrintDevice& p = installRecorder();
    FakeViewer viewer(GridPrintStyle::Calls);
    GridModel grid;
    fill(grid, {QStringLiteral("A"), QStringLiteral("B")}, {{QStringLiteral("x"), QStringLiteral("ABCDEFGHIJKLMNOP")}});
    PrintGrid(viewer, grid, 1);
    // Only the cell text and its two trailing blanks are measured: 16 + 2 = 18 characters, or 1440
    // twips. The text therefore starts at 3002 - 1440 = 1562, inside the first column.
    const QList<PrintOp> texts = textsOnPage(p, 1);
    const auto wide = std::find_if(texts.begin(), texts.end(),
                                   [](const PrintOp& op) { return op.text.startsWith(QStringLiteral(" ABC")); });
    ASSERT_NE(wide, texts.end());
    EXPECT_EQ(wide->x, 2002 + 1000 - 18 * 80); // left of the column's edge at 2002
}

TEST(PrintGrid, PositionsBeyondSixteenBitsAreNotTaken)
{
    // 40 columns of 1000 twips: colX stops at 1000 + 31 x 1002 = 32062, since
    // the next column would take it past 32767. The document is still ended.
    RecordingPrintDevice& p = installRecorder();
    FakeViewer viewer(GridPrintStyle::Calls);
    GridModel grid;
    QStringList header;
    for (int c = 0; c < 40; ++c)
        header.append(QStringLiteral("h%1").arg(c));
    fill(grid, header, {});
    PrintGrid(viewer, grid, 1);
    const QList<PrintOp> texts = textsOnPage(p, 1);
    // Once colX stops, h32 and every later header are printed at the same place as h31.
    EXPECT_EQ(describe(texts.mid(32, 2)),
              QStringList({QStringLiteral("T 32066,502  h31"), QStringLiteral("T 32066,502  h32")}));
    // The top rule ends at 32060, two twips short of the last colX, just as it ends at 3002 for a
    // colX of 3004 in the first test.
    EXPECT_EQ(describe({p.ops(PrintOp::Line).first()}), QStringList({QStringLiteral("L 1000,500 32060,500")}));
    EXPECT_EQ(p.ops().last().kind, PrintOp::EndDoc);
}

TEST(PrintGrid, FailingCriteriaBlockSkipsOnlyItsRest)
{
    RecordingPrintDevice& p = installRecorder();
    FakeViewer viewer(GridPrintStyle::Calls);
    viewer.block = [](std::int16_t x, std::int16_t) {
        PrintDevice& d = Printers::current();
        d.setCurrentX(x);
        d.Print(QStringLiteral("before"));
        throw std::runtime_error("control missing");
    };
    GridModel grid;
    fill(grid, {QStringLiteral("A")}, numberedRows(1, 1));
    // The exception ends the block after "before", but PrintGrid still prints the page number and
    // ends the document.
    PrintGrid(viewer, grid, 1);
    const QStringList ops = describe(p.ops());
    ASSERT_GE(ops.size(), 3);
    EXPECT_TRUE(ops[ops.size() - 3].endsWith(QStringLiteral(" before")));
    EXPECT_EQ(ops[ops.size() - 2], QStringLiteral("T 10686,15618  1 "));
    EXPECT_EQ(ops.last(), QStringLiteral("E"));
}

TEST(PrintGrid, CriteriaBlockGoesOnToNewPagesThroughThePageFrame)
{
    // The calls viewer's block: 500 below the table, then each line, a blank
    // line and the page-full check.
    RecordingPrintDevice& p = installRecorder(2952);
    FakeViewer viewer(GridPrintStyle::Calls);
    viewer.block = [](std::int16_t x, std::int16_t y) {
        PrintDevice& d = Printers::current();
        // The table's x and y are given to PrintPageFrame as the place to resume if a new page is
        // started.
        PrintPageFrame(x, y);
        d.setCurrentY(d.CurrentY() + 500);
        for (int i = 1; i <= 6; ++i) {
            d.setCurrentX(x);
            d.Print(QStringLiteral("criterion %1").arg(i));
            d.Print(QString());
            PrintPageFrame(x, y);
        }
    };
    GridModel grid;
    fill(grid, {QStringLiteral("A")}, numberedRows(2, 1));
    PrintGrid(viewer, grid, 1);
    // The table ends at 1226 (rules to 1224): the block starts at 1724, and
    // the page is full once the position reaches 1952.
    EXPECT_EQ(describe(textsOnPage(p, 1).mid(textsOnPage(p, 1).size() - 2)),
              QStringList({QStringLiteral("T 1000,1724 criterion 1"), QStringLiteral("T 10686,2452  1 ")}));
    // Each criterion takes 400 twips, for its line and a blank line of 200 each. After a break,
    // printing resumes at the y of 500 given to the frame.
    EXPECT_EQ(describe(textsOnPage(p, 2)),
              QStringList({QStringLiteral("T 1000,500 criterion 2"), QStringLiteral("T 1000,900 criterion 3"),
                           QStringLiteral("T 1000,1300 criterion 4"), QStringLiteral("T 1000,1700 criterion 5"),
                           QStringLiteral("T 10686,2452  2 ")}));
    // Criterion 5 at 1700 moves the position to 2100, past 1952, so criterion 6 opens page 3.
    EXPECT_EQ(describe(textsOnPage(p, 3)),
              QStringList({QStringLiteral("T 1000,500 criterion 6"), QStringLiteral("T 10686,2452  3 ")}));
}

TEST(PrintPageFrame, StartsANewPageOnceTheRoundedPositionReachesTheMargin)
{
    const struct {
        double y;
        int margin;
        bool newPage;
    } cases[] = {
        {15117.4, 1000, false}, // rounds to 15117 < 16118 - 1000
        {15117.5, 1000, true},  // rounds half to even: 15118
        {15118, 1000, true},
        {15317, 800, false},
        {15318, 800, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        RecordingPrintDevice& p = installRecorder();
        // Printing a text first makes it the recorder's first operation, hence mid(1) below. Size
        // 12 and x 3000 then show what a new page resets.
        p.Print(QStringLiteral("x"));
        p.setFontSize(12);
        p.setCurrentX(3000);
        p.setCurrentY(c.y);
        PrintPageFrame(1000, 500, c.margin);
        if (!c.newPage) {
            EXPECT_EQ(p.Page(), 1);
            EXPECT_EQ(p.CurrentY(), c.y);
            continue;
        }
        EXPECT_EQ(p.Page(), 2);
        EXPECT_EQ(p.CurrentX(), 1000);
        EXPECT_EQ(p.CurrentY(), 500);
        // The new page returns to size 8 and to the x and y given to PrintPageFrame.
        EXPECT_EQ(p.FontSize(), 8);
        // The old page gets its number before the break, and the new page opens with the empty
        // text at 0,0.
        EXPECT_EQ(describe(p.ops().mid(1)),
                  QStringList({QStringLiteral("T 10686,15618  1 "), QStringLiteral("N"), QStringLiteral("T 0,0 ")}));
    }
}

TEST(WrapHeaderCell, SplitsAsEachViewerWraps)
{
    using Wrap = GridPrintLayout::Wrap;
    // Every character is 80 wide, so each width below is the character count times 80.
    const auto width = [](const QString& text) { return text.size() * 80.0; };
    // The fit test is strict: "Total calls" is 880 wide and stays on one line at 881 but not at
    // 880.
    const struct {
        Wrap wrap;
        const char* text;
        double cw;
        QStringList lines;
    } cases[] = {
        // Filling: the fit test counts one trailing blank.
        {Wrap::Filling, "Calls", 481, {"Calls"}},
        {Wrap::Filling, "Calls", 480, {"Calls", ""}},
        {Wrap::Filling, "Total calls", 960, {"Total", "calls "}},
        {Wrap::Filling, "Calls per hour", 900, {"Calls per", "hour "}},
        {Wrap::Filling, "Calls per hour today", 700, {"Calls", "per", "hour today"}},
        {Wrap::Filling, "Abandonment", 400, {"Abandonment", ""}},
        // Word by word.
        {Wrap::WordByWord, "Total calls", 881, {"Total calls"}},
        {Wrap::WordByWord, "Total calls", 880, {"Total", "calls"}},
        {Wrap::WordByWord, "Calls per hour", 900, {"Calls", "per hour"}},
        {Wrap::WordByWord, "Calls per hour", 640, {"Calls", "per", "hour"}},
        {Wrap::WordByWord, "Abandonment", 400, {"Abandonment", ""}},
        {Wrap::WordByWord, "a  b c", 200, {"a", "", "b c"}}, // two blanks give an empty word
        // Two words.
        {Wrap::TwoWords, "Total calls", 880, {"Total calls"}},
        {Wrap::TwoWords, "Mean wait time", 700, {"Mean wait", "time"}},
        {Wrap::TwoWords, "Mean wait time s", 700, {"Mean wait", "time", "s"}},
        {Wrap::TwoWords, "Mean wait time", 640, {"Mean", "wait", "time"}},
        {Wrap::TwoWords, "Overflow", 400, {"Overflow", ""}},
    };
    // A single word wider than the column still comes out whole, followed by an empty line.
    for (const auto& c : cases) {
        EXPECT_EQ(WrapHeaderCell(QLatin1String(c.text), c.cw, c.wrap, width), c.lines)
            << c.text << " in " << c.cw << " wrap " << static_cast<int>(c.wrap);
    }
}

TEST(PrintGrid, TwoHundredRowsToThePdfPrinter)
{
    const QString pdf = TestEnv::root() + QStringLiteral("/grid.pdf");
    // The variable is set before Printers::reset and cleared before the final reset, so only this
    // test prints to the PDF file.
    qputenv("QRN_PRINT_PDF", pdf.toLocal8Bit());
    Printers::reset();
    FakeViewer viewer(GridPrintStyle::Groups);
    viewer.windowCaption = QStringLiteral("Group statistics");
    viewer.block = [](std::int16_t x, std::int16_t) {
        PrintDevice& d = Printers::current();
        d.setCurrentX(x);
        d.setCurrentY(d.CurrentY() + 500);
        d.Print(QStringLiteral("Period 01/03 to 31/03"));
    };
    GridModel grid;
    fill(grid, {QStringLiteral("Group"), QStringLiteral("Incoming calls"), QStringLiteral("Served")},
         numberedRows(200, 3), 1500);
    PrintGrid(viewer, grid);

    // Pages the rows take on this printer: each row 240 + 2, full at ScaleHeight - 1000.
    const PrintDevice& p = Printers::current();
    // Repeats the page-break rule: each row adds 242, and a page is full once rowY reaches
    // ScaleHeight - 1000. No page is started after the last row, matching the exactly-full case
    // above.
    const double full = p.ScaleHeight() - 1000;
    int pages = 1;
    int rowY = 500 + 242;
    for (int r = 1; r <= 200; ++r) {
        rowY += 242;
        if (rowY >= full && r < 200) {
            ++pages;
            rowY = 742;
        }
    }
    ASSERT_GT(pages, 1);

    auto run = [](const QString& program, const QStringList& args) {
        QProcess process;
        process.start(program, args);
        // Waits at most 30 s. A tool that is missing or fails gives empty output, so the checks
        // fail rather than hang.
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    // The page count reported for the PDF must equal the count computed above.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages)))) << info.toStdString();

    const auto pageText = [&](int page) {
        // -f and -l limit the extraction to the one page, and "-" sends the text to standard
        // output.
        return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                                 QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    };
    const QString first = pageText(1);
    EXPECT_TRUE(first.contains(QStringLiteral("GROUP STATISTICS"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QRegularExpression(QStringLiteral("Group\\s+Incoming calls\\s+Served"))));
    EXPECT_TRUE(first.contains(QRegularExpression(QStringLiteral("r1c0\\s+r1c1\\s+r1c2"))));
    EXPECT_FALSE(first.contains(QStringLiteral("r200c0")));

    const QString last = pageText(pages);
    EXPECT_TRUE(last.contains(QRegularExpression(QStringLiteral("Group\\s+Incoming calls\\s+Served"))));
    EXPECT_TRUE(last.contains(QRegularExpression(QStringLiteral("r200c0\\s+r200c1\\s+r200c2")))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("Period 01/03 to 31/03")));
    // The page number stands alone on its own line on the last page.
    EXPECT_TRUE(last.contains(QRegularExpression(QStringLiteral("\\n\\s+%1\\s*\\n").arg(pages))));
    // The title is printed only on the first page. Later pages repeat just the header.
    EXPECT_FALSE(last.contains(QStringLiteral("GROUP STATISTICS")));

    // Clears the variable and resets again, so later tests get a default printer rather than the
    // PDF file.
    qunsetenv("QRN_PRINT_PDF");
    Printers::reset();
}
