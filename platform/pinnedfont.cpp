/*
 * Builds fonts of the one pinned family: by substituting program font names, at fixed pixel sizes
 * for drawing, and as the application's dialog font.
 */
#include "pinnedfont.h"

#include <QGuiApplication>

namespace PinnedFont {

QString family()
{
    return QStringLiteral("Liberation Sans");
}

QString faceFor(const QString& name)
{
    if (name.trimmed().isEmpty() || name.trimmed().compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return family();
    return name;
}

QFont atPixelSize(int pixels, bool bold)
{
    QFont font(family());
    // Pixel sizes of 0 or less are raised to 1, the smallest size QFont takes.
    font.setPixelSize(qMax(pixels, 1));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

QFont dialogFont()
{
    QFont font(family());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kDialogPixelSize);
    return font;
}

void applyDialogFont()
{
    QGuiApplication::setFont(dialogFont());
}

} // namespace PinnedFont
