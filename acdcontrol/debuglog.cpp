/*
 * Writes the control's debug log, one line per call. formatLine joins the short date, a long time
 * format with its time-zone letters removed, the library tag and the text. append maps the path to
 * its native form, deletes a file already over MaxFileSize, then opens, writes and closes it for a
 * single ANSI CR LF line.
 */
#include "debuglog.h"

#include "platform/ansicodepage.h"
#include "platform/windowspath.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace DebugLog {

namespace {

// The locale's long time form without its time-zone part: the system's long
// time shows hours, minutes and seconds only.
QString longTimeFormat(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    // A quote toggles literal mode, so a 't' inside quoted text is kept; the quote characters
    // themselves are copied too.
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        out += c;
    }
    // Collapses the space left behind, so "HH:mm:ss t" becomes "HH:mm:ss".
    return out.simplified();
}

} // namespace

QString libraryTag()
{
    return QStringLiteral("Quorvane.ocx (v%1.%2.%3)")
        .arg(QUORVANE_VERSION_MAJOR)
        .arg(QUORVANE_VERSION_MINOR)
        .arg(QUORVANE_VERSION_REVISION);
}

QString formatLine(const QDateTime& now, const QString& text)
{
    const QLocale locale;
    return locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral(" - ")
        + locale.toString(now.time(), longTimeFormat(locale)) + QStringLiteral(" - ") + libraryTag()
        + QStringLiteral(" - ") + text;
}

void append(const QString& path, const QString& text)
{
    if (path.isEmpty())
        return;
    const QString file = WindowsPath::toNative(path);
    const QFileInfo info(file);
    // The size is checked before opening, so after a removal the append-mode open creates a fresh
    // file.
    if (info.exists() && info.size() > MaxFileSize)
        QFile::remove(file);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    out.write(AnsiCodePage::encode(formatLine(QDateTime::currentDateTime(), text) + QStringLiteral("\r\n")));
    out.close();
}

} // namespace DebugLog
