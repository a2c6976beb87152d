#pragma once
// The statistics library's request for a whole day in hourly slots with
// every group selected, as the tests and the benchmark read generated days.

#include "platform/zun32.h"

inline StatRequest wholeDayRequest(int agent, int continued = 0)
{
    StatRequest r{};
    r.AgentNum = agent;
    r.Group1 = r.Group2 = r.Group3 = r.Group4 = r.Group5 = r.Group6 = r.Group7 = r.Group8 = 1;
    r.ByHour = 1;
    r.HourFrom = 0;
    r.HourTo = 24;
    r.Continued = continued;
    return r;
}
