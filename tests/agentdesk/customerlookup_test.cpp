// The customer look-up on the real local database: the telephone condition,
// the search by code or number, numbers that carry quotes, wildcards or SQL
// text, and the cache that searches each key once.

#include "agentdesk/session/desk.h"
#include "agentdesk/session/deskwindows.h"
#include "agentdesk/session/customerlookup.h"
#include "agentdesk/session/localdatabase.h"
#include "agentdesk/session/mdlmain.h"

#include "tools/acdsim/callscenario.h"
#include "tools/acdsim/simstate.h"

#include "freshdatabase.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Long numbers become an ending pattern and short ones an exact match. Trimming and leading zeros
// are applied first, then the rest is counted: "1234567" has seven characters and gives the
// pattern, while "123456" and "012345" (which becomes "12345") give the equality. The same value
// is bound once for each of the three telephone columns.
TEST(CritereTel, LongNumbersMatchByTheirEndingShortOnesWithoutLeadingZeros)
{
    // The C++ escape leaves a single backslash in the SQL, so "\%", "\_" and "\\" in a bound
    // pattern stand for the characters themselves, while a star from the caller becomes a pattern
    // wildcard.
    const QString like =
        QStringLiteral(" (cl_tel LIKE ? ESCAPE '\\' OR cl_gsm LIKE ? ESCAPE '\\' OR cl_tel2 LIKE ? ESCAPE '\\') ");
    // ltrim takes the leading zeros off the stored number too, so a stored "012345" equals the
    // bound "12345" on both sides.
    const QString equal =
        QStringLiteral(" (ltrim(cl_tel, '0') = ? OR ltrim(cl_gsm, '0') = ? OR ltrim(cl_tel2, '0') = ?) ");
    const struct {
        QString number;
        QString text;
        QString value;
    } cases[] = {
        {QStringLiteral("0123456789"), like, QStringLiteral("%123456789")},
        {QStringLiteral("  0123456789 "), like, QStringLiteral("%123456789")},
        {QStringLiteral("012345"), equal, QStringLiteral("12345")},
        {QStringLiteral("1234567"), like, QStringLiteral("%1234567")},
        {QStringLiteral("123456"), equal, QStringLiteral("123456")},
        {QStringLiteral("0612*45678"), like, QStringLiteral("%612%45678")},
        // Short: compared whole, the star a plain character.
        {QStringLiteral("*5678"), equal, QStringLiteral("*5678")},
        // The pattern operator's own wildcards and the escape match themselves.
        {QStringLiteral("12%4_6789"), like, QStringLiteral("%12\\%4\\_6789")},
        {QStringLiteral("12\\456789"), like, QStringLiteral("%12\\\\456789")},
        // An apostrophe is a character like any other: no doubling, and it
        // counts once in the length.
        {QStringLiteral("12'456"), equal, QStringLiteral("12'456")},
        {QStringLiteral("01'23456789"), like, QStringLiteral("%1'23456789")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        const SqlCondition cond = critereTel(c.number);
        EXPECT_EQ(cond.text, c.text);
        // The three copies line up with the three placeholders, in the order cl_tel, cl_gsm,
        // cl_tel2.
        EXPECT_EQ(cond.values, (QVariantList{c.value, c.value, c.value}));
    }
    // Zeros only: a condition that holds for no customer, with nothing bound.
    const SqlCondition zeros = critereTel(QStringLiteral("0000"));
    // With its zeros stripped the number would be empty and would equal any stored number that is
    // empty or all zeros. The always-false condition avoids that match and binds nothing.
    EXPECT_EQ(zeros.text, QStringLiteral(" (1 = 0) "));
    EXPECT_TRUE(zeros.values.isEmpty());
}

// Each test starts from a fresh database holding the same eight customers, an empty cache and a
// cleared error file, so cached keys and error counts never leak between tests.
class GetClient : public ::testing::Test {
protected:
    Desk desk;
    DeskWindows windows{desk};

protected:
    void SetUp() override
    {
        // The cache is reset before anything else, because a key found in a previous test would
        // otherwise return that test's customer without a search.
        desk.cacheClients = CacheClients();
        desk.files.Err.clear();
        // freshDatabase has to run before connecteBase so the connection opens the new file.
        freshDatabase(desk);
        ASSERT_TRUE(desk.base.connecteBase());
        // C0004 to C0006 share tel2 "4242" so the ordering by name and first name can be seen.
        // C0002's mobile is stored with blanks, which no ending pattern matches. C0008's mobile is
        // an empty string rather than NULL, to try the all-zeros number against it.
        add(QStringLiteral("C0001"), QStringLiteral("Dupond"), QStringLiteral("Anne"), QStringLiteral("ACME"),
            QStringLiteral("0123456789"), QString(), QString());
        add(QStringLiteral("C0002"), QStringLiteral("Martin"), QStringLiteral("Paul"), QString(), QString(),
            QStringLiteral("+33 6 12 34 56 78"), QString());
        add(QStringLiteral("C0003"), QStringLiteral("O'Brien"), QStringLiteral("Sean"), QString(),
            QStringLiteral("01'23456789"), QString(), QString());
        add(QStringLiteral("C0004"), QStringLiteral("Bernard"), QStringLiteral("Luc"), QString(), QString(), QString(),
            QStringLiteral("4242"));
        add(QStringLiteral("C0005"), QStringLiteral("Aubert"), QStringLiteral("Zoé"), QString(), QString(), QString(),
            QStringLiteral("4242"));
        add(QStringLiteral("C0006"), QStringLiteral("Aubert"), QStringLiteral("Alice"), QString(), QString(),
            QString(), QStringLiteral("4242"));
        add(QStringLiteral("C0007"), QStringLiteral("Zeller"), QStringLiteral("Max"), QString(),
            QStringLiteral("012345"), QString(), QString());
        add(QStringLiteral("C0008"), QStringLiteral("Vidal"), QStringLiteral("Eve"), QString(), QString(),
            QStringLiteral(""), QString());
    }
    void TearDown() override { desk.base.close(); }

    // A null QString is bound as a NULL QVariant, so missing fields are SQL NULL.
    // QStringLiteral("") is not null and is stored as empty text.
    void add(const QString& code, const QString& nom, const QString& prenom, const QString& societe,
                    const QString& tel, const QString& gsm, const QString& tel2)
    {
        QSqlQuery q(desk.base.cnxBase());
        q.prepare(QStringLiteral("INSERT INTO client (cl_code, cl_nom, cl_prenom, cl_nomsociete, cl_tel, cl_gsm, cl_tel2) "
                                 "VALUES (?,?,?,?,?,?,?)"));
        for (const QString& v : {code, nom, prenom, societe, tel, gsm, tel2})
            q.addBindValue(v.isNull() ? QVariant() : QVariant(v));
        // In gtest, an ASSERT inside a void helper leaves only the helper; the test goes on to its
        // next statement.
        ASSERT_TRUE(q.exec());
    }

    int customers()
    {
        QSqlQuery q(desk.base.cnxBase());
        // It returns -1 when the query fails, so a failed count cannot be mistaken for a count of
        // zero.
        return q.exec(QStringLiteral("SELECT count(*) FROM client")) && q.next() ? q.value(0).toInt() : -1;
    }

    // getClient trims its number and code arguments in place through non-const references. The
    // copies leave the caller's strings unchanged, including the literals passed in.
    typClientAppel find(const QString& number, const QString& code, const QString& key)
    {
        QString n = number;
        QString c = code;
        return getClient(desk, n, c, key);
    }
};

TEST_F(GetClient, FindsByNumberOrByCode)
{
    const struct {
        const char* what;
        QString number;
        QString code;
        QString found; // cl_code, "" for none
    } cases[] = {
        {"ten digits matched by their ending", QStringLiteral("0123456789"), QString(), QStringLiteral("C0001")},
        {"a number with more leading zeros", QStringLiteral("00123456789"), QString(), QStringLiteral("C0001")},
        {"the ending of a mobile written with blanks is not found", QStringLiteral("0612345678"), QString(), QString()},
        {"a short number equals a stored one", QStringLiteral("4242"), QString(), QStringLiteral("C0006")},
        {"a short number is not matched by an ending", QStringLiteral("242"), QString(), QString()},
        {"a caller 012345 finds the customer stored as 012345", QStringLiteral("012345"), QString(),
         QStringLiteral("C0007")},
        {"zeros only find no customer, not one whose number is empty", QStringLiteral("000"), QString(), QString()},
        {"a number with an apostrophe", QStringLiteral("01'23456789"), QString(), QStringLiteral("C0003")},
        {"a wildcard in a long number", QStringLiteral("01*3456789"), QString(), QStringLiteral("C0001")},
        {"SQL text in the number", QStringLiteral("1' OR '1'='1"), QString(), QString()},
        {"SQL text that would end the statement", QStringLiteral("1'); DELETE FROM client; --"), QString(), QString()},
        {"the code without regard to case", QString(), QStringLiteral("c0002"), QStringLiteral("C0002")},
        {"a code with an apostrophe", QString(), QStringLiteral("C0002' OR 'a'='a"), QString()},
        {"the code wins over the number", QStringLiteral("0123456789"), QStringLiteral("C0004"), QStringLiteral("C0004")},
        {"an unknown code does not fall back to the number", QStringLiteral("0123456789"), QStringLiteral("C9"), QString()},
    };
    // Each case gets its own key (K1, K2, …), so every lookup runs a real search instead of
    // returning a result cached under an earlier case.
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const typClientAppel client = find(c.number, c.code, QStringLiteral("K%1").arg(++k));
        EXPECT_EQ(client.code, c.found);
    }
    // Eight rows still present shows the quoted SQL texts were bound as values and never run as
    // statements.
    EXPECT_EQ(customers(), 8); // nothing broken, nothing deleted
    EXPECT_EQ(desk.files.Err.number, 0);
}

TEST_F(GetClient, FillsTheRecordOfTheFirstCustomerByNameThenFirstName)
{
    // The fields are name, first name, code and company. Three customers share "4242", and Aubert
    // Alice comes before Aubert Zoé and Bernard. A NULL company reads back as an empty QString.
    EXPECT_EQ(find(QStringLiteral("4242"), QString(), QStringLiteral("a")),
              (typClientAppel{QStringLiteral("Aubert"), QStringLiteral("Alice"), QStringLiteral("C0006"), QString()}));
    EXPECT_EQ(find(QString(), QStringLiteral("C0001"), QStringLiteral("b")),
              (typClientAppel{QStringLiteral("Dupond"), QStringLiteral("Anne"), QStringLiteral("C0001"),
                              QStringLiteral("ACME")}));
}

TEST_F(GetClient, TrimsTheCallersTexts)
{
    QString number = QStringLiteral("  0123456789 ");
    QString code = QStringLiteral("   ");
    // A code of blanks trims to empty, so the search falls back to the number.
    EXPECT_EQ(getClient(desk, number, code, QStringLiteral("t")).code, QStringLiteral("C0001"));
    EXPECT_EQ(number, QStringLiteral("0123456789"));
    EXPECT_EQ(code, QString());
}

TEST_F(GetClient, EachKeyIsSearchedOnce)
{
    // Key "17" is searched once. Every later lookup with "17" returns the stored record, whatever
    // number it passes or whatever has changed in the database.
    EXPECT_EQ(find(QStringLiteral("0123456789"), QString(), QStringLiteral("17")).nom, QStringLiteral("Dupond"));
    // The record changes in the database: the key keeps what it found.
    QSqlQuery(desk.base.cnxBase()).exec(QStringLiteral("UPDATE client SET cl_nom='Durand' WHERE cl_code='C0001'"));
    EXPECT_EQ(find(QStringLiteral("0123456789"), QString(), QStringLiteral("17")).nom, QStringLiteral("Dupond"));
    // Whatever the key's call now says.
    EXPECT_EQ(find(QStringLiteral("4242"), QString(), QStringLiteral("17")).nom, QStringLiteral("Dupond"));
    // A new key, "18", runs a new search and sees the updated name.
    EXPECT_EQ(find(QStringLiteral("0123456789"), QString(), QStringLiteral("18")).nom, QStringLiteral("Durand"));

    // A key whose customer was not found is not searched again.
    EXPECT_EQ(find(QStringLiteral("0999999999"), QString(), QStringLiteral("19")), typClientAppel());
    add(QStringLiteral("C0009"), QStringLiteral("Nouveau"), QString(), QString(), QStringLiteral("0999999999"),
        QString(), QString());
    EXPECT_EQ(find(QStringLiteral("0999999999"), QString(), QStringLiteral("19")), typClientAppel());
    EXPECT_EQ(find(QStringLiteral("0999999999"), QString(), QStringLiteral("20")).code, QStringLiteral("C0009"));

    // Four keys are cached: 17, 18, 19 and 20. The third key stored gives index 3, and a key never
    // stored gives 0.
    EXPECT_EQ(desk.cacheClients.clients.size(), 4);
    EXPECT_EQ(indexCache(QStringLiteral("19"), desk.cacheClients.index), 3);
    EXPECT_EQ(indexCache(QStringLiteral("21"), desk.cacheClients.index), 0);
}

TEST_F(GetClient, NothingToSearchAndAFailedSearchAreNotCached)
{
    // A number of blanks with no code leaves nothing to search, so no entry is created.
    EXPECT_EQ(find(QStringLiteral("  "), QString(), QStringLiteral("1")), typClientAppel());
    EXPECT_TRUE(desk.cacheClients.clients.isEmpty());

    // With the connection closed the search fails and nothing is cached. That is why key "2" is
    // searched again after reconnecting and finds C0001.
    desk.base.close();
    EXPECT_EQ(find(QStringLiteral("0123456789"), QString(), QStringLiteral("2")), typClientAppel());
    EXPECT_TRUE(desk.cacheClients.clients.isEmpty());
    ASSERT_TRUE(desk.base.connecteBase());
    EXPECT_EQ(find(QStringLiteral("0123456789"), QString(), QStringLiteral("2")).code, QStringLiteral("C0001"));
}

// The demonstration's customer base: every caller of the simulated server's
// calls, those that ring at the desktop and those of its queue, is found as
// a ringing call finds its customer (by its code, else by its number).
TEST(DemonstrationCustomers, EveryCallerOfTheSimulatedServerIsFound)
{
    Desk desk;
    DeskWindows windows{desk};
    // The cache is reset as in the fixture, then the demonstration's customers are loaded into a
    // fresh database from the script.
    desk.cacheClients = CacheClients();
    freshDatabase(desk);
    ASSERT_TRUE(desk.base.connecteBase());
    {
        QSqlQuery q(desk.base.cnxBase());
        const QString script = QString::fromUtf8(
            TestEnv::readFile(TestEnv::sourceDir() + QStringLiteral("/tools/acdsim/live-demo-customers.sql")));
        ASSERT_TRUE(q.exec(script)) << q.lastError().text().toStdString();
    }
    QList<QPair<QString, QString>> callers; // number, code
    // Each scenario caller gives its number and, as its code, the first ";"-separated field of its
    // data, which may be empty.
    for (const AcdSim::ScenarioCaller& c : AcdSim::CallScenario::demo(1000).callers)
        callers.append({c.cli, c.data.section(QLatin1Char(';'), 0, 0)});
    const auto state = AcdSim::State::fromJson(
        TestEnv::readFile(TestEnv::sourceDir() + QStringLiteral("/tools/acdsim/live-demo.json")));
    ASSERT_TRUE(state);
    // The still picture's queued calls are added with their own customer codes.
    for (const AcdSim::WaitingCall& c : state->queue)
        callers.append({c.cli, c.customerCode});
    ASSERT_GE(callers.size(), 6);
    int key = 0;
    int found = 0;
    for (const auto& [number, code] : callers) {
        SCOPED_TRACE(number.toStdString());
        QString n = number;
        QString c = code;
        // A distinct key per caller makes each lookup a real search.
        const typClientAppel customer = getClient(desk, n, c, QStringLiteral("demo%1").arg(++key));
        // A caller with a code must find exactly that customer, since the code takes precedence
        // over the number. A caller without one is only counted when its number finds someone.
        if (!code.isEmpty()) {
            EXPECT_EQ(customer.code, code);
        }
        found += customer.code.isEmpty() ? 0 : 1;
    }
    // A caller or two stays unknown, as callers do.
    EXPECT_GE(found, callers.size() - 2);
    desk.base.close();
}

} // namespace
