#pragma once
// The customer window's search: its filters as values, the statement they
// give (every value bound), and the list it fills: the new-customer row
// "K0" first, then one row per customer in name order, at most 300. No
// widgets: the window binds these to its controls.

#include "agentdesk/records/recordswindows.h"
#include "agentdesk/common/programfiles.h"
#include "agentdesk/session/customerlookup.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// What the filter area holds when a search runs.
struct CustomerFilters {
    bool filtre = false; // chkFiltre: the boxes below count only when it is on
    QString societe;     // txtSocieteFind
    QString nom;         // txtNomFind
    QString cp;          // txtCPFind
    QString ville;       // txtVilleFind
    QString code;        // txtCodeClientFind
    QString tel;         // txtTelFind
    bool triDate = false; // chkTriDate: cl_datefin between the two dates
    QDate debut;          // DTDebTri
    QDate fin;            // DTFinTri
};

namespace CustomerSearch {

// At most this many customers are listed.
inline constexpr int kMaxClients = 300;
// The key of the new-customer row.
inline const QString kNewClientKey = QStringLiteral("K0");

// The conditions of the filters, " WHERE ..." or "" when none applies:
// each of the company, name, postcode and town boxes whose trimmed text is
// not blank: the column begins with the text as typed, "*" standing for any
// run of characters, without regard to case; the code box: cl_code equals
// the text as typed, without regard to case; the phone box: critereTel; the
// end-date switch: cl_datefin from debut to fin, both days included.
SqlCondition conditions(const CustomerFilters& filters);

// The whole statement: every column of client, by name then first name in
// the desktop's name order, at most kMaxClients rows.
SqlCondition statement(const CustomerFilters& filters);

// The row of one customer ("K" + cl_cle; code, company, name and first
// name, postcode, town) from a result row of statement().
ListRow rowOf(const QSqlRecord& record);

// The first row, offering a new customer; newClient is the text
// "lblNewClient".
ListRow newClientRow(const QString& newClient);

// The number after the "K" of a row key (0 for the new-customer row).
qint64 cleOf(const QString& key);

} // namespace CustomerSearch

// The list of one customer window, filled by its searches.
class CustomerList {
public:
    // files: where a failure is trapped (Err).
    explicit CustomerList(ProgramFiles& files)
        : m_files(files)
    {
    }

    enum class Outcome {
        NotRun,      // the statement failed: the rows are as they were
        Listed,      // the new-customer row and every customer found
        Interrupted, // reading failed: the rows read so far
    };
    // Runs the search on db; a failure is left pending in Err.
    Outcome search(const QSqlDatabase& db, const CustomerFilters& filters, const QString& newClient);

    const QList<ListRow>& rows() const { return m_rows; }
    // The count the window shows: the rows without the new-customer row.
    int count() const { return qMax(0, int(m_rows.size()) - 1); }

private:
    ProgramFiles& m_files;
    QList<ListRow> m_rows;
};
