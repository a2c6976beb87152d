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

// The windows' dialog font. The windows are laid out in twips for the
// narrow sans-serif dialog face of 8 points the programs were drawn with;
// the pinned face is wider than that face, and at 10 pixels its texts take
// the room the layouts give them, whatever the desktop's own font settings.
inline constexpr int kDialogPixelSize = 10;
QFont dialogFont();
// Makes it the application's font (once the application object exists).
void applyDialogFont();

} // namespace PinnedFont
