#include "viewers/lines/linesprint.h"

#include "support/mdlimprimantes.h"
#include "support/print_grille.h"

#include "platform/graphlib.h"
#include "platform/printdevice.h"
#include "platform/twips.h"
#include "platform/waitcursor.h"

namespace {

const QString kFont = QStringLiteral("MS Sans Serif");

// Prints text centred on the sheet's width at the top of the page.
void printCentredTitle(PrintDevice& p, const QString& title)
{
    p.setCurrentX(double(Twips::roundHalfEven((p.Width() - p.TextWidth(title)) / 2)));
    p.setCurrentY(0);
    p.Print(title);
}

void emptyLine(PrintDevice& p)
{
    p.Print(QStringLiteral(" "));
}

double roundedY(const PrintDevice& p)
{
    return double(Twips::roundHalfEven(p.CurrentY()));
}

} // namespace

void PrintLineCriteriaHeader(const LinesPrintView& view, std::int16_t x, std::int16_t y)
{
    PrintDevice& p = Printers::current();
    PrintPageFrame(x, y);
    p.setCurrentX(x);
    p.setCurrentY(roundedY(p) + 500);
    QString lines = view.LinesLabel;
    for (const QString& line : view.List_voie)
        lines += QLatin1Char(' ') + line + QLatin1Char(',');
    p.Print(lines);
    emptyLine(p);

    PrintPageFrame(x, y);
    p.setCurrentX(x);
    if (view.Choix_Jour.size() == 1)
        p.Print(view.hourFrameCaption.toUpper() + QStringLiteral(" : ")
                + (view.labelScrollVisible ? view.LabelScroll : view.Lheure0 + QStringLiteral(" - ") + view.Lheure1));
    else
        p.Print(view.periodOptionCaption.toUpper() + QStringLiteral(" : "));
    if (view.Choix_Jour.isEmpty())
        return;

    emptyLine(p);
    PrintPageFrame(x, y);
    p.setCurrentX(x);
    PrintFourToARow(view.Choix_Jour, x, y);
}

void PrintSaturationPeriods(const LinesPrintView& view, int orientation)
{
    PrintDevice& p = Printers::current();
    p.setFontName(kFont);
    p.setFontSize(8);
    p.setOrientation(orientation);
    printCentredTitle(p, (view.caption + QLatin1Char('-') + view.optionsTabCaption).toUpper());

    constexpr double left = 1000;
    constexpr double top = 500;
    p.setCurrentX(left);
    p.setCurrentY(top);
    p.Print(view.Label3_0);
    p.setCurrentX(left);
    p.Print(view.Label3_1);
    p.Print(QString());

    // A line that would pass the printable area's bottom starts a new page.
    auto printLine = [&p](const QString& text) {
        if (p.CurrentY() + p.TextHeight(text) > p.ScaleHeight()) {
            p.NewPage();
            p.setCurrentY(top);
        }
        p.setCurrentX(left);
        p.Print(text);
    };
    QString pending;
    int count = 0;
    for (const QString& entry : view.List_Sat) {
        // A day's label begins with a letter; a period or a day's end does not.
        if (!entry.isEmpty() && entry.at(0) > QLatin1Char('9')) {
            if (count > 0)
                printLine(pending);
            printLine(entry);
            pending.clear();
            count = 0;
            continue;
        }
        // The tab that lines the times up on screen is a blank on paper: a
        // printer's tab stop would push a full line's last times off the sheet.
        pending += QStringLiteral("  |  ") + QString(entry).replace(QLatin1Char('\t'), QLatin1Char(' '));
        if (++count == 5) {
            printLine(pending);
            pending.clear();
            count = 0;
        }
    }
    printLine(pending);
    p.EndDoc();
}

void PrintLinesView(const LinesPrintView& view)
{
    if (!ChoosePrinterForPrinting())
        return;
    PrintDevice& p = Printers::current();
    const WaitCursor pointer;

    if (view.DisplayMode == 2) {
        if (view.hideOptions)
            view.hideOptions();
        PrintSaturationPeriods(view, Print::vbPRORPortrait);
        return;
    }

    p.setFontName(kFont);
    printCentredTitle(p, view.caption.toUpper());
    if (view.chart) {
        // The picture is kept for printing even when its file cannot be written.
        view.chart->writeImage();
        p.PaintSvg(view.chart->picture(), 500, 500, p.Width() - 1400, p.Height() / 2.5);
    }
    p.setFontName(kFont);
    p.setCurrentX(1000);
    p.setCurrentY(p.Height() / 2);
    PrintLineCriteriaHeader(view, 1000, 500);
    printPageNumber(p);
    p.EndDoc();
}
