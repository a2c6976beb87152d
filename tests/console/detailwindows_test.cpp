// The cells' detail windows: where they open, what their load does, the fade
// with the injected pointer, the move and the close mark.

#include "consolefixture.h"
#include "sentevents.h"

#include "console/frminfoagent.h"
#include "console/frminfogroupe.h"

#include "platform/cursorposition.h"
#include "platform/twips.h"
#include "platform/windowsystem.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace {

// Tests the console's detail windows through a started Suvelo console driven by a stepped clock, a
// pointer position the fixture sets, and mouse events sent to the windows' controls. Each test
// opens windows with detailWindows.ouvrir and reads back their place, flags, opacity, fade state
// and close state. The clock, the pointer and the reading counter are shared by every window a
// test opens, so one clock advance reaches them all at once. alpha turns the window's opacity into
// a whole 0 to 255 value, so full opacity compares as 255.
int alpha(const QWidget* w)
{
    return qRound(w->windowOpacity() * 255);
}

// Fixture for a started console with no main window. The clock is handed over before Main, so the
// console runs on the stepped clock from its start, and every refresh step the gate runs adds one
// to steps.
class DetailWindowsTest : public ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        shipLanguages();
        console.setClock(clock);
        ASSERT_EQ(console.Main(QString(), kScreen), ConsoleOutcome::Started);
        // Counting steps lets a test check that opening a window runs exactly one refresh step,
        // not zero and not one per tick.
        console.gate.setStep([this] { ++steps; });
    }

    SteppedClock clock;
    Suvelo console;
    int steps = 0;
    // A new detail window, as a double click on a cell's title opens one.
    frmInfo* open(const QString& type, qint32 id)
    {
        return qobject_cast<frmInfo*>(console.detailWindows.ouvrir(type, id));
    }
    // Where the console believes the pointer is; tests move it by assigning here, never the real
    // cursor.
    QPoint pointer{0, 0};
    int readings = 0;
    // Each time the console asks for the cursor position, this lambda counts the reading and
    // returns pointer, which is how the shared-tick test counts the readings.
    CursorPosition::Override cursor{[this] {
        ++readings;
        return pointer;
    }};
};

} // namespace

// Checks decalage at the ends and the breaks of its range; the cases match floor(r * 20) - 9, so
// 0.05 gives 1 - 9 = -8 and 0.5 gives 10 - 9 = 1.
TEST(DetailWindowShift, CoversMinusNineToTen)
{
    const struct {
        double r;
        int shift;
    } cases[] = {{0.0, -9}, {0.04999, -9}, {0.05, -8}, {0.5, 1}, {0.95, 10}, {0.99999, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(frmInfo::decalage(c.r), c.shift) << c.r;
}

TEST_F(DetailWindowsTest, OpensNearTheScreensMiddleAndRunsOneRefreshStep)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    for (const char* type : {"AGT", "GRP"}) {
        // Five opens per kind let differently placed windows all be checked against the same
        // bounds.
        for (int i = 0; i < 5; ++i) {
            steps = 0;
            frmInfo* w = open(QLatin1String(type), 3);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(steps, 1);
            EXPECT_EQ(w->Mon_AgtGrp, QLatin1String(type));
            const int left = Twips::fromPixels(w->x());
            const int top = Twips::fromPixels(w->y());
            // The middle is computed in twips, as the screen's half width minus the window's half
            // width, so 1920 pixels at 15 twips each gives 14400, and that minus half the window's
            // width is the left edge of a centred window.
            const int middleLeft = Twips::fromPixels(screen.width()) / 2 - Twips::fromPixels(w->width()) / 2;
            const int middleTop = Twips::fromPixels(screen.height()) / 2 - Twips::fromPixels(w->height()) / 2;
            // The -900 and +1000 margins bound how far an open may move a window from the middle;
            // perPixel allows for the rounding of the pixel to twip conversion.
            EXPECT_GE(left, middleLeft - 900 - Twips::perPixel) << type;
            EXPECT_LE(left, middleLeft + 1000 + Twips::perPixel) << type;
            EXPECT_GE(top, middleTop - 900 - Twips::perPixel) << type;
            EXPECT_LE(top, middleTop + 1000 + Twips::perPixel) << type;
        }
    }
    auto* agent = qobject_cast<frmInfoAgent*>(open(QStringLiteral("AGT"), 7));
    auto* groupe = qobject_cast<frmInfoGroupe*>(open(QStringLiteral("GRP"), 4));
    ASSERT_TRUE(agent && groupe);
    EXPECT_EQ(agent->Mon_NumAgent, 7);
    EXPECT_EQ(groupe->Mon_NumGroupe, 4);
    // Each kind has its own fixed size in twips, converted to pixels.
    EXPECT_EQ(agent->size(), QSize(Twips::toPixels(4485), Twips::toPixels(2040)));
    EXPECT_EQ(groupe->size(), QSize(Twips::toPixels(6315), Twips::toPixels(3195)));
    // A type that is neither AGT nor GRP opens nothing and returns nullptr.
    EXPECT_EQ(console.detailWindows.ouvrir(QStringLiteral("VIDE"), 1), nullptr);
}

// Covers the four mixes of stay-on-top and fade option: stay-on-top follows only toujoursVisible,
// opacity follows only boolGraphique, and a window never starts faded, with its title and twelve
// info lines still empty.
TEST_F(DetailWindowsTest, LoadTakesTheMainWindowsBoxAndTheFadeOption)
{
    const struct {
        bool ontop;
        bool graphique;
        int alpha;
    } cases[] = {{false, false, 255}, {true, false, 255}, {false, true, 178}, {true, true, 178}};
    for (const auto& c : cases) {
        console.state.boolGraphique = c.graphique;
        // toujoursVisible is read when a window opens, so setting it just before open decides that
        // window's flag.
        console.detailWindows.toujoursVisible = [&] { return c.ontop; };
        frmInfo* w = open(QStringLiteral("GRP"), 2);
        EXPECT_EQ(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.ontop);
        EXPECT_EQ(alpha(w), c.alpha);
        EXPECT_FALSE(w->estompee());
        EXPECT_TRUE(w->lblTitre->text().isEmpty());
        for (int k = 1; k <= 12; ++k)
            EXPECT_TRUE(w->lblInfo(k)->text().isEmpty()) << k;
    }
}

// Runs once with the fade option and once without; without it dim equals 255, so each dimmed
// expectation also shows the option turned off keeps the window opaque.
TEST_F(DetailWindowsTest, FadesWithThePointerOnlyWithTheOption)
{
    for (bool graphique : {true, false}) {
        console.state.boolGraphique = graphique;
        frmInfo* w = open(QStringLiteral("AGT"), 1);
        const QPoint inside = w->geometry().center();
        const QPoint outside = w->geometry().bottomRight() + QPoint(5, 5);
        QLabel* line = w->lblInfo(2);
        const int dim = graphique ? 178 : 255;

        // Opened under the pointer: 70 % until the pointer has left once.
        pointer = inside;
        // Pointer ticks come every 100 ms (see the shared-tick test), so 300 ms gives three ticks
        // with the pointer still inside.
        clock.advance(300);
        sendMouse(line, QEvent::MouseMove);
        EXPECT_EQ(alpha(w), dim) << graphique;
        // On the right and bottom edges the pointer is still over it.
        pointer = w->geometry().topLeft() + QPoint(w->width(), w->height());
        clock.advance(100);
        EXPECT_FALSE(w->estompee());
        // Away: dimmed at the next tick; back and moving: bright.
        pointer = outside;
        clock.advance(100);
        // One tick with the pointer outside is enough to fade it, and only when the option is on.
        EXPECT_EQ(w->estompee(), graphique);
        EXPECT_EQ(alpha(w), dim);
        pointer = inside;
        // A mouse move over a child label brightens the window at once, without waiting for a
        // tick.
        sendMouse(line, QEvent::MouseMove);
        EXPECT_EQ(alpha(w), 255) << graphique;
        EXPECT_FALSE(w->estompee());
        pointer = outside;
        clock.advance(100);
        EXPECT_EQ(alpha(w), dim) << graphique;
    }
}

// Three windows opened at different moments must still share one timer and one pointer reading per
// tick.
TEST_F(DetailWindowsTest, AllOpenWindowsShareOnePointerReadingATick)
{
    console.state.boolGraphique = true;
    open(QStringLiteral("AGT"), 1);
    clock.advance(50);
    open(QStringLiteral("GRP"), 1);
    open(QStringLiteral("AGT"), 2);
    // Readings are reset after the opens, so only the ticks of the next second are counted.
    readings = 0;
    clock.advance(1000);
    // 1000 ms of 100 ms ticks gives 10 readings; one reading per window would give 30.
    EXPECT_EQ(readings, 10);
    EXPECT_EQ(clock.running().count(QStringLiteral("tmrMouse")), 1);
    // Once none is open the ticks stop.
    console.detailWindows.fermerTout();
    clock.advance(200);
    EXPECT_FALSE(clock.running().contains(QStringLiteral("tmrMouse")));
}

TEST_F(DetailWindowsTest, ClosedByItsMarkCountsAsNone)
{
    frmInfo* first = open(QStringLiteral("AGT"), 1);
    QPointer<frmInfo> watched = first;
    sendMouse(first->lblClose, QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouse(first->lblClose, QEvent::MouseButtonRelease, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A press and release on the close mark deletes the window through the deferred delete, which
    // sendPostedEvents runs here, so the QPointer becomes null.
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(console.detailWindows.ouvertes().isEmpty());

    // Closed but not yet deleted, it already counts as none.
    frmInfo* second = open(QStringLiteral("AGT"), 1);
    EXPECT_EQ(fenetreOuverte(second), second);
    // lblClose_Click closes without a trip through the event loop, so the window still exists but
    // is no longer reported as open.
    second->lblClose_Click();
    EXPECT_EQ(fenetreOuverte(second), nullptr);
    EXPECT_TRUE(console.detailWindows.ouvertes().isEmpty());
    frmInfo* third = open(QStringLiteral("AGT"), 1);
    EXPECT_EQ(console.detailWindows.ouvertes(), QList<frmInfo*>{third});
}

// Presses with any button on the title, an info line, the state picture or the window itself each
// ask the window system for one Move; a press on the close mark asks for none, hence four calls
// from five presses.
TEST_F(DetailWindowsTest, AnyPressMovesTheWindowButTheCloseMark)
{
    frmInfo* w = open(QStringLiteral("GRP"), 1);
    WindowSystem::Recording recording;
    sendMouse(w->lblTitre, QEvent::MouseButtonPress, Qt::RightButton);
    sendMouse(w->lblInfo(5), QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouse(w->picEtat, QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonPress, Qt::MiddleButton);
    sendMouse(w->lblClose, QEvent::MouseButtonPress, Qt::LeftButton);
    ASSERT_EQ(recording.calls().size(), 4);
    for (const WindowSystem::Call& call : recording.calls()) {
        EXPECT_EQ(call.window, QStringLiteral("frmInfoGroupe"));
        EXPECT_EQ(call.action, WindowSystem::Action::Move);
    }
}

// The frame drawn by shpContour takes the window's new height on a resize.
TEST_F(DetailWindowsTest, GroupWindowsFrameFollowsItsHeight)
{
    frmInfo* w = open(QStringLiteral("GRP"), 1);
    w->resize(w->width(), 300);
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("shpContour"))->height(), 300);
}
