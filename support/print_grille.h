#pragma once
// Paged grid printing for the statistics viewers. PrintGrid prints one grid
// as a ruled table on the current printer (Printers::current()): a title
// taken from the viewer's main window, the header row again at the top of
// every page, page numbers, then the viewer's criteria block, and ends the
// document. PrintPageFrame is the page-full check with which the viewers'
// criteria blocks go on to a new page while they print line by line.
//
// Positions are twips from the top-left corner of the printable area, held
// in 16-bit integers: a computed position that does not fit is not taken,
// and printing goes on with the previous value.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class GridModel;
class PrintDevice;

// The three viewers that print grids, each with its own layout.
enum class GridPrintStyle { Calls, Agents, Groups };

struct GridPrintLayout {
    // How a header cell too wide for its column is split into lines.
    enum class Wrap { Filling, WordByWord, TwoWords };

    int left = 1000;       // left edge of the table
    int top = 500;         // top of the table
    int widen = 0;         // added to every column width
    int pageMargin = 1000; // a page ends once the next row would start this far above the bottom or lower
    Wrap firstPage = Wrap::WordByWord;
    Wrap followingPages = Wrap::WordByWord;
    int frameMargin = 1000; // the margin the viewer's criteria block passes to PrintPageFrame

    static GridPrintLayout of(GridPrintStyle style);
};

// What the grid printer reads of the viewer that prints, and the viewer's
// criteria block. The calls viewer offers its caption and the tabs of
// TabStrip1; the agents viewer also the option buttons that name its
// tables; the groups viewer its caption alone.
class GridPrintViewer {
public:
    virtual ~GridPrintViewer() = default;

    virtual GridPrintStyle gridPrintStyle() const = 0;
    // The main window's caption.
    virtual QString caption() const = 0;
    // Caption of a tab of TabStrip1, tabs counted from 1.
    virtual QString tabCaption(int tab) const;
    // Captions of the option buttons Tabappel_option(index) and Tabduree_option(index).
    virtual QString tabappelOptionCaption(int index) const;
    virtual QString tabdureeOptionCaption(int index) const;

    // Prints the criteria block below what is printed, from the current
    // position, leaving the document open (the groups viewer gets kind 0).
    // A failure is thrown; the grid printer then skips the rest of the block.
    virtual void printCriteriaHeader(std::int16_t x, std::int16_t y, std::int16_t kind) = 0;
};

// Prints grid under the viewer's title and ends the document. kind tells the
// viewer's tables apart: the calls viewer passes 1 for its synthesis grid and
// 2 for its lost-calls grid, the agents viewer 1 to 5, the groups viewer none.
void PrintGrid(GridPrintViewer& viewer, const GridModel& grid, std::int16_t kind = 0);

// The current page's number, 500 inside the right and bottom edges of the
// printable area, with line end.
void printPageNumber(PrintDevice& p);

// When the print position has reached margin above the bottom of the
// printable area: prints the page number, starts a new page and goes on at (x, y).
void PrintPageFrame(std::int16_t x, std::int16_t y, int margin = 1000);

// The viewers' criteria lists (days, applications): four items to a row at
// x, x + 2000, x + 4000 and x + 6000 from the print position down, each full
// row followed by a blank line and PrintPageFrame(x, y), back at x.
void PrintFourToARow(const QStringList& items, std::int16_t x, std::int16_t y);

// The lines of one header cell (its leading blanks already removed) as the
// wrapping splits it for a column cw twips wide; textWidth measures a text
// in the printer's current font.
QStringList WrapHeaderCell(const QString& text, double cw, GridPrintLayout::Wrap wrap,
                           const std::function<double(const QString&)>& textWidth);
