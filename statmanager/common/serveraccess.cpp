/*
 * Checks whether the statistics server can be reached and whether it grants HTTP access.
 * listTopFolder clears the listing file and asks the HTTP component for a listing of the top
 * folder. TestHttpAccess loops over this listing and the password prompt, and CheckHttpAccess
 * turns its outcome into a yes or a no. Both change the transfer's TransferSettings: HTTP mode,
 * user and password stay as the test left them.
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

// The component's result for a listing of the server's top folder: 0 when it
// answered one, -1 when there is no component.
int listTopFolder(StatTransfer& transfer)
{
    transfer.SetHttpParameters();
    const QString listing = ListingFilePath();
    // An old listing file is removed first, so that a stale listing is not read as this one.
    // DoEvents then lets pending events run.
    if (QFile::exists(listing)) {
        QFile::remove(listing);
        MessageLoop::DoEvents();
    }
    StatHttpComponent* http = transfer.TransferHttp();
    if (!http)
        return -1;
    // The component's code is passed back unchanged, so callers can tell a server that did not
    // answer from a refusal.
    return http->ListDirHTTP(QStringLiteral("."), QStringLiteral("*.*"), QStringLiteral("-l__--full-time"), listing);
}

} // namespace

QString IpSectionName(const QString& serverAddress)
{
    return QStringLiteral("$IP$") + serverAddress;
}

void ResetDirEntries(StatTransfer& transfer)
{
    // The cache is reset to one default entry rather than to an empty list.
    transfer.DirEntries = {DirEntry()};
}

int ListFolderWithGz(StatTransfer& transfer, const QString& directory, const QString& filter, ListControl list,
                     bool noClear, bool onlyOne)
{
    // The fourth argument, always true here, is what lets the ".gz" names through.
    return transfer.ListRemoteFolder(directory, filter, list, true, noClear, onlyOne);
}

HttpAccess TestHttpAccess(StatTransfer& transfer, const LanguageFile& language, bool askPassword,
                          const PasswordPrompt& prompt)
{
    TransferSettingsType& t = transfer.TransferSettings;
    // HTTP mode and its switch are set before any listing and stay set whatever the outcome.
    t.httpMode = true;
    t.httpSwitch = QStringLiteral("1");
    // A server that cannot be reached is told as such, not as a password to
    // type: the prompt is for the servers that answer.
    const auto unreachable = [&] {
        if (askPassword)
            transfer.WarnUnreachable(t.httpHost.isEmpty() ? t.ftpHost : t.httpHost);
        return HttpAccess::Unreachable;
    };
    try {
        // Without a password to try, one listing as it is tells whether a
        // server answers before the prompt asks for one.
        if (askPassword && (t.httpUser.isEmpty() || t.httpPassword.isEmpty())
            && StatHttpComponent::Unreachable(listTopFolder(transfer)))
            return unreachable();
        // Example trace: with a user and password set, the listing fails with a code that is not
        // unreachable. Without askPassword the result is Refused. With askPassword the user
        // becomes "administrator", the prompt runs, and the next pass tries the typed password.
        for (;;) {
            // An empty answer from the prompt skips the listing and loops straight back to the
            // prompt, so an empty password is never sent.
            if (!t.httpUser.isEmpty() && !t.httpPassword.isEmpty()) {
                const int result = listTopFolder(transfer);
                if (result == 0)
                    return HttpAccess::Granted;
                if (StatHttpComponent::Unreachable(result))
                    return unreachable();
            }
            if (!askPassword)
                return HttpAccess::Refused;
            t.httpUser = QStringLiteral("administrator");
            t.httpPassword = frmSaisiePass::ask(prompt, {GetUiText(language, QStringLiteral("Stat"), QStringLiteral("B0mi")),
                                                         GetUiText(language, QStringLiteral("Commun"), QStringLiteral("Pass")),
                                                         GetUiText(language, QStringLiteral("Bouton"), QStringLiteral("OK")),
                                                         GetUiText(language, QStringLiteral("Bouton"), QStringLiteral("Annuler"))});
            // On a cancel the password stays "-1" in the transfer settings.
            if (t.httpPassword == kCancelled)
                return HttpAccess::Cancelled;
        }
    } catch (const std::exception&) {
        // Any standard exception from a listing or the prompt ends the test as Refused.
        return HttpAccess::Refused;
    }
}

bool CheckHttpAccess(StatTransfer& transfer, const LanguageFile& language, bool endOnCancel, bool askPassword,
                     const PasswordPrompt& prompt)
{
    switch (TestHttpAccess(transfer, language, askPassword, prompt)) {
    case HttpAccess::Granted:
        return true;
    case HttpAccess::Refused:
    case HttpAccess::Unreachable:
        return false;
    case HttpAccess::Cancelled:
        if (endOnCancel)
            transfer.EndProgram();
        return false;
    }
    // This is reached only for a value outside the four enumerators.
    return false;
}
