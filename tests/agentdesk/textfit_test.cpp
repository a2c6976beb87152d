// Every window of the desktop laid out from its table of controls, in each
// language, with the suite's dialog font: no text is cut by its control.

#include "agentdesk/session/desk.h"
#include "deskfixture.h"

#include "agentdesk/session/frmconnexion.h"
#include "agentdesk/session/frmmain.h"
#include "agentdesk/session/frmqueue.h"

#include "platform/pinnedfont.h"
#include "textfit.h"

#include <QApplication>
#include <QPointer>

namespace {

class TextFitTest : public DeskFixture {
protected:
    void SetUp() override
    {
        DeskFixture::SetUp();
        TestEnv::shipToProgramDir(QStringLiteral("tav_lg01.txt"));
        desk.files.ecritIni(QStringLiteral("VS_addr"), QStringLiteral("127.0.0.1"), QStringLiteral("VOICE_SERVER"));
    }
};

TEST_F(TextFitTest, EveryTextFitsItsControlInEveryLanguage)
{
    // Text widths depend on the font, so the test stops at once unless the application font
    // resolves to the suite's pinned family.
    ASSERT_EQ(QFontInfo(QApplication::font()).family(), PinnedFont::family());
    for (const int langue : {0, 1}) {
        SCOPED_TRACE(langue);
        // Each pass loads language 0 or 1 and then reloads the main bar's state tables, so every
        // window below is laid out in that language.
        desk.files.chargeLangue(langue);
        MainBarState::chargeTabEtats(desk);

        desk.session.adresseServeur.clear(); // the window checks the server afresh
        QPointer<frmConnexion> logon = afficheConnexion(desk);
        // Overflow is measured only once the agent list holds more than one row, after 50 ms more
        // of events for layout.
        ASSERT_TRUE(MessageLoop::PumpUntil([&] { return logon && logon->lstAgents->topLevelItemCount() > 1; }, 5000));
        MessageLoop::PumpFor(50);
        EXPECT_EQ(TextFit::overflowingTexts(logon), QStringList()) << "log-on window";
        delete logon;

        frmMain bar(windows, nullptr, [this]() -> RadarUZA& { return control(); });
        bar.Form_Load();
        bar.show();
        frmQueue queue(desk, &bar, [this]() -> RadarUZA& { return control(); });
        queue.afficheListeQueue();
        MessageLoop::PumpFor(50);
        EXPECT_EQ(TextFit::overflowingTexts(&bar), QStringList()) << "main bar";
        EXPECT_EQ(TextFit::overflowingTexts(&queue), QStringList()) << "waiting calls";
        // Stops the bar's heartbeat before bar and queue are destroyed at the end of this pass.
        bar.heartbeat().stop();
    }
}

} // namespace
