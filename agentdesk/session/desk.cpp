/*
 * Builds a desk's members, runs its end of process, and fills the qualification and group tables
 * from the ACD control. Both fillers reset their table first, so a request the control reports as
 * failed leaves it empty.
 */
#include "desk.h"

#include "acdcontrol/acdtext.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Blanks removed at both ends (blanks only, as the server pads with them).
QString trimBlanks(const QString& text)
{
    // Only spaces are removed, unlike QString::trimmed, which also strips tabs and line breaks.
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

} // namespace

// base takes files and start, and script takes boxes; each is declared earlier in the class, so it
// is constructed before it is passed on.
Desk::Desk(const QString& connectionName)
    : files(tavFiles())
    , base(connectionName, files, start)
    , host(files)
    , script(boxes)
{
}

Desk::~Desk()
{
    base.close();
}

ProgramFiles Desk::tavFiles()
{
    ProgramFiles f;
    f.languePrefixe = QStringLiteral("tav_lg");
    f.sousDossier = QStringLiteral("Q.R.N\\TAV\\");
    return f;
}

void Desk::atProcessEnd(std::function<void()> cleanup)
{
    m_cleanups.push_back(std::move(cleanup));
}

void Desk::endProcess(int code)
{
    if (quitHooks.endProcess) {
        quitHooks.endProcess(code);
        return;
    }
    // Cleanups run newest first.
    for (auto it = m_cleanups.rbegin(); it != m_cleanups.rend(); ++it)
        (*it)();
    std::fflush(nullptr);
    // _Exit skips destructors and atexit handlers, which is why every stream is flushed just
    // before it.
    std::_Exit(code);
}

void Desk::quitteApplication()
{
    // Set before the main bar closes, so whatever that closing runs already finds it true.
    start.boolQuitte = true;
    if (quitHooks.closeMainBar)
        quitHooks.closeMainBar();
    endProcess(0);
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
    // Exactly ten codes are read; a shorter list records error 9 and keeps the ones read so far,
    // and blank names are skipped.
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
