#pragma once
// Group statistics loading: lays out the groups viewer's three grids and
// fills them from the day statistics files through the statistics library
// (stat_line8), for one day (a row per time slot) or for the chosen days of a
// period (a row per day). Row 0 holds the headers, row 1 the totals.
//
// Counts are written as their digits, percentages as the whole percentage
// and "%", durations as SecondsToHms texts. Every division is a whole-number
// division truncated toward zero; a percentage's product is taken in 64 bits.
//
// Decided here:
// - a day-view slot whose base is 0 or less shows an empty percentage cell
//   even where its count is above 0, and the load goes on;
// - ClosureOption deducts the closed calls only when its text, blanks aside,
//   reads wholly as the number 1 ("1", "01", "1.0"); any other text does not;
// - the loaders take only hours 0 <= HourFrom < HourTo <= 24, since these
//   hours index the 50 slots: any other range in the request is read, and
//   left in the request, as the whole day 0 to 24.

#include "viewers/groups/groupswindowmodel.h"

#include <QString>
#include <QStringList>

#include <functional>

class GroupStatsLoader {
public:
    // Brings remote day file remoteFile ("acd_stat/yyyy_mm_dd.sta") into
    // localPath when the viewer works on the statistics server.
    using Fetch = std::function<void(const QString& remoteFile, const QString& localPath)>;

    // fetch: the viewer transfer's dayFileFetch in remote mode; none: a
    // remote day is read from its local copy as it is.
    explicit GroupStatsLoader(GroupsWindowModel& window, Fetch fetch = {});

    // Column layout and headers of a counts grid (Grille(0) or Grille(1));
    // the captions of the value options and of views 1 and 2.
    void SetCountHeaders(GridModel& grid);
    // The same for Grille(2); the captions of the duration options.
    void SetDurationHeaders();
    // A load reads the request and the chosen days (long date labels, in
    // list order) it is given, never the window's own as they change, and
    // leaves in request the hours and continuation flag it read with.
    // Rows and time labels of the three grids for the day view.
    void InitSlotRows(StatRequest& request);
    // The whole day in the request; rows and day labels for the period view.
    void InitDayRows(StatRequest& request, const QStringList& days);
    // The three grids for the first chosen day.
    void LoadDay(StatRequest& request, const QStringList& days);
    // The three grids for every chosen day, with the progress window.
    void LoadPeriod(StatRequest& request, const QStringList& days);

    // The width of every grid column: (width of Grille(0) \ 10) - 44.5,
    // rounded half to even.
    static int columnWidth(int gridWidth);
    // ClosureOption deducts the closed calls from the day view's base.
    static bool deductsClosedCalls(const QString& closureOption);

private:
    void layOut(GridModel& grid, const char* const keys[9]);
    static void keepHoursInRange(StatRequest& request);
    static int firstSlot(const StatRequest& request);
    // Reads the chosen day's file into SlotTable.
    void readDay(const QString& longLabel, StatRequest& request, int continued);
    void writeDayTotals(int row, const LineStatRecord& slot);

    GroupsWindowModel& m_window;
    Fetch m_fetch;
};
