#include "desk.h"

#include <cstdio>
#include <cstdlib>

Desk::Desk(const QString& connectionName)
    : files(tavFiles())
    , base(connectionName, *this)
    , host(files)
{
}

Desk::~Desk()
{
    base.close();
}

ProgramFiles Desk::tavFiles()
{
    ProgramFiles f;
    f.languePrefixe = QStringLiteral("tav_lg");
    f.sousDossier = QStringLiteral("Q.R.N\\TAV\\");
    return f;
}

void Desk::atProcessEnd(std::function<void()> cleanup)
{
    m_cleanups.push_back(std::move(cleanup));
}

void Desk::endProcess(int code)
{
    if (quitHooks.endProcess) {
        quitHooks.endProcess(code);
        return;
    }
    for (auto it = m_cleanups.rbegin(); it != m_cleanups.rend(); ++it)
        (*it)();
    std::fflush(nullptr);
    std::_Exit(code);
}

void Desk::quitteApplication()
{
    start.boolQuitte = true;
    if (quitHooks.closeMainBar)
        quitHooks.closeMainBar();
    endProcess(0);
}
