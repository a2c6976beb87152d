#include "outgoingcall.h"

#include "frmacd.h"
#include "mdlmain.h"
#include "sessionvalues.h"

#include "agentdesk/records/recordswindows.h"

#include "platform/messagebox.h"

bool lanceAppel(QString& numero)
{
    // An earlier outgoing call is still waiting for its outcome.
    if (boolAppelSortant)
        return false;

    if (etatBouton == 0 || etatBouton == 3) {
        const int answer = MsgBox(getTexte(QStringLiteral("msgConfirmTravailComp"), QStringLiteral("TAV_8")),
                                  Msg::vbYesNo | Msg::vbQuestion | Msg::vbDefaultButton2);
        if (answer != Msg::vbYes)
            return false;
    }

    const QString numeroSaisi = numero;
    WebServiceClient& ws = RecordsWindows::frmWS();
    numero = ws.getDialing(numero);
    if (numero.isEmpty())
        return false;

    boolAppelSortant = true;
    if (ws.numLastErr() == 1) {
        if (boolProjet) {
            MsgBox(QStringLiteral("CSTA_MAKE_CALL -> ") + numero + QStringLiteral(", Lib : ") + numeroSaisi,
                   Msg::vbInformation);
            boolAppelSortant = false;
            return true;
        }
        // A call the server took stays pending until the call events clear
        // it; one it did not take has no outcome to wait for.
        const bool placed = frmACD::instance().RadarUZA().makeCall(adresseServeur, numAgent, numero, numeroSaisi);
        if (!placed)
            boolAppelSortant = false;
        return placed;
    }

    MsgBox(getTexte(QStringLiteral("msgWS_Error"), QStringLiteral("TAV_8")) + QStringLiteral(" (")
               + QString::number(ws.numLastErr()) + QLatin1Char(')'),
           Msg::vbCritical);
    return false;
}

bool lanceAppel(const QString& numero)
{
    QString n = numero;
    return lanceAppel(n);
}
