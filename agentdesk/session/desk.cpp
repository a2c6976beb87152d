#include "desk.h"

#include <QCoreApplication>

Desk::Desk(const QString& connectionName)
    : files(tavFiles())
    , base(connectionName)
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

Desk& desk()
{
    static Desk* d = [] {
        auto* created = new Desk; // lives until the process ends
        // The connection goes with the application object: after it, Qt SQL's
        // own registry may already be gone.
        qAddPostRoutine([] { desk().base.close(); });
        return created;
    }();
    return *d;
}
