/*
 * Turns Windows-style path texts into native ones, folding separator runs, and appends a trailing
 * separator where one is missing.
 */
#include "windowspath.h"

namespace WindowsPath {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

QString toNative(const QString& path)
{
    QString out;
    out.reserve(path.size());
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path.at(i);
        if (isSeparator(c)) {
            // Keeps the second separator of a leading pair: "\\\\srv\\\\a" becomes "//srv/a",
            // while "a\\\\b" becomes "a/b".
            const bool networkStart = (i == 1 && isSeparator(path.at(0)));
            if (!out.isEmpty() && out.back() == separator && !networkStart)
                continue;
            out.append(separator);
        } else {
            out.append(c);
        }
    }
    return out;
}

QString withTrailingSeparator(const QString& path)
{
    // A trailing run such as "a\\\\" folds to "a/", so no second separator is added.
    if (!path.isEmpty() && isSeparator(path.back()))
        return toNative(path);
    return toNative(path) + separator;
}

} // namespace WindowsPath
