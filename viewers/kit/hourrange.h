#pragma once
// The hour range of a viewer's statistics panel: the options "whole day"
// (Option_periode(0)) and "between" (Option_periode(1)), the labels of the
// first and last hour (Lheure(0), Lheure(1)) and a spin button for each end
// (SpinButton1(0), SpinButton1(1)). Each viewer keeps its own settings
// section and hour-label routine, passed in.

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QAbstractButton;
class QLabel;
class QToolButton;

namespace ViewerKit {

// The settings store's application of the statistics programs.
inline const QString statisticsSettings = QStringLiteral("Sentamir\\Statistiques");

// The hours kept: from HourMin (0 to 23) to the end of hour HourMax - 1.
struct HourRangeChoice {
    enum End { Start = 0, Finish = 1 };
    int HourMin = 0;
    int HourMax = 24;

    void chooseWholeDay() { HourMin = 0; HourMax = 24; }
    // The range stored in section: "Hour_min" (default "00") and "Hour_max"
    // (default "24"), each the whole number its text begins with. A stored
    // range outside 0 to 24, or empty, reads as the whole day: these hours
    // index the day's slots.
    void chooseStoredRange(const QString& section);

    // One hour down or up at one end, only while the range stays non-empty
    // and within 0 to 24; true when the end moved.
    bool spinDown(End end);
    bool spinUp(End end);

    // The label of an end through labelRoutine: the first hour & ":00", or
    // the last hour (HourMax - 1) & ":59", each hour on two digits.
    QString labelText(End end, const std::function<QString(const QString&)>& labelRoutine) const;
};

// The spin button: two arrows, no value of its own.
class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }
signals:
    void spinUp();
    void spinDown();
private:
    QToolButton* m_up;
    QToolButton* m_down;
};

struct HourRangeWidgets {
    std::array<QAbstractButton*, 2> Option_periode{}; // 0 whole day, 1 between
    std::array<QLabel*, 2> Lheure{};
    std::array<SpinButton*, 2> SpinButton1{};
};

// Binds the hour-range controls: the options' clicks, the spin buttons and
// the labels, over one HourRangeChoice.
class HourRangeControls : public QObject {
public:
    using LabelRoutine = std::function<QString(const QString&)>;
    HourRangeControls(const HourRangeWidgets& widgets, QString section, LabelRoutine labelRoutine,
                      QObject* parent = nullptr);

    const HourRangeChoice& hours() const { return m_hours; }
    bool wholeDay() const;

    // Option_periode.Click: 0 disables the labels and spin buttons and takes
    // the whole day; 1 enables them and takes the stored range; both then
    // rewrite the two labels.
    void Option_periode_Click(int index);
    // A spin button's arrow: the step when allowed, then the clicked end's
    // label rewritten, moved or not.
    void SpinButton1_SpinDown(int index);
    void SpinButton1_SpinUp(int index);

    // Chooses an option from code (runs its click only when that changes it).
    void selectFromCode(int index);

private:
    void showLabel(HourRangeChoice::End end);

    HourRangeWidgets m_widgets;
    QString m_section;
    LabelRoutine m_labelRoutine;
    HourRangeChoice m_hours;
};

} // namespace ViewerKit
