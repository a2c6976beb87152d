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

bool listTopFolder(StatTransfer& transfer)
{
    transfer.SetHttpParameters();
    const QString listing = ListingFilePath();
    if (QFile::exists(listing)) {
        QFile::remove(listing);
        MessageLoop::DoEvents();
    }
    StatHttpComponent* http = transfer.TransferHttp();
    return http
        && http->ListDirHTTP(QStringLiteral("."), QStringLiteral("*.*"), QStringLiteral("-l__--full-time"), listing)
        == 0;
}

} // namespace

QString IpSectionName(const QString& serverAddress)
{
    return QStringLiteral("$IP$") + serverAddress;
}

void ResetDirEntries(StatTransfer& transfer)
{
    transfer.DirEntries = {DirEntry()};
}

int ListFolderWithGz(StatTransfer& transfer, const QString& directory, const QString& filter, ListControl list,
                     bool noClear, bool onlyOne)
{
    return transfer.ListRemoteFolder(directory, filter, list, true, noClear, onlyOne);
}

HttpAccess TestHttpAccess(StatTransfer& transfer, const LanguageFile& language, bool askPassword)
{
    TransferSettingsType& t = transfer.TransferSettings;
    t.httpMode = true;
    t.httpSwitch = QStringLiteral("1");
    try {
        for (;;) {
            if (!t.httpUser.isEmpty() && !t.httpPassword.isEmpty() && listTopFolder(transfer))
                return HttpAccess::Granted;
            if (!askPassword)
                return HttpAccess::Refused;
            t.httpUser = QStringLiteral("administrator");
            t.httpPassword = frmSaisiePass::saisiePass(GetUiText(language, QStringLiteral("Stat"), QStringLiteral("B0mi")),
                                                       GetUiText(language, QStringLiteral("Commun"), QStringLiteral("Pass")),
                                                       GetUiText(language, QStringLiteral("Bouton"), QStringLiteral("OK")),
                                                       GetUiText(language, QStringLiteral("Bouton"), QStringLiteral("Annuler")));
            if (t.httpPassword == kCancelled)
                return HttpAccess::Cancelled;
        }
    } catch (const std::exception&) {
        return HttpAccess::Refused;
    }
}

bool CheckHttpAccess(StatTransfer& transfer, const LanguageFile& language, bool endOnCancel, bool askPassword)
{
    switch (TestHttpAccess(transfer, language, askPassword)) {
    case HttpAccess::Granted:
        return true;
    case HttpAccess::Refused:
        return false;
    case HttpAccess::Cancelled:
        if (endOnCancel)
            transfer.EndProgram();
        return false;
    }
    return false;
}
