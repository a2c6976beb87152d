// Every window of the console, laid out from its table of controls in each
// language with the suite's dialog font, on a server with an agent and a
// group: no text is cut by its control or its grid cell.

#include "mainwindowfixture.h"
#include "textfit.h"

#include "console/frmapropos.h"
#include "console/frmconnexion.h"
#include "console/frminfo.h"
#include "console/frmmenu.h"
#include "console/frmmodifagent.h"
#include "console/frmmodifgroupe.h"
#include "console/frmparametres.h"
#include "console/frmpopup.h"
#include "console/frmsplash.h"
#include "console/frmtoolgroupe.h"
#include "console/frmtrace.h"
#include "console/settingsconfirm.h"

#include "platform/cursorposition.h"
#include "platform/messageloop.h"
#include "platform/pinnedfont.h"

#include <QApplication>
#include <QPointer>

namespace {

// Builds on MainWindowTest, whose again, load, console and main members the test uses. The pointer
// member answers every cursor-position query with (10, 10) for the fixture's lifetime, so anything
// placed from the cursor lands at the same point each run.
class ConsoleTextFit : public MainWindowTest {
protected:
    // The texts a window cuts, once it is shown and laid out.
    static QStringList cut(QWidget* w)
    {
        // The window is shown and the message loop pumped before measuring, so pending show and
        // layout events are processed and the controls have their final sizes.
        w->show();
        MessageLoop::PumpFor(20);
        return TextFit::overflowingTexts(w);
    }
    CursorPosition::Override pointer{[] { return QPoint(10, 10); }};
};

TEST_F(ConsoleTextFit, EveryWindowFitsItsTextsInBothLanguages)
{
    // Text widths are only meaningful in the pinned face, so the run stops if the application font
    // resolved to any other family.
    ASSERT_EQ(QFontInfo(QApplication::font()).family(), PinnedFont::family());
    // Each language gets a fresh fixture state and configuration. The assertion confirms the
    // language was actually taken before any window is built in it.
    for (const int langue : {0, 1}) {
        SCOPED_TRACE(langue);
        again();
        load(QStringLiteral("[CONFIG]\nlangue=%1\n").arg(langue));
        ASSERT_EQ(console->files.langue.langueCourante, langue);
        console->refresh.step();
        EXPECT_EQ(cut(main.get()), QStringList()) << "main window";

        frmAPropos about(*console, false);
        EXPECT_EQ(cut(&about), QStringList()) << "about";
        frmMenu menu(console->files);
        EXPECT_EQ(cut(&menu), QStringList()) << "menu";
        frmPopup popup(*console);
        EXPECT_EQ(cut(&popup), QStringList()) << "miniature";
        // Agent 1 and group 2 are the ids used throughout for the server's one agent and one
        // group.
        frmModifAgent agent(*console, 1, false);
        EXPECT_EQ(cut(&agent), QStringList()) << "agent change";
        frmModifGroupe groupe(*console, 2, false);
        EXPECT_EQ(cut(&groupe), QStringList()) << "group change";
        frmToolGroupe tool(*console);
        // The group tool window is filled for group 2 and measured directly, without the show and
        // pump of cut(), then closed.
        tool.afficheAgtsForGrp(2, console->tables.groupe(2).libelle);
        EXPECT_EQ(TextFit::overflowingTexts(&tool), QStringList()) << "group tool window";
        tool.close();
        for (const char* type : {"AGT", "GRP"}) {
            // The type's first letter picks the id: "AGT" opens agent 1 and "GRP" opens group 2.
            // The QPointer lets ASSERT_TRUE stop the test if no window came back or it was already
            // deleted.
            QPointer<QWidget> info = console->detailWindows.ouvrir(QLatin1String(type), type[0] == 'A' ? 1 : 2);
            ASSERT_TRUE(info);
            EXPECT_EQ(cut(info), QStringList()) << type;
            info->close();
        }
        StandInSettingsWindows settingsWindows;
        frmParametres settings(*console, settingsWindows, menu);
        EXPECT_EQ(cut(&settings), QStringList()) << "settings";
        frmTrace trace(console->trace);
        EXPECT_EQ(cut(&trace), QStringList()) << "trace";
        // The connection window comes from the start windows as a guarded pointer and is closed
        // after its check, before the next language pass.
        QPointer<frmConnexion> connexion = console->startWindows.afficheConnexion();
        ASSERT_TRUE(connexion);
        EXPECT_EQ(cut(connexion), QStringList()) << "connection";
        connexion->close();
    }
}

} // namespace
