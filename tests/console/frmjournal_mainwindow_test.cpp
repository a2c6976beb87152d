// The call log opened by the main window's button while the refresh step
// waits for a picture the simulator holds back: the window appears once the
// answer came, and its first call-log request follows the picture's.

#include "calllogfixture.h"
#include "mainwindowfixture.h"

#include "console/frmjournal.h"

#include <QApplication>

namespace {

class JournalFromMainWindow : public MainWindowTest {};

TEST_F(JournalFromMainWindow, OpensAfterTheHeldPictureAndAsksAfterIt)
{
    load();
    const QDate today = QDate::currentDate();
    sim.updateState([&](AcdSim::State& s) {
        s.session.callLogs.insert(CallLog::fileName(today),
                                  callLog({callLine(today, "09:00:00", 1, 2001, "C", 5, 60, "0612345678")}));
    });
    // The call log's first search, then its close, inside the modal window.
    int rows = -1;
    bool modalWhileOpen = false;
    dialogs->frmJournal = [&] {
        QTimer::singleShot(0, [&] {
            frmJournal* window = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("frmJournal") && w->isVisible())
                    window = static_cast<frmJournal*>(w);
            ASSERT_TRUE(window);
            modalWhileOpen = console->state.boolFenetreModale;
            clock.advance(1000);
            rows = window->liste().Rows() - 1;
            window->fermer();
        });
        afficheJournal(*console, *main);
    };
    sim.clearSessionReceived();
    AcdSim::SessionScript held;
    held.hold = true;
    sim.scriptSessionAnswer(303, held);

    bool clicked = false;
    bool openedInsideTheWait = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (clicked || sim.heldSessionAnswers() != 1)
            return;
        clicked = true;
        main->imgJournal_Click();
        openedInsideTheWait = console->state.boolFenetreModale || rows != -1;
        sim.releaseSessionAnswers();
    });
    user.start(0);
    console->tmrRefresh_Timer();
    user.stop();

    ASSERT_TRUE(clicked);
    EXPECT_FALSE(openedInsideTheWait);
    EXPECT_TRUE(modalWhileOpen);
    EXPECT_EQ(rows, 1);
    EXPECT_FALSE(console->state.boolFenetreModale);
    // The picture, the day's call log, then the refresh run once the window closed.
    const QList<qint32> codes = codesReceived();
    ASSERT_GE(codes.size(), 2);
    EXPECT_EQ(codes.mid(0, 2), (QList<qint32>{303, 420}));
    EXPECT_EQ(codes.count(420), 1);
    EXPECT_EQ(console->gate.refusedRequests(), 0);
}

} // namespace
