/*
 * Runs the call log window's search without the window. listeJournal clears the list down to its
 * fixed rows, then asks the session requests for each day's log in the range, filters the calls
 * and appends one six-text row for each call it keeps. The window follows the search through three
 * optional callbacks: progressPanel, progress and stopped. Each is checked for being empty before
 * it is called. Statuts and Textes last for one search, so the status texts are read once and each
 * duration or agent column is formatted once. The static helpers build the window's header, combo
 * and result texts, and read the list back for export.
 */
#include "calllogsearch.h"

#include "consolestate.h"
#include "consoletables.h"
#include "sessionrequests.h"

#include "agentdesk/common/mdlcommun.h"
#include "agentdesk/common/programfiles.h"

#include "platform/gridmodel.h"

#include <QLocale>

namespace {

const QString kSuvelo = QStringLiteral("SUVELO_8");
const QString kStatA = QStringLiteral("Stat-A");

} // namespace

CallLogSearch::CallLogSearch(SessionRequests& requests, const ConsoleState& state, const ConsoleTables& tables,
                             const ProgramFiles& files, GridModel& list)
    : m_requests(requests)
    , m_state(state)
    , m_tables(tables)
    , m_files(files)
    , m_list(list)
{
}

qint64 CallLogSearch::jours(const QDate& debut, const QDate& fin)
{
    // daysTo counts the gap, so the + 1 includes both ends: 1 to 3 March gives 2 + 1 = 3 days, and
    // an end one day before the start gives 0.
    return debut.daysTo(fin) + 1;
}

QStringList CallLogSearch::entetes(const ProgramFiles& files)
{
    // There is one header for each of the six texts that ligne builds for a call, in the same
    // column order.
    return {files.getTexte(QStringLiteral("Date"), QStringLiteral("JoursEx")),
            files.getTexte(QStringLiteral("lblIDAgt"), kSuvelo),
            files.getTexte(QStringLiteral("lblAppele"), kSuvelo),
            files.getTexte(QStringLiteral("L7"), kStatA),
            files.getTexte(QStringLiteral("L8"), kStatA),
            files.getTexte(QStringLiteral("L5"), QStringLiteral("FParagHVO"))};
}

QStringList CallLogSearch::entreesAgents(const ProgramFiles& files, const ConsoleTables& tables)
{
    QStringList entrees{files.getTexte(QStringLiteral("tous"), QStringLiteral("Commun"))};
    // There are always 33 entries, so an entry's index equals the agent number. Numbers beyond the
    // agent table keep an empty name: with 20 agents, entry 25 reads "25. ".
    for (qint32 n = 1; n <= 32; ++n) {
        const QString nom = n <= tables.tabAgt.size() ? tables.agent(n).libAgent : QString();
        entrees << QStringLiteral("%1. %2").arg(n).arg(nom);
    }
    return entrees;
}

QStringList CallLogSearch::entreesTps(const ProgramFiles& files)
{
    // The empty entry at index 0 makes entry n line up with kTps[n], the minimum that listeJournal
    // applies for that choice.
    QStringList entrees{QString()};
    for (int n = 1; n <= 5; ++n)
        entrees << files.getTexte(QStringLiteral("lblTpsJ%1").arg(n), kSuvelo).replace(QLatin1Char('%'), QLatin1Char(' '));
    return entrees;
}

QString CallLogSearch::resultats(const ProgramFiles& files, int count)
{
    return files.getTexte(QStringLiteral("L23"), QStringLiteral("STAT")) + QStringLiteral(" : ") + QString::number(count);
}

QList<QStringList> CallLogSearch::lignes(const GridModel& list)
{
    QList<QStringList> lignes;
    // Reading starts at row 0, so the fixed header row comes first, as the list shows it.
    lignes.reserve(list.Rows());
    for (int r = 0; r < list.Rows(); ++r) {
        QStringList ligne;
        for (int c = 0; c < list.Cols(); ++c)
            ligne << list.TextMatrix(r, c);
        lignes << ligne;
    }
    return lignes;
}

const QString& CallLogSearch::Statuts::texte(const QString& compteRendu) const
{
    // Any other report code, including an empty one, gives aucun, which listeJournal leaves empty.
    if (compteRendu == QLatin1String("C"))
        return c;
    if (compteRendu == QLatin1String("F"))
        return f;
    if (compteRendu == QLatin1String("N"))
        return n;
    if (compteRendu == QLatin1String("O"))
        return o;
    return aucun;
}

QString CallLogSearch::nomAgent(qint32 id) const
{
    // Ids outside 1..32 or beyond the loaded table give an empty name instead of a lookup in the
    // table.
    if (id < 1 || id > 32 || id > m_tables.tabAgt.size())
        return {};
    return m_tables.agent(id).libAgent;
}

const QString& CallLogSearch::Textes::duree(qint32 seconds)
{
    // Each distinct number of seconds is formatted once per search, and later rows copy the stored
    // text.
    auto it = durees.find(seconds);
    if (it == durees.end())
        it = durees.insert(seconds, formatDuree(seconds));
    return *it;
}

const QString& CallLogSearch::Textes::agent(const CallLogSearch& search, qint32 id, qint32 poste)
{
    // The id goes in the high 32 bits and the post in the low 32, so each (agent, post) pair has
    // its own key: id 3 at post 12 gives 3·2^32 + 12. The cast to quint32 keeps a negative post
    // from sign-extending over the id bits.
    const qint64 key = (qint64(id) << 32) | quint32(poste);
    auto it = agents.find(key);
    if (it == agents.end())
        it = agents.insert(key, search.nomAgent(id) + QStringLiteral(" (") + QString::number(poste) + QLatin1Char(')'));
    return *it;
}

QStringList CallLogSearch::ligne(const TicketCall& t, const Statuts& statuts, Textes& textes) const
{
    return {t.DateCall + QLatin1Char(' ') + t.HeureCall,
            textes.agent(*this, t.AgentId, t.Poste),
            t.NumAppele,
            textes.duree(t.Sonnerie),
            textes.duree(t.Conversation),
            statuts.texte(t.CompteRendu)};
}

int CallLogSearch::listeJournal(const CallLogCriteria& criteres)
{
    // m_running stays true for the whole search, including while progress lets pending events run.
    m_running = true;
    // The texts are given in the order c, f, n, o, with aucun left empty.
    const Statuts statuts{m_files.getTexte(QStringLiteral("L8"), kStatA), m_files.getTexte(QStringLiteral("Etat11"), kSuvelo),
                          m_files.getTexte(QStringLiteral("Etat5"), kSuvelo), m_files.getTexte(QStringLiteral("L4"), kStatA), {}};
    // Cutting the list to its fixed row count drops earlier results but keeps the header row.
    m_list.setRows(m_list.FixedRows());

    const qint64 nbJours = jours(criteres.debut, criteres.fin);
    // Entry 0 (all agents) and any negative entry are sent as -1.
    const qint32 agent = criteres.agent > 0 ? criteres.agent : -1;
    // Only entries 1 to 5 set a minimum: entry 3 keeps calls with at least 300 seconds of
    // conversation. Entry 0 or an entry outside kTps means no minimum.
    const int minimum = criteres.tps > 0 && criteres.tps < int(kTps.size()) ? kTps[std::size_t(criteres.tps)] : 0;
    int count = 0;
    Textes textes;
    // An end before the start (0 days or less) or a range over kJoursMax sends no request and
    // returns 0, with the list already emptied.
    if (nbJours >= 1 && nbJours <= kJoursMax) {
        if (progressPanel)
            progressPanel(true);
        const int jours = static_cast<int>(nbJours);
        // Day i is debut + (i − 1): for 10 days from 1 March, day 10 is 10 March.
        for (int i = 1; i <= jours; ++i) {
            const QDate date = criteres.debut.addDays(i - 1);
            // The bar grows in proportion to the days done: with 4 days, day 1 gets 4110·1/4 =
            // 1027 twips and day 4 gets the full 4110.
            if (progress)
                progress({i, jours, date,
                          QStringLiteral("%1/%2 - %3").arg(i).arg(jours).arg(QLocale().toString(date, QLocale::ShortFormat)),
                          kLargeurBarre * i / jours});
            // Once the window is closed, nothing more is asked for or touched.
            if (stopped && stopped())
                break;
            // stopped is asked again after this request, so a close during the request ends the
            // search before the list is touched.
            const QList<TicketCall> calls = m_requests.getCallLog(m_state.serveurACD, date, agent);
            if (stopped && stopped())
                break;
            // An empty answer, or a first call whose date reads NO_DATA, leaves the day with
            // nothing to list.
            if (calls.isEmpty() || calls.first().DateCall == QLatin1String("NO_DATA"))
                continue;
            QList<QStringList> rows;
            rows.reserve(calls.size());
            for (const TicketCall& t : calls) {
                // A call must pass both filters: its conversation must reach the minimum, and its
                // called number must start with the typed text. An empty text keeps every number.
                if (minimum > 0 && t.Conversation < minimum)
                    continue;
                if (!t.NumAppele.startsWith(criteres.numero))
                    continue;
                rows << ligne(t, statuts, textes);
            }
            // Each day's kept rows go into the list in one append.
            m_list.appendRows(rows);
            count += static_cast<int>(rows.size());
        }
        // The panel is hidden only when the search ran to its end. After a close it is left as it
        // is, since nothing more may be touched.
        if (progressPanel && !(stopped && stopped()))
            progressPanel(false);
    }
    m_running = false;
    return count;
}
