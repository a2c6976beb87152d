/*
 * Turns a GraphState into a Qt Charts chart and can render that chart to SVG. buildChart sets up a
 * plain chart and widens its right margin by the legend width. It then creates a Decoration item
 * on top, and buildPie or buildBarsOrCurve adds the series and axes and hands the Decoration the
 * series it must trace. Decoration reads the chart's geometry each time it paints, so the
 * hatching, 3-D faces and legend follow any layout change. svg places the chart in a short-lived
 * scene, renders it through QSvgGenerator into a buffer, and then rewrites the header size in
 * pixels.
 */
#include "graphlibrender.h"

#include "pinnedfont.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QPieSeries>
#include <QPieSlice>
#include <QRegularExpression>
#include <QStackedBarSeries>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace GraphRender {

namespace {

// Read only through colour(), which clamps the colour number into range first, so out-of-range
// numbers reuse the first or last entry.
constexpr QRgb baseColours[Graph::paletteSize] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

// One grey level and one hatching per pattern index, read only through pattern(), which clamps the
// index the same way.
constexpr PatternLook patternTable[Graph::patternCount] = {
    {0x59, Hatch::None},       {0xFF, Hatch::Slash},         {0xFF, Hatch::Horizontal},
    {0xFF, Hatch::Vertical},   {0xFF, Hatch::Backslash},     {0xD0, Hatch::Cross},
    {0xFF, Hatch::DiagonalCross}, {0x9A, Hatch::None},       {0xD0, Hatch::Slash},
    {0xD0, Hatch::Backslash},  {0xFF, Hatch::Cross},         {0xD0, Hatch::Horizontal},
    {0xD0, Hatch::Vertical},   {0x9A, Hatch::Slash},         {0x9A, Hatch::Backslash},
    {0xFF, Hatch::None},
};

// Distance in pixels between neighbouring hatch lines; it is also the grid that hatchLines snaps
// its starting positions to.
constexpr double hatchSpacing = 6;
// Side of the square legend marker in pixels; both legendWidth and the legend row height depend on
// it.
constexpr double legendMarker = 10;

// Scales a pixel size by textSize read as a percentage, never below 1. For example, 11 px at
// textSize 150 gives qRound(16.5) = 17, and 11 px at textSize 5 gives 0.55, which is raised to 1.
int scaled(int pixels, const GraphState& s)
{
    return qMax(1, qRound(pixels * s.textSize / 100.0));
}
QFont textFont(const GraphState& s)
{
    return PinnedFont::atPixelSize(scaled(11, s));
}
QFont titleFont(const GraphState& s)
{
    return PinnedFont::atPixelSize(scaled(14, s), true);
}

// Brush and outline of a series or slice.
QBrush fill(const GraphState& s, int index)
{
    // In colour mode the series' colour number picks a palette colour. Otherwise the pattern's
    // grey becomes a flat fill, and paintHatched adds the hatching later in the Decoration.
    if (s.colourDrawing)
        return colour(s.palette, s.colour(index));
    const int g = pattern(s.pattern(index)).grey;
    return QColor(g, g, g);
}
QPen outline(const GraphState& s, int index)
{
    // In black and white the outline is always a 1 px black line. In colour it is a darker shade
    // of the fill, darker and 2 px wide in 3-D.
    if (!s.colourDrawing)
        return QPen(Qt::black, 1);
    return QPen(colour(s.palette, s.colour(index)).darker(s.is3D() ? 170 : 130), s.is3D() ? 2 : 1);
}
QPen linePen(const GraphState& s, int index, Qt::PenStyle style, double width)
{
    if (s.colourDrawing)
        return QPen(QBrush(colour(s.palette, s.colour(index))), width, style);
    // Only solid lines are replaced, by a dash style picked from the pattern index modulo 5;
    // pattern 7 gives DotLine. Overlay lines that ask for a dashed style keep it.
    if (style == Qt::SolidLine) {
        static constexpr Qt::PenStyle dashes[5] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                   Qt::DashDotDotLine};
        style = dashes[s.pattern(index) % 5];
    }
    return QPen(QBrush(Qt::black), width, style);
}

// Lines of a hatching over a rectangle, as thin parallelograms, anchored to
// the origin so that neighbouring shapes line up.
QPainterPath hatchLines(Hatch hatch, const QRectF& r)
{
    QPainterPath lines;
    const double w = 0.8;
    auto band = [&](QPointF a, QPointF b, QPointF across) {
        QPolygonF quad;
        quad << a << b << b + across << a + across << a;
        lines.addPolygon(quad);
    };
    // Start positions are snapped down to a multiple of hatchSpacing. A rectangle whose left edge
    // is 10 starts its vertical lines at 6, the same grid a neighbouring rectangle uses.
    const double left = std::floor(r.left() / hatchSpacing) * hatchSpacing;
    const double top = std::floor(r.top() / hatchSpacing) * hatchSpacing;
    // A 45-degree band starting on the top edge must run width + height to cross the whole
    // rectangle. Bands overshoot the rectangle, and paintHatched clips them to the shape.
    const double span = r.width() + r.height();
    if (hatch == Hatch::Horizontal || hatch == Hatch::Cross)
        for (double y = top; y <= r.bottom(); y += hatchSpacing)
            band({r.left(), y}, {r.right(), y}, {0, w});
    if (hatch == Hatch::Vertical || hatch == Hatch::Cross)
        for (double x = left; x <= r.right(); x += hatchSpacing)
            band({x, r.top()}, {x, r.bottom()}, {w, 0});
    // Slash bands run down and to the left from the top edge. Their top ends therefore start up to
    // one height plus a spacing to the right, so that the bottom-right corner is still covered.
    if (hatch == Hatch::Slash || hatch == Hatch::DiagonalCross)
        for (double x = left; x <= r.right() + r.height() + hatchSpacing; x += hatchSpacing)
            band({x, r.top()}, {x - span, r.top() + span}, {w, 0});
    // Backslash bands run down and to the right, so their top ends start one height plus a spacing
    // to the left of the rectangle.
    if (hatch == Hatch::Backslash || hatch == Hatch::DiagonalCross)
        for (double x = left - r.height() - hatchSpacing; x <= r.right(); x += hatchSpacing)
            band({x, r.top()}, {x + span, r.top() + span}, {w, 0});
    return lines;
}

// Does nothing in colour mode, for a pattern without hatching, or for an empty shape. Otherwise it
// fills the hatch bands, intersected with the shape, in black, so the hatching never spills
// outside a bar, wedge or marker.
void paintHatched(QPainter* painter, const GraphState& s, int index, const QPainterPath& shape)
{
    if (s.colourDrawing)
        return;
    const Hatch hatch = pattern(s.pattern(index)).hatch;
    if (hatch == Hatch::None || shape.isEmpty())
        return;
    painter->fillPath(shape.intersected(hatchLines(hatch, shape.boundingRect())), Qt::black);
}

// The entries of the legend: series, or slices in a pie, with a text.
QList<int> legendEntries(const GraphState& s)
{
    QList<int> entries;
    // Entries are 1-based series or point numbers. Those with an empty legend text are left out of
    // both the drawn legend and its width.
    const int count = s.isPie() ? s.points : s.series;
    for (int i = 1; i <= count; ++i)
        if (!s.legend(i).isEmpty())
            entries.append(i);
    return entries;
}

// Adds the marker, a 6 px gap, the widest text and 16 px of padding; a widest text of 50 px gives
// 82. It returns 0 when there is no entry, so buildChart then reserves only the plain 8 px margin.
double legendWidth(const GraphState& s)
{
    const QList<int> entries = legendEntries(s);
    if (entries.isEmpty())
        return 0;
    const QFontMetricsF metrics(textFont(s));
    double widest = 0;
    for (int i : entries)
        widest = qMax(widest, metrics.horizontalAdvance(s.legend(i)));
    return legendMarker + 6 + widest + 16;
}

// Category labels: every so many points, and each one distinct, as the axis
// needs them (trailing blanks do not show).
QStringList categories(const GraphState& s)
{
    QStringList out;
    for (int p = 1; p <= s.points; ++p) {
        // With labelEvery 3, points 1, 4 and 7 keep their labels and the others become empty; a
        // labelEvery of 0 or less counts as 1.
        QString label = (p - 1) % qMax(s.labelEvery, 1) == 0 ? s.label(p) : QString();
        // A repeated label gets trailing spaces until it is unique, so the second empty label
        // becomes one space and the third two spaces.
        while (out.contains(label))
            label.append(QLatin1Char(' '));
        out.append(label);
    }
    return out;
}

QString percentText(double value, double total)
{
    // Rounded share of the total, or 0% when the total is not positive; a value of 1 out of 3
    // gives 33%.
    return QString::number(total > 0 ? qRound(100.0 * value / total) : 0) + QLatin1Char('%');
}

// Drawn over the chart: the hatching of black-and-white charts, the 3-D
// depth cue and the legend, from the chart's geometry at paint time.
class Decoration : public QGraphicsItem {
public:
    // Being a child item of the chart, it is deleted with the chart. A z value of 100 keeps it
    // above the series. Geometry changes call prepareGeometryChange because boundingRect follows
    // the chart's rect, while plot area changes need only a repaint.
    Decoration(QChart* chart, GraphState state)
        : QGraphicsItem(chart)
        , m_chart(chart)
        , m_state(std::move(state))
    {
        setZValue(100);
        QObject::connect(chart, &QChart::geometryChanged, chart, [this] {
            prepareGeometryChange();
            update();
        });
        QObject::connect(chart, &QChart::plotAreaChanged, chart, [this] { update(); });
    }

    // Set by the builders once the series exist. paint skips the bar or pie part while its pointer
    // is still null, so a curve chart gets only the legend.
    void setBars(QStackedBarSeries* bars) { m_bars = bars; }
    void setPie(QPieSeries* pie) { m_pie = pie; }

    QRectF boundingRect() const override { return m_chart->rect(); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        // The state is saved and restored because the helpers below change the pen, brush and
        // font.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        if (m_bars)
            paintBars(painter);
        if (m_pie)
            paintPie(painter);
        paintLegend(painter);
        painter->restore();
    }

private:
    // Segments of each stacked bar, by series, from the bottom.
    void paintBars(QPainter* painter)
    {
        const GraphState& s = m_state;
        // Bars sit at category positions 0 to points-1 in value space, so the bar of point p spans
        // p-1 ± half.
        const double half = m_bars->barWidth() / 2;
        for (int p = 1; p <= s.points; ++p) {
            // Positive values stack upward in up and negative values downward in down, the same
            // way buildBarsOrCurve totals them for the axis range. Missing and zero values are
            // skipped.
            double up = 0, down = 0;
            QRectF top;
            int topSeries = 0;
            for (int i = 1; i <= s.series; ++i) {
                const double v = s.value(i, p).value_or(0);
                if (v == 0)
                    continue;
                const double from = v > 0 ? up : down;
                const double to = from + v;
                (v > 0 ? up : down) = to;
                // Both corners are mapped from value space to chart pixels. normalized() is needed
                // because for a negative segment "to" lies below "from".
                const QRectF r = QRectF(m_chart->mapToPosition(QPointF(p - 1 - half, to), m_bars),
                                        m_chart->mapToPosition(QPointF(p - 1 + half, from), m_bars))
                                     .normalized();
                // Every segment gets a darker right side face. Only the last positive segment, the
                // top of the column, gets the lighter top face after the loop.
                if (s.is3D())
                    paintFace(painter, r.topRight(), r.bottomRight(), fill(s, i).color().darker(150));
                QPainterPath shape;
                shape.addRect(r);
                paintHatched(painter, s, i, shape);
                if (v > 0) {
                    top = r;
                    topSeries = i;
                }
            }
            if (s.is3D() && topSeries)
                paintFace(painter, top.topLeft(), top.topRight(), fill(s, topSeries).color().lighter(115));
        }
    }

    // The side or the top of a 3-D bar: the edge from a to b, and the same
    // edge moved back into the depth.
    static void paintFace(QPainter* painter, QPointF a, QPointF b, const QColor& colour)
    {
        // The depth offset is a fixed 6 px to the right and 6 px up, whatever the chart size.
        const QPointF back(6, -6);
        painter->setPen(QPen(Qt::black, 0.5));
        painter->setBrush(colour);
        painter->drawPolygon(QPolygonF{a, a + back, b + back, b});
    }

    void paintPie(QPainter* painter)
    {
        const QRectF area = m_chart->plotArea();
        // Recomputes the disc that the pie series lays out itself: pieSize is a fraction of the
        // shorter plot side, and the centre sits at the series' relative position. For example, a
        // 200×100 plot with pieSize 0.7 gives a radius of 35.
        const double radius = m_pie->pieSize() * qMin(area.width(), area.height()) / 2;
        const QPointF centre(area.left() + area.width() * m_pie->horizontalPosition(),
                             area.top() + area.height() * m_pie->verticalPosition());
        const QRectF disc(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
        const QList<QPieSlice*> slices = m_pie->slices();
        const bool anySlice = std::any_of(slices.cbegin(), slices.cend(),
                                          [](const QPieSlice* slice) { return slice->value() > 0; });
        // The rim is the part of a disc moved down by 12% of the radius that the face does not
        // cover. It is drawn only if at least one slice has a positive value.
        if (m_state.is3D() && anySlice) {
            QPainterPath below, face;
            below.addEllipse(disc.translated(0, radius * 0.12));
            face.addEllipse(disc);
            painter->setPen(QPen(Qt::black, 0.5));
            painter->setBrush(QColor(0x60, 0x60, 0x60));
            painter->drawPath(below.subtracted(face));
        }
        for (int k = 0; k < slices.size(); ++k) {
            const QPieSlice* slice = slices.at(k);
            if (slice->angleSpan() <= 0)
                continue;
            QPainterPath wedge;
            wedge.moveTo(centre);
            // Pie slice angles start at 12 o'clock and run clockwise, while painter-path arcs
            // start at 3 o'clock and run counter-clockwise; hence 90 minus the start angle and a
            // negative span.
            wedge.arcTo(disc, 90 - slice->startAngle(), -slice->angleSpan());
            wedge.closeSubpath();
            // Slice k uses pattern index k+1, the same index buildPie gives fill() for point p.
            paintHatched(painter, m_state, k + 1, wedge);
        }
    }

    void paintLegend(QPainter* painter)
    {
        const GraphState& s = m_state;
        const QList<int> entries = legendEntries(s);
        if (entries.isEmpty())
            return;
        const QFont font = textFont(s);
        const QFontMetricsF metrics(font);
        // Each row is the taller of the text and the marker, plus 4 px. The rows are centred on
        // the plot area's middle but never start above its top.
        const double line = qMax(metrics.height(), legendMarker) + 4;
        const QRectF area = m_chart->plotArea();
        // The legend starts 4 px into the right margin that buildChart reserved using the same
        // legendWidth.
        const double x = m_chart->rect().right() - legendWidth(s) + 4;
        double y = qMax(area.top(), area.center().y() - line * entries.size() / 2);
        painter->setFont(font);
        for (int i : entries) {
            const QRectF marker(x, y + (line - legendMarker) / 2, legendMarker, legendMarker);
            QPainterPath box;
            box.addRect(marker);
            painter->setPen(Qt::NoPen);
            painter->fillPath(box, fill(s, i));
            paintHatched(painter, s, i, box);
            painter->setPen(QPen(Qt::black, 0.8));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(marker);
            // The baseline is placed so that the middle of the text lines up with the middle of
            // the row.
            painter->drawText(QPointF(marker.right() + 6, y + (line + metrics.ascent() - metrics.descent()) / 2),
                              s.legend(i));
            y += line;
        }
    }

    QChart* m_chart;
    GraphState m_state;
    QStackedBarSeries* m_bars = nullptr;
    QPieSeries* m_pie = nullptr;
};

QValueAxis* valueAxis(const GraphState& s, double low, double high)
{
    auto* axis = new QValueAxis;
    axis->setLabelsFont(textFont(s));
    axis->setTitleFont(textFont(s));
    axis->setTitleText(s.leftTitle);
    // Whole numbers up to ten digits without an exponent (durations in seconds run into millions).
    axis->setLabelFormat(QStringLiteral("%.10g"));
    axis->setGridLineVisible(s.gridLines & Graph::HorizontalGrid);
    axis->setLabelsColor(Qt::black);
    // A set verticalMaximum fixes the top of the axis. Otherwise the axis runs from the lower of
    // low and 0 up to high, widened to 10 above the bottom when high is not above it, and is then
    // rounded by applyNiceNumbers; all-zero data gives 0 to 10.
    if (s.verticalMaximum > 0) {
        axis->setRange(qMin(low, 0.0), s.verticalMaximum);
    } else {
        axis->setRange(qMin(low, 0.0), high > qMin(low, 0.0) ? high : qMin(low, 0.0) + 10);
        axis->applyNiceNumbers();
    }
    return axis;
}

QBarCategoryAxis* categoryAxis(const GraphState& s)
{
    auto* axis = new QBarCategoryAxis;
    axis->append(categories(s));
    axis->setLabelsFont(textFont(s));
    axis->setTitleFont(textFont(s));
    axis->setTitleText(s.bottomTitle);
    axis->setLabelsVisible(s.labelsShown);
    // Hour labels are short and the charts thin them out themselves; Qt
    // would otherwise cut each one to an ellipsis once a category is
    // narrower than its label (48 half hours on a printed chart).
    axis->setTruncateLabels(false);
    axis->setGridLineVisible(s.gridLines & Graph::VerticalGrid);
    axis->setLabelsColor(Qt::black);
    return axis;
}

// Mean, minimum and maximum, linear approximation of each series.
void addOverlays(QChart* chart, const GraphState& s, QAbstractAxis* x, QAbstractAxis* y)
{
    if (!s.overlays)
        return;
    for (int i = 1; i <= s.series; ++i) {
        // Points keep their category position p-1 and skip missing values, so a series with no
        // values gets no overlay.
        QList<QPointF> points;
        for (int p = 1; p <= s.points; ++p)
            if (const auto v = s.value(i, p))
                points.append(QPointF(p - 1, *v));
        if (points.isEmpty())
            continue;
        // Each overlay is a two-point line across the full category span, from 0 to points-1,
        // attached to the series' axes.
        auto add = [&](double y0, double y1, Qt::PenStyle style) {
            auto* line = new QLineSeries;
            line->append(0, y0);
            line->append(s.points - 1, y1);
            line->setPen(linePen(s, i, style, 1.2));
            chart->addSeries(line);
            line->attachAxis(x);
            line->attachAxis(y);
        };
        double sum = 0, low = points.first().y(), high = low;
        for (const QPointF& pt : points) {
            sum += pt.y();
            low = qMin(low, pt.y());
            high = qMax(high, pt.y());
        }
        const double mean = sum / points.size();
        if (s.overlays & Graph::MeanLine)
            add(mean, mean, Qt::DashLine);
        if (s.overlays & Graph::MinMaxLines) {
            add(low, low, Qt::DotLine);
            add(high, high, Qt::DotLine);
        }
        if (s.overlays & Graph::LinearApproximation) {
            // Least-squares fit through (mx, mean) with slope sxy/sxx. Values 1, 3, 5 at x 0, 1, 2
            // give mx 1, sxx 2, sxy 4 and slope 2, so the line runs from 1 to 5. A single point
            // gives sxx 0 and a flat line.
            double mx = 0, sxx = 0, sxy = 0;
            for (const QPointF& pt : points)
                mx += pt.x();
            mx /= points.size();
            for (const QPointF& pt : points) {
                sxx += (pt.x() - mx) * (pt.x() - mx);
                sxy += (pt.x() - mx) * (pt.y() - mean);
            }
            const double slope = sxx > 0 ? sxy / sxx : 0;
            add(mean - slope * mx, mean + slope * (s.points - 1 - mx), Qt::DashDotLine);
        }
    }
}

void buildBarsOrCurve(QChart* chart, Decoration* decoration, const GraphState& s)
{
    // low and high start at 0, so the value axis always includes zero.
    double low = 0, high = 0;
    QAbstractSeries* main = nullptr;
    QList<QLineSeries*> curves;
    // Missing values are simply not appended, so a curve runs straight across them to the next
    // present point.
    if (s.isCurve()) {
        for (int i = 1; i <= s.series; ++i) {
            auto* curve = new QLineSeries;
            for (int p = 1; p <= s.points; ++p)
                if (const auto v = s.value(i, p)) {
                    curve->append(p - 1, *v);
                    low = qMin(low, *v);
                    high = qMax(high, *v);
                }
            curve->setPen(linePen(s, i, Qt::SolidLine, 2));
            curves.append(curve);
        }
    } else {
        auto* bars = new QStackedBarSeries;
        for (int i = 1; i <= s.series; ++i) {
            auto* set = new QBarSet(s.legend(i));
            for (int p = 1; p <= s.points; ++p)
                set->append(s.value(i, p).value_or(0));
            set->setBrush(fill(s, i));
            set->setPen(outline(s, i));
            bars->append(set);
        }
        // The axis range comes from the stacked totals: values 3, -2 and 4 at one point reach 7
        // upward and -2 downward.
        for (int p = 1; p <= s.points; ++p) {
            double up = 0, down = 0;
            for (int i = 1; i <= s.series; ++i) {
                const double v = s.value(i, p).value_or(0);
                (v > 0 ? up : down) += v;
            }
            high = qMax(high, up);
            low = qMin(low, down);
        }
        decoration->setBars(bars);
        main = bars;
    }
    // Both axes are added to the chart before any series is attached to them. The overlays are
    // added last.
    QBarCategoryAxis* x = categoryAxis(s);
    QValueAxis* y = valueAxis(s, low, high);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    if (main) {
        chart->addSeries(main);
        main->attachAxis(x);
        main->attachAxis(y);
    }
    for (QLineSeries* curve : curves) {
        chart->addSeries(curve);
        curve->attachAxis(x);
        curve->attachAxis(y);
    }
    addOverlays(chart, s, x, y);
}

void buildPie(QChart* chart, Decoration* decoration, const GraphState& s)
{
    auto* pie = new QPieSeries;
    double total = 0;
    // Only series 1 is used. Negative and missing values count as 0, so the total and every slice
    // are non-negative.
    for (int p = 1; p <= s.points; ++p)
        total += qMax(0.0, s.value(1, p).value_or(0));
    for (int p = 1; p <= s.points; ++p) {
        const double v = qMax(0.0, s.value(1, p).value_or(0));
        const QString label = s.style == Graph::PercentPie ? percentText(v, total) : s.label(p);
        auto* slice = pie->append(label, v);
        slice->setBrush(fill(s, p));
        // An empty slice gets no pen, so it leaves no line on the pie.
        slice->setPen(v > 0 ? outline(s, p) : QPen(Qt::NoPen)); // an empty slice leaves no line
        slice->setLabelFont(textFont(s));
        slice->setLabelColor(Qt::black);
        slice->setLabelBrush(Qt::black);
        // Labels show only for slices with a positive value and a non-empty text; they are placed
        // outside the disc.
        slice->setLabelVisible(s.labelsShown && v > 0 && !label.isEmpty());
        slice->setLabelPosition(QPieSlice::LabelOutside);
    }
    // 3-D pies are smaller and raised slightly, leaving room for the rim that Decoration draws
    // under them.
    pie->setPieSize(s.is3D() ? 0.62 : 0.7);
    pie->setVerticalPosition(s.is3D() ? 0.46 : 0.5);
    chart->addSeries(pie);
    decoration->setPie(pie);
}

} // namespace

QColor colour(int palette, int index)
{
    // Pastel mixes one part of the colour with two parts white, so a channel of 0 becomes 170 and
    // 128 becomes 212. Grey maps the colour's gray value from 0–255 onto 40–240.
    const QColor c = QColor::fromRgb(baseColours[qBound(0, index, Graph::paletteSize - 1)]);
    switch (palette) {
    case Graph::PastelPalette:
        return QColor((c.red() + 2 * 255) / 3, (c.green() + 2 * 255) / 3, (c.blue() + 2 * 255) / 3);
    case Graph::GreyPalette: {
        // Kept off pure black, so that labels stay readable on any grey.
        const int g = 40 + qGray(c.rgb()) * 200 / 255;
        return QColor(g, g, g);
    }
    default:
        return c;
    }
}

PatternLook pattern(int index)
{
    return patternTable[qBound(0, index, Graph::patternCount - 1)];
}

QChart* buildChart(const GraphState& state)
{
    // With animation off, the chart is already drawn in its final form on the first render, which
    // is the only render svg makes.
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTheme(QChart::ChartThemeLight);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundPen(Qt::NoPen);
    chart->setDropShadowEnabled(false);
    // Qt's own legend is hidden; Decoration draws the legend inside the right margin that is
    // widened by legendWidth.
    chart->legend()->hide();
    chart->setTitleFont(titleFont(state));
    chart->setTitleBrush(Qt::black);
    chart->setTitle(state.title);
    chart->setMargins(QMargins(8, 8, 8 + qCeil(legendWidth(state)), 8));

    // Created before the series are built so that the builders can hand their series to it.
    auto* decoration = new Decoration(chart, state);
    if (state.isPie())
        buildPie(chart, decoration, state);
    else
        buildBarsOrCurve(chart, decoration, state);
    return chart;
}

QByteArray svg(const GraphState& state, const QSize& size)
{
    QByteArray bytes;
    {
        // The scene and the painter live only inside this block, so the chart owned by the scene
        // is deleted and the generator has finished writing before the buffer is read.
        QGraphicsScene scene;
        QChart* chart = buildChart(state);
        scene.addItem(chart);
        const QRectF area(QPointF(0, 0), QSizeF(size));
        chart->setGeometry(area);
        scene.setSceneRect(area);

        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setTitle(state.title);
        generator.setDescription(QStringLiteral("Chart"));
        QPainter painter(&generator);
        painter.setFont(textFont(state));
        // Source and target are the same rectangle, so the chart is drawn at scale 1.
        scene.render(&painter, area, area);
        painter.end();
    }
    // The size in pixels rather than in rounded millimetres, so that a
    // reader takes the picture at exactly its size.
    static const QRegularExpression sizeInMm(QStringLiteral("<svg width=\"[0-9.]+mm\" height=\"[0-9.]+mm\""));
    const QString header = QStringLiteral("<svg width=\"%1\" height=\"%2\"").arg(size.width()).arg(size.height());
    // Replaces the millimetre width and height in the header with the pixel size that was asked
    // for.
    return QString::fromUtf8(bytes).replace(sizeInMm, header).toUtf8();
}

} // namespace GraphRender
