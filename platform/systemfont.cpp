/*
 * Builds the pinned application font, with a sans-serif style hint to fall back on when the family
 * is missing.
 */
#include "systemfont.h"

#include <QGuiApplication>

namespace SystemFont {

QFont font()
{
    QFont f(QString::fromLatin1(kFamily));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(kPixelSize);
    return f;
}

void apply()
{
    QGuiApplication::setFont(font());
}

} // namespace SystemFont
