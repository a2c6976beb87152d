// The agent desktop on the switch's real web-service client: the log-on
// opens the web-service session, a dial from the bar reaches the ACD server
// with the switch's dialable number, the directory search lists the
// switch's entries; a locator the desktop cannot use leaves the log-on going
// on without dialling. Both peers simulated on loopback.

#include "agentdesk/session/desk.h"
#include "agentdesk/session/deskwindows.h"
#include "agentdesk/records/frmclients.h"
#include "agentdesk/records/frmws.h"
#include "agentdesk/records/objwininet.h"
#include "agentdesk/session/dialbox.h"
#include "agentdesk/common/frmacd.h"
#include "agentdesk/session/frmconnexion.h"
#include "agentdesk/session/frmmenus.h"
#include "agentdesk/session/localdatabase.h"
#include "agentdesk/session/logonsequence.h"
#include "agentdesk/session/mdlmain.h"
#include "agentdesk/session/outgoingcall.h"
#include "agentdesk/session/sessionvalues.h"

#include "tools/acdsim/acdsimserver.h"
#include "tools/switchsim/switchsimserver.h"

#include "platform/messageloop.h"
#include "testenv.h"
#include "tests/agentdesk/freshdatabase.h"

#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQuery>
#include <QTest>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class WsDesktop : public ::testing::Test {
protected:
    Desk desk;
    DeskWindows windows{desk};

protected:
    void SetUp() override
    {
        desk.session = SessionValues();
        TestEnv::shipToProgramDir(QStringLiteral("tav_lg00.txt"));
        for (const QString& t : {frmWS::kLocatorTemplate, frmWS::kDialingTemplate, frmWS::kDirectoriesTemplate,
                                 frmWS::kSearchTemplate, frmWS::kNextResultsTemplate, frmWS::kStopTemplate})
            TestEnv::shipToProgramDir(t);

        AcdSim::State s;
        s.agents = {{1, QStringLiteral("DURAND"), QStringLiteral("2001"), true, QStringLiteral("2001")}};
        s.desks[1].status = 1;
        s.desks[1].groups = {1, 0, 0, 0, 0, 0, 0, 0};
        s.groups = {{1, QStringLiteral("VENTES")}};
        s.transactionCodes = {{1, 1, QStringLiteral("VENTE")}};
        s.session.engineVersion = QStringLiteral("800.49");
        acd.setState(s);
        ASSERT_TRUE(acd.start());

        QFile script(TestEnv::sourceDir() + QStringLiteral("/tools/switchsim/demo.json"));
        ASSERT_TRUE(script.open(QIODevice::ReadOnly));
        QString error;
        const auto parsed = SwitchSim::Script::fromJson(script.readAll(), &error);
        ASSERT_TRUE(parsed) << error.toStdString();
        sw.setScript(*parsed);
        ASSERT_TRUE(sw.start());

        QDir().mkpath(desk.files.dossier());
        desk.files.cheminIni = desk.files.dossier() + QStringLiteral("tav.ini");
        TestEnv::writeFile(desk.files.cheminIni, TestEnv::ansi(QStringLiteral("[AGENT]\nlangue=0\nPoste=2001\n[VOICE_SERVER]\n"
                                                                   "SaisiePoste=1\nVS_addr=127.0.0.1\nVS_port=%1\n"
                                                                   "VS_session_port=%2\n[WEB_SERVICES]\n"
                                                                   "WS_connect_timeout=5\nWS_stall_timeout=5\n")
                                                        .arg(acd.agentPort())
                                                        .arg(acd.sessionPort())));
        desk.files.chargeLangue(0);
        desk.host.RadarUZA().setTimeOut(2);
        desk.logonHooks.chargeFrmMain = [this] { ++mainBars; };
        RecordsWindows::Provider records;
        records.frmWS = [this]() -> WebServiceClient& { return ws; };
        desk.records.install(records);
        desk.start.adresseWS = sw.address(); // the "/WS:" switch
    }
    void TearDown() override
    {
        desk.host.RadarUZA().Disconnect();
        desk.logonHooks = LogonHooks();
        desk.records.reset();
        EXPECT_EQ(acd.violations(), QStringList());
    }

    void logOn()
    {
        QPointer<frmConnexion> f = afficheConnexion(desk);
        ASSERT_TRUE(f);
        f->imgConnexion_Click();
    }

    AcdSim::Server acd;
    SwitchSim::Server sw;
    frmWS ws{desk.files};
    int mainBars = 0;
};

} // namespace

TEST_F(WsDesktop, LogOnDialAndSearchGoThroughTheSwitch)
{
    MessageBoxScript boxes;
    logOn();
    ASSERT_EQ(mainBars, 1);
    EXPECT_TRUE(desk.session.boolWSActif);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(ws.IDSessionWS(), QStringLiteral("OXOWebServices_ACD_2001"));
    ASSERT_FALSE(sw.receivedOn(SwitchSim::kLocatorPath).isEmpty());
    EXPECT_TRUE(sw.receivedOn(SwitchSim::kLocatorPath).first().body.contains(">2001<"));

    // A dial from the bar: the switch's number (the one dialled, as the
    // switch writes it) goes to the ACD server, with the typed number as the
    // label.
    desk.session.etatBouton = 1;
    QString numero = QStringLiteral("06 12 34 56 78");
    EXPECT_TRUE(lanceAppel(desk, numero));
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return !acd.sessionReceivedWithCode(410).isEmpty(); }, 5000));
    ASSERT_FALSE(acd.state().session.placedCalls.isEmpty());
    const AcdSim::PlacedCall placed = acd.state().session.placedCalls.last();
    EXPECT_EQ(placed.number, QStringLiteral("0612345678"));
    EXPECT_EQ(placed.label, QStringLiteral("06 12 34 56 78"));

    // The directory search lists the switch's entries.
    DialBox box{desk};
    box.txtMakeCall_Change(QStringLiteral("DU"));
    box.refreshLst();
    ASSERT_GE(box.lstResults.size(), 3);
    EXPECT_EQ(box.lstResults.at(0).nom, QStringLiteral("DUPONT Jean"));
    EXPECT_EQ(box.lstResults.at(0).numero, QStringLiteral("0611223344"));
    EXPECT_EQ(box.lstResults.at(1).icone, QStringLiteral("tel2"));
    EXPECT_EQ(box.lstResults.at(2).nom, QStringLiteral("DUPRÉ Marie"));
}

TEST_F(WsDesktop, ALocatorTheDesktopCannotUseLeavesTheLogOnWithoutDialling)
{
    const QByteArray noDirectory =
        "<a:x><a:resultCode>SUCCESS</a:resultCode><a:serviceName>IcsApiFramework</a:serviceName>"
        "<a:privateUrl>http://sw/fw</a:privateUrl></a:x>";
    const QByteArray rejected = "<a:x><a:resultCode>ERROR_BAD_PARAMETER_VALUE</a:resultCode></a:x>";
    for (const QByteArray& answer : {noDirectory, rejected}) {
        SCOPED_TRACE(answer.toStdString());
        sw.setAnswer(SwitchSim::kLocatorPath, SwitchSim::Answer{200, answer});
        desk.host.RadarUZA().Disconnect();
        desk.session = SessionValues();
        desk.start.adresseWS = sw.address();
        mainBars = 0;
        frmWS fresh{desk.files};
        RecordsWindows::Provider records;
        records.frmWS = [&fresh]() -> WebServiceClient& { return fresh; };
        desk.records.install(records);

        MessageBoxScript boxes;
        logOn();
        EXPECT_EQ(mainBars, 1); // the log-on goes on
        EXPECT_FALSE(desk.session.boolWSActif);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().prompt, desk.files.getTexte(QStringLiteral("msgWS_Error"), QStringLiteral("TAV_8"))
                                                    + QStringLiteral(" (4)"));
    }
}

// A directory search that falls due while the client waits for the switch
// (here a dial whose answer the switch holds) is not refused for good: it
// runs at the dial box's next tick.
TEST_F(WsDesktop, TheDialBoxSearchesAgainAtItsNextTickWhileTheSwitchIsBusy)
{
    MessageBoxScript boxes;
    logOn();
    ASSERT_TRUE(desk.session.boolWSActif);
    const auto searches = [this] {
        int n = 0;
        for (const SwitchSim::Request& r : sw.received())
            n += r.body.contains("getListDirectories") ? 1 : 0;
        return n;
    };
    const int before = static_cast<int>(sw.received().size());
    SwitchSim::Answer held{200, "<a:r><a:resultCode>SUCCESS</a:resultCode>"
                                "<a:dialablePhoneNumber>0099</a:dialablePhoneNumber></a:r>"};
    held.afterRequests = before + 2;
    sw.setAnswer("/services/Ics/7.0/IcsNumbering", held);
    sw.setAnswer("/other", SwitchSim::Answer{200, "<ok/>"});

    DialBox box{desk};
    int ticksRunning = 0;
    box.tmrSaisie = [&](bool run) { ticksRunning += run ? 1 : -1; };
    box.txtMakeCall_Change(QStringLiteral("DU"));
    bool tickedWhileBusy = false;
    QTimer::singleShot(100, [&] {
        box.tmrSaisie_Timer(); // the debounce falls due during the dial
        tickedWhileBusy = true;
        EXPECT_EQ(searches(), 0);
        EXPECT_TRUE(box.tmrSaisieActif); // the timer goes on
        objWinInet other{desk.files}; // lets the held answer go
        other.sendPostURL(QStringLiteral("http://") + sw.address() + QStringLiteral("/other"), QStringLiteral("<q/>"));
    });
    EXPECT_EQ(ws.getDialing(QStringLiteral("0612")), QStringLiteral("0099"));
    ASSERT_TRUE(tickedWhileBusy);
    box.tmrSaisie_Timer(); // the next tick
    EXPECT_EQ(searches(), 1);
    EXPECT_FALSE(box.lstResults.isEmpty());
}

// The customer record dials through the switch: from its dial box and from
// its phone menu, each reaching the ACD server; a record window closed while
// its dial waits for the switch is left alone.
TEST_F(WsDesktop, TheCustomerRecordDialsFromItsBoxAndItsMenu)
{
    MessageBoxScript boxes;
    logOn();
    ASSERT_TRUE(desk.session.boolWSActif);
    desk.session.etatBouton = 1;
    freshDatabase(desk);
    ASSERT_TRUE(desk.base.connecteBase());
    QSqlQuery q(desk.base.cnxBase());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO client (cl_nom, cl_tel, cl_gsm) VALUES ('Dupont', '', '0612345678')")));
    const qint64 cle = q.lastInsertId().toLongLong();

    QPointer<frmClients> w = new frmClients(windows);
    w->show();
    w->showClient(cle);
    ASSERT_TRUE(w->imgCall->isEnabled());
    w->imgCall_Click();
    EXPECT_EQ(w->cboTel->currentText(), QStringLiteral("0612345678"));
    QTest::keyClick(w->cboTel->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return acd.sessionReceivedWithCode(410).size() == 1; }, 5000));
    EXPECT_FALSE(w->fCall->isVisible());
    EXPECT_EQ(acd.state().session.placedCalls.last().label, QStringLiteral("0612345678"));
    desk.session.boolAppelSortant = false;

    frmMenus& menus = windows.menus();
    ASSERT_TRUE(w->imgCall_RightDown(QPoint(10, 10)));
    EXPECT_FALSE(menus.mnuTel[0]->isVisible());
    ASSERT_TRUE(menus.mnuTel[2]->isVisible());
    menus.mnuCall->hide();
    menus.mnuTel[2]->trigger();
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return acd.sessionReceivedWithCode(410).size() == 2; }, 5000));
    desk.session.boolAppelSortant = false;

    // Deleted while the switch converts the number.
    w->imgCall_Click();
    QTimer::singleShot(0, w, [&] { delete w.data(); });
    w->imgMakeCall_Click();
    EXPECT_TRUE(w.isNull());
    desk.base.close();
}
