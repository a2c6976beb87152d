// statgen: writes a statistics server's day files, or a local data folder,
// from a seed and a date range (docs/statfiles.md lists the options).
//   statgen --server DIR [--seed N] [--start DAY] [--end DAY] [options]
//   statgen --local DIR ...
//   statgen --demo --server DIR

#include "tools/statgen/generator.h"

#include "platform/platformstate.h"

#include <QCoreApplication>
#include <QDate>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PlatformState platform;
    QTextStream out(stdout);
    QTextStream err(stderr);
    return StatGen::runCommandLine(app.arguments(), QDate::currentDate(), out, err);
}
