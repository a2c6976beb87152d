/*
 * Turns the customer window's filters into one SELECT on client, runs it and fills the list. Every
 * value is bound as a placeholder. conditions builds the WHERE text and its values side by side.
 * statement wraps that text with the name order and the row limit. search first installs
 * NameCollation on the connection, because the statement names its fold function and its
 * collation. It then prepares the statement, binds the values in order and reads forward-only,
 * turning each result row into a list row through rowOf. The new-customer row goes first only
 * after exec succeeds, so a failed statement leaves the previous rows in place.
 */
#include "customersearch.h"
#include "agentdesk/common/programfiles.h"

#include "namecollation.h"

#include "agentdesk/session/localdatabase.h"
#include "agentdesk/session/mdlmain.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// A null column value gives an empty QString, so keys and columns built from it never hold a null.
QString textOf(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

// The driver's native code is used when it parses as a nonzero number, and 1 otherwise, so Err
// always gets a nonzero number. For example, "19" gives 19, while an empty or textual code gives
// 1.
void trapSqlError(ProgramFiles& files, const QSqlError& error)
{
    bool isNumber = false;
    const long number = error.nativeErrorCode().toLong(&isNumber);
    files.Err.set(isNumber && number != 0 ? number : 1, error.text());
}

} // namespace

namespace CustomerSearch {

// Each applicable test goes into parts and its values into where.values in the same order, so
// placeholders and values match one for one. With filtre off nothing is tested and text stays
// empty, whatever the boxes hold.
SqlCondition conditions(const CustomerFilters& f)
{
    SqlCondition where;
    if (!f.filtre)
        return where;
    QStringList parts;
    // Every condition passes through here, which keeps the text and the bound values aligned.
    const auto add = [&](const QString& text, const QVariantList& values) {
        parts << text;
        where.values << values;
    };
    const QString fold = QString::fromLatin1(NameCollation::kFold);
    // Each entry holds a reference into f, so building the table copies no text, and the four
    // prefix boxes share the loop below.
    const struct {
        const char* column;
        const QString& box;
    } prefixes[] = {{"cl_nomsociete", f.societe}, {"cl_nom", f.nom}, {"cl_cp", f.cp}, {"cl_ville", f.ville}};
    for (const auto& p : prefixes) {
        // A blank or whitespace-only box adds no test.
        if (p.box.trimmed().isEmpty())
            continue;
        // The pattern is folded, and the trailing % turns the test into a prefix match. Its '\'
        // escapes are honoured through the ESCAPE clause below.
        const QString pattern = NameCollation::fold(likePattern(p.box)) + QLatin1Char('%');
        // The pattern operator ignores the case of plain letters itself;
        // the column is folded only for a pattern that holds other letters.
        bool plain = true;
        // Any character at or above 0x80 makes the pattern non-plain. For example, "dup%" stays
        // plain, while a pattern holding 'é' does not.
        for (const QChar c : pattern)
            plain = plain && c.unicode() < 0x80;
        const QString column = QLatin1String(p.column);
        // A plain pattern gives "column LIKE ? ESCAPE '\'". Otherwise the column is wrapped in the
        // fold function, so both sides are folded the same way.
        add((plain ? column : fold + QLatin1Char('(') + column + QLatin1Char(')')) + QStringLiteral(" LIKE ? ESCAPE '\\'"),
            {pattern});
    }
    // This is an exact match through NOCASE, and the code is bound untrimmed.
    if (!f.code.trimmed().isEmpty())
        add(QStringLiteral("cl_code = ? COLLATE NOCASE"), {f.code});
    // critereTel supplies both its text and its values. Its text is trimmed so the join below puts
    // exactly " AND " around it.
    if (!f.tel.trimmed().isEmpty()) {
        const SqlCondition tel = critereTel(f.tel);
        add(tel.text.trimmed(), tel.values);
    }
    // substr keeps the first ten characters of cl_datefin, so a stored time part does not affect
    // the comparison. BETWEEN includes both ends.
    if (f.triDate)
        add(QStringLiteral("substr(cl_datefin, 1, 10) BETWEEN ? AND ?"),
            {toDatabaseDate(f.debut), toDatabaseDate(f.fin)});
    // With no test, text stays empty and every customer up to the limit is selected.
    if (!parts.isEmpty())
        where.text = QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    return where;
}

// The values from conditions pass through unchanged. With no filter the text reads: SELECT * FROM
// client ORDER BY cl_nom COLLATE name, cl_prenom COLLATE name LIMIT 300, where name is
// NameCollation::kName.
SqlCondition statement(const CustomerFilters& filters)
{
    SqlCondition s = conditions(filters);
    const QString collate = QStringLiteral(" COLLATE ") + QLatin1String(NameCollation::kName);
    s.text = QStringLiteral("SELECT * FROM client") + s.text + QStringLiteral(" ORDER BY cl_nom") + collate
             + QStringLiteral(", cl_prenom") + collate + QStringLiteral(" LIMIT %1").arg(kMaxClients);
    return s;
}

ListRow rowOf(const QSqlRecord& r)
{
    ListRow row;
    // The "K" prefix is what cleOf strips to read cl_cle back.
    row.key = QStringLiteral("K") + textOf(r.value(QStringLiteral("cl_cle")));
    row.text = textOf(r.value(QStringLiteral("cl_code")));
    row.smallIcon = QStringLiteral("client");
    // The name column joins cl_nom and cl_prenom with a space, which stays even when the first
    // name is empty.
    row.columns = {textOf(r.value(QStringLiteral("cl_nomsociete"))),
                   textOf(r.value(QStringLiteral("cl_nom"))) + QLatin1Char(' ')
                       + textOf(r.value(QStringLiteral("cl_prenom"))),
                   textOf(r.value(QStringLiteral("cl_cp"))), textOf(r.value(QStringLiteral("cl_ville")))};
    return row;
}

ListRow newClientRow(const QString& newClient)
{
    // The label text goes after an arrow in the first column, and the three other columns stay
    // empty.
    return {kNewClientKey, QStringLiteral("***"), QString(), {QStringLiteral(" -> ") + newClient, {}, {}, {}}};
}

qint64 cleOf(const QString& key)
{
    // The first character is dropped and the rest parsed. "K42" gives 42 and "K0" gives 0; text
    // that does not parse also gives 0.
    return key.mid(1).toLongLong();
}

} // namespace CustomerSearch

CustomerList::Outcome CustomerList::search(const QSqlDatabase& db, const CustomerFilters& filters, const QString& newClient)
{
    // Without the collation the statement is never prepared, the rows stay as they were, and the
    // failure is left in Err.
    if (!NameCollation::install(db)) {
        m_files.Err.set(3704, QStringLiteral("Operation is not allowed when the object is closed."));
        return Outcome::NotRun;
    }
    const SqlCondition s = CustomerSearch::statement(filters);
    QSqlQuery rs(db);
    // The rows are read once, in order.
    rs.setForwardOnly(true);
    bool ok = rs.prepare(s.text);
    if (ok) {
        // Values are bound by position, in the order conditions collected them.
        for (const QVariant& value : s.values)
            rs.addBindValue(value);
        ok = rs.exec();
    }
    if (!ok) {
        trapSqlError(m_files, rs.lastError());
        return Outcome::NotRun;
    }
    // The rows are cleared only after exec succeeds, which is why NotRun keeps the previous list.
    m_rows.clear();
    m_rows.append(CustomerSearch::newClientRow(newClient));
    while (rs.next())
        m_rows.append(CustomerSearch::rowOf(rs.record()));
    // A read error stops next() early. The rows read so far stay behind the new-customer row, and
    // the result is Interrupted.
    if (rs.lastError().isValid()) {
        trapSqlError(m_files, rs.lastError());
        return Outcome::Interrupted;
    }
    return Outcome::Listed;
}
