#pragma once
// The console's modal windows as the actions open them: each real window
// once it is given here, else the stand-in, around which the console's
// "a modal dialog is open" flag is set as the real windows set it at their
// load and clear it at their unload.

#include "consoleactions.h"

#include <functional>

struct ConsoleState;

class WindowDialogs : public ConsoleDialogs {
public:
    WindowDialogs(ConsoleState& state, ConsoleDialogs& standIn) : m_state(state), m_standIn(standIn) {}

    // The real windows, each shown modally and closed before it returns.
    std::function<void(qint32 numAgtGrp)> frmModifAgent;
    std::function<void(qint32 numAgtGrp)> frmModifGroupe;
    std::function<void()> frmParametres;
    std::function<void()> frmJournal;
    std::function<void()> frmAPropos;

    void modifAgent(qint32 numAgtGrp) override;
    void modifGroupe(qint32 numAgtGrp) override;
    void parametres() override;
    void journal() override;
    void aPropos() override;

private:
    void standIn(const std::function<void()>& open);

    ConsoleState& m_state;
    ConsoleDialogs& m_standIn;
};
