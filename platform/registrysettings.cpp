/*
 * Keeps settings as rows of one SQLite table; each row holds the names as first written, their
 * case-folded copies and the value. Every call gets its thread's connection through connection(),
 * which opens the database, creating the file and table when missing, and reuses it while the path
 * stays the same. Lookups, upserts and deletes match only the folded columns. WriteGroup opens a
 * transaction on that same connection, so the writes it runs on this thread join it.
 */
#include "registrysettings.h"

#include "shellfolders.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>

namespace {

// A null text would be bound as SQL NULL: the store keeps it as "".
QString text(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

// The folded form fills the *_f columns and every lookup, so "Main" and "MAIN" reach the same row.
QString fold(const QString& name)
{
    return text(name).toCaseFolded();
}

// One connection per thread, reopened when the database path changes.
QSqlDatabase connection()
{
    const QString path = SettingsStore::databasePath();
    // The thread id in the name gives each thread its own connection, as a Qt SQL connection
    // belongs to the thread that made it.
    const QString name = QStringLiteral("qrn-settings-%1")
                             .arg(reinterpret_cast<quintptr>(QThread::currentThreadId()));
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.databaseName() == path && db.isOpen())
            return db;
        db.close();
        // The local handle is dropped before removeDatabase, which otherwise warns that the
        // connection is still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    ShellFolders::makePrivatePath(QFileInfo(path).absolutePath());
    // This is checked before open, which creates the file, so only a file made here gets
    // owner-only permissions.
    const bool fresh = !QFile::exists(path);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    // A failed open returns the closed connection; later queries then fail, so reads give the
    // default or nothing and writes return false.
    if (!db.open())
        return db;
    if (fresh)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QSqlQuery q(db);
    // WAL lets readers in other programs go on during a write, and the busy timeout makes a locked
    // database wait up to 10 s.
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS setting ("
                          " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                          " app TEXT NOT NULL, section TEXT NOT NULL, key TEXT NOT NULL,"
                          " app_f TEXT NOT NULL, section_f TEXT NOT NULL, key_f TEXT NOT NULL,"
                          " value TEXT NOT NULL,"
                          " UNIQUE (app_f, section_f, key_f))"));
    return db;
}

} // namespace

namespace SettingsStore {

QString databasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
         + QStringLiteral("/Q.R.N/settings.sqlite");
}

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue)
{
    QSqlDatabase db = connection();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT value FROM setting WHERE app_f = ? AND section_f = ? AND key_f = ?"));
    q.addBindValue(fold(app));
    q.addBindValue(fold(section));
    q.addBindValue(fold(key));
    if (q.exec() && q.next())
        return q.value(0).toString();
    return defaultValue;
}

bool SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value)
{
    QSqlDatabase db = connection();
    QSqlQuery q(db);
    // On a conflict only the value changes: the row keeps its id and first spelling, so ORDER BY
    // id in GetAllSettings keeps its place.
    q.prepare(QStringLiteral(
        "INSERT INTO setting (app, section, key, app_f, section_f, key_f, value)"
        " VALUES (?, ?, ?, ?, ?, ?, ?)"
        " ON CONFLICT (app_f, section_f, key_f) DO UPDATE SET value = excluded.value"));
    q.addBindValue(text(app));
    q.addBindValue(text(section));
    q.addBindValue(text(key));
    q.addBindValue(fold(app));
    q.addBindValue(fold(section));
    q.addBindValue(fold(key));
    q.addBindValue(text(value));
    return q.exec();
}

bool DeleteSetting(const QString& app, const QString& section, const QString& key)
{
    QSqlDatabase db = connection();
    QSqlQuery q(db);
    // An empty or null key removes every row of the section; removing nothing still succeeds.
    if (key.isEmpty()) {
        q.prepare(QStringLiteral("DELETE FROM setting WHERE app_f = ? AND section_f = ?"));
        q.addBindValue(fold(app));
        q.addBindValue(fold(section));
    } else {
        q.prepare(QStringLiteral("DELETE FROM setting WHERE app_f = ? AND section_f = ? AND key_f = ?"));
        q.addBindValue(fold(app));
        q.addBindValue(fold(section));
        q.addBindValue(fold(key));
    }
    return q.exec();
}

Pairs GetAllSettings(const QString& app, const QString& section)
{
    Pairs result;
    QSqlDatabase db = connection();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT key, value FROM setting WHERE app_f = ? AND section_f = ? ORDER BY id"));
    q.addBindValue(fold(app));
    q.addBindValue(fold(section));
    if (q.exec())
        while (q.next())
            result.append({q.value(0).toString(), q.value(1).toString()});
    return result;
}

bool WriteGroup(const std::function<bool()>& writes)
{
    QSqlDatabase db = connection();
    QSqlQuery begin(db);
    // The write lock is taken before any of the writes run.
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    const bool ok = writes();
    QSqlQuery end(db);
    if (!ok) {
        end.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return end.exec(QStringLiteral("COMMIT"));
}

bool BooleanText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double number = t.toDouble(&ok);
    return ok && number != 0;
}

} // namespace SettingsStore
