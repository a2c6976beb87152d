#pragma once
// A user's mouse click, or double click, at the centre of a widget, sent to
// the window it lies in: whatever the window shows on top at that point gets
// it, as on screen, and not the widget itself when another covers it. The
// window must be shown.

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace WindowClick {

inline void clickAt(QWidget* target, bool twice = false)
{
    QWidget* window = target->window();
    const QPoint at = target->mapTo(window, target->rect().center());
    if (twice)
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
}

} // namespace WindowClick
