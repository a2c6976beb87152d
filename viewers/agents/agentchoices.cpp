/*
 * Reads the agents viewer's saved choices from the statistics settings and replaces any
 * out-of-range or missing value with a default. It maps group numbers onto the request's eight
 * group fields through a pointer-to-member table.
 */
#include "agentchoices.h"

#include "viewers/kit/hourrange.h"

#include "statmanager/common/statconfig.h"

#include "platform/registrysettings.h"

#include <algorithm>

namespace AgentChoices {

namespace {

constexpr int kAgentEntries = 33;

// Group g uses entry g - 1. groupField clamps g first, so 0 reads Group1 and 9 reads Group8.
constexpr int32_t StatRequest::*kGroupFields[8] = {&StatRequest::Group1, &StatRequest::Group2, &StatRequest::Group3,
                                                   &StatRequest::Group4, &StatRequest::Group5, &StatRequest::Group6,
                                                   &StatRequest::Group7, &StatRequest::Group8};

} // namespace

QString section()
{
    return QStringLiteral("Agents");
}

int storedNumber(const QString& key, int defaultValue)
{
    const QString text = SettingsStore::GetSetting(ViewerKit::statisticsSettings, section(), key, QString());
    return StatConfig::numberOr(text, defaultValue);
}

int storedAgentIndex()
{
    const int index = storedNumber(QStringLiteral("Index_agent"), 0);
    return index >= 0 && index < kAgentEntries ? index : 0;
}

bool storedWholeDay()
{
    // A missing key counts as 1, which means the whole day.
    return storedNumber(QStringLiteral("Periode_24H"), 1) == 1;
}

bool storedHalfHours()
{
    return storedNumber(QStringLiteral("ParHeure"), 1) == 1;
}

qint32& groupField(StatRequest& request, int group)
{
    return request.*kGroupFields[std::clamp(group, 1, 8) - 1];
}

qint32 groupField(const StatRequest& request, int group)
{
    return request.*kGroupFields[std::clamp(group, 1, 8) - 1];
}

// Groups 1 to 7 each add a trailing space and group 8 adds none. With groups 2 and 8 set, the text
// is the label followed by "2 8".
QString groupStatus(const QString& groupLabel, const StatRequest& request)
{
    QString text = groupLabel;
    for (int g = 1; g <= 7; ++g)
        if (groupField(request, g) != 0)
            text += QString::number(g) + QLatin1Char(' ');
    if (request.Group8 != 0)
        text += QLatin1Char('8');
    return text;
}

qint32 agentNumber(int position)
{
    return position == 0 ? 99 : position;
}

} // namespace AgentChoices
