/*
 * Wraps each session request of the host control in the gate's request, giving a fixed failure
 * value when the gate refuses it because another request is waiting.
 */
#include "sessionrequests.h"

#include "agentdesk/common/frmacd.h"

#include "acdcontrol/acdpicture.h"

SessionRequests::SessionRequests(frmACD& host, SessionGate& gate)
    : m_host(host)
    , m_gate(gate)
{
}

bool SessionRequests::demandeImage(const QString& serveurACD, S_ACD& InfosACD)
{
    // The lambda returns true whenever it runs, so false means only that the gate refused the
    // request.
    const bool sent = m_gate.request<bool>([&] {
        m_host.ConnectACD(serveurACD, InfosACD);
        return true;
    }, false);
    // A refused request marks the picture UNKNOWN_ERROR, so the result below is false.
    if (!sent)
        InfosACD.Statut = ErrACD::UNKNOWN_ERROR;
    return InfosACD.Statut == ErrACD::NO_ERROR;
}

ErrACD SessionRequests::setEtatAgent(qint32 NumAgent, t_ordre_agent Etat, const QString& lstGroupes, const QString& lstRangs)
{
    // A refused order gives UNKNOWN_ERROR without reaching the control.
    return m_gate.request<ErrACD>([&] { return m_host.RadarUZA().setEtatAgent(NumAgent, Etat, lstGroupes, lstRangs); },
                                  ErrACD::UNKNOWN_ERROR);
}

ErrACD SessionRequests::setEtatGroupe(qint32 NumGroupe, t_ordre_groupe Etat)
{
    return m_gate.request<ErrACD>([&] { return m_host.RadarUZA().setEtatGroupe(NumGroupe, Etat); }, ErrACD::UNKNOWN_ERROR);
}

QList<TicketCall> SessionRequests::getCallLog(const QString& serveurACD, const QDate& DateLog, qint32 AgentId)
{
    // A refused request gives an empty list, which looks the same as a day without calls.
    return m_gate.request<QList<TicketCall>>(
        [&] { return m_host.RadarUZA().getCallLog(serveurACD, DateLog, AgentId); }, QList<TicketCall>());
}
