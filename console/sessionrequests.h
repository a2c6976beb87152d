#pragma once
// The console's session requests, each sent through the one gate so that the
// session link never carries two at once: the refresh step's picture request
// (which is also the connection test), the agent and group orders, and the
// call log.

#include "sessiongate.h"

#include "acdcontrol/acdtypes.h"
#include "acdcontrol/calllog.h"

#include <QDate>
#include <QList>
#include <QString>

class frmACD;
struct S_ACD;

class SessionRequests {
public:
    SessionRequests(frmACD& host, SessionGate& gate);

    // The server's picture into InfosACD; true when its Statut is NO_ERROR.
    // Inside another request's wait nothing is sent and InfosACD.Statut
    // says UNKNOWN_ERROR.
    bool demandeImage(const QString& serveurACD, S_ACD& InfosACD);
    ErrACD setEtatAgent(qint32 NumAgent, t_ordre_agent Etat, const QString& lstGroupes, const QString& lstRangs);
    ErrACD setEtatGroupe(qint32 NumGroupe, t_ordre_groupe Etat);
    // An empty list when refused (as for a call log that could not be read).
    QList<TicketCall> getCallLog(const QString& serveurACD, const QDate& DateLog, qint32 AgentId);

    SessionGate& gate() { return m_gate; }

private:
    frmACD& m_host;
    SessionGate& m_gate;
};
