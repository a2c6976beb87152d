#pragma once
// The one sans-serif face every program draws and prints its texts with,
// from a Debian font package that scripts/setup installs, so that a text
// takes the same room on every machine.

#include <QFont>
#include <QString>

namespace PinnedFont {

// The pinned face's family name.
QString family();

// The face a font name of the programs stands for: the pinned face for
// "MS Sans Serif" (the printer's and the windows' system face), and for an
// empty name; any other name as it is.
QString faceFor(const QString& name);

// The pinned face at a size in pixels, which no screen resolution changes.
QFont atPixelSize(int pixels, bool bold = false);

} // namespace PinnedFont
