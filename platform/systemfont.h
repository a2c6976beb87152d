#pragma once
// Stand-in for the system's dialog font. The windows are laid out in twips
// for a sans-serif face of 8 points at 96 dots an inch (11 pixels); every
// program uses one pinned face of that size, so that a window's texts fit
// its controls whatever the desktop's own font settings are. The face,
// "Liberation Sans", comes with the Debian package fonts-liberation2.

#include <QFont>

namespace SystemFont {

inline constexpr const char* kFamily = "Liberation Sans";
inline constexpr int kPixelSize = 11;

// The font every window starts from.
QFont font();
// Makes it the application's font (call once the application object exists).
void apply();

} // namespace SystemFont
