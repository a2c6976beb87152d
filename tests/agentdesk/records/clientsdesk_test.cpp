// The record pop-up behind a call: a call driven by the simulated ACD server
// is written to the journal by the desktop; a second call from the same
// number, a stored customer's phone, pops that customer's record up in its
// own window, and the record's history lists the first call.

#include "agentdesk/session/desk.h"
#include "../mainbarfixture.h"

#include "agentdesk/records/frmclients.h"

#include <QPointer>
#include <QSqlQuery>
#include <QTreeWidget>

namespace {

class ClientsDesk : public MainBarFixture {
protected:
    void SetUp() override
    {
        MainBarFixture::SetUp();
        openBar();
        RecordsWindows::Provider records;
        records.newFrmClients = [this]() -> CustomerWindow* {
            auto* w = new frmClients(windows);
            customerWindows << w;
            return w;
        };
        desk.records.install(records);
    }
    void TearDown() override
    {
        for (const QPointer<frmClients>& w : std::as_const(customerWindows))
            delete w.data();
        desk.records.reset();
        MainBarFixture::TearDown();
    }

    QList<QPointer<frmClients>> customerWindows;
};

TEST_F(ClientsDesk, ASecondCallFromACustomersPhonePopsItsRecordUpWithTheFirstCallInItsHistory)
{
    ASSERT_TRUE(desk.base.connecteBase());
    QSqlQuery q(desk.base.cnxBase());
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO client (cl_code, cl_nom, cl_prenom, cl_tel) VALUES (?,?,?,?)")));
    for (const QString& v : {QStringLiteral("C0042"), QStringLiteral("Dupré"), QStringLiteral("Anne"),
                             QStringLiteral("0612345678")})
        q.addBindValue(v);
    ASSERT_TRUE(q.exec());

    // The first call, no pop-up: written by the desktop.
    desk.session.paramAgent.boolRemonteAuto = false;
    AcdSim::CallScenario scenario;
    scenario.ringingMs = 30;
    scenario.talkMs = 30;
    scenario.callers = {{QStringLiteral("0612345678"), QStringLiteral("3900"), QString(), 1}};
    sim.setCallScenario(scenario);
    ASSERT_TRUE(sim.startScenarioCall());
    ASSERT_TRUE(MessageLoop::PumpUntil([this] { return DeskFixture::journal().size() == 1; }, 5000));
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return !desk.session.boolEnAppelACD && desk.session.etatBouton == 1; }, 5000));
    EXPECT_TRUE(customerWindows.isEmpty());

    // The second ring pops the record up in its own window.
    desk.session.paramAgent.boolRemonteAuto = true;
    desk.session.modeRemontee = 0;
    scenario.talkMs = 60000;
    sim.setCallScenario(scenario);
    ASSERT_TRUE(sim.startScenarioCall());
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return !customerWindows.isEmpty() && customerWindows.first() && customerWindows.first()->isVisible(); },
                                       5000));
    frmClients& w = *customerWindows.first();
    EXPECT_EQ(w.windowTitle(), desk.session.titreApp + QStringLiteral(" - Dupré Anne"));
    EXPECT_EQ(w.valeur(9), QStringLiteral("C0042"));

    w.lblVoirJournal_Click();
    ASSERT_EQ(w.lstJournal->topLevelItemCount(), 1);
    EXPECT_EQ(w.lstJournal->topLevelItem(0)->text(5), QStringLiteral("0612345678"));
    EXPECT_EQ(w.lstJournal->topLevelItem(0)->text(4), QStringLiteral("3900"));
    EXPECT_TRUE(w.lstJournal->topLevelItem(0)->text(0).startsWith(shortDateText(QDate::currentDate())));
}

} // namespace
