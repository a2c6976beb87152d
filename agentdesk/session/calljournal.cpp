/*
 * Builds one insert into trc_acd_appel from a JournalRow and a timestamp, binding each of the
 * twelve values to its "?" in column order. Before the database is touched, a text too wide for
 * its column is refused. A refusal, a failed prepare or a failed exec each set the desk's error,
 * log the statement with its values shown inline, and return false.
 */
#include "calljournal.h"

#include "agentdesk/session/desk.h"
#include "localdatabase.h"
#include "mdlmain.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

const QString kContext = QStringLiteral("Insertion journal - RQ : ");

QVariant orNull(const std::optional<qint32>& value)
{
    // An absent value binds as a NULL typed qint32 rather than as an untyped one.
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<qint32>());
}

// Texts are never NULL in the journal: an empty one is written as "".
QVariant text(const QString& value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// Renders a bound value for the log only: NULL bare, strings in single quotes, anything else
// through toString.
QString shown(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + value.toString() + QLatin1Char('\'');
    return value.toString();
}

} // namespace

bool ecritJournal(Desk& desk, const JournalRow& row, const QDateTime& at)
{
    // The time text is computed once, so heure and heure_tri (its normalised form) always describe
    // the same instant.
    const QString heure = longTimeText(at.time());
    const QStringList columns = {QStringLiteral("appele"), QStringLiteral("appelant"), QStringLiteral("info1"),
                                 QStringLiteral("bdate"), QStringLiteral("heure"), QStringLiteral("heure_tri"),
                                 QStringLiteral("agt"), QStringLiteral("conversation"), QStringLiteral("sonnerie"),
                                 QStringLiteral("grpd"), QStringLiteral("grpa"), QStringLiteral("qualif")};
    const QVariantList values = {text(row.appele), text(row.appelant), text(row.info1), toDatabaseDate(at.date()), heure,
                                 normaliseHeure(heure), row.agt, row.conversation, row.sonnerie,
                                 orNull(row.grpd), orNull(row.grpa), orNull(row.qualif)};
    QStringList marks;
    // One placeholder per column, so a column added to both lists keeps the statement in step.
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString statement = QStringLiteral("INSERT INTO trc_acd_appel (") + columns.join(QLatin1Char(','))
                              + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');

    // Captures values and statement by reference, so every failure path logs the exact row that
    // was lost.
    const auto logLost = [&](long number, const QString& description) {
        QStringList shownValues;
        for (const QVariant& v : values)
            shownValues << shown(v);
        desk.files.Err.set(number, description);
        desk.files.logErreur(kContext + statement + QStringLiteral(" [") + shownValues.join(QStringLiteral(", "))
                  + QLatin1Char(']'));
    };

    // The text columns' widths, as the journal's table declares them.
    const struct {
        const QString* value;
        qsizetype width;
    } widths[] = {{&row.appele, 20}, {&row.appelant, 20}, {&row.info1, 32}};
    // Checked on the row's own strings before anything is prepared; for example an appele of 21
    // characters stops here and nothing reaches the database.
    for (const auto& w : widths) {
        if (w.value->size() > w.width) {
            logLost(-2147217887, QStringLiteral("The field is too small to accept the amount of data you attempted to add."));
            return false;
        }
    }

    QSqlQuery q(desk.base.cnxBase());
    if (!q.prepare(statement)) {
        logLost(1, q.lastError().text());
        return false;
    }
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        logLost(1, q.lastError().text());
        return false;
    }
    return true;
}
