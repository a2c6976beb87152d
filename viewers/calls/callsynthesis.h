#pragma once
// The calls viewer's synthesis table, Grille: per chosen line or application
// the number of calls, those lasting at most T1 and at least T2, and their
// total, mean, longest and shortest durations, with a total row, for the
// first chosen day (BuildDaySynthesis) or summed over every chosen day
// (BuildPeriodSynthesis). Row 0 holds the headers, row 1 the totals, data
// rows follow from row 2; the header box Text1 tells the day or days, the
// hours, the criteria and the thresholds.

#include "calldaytable.h"
#include "callsviewstate.h"

#include <span>

class GridModel;
class LoadProgress;
struct LanguageFile;

class CallSynthesis {
public:
    // language: the viewer's language file (the grid's corner text);
    // progress may be null (nothing shown).
    CallSynthesis(CallDayTable& days, const CallsViewState& state, GridModel& grille, CallsViewTexts& texts,
                  const LanguageFile& language, LoadProgress* progress = nullptr)
        : m_days(days), m_state(state), m_grille(grille), m_texts(texts), m_language(language), m_progress(progress)
    {
    }

    void BuildDaySynthesis();
    // Reads each chosen day once, whatever the number of lines or
    // applications; the progress still moves line by line and day by day.
    void BuildPeriodSynthesis();

private:
    CallDayTable& m_days;
    const CallsViewState& m_state;
    GridModel& m_grille;
    CallsViewTexts& m_texts;
    const LanguageFile& m_language;
    LoadProgress* m_progress;
};

// The calls at most T1 (when T1 > 0) and at least T2 (when T2 > 0) among
// durations in ascending order.
void CountByThresholds(std::span<const qint32> durations, int T1, int T2, qint64& shortCount, qint64& longCount);
