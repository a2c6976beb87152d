// ansifile: writes a UTF-8 text file as the programs read their ANSI files:
// in the ANSI code page, with CR LF line ends.
//   ansifile INPUT OUTPUT [CODEPAGE]

#include "platform/ansicodepage.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: ansifile INPUT OUTPUT [CODEPAGE]\n");
        return 2;
    }
    QFile in(args[1]);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "ansifile: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    QString text = QString::fromUtf8(in.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const QString codePage = args.size() > 3 ? args[3] : QStringLiteral("CP1252");
    bool ok = false;
    const QByteArray bytes = AnsiCodePage::encodeWith(codePage, text, &ok);
    if (!ok) {
        std::fprintf(stderr, "ansifile: unknown code page %s\n", qPrintable(codePage));
        return 1;
    }
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "ansifile: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
