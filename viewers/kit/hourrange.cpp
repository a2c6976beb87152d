/*
 * Keeps a statistics panel's hour range in a HourRangeChoice and binds the option buttons, spin
 * buttons and labels to it through HourRangeControls. An option click sets the range, either to
 * the whole day or to the range read from the settings section, and rewrites both labels. A spin
 * arrow steps one end within the limits and rewrites that end's label. Steps live only in the
 * controls and are not written back to the settings.
 */
#include "viewers/kit/hourrange.h"

#include "viewers/kit/codeselection.h"
#include "viewers/kit/settingstext.h"

#include "platform/registrysettings.h"

#include <QAbstractButton>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace ViewerKit {

void HourRangeChoice::chooseStoredRange(const QString& section)
{
    // Read again on each "between" click, so earlier steps are replaced by the stored range.
    HourMin = wholeNumber(SettingsStore::GetSetting(statisticsSettings, section, QStringLiteral("Hour_min"),
                                                    QStringLiteral("00")));
    HourMax = wholeNumber(SettingsStore::GetSetting(statisticsSettings, section, QStringLiteral("Hour_max"),
                                                    QStringLiteral("24")));
    // Example: Hour_min "08" with Hour_max "08" gives an empty range, so the whole day, 0 to 24,
    // is taken.
    if (HourMin < 0 || HourMax > 24 || HourMin >= HourMax)
        chooseWholeDay();
}

bool HourRangeChoice::spinDown(End end)
{
    // Start stops at 0.
    if (end == Start && HourMin > 0) {
        --HourMin;
        return true;
    }
    // Finish keeps at least one hour: a range from 8 to 9 does not move down.
    if (end == Finish && HourMax - 1 > HourMin) {
        --HourMax;
        return true;
    }
    return false;
}

bool HourRangeChoice::spinUp(End end)
{
    // Start stays at least one hour below Finish.
    if (end == Start && HourMin + 1 < HourMax) {
        ++HourMin;
        return true;
    }
    if (end == Finish && HourMax < 24) {
        ++HourMax;
        return true;
    }
    return false;
}

QString HourRangeChoice::labelText(End end, const std::function<QString(const QString&)>& labelRoutine) const
{
    // HourMax is exclusive, so the finish label shows the hour before it: HourMin 8 and HourMax 18
    // give "08:00" and "17:59".
    const int hour = end == Start ? HourMin : HourMax - 1;
    const QString text = QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'))
                         + (end == Start ? QStringLiteral(":00") : QStringLiteral(":59"));
    return labelRoutine ? labelRoutine(text) : text;
}

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    auto* column = new QVBoxLayout(this);
    // With no margins and no spacing, the two arrows stack as one control.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_up);
    column->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, &SpinButton::spinUp);
    connect(m_down, &QToolButton::clicked, this, &SpinButton::spinDown);
}

HourRangeControls::HourRangeControls(const HourRangeWidgets& widgets, QString section, LabelRoutine labelRoutine,
                                     QObject* parent)
    : QObject(parent), m_widgets(widgets), m_section(std::move(section)), m_labelRoutine(std::move(labelRoutine))
{
    for (int i = 0; i < 2; ++i) {
        if (QAbstractButton* option = m_widgets.Option_periode[i])
            connect(option, &QAbstractButton::clicked, this, [this, i] { Option_periode_Click(i); });
        if (SpinButton* spin = m_widgets.SpinButton1[i]) {
            connect(spin, &SpinButton::spinDown, this, [this, i] { SpinButton1_SpinDown(i); });
            connect(spin, &SpinButton::spinUp, this, [this, i] { SpinButton1_SpinUp(i); });
        }
    }
}

bool HourRangeControls::wholeDay() const
{
    // A panel without the "between" button always reads as the whole day.
    return !m_widgets.Option_periode[1] || !m_widgets.Option_periode[1]->isChecked();
}

void HourRangeControls::Option_periode_Click(int index)
{
    const bool between = index == 1;
    for (int i = 0; i < 2; ++i) {
        if (m_widgets.Lheure[i])
            m_widgets.Lheure[i]->setEnabled(between);
        if (m_widgets.SpinButton1[i])
            m_widgets.SpinButton1[i]->setEnabled(between);
    }
    if (between) {
        m_hours.chooseStoredRange(m_section);
    } else
        m_hours.chooseWholeDay();
    showLabel(HourRangeChoice::Start);
    showLabel(HourRangeChoice::Finish);
}

void HourRangeControls::SpinButton1_SpinDown(int index)
{
    const auto end = index == 0 ? HourRangeChoice::Start : HourRangeChoice::Finish;
    m_hours.spinDown(end);
    // The label is rewritten even when the end did not move.
    showLabel(end);
}

void HourRangeControls::SpinButton1_SpinUp(int index)
{
    const auto end = index == 0 ? HourRangeChoice::Start : HourRangeChoice::Finish;
    m_hours.spinUp(end);
    showLabel(end);
}

void HourRangeControls::selectFromCode(int index)
{
    if (index == 0 || index == 1)
        ViewerKit::selectFromCode(m_widgets.Option_periode[index], [this, index] { Option_periode_Click(index); });
}

void HourRangeControls::showLabel(HourRangeChoice::End end)
{
    // The end doubles as the index into Lheure: Start is 0 and Finish is 1.
    if (QLabel* label = m_widgets.Lheure[end])
        label->setText(m_hours.labelText(end, m_labelRoutine));
}

} // namespace ViewerKit
