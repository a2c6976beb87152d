#pragma once
// The five result grids of the agents viewer (Grille(0) to Grille(4)):
// their headings, widths and rows, the day list of a chosen month, the
// group setting keys, and the installation's qualification-code table that
// heads the qualification grids. The window shows the grids; everything it
// shows in them is laid out here.
//
// Every grid: row 0 the headings, row 1 the total row, rows from 2 one time
// slot each (one day) or one chosen day each (a period); column 0 the row
// labels.

#include "platform/gridmodel.h"
#include "platform/zun32.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class DayTable;

// One entry of the qualification-code table: code −1 is an entry without a
// code; the label is 30 characters.
struct QualifCodeEntry {
    qint16 code = 0;
    QString label;

    bool operator==(const QualifCodeEntry&) const = default;
};
using QualifTable = std::array<QualifCodeEntry, 10>;

// Entry c holds code c and a label of 30 blanks until the installation's
// table is read.
QualifTable defaultQualifTable();

// A language text by section and key (GetUiText in the program).
using UiTextSource = std::function<QString(const QString& section, const QString& key)>;

namespace AgentGrid {
enum Index : int { Calls = 0, Durations = 1, QualifCalls = 2, QualifDurations = 3, QualifMeans = 4 };
inline constexpr int count = 5;
inline constexpr int headingRow = 0;
inline constexpr int totalRow = 1;
inline constexpr int firstDataRow = 2;
// Value columns: 8 counters, 9 durations, 10 qualification codes.
inline constexpr int callColumns = 8;
inline constexpr int durationColumns = 9;
inline constexpr int qualifColumns = 10;
int valueColumns(int grid);
} // namespace AgentGrid

class AgentGrids {
public:
    explicit AgentGrids(UiTextSource texts);
    ~AgentGrids();

    GridModel& grid(int index) { return *m_grids.at(index); }
    const GridModel& grid(int index) const { return *m_grids.at(index); }

    // Headings, total-row label, widths and the heading row's height of
    // Grille(0), Grille(1) and the three qualification grids, for grids
    // width twips wide.
    void SetCallHeaders(int width);
    void SetDurationHeaders(int width);
    void SetQualifHeaders(int width, const QualifTable& table);

    // The rows of a one-day view: one a slot of the request's hours (per
    // hour or per half hour), labelled with the slot's start time.
    void InitSlotRows(const StatRequest& request);
    // The rows of a period: one a chosen day, labelled with its short date
    // from days. A period is always read over the whole day: the request's
    // hours become 0 to 24.
    void InitDayRows(StatRequest& request, const QStringList& chosenDays, const DayTable& days);

    // How a cell is aligned: headings centred, values right, row labels left.
    static Qt::Alignment cellAlignment(int row, int col);

    // The captions of the value options (Option_valeur) and the duration
    // options (Option_durée): the headings of Grille(0) and Grille(1)'s
    // columns 1 on.
    QStringList valueCaptions() const;
    QStringList durationCaptions() const;

private:
    void setRowCount(int rows);

    UiTextSource m_texts;
    std::array<std::unique_ptr<GridModel>, AgentGrid::count> m_grids;
};

// The setting names of the eight group check boxes: "groupe1" to "groupe8".
QStringList InitGroupKeys();

