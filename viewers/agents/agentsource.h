#pragma once
// What the agents viewer's window load reads before it shows anything: the
// data source (the statistics server's work folders, or the local data
// folder) with its day list, the installation's qualification-code table of
// "param_ge.sys", and the agent names of the newest day file.

#include "viewers/agents/agentgrids.h"

#include <QString>
#include <QStringList>

#include <optional>

struct AgentProgram;

// Where the day files lie and which days there are.
struct AgentDataSource {
    bool serverMode = false;
    QString paramFile;    // "param_ge.sys"
    QString statFolder;   // the ".sta" files (liste_File's folder)
    QString qualifFolder; // the ".qlf" files (QualifFolder), with a trailing "/"
    QStringList dayTexts; // Combo1: one "yyyy/mm/dd" a day, oldest first
};

// The data source of the load. On a server: the listings cached, the server
// reached (or the program ended by ConnectOrEnd), the work folders made under
// the temporary folder & "/" & the server's identity & "/bin", "param_ge.sys"
// refreshed and the server's day files listed once a day. Locally: the
// folder GTV/trace/acd_stat, each day listed once when its ".sta" file is
// there. A local folder that is missing, or that holds no "*.sta*" file, is
// reported and ends the program (EndProgram); then nothing is returned.
std::optional<AgentDataSource> PrepareAgentSource(const AgentProgram& program);

// The qualification-code table of a "param_ge.sys": the defaults (code c, 30
// blanks) unless the file is longer than 5633 bytes; then the table is
// cleared (code 0, empty label) and read from byte 5632, 32 bytes an entry,
// each entry as far as the file holds it.
QualifTable ReadQualifTable(const QString& paramFile);

// Whether a qualification label counts as none in the printed legend: its
// first byte is 255.
bool IsBlankQualifLabel(const QString& label);

// The 33 entries of liste_agents: allAgents, then agent n (1 to 32) as n, two
// blanks and the 12 characters of its name when the day file reaches the
// name's first byte (a byte 255 shows as a blank, a part beyond the end of
// the file as blanks), else the bare number. A file that cannot be opened
// gives bare numbers.
QStringList AgentListEntries(const QString& dayFile, const QString& allAgents);
