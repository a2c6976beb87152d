// The window-system calls behind one recorder, the topmost switch that keeps
// a window where it is, and the save dialog that tests answer.

#include "platform/savedialog.h"
#include "platform/windowsystem.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(WindowSystem, MovesAndResizesAreRecordedWhileARecordingLives)
{
    QWidget w;
    w.setObjectName(QStringLiteral("frmTest"));
    w.show();
    {
        WindowSystem::Recording recording;
        WindowSystem::startSystemMove(&w);
        WindowSystem::startSystemResize(&w, Qt::LeftEdge | Qt::TopEdge);
        WindowSystem::startSystemMove(nullptr);
        const QList<WindowSystem::Call> expected = {
            {QStringLiteral("frmTest"), WindowSystem::Action::Move, {}},
            {QStringLiteral("frmTest"), WindowSystem::Action::Resize, Qt::LeftEdge | Qt::TopEdge},
        };
        EXPECT_EQ(recording.calls(), expected);
    }
    // Without a recording the calls go to the window system again (which
    // does nothing offscreen); nothing is kept.
    WindowSystem::Recording later;
    EXPECT_TRUE(later.calls().isEmpty());
}

TEST(WindowSystem, TopmostKeepsThePlaceTheSizeAndTheVisibility)
{
    for (const bool shown : {true, false}) {
        QWidget w(nullptr, Qt::FramelessWindowHint);
        w.setGeometry(40, 50, 200, 100);
        w.setVisible(shown);
        WindowSystem::setTopmost(&w, true);
        EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(w.geometry(), QRect(40, 50, 200, 100));
        EXPECT_EQ(w.isVisible(), shown);
        WindowSystem::setTopmost(&w, false);
        EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(w.isVisible(), shown);
    }
}

// A window made topmost before it was ever shown or moved is still placed by
// the window manager (or centred, for a dialog) when it is shown, not at 0,0.
TEST(WindowSystem, TopmostBeforeTheFirstShowLeavesThePlaceOpen)
{
    QWidget w(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    w.resize(200, 100);
    WindowSystem::setTopmost(&w, true);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(w.testAttribute(Qt::WA_Moved));
    EXPECT_EQ(w.size(), QSize(200, 100));
}

TEST(SaveDialog, TestsAnswerItAndOffscreenItIsCancelled)
{
    EXPECT_EQ(SaveDialog::show(nullptr, {QStringLiteral("*.txt"), QStringLiteral("Journal.txt")}), QString());
    QList<SaveDialog::Request> asked;
    auto answering = std::make_unique<SaveDialog::Answering>([&](const SaveDialog::Request& r) {
        asked << r;
        return QStringLiteral("/tmp/chosen.txt");
    });
    EXPECT_EQ(SaveDialog::show(nullptr, {QStringLiteral("*.txt"), QStringLiteral("Journal.txt")}),
              QStringLiteral("/tmp/chosen.txt"));
    EXPECT_EQ(asked, (QList<SaveDialog::Request>{{QStringLiteral("*.txt"), QStringLiteral("Journal.txt")}}));
    answering.reset();
}

} // namespace
