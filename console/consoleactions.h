#pragma once
// The user's actions that send a session request or open one of the console's
// modal windows. Each goes through the gate: while a request waits it is kept
// with the values captured when the user acted, and runs when the running
// step ends; its own conditions are tested when it runs.

#include "acdcontrol/acdtypes.h"

#include <QString>
#include <QStringList>

#include <functional>

struct ConsoleState;
class SessionGate;

// The console's modal windows, each shown modally and closed before the call
// returns. The windows implement it; until they exist a stand-in does.
class ConsoleDialogs {
public:
    virtual ~ConsoleDialogs() = default;
    virtual void modifAgent(qint32 numAgtGrp) = 0;
    virtual void modifGroupe(qint32 numAgtGrp) = 0;
    virtual void parametres() = 0;
    virtual void journal() = 0;
    virtual void aPropos() = 0;
};

// Keeps the dialogs asked for, in order ("modifAgent 3", "parametres" ...).
class StandInDialogs : public ConsoleDialogs {
public:
    QStringList opened;
    // Runs inside each dialog, as the user's work in it would.
    std::function<void(const QString& dialog)> whileOpen;

    void modifAgent(qint32 n) override { open(QStringLiteral("modifAgent %1").arg(n)); }
    void modifGroupe(qint32 n) override { open(QStringLiteral("modifGroupe %1").arg(n)); }
    void parametres() override { open(QStringLiteral("parametres")); }
    void journal() override { open(QStringLiteral("journal")); }
    void aPropos() override { open(QStringLiteral("aPropos")); }

private:
    void open(const QString& name)
    {
        opened << name;
        if (whileOpen)
            whileOpen(name);
    }
};

class ConsoleActions {
public:
    // The order a membership box sends: the agent, the group and the box's
    // new state; the group tool window gives it.
    using MembershipOrder = std::function<void(qint32 agent, qint32 groupe, bool member)>;

    ConsoleActions(const ConsoleState& state, SessionGate& gate, ConsoleDialogs& dialogs);

    // A double click on a cell's state picture: type "AGT" or "GRP" and the
    // cell's id; handPointer tells whether the picture shows the hand pointer
    // (changes allowed there) when the action runs. Runs only while
    // connected; beforeDialog (when given) runs just before the dialog opens,
    // then the change dialog, then one refresh tick.
    void changeCell(const QString& type, qint32 id, std::function<bool()> handPointer,
                    std::function<void()> beforeDialog = {});
    // A membership box of the group tool window changed: the order is sent
    // only while connected and while changes are allowed.
    void membershipBox(qint32 agent, qint32 groupe, bool member);
    void setMembershipOrder(MembershipOrder order) { m_membershipOrder = std::move(order); }
    // The windows the actions open (kept by reference until replaced).
    void setDialogs(ConsoleDialogs& dialogs) { m_dialogs = &dialogs; }
    // The main window's settings, call-log and about buttons.
    void openSettings();
    void openCallLog();
    void openAbout();

private:
    const ConsoleState& m_state;
    SessionGate& m_gate;
    ConsoleDialogs* m_dialogs;
    MembershipOrder m_membershipOrder;
};
