/*
 * Opens and upgrades the desk's local SQLite database through one named Qt SQL connection.
 * connecteBase picks the file from the settings and opens it once through connexionBase. It then
 * runs majBase, which creates the journal, adds missing columns and indexes, and back-fills
 * heure_tri through ajouteHeureTri. m_hasConnection tracks whether the name is registered with
 * QSqlDatabase, and m_connected whether the database opened and was upgraded; close clears both.
 */
#include "localdatabase.h"
#include "agentdesk/common/programfiles.h"
#include "agentdesk/session/sessionvalues.h"

#include "mdlmain.h"

#include "platform/windowspath.h"

#include <QCursor>
#include <QGuiApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The journal as the desktop creates it; heure_tri comes with the upgrade.
const char* const kCreateJournal =
    "CREATE TABLE trc_acd_appel (bdate DATETIME,heure TEXT(20),codeh INTEGER,codedh INTEGER,code TEXT(1),"
    "voie INTEGER,grpd INTEGER,grpa INTEGER,agt INTEGER,pstagt TEXT(6),occupation INTEGER,acheminement INTEGER,"
    "attente INTEGER,sonnerie INTEGER,conversation INTEGER,cr TEXT(1),cr2 INTEGER,qualif INTEGER,compet INTEGER,"
    "pabx INTEGER,societe INTEGER,nbaplagt INTEGER,appelant TEXT(20),appele TEXT(20),info1 TEXT(32),"
    "info2 TEXT(32),info3 TEXT(32),commentaires TEXT(255))";

// Qt's SQLite driver, used when the settings name the default provider.
const QString kSqliteDriver = QStringLiteral("QSQLITE");

// SQLite opens any file and fails only at the first read: a database file
// starts with this header.
bool looksLikeDatabase(const QString& path)
{
    // A file that cannot be read, or is shorter than the 16-byte header, counts as no database.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

bool execute(const QSqlDatabase& db, const QString& statement)
{
    QSqlQuery q(db);
    return q.exec(statement);
}

} // namespace

LocalDatabase::LocalDatabase(const QString& connectionName, ProgramFiles& files, const StartValues& start)
    : m_files(files)
    , m_start(start)
    , m_name(connectionName)
{
}

LocalDatabase::~LocalDatabase()
{
    close();
}

QSqlDatabase LocalDatabase::cnxBase() const
{
    // Without a registered connection an invalid handle is returned; false keeps database() from
    // opening the connection.
    return m_hasConnection ? QSqlDatabase::database(m_name, false) : QSqlDatabase();
}

void LocalDatabase::close()
{
    m_connected = false;
    if (!m_hasConnection)
        return;
    {
        // The handle lives in its own block so that it is gone before removeDatabase, which warns
        // and leaves the connection in place while a handle to it still exists.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_hasConnection = false;
}

QString LocalDatabase::cheminFichier() const
{
    const QString path = m_files.litIni(QStringLiteral("PATH_database"), QString(), QStringLiteral("DATABASE"));
    // The comparison is on the upper-cased value, so "tav.mdb" in any case falls back to the
    // per-user file, as does an empty path or one that names no file.
    if (path.toUpper() == QLatin1String("TAV.MDB") || path.isEmpty() || !QFileInfo(WindowsPath::toNative(path)).isFile())
        return WindowsPath::toNative(m_start.cheminBase);
    return WindowsPath::toNative(path);
}

bool LocalDatabase::connecteBase()
{
    QString provider = m_files.litIni(QStringLiteral("ODBC_nom"), QString(), QStringLiteral("DATABASE"));
    // An empty or "TAV_DBC" ODBC_nom becomes kDefaultProvider, which connexionBase then maps to
    // the SQLite driver.
    if (provider.isEmpty() || provider == QLatin1String("TAV_DBC"))
        provider = kDefaultProvider;
    const QString path = cheminFichier();
    // The file is checked on every call, before the connected flag. A file removed since the last
    // call therefore fails the call and clears the flag.
    if (!QFileInfo(path).isFile()) {
        m_connected = false;
        return false;
    }
    // Already open: no reopening and no second upgrade.
    if (m_connected)
        return true;
    if (!connexionBase(provider, path)) {
        m_connected = false;
        return false;
    }
    majBase();
    m_connected = true;
    return true;
}

bool LocalDatabase::connexionBase(const QString& provider, const QString& path)
{
    // Any earlier connection under this name is removed first, since addDatabase with a name in
    // use replaces that connection.
    close();
    const QString file = WindowsPath::toNative(path);
    // Any other provider is taken as it stands, as the name of a Qt driver.
    const QString driver = provider.compare(kDefaultProvider, Qt::CaseInsensitive) == 0 ? kSqliteDriver : provider;
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        m_files.Err.set(3706, QStringLiteral("Provider cannot be found. It may not be properly installed."));
        m_files.logErreur(QStringLiteral("connexionBase - "));
        return false;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, m_name);
        // Set as soon as the name is registered, so that close removes it even when open fails.
        m_hasConnection = true;
        db.setDatabaseName(file);
        if (driver == kSqliteDriver)
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        bool opened = db.open();
        if (opened && driver == kSqliteDriver) {
            // A file that is no database (the placeholder written when no seed
            // was found) must fail here, not at the first statement.
            QSqlQuery probe(db);
            if (!looksLikeDatabase(file) || !probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                m_files.Err.set(26, QStringLiteral("file is not a database"));
                opened = false;
            }
        } else if (!opened) {
            const QSqlError error = db.lastError();
            bool isNumber = false;
            // A native code that is no number, or is zero, is recorded as error 1.
            const long number = error.nativeErrorCode().toLong(&isNumber);
            m_files.Err.set(isNumber && number != 0 ? number : 1, error.text());
        }
        if (opened)
            return true;
    }
    m_files.logErreur(QStringLiteral("connexionBase - "));
    // Unregisters the failed connection, so the next attempt starts from nothing.
    close();
    return false;
}

bool LocalDatabase::colonneExiste(const QString& table, const QString& column)
{
    QSqlQuery q(cnxBase());
    // A column counts as present when a select of it succeeds. Any other failure, such as a
    // missing table, also reads as absent.
    const bool ok = q.exec(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table + QStringLiteral(" LIMIT 1"));
    q.finish();
    return ok;
}

void LocalDatabase::majBase()
{
    const QSqlDatabase db = cnxBase();
    // Each statement may fail (table or column already there, read-only
    // file): the next one runs all the same.
    execute(db, QLatin1String(kCreateJournal));
    execute(db, QStringLiteral("ALTER TABLE client ADD COLUMN cl_tel2 TEXT(15)"));
    // cl_commentaire: a text column of SQLite holds any length already, so
    // the comment needs no widening to a long text.

    if (!colonneExiste(QStringLiteral("trc_acd_appel"), QStringLiteral("heure_tri")))
        ajouteHeureTri();

    // The call journal's two lists, newest first: an agent's calls over a
    // range of days, and every call of one caller.
    execute(db, QStringLiteral("CREATE INDEX IF NOT EXISTS trc_acd_appel_agt ON trc_acd_appel (agt, bdate, heure_tri)"));
    execute(db, QStringLiteral("CREATE INDEX IF NOT EXISTS trc_acd_appel_appelant "
                               "ON trc_acd_appel (appelant, bdate, heure_tri)"));
}

void LocalDatabase::ajouteHeureTri()
{
    const QSqlDatabase db = cnxBase();
    execute(db, QStringLiteral("ALTER TABLE trc_acd_appel ADD COLUMN heure_tri TEXT(8)"));

    // The override cursor needs a GUI application; under a plain core application it is skipped.
    const bool cursor = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (cursor)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Back-fill the sortable time of the existing rows, one row at a time.
    QSqlDatabase writable = db;
    // When the driver grants a transaction, all the updates commit together. Without one, each
    // update commits on its own.
    const bool inTransaction = writable.transaction();
    QSqlQuery rows(db);
    // Forward-only keeps the driver from caching every row of the journal while it is walked.
    rows.setForwardOnly(true);
    if (rows.exec(QStringLiteral("SELECT rowid, heure FROM trc_acd_appel"))) {
        QSqlQuery update(db);
        update.prepare(QStringLiteral("UPDATE trc_acd_appel SET heure_tri=? WHERE rowid=?"));
        while (rows.next()) {
            update.bindValue(0, normaliseHeure(rows.value(1).toString()));
            update.bindValue(1, rows.value(0));
            update.exec(); // a failing row is skipped
        }
    }
    rows.finish();
    if (inTransaction)
        writable.commit();
    if (cursor)
        QGuiApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------------------

QString toDatabaseDate(const QDate& date)
{
    // An invalid date is stored as empty text, a valid one as "yyyy-mm-dd".
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QDate fromDatabaseDate(const QVariant& value)
{
    if (value.isNull())
        return QDate();
    // Drivers may return a date, a date-time or text. Text is read from its first ten characters,
    // so an ISO date-time text also yields its date.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}
