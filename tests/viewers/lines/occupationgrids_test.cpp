// The occupation grid: its slot and day rows, the busy counts of a day and
// of a period with their totals, the chosen days of a period and a month,
// and the hour labels.

#include "linesfixture.h"

using namespace LinesTest;

namespace {

using OccupationGrid = LinesFixture;

// Records what the progress window would show.
struct RecordedProgress : PeriodProgress {
    // Each call to the progress window is kept as one string, in call order: open with its step
    // count, the label text, step and close.
    QStringList events;
    void open(int steps) override { events.append(QStringLiteral("open %1").arg(steps)); }
    void setLabel(const QString& text) override { events.append(text); }
    void step() override { events.append(QStringLiteral("step")); }
    void close() override { events.append(QStringLiteral("close")); }
};

} // namespace

TEST_F(OccupationGrid, HourLabelsTurn24IntoMidnight)
{
    EXPECT_EQ(FormatHourLabel24("24:00"), "00:00");
    EXPECT_EQ(FormatHourLabel24("08:30"), "08:30");
    EXPECT_EQ(FormatHourLabel24("23:59"), "23:59");
    // In a 12-hour AM/PM format the same hours read 12:00 AM and 1:30 PM; the label follows the
    // regional time format without the seconds.
    regional = std::make_unique<Regional::Override>(RegionalFormats{QLocale::c(), QStringLiteral("h:mm:ss AP")});
    EXPECT_EQ(FormatHourLabel24("24:00"), "12:00 AM");
    EXPECT_EQ(FormatHourLabel24("13:30"), "1:30 PM");
}

TEST_F(OccupationGrid, SlotRowsFollowTheRangeAndTheSlotSize)
{
    const struct {
        int from, to;
        bool half;
        int rows;
        QStringList firstLabels;
        QString lastLabel;
    } cases[] = {
        {0, 24, false, 26, {"00:00", "01:00"}, "23:00"},
        {0, 24, true, 50, {"00:00", "00:30", "01:00"}, "23:30"},
        {8, 18, false, 12, {"08:00", "09:00"}, "17:00"},
        {23, 24, true, 4, {"23:00", "23:30"}, "23:30"},
    };
    chooseLines({1, 5});
    for (const auto& c : cases) {
        sel().HourMin = c.from;
        sel().HourMax = c.to;
        sel().halfHourSlots = c.half;
        lines->InitLineColumns();
        lines->FillSlotRows();
        // There is one row per slot plus two leading rows: 24 hours give 24 + 2 = 26, 48 half
        // hours give 50, 8 to 18 gives 12, and 23 to 24 in half hours gives 2 + 2 = 4.
        EXPECT_EQ(lines->Grille().Rows(), c.rows) << c.from << "-" << c.to;
        // column(0, 2) reads the labels from row 2, the first slot row.
        EXPECT_EQ(column(0, 2).mid(0, c.firstLabels.size()), c.firstLabels) << c.from << "-" << c.to;
        EXPECT_EQ(column(0).last(), c.lastLabel) << c.from << "-" << c.to;
    }
    // The grid has one label column plus one column per chosen line, each headed by its line
    // number in two digits.
    EXPECT_EQ(lines->Grille().Cols(), 3);
    EXPECT_EQ(lines->Grille().TextMatrix(0, 0), "Voies");
    EXPECT_EQ(lines->Grille().TextMatrix(0, 1), "01");
    EXPECT_EQ(lines->Grille().TextMatrix(0, 2), "05");
}

TEST_F(OccupationGrid, ADaysCellsAreItsBusyCountsPerSlotWithTheirTotal)
{
    // Line 1 busy all day; line 3 at h % 7 in each minute of half hour h.
    sel().Choix_Jour = {addDay(21, echBytes([](int m, int k) {
        return k == 0 ? 6 : k == 2 ? (m / 30) % 7 : 0;
    }))};
    chooseLines({1, 3, 32});
    auto compute = [&](int from, int to, bool half) {
        sel().HourMin = from;
        sel().HourMax = to;
        sel().halfHourSlots = half;
        lines->InitLineColumns();
        lines->FillSlotRows();
        lines->ClearOccupationSums();
        lines->LoadOccupationSums(0);
        lines->FillDayOccupationGrid();
    };

    compute(0, 24, false);
    EXPECT_EQ(column(1, 2), QStringList(24, "360"));
    EXPECT_EQ(lines->Grille().TextMatrix(1, 1), "8640");
    EXPECT_EQ(lines->Grille().TextMatrix(1, 3), "0");

    compute(8, 18, false);
    // Rows 2 to 11 hold the slots 8:00 to 17:00.
    ASSERT_EQ(lines->Grille().TextMatrix(11, 0), "17:00");
    // Half hours 34 and 35: 30 × 6 + 30 × 0.
    EXPECT_EQ(lines->Grille().TextMatrix(11, 2), "180");
    qint64 total = 0;
    for (int h = 16; h < 36; ++h)
        total += 30 * (h % 7);
    EXPECT_EQ(lines->Grille().TextMatrix(1, 2), QString::number(total));
    EXPECT_EQ(lines->Grille().TextMatrix(1, 1), "3600");

    // Half-hour slots spread the same counts over twice as many rows, 2 to 21, and the total stays
    // the same.
    compute(8, 18, true);
    ASSERT_EQ(lines->Grille().TextMatrix(21, 0), "17:30");
    EXPECT_EQ(lines->Grille().TextMatrix(20, 2), "180"); // half hour 34
    EXPECT_EQ(lines->Grille().TextMatrix(21, 2), "0");   // half hour 35
    EXPECT_EQ(lines->Grille().TextMatrix(1, 2), QString::number(total));
}

TEST_F(OccupationGrid, APeriodGivesOneRowPerDayAndLeavesTheLastDayLoaded)
{
    // Day 20: line 2 busy all day; day 21 missing; day 22: line 2 busy 8:00-8:30.
    sel().Choix_Jour = {addDay(20, echBytes(busy(1, 6))), addDay(21), addDay(22, echBytes(busy(1, 6, at(8, 0), at(8, 30))))};
    chooseLines({2, 4});
    sel().dayMode = LinesSelection::Period;
    sel().HourMin = 8;
    sel().HourMax = 18;
    RecordedProgress progress;
    lines->setProgress(&progress);
    lines->InitLineColumns();
    lines->FillDayRows();
    lines->FillPeriodOccupationGrid();

    EXPECT_EQ(column(0, 2), QStringList({"20/05/2024", "21/05/2024", "22/05/2024"}));
    // Row 1 is the sum over the days: 3600 for day 20's ten hours at 6, 0 for the missing day and
    // 180 for day 22's half hour, 3780 in all.
    EXPECT_EQ(column(1, 1), QStringList({"3780", "3600", "0", "180"}));
    EXPECT_EQ(column(2, 1), QStringList({"0", "0", "0", "0"}));
    // The window opens with 2 for these three days. It then gets each day's name followed by a
    // step, and closes once.
    EXPECT_EQ(progress.events, QStringList({"open 2", sel().Choix_Jour[0], "step", sel().Choix_Jour[1], "step",
                                            sel().Choix_Jour[2], "step", "close"}));
    EXPECT_EQ(lines->OccupationSums()[1].HalfHourSums[16], 180);
    // Entry 1 still holds day 22's sums: 180 in half hour 16 (8:00-8:30) and 0 in half hour 30
    // (15:00-15:30), where day 20 held 180.
    EXPECT_EQ(lines->OccupationSums()[1].HalfHourSums[30], 0) << "the last day's sums, not the first's";
}
