/*
 * Reads the manager's command-line switches into one field per key, and removes password values
 * from a command-line text before it is shown or written. Both parse and withoutPasswords add the
 * kEnd terminator first, so the last switch ends at a " /" like every other one. SwitchValue takes
 * the first exact-case "/KEY:" and cuts its value at the next " /". passwordsRemoved empties the
 * value after each "/PASS:" and "/PPASS:" in any case.
 */
#include "managerswitches.h"

namespace {

const QString kEnd = QStringLiteral(" /");

} // namespace

QString SwitchValue(const QString& searched, const QString& key)
{
    // The leading "/" and the trailing ":" keep keys apart: "/PASS:" cannot match inside
    // "/PPASS:", and "/HADDR:" cannot match inside "/HADDR_FTP:".
    const QString mark = QLatin1Char('/') + key + QLatin1Char(':');
    const qsizetype at = searched.indexOf(mark, 0, Qt::CaseSensitive);
    if (at < 0)
        return QString();
    const qsizetype from = at + mark.size();
    // The search starts at the "/" of the mark, and the mark holds no blank, so the first " /"
    // found lies past the key. Example: in "/LANG:12 /ADDR:my host /", ADDR gives "my host" with
    // its blank.
    const qsizetype end = searched.indexOf(kEnd, at, Qt::CaseSensitive);
    return searched.mid(from, end - from);
}

ManagerSwitches ManagerSwitches::parse(const QString& commandLine)
{
    // Without the added " /", the last switch would have no terminator for SwitchValue to cut at.
    const QString s = commandLine + kEnd;
    ManagerSwitches w;
    w.lang = SwitchValue(s, QStringLiteral("LANG"));
    w.addr = SwitchValue(s, QStringLiteral("ADDR"));
    w.port = SwitchValue(s, QStringLiteral("PORT"));
    w.user = SwitchValue(s, QStringLiteral("USER"));
    w.pass = SwitchValue(s, QStringLiteral("PASS"));
    w.faddr = SwitchValue(s, QStringLiteral("FADDR"));
    w.fport = SwitchValue(s, QStringLiteral("FPORT"));
    w.fpassive = SwitchValue(s, QStringLiteral("FPASSIVE"));
    w.haddr = SwitchValue(s, QStringLiteral("HADDR"));
    w.hport = SwitchValue(s, QStringLiteral("HPORT"));
    w.paddr = SwitchValue(s, QStringLiteral("PADDR"));
    w.pport = SwitchValue(s, QStringLiteral("PPORT"));
    w.plogin = SwitchValue(s, QStringLiteral("PLOGIN"));
    w.ppass = SwitchValue(s, QStringLiteral("PPASS"));
    w.http = SwitchValue(s, QStringLiteral("HTTP"));
    w.haddrFtp = SwitchValue(s, QStringLiteral("HADDR_FTP"));
    w.hportFtp = SwitchValue(s, QStringLiteral("HPORT_FTP"));
    return w;
}

QString ManagerSwitches::commandLineOf(const QStringList& arguments)
{
    return arguments.join(QLatin1Char(' '));
}

QString ManagerSwitches::withoutPasswords(const QString& commandLine)
{
    // The result keeps the added " /" at its end, as parse saw the text.
    return passwordsRemoved(commandLine + kEnd);
}

QString ManagerSwitches::passwordsRemoved(const QString& text)
{
    QString s = text;
    for (const QString& mark : {QStringLiteral("/PASS:"), QStringLiteral("/PPASS:")}) {
        // Any case: a mistyped key may still carry a password.
        qsizetype at = s.indexOf(mark, 0, Qt::CaseInsensitive);
        while (at >= 0) {
            const qsizetype from = at + mark.size();
            // If no " /" follows, the value runs to the end of the text, so a trailing password is
            // cut off as well.
            qsizetype end = s.indexOf(kEnd, at);
            if (end < 0)
                end = s.size();
            // Only the value goes, and the mark stays: "/PASS:abc /USER:x /" becomes "/PASS:
            // /USER:x /". In "/PASS:abc/USER:x /", the glued USER value goes too.
            s.remove(from, end - from);
            // The search resumes at from because the text after it has shrunk.
            at = s.indexOf(mark, from, Qt::CaseInsensitive);
        }
    }
    return s;
}
