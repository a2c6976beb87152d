/*
 * Walks relative one part at a time below folder, taking each part as written when it exists, else
 * the first folder entry that matches it ignoring case.
 */
#include "caselesspath.h"

#include "windowspath.h"

#include <QDir>
#include <QFileInfo>

namespace CaselessPath {

QString find(const QString& folder, const QString& relative)
{
    QString path = folder.isEmpty() ? QStringLiteral("/") : WindowsPath::toNative(folder);
    const QStringList parts = WindowsPath::toNative(relative).split(WindowsPath::separator, Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString base = WindowsPath::withTrailingSeparator(path);
        // The exact name is tried first, so the folder is listed only when it misses.
        if (QFileInfo::exists(base + part)) {
            path = base + part;
            continue;
        }
        // Sorted by name, so when several entries differ only in case, the first of them in that
        // order is taken.
        const QStringList entries =
            QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        QString match;
        for (const QString& entry : entries) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                match = entry;
                break;
            }
        }
        // One part with no match ends the search with an empty result.
        if (match.isEmpty())
            return {};
        path = base + match;
    }
    // With no parts in relative, this checks folder itself.
    return QFileInfo::exists(path) ? path : QString();
}

bool exists(const QString& folder, const QString& relative)
{
    return !find(folder, relative).isEmpty();
}

} // namespace CaselessPath
