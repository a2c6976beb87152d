// The switch's web-service client: the answer splitter, the templates and
// the clean-up routines as tables, then every method against the simulated
// switch with the requests it recorded, HTTPS end to end, a call refused
// while another waits, and the test window of "/DEBUG_WS:1".

#include "agentdesk/session/desk.h"
#include "agentdesk/session/deskwindows.h"
#include "agentdesk/records/frmws.h"
#include "agentdesk/records/frmwswindow.h"
#include "agentdesk/records/objwininet.h"
#include "agentdesk/session/mdlmain.h"

#include "tools/switchsim/certificates.h"
#include "tools/switchsim/switchsimserver.h"

#include "platform/messageloop.h"
#include "testenv.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using SwitchSim::Answer;

namespace {

// Copies the six request templates named by frmWS into the program directory, where loadTemplate
// reads them. SetUp runs it before any call to the simulated switch, since a missing template
// makes loadTemplate return an empty string.
void shipTemplates()
{
    for (const QString& t : {frmWS::kLocatorTemplate, frmWS::kDialingTemplate, frmWS::kDirectoriesTemplate,
                             frmWS::kSearchTemplate, frmWS::kNextResultsTemplate, frmWS::kStopTemplate})
        TestEnv::shipToProgramDir(t);
}

} // namespace

// Each case feeds one answer to splitAnswer with the code preset to 1, then checks whether the
// answer was accepted, what the code became and which tag/value pairs came out. Tag names come
// back lower-cased with a single namespace prefix dropped, so "<a:resultCode>" yields
// "resultcode", while "<a:b:resultCode>" keeps both prefixes in its name.
TEST(WsAnswers, TheSplitterAndItsResultCodes)
{
    // One answer and what splitAnswer must make of it.
    struct Case {
        const char* answer;
        bool parsed;
        int numLastErr; // after, from 1
        // The pairs in the order their tags appear in the answer.
        QList<WSTagValue> items;
    };
    // The result code is matched without regard to case, but only under exactly one prefix:
    // "error_bad_parameter_value" sets 5. The same code with no prefix or with two prefixes leaves
    // 1, as does any other code, such as "OTHER".
    const Case cases[] = {
        {"<a:resultCode>SUCCESS</a:resultCode>", true, 1, {{"resultcode", "SUCCESS"}}},
        {"<a:resultCode>error_bad_parameter_value</a:resultCode>", true, 5, {{"resultcode", "error_bad_parameter_value"}}},
        // Without a namespace prefix a result code is no result code.
        {"<resultCode>ERROR_BAD_PARAMETER_VALUE</resultCode>", true, 1, {{"resultcode", "ERROR_BAD_PARAMETER_VALUE"}}},
        {"<a:b:resultCode>ERROR_BAD_PARAMETER_VALUE</a:b:resultCode>", true, 1,
         {{"a:b:resultcode", "ERROR_BAD_PARAMETER_VALUE"}}},
        {"<a:resultCode>OTHER</a:resultCode>", true, 1, {{"resultcode", "OTHER"}}},
        // Values as received: entities and white space kept.
        {"<x:Name> A &amp; B </x:Name>", true, 1, {{"name", " A &amp; B "}}},
        // White space before the first tag is skipped; an answer beginning
        // with CR LF is parsed.
        {"\r\n  <x:status>FINISH</x:status>", true, 1, {{"status", "FINISH"}}},
        {"junk<x:status>FINISH</x:status>", false, 1, {}},
        {"<x:status FINISH", false, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        QList<WSTagValue> items;
        // Preset to 1, so a case that leaves the code alone shows 1 and a case that changes it
        // shows its own value.
        int code = 1;
        EXPECT_EQ(frmWS::splitAnswer(QString::fromLatin1(c.answer), items, code), c.parsed);
        EXPECT_EQ(code, c.numLastErr);
        // Items are compared only for accepted answers; for a refused one only the return value
        // and the code are checked.
        if (c.parsed) {
            EXPECT_EQ(items, c.items);
        }
    }
    // Two pairs share a name: getTagValue matches the name without regard to case and returns the
    // first value, "0033", not "x".
    const QList<WSTagValue> items = {{"results", ""}, {"dialablephonenumber", "0033"}, {"dialablephonenumber", "x"}};
    EXPECT_EQ(frmWS::getTagValue(items, QStringLiteral("dialablePhoneNumber")), QStringLiteral("0033"));
    // A list holding one default pair has no such tag, so the result is an empty string.
    EXPECT_EQ(frmWS::getTagValue({WSTagValue{}}, QStringLiteral("dialablePhoneNumber")), QString());
}

// replaceHost, decodeEntities and cleanNumber are checked as plain text transforms; only
// loadTemplate needs a frmWS, built on the files of a Desk.
TEST(WsTexts, HostsEntitiesNumbersAndTemplates)
{
    Desk desk;
    const struct {
        const char* url;
        const char* expected;
    } hosts[] = {
        {"https://sw.example:8443/services/x", "https://A:8443/services/x"},
        {"http://sw.example/services/x", "http://A/services/x"},
        {"no-slashes", "no-slashes"},
        {"http://nothing-after", "http://nothing-after"},
    };
    // replaceHost swaps what lies between "//" and the next ":" or "/", keeping the scheme, the
    // port and the path. A URL with no "//", or with no "/" after the host, comes back unchanged.
    for (const auto& h : hosts)
        EXPECT_EQ(frmWS::replaceHost(QLatin1String(h.url), QStringLiteral("A")), QLatin1String(h.expected)) << h.url;

    // Only some references are replaced: here &#233;, &#34;, &lt; and &gt; are, while &amp;, &#32;
    // and the hex &#x41; stay as written.
    EXPECT_EQ(frmWS::decodeEntities(QStringLiteral("Dupr&#233; &amp; &#32;&#34;&#x41;&lt;&gt;")),
              QStringLiteral("Dupré &amp; &#32;\"&#x41;<>"));
    // In rising order over what the earlier ones left: "&#38;" makes a
    // reference that 233 then decodes; one that 65 makes, 38 never sees.
    EXPECT_EQ(frmWS::decodeEntities(QStringLiteral("&#38;#233; &#65;#38; &#065; &#1000;")),
              QStringLiteral("é A#38; &#065; &#1000;"));
    // The escaped angle brackets around a label become " (" and ")", so the number reads "0123
    // (Office)". The next case shows surrounding double quotes removed.
    EXPECT_EQ(frmWS::cleanNumber(QStringLiteral("0123&lt;Office&gt;")), QStringLiteral("0123 (Office)"));
    EXPECT_EQ(frmWS::cleanNumber(QStringLiteral("\"0123\"")), QStringLiteral("0123"));

    // A template with four placeholders, "$$1" used twice; the calls below give fewer values than
    // there are placeholders.
    TestEnv::writeFile(TestEnv::programDir() + QStringLiteral("/t.bin"), "<a>$$1</a><b>$$2</b><c>$$3</c><d>$$4</d>$$1");
    frmWS ws{desk.files};
    // One scan: a value holding a placeholder arrives as it is; XML's
    // characters escaped, the ampersand first; the last value as built.
    EXPECT_EQ(ws.loadTemplate(QStringLiteral("t.bin"), {QStringLiteral("x$$2"), QStringLiteral("a&b<\"'>")}),
              QStringLiteral("<a>x$$2</a><b>a&amp;b&lt;&quot;&apos;&gt;</b><c>$$3</c><d>$$4</d>x$$2"));
    // With the escaping flag false, the third value "<d>1</d>" goes in raw. "$$4", given no value,
    // stays in the output.
    EXPECT_EQ(ws.loadTemplate(QStringLiteral("t.bin"), {QStringLiteral("s"), QStringLiteral("n"), QStringLiteral("<d>1</d>")},
                              false),
              QStringLiteral("<a>s</a><b>n</b><c><d>1</d></c><d>$$4</d>s"));
    // A template file that does not exist gives an empty string rather than a partial request.
    EXPECT_EQ(ws.loadTemplate(QStringLiteral("missing.bin"), {QStringLiteral("s")}), QString());
}

// --- Against the simulated switch ---------------------------------------------

class WsClient : public ::testing::Test {
protected:
    Desk desk;
    DeskWindows windows{desk};

protected:
    // Points the ini path at "tav.ini" in the desk's folder, writes the file, ships the templates
    // and starts the simulated switch. ASSERT stops the test if the server cannot start, since
    // every test here talks to it.
    void SetUp() override
    {
        QDir().mkpath(desk.files.dossier());
        desk.files.cheminIni = desk.files.dossier() + QStringLiteral("tav.ini");
        writeIni();
        shipTemplates();
        ASSERT_TRUE(sim.start());
    }

    // The ini ends inside [WEB_SERVICES], so whatever extra holds is read as keys of that section,
    // such as WS_max_pages or WS_ca_file. The 5-second timeouts bound how long a failing call can
    // wait.
    void writeIni(const QString& extra = {})
    {
        TestEnv::writeFile(desk.files.cheminIni, TestEnv::ansi(QStringLiteral("[AGENT]\nlangue=0\n[WEB_SERVICES]\nWS_connect_timeout=5\n"
                                                                   "WS_stall_timeout=5\n")
                                                    + extra));
    }

    // The result code goes before the inner elements, inside one answer element. The XML
    // declaration ends with CR LF, which the splitter skips as leading white space.
    static QByteArray envelope(const QByteArray& inner, const QByteArray& result = "<ics:resultCode>SUCCESS</ics:resultCode>")
    {
        return "<?xml version=\"1.0\"?>\r\n<soapenv:Envelope xmlns:soapenv=\"x\"><soapenv:Body><ics:answer>" + result + inner
               + "</ics:answer></soapenv:Body></soapenv:Envelope>";
    }
    // One service entry: its name, then its private URL, the pairing by which the locator answer
    // is read.
    static QByteArray service(const QByteArray& name, const QByteArray& url)
    {
        return "<ics:service><ics:serviceName>" + name + "</ics:serviceName><ics:privateUrl>" + url
               + "</ics:privateUrl></ics:service>";
    }
    // A locator naming every service at path /ws/NAME of a host the client
    // replaces by the switch address.
    void locator(const QList<QByteArray>& names, const QByteArray& scheme = "http", const QByteArray& result = "SUCCESS")
    {
        QByteArray inner;
        for (const QByteArray& n : names)
            inner += service(n, scheme + "://sw.invalid/ws/" + n);
        sim.setAnswer(SwitchSim::kLocatorPath, Answer{200, envelope(inner, "<ics:resultCode>" + result + "</ics:resultCode>")});
    }
    static QByteArray entry(const QList<QPair<QByteArray, QByteArray>>& attributes)
    {
        QByteArray out = "<udas:results>";
        for (const auto& a : attributes)
            out += "<udas:attribute>" + a.first + "</udas:attribute><udas:values>" + a.second + "</udas:values>";
        return out + "</udas:results>";
    }
    // The directory service's four answers, told apart by the operation.
    void directory(const QList<QByteArray>& pages, const QByteArray& directories = "<udas:id>D1</udas:id><udas:id>D2</udas:id>")
    {
        // The simulator picks among the answers on one path by the operation named in the request
        // body, so one path serves all four operations.
        sim.setAnswer("/ws/IcsUda", Answer{200, envelope(directories)}, "getListDirectories");
        sim.setAnswer("/ws/IcsUda", Answer{200, envelope("")}, "sendSearch");
        sim.setAnswer("/ws/IcsUda", Answer{200, envelope("")}, "stopSearch");
        for (int p = 0; p < pages.size(); ++p)
            pageAnswers << pages.at(p);
        // Every getNextResults call gets the first page's answer; an empty page list answers with
        // an envelope holding only the success code.
        sim.setAnswer("/ws/IcsUda", Answer{200, envelope(pages.value(0))}, "getNextResults");
    }
    // The operations the switch received, in order.
    QStringList operations() const
    {
        QStringList out;
        for (const SwitchSim::Request& r : sim.received()) {
            // Each body is checked against every name, so a body naming two operations would be
            // counted twice, in this list's order.
            for (const char* op : {"getServicesLocation", "makeDialing", "getListDirectories", "sendSearch",
                                   "getNextResults", "stopSearch"})
                if (r.body.contains(op))
                    out << QLatin1String(op);
        }
        return out;
    }
    // Opens a session for extension "2001" with an empty third argument. The tests expect the
    // session ID "OXOWebServices_ACD_" followed by the extension.
    bool init(frmWS& ws) { return ws.initWS(sim.address(), QStringLiteral("2001"), QString()); }

    SwitchSim::Server sim;
    QList<QByteArray> pageAnswers;
};

TEST_F(WsClient, TheLocatorNamesTheServices)
{
    frmWS ws{desk.files};
    EXPECT_EQ(ws.numLastErr(), 0); // before any call

    // No numbering service: the session opens, the number cannot be converted.
    locator({"IcsApiFramework", "IcsUda"});
    ASSERT_TRUE(init(ws));
    EXPECT_EQ(ws.IDSessionWS(), QStringLiteral("OXOWebServices_ACD_2001"));
    // The locator gives "sw.invalid" as the host; the client puts the switch address it was given
    // in its place, keeping the scheme and the path.
    EXPECT_EQ(ws.urlUda(), QStringLiteral("http://") + sim.address() + QStringLiteral("/ws/IcsUda"));
    // No numbering URL was found, so getDialing returns empty with code 6 and sends no request, as
    // the received list shows.
    EXPECT_EQ(ws.getDialing(QStringLiteral("0612")), QString());
    EXPECT_EQ(ws.numLastErr(), 6);
    EXPECT_EQ(operations(), QStringList{QStringLiteral("getServicesLocation")}); // nothing sent to no address
    // The first request is the locator's: on the locator path, over plain HTTP, carrying the
    // extension in its body.
    const SwitchSim::Request first = sim.received().first();
    EXPECT_EQ(first.target, QByteArray(SwitchSim::kLocatorPath));
    EXPECT_FALSE(first.tls);
    EXPECT_TRUE(first.body.contains("<loc:extension>2001</loc:extension>"));

    // Two names before one address: both services there.
    QByteArray inner = "<ics:serviceName>IcsUda</ics:serviceName><ics:serviceName>IcsNumbering</ics:serviceName>"
                       "<ics:privateUrl>http://sw.invalid/both</ics:privateUrl>"
                       + service("IcsApiFramework", "http://sw.invalid/fw");
    sim.setAnswer(SwitchSim::kLocatorPath, Answer{200, envelope(inner)});
    ASSERT_TRUE(init(ws));
    // Each name standing before a private URL takes that URL, so both services share "/both".
    EXPECT_EQ(ws.urlUda(), ws.urlNumbering());
    EXPECT_TRUE(ws.urlUda().endsWith(QStringLiteral("/both")));

    // Failures end as 4; a failed call keeps what an earlier success set,
    // and no answer clears an address (a locator without the directory
    // service leaves the one found before).
    const struct {
        const char* why;
        std::function<void()> answer;
        // When true, the case is also run on the client connected above, with extension 2002, to
        // show that a failure keeps the 2001 session and the earlier URL. The fresh client is
        // checked in every case.
        bool failsAfterASuccess;
    } failures[] = {
        {"no directory service", [this] { locator({"IcsApiFramework", "IcsNumbering"}); }, false},
        {"a rejected parameter", [this] { locator({"IcsApiFramework", "IcsUda"}, "http", "ERROR_BAD_PARAMETER_VALUE"); },
         true},
        {"an empty answer", [this] { sim.setAnswer(SwitchSim::kLocatorPath, Answer{200, ""}); }, true},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.why);
        f.answer();
        // A new client each time, so no earlier success can hide what a failure leaves: code 4 and
        // no session ID.
        frmWS fresh{desk.files};
        EXPECT_FALSE(init(fresh));
        EXPECT_EQ(fresh.numLastErr(), 4);
        EXPECT_EQ(fresh.IDSessionWS(), QString());
        if (!f.failsAfterASuccess)
            continue;
        EXPECT_FALSE(ws.initWS(sim.address(), QStringLiteral("2002"), QString()));
        EXPECT_EQ(ws.numLastErr(), 4);
        EXPECT_EQ(ws.IDSessionWS(), QStringLiteral("OXOWebServices_ACD_2001"));
        EXPECT_TRUE(ws.urlUda().endsWith(QStringLiteral("/both")));
    }
    // A piece without ">" ends the call with 0.
    sim.setAnswer(SwitchSim::kLocatorPath, Answer{200, "broken <x:y"});
    EXPECT_FALSE(init(ws));
    EXPECT_EQ(ws.numLastErr(), 0);
}

// The answer is set anew for each case on an already open session. The phone number carries "&",
// "<" and ">" to show that the request escapes them.
TEST_F(WsClient, TheNumberingServiceGivesTheDialableNumber)
{
    locator({"IcsApiFramework", "IcsUda", "IcsNumbering"});
    frmWS ws{desk.files};
    ASSERT_TRUE(init(ws));
    const struct {
        QByteArray answer;
        QString dialable;
        int code;
    } cases[] = {
        {envelope("<num:dialablePhoneNumber>00612345678</num:dialablePhoneNumber>"), QStringLiteral("00612345678"), 1},
        // The number of an answer whose result code is the bad-parameter one.
        {envelope("<num:dialablePhoneNumber>0061</num:dialablePhoneNumber>",
                  "<num:resultCode>ERROR_BAD_PARAMETER_VALUE</num:resultCode>"),
         QStringLiteral("0061"), 5},
        {"", QString(), 6},
    };
    for (const auto& c : cases) {
        // Cleared so that the single request of each call can be checked alone.
        sim.clearReceived();
        sim.setAnswer("/ws/IcsNumbering", Answer{200, c.answer});
        EXPECT_EQ(ws.getDialing(QStringLiteral("06 12 & <3>")), c.dialable);
        // An empty answer gives code 6, the same code as a call made with no numbering address.
        EXPECT_EQ(ws.numLastErr(), c.code);
        ASSERT_EQ(sim.received().size(), 1);
        const QByteArray body = sim.received().first().body;
        EXPECT_TRUE(body.contains("<num:sessionId>OXOWebServices_ACD_2001</num:sessionId>"));
        EXPECT_TRUE(body.contains("<num:phoneNumber>06 12 &amp; &lt;3&gt;</num:phoneNumber>"));
    }
}

// Each case rewrites the ini, answers the directory service and runs one search on a fresh client.
// Result lines read "name|number|n", where n follows the number's attribute: TELEPHONENUMBER gives
// 1, ATTRIBUTE2 gives 2 and ATTRIBUTE3 gives 3. An entry with two numbers gives two lines and one
// without numbers gives none. The name is the surname and the given name joined by a space, or
// whichever is present alone.
TEST_F(WsClient, DirectorySearchesAsTheSwitchAnswersThem)
{
    locator({"IcsApiFramework", "IcsUda"});
    const QByteArray finish = "<udas:status>FINISH</udas:status>";
    const struct {
        const char* why;
        QByteArray directories;
        QByteArray page; // every page's answer
        // A search that finds nothing gives one empty string, not an empty list.
        QStringList result;
        // 9 when no directory is listed, which stops the search before sendSearch. 0 when an
        // attribute arrives before any entry, which also skips stopSearch.
        int code;
        QStringList operations;
        QString extraIni = {};
    } cases[] = {
        {"an entry with two numbers, a given name alone, an entry without numbers", "<udas:id>D1</udas:id>",
         entry({{"SN", "S"}, {"GIVENNAME", "G"}, {"TELEPHONENUMBER", "0123"}, {"ATTRIBUTE3", "0456"}})
             + entry({{"GIVENNAME", "Zo\xe9"}, {"ATTRIBUTE2", "0789"}}) + entry({{"SN", "Nobody"}}) + finish,
         {"S G|0123|1", "S G|0456|3", "Zoé|0789|2"}, 1,
         {"getListDirectories", "sendSearch", "getNextResults", "stopSearch"}},
        {"entities in names and numbers", "<udas:id>D1</udas:id>",
         entry({{"SN", "Dupr&#233; &amp; Fils"}, {"TELEPHONENUMBER", "0123&lt;Office&gt;"}}) + finish,
         {"Dupré &amp; Fils|0123 (Office)|1"}, 1,
         {"getListDirectories", "sendSearch", "getNextResults", "stopSearch"}},
        {"a search without entries", "<udas:id>D1</udas:id>", finish, {""}, 1,
         {"getListDirectories", "sendSearch", "getNextResults", "stopSearch"}},
        {"no directory", "", finish, {""}, 9, {"getListDirectories"}},
        {"an attribute value before the first entry", "<udas:id>D1</udas:id>",
         "<udas:attribute>SN</udas:attribute><udas:values>X</udas:values>" + finish, {""}, 0,
         {"getListDirectories", "sendSearch", "getNextResults"}},
        // "finish" in lower case is no end: the page bound ends the search
        // as a "FINISH" would, the stop request sent, the entries kept.
        {"endless pages", "<udas:id>D1</udas:id>",
         entry({{"SN", "P"}, {"TELEPHONENUMBER", "1"}}) + "<udas:status>finish</udas:status>",
         {"P|1|1", "P|1|1", "P|1|1"}, 1,
         {"getListDirectories", "sendSearch", "getNextResults", "getNextResults", "getNextResults", "stopSearch"},
         QStringLiteral("WS_max_pages=3\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Rewritten for each case so that one case's WS_max_pages does not reach the next.
        writeIni(c.extraIni);
        directory({c.page}, c.directories);
        frmWS ws{desk.files};
        ASSERT_TRUE(init(ws));
        // Cleared after init so that the locator request does not appear among the operations.
        sim.clearReceived();
        EXPECT_EQ(ws.getListeNoms(QStringLiteral("Du & <Co>")), c.result);
        EXPECT_EQ(ws.numLastErr(), c.code);
        EXPECT_EQ(operations(), c.operations);
        // Whenever a search was sent, it must carry the escaped name and the one directory listed.
        for (const SwitchSim::Request& r : sim.received())
            if (r.body.contains("sendSearch")) {
                EXPECT_TRUE(r.body.contains("<udas:name>Du &amp; &lt;Co&gt;</udas:name>")) << r.body.toStdString();
                EXPECT_TRUE(r.body.contains("<udas:directories>D1</udas:directories>"));
            }
    }
}

// getDialing waits inside an event loop. A timer fires there and makes nested calls, which must be
// refused: they send nothing and leave the code as it was. A separate client then releases the
// held answer.
TEST_F(WsClient, ACallMadeWhileAnotherWaitsIsRefused)
{
    locator({"IcsApiFramework", "IcsUda", "IcsNumbering"});
    frmWS ws{desk.files};
    ASSERT_TRUE(init(ws));
    const int before = static_cast<int>(sim.received().size());
    // The numbering answer is held until one more request has come in.
    Answer held{200, envelope("<num:dialablePhoneNumber>0099</num:dialablePhoneNumber>")};
    // The numbering request itself is request before+1; the answer waits for request before+2, the
    // post to "/other".
    held.afterRequests = before + 2;
    sim.setAnswer("/ws/IcsNumbering", held);
    sim.setAnswer("/other", Answer{200, "<ok/>"});

    QString nested = QStringLiteral("unset");
    QStringList nestedList;
    int codeSeen = -1;
    // Fires after 100 ms, while getDialing is still waiting for its held answer.
    QTimer::singleShot(100, [&] {
        EXPECT_TRUE(ws.occupe());
        // The code seen here, 1, is the one the successful init left.
        codeSeen = ws.numLastErr();
        nested = ws.getDialing(QStringLiteral("1"));
        nestedList = ws.getListeNoms(QStringLiteral("x"));
        EXPECT_EQ(ws.numLastErr(), codeSeen); // left as the running call leaves it
        // A client of its own class, independent of the busy frmWS; its request is the one the
        // held answer waits for.
        objWinInet other{desk.files}; // lets the held answer go
        other.sendPostURL(QStringLiteral("http://") + sim.address() + QStringLiteral("/other"), QStringLiteral("<q/>"));
    });
    EXPECT_EQ(ws.getDialing(QStringLiteral("0612")), QStringLiteral("0099"));
    EXPECT_EQ(ws.numLastErr(), 1);
    EXPECT_EQ(nested, QString());
    // The refused directory call returns a list of one empty string, the same shape as a search
    // that found nothing.
    EXPECT_EQ(nestedList, QStringList{QString()});
    EXPECT_EQ(codeSeen, 1);
    EXPECT_FALSE(ws.occupe());
    // The refused calls sent nothing.
    EXPECT_EQ(sim.received().size(), before + 2);
}

// The switch serves TLS with certificates made for the test, and WS_ca_file names the CA the
// client is told to trust.
TEST_F(WsClient, OverHttpsTheServicesAnswerOnTheSwitchsOnePort)
{
    QString error;
    const auto certificates = SwitchSim::makeCertificates(TestEnv::root() + QStringLiteral("/certs"), &error);
    ASSERT_TRUE(certificates) << error.toStdString();
    ASSERT_TRUE(sim.setTlsCertificate(certificates->certificate, certificates->key));
    writeIni(QStringLiteral("WS_ca_file=%1\n").arg(certificates->caCertificate));
    // Secure private URLs with their own port: the switch address's port goes first.
    QByteArray inner = service("IcsApiFramework", "https://sw.invalid:8443/ws/IcsApiFramework")
                       + service("IcsUda", "https://sw.invalid:8443/ws/IcsUda")
                       + service("IcsNumbering", "https://sw.invalid:8443/ws/IcsNumbering");
    sim.setAnswer(SwitchSim::kLocatorPath, Answer{200, envelope(inner)});
    sim.setAnswer("/ws/IcsNumbering", Answer{200, envelope("<num:dialablePhoneNumber>0033</num:dialablePhoneNumber>")});
    directory({entry({{"SN", "S"}, {"TELEPHONENUMBER", "01"}}) + "<udas:status>FINISH</udas:status>"});
    frmWS ws{desk.files};
    ASSERT_TRUE(init(ws));
    // sim.address() replaces the host and the private URL's ":8443" follows it, so the address's
    // own port comes first.
    EXPECT_EQ(ws.urlNumbering(), QStringLiteral("https://") + sim.address() + QStringLiteral(":8443/ws/IcsNumbering"));
    EXPECT_EQ(ws.getDialing(QStringLiteral("1")), QStringLiteral("0033"));
    EXPECT_EQ(ws.getListeNoms(QStringLiteral("S")), QStringList{QStringLiteral("S|01|1")});
    const QList<SwitchSim::Request> received = sim.received();
    // Six requests: the locator, the numbering call and the four directory operations.
    ASSERT_EQ(received.size(), 6);
    EXPECT_FALSE(received.first().tls); // the locator: always plain HTTP
    // Every request after the locator goes over TLS to a "/ws/" path.
    for (qsizetype i = 1; i < received.size(); ++i) {
        EXPECT_TRUE(received.at(i).tls) << i;
        EXPECT_TRUE(received.at(i).target.startsWith("/ws/")) << i;
    }
}

// The window's buttons call initWS, getDialing and getListeNoms on the frmWS it was given. Message
// boxes are caught by MessageBoxScript instead of being shown.
TEST_F(WsClient, TheTestWindowDrivesTheThreeMethods)
{
    locator({"IcsApiFramework", "IcsUda", "IcsNumbering"});
    sim.setAnswer("/ws/IcsNumbering", Answer{200, envelope("<num:dialablePhoneNumber>0033</num:dialablePhoneNumber>")});
    directory({entry({{"SN", "S"}, {"TELEPHONENUMBER", "01"}}) + "<udas:status>FINISH</udas:status>"});
    frmWS ws{desk.files};
    frmWSWindow w(ws);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("frmWS"));
    // The extension defaults to "100", which is why the session below ends in "_100".
    EXPECT_EQ(w.txtPoste->text(), QStringLiteral("100"));
    // Numbering and directory stay disabled until a connect succeeds.
    EXPECT_FALSE(w.cmdNumbering->isEnabled());
    EXPECT_FALSE(w.cmdDirectory->isEnabled());

    MessageBoxScript boxes;
    // A failed connect shows the bare code.
    w.txtAddr->setText(QStringLiteral("127.0.0.1:1"));
    w.cmdConnect->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().prompt, QStringLiteral("4"));
    EXPECT_FALSE(w.cmdDirectory->isEnabled());

    w.txtAddr->setText(sim.address());
    w.cmdConnect->click();
    EXPECT_TRUE(w.cmdNumbering->isEnabled());
    EXPECT_TRUE(w.cmdDirectory->isEnabled());
    EXPECT_EQ(w.txtSession->text(), QStringLiteral("OXOWebServices_ACD_100"));
    w.txtTel->setText(QStringLiteral("1"));
    w.cmdNumbering->click();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown().last().prompt, QStringLiteral("0033"));
    w.txtNom->setText(QStringLiteral("S"));
    w.cmdDirectory->click();
    ASSERT_EQ(w.lstResults->count(), 1);
    EXPECT_EQ(w.lstResults->item(0)->text(), QStringLiteral("S|01|1"));
    // After a search, the directory button's text carries the elapsed time in milliseconds, and
    // the button is enabled again.
    EXPECT_TRUE(w.cmdDirectory->text().startsWith(QStringLiteral("Directory - ")));
    EXPECT_TRUE(w.cmdDirectory->text().endsWith(QStringLiteral("ms")));
    EXPECT_TRUE(w.cmdDirectory->isEnabled());
}
