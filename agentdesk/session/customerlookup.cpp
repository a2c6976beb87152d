/*
 * Looks up one customer for a call on the local database and caches the answer per key. getClient
 * trims its inputs, then checks the cache, then builds a condition on the customer code or,
 * through critereTel and likePattern, on the three telephone columns, binding every value. A row
 * found, or an empty record when none matches, is appended to the desk's cache. A closed database
 * or a failed statement returns an empty record that is not cached.
 */
#include "customerlookup.h"

#include "agentdesk/session/desk.h"
#include "localdatabase.h"
#include "mdlmain.h"

#include <QSqlError>
#include <QSqlQuery>


namespace {

QString textOf(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

// A failed statement as a trapped error of the routine.
void trapSqlError(Desk& desk, const QSqlQuery& query)
{
    const QSqlError error = query.lastError();
    bool isNumber = false;
    const long number = error.nativeErrorCode().toLong(&isNumber);
    // A native code that is not a nonzero number falls back to 1, so the recorded error is never
    // 0.
    desk.files.Err.set(isNumber && number != 0 ? number : 1, error.text());
}

} // namespace

SqlCondition critereTel(const QString& numero)
{
    const QString n = supprimeZeros(numero.trimmed());
    // Example: once trimmed and stripped by supprimeZeros, "12345678" has 8 characters and becomes
    // "%12345678", bound to all three columns; "12345" stays an exact comparison below.
    if (n.size() > 6) {
        // Ends with the number, where only "*" is a wildcard.
        const QString endsWith = QLatin1Char('%') + likePattern(n);
        return {QStringLiteral(" (cl_tel LIKE ? ESCAPE '\\' OR cl_gsm LIKE ? ESCAPE '\\' OR cl_tel2 LIKE ? ESCAPE '\\') "),
                {endsWith, endsWith, endsWith}};
    }
    // Zeros only: no number to look for.
    if (n.isEmpty())
        return {QStringLiteral(" (1 = 0) "), {}};
    // A short number is compared whole, the stored numbers without their
    // leading zeros, so that 012345 and 12345 find each other.
    return {QStringLiteral(" (ltrim(cl_tel, '0') = ? OR ltrim(cl_gsm, '0') = ? OR ltrim(cl_tel2, '0') = ?) "), {n, n, n}};
}

QString likePattern(const QString& text, bool starIsWildcard)
{
    QString pattern;
    pattern.reserve(text.size() + 4);
    // Example: "a_b*" gives "a\_b%": the underscore is escaped and the star becomes the wildcard.
    for (const QChar c : text) {
        if (starIsWildcard && c == QLatin1Char('*'))
            pattern += QLatin1Char('%');
        else {
            if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
                pattern += QLatin1Char('\\');
            pattern += c;
        }
    }
    return pattern;
}

int indexCache(const QString& cle, const QHash<QString, int>& collection)
{
    // getClient stores keys upper-cased, so the lookup upper-cases too; a missing key gives 0,
    // which no stored position uses.
    return collection.value(cle.toUpper(), 0);
}

typClientAppel getClient(Desk& desk, QString& numAppelant, QString& codeClient, const QString& cle)
{
    typClientAppel client;
    numAppelant = numAppelant.trimmed();
    codeClient = codeClient.trimmed();
    // Nothing to search: the empty record is returned and not cached.
    if (numAppelant.isEmpty() && codeClient.isEmpty())
        return client;

    // Positions count from 1 and are checked against the list's size before the list is read.
    if (const int k = indexCache(cle, desk.cacheClients.index); k > 0 && k <= desk.cacheClients.clients.size())
        return desk.cacheClients.clients.at(k - 1);

    SqlCondition condition;
    if (!codeClient.isEmpty())
        condition = {QStringLiteral(" WHERE 1=1 AND cl_code = ? COLLATE NOCASE "), {codeClient}};
    else {
        const SqlCondition tel = critereTel(numAppelant);
        condition = {QStringLiteral(" WHERE 1=1 AND ") + tel.text, tel.values};
    }

    const QSqlDatabase db = desk.base.cnxBase();
    if (!db.isOpen()) {
        desk.files.Err.set(3704, QStringLiteral("Operation is not allowed when the object is closed."));
        desk.files.logErreur(QStringLiteral("mdlMain.getClient"));
        return client;
    }
    QSqlQuery rs(db);
    rs.setForwardOnly(true);
    rs.prepare(QStringLiteral("SELECT cl_nom, cl_prenom, cl_code, cl_nomsociete FROM client") + condition.text
               + QStringLiteral(" ORDER BY cl_nom, cl_prenom LIMIT 1"));
    for (const QVariant& value : condition.values)
        rs.addBindValue(value);
    if (!rs.exec()) {
        trapSqlError(desk, rs);
        desk.files.logErreur(QStringLiteral("mdlMain.getClient"));
        return client;
    }
    if (rs.next()) {
        client.nom = textOf(rs.value(0));
        client.prenom = textOf(rs.value(1));
        client.code = textOf(rs.value(2));
        client.societe = textOf(rs.value(3));
    }
    // Releases the statement's result before the cache is updated.
    rs.finish();

    desk.cacheClients.clients.append(client);
    // The stored index is the list's new size, which is the position from 1 of the record just
    // appended.
    desk.cacheClients.index.insert(cle.toUpper(), int(desk.cacheClients.clients.size()));
    desk.files.logErreur(QStringLiteral("mdlMain.getClient"));
    return client;
}
