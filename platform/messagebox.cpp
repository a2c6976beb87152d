#include "messagebox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>

namespace {

QMessageBox::StandardButton standardButton(int answer)
{
    switch (answer) {
    case Msg::vbOK: return QMessageBox::Ok;
    case Msg::vbCancel: return QMessageBox::Cancel;
    case Msg::vbAbort: return QMessageBox::Abort;
    case Msg::vbRetry: return QMessageBox::Retry;
    case Msg::vbIgnore: return QMessageBox::Ignore;
    case Msg::vbYes: return QMessageBox::Yes;
    case Msg::vbNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

int answerOf(QMessageBox::StandardButton b, int style)
{
    for (int a : Msg::buttonsOf(style))
        if (standardButton(a) == b)
            return a;
    // Closed with Escape or the title bar: Cancel when offered, else the only button.
    const QList<int> offered = Msg::buttonsOf(style);
    return offered.contains(Msg::vbCancel) ? Msg::vbCancel : offered.constLast();
}

} // namespace

namespace Notifier {

int defaultAnswer(int style)
{
    return Msg::defaultAnswer(style);
}

void setIconOf(QMessageBox& box, int style)
{
    switch (style & 0x70) {
    case Msg::vbCritical: box.setIcon(QMessageBox::Critical); break;
    case Msg::vbQuestion: box.setIcon(QMessageBox::Question); break;
    case Msg::vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case Msg::vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
}

} // namespace Notifier

int MsgBox(const QString& prompt, int style, const QString& title)
{
    if (const Notifier::Answerer* answer = Notifier::Answering::current())
        return (*answer)({prompt, style, title});

    const bool widgets = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (!widgets || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "[message] %s: %s\n", qPrintable(title), qPrintable(prompt));
        return Notifier::defaultAnswer(style);
    }

    QMessageBox box;
    // The box has no owner; answering it closes it and must not count as the
    // closing of the program's last window (a program's own windows may all
    // be hidden, or not count themselves).
    box.setAttribute(Qt::WA_QuitOnClose, false);
    box.setText(prompt);
    box.setWindowTitle(title.isEmpty() ? QCoreApplication::applicationName() : title);
    Notifier::setIconOf(box, style);
    QMessageBox::StandardButtons buttons;
    for (int a : Msg::buttonsOf(style))
        buttons |= standardButton(a);
    box.setStandardButtons(buttons);
    box.setDefaultButton(standardButton(Notifier::defaultAnswer(style)));
    if (style & Msg::vbSystemModal)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return answerOf(static_cast<QMessageBox::StandardButton>(box.exec()), style);
}
