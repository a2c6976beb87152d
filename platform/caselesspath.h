#pragma once
// Folders and files named in settings and on the servers of the original
// platform, whose file names ignore letter case: a path below a folder found
// whatever the case of each of its parts ("TRACE/Voie" for "trace/voie").

#include <QString>

namespace CaselessPath {

// The existing file or folder folder + "/" + relative whose every part of
// relative matches without regard to case (an exact match first); empty when
// none exists. relative uses "/" or "\" between its parts; folder is taken as
// it is (empty: the root folder).
QString find(const QString& folder, const QString& relative);

// True when find gives a path.
bool exists(const QString& folder, const QString& relative);

} // namespace CaselessPath
