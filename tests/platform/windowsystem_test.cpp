// The window-system calls behind one recorder, the topmost switch that keeps
// a window where it is, the lists and calendars of every kind of window
// opening at their boxes under a window manager, and the save dialog that
// tests answer.

#include "platform/messageloop.h"
#include "platform/savedialog.h"
#include "platform/windowsystem.h"

#include "tests/common/windowmanager.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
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

// On an X server with a window manager: the drop-down list of a combo box and
// the calendar of a date box open at their box in each kind of borderless
// window the programs show, placed by the manager or at a place restored
// before the window is shown. The offscreen platform places no window: the
// test runs on a virtual X server (CMakeLists.txt), and is skipped elsewhere.
TEST(WindowSystem, ListsAndCalendarsOpenAtTheirBoxesInEveryKindOfWindow)
{
    REQUIRE_X_WITH_WINDOW_MANAGER();

    struct Case {
        const char* name;
        bool dialog; // a QDialog, which centres itself as it is shown
        Qt::WindowFlags flags;
        std::optional<QPoint> restored; // moved there before it is shown
    };
    const QList<Case> cases = {
        {"dialog", true, Qt::Dialog | Qt::FramelessWindowHint, {}},
        {"dialog at a restored place", true, Qt::Dialog | Qt::FramelessWindowHint, QPoint(700, 300)},
        {"tool window", false, Qt::Tool | Qt::FramelessWindowHint, {}},
        {"tool window at a restored place", false, Qt::Tool | Qt::FramelessWindowHint, QPoint(500, 420)},
        {"window at a restored place", false, Qt::Window | Qt::FramelessWindowHint, QPoint(820, 180)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> made = c.dialog
                                                  ? std::make_unique<QDialog>(nullptr, c.flags)
                                                  : std::make_unique<QWidget>(nullptr, c.flags);
        QWidget& window = *made;
        window.resize(320, 200);
        auto* list = new QComboBox(&window);
        list->setGeometry(96, 83, 195, 21);
        for (int i = 0; i < 6; ++i)
            list->addItem(QStringLiteral("Entry %1").arg(i));
        list->setCurrentIndex(3);
        auto* date = new QDateEdit(QDate(2024, 5, 14), &window);
        date->setGeometry(96, 120, 120, 21);
        date->setCalendarPopup(true);
        if (c.restored)
            window.move(*c.restored);
        window.show();
        ASSERT_TRUE(MessageLoop::PumpUntil([&] { return XServer::managed(window.windowHandle()); }, 60000))
            << "the window manager never showed the window";
        // Shown, the window may still be placed: the manager takes the
        // requests that came with the showing after it framed the window.
        ASSERT_TRUE(XServer::windowManagerCaughtUp()) << "the window manager never answered";
        const std::optional<QPoint> place = XServer::placeOf(window.windowHandle());
        ASSERT_TRUE(place);

        struct Box {
            const char* name;
            QWidget* box;
            QPoint clickAt; // in the box
            std::function<QWidget*()> popup;
        };
        const QList<Box> boxes = {
            {"list", list, QPoint(list->width() / 2, list->height() / 2), [list] { return list->view()->window(); }},
            {"calendar", date, QPoint(date->width() - 6, date->height() / 2),
             [date] { return date->calendarWidget() ? date->calendarWidget()->window() : nullptr; }},
        };
        for (const Box& b : boxes) {
            SCOPED_TRACE(b.name);
            const QRect boxRect(*place + b.box->mapTo(&window, QPoint()), b.box->size());
            ASSERT_TRUE(XServer::clickAt(boxRect.topLeft() + b.clickAt)) << "no click (xdotool)";
            QWidget* popup = nullptr;
            ASSERT_TRUE(MessageLoop::PumpUntil(
                [&] {
                    popup = b.popup();
                    return popup && popup->isVisible() && popup->windowHandle()->isExposed();
                },
                60000))
                << "it never opened";
            const std::optional<QPoint> popupPlace = XServer::placeOf(popup->windowHandle());
            ASSERT_TRUE(popupPlace);
            const QRect popupRect(*popupPlace, popup->size());
            EXPECT_TRUE(XServer::opensAtItsBox(boxRect, popupRect))
                << "window at " << place->x() << "," << place->y() << ", box at " << boxRect.x() << ","
                << boxRect.y() << ", pop-up at " << popupRect.x() << "," << popupRect.y();
            popup->hide();
            MessageLoop::PumpUntil([popup] { return !popup->isVisible(); }, 60000);
        }
    }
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
