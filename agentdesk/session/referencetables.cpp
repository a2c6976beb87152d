#include "referencetables.h"
#include "agentdesk/session/desk.h"

#include "agentdesk/common/frmacd.h"
#include "mdlmain.h"

#include "acdcontrol/acdtext.h"

namespace {

// Blanks removed at both ends (blanks only, as the server pads with them).
QString trimBlanks(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

} // namespace

QString TableLibelles::libelle(qint32 id) const
{
    if (id == -1)
        return QString();
    for (const typLibelle& entry : m_entries)
        if (entry.id == id)
            return entry.libelle;
    return QString();
}

void getAllQualif(Desk& desk)
{
    getAllQualif(desk, desk.host.RadarUZA());
}

void getAllQualif(Desk& desk, RadarUZA& control)
{
    desk.tables.tabQualif.reset();
    QList<STransactionCodeList> codes;
    control.GetTransactionCodeList(codes);
    if (control.getLastError() != ErrACD::NO_ERROR)
        return;
    for (int i = 0; i <= 9; ++i) {
        if (i >= codes.size()) {
            desk.files.Err.set(9, QStringLiteral("Subscript out of range"));
            break;
        }
        const QString name = trimBlanks(AcdText::fieldText(codes[i].TransactionCodeName));
        if (!name.isEmpty())
            desk.tables.tabQualif.append(codes[i].TransactionCodeId, name);
    }
    desk.files.logErreur(QStringLiteral("mdlMain.getAllQualif"));
}

void getAllGroupes(Desk& desk)
{
    getAllGroupes(desk, desk.host.RadarUZA());
}

void getAllGroupes(Desk& desk, RadarUZA& control)
{
    desk.tables.tabGroupes.reset();
    SGroupsProfile profile;
    control.GetGroupsProfile(desk.session.numAgent, profile);
    if (control.getLastError() != ErrACD::NO_ERROR)
        return;
    for (const SGroups& group : profile.GroupsProfile)
        desk.tables.tabGroupes.append(group.GroupId, AcdText::fieldText(group.GroupName));
    desk.files.logErreur(QStringLiteral("mdlMain.getAllGroupes"));
}
