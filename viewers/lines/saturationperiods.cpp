// The saturation periods: for each chosen day, the runs of minutes inside
// the hour range in which every chosen line was busy at five or more of
// the minute's six readings.

#include "linescomputation.h"

#include <QStringList>

namespace {

constexpr int saturatedReadings = 5;

// "hh:mm" of a minute counted from midnight (1440 is 24:00).
QString minuteText(int minute)
{
    return TwoDigits(minute / 60) + QLatin1Char(':') + TwoDigits(minute % 60);
}

} // namespace

void LinesComputation::FindSaturationPeriods()
{
    m_listSat.clear();
    m_label3[0] = m_sel.hourFrameCaption + QStringLiteral(" : ")
                  + FormatHourLabel24(TwoDigits(m_sel.HourMin) + QStringLiteral(":00")) + QStringLiteral(" - ")
                  + FormatHourLabel24(TwoDigits(m_sel.HourMax - 1) + QStringLiteral(":59"));
    QStringList lineNumbers;
    QList<int> lines;
    for (int i = 0; i < m_sel.List_voie.size(); ++i) {
        lineNumbers.append(QString::number(LeadingNumber(m_sel.List_voie.at(i))));
        lines.append(lineIndex(i));
    }
    m_label3[1] = m_sel.linesFrameCaption + QStringLiteral(" : ") + lineNumbers.join(QStringLiteral(", "));

    const int first = m_sel.HourMin * 60;
    const int end = m_sel.HourMax * 60;
    for (int d = 0; d < m_sel.Choix_Jour.size(); ++d) {
        m_listSat.append(m_sel.Choix_Jour.at(d));
        LoadMinuteSamples(d);
        const MinuteSamplesTable& samples = MinuteSamples();
        int n = 1;
        int start = -1; // the first minute of the open run; -1: none is open
        auto close = [&](int minute) {
            m_listSat.append(QString::number(n) + QStringLiteral(" - \t") + minuteText(start) + QStringLiteral(" - ")
                             + minuteText(minute));
            ++n;
            start = -1;
        };
        for (int m = first; m < end; ++m) {
            // No chosen line is no saturation.
            bool saturated = !lines.isEmpty();
            for (int k : lines) {
                if (k < 0 || samples[std::size_t(k)][std::size_t(m)] < saturatedReadings) {
                    saturated = false;
                    break;
                }
            }
            if (saturated && start < 0)
                start = m;
            else if (!saturated && start >= 0)
                close(m);
        }
        // A run still saturated at the range's last minute ends with the range.
        if (start >= 0)
            close(end);
        m_listSat.append(QStringLiteral(" "));
    }
}
