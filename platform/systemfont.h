#pragma once
// Stand-in for the system's dialog font. The windows are laid out in twips
// for the narrow sans-serif dialog face of 8 points the programs were drawn
// with; every program uses one pinned face and size instead, so that a
// window's texts fit its controls whatever the desktop's own font settings
// are. "Liberation Sans" (Debian package fonts-liberation2) is wider than
// that face: at 10 pixels its texts take the room the layouts give them.

#include <QFont>

namespace SystemFont {

inline constexpr const char* kFamily = "Liberation Sans";
inline constexpr int kPixelSize = 10;

// The font every window starts from.
QFont font();
// Makes it the application's font (call once the application object exists).
void apply();

} // namespace SystemFont
