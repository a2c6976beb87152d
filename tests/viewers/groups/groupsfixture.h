#pragma once
// The groups viewer's computations over a folder of day files that the
// writers of tools/statgen make: a language file with the grid headers,
// two-digit 24-hour times, a window model whose view records what it is
// asked, and the loader and the charts on it.

#include "tools/statgen/dayscenario.h"
#include "viewers/groups/groupcharts.h"
#include "viewers/groups/groupstatsloader.h"

#include "platform/regionalformats.h"

#include "testenv.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <memory>

// What the loaders and charts asked of the window.
struct RecordingView : GroupsWindowView {
    QStringList calls; // progress calls and panel 5, in order
    int busyDepth = 0;
    int busyCount = 0;

    void setBusy(bool on) override
    {
        busyDepth += on ? 1 : -1;
        busyCount += on ? 1 : 0;
    }
    void setDayStatus(const QString& text) override { calls << QStringLiteral("status ") + text; }
    void progressShow(int steps) override { calls << QStringLiteral("show %1").arg(steps); }
    void progressLabel(const QString& text) override { calls << QStringLiteral("label ") + text; }
    void progressStep() override { calls << QStringLiteral("step"); }
    void progressHide() override { calls << QStringLiteral("hide"); }
};

class GroupsFixture : public ::testing::Test {
protected:
    std::unique_ptr<Regional::Override> regional;
    GroupsFixture();
    ~GroupsFixture() override;

    // Writes the day file "yyyy_mm_dd.sta" of key into the day folder and
    // lists the day; its long label back.
    QString addDay(const QString& key, const DayScenario& day);
    static QString longLabel(const QString& key) { return QStringLiteral("Long ") + key; }
    // dd/mm/yyyy
    static QString shortLabel(const QString& key);

    // Group 1's calls of a half hour.
    static GroupFields& calls(DayScenario& day, int halfHour) { return day.group(halfHour, 1); }

    // The request's slots and hours.
    void setHours(int byHour, int from, int to);
    // Lays the grids out, then loads the one day, or the period of days.
    void loadDay(const QString& label);
    void loadPeriod(const QStringList& labels);

    // Cells 1 to 9 of a grid's row.
    QStringList row(int grid, int row);
    // The chart as last drawn.
    const GraphState& drawn() const { return window.Graph1.drawnState(); }
    // The chart type the chart-type option sets with ChartKind.
    void setChartKind(int kind);

    // A header of the language file: "H" and its key ("HL3").
    static QString header(const char* key) { return QStringLiteral("H") + QLatin1String(key); }

    RecordingView view;
    GroupsWindowModel window;
    GroupStatsLoader loader{window};
    GroupCharts charts{window};
    QString dayFolder;
};
