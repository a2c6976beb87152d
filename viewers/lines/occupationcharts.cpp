// The occupation chart Graph1, drawn from the grid, and the saturation
// chart Graph2, drawn from the minute sums of the last loaded day.

#include "linescomputation.h"

#include "support/dayindex.h"
#include "support/procedur.h"

#include <QDate>
#include <QLocale>

#include <algorithm>

namespace {

// The day of the month, two digits, of a grid row's short date label: the
// day's file key when days holds that label, else the label read as a
// short date of the system.
QString dayOfMonth(const DayTable& days, const QString& shortLabel)
{
    // The first row whose short label matches wins, and characters 8 and 9 of its file key are
    // taken as the day.
    for (int i = 0; i < days.count(); ++i) {
        if (days.row(i).shortLabel == shortLabel)
            return days.row(i).fileKey.mid(8, 2);
    }
    // The fallback parses the label in the system locale's short date format. An unparsable label
    // gives an empty text.
    const QDate date = QLocale::system().toDate(shortLabel, QLocale::ShortFormat);
    return date.isValid() ? QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')) : QString();
}

} // namespace

void LinesComputation::drawOccupation(bool period, int style)
{
    GraphModel& g = m_graph1;
    g.setLeftTitle(QString());
    g.setBottomTitle(m_sel.AxisTitle);

    // Rows 0 and 1 of the grid are not slot rows, so n counts the data rows from row 2 onwards.
    const int n = m_grid.Rows() - 2;
    // With fewer than two data rows, the values and labels are reset and two points are kept so
    // the chart still draws. For example, a three-row grid shows two points.
    if (n >= 2) {
        g.setNumberOfPoints(n);
    } else {
        g.reset(Graph::ResetValues);
        g.reset(Graph::ResetLabels);
        g.setNumberOfPoints(2);
    }
    g.setNumberOfSeries(1);
    g.setStyle(style);
    g.setLabelEvery(1);
    g.setLabelsShown(true);
    g.setAutomaticAdvance(true);

    const bool hourLabels = !period || m_sel.dayMode == LinesSelection::Daily;
    // In half-hour mode each named row is followed by an empty label, and r skips the next row.
    // Rows "08:00" and "08:30" therefore give "8" and then "".
    for (int r = 2; r <= n + 1; ++r) {
        const QString label = m_grid.TextMatrix(r, 0);
        // LeadingNumber of "08:30" gives 8.
        g.setLabel(hourLabels ? QString::number(LeadingNumber(label)) : dayOfMonth(m_days, label));
        if (m_sel.halfHourSlots) {
            g.setLabel(QString());
            ++r;
        }
    }

    g.reset(Graph::ResetLegends);
    g.setTitle(m_sel.caption + QStringLiteral(" (%)"));
    m_lblTitre = g.settings().title;

    // Column 0 holds the row labels, so lines counts only the line columns.
    const qint64 lines = m_grid.Cols() - 1;
    // A line busy for a whole hour counts 360, so the percentage s*100/(hours*360) reduces to
    // s*10/(hours*36). For example, hours 8 to 18 give a divisor of 360.
    const qint64 perHour = qint64(m_sel.HourMax - m_sel.HourMin) * 36;
    g.setCurrentSeries(1);
    for (int p = 1; p <= n; ++p) {
        g.setCurrentPoint(p);
        qint64 s = 0;
        for (int c = 1; c <= lines; ++c)
            s += LeadingNumber(m_grid.TextMatrix(p + 1, c));
        qint64 rate = 0;
        // A day row's slot holds 360 readings per line per hour, or 180 per half hour, hence 36 or
        // 18. For example, a one-hour slot with 3 lines summing 540 gives (5400/36)/3 = 50. A
        // period row over hours 8 to 18 with 2 lines summing 1800 gives (18000/360)/2 = 25.
        if (lines > 0) {
            if (period)
                rate = perHour > 0 ? ((s * 10) / perHour) / lines : 0;
            else
                rate = ((s * 10) / (m_sel.halfHourSlots ? 18 : 36)) / lines;
        }
        g.setValue(double(rate));
    }
    g.draw();
}

void LinesComputation::DrawCallsPerLinePie()
{
    GraphModel& g = m_graph1;
    g.setLeftTitle(QString());
    g.setBottomTitle(QString());
    g.setTitle(GetUiText(m_language, QStringLiteral("Fstatvoie"), QStringLiteral("L7")));
    m_lblTitre = g.settings().title;

    // Column 0 holds labels, so fewer than two line columns leaves only a reset, empty pie.
    const int lines = m_grid.Cols() - 1;
    if (lines < 2) {
        g.reset(Graph::ResetValues);
        g.draw();
        return;
    }
    g.reset(Graph::ResetLabels);
    g.reset(Graph::ResetLegends);
    g.setNumberOfSeries(1);
    g.setNumberOfPoints(lines);
    g.setStyle(Graph::PercentPie);
    g.setAutomaticAdvance(false);
    for (int c = 1; c <= lines; ++c) {
        g.setCurrentPoint(c);
        g.setCurrentSeries(1);
        // Row 1 gives each line's value, and row 0 gives its heading as the legend.
        g.setValue(double(LeadingNumber(m_grid.TextMatrix(1, c))));
        g.setLegend(m_grid.TextMatrix(0, c));
    }
    g.draw();
}

void LinesComputation::DrawSaturationChart()
{
    // The scroll bar runs from 0 to 46: the window's last minute is 1439.
    const int v = std::clamp(m_sel.HScroll1, 0, 46);
    // v = 17 gives minute 510 and the label "8:30". v = 46 gives minute 1380, and its 60 minutes
    // end at 1439.
    const int m0 = v * 30;
    m_labelScroll = FormatHourLabel24(QString::number(v / 2) + (v % 2 ? QStringLiteral(":30") : QStringLiteral(":00")));

    GraphModel& g = m_graph2;
    g.setLeftTitle(QString());
    g.setBottomTitle(GetUiText(m_language, QStringLiteral("Commun"), QStringLiteral("Minutes")));
    g.setNumberOfPoints(60);
    g.setNumberOfSeries(1);
    g.setStyle(m_sel.ChartChoice == 4 ? Graph::PercentPie : Graph::StackedBars);
    g.setLabelEvery(1);
    g.setLabelsShown(true);
    g.setAutomaticAdvance(true);
    for (int p = 1; p <= 60; ++p)
        g.setLabel(p % 2 ? QString::number((m0 + p - 1) % 60) : QString());
    g.setAutomaticAdvance(false);
    g.reset(Graph::ResetLegends);
    g.setTitle(GetUiText(m_language, QStringLiteral("Fstatvoie"), QStringLiteral("M1")) + QStringLiteral(" (%)"));
    m_lblTitre2 = g.settings().title;

    qint64 ticked = 0;
    for (bool t : m_sel.S_voie)
        ticked += t ? 1 : 0;
    for (int p = 1; p <= 60; ++p) {
        g.setCurrentSeries(1);
        g.setCurrentPoint(p);
        g.setColour(9);
        qint64 a = 0;
        for (int k = 0; k < LineSamples::lineCount; ++k) {
            // The minute sums of OccupationSums are read, not MinuteSamples, and only the lines
            // whose boxes are ticked are summed.
            if (m_sel.S_voie[std::size_t(k)])
                a += OccupationSums()[std::size_t(k)].MinuteSums[std::size_t(m0 + p - 1)];
        }
        // Each minute has six readings per line. With 2 lines ticked and minute sums of 6 and 3,
        // the value is 900/12 = 75; with no line ticked it is 0.
        g.setValue(ticked > 0 ? double((a * 100) / (ticked * 6)) : 0.0);
    }
    g.draw();
}
