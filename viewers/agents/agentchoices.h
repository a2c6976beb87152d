#pragma once
// The agents viewer's saved choices (section "Agents" of the statistics
// settings) as its load reads them, and the request fields and status texts
// its selection handlers derive from them.

#include "platform/zun32.h"

#include <QString>

namespace AgentChoices {

// The settings section of the agents viewer.
QString section();

// A saved whole number; defaultValue when the key is missing or its text is
// no whole number.
int storedNumber(const QString& key, int defaultValue);
// "Index_agent": the position in liste_agents, 0 (all agents) unless it is 0 to 32.
int storedAgentIndex();
// "Periode_24H" 1: the whole day.
bool storedWholeDay();
// "ParHeure" 1: half-hour slots (in this viewer only).
bool storedHalfHours();

// The request's field of group g (1 to 8).
qint32& groupField(StatRequest& request, int group);
qint32 groupField(const StatRequest& request, int group);
// Status panel 7: the group label, then "1 " … "7 " and "8" for each group
// whose field is not 0.
QString groupStatus(const QString& groupLabel, const StatRequest& request);
// AgentNum of a liste_agents position: 99 for entry 0 (all agents).
qint32 agentNumber(int position);

} // namespace AgentChoices
