#include "windowdialogs.h"

#include "consolestate.h"

void WindowDialogs::standIn(const std::function<void()>& open)
{
    const bool was = m_state.boolFenetreModale;
    m_state.boolFenetreModale = true;
    open();
    m_state.boolFenetreModale = was;
}

void WindowDialogs::modifAgent(qint32 numAgtGrp)
{
    if (frmModifAgent)
        frmModifAgent(numAgtGrp);
    else
        standIn([&] { m_standIn.modifAgent(numAgtGrp); });
}

void WindowDialogs::modifGroupe(qint32 numAgtGrp)
{
    if (frmModifGroupe)
        frmModifGroupe(numAgtGrp);
    else
        standIn([&] { m_standIn.modifGroupe(numAgtGrp); });
}

void WindowDialogs::parametres()
{
    if (frmParametres)
        frmParametres();
    else
        standIn([&] { m_standIn.parametres(); });
}

void WindowDialogs::journal()
{
    if (frmJournal)
        frmJournal();
    else
        standIn([&] { m_standIn.journal(); });
}

void WindowDialogs::aPropos()
{
    if (frmAPropos)
        frmAPropos();
    else
        standIn([&] { m_standIn.aPropos(); });
}
