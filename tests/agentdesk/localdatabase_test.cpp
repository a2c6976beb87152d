// The local database: which file connecteBase opens, the schema that
// majBase leaves (the same from the seed, an old database or none), the
// back-fill of the sortable time, and dates that sort as dates.

#include "agentdesk/session/desk.h"
#include "agentdesk/session/deskwindows.h"
#include "agentdesk/session/localdatabase.h"
#include "agentdesk/session/mdlmain.h"

#include "testenv.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

// The columns of a table as "name type", in order.
QStringList columnsOf(const QSqlDatabase& db, const QString& table)
{
    QStringList columns;
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')'));
    while (q.next())
        columns << q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString();
    return columns;
}

// A database file of our own, for fixtures and for reading a file as it is.
class RawDatabase {
public:
    // The connection name is built from the path, so it does not clash with the connection the
    // desk opens on the same file. SQLite creates the file when open() finds none, which is how
    // the tests make an old-style database from nothing.
    explicit RawDatabase(const QString& path)
        : m_name(QStringLiteral("raw-") + path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    // The connection is closed and removed when the object leaves scope. This is why the tests
    // keep each RawDatabase in its own braces: the fixture's writes are finished and the file
    // released before connecteBase opens it.
    ~RawDatabase()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    // Passing false returns the registered connection without opening it again.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    void exec(const QString& statement)
    {
        QSqlQuery q(db());
        // An ASSERT in this helper ends only exec, not the calling test, so a refused statement
        // shows up as a failure with its SQL printed.
        ASSERT_TRUE(q.exec(statement)) << qPrintable(statement);
    }

private:
    QString m_name;
};

// The customer table of a database that the upgrade has not seen yet.
const char* const kOldClient =
    "CREATE TABLE client (cl_cle INTEGER PRIMARY KEY AUTOINCREMENT, cl_code TEXT(32), cl_nomsociete TEXT(50),"
    " cl_nom TEXT(50), cl_prenom TEXT(50), cl_adresse TEXT(255), cl_cp TEXT(10), cl_ville TEXT(50),"
    " cl_tel TEXT(20), cl_gsm TEXT(20), cl_email TEXT(100), cl_fax TEXT(20), cl_commentaire TEXT,"
    " cl_date DATETIME, cl_datefin DATETIME)";
// This is the journal as an old database holds it: 28 columns, without the heure_tri that ends the
// seed's 29. kOldClient likewise lacks the seed's cl_tel2, so both tables have something for the
// upgrade to add.
const char* const kOldJournal =
    "CREATE TABLE trc_acd_appel (bdate DATETIME,heure TEXT(20),codeh INTEGER,codedh INTEGER,code TEXT(1),"
    "voie INTEGER,grpd INTEGER,grpa INTEGER,agt INTEGER,pstagt TEXT(6),occupation INTEGER,acheminement INTEGER,"
    "attente INTEGER,sonnerie INTEGER,conversation INTEGER,cr TEXT(1),cr2 INTEGER,qualif INTEGER,compet INTEGER,"
    "pabx INTEGER,societe INTEGER,nbaplagt INTEGER,appelant TEXT(20),appele TEXT(20),info1 TEXT(32),"
    "info2 TEXT(32),info3 TEXT(32),commentaires TEXT(255))";

class LocalDatabaseTest : public ::testing::Test {
protected:
    Desk desk;
    // Declared after desk, so it is built on a fully constructed Desk and destroyed before it.
    DeskWindows windows{desk};

protected:
    void SetUp() override
    {
        // The data folder may not exist in a fresh test root, and both the ini file and the
        // database live in it.
        QDir().mkpath(desk.files.dossier());
        desk.files.cheminIni = desk.files.dossier() + QStringLiteral("tav.ini");
        desk.start.cheminBase = desk.files.dossier() + QStringLiteral("tav.mdb");
        // No database file until the test makes the one it needs.
        QFile::remove(desk.start.cheminBase);
        // Each test starts from the default provider and a relative path, which connecteBase
        // resolves to cheminBase (see WhichFileIsOpened). Tests that need other settings rewrite
        // them.
        setDatabaseSettings(QStringLiteral("TAV_DBC"), QStringLiteral("tav.mdb"));
        // The seed is the database shipped next to the built program. Tests copy it rather than
        // open it, so the seed keeps its schema as shipped.
        seed = TestEnv::builtProgramDir() + QStringLiteral("/tav.mdb");
    }
    // Closing here means no test leaves the desk connected to the file that the next SetUp
    // removes.
    void TearDown() override { desk.base.close(); }

    void setDatabaseSettings(const QString& provider, const QString& path)
    {
        TestEnv::writeFile(desk.files.cheminIni, TestEnv::ansi(QStringLiteral("[DATABASE]\nODBC_nom=") + provider
                                                    + QStringLiteral("\nPATH_database=") + path + QStringLiteral("\n")));
    }
    void copySeedTo(const QString& path)
    {
        // QFile::copy does not overwrite an existing file, so the old copy goes first.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(seed, path));
        // The copy is made readable and writable by its owner, whatever permissions the shipped
        // seed carries, so the upgrade can write to it.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // The seed's schema as shipped, read before anything touches it.
    QStringList seedColumns(const QString& table)
    {
        // The seed is opened fresh on each call, never a copy, so the expected columns never
        // reflect what a test has changed.
        RawDatabase raw(seed);
        return columnsOf(raw.db(), table);
    }
    // This is the file name the desk's connection was opened on, compared in full with the
    // expected path.
    QString openedFile() const { return desk.base.cnxBase().databaseName(); }

    QString seed;
};

QString logText(const Desk& desk)
{
    // The debug log is read as Latin-1. Tests remove the file beforehand when they look for one
    // call's error line.
    return QString::fromLatin1(TestEnv::readFile(desk.files.getFichierDebug()));
}

} // namespace

TEST_F(LocalDatabaseTest, TheSeedHoldsBothTablesAsTheDesktopExpectsThem)
{
    const QStringList journal = seedColumns(QStringLiteral("trc_acd_appel"));
    // The 28 columns of the old journal plus heure_tri, which the next checks expect as the last
    // column.
    ASSERT_EQ(journal.size(), 29);
    EXPECT_EQ(journal.first(), QStringLiteral("bdate DATETIME"));
    EXPECT_EQ(journal.last(), QStringLiteral("heure_tri TEXT(8)"));
    const QStringList client = seedColumns(QStringLiteral("client"));
    // The pattern is the name followed by a space, so "^cl_tel " matches only cl_tel and not
    // cl_tel2. Each name must occur exactly once.
    for (const char* column : {"cl_cle", "cl_code", "cl_nomsociete", "cl_nom", "cl_prenom", "cl_adresse", "cl_cp",
                               "cl_ville", "cl_tel", "cl_gsm", "cl_tel2", "cl_email", "cl_fax", "cl_commentaire",
                               "cl_date", "cl_datefin"})
        EXPECT_EQ(client.filter(QRegularExpression(QStringLiteral("^") + QLatin1String(column) + QStringLiteral(" "))).size(), 1)
            << column;
    EXPECT_TRUE(client.contains(QStringLiteral("cl_tel2 TEXT(15)")));
}

TEST_F(LocalDatabaseTest, UpgradingTheSeedTwiceChangesNothing)
{
    // Starting from a copy of the seed means the schema is already up to date, so any change an
    // upgrade made would show.
    copySeedTo(desk.start.cheminBase);
    {
        RawDatabase raw(desk.start.cheminBase);
        // A row is written before the desk opens the file, to prove that the upgrades keep data.
        raw.exec(QStringLiteral("INSERT INTO client (cl_code, cl_nom) VALUES ('C1', 'Durand')"));
    }
    ASSERT_TRUE(desk.base.connecteBase());
    EXPECT_TRUE(desk.base.boolBaseConnectee());
    // connecteBase has already upgraded the file on opening (ADatabaseWithoutJournalGetsIt gets
    // the seed's schema from connecteBase alone). This is therefore a second run, which must leave
    // columns and rows as they were.
    desk.base.majBase();
    EXPECT_EQ(columnsOf(desk.base.cnxBase(), QStringLiteral("trc_acd_appel")), seedColumns(QStringLiteral("trc_acd_appel")));
    EXPECT_EQ(columnsOf(desk.base.cnxBase(), QStringLiteral("client")), seedColumns(QStringLiteral("client")));
    QSqlQuery q(desk.base.cnxBase());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT cl_nom FROM client WHERE cl_code='C1'")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Durand"));
}

TEST_F(LocalDatabaseTest, AnOldDatabaseGetsTheSeedsSchemaKeepsItsRowsAndSortableTimes)
{
    // Each stored heure is paired with the heure_tri the back-fill must give. "3:05:07 PM" adds 12
    // hours to give 15:05:07. "12:10:00 AM" becomes 00:10:00 while "12:10:00 PM" stays 12:10:00.
    // "9h05" gains a leading zero and seconds. An empty time gives 00:00:00.
    const struct {
        const char* heure;
        const char* tri;
    } rows[] = {
        {"3:05:07 PM", "15:05:07"}, {"12:10:00 AM", "00:10:00"}, {"12:10:00 PM", "12:10:00"},
        {"12:30:45", "12:30:45"}, {"9h05", "09:05:00"}, {"", "00:00:00"},
    };
    {
        RawDatabase raw(desk.start.cheminBase);
        raw.exec(QLatin1String(kOldClient));
        raw.exec(QLatin1String(kOldJournal));
        raw.exec(QStringLiteral("INSERT INTO client (cl_code, cl_nom, cl_commentaire) VALUES ('C7', 'Martin', 'vu')"));
        QSqlQuery insert(raw.db());
        insert.prepare(QStringLiteral("INSERT INTO trc_acd_appel (bdate, heure, agt) VALUES (?, ?, ?)"));
        // Agent numbers 1 to 6 follow the table's order, so reading back ORDER BY agt pairs each
        // row with its expected time.
        int agent = 1;
        for (const auto& r : rows) {
            insert.addBindValue(QStringLiteral("2024-03-05"));
            insert.addBindValue(QLatin1String(r.heure));
            insert.addBindValue(agent++);
            ASSERT_TRUE(insert.exec());
        }
        // A row without a date is filled as well.
        raw.exec(QStringLiteral("INSERT INTO trc_acd_appel (heure, agt) VALUES ('1:02:03 PM', 99)"));
    }

    ASSERT_TRUE(desk.base.connecteBase());
    // Pass 0 checks what connecteBase's own upgrade left. Pass 1 runs after an explicit majBase
    // and must see the same schema, rows and times.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(columnsOf(desk.base.cnxBase(), QStringLiteral("trc_acd_appel")), seedColumns(QStringLiteral("trc_acd_appel")));
        EXPECT_EQ(columnsOf(desk.base.cnxBase(), QStringLiteral("client")), seedColumns(QStringLiteral("client")));
        QSqlQuery q(desk.base.cnxBase());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT agt, heure_tri FROM trc_acd_appel ORDER BY agt")));
        int agent = 1;
        for (const auto& r : rows) {
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), agent++);
            EXPECT_EQ(q.value(1).toString(), QLatin1String(r.tri)) << r.heure;
        }
        // The dateless row has agent 99, so it sorts last, and its "1:02:03 PM" must read
        // 13:02:03.
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("13:02:03"));
        EXPECT_FALSE(q.next());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT cl_nom, cl_commentaire, cl_tel2 FROM client")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("Martin"));
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("vu"));
        // The existing customer keeps its values and gets no value in the column the upgrade
        // added.
        EXPECT_TRUE(q.value(2).isNull());
        // Ends the SELECT still open on the connection before majBase works on the same tables.
        q.finish();
        desk.base.majBase(); // the second pass checks that nothing moves
    }
}

TEST_F(LocalDatabaseTest, ADatabaseWithoutJournalGetsIt)
{
    {
        RawDatabase raw(desk.start.cheminBase);
        // Only the customer table exists, so the journal must be created whole with the seed's
        // columns.
        raw.exec(QLatin1String(kOldClient));
    }
    ASSERT_TRUE(desk.base.connecteBase());
    EXPECT_EQ(columnsOf(desk.base.cnxBase(), QStringLiteral("trc_acd_appel")), seedColumns(QStringLiteral("trc_acd_appel")));
    EXPECT_EQ(columnsOf(desk.base.cnxBase(), QStringLiteral("client")), seedColumns(QStringLiteral("client")));
}

TEST_F(LocalDatabaseTest, APlaceholderFileIsNoDatabase)
{
    // Three bytes that are no SQLite database. The debug log is removed next so the check below
    // sees only this call's error line.
    TestEnv::writeFile(desk.start.cheminBase, " \r\n");
    QFile::remove(desk.files.getFichierDebug());
    EXPECT_FALSE(desk.base.connecteBase());
    EXPECT_FALSE(desk.base.boolBaseConnectee());
    EXPECT_TRUE(logText(desk).contains(QStringLiteral(" - connexionBase -  (Erreur n")) ) << qPrintable(logText(desk));
    EXPECT_EQ(TestEnv::readFile(desk.start.cheminBase), QByteArray(" \r\n")); // left as it was

    // An empty file is no database either.
    TestEnv::writeFile(desk.start.cheminBase, QByteArray());
    // SQLite itself would open a zero-byte file as an empty database, so this false shows that
    // connecteBase refuses more than SQLite does.
    EXPECT_FALSE(desk.base.connecteBase());
}

TEST_F(LocalDatabaseTest, WhichFileIsOpened)
{
    copySeedTo(desk.start.cheminBase);
    // A second copy of the seed outside the data folder, for the settings that name another file.
    const QString other = TestEnv::root() + QStringLiteral("/other/journal.db");
    QDir().mkpath(TestEnv::root() + QStringLiteral("/other"));
    copySeedTo(other);
    // Each PATH_database value is paired with the file it must open. A name differing from tav.mdb
    // only in case, an empty path, or a path to a file that does not exist all give cheminBase.
    // The other file opens whether its path uses slashes or backslashes.
    const struct {
        QString path;
        QString opened;
    } cases[] = {
        {QStringLiteral("TAV.MDB"), desk.start.cheminBase},
        {QStringLiteral("Tav.Mdb"), desk.start.cheminBase},
        {QString(), desk.start.cheminBase},
        {TestEnv::root() + QStringLiteral("/other/missing.db"), desk.start.cheminBase},
        {other, other},
        {TestEnv::root() + QStringLiteral("\\other\\journal.db"), other},
    };
    for (const auto& c : cases) {
        // A second connecteBase on an open connection keeps it (see
        // ASecondCallKeepsTheConnectionAndSkipsTheUpgrade), so each case closes first to make the
        // call choose its file again.
        desk.base.close();
        setDatabaseSettings(QStringLiteral("TAV_DBC"), c.path);
        ASSERT_TRUE(desk.base.connecteBase()) << qPrintable(c.path);
        EXPECT_EQ(openedFile(), c.opened) << qPrintable(c.path);
    }

    // No file anywhere: false, nothing opened.
    desk.base.close();
    QFile::remove(desk.start.cheminBase);
    setDatabaseSettings(QString(), QString());
    EXPECT_FALSE(desk.base.connecteBase());
    // connecteBase must not create the database when it finds no file.
    EXPECT_FALSE(QFile::exists(desk.start.cheminBase));
}

TEST_F(LocalDatabaseTest, Providers)
{
    copySeedTo(desk.start.cheminBase);
    const struct {
        const char* provider;
        bool opens;
    } cases[] = {{"TAV_DBC", true}, {"", true}, {"QSQLITE", true}, {"NoSuchProvider.1", false}};
    for (const auto& c : cases) {
        desk.base.close();
        // Removed so that the error line found below can only come from this case's call.
        QFile::remove(desk.files.getFichierDebug());
        setDatabaseSettings(QLatin1String(c.provider), QString());
        EXPECT_EQ(desk.base.connecteBase(), c.opens) << c.provider;
        if (!c.opens) {
            EXPECT_TRUE(logText(desk).contains(QStringLiteral("connexionBase -  (Erreur n"))) << c.provider;
        }
    }
}

TEST_F(LocalDatabaseTest, ASecondCallKeepsTheConnectionAndSkipsTheUpgrade)
{
    copySeedTo(desk.start.cheminBase);
    ASSERT_TRUE(desk.base.connecteBase());
    {
        QSqlQuery q(desk.base.cnxBase());
        // The journal is dropped behind the desk's back, so it would reappear if the next call
        // upgraded again.
        ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE trc_acd_appel")));
    }
    EXPECT_TRUE(desk.base.connecteBase());
    EXPECT_TRUE(columnsOf(desk.base.cnxBase(), QStringLiteral("trc_acd_appel")).isEmpty()); // not created again

    // A file that has gone makes the next call fail; the one after reopens and upgrades.
    QFile::remove(desk.start.cheminBase);
    EXPECT_FALSE(desk.base.connecteBase());
    EXPECT_FALSE(desk.base.boolBaseConnectee());
    {
        // An old-style file is put in its place, so the reconnect must run the upgrade again and
        // give the 29-column journal.
        RawDatabase raw(desk.start.cheminBase);
        raw.exec(QLatin1String(kOldClient));
    }
    EXPECT_TRUE(desk.base.connecteBase());
    EXPECT_EQ(columnsOf(desk.base.cnxBase(), QStringLiteral("trc_acd_appel")).size(), 29);
}

TEST_F(LocalDatabaseTest, DatesAreStoredSoThatTheySortAsDates)
{
    copySeedTo(desk.start.cheminBase);
    ASSERT_TRUE(desk.base.connecteBase());
    // The dates are out of order and span a year end and a leap day. Sorted as day-first text,
    // 31/12/2023 would come after 02/01/2024, so only a stored form that sorts as dates gives the
    // expected order.
    const QDate days[] = {QDate(2024, 10, 1), QDate(2023, 12, 31), QDate(2024, 1, 2), QDate(2024, 2, 29)};
    QSqlQuery insert(desk.base.cnxBase());
    insert.prepare(QStringLiteral("INSERT INTO trc_acd_appel (bdate, heure_tri) VALUES (?, ?)"));
    for (const QDate& d : days) {
        insert.addBindValue(toDatabaseDate(d));
        // A fixed heure_tri means the secondary sort key never changes the order, so only bdate
        // decides.
        insert.addBindValue(QStringLiteral("10:00:00"));
        ASSERT_TRUE(insert.exec());
    }
    QSqlQuery q(desk.base.cnxBase());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT bdate FROM trc_acd_appel ORDER BY bdate DESC, heure_tri DESC")));
    QList<QDate> read;
    while (q.next())
        read << fromDatabaseDate(q.value(0));
    EXPECT_EQ(read, (QList<QDate>{QDate(2024, 10, 1), QDate(2024, 2, 29), QDate(2024, 1, 2), QDate(2023, 12, 31)}));

    QSqlQuery range(desk.base.cnxBase());
    range.prepare(QStringLiteral("SELECT count(*) FROM trc_acd_appel WHERE bdate >= ? AND bdate <= ?"));
    // The bounds 2024-01-01 and 2024-03-01 take in 2024-01-02 and 2024-02-29 and leave out
    // 2023-12-31 and 2024-10-01, hence a count of 2.
    range.addBindValue(toDatabaseDate(QDate(2024, 1, 1)));
    range.addBindValue(toDatabaseDate(QDate(2024, 3, 1)));
    ASSERT_TRUE(range.exec() && range.next());
    EXPECT_EQ(range.value(0).toInt(), 2);

    // A null value and a date written between hash signs both give an invalid QDate, while an ISO
    // date with a time part gives its day.
    EXPECT_FALSE(fromDatabaseDate(QVariant()).isValid());
    EXPECT_FALSE(fromDatabaseDate(QStringLiteral("#03/05/2024#")).isValid());
    EXPECT_EQ(fromDatabaseDate(QStringLiteral("2024-03-05T00:00:00")), QDate(2024, 3, 5));
}

TEST(LocalDatabaseLifetime, AProgramThatReturnsWithTheDatabaseOpenEndsCleanly)
{
    // The probe is a separate program so that its whole run, through to process exit with the
    // database still open, can be judged by its exit status and code.
    const QString dir = TestEnv::root() + QStringLiteral("/probe");
    QDir().mkpath(dir);
    QFile::copy(TestEnv::builtProgramDir() + QStringLiteral("/tav.mdb"), dir + QStringLiteral("/tav.mdb"));
    // The ini names only the database path, with no ODBC_nom, so the probe opens tav.mdb with the
    // default provider.
    TestEnv::writeFile(dir + QStringLiteral("/tav.ini"), TestEnv::ansi(QStringLiteral("[DATABASE]\nPATH_database=tav.mdb\n")));

    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PROBE_INI"), dir + QStringLiteral("/tav.ini"));
    env.insert(QStringLiteral("PROBE_DB"), dir + QStringLiteral("/tav.mdb"));
    // The offscreen platform lets the probe start without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(env);
    probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/databaseexit_probe"), {});
    // A probe that hangs on exit fails here after 30 seconds instead of blocking the suite, and
    // standard error is printed if it crashed.
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << probe.readAllStandardError().toStdString();
    EXPECT_EQ(probe.exitCode(), 0);
}
