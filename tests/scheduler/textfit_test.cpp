// The scheduler's window laid out from its table of controls, in each
// language, with the suite's dialog font: no text is cut by its control.

#include "schedulefixture.h"

#include "scheduler/fscheduler.h"

#include "support/mdlgetrep.h"

#include "platform/messageloop.h"
#include "platform/pinnedfont.h"
#include "platform/singleinstance.h"
#include "textfit.h"

#include <QApplication>
#include <QFontInfo>

using namespace SchedulerTest;

namespace {

// Uses the shared fixture, so the store is cleared and the C locale is set up for each run.
class SchedulerTextFit : public ScheduleFixture {};

TEST_F(SchedulerTextFit, EveryTextFitsItsControlInEveryLanguage)
{
    // The check is only meaningful with the pinned dialog font in use.
    ASSERT_EQ(QFontInfo(QApplication::font()).family(), PinnedFont::family());
    allow(Kind::Groups, true);
    TestEnv::shipToProgramDir(QStringLiteral("ihm_lg00.txt"));
    TestEnv::shipToProgramDir(QStringLiteral("ihm_lg01.txt"));
    setClock(QStringLiteral("09:00"));
    for (const int langue : {0, 1}) {
        SCOPED_TRACE(langue);
        // Kill=1 shows Bt_Kill, so its text is measured as well.
        TestEnv::writeFile(GetAppDataFolder() + QStringLiteral("Q.R.N/STAT/config.ini"),
                           TestEnv::ansi(QStringLiteral("[CONFIG]\nLangue=%1\n[HORLANE]\nKill=1\n").arg(langue)));
        auto schedule = makeSchedule();
        // With false, the window is shown rather than put in the tray, so its controls are laid
        // out.
        Fscheduler window(*schedule, false);
        SingleInstance marker(QStringLiteral("SchedulerTextFit"));
        ASSERT_EQ(window.Form_Load(marker), Fscheduler::Load::Running);
        schedule->timer1().stop();
        // The loop is pumped briefly so that the layout settles before measuring.
        MessageLoop::PumpFor(50);
        // A text missing from the language file reads "*", so this shows that the title came from
        // the file.
        EXPECT_FALSE(window.Label3->text().startsWith(QLatin1Char('*')));
        EXPECT_EQ(TextFit::overflowingTexts(&window), QStringList());
    }
}

} // namespace
