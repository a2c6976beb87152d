#pragma once
// The lost-calls list, GrilleAP: the calls of duration 0 of the first n
// chosen days on the ticked line boxes (whatever the criteria mode), within
// the hour range, one numbered row each in file order, inserted above the
// grid's last row; its header box TextAP1 tells the days, the hours and the
// line criteria.

#include "calldaytable.h"
#include "callsviewstate.h"

class GridModel;

class LostCallsList {
public:
    LostCallsList(CallDayTable& days, const CallsViewState& state, GridModel& grilleAP, CallsViewTexts& texts)
        : m_days(days), m_state(state), m_grid(grilleAP), m_texts(texts)
    {
    }

    void BuildLostCallsList(int dayCount);

private:
    CallDayTable& m_days;
    const CallsViewState& m_state;
    GridModel& m_grid;
    CallsViewTexts& m_texts;
};
