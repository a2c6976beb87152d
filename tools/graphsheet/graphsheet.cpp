// The documentation's sheet of charts (docs/graph-sheet.png): the chart
// control in windows, set by property number as the statistics programs set
// it, in colour and in black and white. Shows the sheet and saves a picture
// of the screen to the file named as the first argument, then ends.

#include "platform/graphlib.h"
#include "platform/graphlibview.h"
#include "platform/pinnedfont.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <vector>

using namespace Graph;

namespace {

// Every chart setting goes through this one call, in the order the panel functions list them.
void set(GraphModel& g, int property, const QVariant& value)
{
    g.set(property, value);
}

// Five stacked series of six hours, as the groups viewer's synthesis.
void incomingSynthesis(GraphModel& g, bool colour, int palette = ColourPalette)
{
    set(g, ChartType, FlatBars);
    set(g, Palette, palette);
    set(g, GraphTitle, "Incoming calls");
    set(g, BottomTitle, "HOURS");
    set(g, Reset, ResetLabels);
    set(g, NumberOfPoints, 6);
    set(g, NumberOfSeries, 5);
    set(g, Style, StackedBars);
    set(g, ColourDrawing, colour ? 1 : 0);
    set(g, AutomaticAdvance, 1);
    // The five colours, patterns and legends match the five series in count and are listed in the
    // same order while AutomaticAdvance is 1.
    for (int c : {9, 10, 12, 14, 11})
        set(g, Colour, c);
    for (int p : {0, 5, 7, 2, 1})
        set(g, Pattern, p);
    // Six labels for the six points: hours 8 to 13.
    for (int h = 8; h < 14; ++h)
        set(g, Label, h);
    for (const char* legend : {"Served", "Dissuaded", "Abandoned", "Closed", "Forwarded"})
        set(g, Legend, legend);
    // Row s − 1 is series s and column i − 1 is point i, since both count from 1. Series 3 at
    // point 3 is 12.
    const int counts[5][6] = {{40, 62, 75, 58, 44, 51}, {3, 6, 9, 4, 2, 3}, {5, 8, 12, 7, 4, 6},
                              {0, 0, 0, 6, 0, 0},       {2, 4, 3, 5, 1, 2}};
    for (int s = 1; s <= 5; ++s) {
        set(g, CurrentSeries, s);
        for (int i = 1; i <= 6; ++i) {
            set(g, CurrentPoint, i);
            set(g, Value, counts[s - 1][i - 1]);
        }
    }
    set(g, Action, Draw);
}

// Ten code columns after a reset of everything, values by point only.
void qualifications(GraphModel& g)
{
    set(g, Reset, ResetEverything);
    set(g, GraphTitle, "Calls by qualification");
    set(g, TextSize, 100);
    set(g, NumberOfPoints, 4);
    set(g, NumberOfSeries, 10);
    set(g, Style, StackedBars);
    set(g, ChartType, Bars3D);
    set(g, BottomTitle, "HOURS");
    set(g, ColourDrawing, 0);
    set(g, AutomaticAdvance, 1);
    for (int h = 9; h < 13; ++h)
        set(g, Label, h);
    for (int c = 1; c <= 10; ++c)
        set(g, Legend, QStringLiteral("Code %1").arg(c));
    // Values stay within 1..9: series 1 at point 1 gives (7 + 3) % 9 + 1 = 2, and series 2 at
    // point 3 gives 23 % 9 + 1 = 6.
    for (int s = 1; s <= 10; ++s)
        for (int i = 1; i <= 4; ++i) {
            set(g, CurrentPoint, i);
            set(g, Value, (s * 7 + i * 3) % 9 + 1);
        }
    set(g, Action, Draw);
}

void bandsPie(GraphModel& g)
{
    set(g, ChartType, Pie3D);
    set(g, GraphTitle, "Served calls by waiting time");
    set(g, Reset, ResetLabels);
    set(g, Reset, ResetLegends);
    set(g, NumberOfSeries, 1);
    set(g, NumberOfPoints, 4);
    set(g, Style, PercentPie);
    set(g, AutomaticAdvance, 1);
    // The four colours are given while AutomaticAdvance is 1. It is then turned off, so the loop
    // selects point and series explicitly before each legend and value.
    for (int c : {9, 10, 14, 12})
        set(g, Colour, c);
    set(g, AutomaticAdvance, 0);
    const int bands[4] = {60, 25, 10, 5};
    const char* names[4] = {"direct", "Waited <S1", "S1<Waited<S2", "Over S2"};
    // Each legend pairs the value with its band name, as in "60 : direct". The four values sum to
    // 100.
    for (int j = 1; j <= 4; ++j) {
        set(g, CurrentPoint, j);
        set(g, CurrentSeries, 1);
        set(g, Legend, QStringLiteral("%1 : %2").arg(bands[j - 1]).arg(QLatin1String(names[j - 1])));
        set(g, Value, bands[j - 1]);
    }
    set(g, Action, Draw);
}

// Two points labelled "100%" and empty, but after the values are reset only point 1 of series 1
// gets a value, 57.
void oneValuePie(GraphModel& g)
{
    set(g, ChartType, FlatPie);
    set(g, GraphTitle, "");
    set(g, BottomTitle, "Calls / Line");
    set(g, Reset, ResetLabels);
    set(g, Reset, ResetValues);
    set(g, Reset, ResetLegends);
    set(g, Style, OneValuePie);
    set(g, NumberOfPoints, 2);
    set(g, Label, "100%");
    set(g, Label, "");
    set(g, NumberOfSeries, 1);
    set(g, Legend, "Line: 01");
    set(g, CurrentSeries, 1);
    set(g, CurrentPoint, 1);
    set(g, Value, 57);
    set(g, Action, Draw);
}

void occupationCurve(GraphModel& g)
{
    set(g, ChartType, Curve);
    set(g, Pattern, 2);
    set(g, StatisticsOverlays, MeanLine | MinMaxLines | LinearApproximation);
    set(g, GridLines, BothGrids);
    set(g, LeftTitle, "");
    set(g, BottomTitle, "HOURS");
    set(g, NumberOfPoints, 12);
    set(g, NumberOfSeries, 1);
    set(g, Style, PercentPie);
    set(g, LabelEvery, 1);
    set(g, LabelsShown, 1);
    set(g, AutomaticAdvance, 1);
    // Each hour label is followed by an empty one, so the twelve points show hours 8 to 13 on
    // every other point.
    for (int h = 8; h < 14; ++h) {
        set(g, Label, h);
        set(g, Label, "");
    }
    set(g, Reset, ResetLegends);
    set(g, GraphTitle, "Line occupation (%)");
    set(g, CurrentSeries, 1);
    const int rates[12] = {12, 25, 41, 55, 63, 58, 47, 52, 66, 71, 60, 44};
    for (int p = 1; p <= 12; ++p) {
        set(g, CurrentPoint, p);
        set(g, Value, rates[p - 1]);
    }
    set(g, Action, Draw);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // One 13-pixel font for the whole application, so every panel's captions and charts use it.
    QApplication::setFont(PinnedFont::atPixelSize(13));
    // The output path comes from the first argument, or else graph-sheet.png in the working
    // directory.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("graph-sheet.png");

    // A plain function pointer, which the captureless lambdas below convert to.
    struct Panel {
        const char* caption;
        void (*fill)(GraphModel&);
    };
    const Panel panels[] = {
        {"Stacked bars, colour", [](GraphModel& g) { incomingSynthesis(g, true); }},
        {"Stacked bars, black and white", [](GraphModel& g) { incomingSynthesis(g, false); }},
        {"Qualifications after reset 9, black and white, 3-D", qualifications},
        {"Pie with percentages, 3-D", bandsPie},
        {"One-value pie", oneValuePie},
        {"Curve, three overlays, both grid lines", occupationCurve},
        {"Pastel palette", [](GraphModel& g) { incomingSynthesis(g, true, PastelPalette); }},
        {"Grey palette", [](GraphModel& g) { incomingSynthesis(g, true, GreyPalette); }},
    };

    QWidget sheet;
    sheet.setWindowTitle(QStringLiteral("Charts"));
    sheet.setStyleSheet(QStringLiteral("background: white"));
    auto* grid = new QGridLayout(&sheet);
    // Each model is held by unique_ptr, so it keeps its address while the vector grows.
    std::vector<std::unique_ptr<GraphModel>> models;
    int k = 0;
    for (const Panel& panel : panels) {
        models.push_back(std::make_unique<GraphModel>());
        GraphModel& model = *models.back();
        auto* cell = new QWidget;
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(2, 2, 2, 2);
        column->addWidget(new QLabel(QString::fromLatin1(panel.caption)));
        auto* view = new GraphView(model);
        view->setFixedSize(470, 290);
        column->addWidget(view);
        // The model is filled after its view exists and has been placed in the column.
        panel.fill(model);
        // Two panels per row: panel k goes to row k / 2, column k % 2, so the eight panels make
        // four rows. The sixth panel (k = 5) lands in row 2, column 1.
        grid->addWidget(cell, k / 2, k % 2);
        ++k;
    }
    // The grab below reads the screen from its origin, so the sheet is moved there to be what is
    // captured.
    sheet.move(0, 0);
    sheet.show();

    // Runs 1.5 s after the event loop starts. The exit code reports whether saving worked: 0 if
    // saved, 1 if not.
    QTimer::singleShot(1500, &app, [&] {
        // Window id 0 is the whole screen. The rectangle from (0, 0) with the frame's size covers
        // the sheet, title bar included.
        const QPixmap shot = sheet.screen()->grabWindow(0, 0, 0, sheet.frameGeometry().width(),
                                                        sheet.frameGeometry().height());
        const bool saved = shot.save(out);
        QApplication::exit(saved ? 0 : 1);
    });
    return app.exec();
}
