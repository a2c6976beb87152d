/*
 * Reads, checks, saves and deletes one row of the local "client" table through bound queries.
 * kTable fixes the column order used by every statement and the index of each text in Textes. lit
 * fills a Fiche, including the two date columns. codeLibre checks that a code is unused before
 * enregistre updates or inserts the row.
 */
#include "customerrecord.h"

#include "agentdesk/session/localdatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace CustomerRecord {

// The positions must match kTel (6), kGsm (7), kEmail (8), kCode (9) and kTel2 (12), since the
// texts are indexed by them.
const std::array<Champ, kChamps> kTable = {{
    {"cl_nomsociete", "lblSociete", 255, false},
    {"cl_nom", "lblNom", 255, false},
    {"cl_prenom", "lblPrenom", 255, false},
    {"cl_adresse", "lblAdresse", 255, false},
    {"cl_cp", "lblCP", 10, true},
    {"cl_ville", "lblVille", 255, false},
    {"cl_tel", "lblTel", 15, true},
    {"cl_gsm", "lblGSM", 15, true},
    {"cl_email", "lblEmail", 255, false},
    {"cl_code", "lblCodeClient", 15, true},
    {"cl_fax", "lblFax", 15, true},
    {"cl_commentaire", "lblCommentaire", 0, false},
    {"cl_tel2", "lblDomicile", 15, true},
}};

namespace {

QString colonnes()
{
    QStringList noms;
    for (const Champ& c : kTable)
        noms << QLatin1String(c.colonne);
    return noms.join(QStringLiteral(", "));
}

} // namespace

Resultat lit(const QSqlDatabase& db, qint64 cle, Fiche& fiche)
{
    QSqlQuery q(db);
    // The thirteen columns come first, so cl_date is value kChamps and cl_datefin is value kChamps
    // + 1.
    q.prepare(QStringLiteral("SELECT ") + colonnes() + QStringLiteral(", cl_date, cl_datefin FROM client WHERE cl_cle = ?"));
    q.addBindValue(cle);
    if (!q.exec())
        return Resultat::Echec;
    if (!q.next())
        return Resultat::Introuvable;
    for (int i = 0; i < kChamps; ++i)
        fiche.textes[i] = q.value(i).toString();
    fiche.creation = fromDatabaseDate(q.value(kChamps));
    const QVariant fin = q.value(kChamps + 1);
    fiche.finNulle = fin.isNull();
    // The placeholder "__/__/__" is kept apart from a real date; both it and NULL leave fin
    // invalid.
    fiche.finInconnue = !fiche.finNulle && fin.toString() == QLatin1String("__/__/__");
    fiche.fin = fiche.finNulle || fiche.finInconnue ? QDate() : fromDatabaseDate(fin);
    return Resultat::Fait;
}

QString sansEspaces(const QString& text)
{
    qsizetype debut = 0;
    qsizetype fin = text.size();
    // Trims spaces only, e.g. "  A1 " gives "A1", while tabs and new lines stay.
    while (debut < fin && text.at(debut) == QLatin1Char(' '))
        ++debut;
    while (fin > debut && text.at(fin - 1) == QLatin1Char(' '))
        --fin;
    return text.mid(debut, fin - debut);
}

bool codeLibre(const QSqlDatabase& db, const QString& boxText, qint64 cle, bool* echec)
{
    if (echec)
        *echec = false;
    // Only a truly empty box skips the check; a box of spaces is looked up as an empty code.
    if (boxText.isEmpty())
        return true;
    // The value looked up is the one the save stores.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT cl_cle FROM client WHERE cl_code = ?"));
    q.addBindValue(sansEspaces(boxText));
    if (!q.exec()) {
        if (echec)
            *echec = true;
        return false;
    }
    if (!q.next())
        return true;
    // A stored record: only the first customer found counts.
    return cle != 0 && q.value(0).toLongLong() == cle;
}

bool enregistre(const QSqlDatabase& db, qint64 cle, const Textes& textes, const std::optional<QDate>& fin)
{
    QSqlQuery q(db);
    if (cle != 0) {
        QStringList sets;
        for (const Champ& c : kTable)
            sets << QLatin1String(c.colonne) + QStringLiteral(" = ?");
        sets << QStringLiteral("cl_datefin = ?");
        q.prepare(QStringLiteral("UPDATE client SET ") + sets.join(QStringLiteral(", "))
                  + QStringLiteral(" WHERE cl_cle = ?"));
    } else {
        // Thirteen fields plus cl_datefin and cl_date make fifteen placeholders: fourteen "?, "
        // and a final "?".
        q.prepare(QStringLiteral("INSERT INTO client (") + colonnes()
                  + QStringLiteral(", cl_datefin, cl_date) VALUES (") + QStringLiteral("?, ").repeated(kChamps + 1)
                  + QStringLiteral("?)"));
    }
    // An empty box is an empty text, not NULL.
    for (const QString& t : textes) {
        const QString valeur = sansEspaces(t);
        // Binds an empty text rather than a null QString, so an empty box is stored as "" and not
        // as NULL.
        q.addBindValue(valeur.isEmpty() ? QStringLiteral("") : valeur);
    }
    // With no date given, cl_datefin is bound as a NULL string.
    q.addBindValue(fin ? QVariant(toDatabaseDate(*fin)) : QVariant(QMetaType(QMetaType::QString)));
    // The last value binds either the key for the update's WHERE or today's date as the inserted
    // cl_date, matching the placeholder order of each statement.
    q.addBindValue(cle != 0 ? QVariant(cle) : QVariant(toDatabaseDate(QDate::currentDate())));
    return q.exec();
}

bool supprime(const QSqlDatabase& db, qint64 cle)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM client WHERE cl_cle = ?"));
    q.addBindValue(cle);
    return q.exec();
}

QStringList numeros(const Textes& textes)
{
    QStringList out;
    // Uses the order phone, home phone, mobile, and skips blank boxes.
    for (const int i : {kTel, kTel2, kGsm}) {
        const QString t = textes[i].trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

} // namespace CustomerRecord
