#pragma once
// The job text: what the scheduler passes to the print program for one "Job"
// value, and how the print program reads it. For the agent job of server A
//   G:True,False,False,False,False,False,False,False P:1 Ag:05 Agt$IP$A
// and for a group job in local mode
//   G:True,True,False,False,False,False,False,False P:2 Grp$IP$

#include "statmanager/common/autoprintstore.h"

#include <QString>

#include <array>
#include <optional>

namespace AutoPrint {

// The job text of one "Job" value: the data after its first "[", leading
// blanks removed, then the value's name from its first "$IP$" on. None when
// the data holds no "[" or the name no "$IP$".
std::optional<QString> jobText(const QString& name, const QString& data);

// A job text as the print program reads it.
struct PrintRequest {
    Kind kind = Kind::Groups;
    QString server;                 // after the first "$IP$"; "" in local mode
    std::array<int, 8> groups{};    // Group1 to Group8: 2^(k - 1) when group k is selected, else 0
    int profileIndex = -1;          // the first character after "P:", minus 1
    int AgentNum = 0;               // agent jobs: the agent number, 99 for all agents

    bool operator==(const PrintRequest&) const = default;
};

// Reads a job text: the server after the first "$IP$"; the mode, the three
// characters before it in upper case ("AGT" or "GRP"); group k selected only
// by exactly "True"; the profile index from the first character after "P:";
// for agents the whole number between "Ag:" and the mode. None when the text
// holds no "$IP$", the mode is neither, or an agent job has no agent number.
std::optional<PrintRequest> ParseJobText(const QString& text);

} // namespace AutoPrint
