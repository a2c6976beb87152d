#include "autostart.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace Autostart {

namespace {

QString folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

} // namespace

QString entryPath(const QString& name)
{
    return folder() + QLatin1Char('/') + name + QStringLiteral(".desktop");
}

QString execValue(const QString& program)
{
    // An argument holding a reserved character is quoted; inside the quotes
    // '"', '`', '$' and '\' take a backslash. '%' starts a field code and is
    // doubled. Then the value's own escaping doubles every backslash.
    static const QString reserved = QStringLiteral(" \t\"'\\><~|&;$*?#()`=");
    bool quote = false;
    for (QChar c : program)
        quote = quote || reserved.contains(c);
    QString arg;
    for (QChar c : program) {
        if (quote && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')))
            arg += QLatin1Char('\\');
        arg += c;
        if (c == QLatin1Char('%'))
            arg += c;
    }
    if (quote)
        arg = QLatin1Char('"') + arg + QLatin1Char('"');
    return arg.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
}

bool writeEntry(const QString& name, const QString& program)
{
    if (program.contains(QLatin1Char('\n')) || program.contains(QLatin1Char('\r')))
        return false;
    if (!QDir().mkpath(folder()))
        return false;
    QSaveFile file(entryPath(name));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nTerminal=false\n")
                             .arg(name, execValue(program));
    file.write(text.toUtf8());
    return file.commit();
}

} // namespace Autostart
