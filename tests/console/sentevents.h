#pragma once
// A mouse event sent straight to a widget, as the offscreen platform has no
// pointer to move.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

inline void sendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button = Qt::NoButton)
{
    QMouseEvent e(type, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &e);
}
