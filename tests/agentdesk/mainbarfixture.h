#pragma once
// The desktop of DeskFixture with its main bar: the heartbeat's requests
// reach the simulated server but get no answer, the tray is there, and the
// bar's events come from the control. openBar opens it as the log-on does.

#include "agentdesk/session/desk.h"
#include "deskfixture.h"

#include "agentdesk/session/frmmain.h"

#include <QLabel>
#include <QtTest/QTest>

class MainBarFixture : public DeskFixture {
protected:
    void SetUp() override
    {
        DeskFixture::SetUp();
        sim.setAgentHandler(18, [](AcdSim::AgentRequestContext&) -> std::optional<QByteArray> { return std::nullopt; });
        bar = std::make_unique<frmMain>(windows, nullptr, [this]() -> RadarUZA& { return control(); });
        bar->trayAvailable = [] { return true; };
        host.forwardTo(bar->state());
    }
    void TearDown() override
    {
        host.stopForwarding();
        bar.reset();
        windows.tray.supprimeIconeBarre();
        DeskFixture::TearDown();
    }
    // The bar's opening, sending no state; its first heartbeat request has
    // come when it returns.
    void openBar()
    {
        desk.session.boolMakeCallClear = true;
        bar->Form_Load();
        ASSERT_TRUE(MessageLoop::PumpUntil([&] { return sim.receivedWithCode(18).size() == 1; }, 5000));
    }
    // A left click on one of the bar's picture buttons or labels.
    void click(const char* name)
    {
        QLabel* l = bar->findChild<QLabel*>(QLatin1String(name));
        ASSERT_NE(l, nullptr) << name;
        QTest::mouseClick(l, Qt::LeftButton);
    }

    std::unique_ptr<frmMain> bar;
};
