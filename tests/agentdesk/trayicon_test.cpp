#include "agentdesk/session/desk.h"
#include "agentdesk/session/mdlicone.h"
#include "agentdesk/session/sessionvalues.h"

#include <QStringList>

#include <gtest/gtest.h>

class TrayIcon : public ::testing::Test {
protected:
    void SetUp() override
    {
        desk().session = SessionValues();
        TrayWindows& w = trayWindows();
        w.showMainBar = [this] { shown << QStringLiteral("frmMain"); };
        w.showGraphs = [this] { shown << QStringLiteral("frmGraph"); };
        w.showQueue = [this] { shown << QStringLiteral("frmQueue"); };
        w.popupTrayMenu = [this](const QPoint& at) { shown << QStringLiteral("mnuIcone@%1,%2").arg(at.x()).arg(at.y()); };
    }
    void TearDown() override
    {
        trayWindows() = TrayWindows();
        supprimeIconeBarre();
    }
    QStringList shown;
};

TEST_F(TrayIcon, DoubleClickRestoresTheWindowsThatAreOn)
{
    procFenetre(QSystemTrayIcon::DoubleClick, QPoint());
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmMain")});
    shown.clear();
    desk().session.boolGraphAffiche = true;
    desk().session.boolQueueAffichee = true;
    procFenetre(QSystemTrayIcon::DoubleClick, QPoint());
    EXPECT_EQ(shown, (QStringList{"frmMain", "frmGraph", "frmQueue"}));
}

TEST_F(TrayIcon, RightClickPopsTheTrayMenuAndOtherActionsDoNothing)
{
    procFenetre(QSystemTrayIcon::Context, QPoint(12, 34));
    EXPECT_EQ(shown, QStringList{QStringLiteral("mnuIcone@12,34")});
    shown.clear();
    procFenetre(QSystemTrayIcon::Trigger, QPoint());
    procFenetre(QSystemTrayIcon::MiddleClick, QPoint());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(TrayIcon, TipIsTrimmedCutAndKeptWhenNoneIsGiven)
{
    ajouteIconeBarre(QIcon(), QStringLiteral("  Tav - Agent (2001)  "));
    EXPECT_EQ(tipIconeBarre(), QStringLiteral("Tav - Agent (2001)"));
    majIconeBarre(QIcon(), QString());
    EXPECT_EQ(tipIconeBarre(), QStringLiteral("Tav - Agent (2001)"));
    majIconeBarre(QIcon(), QString(80, QLatin1Char('x')));
    EXPECT_EQ(tipIconeBarre().size(), 64);
}

TEST_F(TrayIcon, NoIconInTestMode)
{
    desk().start.boolProjet = true;
    ajouteIconeBarre(QIcon(), QStringLiteral("Tav"));
    EXPECT_FALSE(iconeBarreVisible());
    desk().start.boolProjet = false;
}
