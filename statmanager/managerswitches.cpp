/*
 * Reads and masks the manager's command line. The arguments, joined with single spaces, form one
 * text of "/KEY:value" items. Each value runs up to the next " /". parse pulls the known keys out
 * of that text, and withoutPasswords empties the two password values.
 */
#include "managerswitches.h"

namespace {

const QString kEnd = QStringLiteral(" /");

// The search is case-sensitive and takes only the first match. The leading "/" and trailing ":"
// keep "/PASS:" apart from "/PPASS:", and "/HADDR:" apart from "/HADDR_FTP:". A key that is absent
// gives an empty text.
QString valueOf(const QString& searched, const QString& key)
{
    const QString mark = QLatin1Char('/') + key + QLatin1Char(':');
    const qsizetype at = searched.indexOf(mark, 0, Qt::CaseSensitive);
    if (at < 0)
        return QString();
    const qsizetype from = at + mark.size();
    const qsizetype end = searched.indexOf(kEnd, at, Qt::CaseSensitive);
    return searched.mid(from, end - from);
}

} // namespace

ManagerSwitches ManagerSwitches::parse(const QString& commandLine)
{
    // The appended " /" gives the last value an end. For example, "/LANG:01" becomes "/LANG:01 /"
    // and LANG reads "01". A value may hold spaces but not " /".
    const QString s = commandLine + kEnd;
    ManagerSwitches w;
    w.lang = valueOf(s, QStringLiteral("LANG"));
    w.addr = valueOf(s, QStringLiteral("ADDR"));
    w.port = valueOf(s, QStringLiteral("PORT"));
    w.user = valueOf(s, QStringLiteral("USER"));
    w.pass = valueOf(s, QStringLiteral("PASS"));
    w.faddr = valueOf(s, QStringLiteral("FADDR"));
    w.fport = valueOf(s, QStringLiteral("FPORT"));
    w.fpassive = valueOf(s, QStringLiteral("FPASSIVE"));
    w.haddr = valueOf(s, QStringLiteral("HADDR"));
    w.hport = valueOf(s, QStringLiteral("HPORT"));
    w.paddr = valueOf(s, QStringLiteral("PADDR"));
    w.pport = valueOf(s, QStringLiteral("PPORT"));
    w.plogin = valueOf(s, QStringLiteral("PLOGIN"));
    w.ppass = valueOf(s, QStringLiteral("PPASS"));
    w.http = valueOf(s, QStringLiteral("HTTP"));
    w.haddrFtp = valueOf(s, QStringLiteral("HADDR_FTP"));
    w.hportFtp = valueOf(s, QStringLiteral("HPORT_FTP"));
    return w;
}

QString ManagerSwitches::commandLineOf(const QStringList& arguments)
{
    return arguments.join(QLatin1Char(' '));
}

// Every occurrence keeps its key and loses only its value, and the appended " /" stays in the
// result. For example, "/USER:a /PASS:x" gives "/USER:a /PASS: /".
QString ManagerSwitches::withoutPasswords(const QString& commandLine)
{
    QString s = commandLine + kEnd;
    for (const QString& mark : {QStringLiteral("/PASS:"), QStringLiteral("/PPASS:")}) {
        // Any case: a mistyped key may still carry a password.
        qsizetype at = s.indexOf(mark, 0, Qt::CaseInsensitive);
        while (at >= 0) {
            const qsizetype from = at + mark.size();
            const qsizetype end = s.indexOf(kEnd, at);
            s.remove(from, end - from);
            at = s.indexOf(mark, from, Qt::CaseInsensitive);
        }
    }
    return s;
}
