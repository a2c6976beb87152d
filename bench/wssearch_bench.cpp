// A directory search of 50 pages of 20 entries through the switch's
// web-service client, against the standalone simulated switch, beside curl
// posting the same 53 bodies in one process (curl --config, which keeps its
// connection as the client does). Prints both median passes and their ratio.

#include "agentdesk/session/desk.h"
#include "bench/medianpass.h"

#include "agentdesk/records/frmws.h"
#include "agentdesk/session/mdlmain.h"

#include "platform/messageloop.h"
#include "platform/platformstate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

// Starts the simulated switch as a child process with a JSON file of canned answers, learns its
// port from the first line it prints, then points the web-service client at it through an ini file
// holding the page bound. The client's own templates render the request bodies, which are written
// to files and chained in one curl configuration. Two benchmarks time the client's name search and
// curl over that configuration. main prints their medians and ratio, then stops the switch; setUp
// must succeed before anything is registered.
constexpr int kPages = 50;
constexpr int kEntries = 20;

// ws is built from desk.files, so desk must stay declared before ws for it to be constructed
// first.
struct Bench {
    Desk desk;
    QTemporaryDir dir;
    QProcess switchProcess;
    QString address;
    frmWS ws{desk.files};
    QString curlConfig;
    double clientMs = 0;
    double curlMs = 0;
    int clientTexts = 0;
};

// Every canned answer goes through this wrapper, so each carries a SUCCESS result code around its
// inner XML.
QByteArray envelope(const QByteArray& inner)
{
    return "<?xml version=\"1.0\"?><s:Envelope><s:Body><u:r><u:resultCode>SUCCESS</u:resultCode>" + inner
           + "</u:r></s:Body></s:Envelope>";
}

// The marker key is left out when empty; the four rules on the IcsUda path differ only by their
// marker.
QJsonObject rule(const QString& path, const QByteArray& body, const QString& marker = {})
{
    QJsonObject o{{QStringLiteral("path"), path}, {QStringLiteral("body"), QString::fromLatin1(body)}};
    if (!marker.isEmpty())
        o.insert(QStringLiteral("marker"), marker);
    return o;
}

bool setUp(Bench& b)
{
    const QString uda = QStringLiteral("/services/Ics/7.0/IcsUda");
    QByteArray page;
    // One page is built once and served for every getNextResults, so all 50 pages carry the same
    // 20 entries (for example NOM0 with number 0140000010).
    for (int e = 0; e < kEntries; ++e)
        page += "<u:results><u:attribute>SN</u:attribute><u:values>NOM" + QByteArray::number(e)
                + "</u:values><u:attribute>GIVENNAME</u:attribute><u:values>Pr&#233;nom</u:values>"
                  "<u:attribute>TELEPHONENUMBER</u:attribute><u:values>01400000"
                + QByteArray::number(10 + e) + "&lt;Bureau&gt;</u:values></u:results>";
    page += "<u:status>MORE</u:status>"; // the page bound ends the search
    const QJsonArray answers = {
        rule(QStringLiteral("/services/Ics/7.0/IcsLocator"),
             envelope("<u:serviceName>IcsApiFramework</u:serviceName><u:privateUrl>http://sw/fw</u:privateUrl>"
                      "<u:serviceName>IcsUda</u:serviceName><u:privateUrl>http://sw" + uda.toLatin1()
                      + "</u:privateUrl>")),
        rule(uda, envelope("<u:id>D1</u:id><u:id>D2</u:id>"), QStringLiteral("getListDirectories")),
        rule(uda, envelope(""), QStringLiteral("sendSearch")),
        rule(uda, envelope(page), QStringLiteral("getNextResults")),
        rule(uda, envelope(""), QStringLiteral("stopSearch")),
    };
    // The state file must be complete and closed before the switch starts, since its path is
    // passed on the command line.
    const QString state = b.dir.filePath(QStringLiteral("state.json"));
    QFile f(state);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(QJsonObject{{QStringLiteral("answers"), answers}}).toJson());
    f.close();

    b.switchProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    b.switchProcess.start(QStringLiteral(SWITCHSIM_PROGRAM), {QStringLiteral("--port"), QStringLiteral("0"),
                                                              QStringLiteral("--state"), state});
    QByteArray line;
    // Waits up to 10 s for a first line or the child's exit; if neither comes, line stays empty
    // and the port match below fails.
    MessageLoop::PumpUntil([&] {
        if (b.switchProcess.canReadLine())
            line = b.switchProcess.readLine();
        return !line.isEmpty() || b.switchProcess.state() == QProcess::NotRunning;
    }, 10000);
    // "--port 0" leaves the port to the switch; the trailing digits after the last colon are
    // taken, so a line ending ":41873" gives 41873.
    const QRegularExpressionMatch port = QRegularExpression(QStringLiteral(":(\\d+)\\s*$")).match(QString::fromLatin1(line));
    if (!port.hasMatch())
        return false;
    b.address = QStringLiteral("127.0.0.1:") + port.captured(1);

    b.desk.files.cheminIni = b.dir.filePath(QStringLiteral("tav.ini"));
    QFile ini(b.desk.files.cheminIni);
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    // CRLF line ends; WS_max_pages caps the search at kPages pages.
    ini.write("[WEB_SERVICES]\r\nWS_max_pages=" + QByteArray::number(kPages) + "\r\n");
    ini.close();
    if (!b.ws.initWS(b.address, QStringLiteral("2001"), QString()))
        return false;

    // The same 53 bodies for curl, in the order the client sends them.
    const QString url = QStringLiteral("http://") + b.address + uda;
    // D1 and D2 are the ids the getListDirectories answer returns, so curl searches the same
    // directories.
    QString directories = QStringLiteral("<udas:directories>D1</udas:directories><udas:directories>D2</udas:directories>");
    // Two opening bodies, kPages next-results bodies and one stop body make 2 + 50 + 1 = 53.
    QStringList bodies = {b.ws.loadTemplate(frmWS::kDirectoriesTemplate, {b.ws.IDSessionWS()}),
                          b.ws.loadTemplate(frmWS::kSearchTemplate, {b.ws.IDSessionWS(), QStringLiteral("NOM"), directories},
                                            false)};
    for (int p = 0; p < kPages; ++p)
        bodies << b.ws.loadTemplate(frmWS::kNextResultsTemplate, {b.ws.IDSessionWS()});
    bodies << b.ws.loadTemplate(frmWS::kStopTemplate, {b.ws.IDSessionWS()});
    QString config;
    for (int i = 0; i < bodies.size(); ++i) {
        const QString file = b.dir.filePath(QStringLiteral("body%1.xml").arg(i));
        QFile body(file);
        if (!body.open(QIODevice::WriteOnly))
            return false;
        body.write(bodies.at(i).toLatin1());
        // "next" between entries gives each URL its own data-binary and output options.
        if (i > 0)
            config += QStringLiteral("next\n");
        config += QStringLiteral("url = \"%1\"\ndata-binary = \"@%2\"\noutput = \"/dev/null\"\n").arg(url, file);
    }
    b.curlConfig = b.dir.filePath(QStringLiteral("curl.cfg"));
    QFile cfg(b.curlConfig);
    if (!cfg.open(QIODevice::WriteOnly))
        return false;
    cfg.write(config.toLatin1());
    return true;
}

void Client(benchmark::State& state, Bench& b)
{
    timeMedianPass(state, [&b] {
        // The count of texts is kept so the summary can show what the last pass returned.
        const QStringList texts = b.ws.getListeNoms(QStringLiteral("NOM"));
        b.clientTexts = static_cast<int>(texts.size());
        return texts.size();
    }, &b.clientMs);
}

void Curl(benchmark::State& state, Bench& b)
{
    timeMedianPass(state, [&b] {
        QProcess curl;
        curl.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("--config"), b.curlConfig});
        // Waits at most 60 s; the exit code is the pass's result.
        curl.waitForFinished(60000);
        return curl.exitCode();
    }, &b.curlMs);
}

void registerBenchmarks(Bench& b)
{
    benchmark::RegisterBenchmark("Curl", Curl, std::ref(b))
        ->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Client", Client, std::ref(b))
        ->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PlatformState platform;
    platform.setProgramFolder(QStringLiteral(QRN_PROGRAM_DIR));
    Bench bench;
    if (!setUp(bench)) {
        std::fprintf(stderr, "the simulated switch could not be set up\n");
        return 1;
    }
    registerBenchmarks(bench);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Printed only when a curl pass was measured, which also keeps the ratio from dividing by
    // zero.
    if (bench.curlMs > 0)
        std::printf("directory search of %d pages of %d entries (53 requests): curl %.1f ms, client %.1f ms "
                    "(%d texts), ratio %.2f (target: at most 1.5)\n",
                    kPages, kEntries, bench.curlMs, bench.clientMs, bench.clientTexts, bench.clientMs / bench.curlMs);
    // The switch is a child process and is killed explicitly, then given up to 5 s to exit.
    bench.switchProcess.kill();
    bench.switchProcess.waitForFinished(5000);
    return 0;
}
