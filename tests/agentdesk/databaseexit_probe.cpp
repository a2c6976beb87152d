// A program that opens the desktop's database and returns from main normally,
// as the desktop does when start-up leaves no window open.

#include "agentdesk/session/desk.h"
#include "agentdesk/session/localdatabase.h"
#include "agentdesk/session/mdlmain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Desk desk;
    desk.files.cheminIni = QString::fromLocal8Bit(qgetenv("PROBE_INI"));
    desk.start.cheminBase = QString::fromLocal8Bit(qgetenv("PROBE_DB"));
    return desk.base.connecteBase() ? 0 : 3;
}
