#pragma once
// The print program's output layer on the current printer: the small
// operations of Macro_print (document, print position, text width, font,
// text, lines, new page) with the routine that prints a grid as a ruled
// table, and the page operations of the print window (page header, new
// report page, chart picture).
//
// Positions are centimetres from the top-left corner of the printer's
// printable area on an A4 upright sheet; inside PrintGridTable the layer works
// in twips, the unit of the grid's column widths and row heights.

#include "autoprint/runstate.h"

#include <QByteArray>
#include <QString>

class GridModel;
class PrintDevice;

namespace Imprelo {

// The chart picture box of the print window: 9135 x 6015 twips with a border
// of two screen pixels on each side. Its inner area is the width of the
// printed content and the size of a printed chart (about 16.0 x 10.5 cm).
inline constexpr double PictureWidthTwips = 9135;
inline constexpr double PictureHeightTwips = 6015;
inline constexpr double PictureBorderTwips = 2 * 15;
double contentWidthCm();
double chartHeightCm();

class MacroPrint {
public:
    explicit MacroPrint(PrintDevice& device);

    PrintDevice& device() { return m_device; }

    // Begins the document in centimetres, keeping the printer's scale unit
    // for EndPrintDocument. There is no preview: everything goes to the
    // printer, and the page is the run's A4 sheet, so the flag and the page's
    // size change nothing.
    bool InitPrintPage(bool printToPrinter, double pageWidth, double pageHeight);
    // Ends the document and gives the printer its scale unit back.
    void EndPrintDocument();

    void SetPrintX(double x);
    void SetPrintY(double y);
    double GetPrintX() const;
    double GetPrintY() const;
    // The sum of the widths of the text's characters, each measured alone.
    double PrintTextWidth(const QString& text) const;
    // The face is "MS Sans Serif" whatever name is asked for.
    void SetPrintFont(const QString& name);
    void SetPrintFontSize(double points);
    void DrawPrintLine(double x1, double y1, double x2, double y2);
    void NewPrintPage();
    // Prints text at the print position, then a line end.
    void PrintText(const QString& text);

    // Prints the title and the grid as a ruled table from (X, Y) and moves Y
    // to the table's bottom line. It never starts a page and never cuts a
    // table that runs past the page.
    void PrintGridTable(const GridModel& grid, const QString& title);

    // The page cursor: the left edge of the content and where the next block begins.
    double X = 0;
    double Y = 0;

private:
    PrintDevice& m_device;
    int m_savedScaleMode = 0;
};

// The page operations, over the run state (title, request, labels, page
// number, chart picture) and the run's clock.
class PrintPages {
public:
    PrintPages(MacroPrint& out, PrintRunState& state, TodayClock today);

    // The title, an empty line, the information line (groups, agent, the
    // date centred, the page number at the right end of the rule), the rule
    // and two blank lines; Y goes below them.
    void PrintPageHeader();
    // Counts the page, starts it and prints its header.
    void NewReportPage();
    // Paints the chart picture (the run state's image file) at the content's
    // size below the page's last block, starting a new page first when its
    // foot would reach the printable height; then two blank lines, a rule and
    // two blank lines. The picture is the SVG picture given, or without one
    // the run state's image file.
    void PrintChartPicture(const QByteArray& svg = QByteArray());

private:
    // The groups and agent part, the date centred on the page (one blank
    // after that part when it already reaches the centre) and the page
    // number at the right end of the content, measured in the present font.
    QString informationLine();
    // A rule as wide as the content at the print position, two blank lines
    // under it, and Y below them.
    void ruleThenTwoBlankLines();

    MacroPrint& m_out;
    PrintRunState& m_state;
    TodayClock m_today;
};

} // namespace Imprelo
