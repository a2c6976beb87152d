#pragma once
// Stand-in for the chart control every statistics program draws with
// (Graph1, Graph2). GraphModel holds everything the programs set, by
// property number (setProperty) or by named role, without any window; a
// draw hands a copy of it, a GraphState, to whoever shows it (GraphView in
// a window, graphlibrender.h for the printed picture).
//
// Automatic advance (property 1, on at start): labels go point by point on
// a cursor of their own; values go to the current point and series (42, 43)
// and then move point by point, from the last point of a series to point 1
// of the next; legends, colours and patterns each keep their own index that
// moves series by series, slice by slice in a pie. With the advance off
// each of them goes to the current point and series: legends, colours and
// patterns to the current series, or to the current point's slice in a pie.
// Setting the number of points restarts every cursor, the number of series
// every cursor but the labels', a reset the cursors of what it clears.
//
// Printing: action 6 keeps the picture it wrote (picture()); the program
// paints that with PrintDevice::PaintSvg, never a re-read of the file, which
// another program may have rewritten meanwhile. Drawing needs a QApplication.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSize>
#include <QString>
#include <QVariant>

#include <optional>

namespace Graph {

// Property numbers.
enum Property : int {
    AutomaticAdvance = 1,
    BottomTitle = 3,
    Colour = 4,
    Reset = 6,
    Action = 7,
    ColourDrawing = 8,
    TextSize = 11,
    Value = 16,
    Style = 17,
    GraphTitle = 18,
    ChartType = 19,
    GridLines = 20,
    ImageFile = 21,
    LabelEvery = 23,
    LabelsShown = 24,
    Label = 25,
    LeftTitle = 26,
    Legend = 28,
    StatisticsOverlays = 29,
    NumberOfPoints = 30,
    NumberOfSeries = 31,
    Palette = 32,
    Pattern = 33,
    CurrentPoint = 42,
    CurrentSeries = 43,
    VerticalMaximum = 47,
};

// Values of Reset (6).
enum ResetKind : int { ResetValues = 1, ResetLabels = 4, ResetLegends = 5, ResetEverything = 9 };
// Values of Action (7).
enum ActionKind : int { EmptyChart = 1, Draw = 2, WriteImage = 6 };
// Values of ChartType (19).
enum Type : int { FlatPie = 1, Pie3D = 2, FlatBars = 3, Bars3D = 4, Curve = 6 };
// Values of Style (17).
enum StyleKind : int { StackedBars = 2, PercentPie = 4, OneValuePie = 5 };
// Values of GridLines (20).
enum Grid : int { NoGrid = 0, HorizontalGrid = 1, VerticalGrid = 2, BothGrids = 3 };
// Bits of StatisticsOverlays (29).
enum Overlay : int { MeanLine = 1, MinMaxLines = 2, LinearApproximation = 8 };
// Values of Palette (32).
enum PaletteKind : int { ColourPalette = 0, PastelPalette = 1, GreyPalette = 2 };

// Colour indices of the 16-colour palette and pattern indices run 0 to 15.
inline constexpr int paletteSize = 16;
inline constexpr int patternCount = 16;

// The default colour and pattern of series (or slice) 1, 2, …: series 1 to
// 10 all differ; further ones repeat them.
int defaultColour(int index);
int defaultPattern(int index);

} // namespace Graph

// Everything a drawing needs, as set when it was made.
struct GraphState {
    int chartType = Graph::FlatBars;
    int style = Graph::StackedBars;
    int palette = Graph::ColourPalette;
    bool colourDrawing = true;
    int textSize = 100; // percent
    int gridLines = Graph::NoGrid;
    int overlays = 0;
    int labelEvery = 1;
    bool labelsShown = true;
    double verticalMaximum = 0; // 0: the chart scales itself
    QString title, bottomTitle, leftTitle;
    int points = 5;
    int series = 1;
    QMap<int, QString> labels;                      // by point, from 1
    QMap<int, QMap<int, double>> values;            // by series, then point; a missing one has no value
    QMap<int, QString> legends;                     // by series, or by slice in a pie
    QMap<int, int> colours;                         // by series or slice; missing: the default
    QMap<int, int> patterns;                        // by series or slice; missing: the default

    bool isPie() const { return chartType == Graph::FlatPie || chartType == Graph::Pie3D; }
    bool isCurve() const { return chartType == Graph::Curve; }
    bool is3D() const { return chartType == Graph::Pie3D || chartType == Graph::Bars3D; }

    std::optional<double> value(int series, int point) const;
    QString label(int point) const { return labels.value(point); }
    QString legend(int index) const { return legends.value(index); }
    int colour(int index) const { return colours.value(index, Graph::defaultColour(index)); }
    int pattern(int index) const { return patterns.value(index, Graph::defaultPattern(index)); }

    bool operator==(const GraphState&) const = default;
};

class GraphModel : public QObject {
    Q_OBJECT
public:
    explicit GraphModel(QObject* parent = nullptr);

    // The control's interface: a property by its number. Values are whole
    // or real numbers, or texts (a value may be a text that reads as a
    // number). False for a number the chart does not have, or a value it
    // cannot take (nothing changes then), or an image it could not write.
    bool set(int number, const QVariant& value);

    // The same by role.
    void setAutomaticAdvance(bool on) { m_advance = on; }
    void setBottomTitle(const QString& text) { m_settings.bottomTitle = text; }
    void setLeftTitle(const QString& text) { m_settings.leftTitle = text; }
    void setTitle(const QString& text) { m_settings.title = text; }
    void setColour(int colourIndex);
    void setPattern(int patternIndex);
    void reset(int kind);
    bool action(int kind);
    void setColourDrawing(bool colour) { m_settings.colourDrawing = colour; }
    void setTextSize(int percent);
    void setValue(std::optional<double> value);
    void setStyle(int style) { m_settings.style = style; }
    void setChartType(int type) { m_settings.chartType = type; }
    void setGridLines(int grid);
    void setImageFile(const QString& path) { m_imageFile = path; }
    void setLabelEvery(int every);
    void setLabelsShown(bool shown) { m_settings.labelsShown = shown; }
    void setLabel(const QString& text);
    void setLegend(const QString& text);
    void setStatisticsOverlays(int bits) { m_settings.overlays = bits; }
    void setNumberOfPoints(int points);
    void setNumberOfSeries(int series);
    void setPalette(int palette);
    void setCurrentPoint(int point) { m_point = point; }
    void setCurrentSeries(int series) { m_series = series; }
    void setVerticalMaximum(double maximum) { m_settings.verticalMaximum = maximum; }

    // Draw (action 2): the settings become the drawn state that views show.
    void draw();
    // Empty (action 1): values, labels and legends go, titles stay, and the
    // empty chart is drawn.
    void empty();
    // Write the image (action 6): the chart as last drawn is rendered to SVG
    // and written, whole or not at all, at the image file path with ".svg"
    // in place of ".wmf". False when the file could not be written; the
    // picture is kept all the same, for printing.
    bool writeImage();

    // The size of the written picture, in pixels.
    QSize pictureSize() const { return m_pictureSize; }
    void setPictureSize(const QSize& size) { m_pictureSize = size; }

    // What is set now, and what the last drawing showed.
    const GraphState& settings() const { return m_settings; }
    const GraphState& drawnState() const { return m_drawn; }
    bool automaticAdvance() const { return m_advance; }
    int currentPoint() const { return m_point; }
    int currentSeries() const { return m_series; }
    QString imageFile() const { return m_imageFile; }
    // The file action 6 writes, and the SVG picture it last produced.
    QString pictureFile() const { return svgPathFor(m_imageFile); }
    QByteArray picture() const { return m_picture; }

    // ".wmf" of a Windows path turned into a native ".svg" path.
    static QString svgPathFor(const QString& imageFile);

signals:
    // After every draw and empty: drawnState() is the one to show.
    void drawn();

private:
    // Where the next legend, colour or pattern goes; moves the cursor on
    // with the advance.
    int nextItem(int& cursor);
    void restartItems() { m_legendCursor = m_colourCursor = m_patternCursor = 1; }

    GraphState m_settings;
    GraphState m_drawn;
    bool m_advance = true;
    int m_point = 1;  // current point (42): where the next value goes
    int m_series = 1; // current series (43)
    int m_labelCursor = 1;
    int m_legendCursor = 1;
    int m_colourCursor = 1;
    int m_patternCursor = 1;
    QString m_imageFile;
    QSize m_pictureSize{640, 400};
    QByteArray m_picture;
};
