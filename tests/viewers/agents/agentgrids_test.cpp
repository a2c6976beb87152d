/*
 * Checks how AgentGrids lays out its grids: heading texts, column widths and alignment for a given
 * width, the slot rows an hour range and slot size give, the day rows of a chosen period, and the
 * group keys. Passing keyText as the text source makes each heading read as its own "section.key",
 * so the asserts show which text lands in which cell. Each case builds fresh grids. Row 0 holds
 * the headings and row 1 the total, labelled "Stat.L23". The slot or day rows follow, which is why
 * every row count is the label count plus 2.
 */
#include "viewers/agents/agentgrids.h"

#include "agentfixture.h"

#include <gtest/gtest.h>

namespace {

// The width the grids are laid out for; a second case 5 units wider shows how each column width
// follows it.
constexpr int designWidth = 9375;

// Reads the labels of the data rows only, skipping the heading row and the total row, so an empty
// period yields an empty list.
QStringList column0(const GridModel& g)
{
    QStringList labels;
    for (int r = AgentGrid::firstDataRow; r < g.Rows(); ++r)
        labels << g.TextMatrix(r, 0);
    return labels;
}

TEST(AgentGridHeadings, HeadingsTotalLabelsAndWidths)
{
    // Expected widths for one grid width: each call column, each duration column, each value
    // column of a qualification grid, and that grid's wider first column.
    const struct {
        int width, calls, durations, qualif, qualifFirst;
    } cases[] = {
        {designWidth, 997, 892, 801, 881}, // 9375 \ 10 − 44.5 = 892.5 goes to the even 892
        {9380, 998, 894, 802, 882},        // 893.5 goes to 894
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        AgentGrids grids(keyText);
        QualifTable table = defaultQualifTable();
        // Entry index i shows in column i + 1: this entry, with no code, reads "(N3)" in column 3,
        // and the next one shows its own code 417 in column 4.
        table[2].code = -1;
        table[3].code = 417;
        grids.SetCallHeaders(c.width);
        grids.SetDurationHeaders(c.width);
        grids.SetQualifHeaders(c.width, table);

        const GridModel& calls = grids.grid(AgentGrid::Calls);
        ASSERT_EQ(calls.Cols(), 9);
        for (int col = 0; col < 9; ++col)
            EXPECT_EQ(calls.ColWidth(col), c.calls);
        EXPECT_EQ(calls.TextMatrix(0, 1), "Stat_agt.E0");
        EXPECT_EQ(calls.TextMatrix(0, 8), "Stat_agt.E7");

        const GridModel& durations = grids.grid(AgentGrid::Durations);
        ASSERT_EQ(durations.Cols(), 10);
        for (int col = 0; col < 10; ++col)
            EXPECT_EQ(durations.ColWidth(col), c.durations);
        EXPECT_EQ(durations.TextMatrix(0, 0), "Stat_agt.E8");
        EXPECT_EQ(durations.TextMatrix(0, 1), "Stat_agt.E9");
        EXPECT_EQ(durations.TextMatrix(0, 8), "Stat_agt.E16");
        EXPECT_EQ(durations.TextMatrix(0, 9), "Stat_agt.E20");

        // Corner cells of the three qualification grids, counted from QualifCalls: the first grid
        // has no corner text.
        const QString corners[] = {QString(), "Stat.T33", "Stat.T34"};
        for (int q = 0; q < 3; ++q) {
            const GridModel& g = grids.grid(AgentGrid::QualifCalls + q);
            ASSERT_EQ(g.Cols(), 11);
            EXPECT_EQ(g.ColWidth(0), c.qualifFirst);
            for (int col = 1; col < 11; ++col)
                EXPECT_EQ(g.ColWidth(col), c.qualif);
            EXPECT_EQ(g.TextMatrix(0, 0), corners[q]);
            EXPECT_EQ(g.TextMatrix(0, 1), "Stat.T31    1");
            EXPECT_EQ(g.TextMatrix(0, 3), "Stat.T31  (N3)");
            EXPECT_EQ(g.TextMatrix(0, 4), "Stat.T31    417");
            EXPECT_EQ(g.TextMatrix(0, 10), "Stat.T31    10");
        }
        // Every grid has the same total row label, and a heading row three times as tall as the
        // total row.
        for (int g = 0; g < AgentGrid::count; ++g) {
            EXPECT_EQ(grids.grid(g).TextMatrix(1, 0), "Stat.L23");
            EXPECT_EQ(grids.grid(g).RowHeight(0), 3 * grids.grid(g).RowHeight(1));
        }
        EXPECT_EQ(grids.valueCaptions().first(), "Stat_agt.E0");
        EXPECT_EQ(grids.durationCaptions().last(), "Stat_agt.E20");

        // As the grids show them: headings centred, values to the right
        // (durations too, which are no numbers), row labels to the left.
        const auto alignment = [&](int g, int row, int col) {
            GridModel& model = grids.grid(g);
            return model.data(model.index(row, col), Qt::TextAlignmentRole).value<Qt::Alignment>();
        };
        // A duration text is put in a value cell, so the alignment checked below is that of text
        // that is not a number.
        grids.grid(AgentGrid::Durations).setTextMatrix(1, 4, "12:00:05");
        grids.grid(AgentGrid::QualifMeans).setTextMatrix(1, 10, "00:01:40");
        for (int g = 0; g < AgentGrid::count; ++g) {
            SCOPED_TRACE(g);
            // Headings are centred over column 0 and over every value column up to
            // valueColumns(g).
            for (int col = 0; col <= AgentGrid::valueColumns(g); ++col)
                EXPECT_EQ(alignment(g, 0, col) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            EXPECT_EQ(alignment(g, 1, 0) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        }
        EXPECT_EQ(alignment(AgentGrid::Durations, 1, 4) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        EXPECT_EQ(alignment(AgentGrid::QualifMeans, 1, 10) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }
}

TEST(AgentGridRows, SlotRowsFollowTheHourRangeAndSlotSize)
{
    FrenchFormats french;
    const struct {
        int byHour, from, to;
        QStringList labels;
    } cases[] = {
        {0, 8, 12, {"08:00", "08:30", "09:00", "09:30", "10:00", "10:30", "11:00", "11:30"}},
        {1, 8, 12, {"08:00", "09:00", "10:00", "11:00"}},
        {1, 23, 24, {"23:00"}},
        {1, 0, 24, {"00:00", "01:00", "02:00", "03:00", "04:00", "05:00", "06:00", "07:00", "08:00", "09:00",
                    "10:00", "11:00", "12:00", "13:00", "14:00", "15:00", "16:00", "17:00", "18:00", "19:00",
                    "20:00", "21:00", "22:00", "23:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.labels.first().toStdString());
        AgentGrids grids(keyText);
        grids.SetCallHeaders(designWidth);
        // Value-initialised, so every field the case does not set is zero.
        StatRequest request{};
        request.ByHour = c.byHour;
        request.HourFrom = c.from;
        request.HourTo = c.to;
        grids.InitSlotRows(request);
        for (int g = 0; g < AgentGrid::count; ++g) {
            // One row per slot, plus the heading row and the total row: 8 half hours from 8 to 12
            // give 10 rows, and the single hour 23 to 24 gives 3.
            EXPECT_EQ(grids.grid(g).Rows(), c.labels.size() + 2);
            EXPECT_EQ(column0(grids.grid(g)), c.labels);
        }
        EXPECT_EQ(grids.grid(AgentGrid::Calls).TextMatrix(1, 0), "Stat.L23");
    }

    // A whole day by half hours: 48 slot rows, the last 23:30.
    AgentGrids grids(keyText);
    // HourFrom stays 0 from the value-initialisation, so 0 to 24 by half hours gives 48 slots, 50
    // rows, and row 49 labelled 23:30.
    StatRequest request{};
    request.ByHour = 0;
    request.HourTo = 24;
    grids.InitSlotRows(request);
    EXPECT_EQ(grids.grid(AgentGrid::QualifMeans).Rows(), 50);
    EXPECT_EQ(grids.grid(AgentGrid::QualifMeans).TextMatrix(49, 0), "23:30");
}

TEST(AgentGridRows, DayRowsOfAPeriod)
{
    DayFolder folder;
    // list only enters the day in the day table and writes no file; the long label it returns is
    // what a user chooses.
    const QString first = folder.list(QDate(2024, 3, 30));
    const QString second = folder.list(QDate(2024, 4, 2));

    const struct {
        QStringList chosen;
        QStringList labels;
    } cases[] = {
        {{}, {}},
        {{second}, {"02/04/2024"}},
        {{first, second}, {"30/03/2024", "02/04/2024"}},
    };
    for (const auto& c : cases) {
        AgentGrids grids(keyText);
        StatRequest request{};
        request.HourFrom = 8;
        request.HourTo = 18;
        // The request is changed in place: a period always reads whole days, so the 8 to 18 range
        // becomes 0 to 24.
        grids.InitDayRows(request, c.chosen, folder.days());
        EXPECT_EQ(request.HourFrom, 0);
        EXPECT_EQ(request.HourTo, 24);
        for (int g = 0; g < AgentGrid::count; ++g) {
            EXPECT_EQ(grids.grid(g).Rows(), c.chosen.size() + 2); // an empty list: headings and total row
            // Day rows take the short "dd/MM/yyyy" labels, in the order the days were chosen.
            EXPECT_EQ(column0(grids.grid(g)), c.labels);
        }
    }
}

TEST(AgentGridLists, GroupKeys)
{
    EXPECT_EQ(InitGroupKeys(),
              QStringList({"groupe1", "groupe2", "groupe3", "groupe4", "groupe5", "groupe6", "groupe7", "groupe8"}));
}

} // namespace
