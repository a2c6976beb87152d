/*
 * Prints the calls viewer's selected tab. Impression shows the print dialog, reads the window once
 * through readWindow, and dispatches on the tab key. The chart tab is printed here as one page of
 * caption, picture and criteria block. The two grid tabs are printed by the grid printer through a
 * CallsGridPrintViewer. Any exception abandons the document with KillDoc.
 */
#include "viewers/calls/callsprint.h"

#include "support/mdlimprimantes.h"

#include "platform/graphlib.h"
#include "platform/printdevice.h"
#include "platform/twips.h"
#include "platform/waitcursor.h"

namespace {

const QString kFont = QStringLiteral("MS Sans Serif");

// Sets the font and starts the document where it has not started.
void useFont(PrintDevice& p, double size)
{
    p.setFontName(kFont);
    p.setFontSize(size);
    p.Print(QString(), false);
}

} // namespace

void PrintChartPage(const CallsPrintView& view)
{
    PrintDevice& p = Printers::current();
    try {
        useFont(p, 10);
        const QString title = view.caption.toUpper();
        // Centred by halving the sheet width minus the title's width, with integer division.
        p.setCurrentX(double(Twips::intDiv(p.Width() - p.TextWidth(title), 2)));
        p.setCurrentY(0);
        p.Print(title, false);
        p.Print(QString());

        // The picture just written is kept whether or not its file could be.
        if (!view.Graph2)
            throw PrintFailure("no chart");
        // The image is written before its picture is read; an empty picture fails as no chart.
        view.Graph2->writeImage();
        const QByteArray picture = view.Graph2->picture();
        if (picture.isEmpty())
            throw PrintFailure("no chart picture");
        // The picture starts 500 twips in and down; its width is the sheet width less 1400,
        // leaving 900 twips on the right, and its height is the sheet height / 2.5.
        p.PaintSvg(picture, 500, 500, p.Width() - 1400, p.Height() / 2.5);

        useFont(p, 8);
        p.setCurrentX(1000);
        // The criteria block starts at half the sheet height, below the picture.
        p.setCurrentY(p.Height() / 2);
        PrintCriteriaHeader(view.criteria, 1000, 500, ChartCriteria);
        printPageNumber(p);
        p.EndDoc();
    } catch (...) {
        // The document is abandoned before the failure goes back to the caller.
        p.KillDoc();
        throw;
    }
}

void Impression(const std::function<CallsPrintView()>& readWindow)
{
    try {
        // A cancelled dialog returns before the hourglass appears or the window is read.
        if (!ChoosePrinterForPrinting())
            return;
        const WaitCursor pointer;

        const CallsPrintView view = readWindow();
        // The viewer keeps a reference to view, which lives until the end of this block.
        CallsGridPrintViewer viewer(view);
        if (view.tabKey == QLatin1String("Graphique")) {
            PrintChartPage(view);
        } else if (view.tabKey == QLatin1String("Appper")) {
            // A missing grid prints nothing.
            if (view.GrilleAP)
                PrintGrid(viewer, *view.GrilleAP, 2);
        } else if (view.tabKey == QLatin1String("Synthese")) {
            if (view.Grille)
                PrintGrid(viewer, *view.Grille, 1);
        }
    } catch (...) {
        // The printout stops where it failed; nothing is said.
        Printers::current().KillDoc();
    }
}
