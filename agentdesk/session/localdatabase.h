#pragma once
// The agent desktop's local database "tav.mdb" (SQLite): the call journal
// trc_acd_appel and the customer records client. One connection per desk,
// cnxBase, opened by connecteBase, which also creates and upgrades
// the schema the first time. Every statement binds its values; dates are
// stored as ISO text ("yyyy-mm-dd"), so they sort and compare as dates.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

struct ProgramFiles;
struct StartValues;

class LocalDatabase {
public:
    // files: the settings it reads and the debug log its failures go to;
    // start: the per-user "tav.mdb" (cheminBase).
    LocalDatabase(const QString& connectionName, ProgramFiles& files, const StartValues& start);
    ~LocalDatabase();
    LocalDatabase(const LocalDatabase&) = delete;
    LocalDatabase& operator=(const LocalDatabase&) = delete;

    // Makes sure the connection is open, reading [DATABASE] ODBC_nom and
    // PATH_database of "tav.ini"; the per-user "tav.mdb" (cheminBase) when
    // the path is "", "TAV.MDB" or names no file.
    bool connecteBase();
    // The file connecteBase opens: PATH_database when it names a file,
    // otherwise the per-user "tav.mdb".
    QString cheminFichier() const;
    // Opens a new connection on path with the provider (the default one, or
    // the name of a Qt SQL driver); a failure is logged as "connexionBase - ".
    bool connexionBase(const QString& provider, const QString& path);
    // Creates the journal, upgrades both tables and adds the journal's
    // indexes; may run any number of times.
    void majBase();
    bool colonneExiste(const QString& table, const QString& column);

    QSqlDatabase cnxBase() const;
    bool boolBaseConnectee() const { return m_connected; }
    // Closes the connection (the process is ending).
    void close();

    // The provider of an empty or "TAV_DBC" ODBC_nom.
    static inline const QString kDefaultProvider = QStringLiteral("Microsoft.Jet.Oledb.4.0");

private:
    // Adds the sortable time to a journal without it, filled for every row.
    void ajouteHeureTri();

    ProgramFiles& m_files;
    const StartValues& m_start;
    QString m_name;
    bool m_connected = false;
    bool m_hasConnection = false;
};

// A date as the database stores it, and back (an invalid date for NULL or a
// text that is no date).
QString toDatabaseDate(const QDate& date);
QDate fromDatabaseDate(const QVariant& value);
