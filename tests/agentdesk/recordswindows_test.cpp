// Where the session finds the records windows: the stand-ins until the
// records subsystem installs its own.

#include "agentdesk/records/recordswindows.h"
#include "agentdesk/records/standins.h"

#include <gtest/gtest.h>

TEST(RecordsWindows, StandInsAnswerAsScriptedUntilWindowsAreInstalled)
{
    RecordsStandIns::resetAll();
    RecordsWindows::reset();
    WebServiceStandIn& ws = RecordsStandIns::webServices();
    ws.initResult = true;
    ws.dialable.insert(QStringLiteral("0123"), QStringLiteral("00123"));
    EXPECT_TRUE(RecordsWindows::frmWS().initWS(QStringLiteral("10.0.0.1"), QStringLiteral("2001"), QString()));
    EXPECT_EQ(RecordsWindows::frmWS().getDialing(QStringLiteral("0123")), QStringLiteral("00123"));
    EXPECT_EQ(RecordsWindows::frmWS().getDialing(QStringLiteral("9")), QString());
    EXPECT_EQ(RecordsWindows::frmWS().getListeNoms(QStringLiteral("x")), QStringList{QString()}); // nothing found
    EXPECT_EQ(ws.calls, (QStringList{QStringLiteral("initWS 10.0.0.1|2001|"), QStringLiteral("getDialing 0123"),
                                     QStringLiteral("getDialing 9"), QStringLiteral("getListeNoms x")}));

    // Each pop-up gets a customer window of its own.
    CustomerWindow* first = RecordsWindows::newFrmClients();
    CustomerWindow* second = RecordsWindows::newFrmClients();
    EXPECT_NE(first, second);
    first->remonteeFiche(QStringLiteral("C1"), QString());
    ASSERT_EQ(RecordsStandIns::customers().size(), 2u);
    EXPECT_EQ(RecordsStandIns::customers()[0]->fiches.size(), 1);

    // An installed window replaces its stand-in; the others stay.
    WebServiceStandIn mine;
    mine.lastErr = 9;
    RecordsWindows::Provider provider;
    provider.frmWS = [&]() -> WebServiceClient& { return mine; };
    RecordsWindows::install(provider);
    EXPECT_EQ(RecordsWindows::frmWS().numLastErr(), 9);
    RecordsWindows::frmJournal().setVisible(true);
    EXPECT_TRUE(RecordsStandIns::journal().visible);
    RecordsWindows::reset();
    EXPECT_EQ(RecordsWindows::frmWS().numLastErr(), 1);
}
