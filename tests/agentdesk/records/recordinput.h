#pragma once
// The mouse and the keyboard on a records window's controls, as the user
// works them: a left press, a left release (a click on a label), and text
// typed one key at a time through the control's key filters; a window
// closed while the desktop runs.

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

inline void relache(QWidget* w)
{
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

inline void appuie(QWidget* w)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

inline void tape(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

// Runs close() inside the application's event loop, as the running desktop
// does, and tells whether the application took that close for the closing
// of its last window (which would end the program).
inline bool fermetureTermineLeProgramme(const std::function<void()>& close)
{
    bool dernier = false;
    const QMetaObject::Connection c =
        QObject::connect(qApp, &QGuiApplication::lastWindowClosed, qApp, [&dernier] { dernier = true; });
    QTimer::singleShot(0, qApp, [&close] {
        close();
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    });
    QCoreApplication::exec();
    QObject::disconnect(c);
    return dernier;
}
