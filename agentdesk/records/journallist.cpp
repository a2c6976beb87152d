/*
 * Builds the bound query behind the call journal and turns each result row into nine texts and an
 * icon. It fills the caller's list through callbacks and counts the lines that carry a
 * qualification. Filter indexes are combo entries whose entry 0 is blank; entry k maps to
 * tabQualif or tabGroupes at k, or to kSeuils[k]. Database failures are recorded in
 * desk.files.Err, and no exception is thrown. The other functions supply the column titles, the
 * results text, the day correction and the export bytes.
 */
#include "journallist.h"

#include "agentdesk/session/desk.h"
#include "agentdesk/session/localdatabase.h"
#include "agentdesk/session/mdlmain.h"
#include "agentdesk/session/referencetables.h"

#include "agentdesk/common/exportfile.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// qualifiee() compares column 7 with this same text, so a NULL or unnamed qualification counts as
// unqualified.
const QString kTiret = QStringLiteral("-");

// A column's value, or "-" for NULL.
QString ouTiret(const QVariant& value, const std::function<QString(const QVariant&)>& texte)
{
    return value.isNull() ? kTiret : texte(value);
}

void noteErreur(Desk& desk, const QSqlError& error)
{
    bool isNumber = false;
    const long number = error.nativeErrorCode().toLong(&isNumber);
    // A native code that is not a number, or is zero, becomes 1, so Err always gets a nonzero
    // number. For example, "1146" gives 1146 and "42P01" gives 1.
    desk.files.Err.set(isNumber && number != 0 ? number : 1, error.text());
}

} // namespace

QString JournalLine::numero() const
{
    return (icone == QLatin1String("sortant") ? textes[4] : textes[5]).trimmed();
}

bool JournalLine::qualifiee() const
{
    return textes[6] != kTiret;
}

ListRow JournalLine::row() const
{
    ListRow r;
    r.text = textes[0];
    r.smallIcon = icone;
    // Column 1 becomes the text, so columns holds the remaining eight texts.
    for (std::size_t i = 1; i < textes.size(); ++i)
        r.columns << textes[i];
    return r;
}

namespace JournalList {

Requete requete(Desk& desk, const JournalFilters& f)
{
    Requete r;
    QStringList conditions;
    if (f.modeFiltre) {
        conditions << QStringLiteral("agt = ?");
        r.valeurs << f.agent;
        // The days count, whatever a stored value may hold after its day.
        conditions << QStringLiteral("bdate >= ?") << QStringLiteral("bdate < ?");
        // The end bound is the day after fin and is exclusive, so fin's whole day is included.
        // Days d to d+2 give bdate >= d and bdate < d+3.
        r.valeurs << toDatabaseDate(f.debut) << toDatabaseDate(f.fin.addDays(1));
        // tabQualif is read from index 1 to count, as entreesQualif lists it. Entry 0, or an index
        // outside that range, adds no condition.
        if (f.qualif >= 1 && f.qualif <= desk.tables.tabQualif.count()) {
            conditions << QStringLiteral("qualif = ?");
            r.valeurs << desk.tables.tabQualif.at(f.qualif).id;
        }
        if (f.groupe >= 1 && f.groupe <= desk.tables.tabGroupes.count()) {
            conditions << QStringLiteral("grpd = ?");
            r.valeurs << desk.tables.tabGroupes.at(f.groupe).id;
        }
        // Indexes 1 to 5 select 60 to 3600 seconds, e.g. tps 2 gives conversation >= 300. Entry 0
        // adds no condition.
        if (f.tps >= 1 && f.tps < int(kSeuils.size())) {
            conditions << QStringLiteral("conversation >= ?");
            r.valeurs << kSeuils[std::size_t(f.tps)];
        }
    } else {
        // Caller mode ignores every other filter, including the agent and the days.
        conditions << QStringLiteral("appelant = ?");
        r.valeurs << f.numAppelant;
    }
    // Only the constant limit is written into the text. The order of the bound values must match
    // the order of the "?" marks, and the newest calls come first.
    r.sql = QStringLiteral("SELECT * FROM trc_acd_appel WHERE ") + conditions.join(QStringLiteral(" AND "))
            + QStringLiteral(" ORDER BY bdate DESC, heure_tri DESC LIMIT ") + QString::number(kMaxLignes);
    return r;
}

JournalLine ligne(Desk& desk, const QSqlRecord& row, const QLocale& locale)
{
    const auto v = [&row](const char* column) { return row.value(QLatin1String(column)); };
    const auto texte = [](const QVariant& value) { return value.toString(); };
    JournalLine l;
    // A call with no attributed group is taken as outgoing.
    l.icone = v("grpa").isNull() ? QStringLiteral("sortant") : QStringLiteral("entrant");

    QStringList quand;
    const QDate jour = fromDatabaseDate(v("bdate"));
    if (jour.isValid())
        quand << shortDateText(jour, locale);
    if (!v("heure").isNull())
        quand << v("heure").toString();
    // A missing date or time leaves only the other part; when both are missing, the column is
    // empty rather than "-".
    l.textes[0] = quand.join(QLatin1Char(' '));
    l.textes[1] = ouTiret(v("info1"), [](const QVariant& x) { return x.toString().trimmed(); });
    l.textes[2] = ouTiret(v("agt"), [&desk](const QVariant& x) {
        // The agent shows as its id, ". " and its name, e.g. 12 gives "12. " followed by the name.
        return x.toString() + QStringLiteral(". ") + desk.tables.getLibAgent(qint32(x.toLongLong()));
    });
    l.textes[3] = ouTiret(v("conversation"), [](const QVariant& x) { return formatDuree(x.toLongLong()); });
    l.textes[4] = ouTiret(v("appele"), texte);
    l.textes[5] = ouTiret(v("appelant"), texte);
    l.textes[6] = ouTiret(v("qualif"), [&desk](const QVariant& x) {
        const QString nom = desk.tables.getLibQualif(qint32(x.toLongLong()));
        // A qualification whose name is blank shows "-", so it does not count as qualified.
        return nom.trimmed().isEmpty() ? kTiret : nom;
    });
    // The same lookup serves the asked group (column 8) and the attributed group (column 9).
    const auto groupe = [&desk](const QVariant& x) { return desk.tables.getLibGroupe(qint32(x.toLongLong())); };
    l.textes[7] = ouTiret(v("grpd"), groupe);
    l.textes[8] = ouTiret(v("grpa"), groupe);
    return l;
}

int remplit(Desk& desk, const JournalFilters& filtres, const std::function<void()>& vide,
            const std::function<void(const JournalLine&)>& ajoute)
{
    return remplit(desk, requete(desk, filtres), vide, ajoute);
}

int remplit(Desk& desk, const Requete& r, const std::function<void()>& vide, const std::function<void(const JournalLine&)>& ajoute,
            const std::function<bool(const QSqlRecord&)>& retient)
{
    const QSqlDatabase db = desk.base.cnxBase();
    if (!db.isOpen()) {
        // A closed connection returns before vide(), so the list keeps its earlier content.
        desk.files.Err.set(3704, QStringLiteral("Operation is not allowed when the object is closed."));
        return 0;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(r.sql)) {
        noteErreur(desk, q.lastError());
        return 0;
    }
    // The values are bound by position, in the order requete() added them.
    for (const QVariant& value : r.valeurs)
        q.addBindValue(value);
    if (!q.exec()) {
        noteErreur(desk, q.lastError());
        return 0;
    }
    vide();
    int qualifiees = 0;
    while (q.next()) {
        const QSqlRecord row = q.record();
        // A row that retient rejects is neither added nor counted.
        if (retient && !retient(row))
            continue;
        const JournalLine l = ligne(desk, row);
        ajoute(l);
        if (l.qualifiee())
            ++qualifiees;
    }
    // An error met while reading rows is recorded; the lines already added stay, and the count so
    // far is returned.
    if (q.lastError().isValid())
        noteErreur(desk, q.lastError());
    return qualifiees;
}

QStringList entetes(Desk& desk)
{
    // The titles follow the order of JournalLine::textes, indexes 0 to 8.
    return {desk.files.getTexte(QStringLiteral("1210"), QStringLiteral("TAV")),
            desk.files.getTexte(QStringLiteral("lblClient"), QStringLiteral("TAV_8")),
            desk.files.getTexte(QStringLiteral("lblEnTeteAgent"), QStringLiteral("TAV_8")),
            desk.files.getTexte(QStringLiteral("lblDuree"), QStringLiteral("TAV_8")),
            desk.files.getTexte(QStringLiteral("lblAppele"), QStringLiteral("TAV_8")),
            desk.files.getTexte(QStringLiteral("lblAppelant"), QStringLiteral("TAV_8")),
            desk.files.getTexte(QStringLiteral("lblQualifSing"), QStringLiteral("TAV_8")),
            desk.files.getTexte(QStringLiteral("lblGrpDemande"), QStringLiteral("TAV_8")),
            desk.files.getTexte(QStringLiteral("lblGrpAttribue"), QStringLiteral("TAV_8"))};
}

QStringList entreesTps(Desk& desk)
{
    // Entry k pairs with kSeuils[k], so these six entries must stay in step with the six
    // thresholds.
    QStringList entries = {QString(),
                           desk.files.getTexte(QStringLiteral("lblTpsJ1"), QStringLiteral("TAV_8")),
                           desk.files.getTexte(QStringLiteral("lblTpsJ2"), QStringLiteral("TAV_8")),
                           desk.files.getTexte(QStringLiteral("lblTpsJ3"), QStringLiteral("TAV_8")),
                           desk.files.getTexte(QStringLiteral("lblTpsJ4"), QStringLiteral("TAV_8")),
                           desk.files.getTexte(QStringLiteral("lblTpsJ5"), QStringLiteral("TAV_8"))};
    for (QString& e : entries)
        e.replace(QLatin1Char('%'), QLatin1Char(' '));
    return entries;
}

QStringList entreesQualif(Desk& desk)
{
    QStringList entries = {QString()};
    for (int k = 1; k <= desk.tables.tabQualif.count(); ++k)
        entries << desk.tables.tabQualif.at(k).libelle;
    return entries;
}

QStringList entreesGroupes(Desk& desk)
{
    QStringList entries = {QString()};
    for (int k = 1; k <= desk.tables.tabGroupes.count(); ++k) {
        const typLibelle& g = desk.tables.tabGroupes.at(k);
        // The id is padded to three characters, e.g. 7 gives "  7. " before the name. A longer id
        // is kept whole.
        entries << QString::number(g.id).rightJustified(3, QLatin1Char(' ')) + QStringLiteral(". ") + g.libelle;
    }
    return entries;
}

QString resultats(Desk& desk, int total, int qualifiees)
{
    // With a text of "$TOTAL calls, $QUALIF qualified", a total of 40 and 12 qualified lines give
    // "40 calls, 12 qualified".
    return desk.files.getTexte(QStringLiteral("lblResultatsJournal"), QStringLiteral("TAV_8"))
        .replace(QStringLiteral("$TOTAL"), QString::number(total))
        .replace(QStringLiteral("$QUALIF"), QString::number(qualifiees));
}

Jours corrigeJours(Jours jours, bool debutChange)
{
    // Equal days are left as they are; only a start after the end moves the picker that was not
    // changed.
    if (jours.debut > jours.fin) {
        if (debutChange)
            jours.fin = jours.debut;
        else
            jours.debut = jours.fin;
    }
    return jours;
}

QList<QStringList> lignesExport(const QStringList& titres, const QList<JournalLine>& lignes)
{
    // The icon is not exported; each row holds only the nine texts.
    QList<QStringList> texte{titres};
    for (const JournalLine& l : lignes)
        texte.append(QStringList(l.textes.begin(), l.textes.end()));
    return texte;
}

QByteArray texteExport(const QStringList& titres, const QList<JournalLine>& lignes)
{
    return ExportFile::texte(lignesExport(titres, lignes));
}

bool ecritFichier(const QString& path, const QByteArray& bytes)
{
    return ExportFile::ecritFichier(path, bytes);
}

} // namespace JournalList
