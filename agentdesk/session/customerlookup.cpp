#include "customerlookup.h"

#include "localdatabase.h"
#include "mdlmain.h"

#include <QSqlError>
#include <QSqlQuery>

CacheClients cacheClients;

namespace {

QString textOf(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

// A failed statement as a trapped error of the routine.
void trapSqlError(const QSqlQuery& query)
{
    const QSqlError error = query.lastError();
    bool isNumber = false;
    const long number = error.nativeErrorCode().toLong(&isNumber);
    Err.set(isNumber && number != 0 ? number : 1, error.text());
}

} // namespace

SqlCondition critereTel(const QString& numero)
{
    QString n = numero.trimmed();
    n.replace(QLatin1Char('*'), QLatin1Char('%'));
    n = supprimeZeros(n);
    if (n.size() > 6) {
        const QString endsWith = QLatin1Char('%') + n;
        return {QStringLiteral(" (cl_tel like ? OR cl_gsm like ? OR cl_tel2 like ?) "), {endsWith, endsWith, endsWith}};
    }
    return {QStringLiteral(" (cl_tel = ? OR cl_gsm = ? OR cl_tel2 = ?) "), {n, n, n}};
}

int indexCache(const QString& cle, const QHash<QString, int>& collection)
{
    return collection.value(cle.toUpper(), 0);
}

typClientAppel getClient(QString& numAppelant, QString& codeClient, const QString& cle)
{
    typClientAppel client;
    numAppelant = numAppelant.trimmed();
    codeClient = codeClient.trimmed();
    if (numAppelant.isEmpty() && codeClient.isEmpty())
        return client;

    if (const int k = indexCache(cle, cacheClients.index); k > 0 && k <= cacheClients.clients.size())
        return cacheClients.clients.at(k - 1);

    SqlCondition condition;
    if (!codeClient.isEmpty())
        condition = {QStringLiteral(" WHERE 1=1 AND cl_code = ? COLLATE NOCASE "), {codeClient}};
    else {
        const SqlCondition tel = critereTel(numAppelant);
        condition = {QStringLiteral(" WHERE 1=1 AND ") + tel.text, tel.values};
    }

    const QSqlDatabase db = cnxBase();
    if (!db.isOpen()) {
        Err.set(3704, QStringLiteral("Operation is not allowed when the object is closed."));
        logErreur(QStringLiteral("mdlMain.getClient"));
        return client;
    }
    QSqlQuery rs(db);
    rs.setForwardOnly(true);
    rs.prepare(QStringLiteral("SELECT cl_nom, cl_prenom, cl_code, cl_nomsociete FROM client") + condition.text
               + QStringLiteral(" ORDER BY cl_nom, cl_prenom LIMIT 1"));
    for (const QVariant& value : condition.values)
        rs.addBindValue(value);
    if (!rs.exec()) {
        trapSqlError(rs);
        logErreur(QStringLiteral("mdlMain.getClient"));
        return client;
    }
    if (rs.next()) {
        client.nom = textOf(rs.value(0));
        client.prenom = textOf(rs.value(1));
        client.code = textOf(rs.value(2));
        client.societe = textOf(rs.value(3));
    }
    rs.finish();

    cacheClients.clients.append(client);
    cacheClients.index.insert(cle.toUpper(), int(cacheClients.clients.size()));
    logErreur(QStringLiteral("mdlMain.getClient"));
    return client;
}
