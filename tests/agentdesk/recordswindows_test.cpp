// Where the session finds the records windows: the slots of the
// application object, which give the stand-ins until windows are installed.

#include "agentdesk/records/recordswindows.h"
#include "agentdesk/records/standins.h"

#include <gtest/gtest.h>

TEST(RecordsWindows, StandInsAnswerAsScriptedUntilWindowsAreInstalled)
{
    RecordsWindows records;
    WebServiceStandIn& ws = records.standIns().webServices();
    ws.initResult = true;
    ws.dialable.insert(QStringLiteral("0123"), QStringLiteral("00123"));
    EXPECT_TRUE(records.frmWS().initWS(QStringLiteral("10.0.0.1"), QStringLiteral("2001"), QString()));
    EXPECT_EQ(records.frmWS().getDialing(QStringLiteral("0123")), QStringLiteral("00123"));
    EXPECT_EQ(records.frmWS().getDialing(QStringLiteral("9")), QString());
    EXPECT_EQ(records.frmWS().getListeNoms(QStringLiteral("x")), QStringList{QString()}); // nothing found
    EXPECT_EQ(ws.calls, (QStringList{QStringLiteral("initWS 10.0.0.1|2001|"), QStringLiteral("getDialing 0123"),
                                     QStringLiteral("getDialing 9"), QStringLiteral("getListeNoms x")}));

    // Each pop-up gets a customer window of its own.
    CustomerWindow* first = records.newFrmClients();
    CustomerWindow* second = records.newFrmClients();
    EXPECT_NE(first, second);
    first->remonteeFiche(QStringLiteral("C1"), QString());
    ASSERT_EQ(records.standIns().customers().size(), 2u);
    EXPECT_EQ(records.standIns().customers()[0]->fiches.size(), 1);

    // An installed window replaces its stand-in; the others stay.
    WebServiceStandIn mine;
    mine.lastErr = 9;
    RecordsWindows::Provider provider;
    provider.frmWS = [&]() -> WebServiceClient& { return mine; };
    records.install(provider);
    EXPECT_EQ(records.frmWS().numLastErr(), 9);
    records.frmJournal().setVisible(true);
    EXPECT_TRUE(records.standIns().journal().visible);
    records.reset();
    EXPECT_EQ(records.frmWS().numLastErr(), 1);
}
