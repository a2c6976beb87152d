// The saturation periods: runs of minutes in which every chosen line was
// busy at five readings or more, day by day, with the two criteria labels.

#include "linesfixture.h"

using namespace LinesTest;

namespace {

using SaturationPeriods = LinesFixture;

// Line indexes busy at a value over minute ranges: {k, v, from, to}.
struct Busy {
    // k is the zero-based line index, v the value held, and from and to a half-open minute range.
    int k, v, from, to;
};
// Each minute reads the first span that covers it for that line, and 0 when none does.
DayShape shapeOf(const QList<Busy>& spans)
{
    return [spans](int m, int k) {
        for (const Busy& b : spans)
            if (b.k == k && m >= b.from && m < b.to)
                return b.v;
        return 0;
    };
}

} // namespace

TEST_F(SaturationPeriods, RunsAreMinutesWhenEveryChosenLineIsSaturated)
{
    // A minute counts only when every chosen line holds 5 or more. So 6 then 4 ends the run at
    // 10:15, and lines at 6 and 4 together never form a run. A run still open at the range's end
    // closes at its end hour, 18:00 or 24:00.
    const struct {
        const char* what;
        QList<Busy> day;
        QList<int> lines;
        int from, to;
        QStringList runs;
    } cases[] = {
        {"one line at 6 then 4", {{0, 6, at(10, 0), at(10, 15)}, {0, 4, at(10, 15), at(10, 16)}}, {1}, 8, 18,
         {"1 - \t10:00 - 10:15"}},
        {"two lines at 6 and 4", {{0, 6, 0, 1440}, {1, 4, 0, 1440}}, {1, 2}, 8, 18, {}},
        {"5 counts, 4 does not", {{0, 5, at(9, 0), at(9, 2)}, {0, 4, at(9, 5), at(9, 7)}}, {1}, 8, 18,
         {"1 - \t09:00 - 09:02"}},
        {"one unsaturated minute between", {{0, 6, at(11, 0), at(11, 5)}, {0, 6, at(11, 6), at(11, 10)}}, {1}, 8, 18,
         {"1 - \t11:00 - 11:05", "2 - \t11:06 - 11:10"}},
        {"two lines saturated together",
         {{4, 6, at(14, 0), at(14, 20)}, {9, 5, at(14, 10), at(14, 30)}}, {5, 10}, 8, 18, {"1 - \t14:10 - 14:20"}},
        {"ending at 12:59", {{0, 6, at(12, 30), at(13, 0)}}, {1}, 8, 18, {"1 - \t12:30 - 13:00"}},
        {"outside the range", {{0, 6, at(7, 0), at(8, 0)}, {0, 6, at(18, 0), at(19, 0)}}, {1}, 8, 18, {}},
        {"open at the range's end", {{0, 6, at(17, 50), at(19, 0)}}, {1}, 8, 18, {"1 - \t17:50 - 18:00"}},
        {"open at the day's end", {{0, 6, at(23, 50), 1440}}, {1}, 0, 24, {"1 - \t23:50 - 24:00"}},
        {"saturated from the range's start", {{0, 6, 0, at(0, 3)}}, {1}, 0, 24, {"1 - \t00:00 - 00:03"}},
        {"no chosen line", {{0, 6, 0, 1440}}, {}, 8, 18, {}},
    };
    for (const auto& c : cases) {
        // Every case adds its own day 21, so the day table is emptied first.
        lines->DayIndex() = DayTable();
        sel().Choix_Jour = {addDay(21, echBytes(shapeOf(c.day)))};
        chooseLines(c.lines);
        sel().HourMin = c.from;
        sel().HourMax = c.to;
        lines->FindSaturationPeriods();
        // The list holds the day's name, then its runs numbered from 1 with the end minute
        // exclusive, then one " " line that closes the day's block.
        EXPECT_EQ(lines->List_Sat(), QStringList() << sel().Choix_Jour[0] << c.runs << " ") << c.what;
    }
}

TEST_F(SaturationPeriods, TheLabelsNameTheRangeAndTheLines)
{
    sel().hourFrameCaption = "Plage horaire";
    sel().linesFrameCaption = "Voies";
    chooseLines({1, 2, 10});
    lines->FindSaturationPeriods();
    // With the default 0-24 range the label ends one minute before HourMax, at 23:59.
    EXPECT_EQ(lines->Label3(0), "Plage horaire : 00:00 - 23:59");
    // Line numbers are unpadded and joined with ", ".
    EXPECT_EQ(lines->Label3(1), "Voies : 1, 2, 10");
    // With no chosen day, not even the closing " " line is written.
    EXPECT_TRUE(lines->List_Sat().isEmpty()) << "no chosen day";

    sel().HourMin = 8;
    sel().HourMax = 18;
    regional = std::make_unique<Regional::Override>(RegionalFormats{QLocale::c(), QStringLiteral("h:mm:ss AP")});
    lines->FindSaturationPeriods();
    // In a 12-hour format the range 8-18 reads 8:00 AM to 5:59 PM.
    EXPECT_EQ(lines->Label3(0), "Plage horaire : 8:00 AM - 5:59 PM");
}

TEST_F(SaturationPeriods, EachDayIsABlockOfItsOwn)
{
    chooseLines({3});
    sel().HourMin = 8;
    sel().HourMax = 18;
    // Day 20 saturated twice, the second run open at the range's end; day 21
    // missing; day 22 free until 8:01.
    sel().Choix_Jour = {addDay(20, echBytes(shapeOf({{2, 6, at(9, 0), at(9, 30)}, {2, 6, at(17, 0), 1440}}))),
                        addDay(21), addDay(22, echBytes(shapeOf({{2, 6, at(8, 1), at(8, 2)}})))};
    lines->FindSaturationPeriods();
    // Day 20's run still open at 18:00 closes there; the missing day 21 gets only its name and the
    // closing line.
    EXPECT_EQ(lines->List_Sat(),
              QStringList({sel().Choix_Jour[0], "1 - \t09:00 - 09:30", "2 - \t17:00 - 18:00", " ",
                           sel().Choix_Jour[1], " ", sel().Choix_Jour[2], "1 - \t08:01 - 08:02", " "}));

    // Computed again, the list is built afresh.
    lines->FindSaturationPeriods();
    // A second call gives the same nine lines, not eighteen.
    EXPECT_EQ(lines->List_Sat().size(), 9);
}
