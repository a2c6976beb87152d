#pragma once
// The calls viewer's printing: what the selected tab shows, on the printer
// chosen in the print dialog (Printers::current()). "Graphique" prints the
// chart page (the caption, the chart's picture and the criteria block),
// "Synthese" the synthesis grid and "Appper" the lost-calls grid through the
// grid printer; any other tab prints nothing. The window is read through a
// CallsPrintView, taken once the dialog is closed.

#include "viewers/calls/callscriteriaprint.h"

#include "support/print_grille.h"

#include <QString>
#include <QStringList>

#include <functional>

class GraphModel;
class GridModel;

struct CallsPrintView {
    // The window's caption, the key of the selected tab and the tabs' captions in order.
    QString caption;
    QString tabKey;
    QStringList tabCaptions;
    const GridModel* Grille = nullptr;
    const GridModel* GrilleAP = nullptr;
    GraphModel* Graph2 = nullptr;
    CallsCriteriaView criteria;
};

// The grid printer's view of the calls window: its caption, its tabs and
// its criteria block.
class CallsGridPrintViewer : public GridPrintViewer {
public:
    explicit CallsGridPrintViewer(const CallsPrintView& view)
        : m_view(view)
    {
    }
    GridPrintStyle gridPrintStyle() const override { return GridPrintStyle::Calls; }
    QString caption() const override { return m_view.caption; }
    QString tabCaption(int tab) const override { return m_view.tabCaptions.value(tab - 1); }
    void printCriteriaHeader(std::int16_t x, std::int16_t y, std::int16_t kind) override
    {
        PrintCriteriaHeader(m_view.criteria, x, y, kind);
    }

private:
    const CallsPrintView& m_view;
};

// The chart page as one document: the caption in upper case centred at the
// top, the chart's picture, the criteria block from half the sheet down and
// the page number. A failure abandons the document: nothing of it is
// printed, and PrintFailure goes back to the caller.
void PrintChartPage(const CallsPrintView& view);

// The print dialog; when a printer was chosen, its orientation and copies,
// then the printout of the selected tab under the hourglass. A cancelled
// dialog prints nothing; a printout that fails is abandoned without a word.
void Impression(const std::function<CallsPrintView()>& readWindow);
