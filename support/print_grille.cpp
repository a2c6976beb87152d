/*
 * Prints one grid model as a ruled, paged table on the current printer. PrintGrid builds a
 * GridPrinter, which takes its layout from the viewer's print style and prints a centred title. It
 * then prints the header row through WrapHeaderCell and each data row right-aligned, with a
 * horizontal rule under every row. When a page fills it draws the column rules, repeats the header
 * on a new page with the layout's following-pages wrap, and finally adds the viewer's criteria
 * block and ends the document. All positions move through assign16, so a sum that leaves the
 * 16-bit range keeps the previous position. PrintPageFrame and PrintFourToARow are the page-break
 * and list helpers the viewers' criteria blocks use.
 */
#include "print_grille.h"

#include "platform/gridmodel.h"
#include "platform/printdevice.h"
#include "platform/twips.h"
#include "support/procedur.h"

#include <limits>

namespace {

using i16 = std::int16_t;

// Assigns value when it fits a 16-bit integer; otherwise the assignment
// fails and target keeps what it held.
void assign16(i16& target, long long value)
{
    if (value >= std::numeric_limits<i16>::min() && value <= std::numeric_limits<i16>::max())
        target = static_cast<i16>(value);
}

// The text without its leading blanks.
QString withoutLeadingBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

// Takes the word before the first blank off text; a text without a blank is
// one word and is left empty.
QString takeWord(QString& text)
{
    // EmptyWhenMissing empties text after its last word, and that is what ends the loop of the
    // Filling wrap: "Total calls" gives "Total" and leaves "calls", then gives "calls" and leaves
    // "".
    return CutAtDelimiter(text, QStringLiteral(" "), CutMode::EmptyWhenMissing);
}

// Starts each page with the same 8-point font. It is called for the first page and again after
// every NewPage.
void openPage(PrintDevice& p)
{
    p.setFontName(QStringLiteral("MS Sans Serif"));
    p.setFontSize(8);
    p.Print(QString(), false);
}


// State of one print run. L and T are the layout's left and top edges, and tppX and tppY are one
// printer pixel in twips, set at the start of print() and used as the gap between cells. colX and
// rowY are the print position that headerCells, the row loop, rule and columnRules share.
class GridPrinter {
public:
    GridPrinter(PrintDevice& printer, GridPrintViewer& viewer, const GridModel& grid, i16 kind)
        : p(printer)
        , viewer(viewer)
        , grid(grid)
        , kind(kind)
        , layout(GridPrintLayout::of(viewer.gridPrintStyle()))
        , L(static_cast<i16>(layout.left))
        , T(static_cast<i16>(layout.top))
    {
    }

    void print();

private:
    QString title() const;
    // The result is long long, so a position plus a width can be range-checked by assign16 before
    // it is stored in 16 bits.
    long long cw(int col) const { return static_cast<long long>(grid.ColWidth(col)) + layout.widen; }
    void headerCells(GridPrintLayout::Wrap wrap);
    // Ends one pixel left of colX, so it depends on colX having already been moved past every
    // column of the current row.
    void rule(i16 y) { p.Line(L, y, colX - tppX, y); }
    void columnRules();
    void criteriaBlock();

    PrintDevice& p;
    GridPrintViewer& viewer;
    const GridModel& grid;
    const i16 kind;
    const GridPrintLayout layout;
    const i16 L;
    const i16 T;
    i16 tppX = 0;
    i16 tppY = 0;
    i16 rowY = 0;
    i16 colX = 0;
};

// For the agents viewer, kinds 1 and 2 name tab 2 with option buttons 0 and 1, and kinds 3 to 5
// name tab 3 with options 0 to 2; for example, kind 4 gives tab 3 and option 1. Agents kind 0
// gives an empty title.
QString GridPrinter::title() const
{
    const QString caption = viewer.caption().toUpper();
    const QString dash = QStringLiteral(" - ");
    switch (viewer.gridPrintStyle()) {
    case GridPrintStyle::Calls:
        return caption + dash + viewer.tabCaption(kind + 1);
    case GridPrintStyle::Agents:
        if (kind == 1 || kind == 2)
            return caption + dash + viewer.tabCaption(2) + dash + viewer.tabappelOptionCaption(kind - 1);
        if (kind > 2)
            return caption + dash + viewer.tabCaption(3) + dash + viewer.tabdureeOptionCaption(kind - 3);
        return QString();
    case GridPrintStyle::Groups:
        return caption;
    }
    return QString();
}

// Each row-0 text is wrapped for its column, and the first line is printed two pixels right of the
// column's left edge, one pixel below rowY.
void GridPrinter::headerCells(GridPrintLayout::Wrap wrap)
{
    const auto measure = [this](const QString& text) { return p.TextWidth(text); };
    for (int c = 0; c < grid.Cols(); ++c) {
        const QStringList lines = WrapHeaderCell(withoutLeadingBlanks(grid.TextMatrix(0, c)), cw(c), wrap, measure);
        p.setCurrentX(colX + 2 * tppX);
        p.setCurrentY(rowY + tppY);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Further lines start one twip in, where the line end left them.
            if (i > 0)
                p.setCurrentX(colX + 1);
            p.Print(QLatin1Char(' ') + lines[i]);
        }
        // The next column starts one pixel after this column's width.
        assign16(colX, colX + cw(c) + tppX);
    }
}

// Draws a vertical rule at each column's left and right edges, from the table top to one pixel
// above rowY. Because a right edge equals the next column's left edge, the inner rules are drawn
// twice.
void GridPrinter::columnRules()
{
    i16 lineX = L;
    for (int c = 0; c < grid.Cols(); ++c) {
        p.Line(lineX, T, lineX, rowY - tppY);
        assign16(lineX, lineX + cw(c) + tppX);
        p.Line(lineX, T, lineX, rowY - tppY);
    }
}

void GridPrinter::criteriaBlock()
{
    try {
        viewer.printCriteriaHeader(L, T, kind);
    } catch (...) {
        // The rest of the block is skipped; the document is still ended.
    }
}

void GridPrinter::print()
{
    // Rounded so that pixel gaps are whole twips.
    tppX = static_cast<i16>(Twips::roundHalfEven(p.TwipsPerPixelX()));
    tppY = static_cast<i16>(Twips::roundHalfEven(p.TwipsPerPixelY()));

    openPage(p);
    const double y0 = p.CurrentY();

    QString heading;
    try {
        heading = title();
    } catch (...) {
        // A caption that cannot be read leaves the title empty.
    }
    // Centres the title across the page: a page width of 11000 and a title width of 3000 give x =
    // 4000.
    p.setCurrentX(static_cast<double>(Twips::intDiv(p.Width() - p.TextWidth(heading), 2)));
    p.setCurrentY(y0);
    p.Print(heading);

    rowY = T;
    colX = L;
    headerCells(layout.firstPage);
    rule(T);
    // The first data row starts one pixel below the header row's height.
    assign16(rowY, T + grid.RowHeight(0) + tppY);

    const int lastRow = grid.Rows() - 1;
    for (int r = 1; r <= lastRow; ++r) {
        colX = L;
        for (int c = 0; c < grid.Cols(); ++c) {
            // Right-aligned: the text ends one blank inside the column's right edge.
            const QString s = withoutLeadingBlanks(grid.TextMatrix(r, c)) + QStringLiteral("  ");
            // For example, a column width of 1200 and a text width of 700 put the text at colX +
            // 500.
            p.setCurrentX(colX + (cw(c) - p.TextWidth(s)));
            p.setCurrentY(rowY + tppY);
            p.Print(QLatin1Char(' ') + s);
            assign16(colX, colX + cw(c) + tppX);
        }
        rule(rowY);
        assign16(rowY, rowY + grid.RowHeight(r) + tppY);

        // With a ScaleHeight of 15000 and a pageMargin of 1000, the page is closed once rowY
        // reaches 14000.
        if (rowY >= p.ScaleHeight() - layout.pageMargin) {
            rule(rowY);
            columnRules();
            printPageNumber(p);
            // No new page follows the last row, so no page is left holding only a header.
            if (r == lastRow)
                break;
            p.NewPage();
            openPage(p);
            rowY = T;
            colX = L;
            headerCells(layout.followingPages);
            rule(T);
            assign16(rowY, T + grid.RowHeight(0) + tppY);
        }
    }

    // When the last row filled the page these rules are drawn a second time.
    rule(rowY);
    columnRules();
    // The criteria block comes after the table, on its last page, and before that page's number.
    criteriaBlock();
    printPageNumber(p);
    p.EndDoc();
}

} // namespace

// Fields not set here keep the defaults of the struct: top stays 500 for every style. Calls
// changes only the wrapping; Agents moves the table left, widens each column by 200 and uses 150
// and 800 margins.
GridPrintLayout GridPrintLayout::of(GridPrintStyle style)
{
    GridPrintLayout layout;
    switch (style) {
    case GridPrintStyle::Calls:
        layout.firstPage = Wrap::Filling;
        layout.followingPages = Wrap::WordByWord;
        break;
    case GridPrintStyle::Agents:
        layout.left = 150;
        layout.widen = 200;
        layout.pageMargin = 150;
        layout.frameMargin = 800;
        break;
    case GridPrintStyle::Groups:
        layout.firstPage = Wrap::TwoWords;
        layout.followingPages = Wrap::TwoWords;
        break;
    }
    return layout;
}

// These defaults give empty captions to viewers that do not override them.
QString GridPrintViewer::tabCaption(int) const { return QString(); }
QString GridPrintViewer::tabappelOptionCaption(int) const { return QString(); }
QString GridPrintViewer::tabdureeOptionCaption(int) const { return QString(); }

// Every case gives at most three lines. The last line is never wrapped again, so it can be wider
// than the column.
QStringList WrapHeaderCell(const QString& text, double cw, GridPrintLayout::Wrap wrap,
                           const std::function<double(const QString&)>& textWidth)
{
    const QString blank = QStringLiteral(" ");
    QString rest = text;

    // What remains after line 1: one line, or its first word and the rest
    // when it is as wide as the column or wider.
    const auto remainder = [&](QStringList lines) {
        // For example, a first line "Calls" with rest "lost today" at width 1200 against cw 1000
        // gives "Calls", "lost", "today".
        if (textWidth(rest) >= cw) {
            lines.append(takeWord(rest));
            lines.append(rest);
        } else {
            lines.append(rest);
        }
        return lines;
    };

    switch (wrap) {
    case GridPrintLayout::Wrap::Filling: {
        if (textWidth(text + blank) < cw)
            return {text};
        QString line1 = takeWord(rest);
        while (!rest.isEmpty()) {
            const QString word = takeWord(rest);
            // The word is measured with two blanks but joined with one, which keeps a margin of
            // one blank inside the column.
            if (textWidth(line1 + QStringLiteral("  ") + word) < cw) {
                line1 += blank + word;
            } else {
                // The word that did not fit goes back in front of rest. When rest was already
                // empty, this leaves a trailing blank on the last word.
                rest = word + blank + rest;
                break;
            }
        }
        return remainder({line1});
    }
    case GridPrintLayout::Wrap::WordByWord: {
        if (textWidth(text) < cw)
            return {text};
        const QString line1 = takeWord(rest);
        return remainder({line1});
    }
    case GridPrintLayout::Wrap::TwoWords: {
        if (textWidth(text) <= cw)
            return {text};
        const QString w1 = takeWord(rest);
        const QString w2 = takeWord(rest);
        QStringList lines;
        // The two words are measured without the blank that will join them.
        if (textWidth(w1 + w2) < cw) {
            lines.append(w1 + blank + w2);
            lines.append(takeWord(rest));
        } else {
            lines.append(w1);
            lines.append(w2);
        }
        if (!rest.isEmpty())
            lines.append(rest);
        return lines;
    }
    }
    return {text};
}

void printPageNumber(PrintDevice& p)
{
    // Placed 500 twips inside the right and bottom edges of the printable area.
    p.setCurrentX(p.ScaleWidth() - 500);
    p.setCurrentY(p.ScaleHeight() - 500);
    p.PrintNumber(p.Page());
}

void PrintPageFrame(std::int16_t x, std::int16_t y, int margin)
{
    PrintDevice& p = Printers::current();
    // With a ScaleHeight of 15000 and a margin of 1000, a CurrentY of 13999.6 rounds to 14000 and
    // starts a new page; 13999.4 does not.
    if (Twips::roundHalfEven(p.CurrentY()) < p.ScaleHeight() - margin)
        return;
    printPageNumber(p);
    p.NewPage();
    openPage(p);
    p.setCurrentX(x);
    p.setCurrentY(y);
}

void PrintFourToARow(const QStringList& items, std::int16_t x, std::int16_t y)
{
    PrintDevice& p = Printers::current();
    // All four items of a row share this Y, because each Print moves the current position down.
    double rowY = double(Twips::roundHalfEven(p.CurrentY()));
    int column = 0;
    for (const QString& item : items) {
        p.setCurrentX(x + 2000.0 * column);
        p.setCurrentY(rowY);
        p.Print(item);
        if (column == 3) {
            // After a full row, this Print moves the position down before the page check. A
            // partial last row gets no extra line and no page check.
            p.Print(QStringLiteral(" "));
            PrintPageFrame(x, y);
            p.setCurrentX(x);
            // The next row's Y is read after PrintPageFrame, so a new page continues at y.
            rowY = double(Twips::roundHalfEven(p.CurrentY()));
            column = 0;
        } else {
            ++column;
        }
    }
}

void PrintGrid(GridPrintViewer& viewer, const GridModel& grid, std::int16_t kind)
{
    GridPrinter(Printers::current(), viewer, grid, kind).print();
}
