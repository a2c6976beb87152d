/*
 * Opens a record for the current call in one of three ways chosen by modeRemontee, reading the
 * caller, the called number and the customer code from AppelCourant. The external way resolves the
 * configured program and starts it detached with "/n:" arguments.
 */
#include "recordpopup.h"

#include "agentdesk/session/desk.h"
#include "localdatabase.h"
#include "mdlmain.h"
#include "popupscript.h"
#include "sessionvalues.h"

#include "agentdesk/records/recordswindows.h"

#include "platform/windowspath.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The program an application text names, "" when there is none.
QString resolveProgram(const QString& application)
{
    const QString text = application.trimmed();
    if (text.isEmpty())
        return QString();
    // A text with a separator is a path, kept only when it names an executable file; a bare name
    // is searched on the executable search path and gives "" when it is not found.
    if (text.contains(QLatin1Char('\\')) || text.contains(QLatin1Char('/'))) {
        const QFileInfo file(WindowsPath::toNative(text));
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(text);
}

} // namespace

QStringList recordApplicationArguments(const QString& numAppelant, const QString& numAppele,
                                       const QString& codeClient)
{
    // Caller "0102" with no called number and no code still gives "/1:0102", "/2:", "/3:".
    if (codeClient.isEmpty() && numAppelant.isEmpty())
        return {};
    return {QStringLiteral("/1:") + numAppelant, QStringLiteral("/2:") + numAppele, QStringLiteral("/3:") + codeClient};
}

bool startRecordApplication(const QString& application, const QStringList& arguments)
{
    const QString program = resolveProgram(application);
    if (program.isEmpty())
        return false;
    // The program is started detached, so the desktop does not wait for it.
    return QProcess::startDetached(program, arguments);
}

void popUpCustomerRecord(Desk& desk)
{
    const typAppel& a = desk.session.AppelCourant;
    switch (desk.session.modeRemontee) {
    case 0:
        if (desk.base.connecteBase()) {
            CustomerWindow* w = desk.records.newFrmClients();
            // With neither a code nor a caller, the window opens empty instead of searching.
            if (!a.codeClient.isEmpty() || !a.numAppelant.isEmpty())
                w->remonteeFiche(a.codeClient, a.numAppelant);
            else
                w->show();
        }
        break;
    case 1:
        lanceScript(desk.script, desk.files, a.codeClient, a.numAppelant);
        break;
    case 2:
        // A program that cannot be started is ignored.
        startRecordApplication(desk.session.appliRemontee, recordApplicationArguments(a.numAppelant, a.numAppele, a.codeClient));
        break;
    default:
        break;
    }
    desk.files.logErreur(QStringLiteral("frmMain.imgClients_Click"));
}
