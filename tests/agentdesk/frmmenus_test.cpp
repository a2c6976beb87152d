// The desktop's pop-up menus: the tray menu (its entries, where it opens,
// what each entry does), the customer-list menu (deleting through the
// customer window), the phone-choice menu of a customer record and the
// journal-row menu, each entry doing what it says.

#include "agentdesk/session/desk.h"
#include "agentdesk/session/deskwindows.h"
#include "agentdesk/records/standins.h"
#include "agentdesk/session/frmmenus.h"
#include "agentdesk/session/mdlicone.h"
#include "agentdesk/session/mdlmain.h"
#include "agentdesk/session/sessionvalues.h"

#include "testenv.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh Desk with its windows and the language file loaded. The tray hooks record
// the window each one would open in `shown`, and the main bar is a plain QWidget whose place and
// visibility the tests read.
class Menus : public ::testing::Test {
protected:
    Desk desk;
    // Built from `desk`, so it must stay declared after it, since members are built in the order
    // they are declared.
    DeskWindows windows{desk};

protected:
    void SetUp() override
    {
        desk.session = SessionValues();
        desk.records.standIns().resetAll();
        desk.records.reset();
        TestEnv::shipToProgramDir(QStringLiteral("tav_lg00.txt"));
        desk.files.chargeLangue(0);
        desk.session.etatBouton = 1; // in service: dialling asks nothing
        // The journal menu shows only with this flag set. The last test clears it to check that
        // case.
        desk.session.boolWSActif = true;
        TrayWindows& w = desk.tray;
        w.showMainBar = [this] {
            shown << QStringLiteral("frmMain");
            bar.show();
        };
        w.showGraphs = [this] { shown << QStringLiteral("frmGraph"); };
        w.showQueue = [this] { shown << QStringLiteral("frmQueue"); };
        // Routes the tray icon's right click to the tray menu, which is how procFenetre in the
        // first test reaches afficheMenuIcone.
        w.popupTrayMenu = [this](const QPoint& at) { menus.afficheMenuIcone(at); };
        // The reset entry places the bar through this hook, so the tests read its result from
        // `bar.pos()`.
        menus.placeMainBar = [this](const QPoint& at) { bar.move(at); };
    }
    void TearDown() override
    {
        // Drops the tray hooks, which capture this fixture.
        desk.tray = TrayWindows();
        desk.records.standIns().resetAll();
    }

    QStringList dialled()
    {
        return desk.records.standIns().webServices().calls.filter(QStringLiteral("getDialing "));
    }
    // Lists each action as objectName=text and each separator as "-", so a single comparison
    // checks the entries' names, captions and order.
    static QStringList entries(const QMenu* menu)
    {
        QStringList names;
        for (const QAction* a : menu->actions())
            names << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + QLatin1Char('=') + a->text());
        return names;
    }

    frmMenus menus{desk};
    QWidget bar;
    QStringList shown;
};

TEST_F(Menus, TheTrayMenuOpensAtTheCursorWithItsEntries)
{
    menus.chargeLibellesIcone();
    EXPECT_EQ(entries(menus.mnuIcone), (QStringList{QStringLiteral("mnuOuvrirTAV=Ouvrir le poste agent"),
                                                    QStringLiteral("mnuInitTAV=Replacer le poste agent en haut à gauche"),
                                                    QStringLiteral("-"), QStringLiteral("mnuFermerMenu=Fermer ce menu")}));
    // A right click on the tray icon: the menu's right edge at the cursor.
    windows.tray.procFenetre(QSystemTrayIcon::Context, QPoint(700, 120));
    ASSERT_TRUE(menus.mnuIcone->isVisible());
    // topRight() is the last pixel column inside the menu, so adding one gives its right edge.
    // That edge must land exactly on the cursor at (700, 120).
    EXPECT_EQ(menus.mnuIcone->geometry().topRight() + QPoint(1, 0), QPoint(700, 120));
    menus.mnuIcone->hide();
}

TEST_F(Menus, TheTrayMenusEntriesOpenResetOrOnlyClose)
{
    bar.move(300, 400);
    menus.mnuOuvrirTAV->trigger();
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmMain")});

    // Reset: the hidden bar goes to the top left corner and comes back with
    // the windows that are on.
    bar.hide();
    shown.clear();
    desk.session.boolGraphAffiche = true;
    desk.session.boolQueueAffichee = true;
    // With the graph and queue flags on, the reset shows those windows after the bar, in the order
    // checked below.
    menus.mnuInitTAV->trigger();
    EXPECT_EQ(bar.pos(), QPoint(0, 0));
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(shown, (QStringList{"frmMain", "frmGraph", "frmQueue"}));

    // The last entry only closes the menu.
    shown.clear();
    bar.move(300, 400);
    menus.mnuFermerMenu->trigger();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(bar.pos(), QPoint(300, 400));
}

TEST_F(Menus, TheCustomerListMenuDeletesTheSelectedCustomerThroughItsWindow)
{
    CustomerStandIn window;
    window.rows = {{QStringLiteral("K0"), QStringLiteral("Nouveau"), {}, {}},
                   {QStringLiteral("K12"), QStringLiteral("DUPONT"), {}, {}},
                   {QStringLiteral("K15"), QStringLiteral("DUPUIS"), {}, {}}};
    // Nothing selected, or the new-customer row: no menu.
    EXPECT_FALSE(menus.afficheMenuClient(&window, QPoint(10, 10)));
    // Row 0 is the new-customer row. Choosing it offers no menu, just as with no selection, and
    // leaves fClients unset.
    window.selected = 0;
    EXPECT_FALSE(menus.afficheMenuClient(&window, QPoint(10, 10)));
    EXPECT_EQ(menus.fClients, nullptr);

    window.selected = 2;
    EXPECT_TRUE(menus.afficheMenuClient(&window, QPoint(10, 10)));
    EXPECT_TRUE(menus.menuClient->isVisible());
    EXPECT_EQ(menus.fClients, &window);
    EXPECT_EQ(menus.mnuDelClients->text(), QStringLiteral("Supprimer ce client"));
    menus.mnuDelClients->trigger();
    // The delete entry acts on the selected row's key, K15 for row 2, through the window passed
    // in.
    EXPECT_EQ(window.deleted, QStringList{QStringLiteral("K15")});
    menus.menuClient->hide();
}

TEST_F(Menus, ThePhoneMenuOffersTheRecordsNumbersAndDialsTheOneChosen)
{
    // Each case gives three numbers and which of the three entries should show. An empty or blank
    // number hides its entry, as "  " does in the first case.
    const struct {
        std::array<QString, 3> numbers;
        std::array<bool, 3> visible;
    } cases[] = {
        {{QString(), QStringLiteral("  "), QStringLiteral("06 11 22 33 44")}, {false, false, true}},
        {{QStringLiteral("0144556677"), QString(), QStringLiteral("0611")}, {true, false, true}},
        {{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}, {true, true, true}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(menus.afficheMenuCall(c.numbers, QStringLiteral("Appel"), QPoint(20, 20)));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(menus.mnuTel[i]->isVisible(), c.visible[i]) << i;
        menus.mnuCall->hide();
    }
    // A record with only a mobile number: its entry, caption and tag as typed.
    menus.afficheMenuCall({QString(), QString(), QStringLiteral("06 11 22 33 44")}, QStringLiteral("Appel"), QPoint());
    // The caption is the given prefix, " : ", then the number with its inner spaces kept. Dialling
    // sends the same string.
    EXPECT_EQ(menus.mnuTel[2]->text(), QStringLiteral("Appel : 06 11 22 33 44"));
    menus.mnuTel[2]->trigger();
    EXPECT_EQ(dialled(), QStringList{QStringLiteral("getDialing 06 11 22 33 44")});
    menus.mnuCall->hide();

    // No number at all: nothing to offer.
    EXPECT_FALSE(menus.afficheMenuCall({}, QStringLiteral("Appel"), QPoint()));
    EXPECT_FALSE(menus.mnuCall->isVisible());
}

TEST_F(Menus, TheJournalMenuDialsTheRowsNumberAndOpensItsCustomer)
{
    // Columns after the row's own text: client, agent, duration, called, caller.
    const ListRow outgoing{QStringLiteral("r1"), QStringLiteral("14/12/2026 10:00:00"), QStringLiteral("sortant"),
                           {QStringLiteral(" C0042 "), QStringLiteral("1. DURAND"), QStringLiteral("00:01:00"),
                            QStringLiteral(" 0612345678 "), QStringLiteral("2001")}};
    const ListRow incoming{QStringLiteral("r2"), QStringLiteral("14/12/2026 11:00:00"), QStringLiteral("entrant"),
                           {QStringLiteral("-"), QStringLiteral("1. DURAND"), QStringLiteral("00:02:00"),
                            QStringLiteral("3900"), QStringLiteral("0144556677")}};

    ASSERT_TRUE(menus.afficheMenuJournal(outgoing, QPoint(30, 30)));
    // The called column " 0612345678 " is trimmed for the number to dial. The client column "
    // C0042 " is trimmed the same way for idClient.
    EXPECT_EQ(menus.mnuMakeCall->data().toString(), QStringLiteral("0612345678")); // the called number
    EXPECT_EQ(menus.mnuMakeCall->text(), QStringLiteral("Appel : 0612345678"));
    EXPECT_EQ(menus.mnuFicheClientJ->text(), QStringLiteral("Fiche client..."));
    EXPECT_EQ(menus.idClient, QStringLiteral("C0042"));
    EXPECT_EQ(menus.telClient, QStringLiteral("0612345678"));
    menus.mnuMakeCall->trigger();
    EXPECT_EQ(dialled(), QStringList{QStringLiteral("getDialing 0612345678")});
    menus.mnuFicheClientJ->trigger();
    ASSERT_EQ(desk.records.standIns().customers().size(), 1u);
    EXPECT_EQ(desk.records.standIns().customers()[0]->fiches,
              (QList<QPair<QString, QString>>{{QStringLiteral("C0042"), QStringLiteral("0612345678")}}));
    menus.mnuJournal->hide();

    ASSERT_TRUE(menus.afficheMenuJournal(incoming, QPoint(30, 30)));
    // For an incoming row the phone comes from the caller column, the fifth, instead of the called
    // one.
    EXPECT_EQ(menus.telClient, QStringLiteral("0144556677")); // the caller's number
    menus.mnuFicheClientJ->trigger();
    // A second customer window is opened. A "-" client id is passed on as it stands.
    EXPECT_EQ(desk.records.standIns().customers()[1]->fiches,
              (QList<QPair<QString, QString>>{{QStringLiteral("-"), QStringLiteral("0144556677")}}));
    menus.mnuJournal->hide();

    // Without the web-services session, or without a selected row: no menu.
    EXPECT_FALSE(menus.afficheMenuJournal(std::nullopt, QPoint()));
    desk.session.boolWSActif = false;
    EXPECT_FALSE(menus.afficheMenuJournal(incoming, QPoint()));
}

} // namespace
