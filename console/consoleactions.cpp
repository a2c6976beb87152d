/*
 * Wraps each user action in a closure handed to SessionGate::act. The closures copy the type, the
 * id and the box state, but they read ConsoleState through a reference, so the connection and the
 * change permission are checked as they stand when the closure runs. m_dialogs is a pointer so
 * that setDialogs can swap the windows after construction.
 */
#include "consoleactions.h"

#include "consolestate.h"
#include "sessiongate.h"

ConsoleActions::ConsoleActions(const ConsoleState& state, SessionGate& gate, ConsoleDialogs& dialogs)
    : m_state(state)
    , m_gate(gate)
    , m_dialogs(&dialogs)
{
}

void ConsoleActions::changeCell(const QString& type, qint32 id, std::function<bool()> handPointer,
                                std::function<void()> beforeDialog)
{
    m_gate.act([this, type, id, handPointer = std::move(handPointer), beforeDialog = std::move(beforeDialog)] {
        // handPointer is asked last, only when connected and only when it was given.
        if (!m_state.boolConnecte || !handPointer || !handPointer())
            return;
        const bool agent = type == QLatin1String("AGT");
        // Any type other than "AGT" or "GRP" returns before beforeDialog runs and before the tick.
        if (!agent && type != QLatin1String("GRP"))
            return;
        if (beforeDialog)
            beforeDialog();
        if (agent)
            m_dialogs->modifAgent(id);
        else
            m_dialogs->modifGroupe(id);
        // The grid shows the change at once.
        m_gate.tick();
    });
}

void ConsoleActions::membershipBox(qint32 agent, qint32 groupe, bool member)
{
    m_gate.act([this, agent, groupe, member] {
        // With no order set, the box change is dropped.
        if (!m_state.boolConnecte || !m_state.boolModifAgtGrp || !m_membershipOrder)
            return;
        m_membershipOrder(agent, groupe, member);
    });
}

void ConsoleActions::openSettings()
{
    m_gate.act([this] { m_dialogs->parametres(); });
}

void ConsoleActions::openCallLog()
{
    m_gate.act([this] { m_dialogs->journal(); });
}

void ConsoleActions::openAbout()
{
    m_gate.act([this] { m_dialogs->aPropos(); });
}
