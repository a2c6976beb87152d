#pragma once
// The lines viewer's printing: the chart page (the occupation or saturation
// chart under the window's caption, then the block of chosen lines, hours and
// days) or the list of saturation periods, on the printer chosen in the print
// dialog (Printers::current()). What it prints comes from the window as a
// LinesPrintView; positions are twips from the printable area's top-left.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class GraphModel;

struct LinesPrintView {
    int DisplayMode = 0;       // 0 occupation chart, 1 saturation chart, 2 saturation periods
    QString caption;           // the window's caption
    QString optionsTabCaption; // the third tab's caption (the options tab)
    QString LinesLabel;
    QStringList List_voie;     // "01" to "32", ascending
    QStringList Choix_Jour;
    QString hourFrameCaption;  // SSFrame1
    QString Lheure0, Lheure1;
    QString LabelScroll;
    bool labelScrollVisible = false;
    QString periodOptionCaption; // option_jour(1)
    QStringList List_Sat;
    QString Label3_0, Label3_1;
    GraphModel* chart = nullptr; // the chart DisplayMode names (0 and 1)
    std::function<void()> hideOptions; // hides Cadre_Options before the period list prints
};

// The print dialog, then one document: nothing when the dialog is cancelled.
// The dialog's copies always count; its orientation only for a chart page.
void PrintLinesView(const LinesPrintView& view);

// The criteria block on the current printer from the print position down;
// after a page break the print goes on at (x, y).
void PrintLineCriteriaHeader(const LinesPrintView& view, std::int16_t x, std::int16_t y);

// The saturation periods on the current printer, in 8 points, in the given
// orientation, as a whole document; a list longer than the page goes on at
// the top of the next one.
void PrintSaturationPeriods(const LinesPrintView& view, int orientation);
