/*
 * Checks the desktop's tray icon handling through DeskWindows. Each of the desk's TrayWindows
 * callbacks is replaced by a lambda that appends the window's name, or the menu and its point, to
 * shown. A test then drives procFenetre or the tip calls and compares that list. TearDown puts
 * empty callbacks back and removes the icon.
 */
#include "agentdesk/session/desk.h"
#include "agentdesk/session/deskwindows.h"
#include "agentdesk/session/mdlicone.h"
#include "agentdesk/session/sessionvalues.h"

#include <QStringList>

#include <gtest/gtest.h>

class TrayIcon : public ::testing::Test {
protected:
    Desk desk;
    DeskWindows windows{desk};

protected:
    void SetUp() override
    {
        // A fresh SessionValues has the graph and queue flags off, which the first double-click
        // relies on.
        desk.session = SessionValues();
        TrayWindows& w = desk.tray;
        w.showMainBar = [this] { shown << QStringLiteral("frmMain"); };
        w.showGraphs = [this] { shown << QStringLiteral("frmGraph"); };
        w.showQueue = [this] { shown << QStringLiteral("frmQueue"); };
        w.popupTrayMenu = [this](const QPoint& at) { shown << QStringLiteral("mnuIcone@%1,%2").arg(at.x()).arg(at.y()); };
    }
    void TearDown() override
    {
        desk.tray = TrayWindows();
        windows.tray.supprimeIconeBarre();
    }
    QStringList shown;
};

TEST_F(TrayIcon, DoubleClickRestoresTheWindowsThatAreOn)
{
    windows.tray.procFenetre(QSystemTrayIcon::DoubleClick, QPoint());
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmMain")});
    shown.clear();
    // With both flags off, only the main bar came back. With both on, graph and queue follow it in
    // that order.
    desk.session.boolGraphAffiche = true;
    desk.session.boolQueueAffichee = true;
    windows.tray.procFenetre(QSystemTrayIcon::DoubleClick, QPoint());
    EXPECT_EQ(shown, (QStringList{"frmMain", "frmGraph", "frmQueue"}));
}

TEST_F(TrayIcon, RightClickPopsTheTrayMenuAndOtherActionsDoNothing)
{
    windows.tray.procFenetre(QSystemTrayIcon::Context, QPoint(12, 34));
    EXPECT_EQ(shown, QStringList{QStringLiteral("mnuIcone@12,34")});
    shown.clear();
    windows.tray.procFenetre(QSystemTrayIcon::Trigger, QPoint());
    windows.tray.procFenetre(QSystemTrayIcon::MiddleClick, QPoint());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(TrayIcon, TipIsTrimmedCutAndKeptWhenNoneIsGiven)
{
    // The tip is trimmed. An empty tip keeps the previous one, and 80 characters are cut to 64.
    windows.tray.ajouteIconeBarre(QIcon(), QStringLiteral("  Tav - Agent (2001)  "));
    EXPECT_EQ(windows.tray.tipIconeBarre(), QStringLiteral("Tav - Agent (2001)"));
    windows.tray.majIconeBarre(QIcon(), QString());
    EXPECT_EQ(windows.tray.tipIconeBarre(), QStringLiteral("Tav - Agent (2001)"));
    windows.tray.majIconeBarre(QIcon(), QString(80, QLatin1Char('x')));
    EXPECT_EQ(windows.tray.tipIconeBarre().size(), 64);
}

TEST_F(TrayIcon, NoIconInTestMode)
{
    desk.start.boolProjet = true;
    windows.tray.ajouteIconeBarre(QIcon(), QStringLiteral("Tav"));
    EXPECT_FALSE(windows.tray.iconeBarreVisible());
    desk.start.boolProjet = false;
}
