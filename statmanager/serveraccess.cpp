/*
 * Tests whether the statistics server answers over HTTP with the stored credentials. If asked to,
 * it prompts for the administrator password until a listing of the top folder succeeds or the
 * prompt is cancelled. CheckHttpAccess turns the three outcomes into a yes or no, and can end the
 * program on a cancel. The other helpers give a server's section name and wrap the folder listing
 * and DirEntries reset.
 */
#include "serveraccess.h"

#include "frmsaisiepass.h"

#include "support/mdlftp.h"
#include "support/passerelle.h"
#include "support/procedur.h"
#include "support/stathttpcomponent.h"

#include "platform/messageloop.h"

#include <QFile>

#include <exception>

namespace {

const QString kCancelled = QStringLiteral("-1");

bool listTopFolder()
{
    // Parameters are set before every attempt, so a newly typed password is used.
    SetHttpParameters();
    const QString listing = ListingFilePath();
    // Removing the earlier listing file means a failed request cannot leave a stale listing that
    // looks like a success.
    if (QFile::exists(listing)) {
        QFile::remove(listing);
        MessageLoop::DoEvents();
    }
    StatHttpComponent* http = TransferHttp();
    // A null component, or any non-zero result from ListDirHTTP, counts as no access.
    return http
        && http->ListDirHTTP(QStringLiteral("."), QStringLiteral("*.*"), QStringLiteral("-l__--full-time"), listing)
        == 0;
}

} // namespace

QString IpSectionName(const QString& serverAddress)
{
    // For example, the server "stats" gets the section "$IP$stats".
    return QStringLiteral("$IP$") + serverAddress;
}

void ResetDirEntries()
{
    // The list is left with exactly one default entry rather than empty.
    DirEntries = {DirEntry()};
}

int ListFolderWithGz(const QString& directory, const QString& filter, ListControl list, bool noClear, bool onlyOne)
{
    return ListRemoteFolder(directory, filter, list, true, noClear, onlyOne);
}

HttpAccess TestHttpAccess(bool askPassword)
{
    TransferSettingsType& t = TransferSettings;
    // HTTP mode and its switch stay set whatever the outcome.
    t.httpMode = true;
    t.httpSwitch = QStringLiteral("1");
    try {
        for (;;) {
            // A blank password never reaches the server. It leads straight back to the prompt when
            // asking is allowed.
            if (!t.httpUser.isEmpty() && !t.httpPassword.isEmpty() && listTopFolder())
                return HttpAccess::Granted;
            if (!askPassword)
                return HttpAccess::Refused;
            // The user name is forced before every prompt, so only the password is asked for.
            t.httpUser = QStringLiteral("administrator");
            t.httpPassword = frmSaisiePass::saisiePass(GetUiText(QStringLiteral("Stat"), QStringLiteral("B0mi")),
                                                       GetUiText(QStringLiteral("Commun"), QStringLiteral("Pass")),
                                                       GetUiText(QStringLiteral("Bouton"), QStringLiteral("OK")),
                                                       GetUiText(QStringLiteral("Bouton"), QStringLiteral("Annuler")));
            // Any other answer, including a wrong password, goes round the loop and tries again.
            if (t.httpPassword == kCancelled)
                return HttpAccess::Cancelled;
        }
    } catch (const std::exception&) {
        // An exception from any step counts as a refusal, not a cancel.
        return HttpAccess::Refused;
    }
}

bool CheckHttpAccess(bool endOnCancel, bool askPassword)
{
    switch (TestHttpAccess(askPassword)) {
    case HttpAccess::Granted:
        return true;
    case HttpAccess::Refused:
        return false;
    case HttpAccess::Cancelled:
        if (endOnCancel)
            EndProgram();
        // When EndProgram returns, the answer is still false.
        return false;
    }
    return false;
}
