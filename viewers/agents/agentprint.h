#pragma once
// The agents viewer's printed criteria block: the chosen groups, agent,
// hours and days under a printed chart or grid, and for the tables and
// charts per qualification code the legend of the ten codes. It prints on
// the current printer from the print position down, going on to a new page
// at (x, y) whenever it comes within 800 of the printable bottom.

#include "viewers/agents/agentgrids.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// What the block prints, as the window shows it.
struct AgentCriteria {
    QString groups;       // status panel 7
    QString agentLabel;   // the agent label of the start-up
    QString agent;        // status panel 6
    QString hourFrame;    // the hour-range frame's caption (SSFrame1)
    QString hourFrom;     // Lheure(0)
    QString hourTo;       // Lheure(1)
    QString periodOption; // the caption of option_jour(1)
    QStringList days;     // Choix_Jour
    QString legendTitle;  // [Stat] T27
    QualifTable table;
};

// The print kinds: 0 and 99 the chart, 1 to 5 the grids.
namespace AgentPrintKind {
inline constexpr std::int16_t Chart = 0;
inline constexpr std::int16_t QualifChart = 99;
// Kinds 2, 4, 5 and 99 print the legend.
bool hasLegend(std::int16_t kind);
} // namespace AgentPrintKind

// The page check of the block: within 800 of the bottom.
inline constexpr int kAgentPageMargin = 800;

void PrintAgentCriteriaHeader(const AgentCriteria& criteria, std::int16_t x, std::int16_t y, std::int16_t kind);
