// A program made of the desktop's logic library alone, every object of it,
// on a core application (sessionlogic_check.cmake reads the libraries it
// loads). A desk without windows still asks its questions: each box is
// answered with its default button, and a filled hook gets the box itself.

#include "agentdesk/session/desk.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Desk desk;
    int faults = 0;

    const struct {
        const char* why;
        int style;
        int answer;
    } cases[] = {
        {"a notice", Msg::vbOKOnly | Msg::vbExclamation, Msg::vbOK},
        {"a question kept safe by its second button", Msg::vbYesNo | Msg::vbQuestion | Msg::vbDefaultButton2, Msg::vbNo},
        {"a question on its first button", Msg::vbYesNo | Msg::vbQuestion, Msg::vbYes},
        {"the third button", Msg::vbYesNoCancel | Msg::vbDefaultButton3, Msg::vbCancel},
    };
    for (const auto& c : cases) {
        const int answer = desk.boxes.MsgBox(QStringLiteral("?"), c.style, QStringLiteral("Tav"));
        if (answer != c.answer) {
            std::fprintf(stderr, "%s: answered %d, not %d\n", c.why, answer, c.answer);
            ++faults;
        }
    }

    MsgBoxCall asked;
    desk.boxes.show = [&asked](const QString& prompt, int style, const QString& title) {
        asked = {prompt, style, title};
        return int(Msg::vbRetry);
    };
    const int answer = desk.boxes.MsgBox(QStringLiteral("Encore ?"), Msg::vbRetryCancel, QStringLiteral("Tav"));
    if (answer != Msg::vbRetry || asked.prompt != QLatin1String("Encore ?") || asked.style != Msg::vbRetryCancel
        || asked.title != QLatin1String("Tav")) {
        std::fprintf(stderr, "the filled hook did not get the box: answered %d\n", answer);
        ++faults;
    }
    return faults == 0 ? 0 : 1;
}
