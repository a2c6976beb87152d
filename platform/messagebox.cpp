#include "messagebox.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSpacerItem>

#include <cstdio>

namespace {

// What a title bar holds beside its title: the window's icon and its buttons.
constexpr int kTitleBarExtras = 140;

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

void fillBox(QMessageBox& box, const MsgBoxCall& call)
{
    // The box has no owner; answering it closes it and must not count as the
    // closing of the program's last window (a program's own windows may all
    // be hidden, or not count themselves).
    box.setAttribute(Qt::WA_QuitOnClose, false);
    box.setText(call.prompt);
    box.setWindowTitle(call.title.isEmpty() ? QCoreApplication::applicationName() : call.title);
    setIconOf(box, call.style);
    QMessageBox::StandardButtons buttons;
    for (int a : Msg::buttonsOf(call.style))
        buttons |= standardButton(a);
    box.setStandardButtons(buttons);
    box.setDefaultButton(standardButton(defaultAnswer(call.style)));
    // A short text makes a narrow box, whose title bar would cut the title:
    // the box is made as wide as the title with the frame's icon and buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int titleWidth = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    if (call.style & Msg::vbSystemModal)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
}

} // namespace Notifier

int MsgBox(const QString& prompt, int style, const QString& title)
{
    const MsgBoxCall call{prompt, style, title};
    if (const Notifier::Answerer* answer = Notifier::Answering::current())
        return (*answer)(call);

    const bool widgets = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (!widgets || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "[message] %s: %s\n", qPrintable(title), qPrintable(prompt));
        return Notifier::defaultAnswer(style);
    }

    QMessageBox box;
    Notifier::fillBox(box, call);
    return answerOf(static_cast<QMessageBox::StandardButton>(box.exec()), style);
}
