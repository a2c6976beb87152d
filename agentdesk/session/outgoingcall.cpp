#include "outgoingcall.h"

#include "agentdesk/session/desk.h"
#include "agentdesk/common/frmacd.h"
#include "mdlmain.h"
#include "sessionvalues.h"

#include "agentdesk/records/recordswindows.h"

bool lanceAppel(Desk& desk, QString& numero)
{
    // An earlier outgoing call is still waiting for its outcome.
    if (desk.session.boolAppelSortant)
        return false;

    if (desk.session.etatBouton == 0 || desk.session.etatBouton == 3) {
        const int answer = desk.boxes.MsgBox(desk.files.getTexte(QStringLiteral("msgConfirmTravailComp"), QStringLiteral("TAV_8")),
                                             Msg::vbYesNo | Msg::vbQuestion | Msg::vbDefaultButton2);
        if (answer != Msg::vbYes)
            return false;
    }

    const QString numeroSaisi = numero;
    WebServiceClient& ws = desk.records.frmWS();
    const QString dialable = ws.getDialing(numero);
    // A conversion that failed (the switch out of reach) leaves the typed
    // number, and the error below says so; one the switch answered without
    // a number ends here.
    if (!dialable.isEmpty() || ws.numLastErr() == 1)
        numero = dialable;
    if (numero.isEmpty())
        return false;

    desk.session.boolAppelSortant = true;
    if (ws.numLastErr() == 1) {
        if (desk.start.boolProjet) {
            desk.boxes.MsgBox(QStringLiteral("CSTA_MAKE_CALL -> ") + numero + QStringLiteral(", Lib : ") + numeroSaisi,
                              Msg::vbInformation);
            desk.session.boolAppelSortant = false;
            return true;
        }
        // A call the server took stays pending until the call events clear
        // it; one it did not take has no outcome to wait for.
        const bool placed = desk.host.RadarUZA().makeCall(desk.session.adresseServeur, desk.session.numAgent, numero, numeroSaisi);
        if (!placed)
            desk.session.boolAppelSortant = false;
        return placed;
    }

    desk.boxes.MsgBox(desk.files.getTexte(QStringLiteral("msgWS_Error"), QStringLiteral("TAV_8")) + QStringLiteral(" (")
                          + QString::number(ws.numLastErr()) + QLatin1Char(')'),
                      Msg::vbCritical);
    return false;
}

bool lanceAppel(Desk& desk, const QString& numero)
{
    QString n = numero;
    return lanceAppel(desk, n);
}
