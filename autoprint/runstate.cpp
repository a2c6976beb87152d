/*
 * Gives the run's real "today": a TodayClock that reads the system's current date.
 */
#include "runstate.h"

namespace Imprelo {

TodayClock systemToday()
{
    return [] { return QDate::currentDate(); };
}

} // namespace Imprelo
