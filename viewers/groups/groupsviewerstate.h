#pragma once
// The state the groups viewer's window (FstatGrpHVO) keeps for its loaders
// and charts, as one value: the chart choices, the library's request and
// slots, the period positions, the axis title and the last day file, and
// what the loaders read from the rest of the window and the program (the
// chosen days, the day table, the day-file folder, the closure option, the
// width of the grids, the captions of the chart options).

#include "platform/zun32.h"
#include "support/dayindex.h"
#include "support/mdllangues.h"

#include <QString>
#include <QStringList>

#include <array>

// The captions of the chart options, which the grid headers set and the
// chart titles read.
struct GroupsOptionCaptions {
    std::array<QString, 9> Option_valeur; // counts columns 1 to 9
    std::array<QString, 9> Option_duree;  // durations columns 1 to 9
    std::array<QString, 5> Option_visu;   // the views 0 to 4

    bool operator==(const GroupsOptionCaptions&) const = default;
};

namespace GroupsView {
// Values of ViewIndex.
enum : int { CountsColumn = 0, IncomingSynthesis = 1, ServedByWait = 2, Hidden = 3, DurationsColumn = 4 };
// Values of ChartKind: the index of the chart-type option.
enum : int { FlatPie = 0, Pie3D = 1, FlatBars = 2, Bars3D = 3 };
inline bool isPie(int chartKind)
{
    return chartKind == FlatPie || chartKind == Pie3D;
}
} // namespace GroupsView

struct GroupsViewerState {
    static constexpr int designGridWidth = 9375; // twips

    qint16 ChartItem = 0; // 1 to 9: the counts or durations column charted
    qint16 ViewIndex = 0; // GroupsView values
    qint16 ChartKind = 0; // GroupsView values
    std::array<LineStatRecord, StatSlots::count> SlotTable{};
    StatRequest request{}; // the window's request to the library
    qint16 PeriodToPos = 0;
    qint16 PeriodFromPos = 0;
    QString AxisTitle;   // bottom title of the charts
    QString DayFilePath; // local path of the day file last read

    // Read from the rest of the window and from the program.
    QStringList Choix_Jour;      // the chosen days, long date labels, in list order
    bool dayView = true;         // the one-day option is chosen (else a period or a month)
    DayTable days;               // the available days (DayIndex)
    LanguageFile language;       // the program's language file (grid headers)
    QString dayFileFolder;       // the folder of the local day files (liste_File)
    bool remoteMode = false;     // the day files come from the statistics server
    QString ClosureOption;       // config.ini [STAT] "Appel_Fermeture"
    int gridWidth = designGridWidth; // width of Grille(0), twips
    QString SecondsUnitText;     // [Commun] "Secondes"
    GroupsOptionCaptions captions;
};
