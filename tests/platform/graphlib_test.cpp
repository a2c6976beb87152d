/*
 * Tests the chart model driven by numbered property writes, the SVG picture it writes, its
 * printing, and its window view. GraphModel::set takes one property at a time, refuses bad values,
 * and moves separate cursors for labels, values, legends, colours and patterns. A draw copies the
 * settings into the drawn state and emits drawn. Writing the image turns the drawing into SVG,
 * kept in picture() and also written as image.svg beside a set image file. The helpers flatten a
 * state into short strings so each check compares one line.
 */
#include "platform/graphlib.h"
#include "platform/graphlibrender.h"
#include "platform/graphlibview.h"
#include "platform/printdevice.h"

#include "testenv.h"

#include <QChart>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>

using namespace Graph;

namespace {

// One property write: the property number and the value handed to GraphModel::set.
struct Step {
    int property;
    QVariant value;
};

void apply(GraphModel& graph, const QList<Step>& steps)
{
    // Every write must be accepted. A refused write fails with its property number, but the later
    // steps still run.
    for (const Step& s : steps)
        EXPECT_TRUE(graph.set(s.property, s.value)) << "property " << s.property;
}

// The values of one series, "-" for a point without value.
QString seriesValues(const GraphState& s, int series)
{
    // Points are numbered from 1 to s.points. value() reads empty for a point never given a value,
    // shown as "-".
    QStringList out;
    for (int p = 1; p <= s.points; ++p) {
        const auto v = s.value(series, p);
        out.append(v ? QString::number(*v) : QStringLiteral("-"));
    }
    return out.join(QLatin1Char(' '));
}

// Labels are joined with '|', so an empty label shows as nothing between bars, as in
// "first|second|".
QString labels(const GraphState& s)
{
    QStringList out;
    for (int p = 1; p <= s.points; ++p)
        out.append(s.label(p));
    return out.join(QLatin1Char('|'));
}

// Legends, colours and patterns are read for series 1 to a count the caller gives, not the state's
// own series count, so a check can read past the series it set.
QString legends(const GraphState& s, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out.append(s.legend(i));
    return out.join(QLatin1Char('|'));
}

QString colours(const GraphState& s, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out.append(QString::number(s.colour(i)));
    return out.join(QLatin1Char(' '));
}

QString patterns(const GraphState& s, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out.append(QString::number(s.pattern(i)));
    return out.join(QLatin1Char(' '));
}

// The texts of an SVG picture, in document order.
QStringList svgTexts(const QByteArray& svg)
{
    // Collects the content of every text element, including text in nested elements, trimmed, in
    // the order the elements appear.
    QStringList texts;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts.append(xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
    }
    return texts;
}

// Five stacked series of three points, in the order the group charts set them.
QList<Step> fiveStackedSeries()
{
    // Each value s * 10 + i names its own series and point, so series 3, point 2 holds 32.
    QList<Step> steps = {{ChartType, FlatBars}, {GraphTitle, "Incoming calls"}, {BottomTitle, "HOURS"},
                         {Reset, ResetLabels},   {NumberOfPoints, 3},            {NumberOfSeries, 5},
                         {Style, StackedBars},   {LabelEvery, 1},                {AutomaticAdvance, 1},
                         {LabelsShown, 1}};
    // With the advance on, each Colour write moves to the next series: colour 9 goes to series 1
    // and colour 11 to series 5.
    for (int c : {9, 10, 12, 14, 11})
        steps.append({Colour, c});
    for (const char* label : {"8", "9", "10"})
        steps.append({Label, label});
    for (const char* legend : {"Served", "Dissuaded", "Abandoned", "Closed", "Forwarded"})
        steps.append({Legend, legend});
    // Every value is addressed by explicit series and point even though the advance is on, as the
    // group charts do.
    for (int s = 1; s <= 5; ++s) {
        steps.append({CurrentSeries, s});
        for (int i = 1; i <= 3; ++i) {
            steps.append({CurrentPoint, i});
            steps.append({Value, QString::number(s * 10 + i)});
        }
    }
    return steps;
}

} // namespace

TEST(GraphModel, CursorsWithTheAdvanceOnAndOff)
{
    const struct Case {
        const char* name;
        QList<Step> steps;
        std::function<void(const GraphModel&)> check;
    } cases[] = {
        {"labels and values advance point by point, values wrap to point 1 of the next series",
         {{NumberOfPoints, 3}, {NumberOfSeries, 2}, {Label, "a"}, {Label, "b"}, {Label, "c"},
          {Value, 1}, {Value, 2}, {Value, 3}, {Value, 4}, {Value, 5}, {Value, 6}},
         [](const GraphModel& g) {
             // With three points, the fourth value wraps to point 1 of series 2.
             EXPECT_EQ(labels(g.settings()), QStringLiteral("a|b|c"));
             EXPECT_EQ(seriesValues(g.settings(), 1), QStringLiteral("1 2 3"));
             EXPECT_EQ(seriesValues(g.settings(), 2), QStringLiteral("4 5 6"));
         }},
        {"the labels keep their own cursor while values are addressed",
         {{NumberOfPoints, 3}, {CurrentPoint, 3}, {Value, 7}, {Label, "first"}, {Label, "second"}},
         [](const GraphModel& g) {
             // CurrentPoint 3 moves only the values' cursor. The labels still start at point 1,
             // and point 3 keeps an empty label.
             EXPECT_EQ(labels(g.settings()), QStringLiteral("first|second|"));
             EXPECT_EQ(seriesValues(g.settings(), 1), QStringLiteral("- - 7"));
         }},
        {"legends, colours and patterns move series by series, each on its own index",
         {{NumberOfSeries, 3}, {Colour, 5}, {Legend, "A"}, {Colour, 12}, {Pattern, 7}, {Legend, "B"},
          {Colour, 13}, {Legend, "C"}},
         [](const GraphModel& g) {
             // Colour and Legend each advance their own index, and the lone Pattern write lands on
             // series 1.
             EXPECT_EQ(legends(g.settings(), 3), QStringLiteral("A|B|C"));
             EXPECT_EQ(colours(g.settings(), 3), QStringLiteral("5 12 13"));
             EXPECT_EQ(patterns(g.settings(), 3), QStringLiteral("7 1 2")); // 2 and 3 keep their defaults
         }},
        {"with the advance off everything goes to the current point and series",
         {{NumberOfPoints, 4}, {NumberOfSeries, 3}, {AutomaticAdvance, 0}, {CurrentPoint, 2},
          {CurrentSeries, 3}, {Label, "x"}, {Label, "y"}, {Value, 8}, {Value, 9}, {Legend, "third"},
          {Colour, 14}, {Pattern, 5}},
         [](const GraphModel& g) {
             // With the advance off, the second label replaces the first at point 2, and value 9
             // replaces 8.
             EXPECT_EQ(labels(g.settings()), QStringLiteral("|y||"));
             EXPECT_EQ(seriesValues(g.settings(), 3), QStringLiteral("- 9 - -"));
             EXPECT_EQ(legends(g.settings(), 3), QStringLiteral("||third"));
             EXPECT_EQ(g.settings().colour(3), 14);
             EXPECT_EQ(g.settings().pattern(3), 5);
             // The point cursor is still 2 after all those writes.
             EXPECT_EQ(g.currentPoint(), 2);
         }},
        {"values past the last series and labels past the last point are dropped",
         {{NumberOfPoints, 2}, {NumberOfSeries, 1}, {Value, 1}, {Value, 2}, {Value, 3}, {Label, "a"},
          {Label, "b"}, {Label, "c"}},
         [](const GraphModel& g) {
             // With one series of two points, the third value has no series to go to, and series 2
             // reads empty.
             EXPECT_EQ(seriesValues(g.settings(), 1), QStringLiteral("1 2"));
             EXPECT_FALSE(g.settings().value(2, 1));
             EXPECT_EQ(labels(g.settings()), QStringLiteral("a|b"));
         }},
    };
    // Each case gets a fresh model, so no cursor carries over from the previous case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphModel graph;
        apply(graph, c.steps);
        c.check(graph);
    }
}

TEST(GraphModel, TheOrdersTheChartsSetThingsIn)
{
    {
        SCOPED_TRACE("groups synthesis: five colours, labels, five legends, then values by series and point");
        GraphModel graph;
        apply(graph, fiveStackedSeries());
        const GraphState& s = graph.settings();
        EXPECT_EQ(colours(s, 5), QStringLiteral("9 10 12 14 11"));
        EXPECT_EQ(labels(s), QStringLiteral("8|9|10"));
        EXPECT_EQ(legends(s, 5), QStringLiteral("Served|Dissuaded|Abandoned|Closed|Forwarded"));
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(seriesValues(s, i), QStringLiteral("%1 %2 %3").arg(i * 10 + 1).arg(i * 10 + 2).arg(i * 10 + 3));
    }
    {
        SCOPED_TRACE("qualification histogram: ten legends, then values by point only, never the series");
        GraphModel graph;
        // Cursors left at series 4, point 2 by an earlier chart must not steer the new one;
        // ResetEverything restarts them.
        apply(graph, {{CurrentSeries, 4}, {CurrentPoint, 2}}); // left over from an earlier chart
        QList<Step> steps = {{Reset, ResetEverything}, {NumberOfPoints, 3}, {NumberOfSeries, 10},
                             {Style, StackedBars},     {AutomaticAdvance, 1}};
        for (int i = 1; i <= 10; ++i)
            steps.append({Legend, QStringLiteral("Code %1").arg(i)});
        // The series is never named. After the value at point 3, the advance wraps to the next
        // series, and CurrentPoint then sets only the point, so series s ends up holding s * 100 +
        // 1 to s * 100 + 3.
        for (int s = 1; s <= 10; ++s)
            for (int i = 1; i <= 3; ++i) {
                steps.append({CurrentPoint, i});
                steps.append({Value, s * 100 + i});
            }
        apply(graph, steps);
        for (int s = 1; s <= 10; ++s)
            EXPECT_EQ(seriesValues(graph.settings(), s),
                      QStringLiteral("%1 %2 %3").arg(s * 100 + 1).arg(s * 100 + 2).arg(s * 100 + 3));
        EXPECT_EQ(graph.settings().legend(10), QStringLiteral("Code 10"));
    }
    {
        SCOPED_TRACE("one-series pie: colours slice by slice, then legend and value per slice, advance off");
        GraphModel graph;
        QList<Step> steps = {{ChartType, FlatPie}, {Reset, ResetLabels}, {Reset, ResetLegends},
                             {NumberOfSeries, 1},  {NumberOfPoints, 4},  {Style, PercentPie},
                             {AutomaticAdvance, 1}, {LabelsShown, 1}};
        // Four colours are kept although there is one series: the colour index runs past the
        // series count, one colour per slice.
        for (int c : {9, 10, 14, 12})
            steps.append({Colour, c});
        steps += QList<Step>{{AutomaticAdvance, 0}, {CurrentPoint, 1}, {CurrentSeries, 1}};
        const int totals[] = {60, 25, 10, 5};
        for (int j = 1; j <= 4; ++j) {
            steps.append({Legend, QStringLiteral("%1 : band %2").arg(totals[j - 1]).arg(j)});
            steps.append({Value, totals[j - 1]});
            // With the advance off, each loop moves the point on and sets series 1 again by hand.
            // The last loop moves to point 5, past the four slices, without writing there.
            steps.append({CurrentPoint, j + 1});
            steps.append({CurrentSeries, 1});
        }
        apply(graph, steps);
        const GraphState& s = graph.settings();
        EXPECT_EQ(colours(s, 4), QStringLiteral("9 10 14 12"));
        EXPECT_EQ(legends(s, 4), QStringLiteral("60 : band 1|25 : band 2|10 : band 3|5 : band 4"));
        EXPECT_EQ(seriesValues(s, 1), QStringLiteral("60 25 10 5"));
    }
}

TEST(GraphModel, CountsAndResetsRestartTheirCursors)
{
    const struct Case {
        const char* name;
        QList<Step> steps;
        std::function<void(const GraphState&)> check;
    } cases[] = {
        {"number of points: labels and values start again at point 1",
         {{NumberOfPoints, 3}, {Label, "a"}, {Label, "b"}, {Value, 1}, {Value, 2}, {NumberOfPoints, 3},
          {Label, "c"}, {Value, 9}},
         [](const GraphState& s) {
             // Setting three points again restarts both cursors without clearing anything: "c"
             // overwrites "a" and 9 overwrites 1, while "b" and value 2 stay.
             EXPECT_EQ(labels(s), QStringLiteral("c|b|"));
             EXPECT_EQ(seriesValues(s, 1), QStringLiteral("9 2 -"));
         }},
        {"number of series: values, legends, colours and patterns start again at series 1",
         {{NumberOfSeries, 2}, {NumberOfPoints, 1}, {Value, 1}, {Legend, "A"}, {Colour, 3}, {Pattern, 6},
          {NumberOfSeries, 2}, {Value, 5}, {Legend, "B"}, {Colour, 4}, {Pattern, 7}},
         [](const GraphState& s) {
             EXPECT_EQ(seriesValues(s, 1), QStringLiteral("5"));
             // The repeated series count restarts the cursors without clearing. B overwrites A at
             // series 1, and series 2 stays empty.
             EXPECT_EQ(legends(s, 2), QStringLiteral("B|"));
             EXPECT_EQ(s.colour(1), 4);
             EXPECT_EQ(s.pattern(1), 7);
         }},
        {"reset 1 clears the values and sends the next to point 1 of series 1",
         {{NumberOfPoints, 2}, {NumberOfSeries, 2}, {Value, 1}, {Value, 2}, {Value, 3}, {Label, "a"},
          {Reset, ResetValues}, {Value, 7}, {Label, "b"}},
         [](const GraphState& s) {
             // ResetValues also clears the 3 that had wrapped onto series 2, point 1.
             EXPECT_EQ(seriesValues(s, 1), QStringLiteral("7 -"));
             EXPECT_EQ(seriesValues(s, 2), QStringLiteral("- -"));
             EXPECT_EQ(labels(s), QStringLiteral("a|b")); // the labels' cursor is not the values'
         }},
        {"reset 4 clears the labels and restarts theirs",
         {{NumberOfPoints, 3}, {Label, "a"}, {Label, "b"}, {Reset, ResetLabels}, {Label, "c"}},
         [](const GraphState& s) { EXPECT_EQ(labels(s), QStringLiteral("c||")); }},
        {"reset 5 clears the legends and restarts theirs",
         {{NumberOfSeries, 3}, {Legend, "A"}, {Legend, "B"}, {Reset, ResetLegends}, {Legend, "C"}},
         [](const GraphState& s) { EXPECT_EQ(legends(s, 3), QStringLiteral("C||")); }},
        {"reset 9 clears everything, colours and patterns included, and restarts every cursor",
         {{NumberOfSeries, 2}, {NumberOfPoints, 2}, {Colour, 0}, {Colour, 0}, {Pattern, 15}, {Label, "a"},
          {Legend, "A"}, {Value, 1}, {Reset, ResetEverything}, {Label, "b"}, {Legend, "B"}, {Value, 2},
          {Colour, 5}},
         [](const GraphState& s) {
             // After ResetEverything, only what is written afterwards differs from the defaults:
             // colour 1 is 5, and colour 2 and pattern 1 are back to their default values.
             EXPECT_EQ(labels(s), QStringLiteral("b|"));
             EXPECT_EQ(legends(s, 2), QStringLiteral("B|"));
             EXPECT_EQ(seriesValues(s, 1), QStringLiteral("2 -"));
             EXPECT_EQ(s.colour(1), 5);
             EXPECT_EQ(s.colour(2), defaultColour(2));
             EXPECT_EQ(s.pattern(1), defaultPattern(1));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphModel graph;
        apply(graph, c.steps);
        c.check(graph.settings());
    }
}

TEST(GraphModel, ResetEverythingGivesTenDistinctLooks)
{
    GraphModel graph;
    // Every series first gets colour 0 and pattern 0, so the looks checked afterwards come from
    // the reset and not from earlier writes.
    QList<Step> steps = {{NumberOfSeries, 10}};
    for (int i = 0; i < 10; ++i)
        steps += QList<Step>{{Colour, 0}, {Pattern, 0}};
    steps.append({Reset, ResetEverything});
    apply(graph, steps);

    QSet<int> colourSet, greys;
    QSet<QPair<int, int>> looks;
    for (int i = 1; i <= 10; ++i) {
        colourSet.insert(graph.settings().colour(i));
        // A look is the pair of grey level and hatch kind; ten distinct pairs are required.
        const GraphRender::PatternLook look = GraphRender::pattern(graph.settings().pattern(i));
        looks.insert({look.grey, int(look.hatch)});
        // Readable on paper: black text stays legible over every fill.
        EXPECT_GT(look.grey, 0x50) << "series " << i;
    }
    EXPECT_EQ(colourSet.size(), 10);
    EXPECT_EQ(looks.size(), 10); // each series its own fill in black and white
}

TEST(GraphModel, EmptyingAndPointsWithoutValues)
{
    {
        SCOPED_TRACE("action 1 empties values, labels and legends; titles stay; views are told");
        GraphModel graph;
        int drawings = 0;
        // The counter sees two drawings, one for Draw and one for EmptyChart, so emptying redraws
        // on its own.
        QObject::connect(&graph, &GraphModel::drawn, [&] { ++drawings; });
        apply(graph, fiveStackedSeries());
        apply(graph, {{Action, Draw}});
        // Right after Draw, the drawn state equals the settings as a whole.
        EXPECT_EQ(graph.drawnState(), graph.settings());
        apply(graph, {{Action, EmptyChart}});
        const GraphState& s = graph.drawnState();
        EXPECT_TRUE(s.values.isEmpty() && s.labels.isEmpty() && s.legends.isEmpty());
        EXPECT_EQ(s.title, QStringLiteral("Incoming calls"));
        EXPECT_EQ(s.bottomTitle, QStringLiteral("HOURS"));
        EXPECT_EQ(drawings, 2);
    }
    {
        SCOPED_TRACE("one data row: two points, the second without value or label");
        GraphModel graph;
        // The first two writes leave leftovers that the two resets must clear before the real row
        // is set. The value 57 arrives as text.
        apply(graph, {{Value, 4}, {Label, "old"}, {Reset, ResetValues}, {Reset, ResetLabels},
                      {NumberOfPoints, 2}, {NumberOfSeries, 1}, {Label, "08"}, {CurrentSeries, 1},
                      {CurrentPoint, 1}, {Value, "57"}});
        EXPECT_EQ(seriesValues(graph.settings(), 1), QStringLiteral("57 -"));
        EXPECT_EQ(labels(graph.settings()), QStringLiteral("08|"));
    }
}

TEST(GraphModel, ValuesTheChartTakesAndRefuses)
{
    GraphModel graph;
    // Values are taken from text, even with spaces around a decimal number, as well as from
    // integers and reals.
    apply(graph, {{NumberOfPoints, 4}, {Value, "12"}, {Value, QStringLiteral(" 1.5 ")}, {Value, 2.25}, {Value, 7},
                  {Label, 8.0}, {Label, "9"}});
    EXPECT_EQ(seriesValues(graph.settings(), 1), QStringLiteral("12 1.5 2.25 7"));
    EXPECT_EQ(labels(graph.settings()), QStringLiteral("8|9||")); // a real number labels as its digits

    const struct {
        int property;
        QVariant value;
    } refused[] = {{Value, "abc"}, {ChartType, 5}, {Colour, 16}, {Pattern, -1}, {Palette, 3}, {GridLines, 4},
                   {NumberOfPoints, 0}, {Reset, 2}, {Action, 3}, {99, 1}};
    // Each refused write must return false, whether the value is out of range or the property
    // number is unknown.
    for (const auto& r : refused)
        EXPECT_FALSE(graph.set(r.property, r.value)) << r.property << " " << r.value.toString().toStdString();
    // The refused ChartType 5 and NumberOfPoints 0 left the earlier chart type and the four points
    // unchanged.
    EXPECT_EQ(graph.settings().chartType, FlatBars);
    EXPECT_EQ(graph.settings().points, 4);
}

// ------------------------------------------------------------------ picture

namespace {

// The path is built with backslashes under the test root's appdata folder. The model is expected
// to turn it into image.svg in the same folder.
QString imageWmf()
{
    // As the programs set it: a Windows path ending in "image.wmf".
    return QDir::toNativeSeparators(TestEnv::root() + QStringLiteral("/appdata/Q.R.N/")).replace(QLatin1Char('/'), QLatin1Char('\\'))
         + QStringLiteral("image.wmf");
}

int darkPixels(const QByteArray& svg, const QSize& size)
{
    // Renders the SVG onto a white image of the given size and counts the pixels whose grey level
    // is below 100.
    QSvgRenderer renderer(svg);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    return dark;
}

} // namespace

TEST(GraphPicture, TheSameSettingsWriteTheSameSvgInThePinnedFace)
{
    // The picture's bytes depend on the face, so the run stops if it is not installed, and the
    // message names the script that installs it.
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
        << "scripts/setup installs the pinned face";
    QByteArray written[2];
    // Two separate models given the same writes must write byte-identical pictures. Each also
    // checks that the file on disk equals picture().
    for (QByteArray& bytes : written) {
        GraphModel graph;
        apply(graph, fiveStackedSeries());
        apply(graph, {{ImageFile, imageWmf()}, {ColourDrawing, 0}, {TextSize, 150}, {Action, Draw}});
        ASSERT_TRUE(graph.set(Action, WriteImage));
        EXPECT_EQ(graph.pictureFile(), TestEnv::root() + QStringLiteral("/appdata/Q.R.N/image.svg"));
        bytes = TestEnv::readFile(graph.pictureFile());
        EXPECT_EQ(bytes, graph.picture());
    }
    EXPECT_FALSE(written[0].isEmpty());
    EXPECT_EQ(written[0], written[1]);
    // Every text, and every default around them, in the pinned face: nothing
    // of the machine's own fonts reaches the picture.
    QSet<QString> faces;
    // Every font-family attribute value is collected, and the set must hold nothing but the one
    // face.
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("font-family=\"([^\"]*)\"")).globalMatch(QString::fromUtf8(written[0])))
        faces.insert(m.captured(1));
    EXPECT_EQ(faces, QSet<QString>{QStringLiteral("Liberation Sans")});
    EXPECT_FALSE(written[0].contains("<pattern")); // hatching as shapes, which every reader draws

    const QFileInfo file(TestEnv::root() + QStringLiteral("/appdata/Q.R.N/image.svg"));
    // The written file must give no read or write access to group or others. It must also be the
    // only file in its folder, so nothing else is written at the image path.
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    EXPECT_EQ(QDir(file.absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("image.svg")});
}

// Each case lists the texts that must appear as SVG text elements and the texts that must not.
TEST(GraphPicture, TitlesLabelsAndLegendsReadBackAsTexts)
{
    const struct Case {
        const char* name;
        QList<Step> steps;
        QStringList texts;
        QStringList absent;
    } cases[] = {
        {"stacked bars with legends", fiveStackedSeries(),
         {"Incoming calls", "HOURS", "8", "9", "10", "Served", "Forwarded"}, {}},
        {"pie labelled with percentages",
         {{ChartType, Pie3D}, {Style, PercentPie}, {NumberOfPoints, 4}, {GraphTitle, "Served by wait"},
          {Value, 60}, {Value, 25}, {Value, 10}, {Value, 5}, {Legend, "60 : direct"}, {Legend, "25 : <S1"}},
         {"Served by wait", "60%", "25%", "10%", "5%", "60 : direct", "25 : <S1"}, {}},
        {"one-value pie",
         {{ChartType, FlatPie}, {Reset, ResetValues}, {Reset, ResetLabels}, {Reset, ResetLegends},
          {Style, OneValuePie}, {NumberOfPoints, 2}, {Label, "100%"}, {Label, ""}, {NumberOfSeries, 1},
          {Legend, "Line: 01"}, {CurrentSeries, 1}, {CurrentPoint, 1}, {Value, 57}},
         {"100%", "Line: 01"}, {"0%"}},
        {"labels every second point, hidden when labels are off",
         {{NumberOfPoints, 4}, {LabelEvery, 2}, {Label, "h0"}, {Label, "h1"}, {Label, "h2"}, {Label, "h3"},
          {Value, 1}, {Value, 2}},
         {"h0", "h2"}, {"h1", "h3"}},
        {"48 half hours keep their hour labels whole",
         [] {
             // Forty-eight points with a two-digit hour label on every even point; the absent list
             // holds ellipsis forms, so no hour label may be shortened.
             QList<Step> steps = {{NumberOfPoints, 48}};
             for (int h = 0; h < 24; ++h) {
                 steps.append({Label, QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'))});
                 steps.append({Label, ""});
             }
             for (int p = 0; p < 48; ++p)
                 steps.append({Value, QString::number(p % 7)});
             return steps;
         }(),
         {"08", "12", "23"}, {"\u2026", "0\u2026", "1\u2026", "2\u2026"}},
        {"a scale in millions of seconds reads in whole numbers",
         {{VerticalMaximum, 2171380}, {NumberOfPoints, 2}, {Value, 530868}, {Value, 564849}},
         {"2171380", "542845", "0"}, {"2.17138e+06", "1.62854e+06"}},
    };
    // In the last case, 542845 is a quarter of the 2171380 maximum. The absent 1.62854e+06 is the
    // three-quarter step, 1628535, as it would read in exponent form.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphModel graph;
        apply(graph, c.steps);
        graph.draw();
        graph.writeImage(); // no image file set: the picture is made all the same
        const QStringList texts = svgTexts(graph.picture());
        for (const QString& t : c.texts)
            EXPECT_TRUE(texts.contains(t)) << t.toStdString() << " in " << texts.join(QLatin1Char('|')).toStdString();
        for (const QString& t : c.absent)
            EXPECT_FALSE(texts.contains(t)) << t.toStdString();
    }
}

TEST(GraphPicture, APieWithNothingToShareDrawsNoDepth)
{
    // Every value 0 (no call under the threshold, say): no slice, and no
    // lone 3-D rim standing for a pie that is not there.
    for (const double value : {0.0, 5.0}) {
        GraphModel graph;
        // With 0, 0, 0 there is nothing to share; with 0, 5, 0 one slice takes the whole pie.
        apply(graph, {{ChartType, Pie3D}, {Style, PercentPie}, {NumberOfPoints, 3}, {CurrentSeries, 1},
                      {Value, 0}, {Value, value}, {Value, 0}});
        graph.draw();
        graph.writeImage();
        // The colour #606060 is taken as the mark of the 3-D rim, so it must appear only when some
        // value is above zero.
        EXPECT_EQ(QString::fromUtf8(graph.picture()).contains("#606060", Qt::CaseInsensitive), value > 0) << value;
    }
}

TEST(GraphPicture, PatternsShowInBlackAndWhite)
{
    // One white series, hatched or not: the hatching survives the SVG reader.
    auto picture = [](int pattern, bool colour) {
        GraphModel graph;
        apply(graph, {{NumberOfPoints, 2}, {Value, 10}, {Value, 10}, {ColourDrawing, colour ? 1 : 0},
                      {Pattern, pattern}, {Action, Draw}});
        graph.writeImage();
        return graph.picture();
    };
    const QSize size(640, 400);
    // Pattern 15 in black and white gives the plain baseline; pattern 1 must add more than 2000
    // dark pixels on a 640 by 400 rendering.
    const int plain = darkPixels(picture(15, false), size);
    EXPECT_GT(darkPixels(picture(1, false), size), plain + 2000);
    // Colour drawing changes how pattern 1 is drawn.
    EXPECT_NE(picture(1, false), picture(1, true));
    EXPECT_EQ(picture(1, true), picture(15, true)); // patterns belong to black and white only
}

TEST(GraphPicture, EachProgramPrintsThePictureItJustMade)
{
    // Two programs write the one per-user image path; each prints its own.
    GraphModel first, second;
    apply(first, {{ImageFile, imageWmf()}, {GraphTitle, "First chart"}, {Action, Draw}, {Action, WriteImage}});
    apply(second, {{ImageFile, imageWmf()}, {GraphTitle, "Second chart"}, {Action, Draw}, {Action, WriteImage}});
    EXPECT_TRUE(svgTexts(first.picture()).contains(QStringLiteral("First chart")));
    // Both models write the same path, so the file holds the second picture. first.picture() still
    // holds the first, and that is what is printed.
    EXPECT_EQ(TestEnv::readFile(first.pictureFile()), second.picture());

    RecordingPrintDevice printer;
    printer.PaintSvg(first.picture(), 500, 500);
    const QList<PrintOp> pictures = printer.ops(PrintOp::Picture);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0].svg, first.picture());
    // 640 pixels at 15 twips a pixel gives 9600, allowed to be off by 1.
    EXPECT_NEAR(pictures[0].x2, 640 * 15, 1); // the picture's own size, in twips
}

TEST(GraphPicture, APrintedChartKeepsItsTextsOnA4)
{
    GraphModel graph;
    apply(graph, fiveStackedSeries());
    apply(graph, {{ImageFile, imageWmf()}, {ColourDrawing, 0}, {Action, Draw}, {Action, WriteImage}});

    const QString pdf = TestEnv::root() + QStringLiteral("/chart.pdf");
    // The variable sends this printing to the PDF file. Resetting before and after makes the
    // current printer pick it up and then drop it, so later printing goes elsewhere.
    qputenv("QRN_PRINT_PDF", pdf.toLocal8Bit());
    Printers::reset();
    PrintDevice& printer = Printers::current();
    printer.Print(QStringLiteral("Report"));
    // The picture is placed 500 twips from the top left, as wide as the page less 1400 and as tall
    // as the page height divided by 2.5.
    printer.PaintSvg(graph.picture(), 500, 500, printer.Width() - 1400, printer.Height() / 2.5);
    printer.EndDoc();
    qunsetenv("QRN_PRINT_PDF");
    Printers::reset();

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // Each outside PDF tool gets up to 30 seconds to finish before the test stops.
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* t : {"Incoming calls", "HOURS", "Served", "Dissuaded", "Forwarded", "8", "10"})
        EXPECT_TRUE(words.contains(QLatin1String(t))) << t << " in " << words.toStdString();

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(info.readAllStandardOutput().contains("(A4)"));

    // The chart's texts and the report's own "MS Sans Serif" in the one pinned face.
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    ASSERT_TRUE(fonts.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(fonts.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3); // two heading lines, then a font a line
    for (const QString& line : lines.mid(2))
        EXPECT_TRUE(line.startsWith(QLatin1String("LiberationSans"))) << line.toStdString();
}

// --------------------------------------------------------------------- view

TEST(GraphView, ShowsEachDrawingInAWindow)
{
    GraphModel graph;
    // The view follows the model it is given; every check below goes through its chart.
    GraphView view(graph);
    view.resize(640, 400);
    view.show();

    apply(graph, fiveStackedSeries());
    EXPECT_TRUE(view.chart()->title().isEmpty()); // nothing shows before the draw
    apply(graph, {{Action, Draw}});
    EXPECT_EQ(view.chart()->title(), QStringLiteral("Incoming calls"));
    EXPECT_EQ(view.chart()->series().size(), 1); // one stacked bar series

    // A curve with its three overlays and both grid lines.
    apply(graph, {{ChartType, Curve}, {NumberOfSeries, 1}, {NumberOfPoints, 4}, {Value, 1}, {Value, 4},
                  {Value, 2}, {Value, 5}, {StatisticsOverlays, MeanLine | MinMaxLines | LinearApproximation},
                  {GridLines, BothGrids}, {Action, Draw}});
    EXPECT_EQ(view.chart()->series().size(), 5); // the curve, mean, minimum, maximum, approximation
    // With BothGrids, every axis of the chart must show its grid lines.
    for (QAbstractAxis* axis : view.chart()->axes())
        EXPECT_TRUE(axis->isGridLineVisible());

    const QImage shot = view.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // grab() returns device pixels, so the expected size is the window size scaled by the device
    // pixel ratio.
    EXPECT_EQ(shot.size(), QSize(640, 400) * shot.devicePixelRatio());
}
