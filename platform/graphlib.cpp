/*
 * Implements the chart model. set() turns a property number and value into a call to a role setter
 * after converting and checking the value. The setters write into the working GraphState through
 * the shared point and series and the per-item cursors. draw() copies that state into the drawn
 * one, which views and writeImage() use, so changes after the last draw show in neither.
 */
#include "graphlib.h"

#include "graphlibrender.h"
#include "windowspath.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <limits>

namespace Graph {

int defaultColour(int index)
{
    // Light blue, light green, light red, yellow, light cyan, light magenta,
    // dark blue, dark green, dark red, brown.
    static constexpr int colours[10] = {9, 10, 12, 14, 11, 13, 1, 2, 4, 6};
    // Indices below 1 count as 1; index 12 gives (12 − 1) % 10 = 1, the colour 10 that series 2
    // has.
    return colours[(qMax(index, 1) - 1) % 10];
}

int defaultPattern(int index)
{
    // The same cycle: series 1 and series 11 both get pattern 0.
    return (qMax(index, 1) - 1) % 10;
}

} // namespace Graph

std::optional<double> GraphState::value(int seriesIndex, int point) const
{
    // A missing series or point gives nullopt, which differs from a stored 0.
    const auto s = values.constFind(seriesIndex);
    if (s == values.cend())
        return std::nullopt;
    const auto v = s->constFind(point);
    if (v == s->cend())
        return std::nullopt;
    return *v;
}

namespace {

std::optional<int> wholeNumber(const QVariant& value)
{
    bool ok = false;
    // A text must read as a number; reals are rounded, 2.6 giving 3.
    const double d = value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return qRound(d);
}

// A number, or a text that reads as one in the C locale or the system's.
std::optional<double> number(const QVariant& value)
{
    // The C locale is tried first, so a text with a decimal point reads the same whatever the
    // system locale; only what it rejects goes to the system's.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        bool ok = false;
        double d = QLocale::c().toDouble(text, &ok);
        if (!ok)
            d = QLocale::system().toDouble(text, &ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// A label or a legend: texts as they are, numbers as the shortest text.
QString text(const QVariant& value)
{
    // Up to 15 significant digits in the shortest form: 2.0 gives "2", 0.1 gives "0.1".
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

} // namespace

GraphModel::GraphModel(QObject* parent)
    : QObject(parent)
{
}

bool GraphModel::set(int number, const QVariant& value)
{
    using namespace Graph;
    // Text properties take any value and never fail.
    if (number == BottomTitle || number == GraphTitle || number == LeftTitle || number == Label
        || number == Legend || number == ImageFile) {
        const QString t = text(value);
        switch (number) {
        case BottomTitle: setBottomTitle(t); break;
        case GraphTitle: setTitle(t); break;
        case LeftTitle: setLeftTitle(t); break;
        case Label: setLabel(t); break;
        case Legend: setLegend(t); break;
        default: setImageFile(t); break;
        }
        return true;
    }
    if (number == Value) {
        // The global qualifier reaches the helper, which the parameter named number hides; a text
        // that is not a number changes nothing.
        const std::optional<double> v = ::number(value);
        if (!v)
            return false;
        setValue(v);
        return true;
    }
    if (number == VerticalMaximum) {
        const std::optional<double> v = ::number(value);
        // Negative maxima are refused; 0 lets the chart scale itself.
        if (!v || *v < 0)
            return false;
        setVerticalMaximum(*v);
        return true;
    }

    // Every remaining property takes a whole number.
    const std::optional<int> n = wholeNumber(value);
    if (!n)
        return false;
    const int v = *n;
    // Takes v when it lies within [low, high]; false, changing nothing, otherwise.
    auto within = [v](int low, int high, auto&& take) {
        if (v < low || v > high)
            return false;
        take(v);
        return true;
    };
    constexpr int unbounded = std::numeric_limits<int>::max();
    switch (number) {
    // Any nonzero number turns a switch on.
    case AutomaticAdvance: setAutomaticAdvance(v != 0); return true;
    case Colour: return within(0, paletteSize - 1, [this](int c) { setColour(c); });
    case Reset:
        if (v != ResetValues && v != ResetLabels && v != ResetLegends && v != ResetEverything)
            return false;
        reset(v);
        return true;
    // False for an unknown action, or for an image that could not be written.
    case Action: return action(v);
    case ColourDrawing: setColourDrawing(v != 0); return true;
    case TextSize: return within(1, unbounded, [this](int percent) { setTextSize(percent); });
    // Style and the current point and series take any value unchecked; an out-of-range point or
    // series makes setValue store nothing.
    case Style: setStyle(v); return true;
    case ChartType:
        if (v != FlatPie && v != Pie3D && v != FlatBars && v != Bars3D && v != Curve)
            return false;
        setChartType(v);
        return true;
    case GridLines: return within(NoGrid, BothGrids, [this](int grid) { setGridLines(grid); });
    case LabelEvery: return within(1, unbounded, [this](int every) { setLabelEvery(every); });
    case LabelsShown: setLabelsShown(v != 0); return true;
    // Unknown bits are dropped: 15 keeps 1 | 2 | 8 = 11.
    case StatisticsOverlays: setStatisticsOverlays(v & (MeanLine | MinMaxLines | LinearApproximation)); return true;
    case NumberOfPoints: return within(1, unbounded, [this](int points) { setNumberOfPoints(points); });
    case NumberOfSeries: return within(1, unbounded, [this](int series) { setNumberOfSeries(series); });
    case Palette: return within(ColourPalette, GreyPalette, [this](int palette) { setPalette(palette); });
    case Pattern: return within(0, patternCount - 1, [this](int pattern) { setPattern(pattern); });
    case CurrentPoint: setCurrentPoint(v); return true;
    case CurrentSeries: setCurrentSeries(v); return true;
    default: return false;
    }
}

int GraphModel::nextItem(int& cursor)
{
    // With the advance off, the cursor stays put and the item follows the current slice in a pie,
    // else the current series.
    if (!m_advance)
        return m_settings.isPie() ? m_point : m_series;
    // The cursor has no upper bound: a sixth legend on five series goes to index 6.
    return cursor++;
}

void GraphModel::setColour(int colourIndex)
{
    m_settings.colours[nextItem(m_colourCursor)] = colourIndex;
}

void GraphModel::setPattern(int patternIndex)
{
    m_settings.patterns[nextItem(m_patternCursor)] = patternIndex;
}

void GraphModel::setLegend(const QString& text)
{
    m_settings.legends[nextItem(m_legendCursor)] = text;
}

void GraphModel::setLabel(const QString& text)
{
    // A label outside 1 to points is dropped, yet the cursor still moves on.
    const int point = m_advance ? m_labelCursor++ : m_point;
    if (point >= 1 && point <= m_settings.points)
        m_settings.labels[point] = text;
}

void GraphModel::setValue(std::optional<double> value)
{
    // Outside the current numbers of series and points nothing is stored; an empty value removes
    // the point's value instead.
    if (m_series >= 1 && m_series <= m_settings.series && m_point >= 1 && m_point <= m_settings.points) {
        if (value)
            m_settings.values[m_series][m_point] = *value;
        else
            m_settings.values[m_series].remove(m_point);
    }
    if (!m_advance)
        return;
    // With 3 points, a value at series 1, point 3 leaves the current place at series 2, point 1,
    // even when no value was stored.
    if (++m_point > m_settings.points) {
        m_point = 1;
        ++m_series;
    }
}

void GraphModel::reset(int kind)
{
    using namespace Graph;
    // Clearing the values also sends the current point and series back to 1.
    if (kind == ResetValues || kind == ResetEverything) {
        m_settings.values.clear();
        m_point = 1;
        m_series = 1;
    }
    if (kind == ResetLabels || kind == ResetEverything) {
        m_settings.labels.clear();
        m_labelCursor = 1;
    }
    if (kind == ResetLegends || kind == ResetEverything) {
        m_settings.legends.clear();
        m_legendCursor = 1;
    }
    // Only a full reset clears colours and patterns and restarts their cursors.
    if (kind == ResetEverything) {
        m_settings.colours.clear();
        m_settings.patterns.clear();
        restartItems();
    }
}

bool GraphModel::action(int kind)
{
    switch (kind) {
    case Graph::EmptyChart: empty(); return true;
    case Graph::Draw: draw(); return true;
    case Graph::WriteImage: return writeImage();
    default: return false;
    }
}

void GraphModel::setTextSize(int percent)
{
    m_settings.textSize = percent;
}

void GraphModel::setGridLines(int grid)
{
    m_settings.gridLines = grid;
}

void GraphModel::setLabelEvery(int every)
{
    m_settings.labelEvery = every;
}

void GraphModel::setNumberOfPoints(int points)
{
    // Stored values and labels stay, even those past the new count; only the cursors and the
    // current place restart.
    m_settings.points = points;
    m_labelCursor = 1;
    m_point = 1;
    m_series = 1;
    restartItems();
}

void GraphModel::setNumberOfSeries(int series)
{
    // Unlike a change of points, the label cursor keeps its place.
    m_settings.series = series;
    m_point = 1;
    m_series = 1;
    restartItems();
}

void GraphModel::setPalette(int palette)
{
    m_settings.palette = palette;
}

void GraphModel::draw()
{
    // A copy, so later settings do not change what views show until the next draw.
    m_drawn = m_settings;
    emit drawn();
}

void GraphModel::empty()
{
    // Colours, patterns and titles stay; the current place and the label and legend cursors go
    // back to 1.
    reset(Graph::ResetValues);
    reset(Graph::ResetLabels);
    reset(Graph::ResetLegends);
    draw();
}

QString GraphModel::svgPathFor(const QString& imageFile)
{
    QString path = WindowsPath::toNative(imageFile);
    // A name not ending in ".wmf" keeps its ending: "chart.png" gives "chart.png.svg".
    if (path.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive))
        path.chop(4);
    return path + QStringLiteral(".svg");
}

bool GraphModel::writeImage()
{
    // Rendered before the path is checked, so the picture is kept for printing even when no image
    // file is set.
    m_picture = GraphRender::svg(m_drawn, m_pictureSize);
    if (m_imageFile.isEmpty())
        return false;
    const QString path = pictureFile();
    // A folder that cannot be made shows up as a failed open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A temporary file in the same folder, renamed over the picture: a
    // program that prints at the same moment reads a whole picture.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The file is readable and writable by its owner only.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(m_picture);
    // commit renames the temporary file over the picture and reports any earlier write failure;
    // after a failure the previous picture stays.
    return file.commit();
}
