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
struct EntreeEtat {
    QString cle;
    qint32 code = 0;
    bool operator==(const EntreeEtat&) const = default;
};

// The agent dialog's entries: withdrawal, temporary absence, complementary
// work, in service; the withdrawal alone for an agent without an extension.
QList<EntreeEtat> entreesEtatsAgent(bool avecPoste);
// The group dialog's entries: closed, open, following its time slots.
QList<EntreeEtat> entreesEtatsGroupe();
// The index of the entry sending code; 0 (the first) when none does.
qsizetype entreeDuCode(const QList<EntreeEtat>& entrees, qint32 code);

// The rank text of each group 1 to 8 as the agent dialog opens: a member
// group takes the rank at its place in the agent's rank list ("0" when the
// list has none there); any other group the agent number.
QStringList rangsInitiaux(const QString& lstGroupes, const QString& lstRangs, qint32 numAgent);

// The rank a text in the rank box stands for: its digits (the agent number
// when none), as a whole number kept within 1 to 32, as text.
QString rangSaisi(const QString& texte, qint32 numAgent);

// The group and rank texts of an agent order, each entry followed by ";".
struct ListesAgent {
    QString groupes;
    QString rangs;
    bool operator==(const ListesAgent&) const = default;
};

// The ticked groups (coches[i] for group i + 1) with their ranks, in group order.
ListesAgent listesCochees(const QList<bool>& coches, const QStringList& rangs);

// The agent's lists once the group tool window's box of groupe changed:
// ticked appends the group, cleared drops every entry of it; the other
// groups keep their order and their ranks. A group appended, or one whose
// rank is missing from the rank list, takes 99.
ListesAgent changerAppartenance(const QString& lstGroupes, const QString& lstRangs, qint32 groupe, bool membre);
