#pragma once
// What the lines viewer computes, without its window: from the choices the
// window's controls hold (LinesSelection) it loads the day sample files,
// fills the occupation grid Grille(0), draws the occupation chart Graph1 and
// the saturation chart Graph2 through the chart unit, and lists the
// saturation periods with their two criteria labels. The window copies its
// controls into selection() before a computation and shows the results.
//
// Busy counts are numbers of busy 10-second readings (a line busy a whole
// hour counts 360); rates are whole percentages from integer divisions that
// truncate, in the order each formula gives.
//
// The hours are taken as 0 <= HourMin < HourMax <= 24, which index the
// tables; the window reads any other stored range as the whole day.

#include "viewers/lines/linesamples.h"

#include "support/dayindex.h"
#include "support/mdllangues.h"

#include "platform/graphlib.h"
#include "platform/gridmodel.h"

#include <QString>
#include <QStringList>

#include <array>

// The choices of the window that the computations read.
struct LinesSelection {
    // The chosen days, long date labels as the computation's DayIndex holds them (Choix_Jour).
    QStringList Choix_Jour;
    // The lines of the computation, two digits each, ascending (List_voie).
    QStringList List_voie;
    // The ticked line boxes S_voie(0) to S_voie(31), which the saturation
    // chart reads as they are when it is drawn.
    std::array<bool, LineSamples::lineCount> S_voie{};

    int HourMin = 0;
    int HourMax = 24;
    bool halfHourSlots = false; // option_heure(0); false: one-hour slots, option_heure(1)
    enum DayMode { Daily = 0, Period = 1, Monthly = 2 };
    int dayMode = Daily;        // option_jour
    int ChartChoice = 2;        // 0 2D pie, 1 3D pie, 2 2D bars, 3 3D bars, 4 curve
    int HScroll1 = 24;          // the saturation chart's half hour, 0 to 46
    QString AxisTitle;          // the category-axis title of the occupation charts
    QString caption;            // the window's caption
    QString hourFrameCaption;   // SSFrame1
    QString linesFrameCaption;  // SSFrame4
};

class StatTransfer;

// Where a day's sample file is: the sample folder (the path of liste_File),
// fetched there first from the server's "voie/" folder in server mode.
struct LineSampleSource {
    QString sampleFolder;
    bool serverMode = false;
    StatTransfer* transfer = nullptr; // the viewer's transfer, which server mode fetches through

    // The local path of the day whose file key is key, brought up to date
    // from the server first in server mode; empty for an empty key.
    QString dayFile(const QString& key) const;
};

// The progress window of a period computation; the default shows nothing.
class PeriodProgress {
public:
    virtual ~PeriodProgress() = default;
    virtual void open(int /*steps*/) {}
    virtual void setLabel(const QString& /*text*/) {}
    virtual void step() {}
    virtual void close() {}
};

// FormatHourLabel of text after a leading "24" has become "00".
QString FormatHourLabel24(const QString& text);

class LinesComputation {
public:
    explicit LinesComputation(LineSampleSource source = {});

    LinesSelection& selection() { return m_sel; }
    const LinesSelection& selection() const { return m_sel; }
    void setSource(const LineSampleSource& source) { m_source = source; }
    // The days the viewer offers, filled while its window loads.
    DayTable& DayIndex() { return m_days; }
    const DayTable& DayIndex() const { return m_days; }
    // The language file the charts' titles come from.
    void setLanguage(const LanguageFile& language) { m_language = language; }
    // Not owned; nullptr: no progress shown.
    void setProgress(PeriodProgress* progress) { m_progress = progress; }

    // ---- day files and tables ----------------------------------------------
    void ClearOccupationSums() { m_tables.ClearOccupationSums(); }
    // day: a position in Choix_Jour.
    void LoadOccupationSums(int day);
    void LoadMinuteSamples(int day);
    const OccupationSumsTable& OccupationSums() const { return m_tables.OccupationSums(); }
    const MinuteSamplesTable& MinuteSamples() const { return m_tables.MinuteSamples(); }

    // ---- grid and day lists ---------------------------------------------------
    void InitLineColumns();
    void FillSlotRows();
    void FillDayRows();
    // The chosen day's rows, after ClearOccupationSums and LoadOccupationSums(0).
    void FillDayOccupationGrid();
    // Loads each chosen day into its row (after InitLineColumns and FillDayRows).
    void FillPeriodOccupationGrid();
    GridModel& Grille() { return m_grid; }

    // ---- charts ---------------------------------------------------------------
    void DrawDayOccupationChart() { drawOccupation(false, Graph::StackedBars); }
    void DrawDayOccupationCurve() { drawOccupation(false, Graph::PercentPie); }
    void DrawPeriodOccupationChart() { drawOccupation(true, Graph::StackedBars); }
    void DrawPeriodOccupationCurve() { drawOccupation(true, Graph::PercentPie); }
    void DrawCallsPerLinePie();
    void DrawSaturationChart();
    GraphModel& Graph1() { return m_graph1; }
    GraphModel& Graph2() { return m_graph2; }
    QString lblTitre() const { return m_lblTitre; }
    QString lblTitre2() const { return m_lblTitre2; }
    QString LabelScroll() const { return m_labelScroll; }

    // ---- saturation periods ---------------------------------------------------
    void FindSaturationPeriods();
    const QStringList& List_Sat() const { return m_listSat; }
    QString Label3(int index) const { return m_label3.at(std::size_t(index)); }

private:
    void drawOccupation(bool period, int style);
    QString dayPath(int day) const;
    // The line index of List_voie's item (0 to 31), or -1.
    int lineIndex(int item) const;

    LinesSelection m_sel;
    LineSampleSource m_source;
    DayTable m_days;
    LanguageFile m_language;
    PeriodProgress* m_progress = nullptr;
    LineSampleTables m_tables;
    GridModel m_grid;
    GraphModel m_graph1;
    GraphModel m_graph2;
    QString m_lblTitre;
    QString m_lblTitre2;
    QString m_labelScroll;
    QStringList m_listSat;
    std::array<QString, 2> m_label3;
};

// n written with at least two digits ("08").
QString TwoDigits(qint64 n);

// VB's Val of the texts the grid holds: the number at the start (blanks,
// a sign, digits), 0 when there is none; "08:00" reads 8.
qint64 LeadingNumber(const QString& text);
