#pragma once
// The rules of the agent and group change dialogs and of the group tool
// window's membership boxes, as plain functions: the state entries offered,
// the rank kept for each group, the rank typed in the rank box, and the group
// and rank texts sent with an agent order.

#include <QList>
#include <QString>
#include <QStringList>

// One entry of a state list: its text key (section "SUVELO_8") and the
// order code it sends.
struct StateEntry {
    QString key;
    qint32 code = 0;
    bool operator==(const StateEntry&) const = default;
};

// The agent dialog's entries: withdrawal, temporary absence, complementary
// work, in service; the withdrawal alone for an agent without an extension.
QList<StateEntry> agentStateEntries(bool avecPoste);
// The group dialog's entries: closed, open, following its time slots.
QList<StateEntry> groupStateEntries();
// The index of the entry that sends code; 0 (the first) when none does.
qsizetype entryOfCode(const QList<StateEntry>& entries, qint32 code);

// The rank text of each group 1 to 8 as the agent dialog opens: a member
// group takes the rank at its place in the agent's rank list ("0" when the
// list has none there); any other group the agent number.
QStringList initialRanks(const QString& lstGroupes, const QString& lstRangs, qint32 numAgent);

// The rank a text in the rank box stands for: its digits (the agent number
// when none), as a whole number kept within 1 to 32, as text.
QString typedRank(const QString& text, qint32 numAgent);

// The group and rank texts of an agent order, each entry followed by ";".
struct AgentLists {
    QString groups;
    QString ranks;
    bool operator==(const AgentLists&) const = default;
};

// The ticked groups (ticked[i] for group i + 1) with their ranks, in group order.
AgentLists tickedLists(const QList<bool>& ticked, const QStringList& ranks);

// The agent's lists once the group tool window's box of groupe changed:
// a member appends the group, cleared drops every entry of it; the other
// groups keep their order and their ranks. A group appended, or one whose
// rank is missing from the rank list, takes 99.
AgentLists changeMembership(const QString& lstGroupes, const QString& lstRangs, qint32 groupe, bool member);
