/*
 * Holds helpers that touch neither a window nor a file. The switch parser appends " /" so that the
 * last switch's value ends like the others. tailleGrille sizes the grid from the screen through
 * twips. enEntier filters the characters itself before QLocale::c() parses, so only plain decimals
 * pass.
 */
#include "consoleroutines.h"

#include "agentdesk/common/mdlcommun.h"

#include "platform/twips.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

ConsoleSwitches ConsoleSwitches::parse(const QString& commandLine)
{
    // "/PROJET:1" becomes "/PROJET:1 /", which gives the last value its end marker.
    const QString text = commandLine + QStringLiteral(" /");
    ConsoleSwitches s;
    // A switch that is absent keeps its default "0".
    s.projet = valeurSwitch(text, QStringLiteral("PROJET"), s.projet);
    s.trace = valeurSwitch(text, QStringLiteral("TRACE"), s.trace);
    return s;
}

GridSize tailleGrille(QSize screenPixels)
{
    constexpr double kCellPixels = 113.0;
    // The screen's size in twips, then in pixels again, as the grid has
    // always been sized.
    const double w = static_cast<double>(Twips::roundHalfEven(screenPixels.width() * double(Twips::perPixel) / Twips::perPixel));
    const double h = static_cast<double>(Twips::roundHalfEven(screenPixels.height() * double(Twips::perPixel) / Twips::perPixel));
    GridSize size;
    // A screen 1920 by 1080 gives 1920 / 113 - 1 = 15.99, so 16 columns, and 1080 / 113 - 1 =
    // 8.56, so 9 rows. A 100 pixel side gives -0.12, which rounds to 0 and is raised to 1.
    size.nbColonnes = static_cast<int>(std::max<std::int64_t>(1, Twips::roundHalfEven(w / kCellPixels - 1)));
    size.nbLignes = static_cast<int>(std::max<std::int64_t>(1, Twips::roundHalfEven(h / kCellPixels - 1)));
    return size;
}

std::optional<qint32> enEntier(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Digits, one decimal point and a leading sign only: no exponent, no
    // hexadecimal, no "inf".
    bool point = false;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        // The check below 128 keeps digits of other scripts out, since isDigit alone accepts them.
        if (c.isDigit() && c.unicode() < 128)
            continue;
        if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && i == 0)
            continue;
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        return std::nullopt;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return Twips::roundToInt32(value);
}

QString garderChiffres(const QString& text, const QString& defaultValue)
{
    QString digits;
    for (const QChar c : text) {
        // Only ASCII digits are kept: "a1b2" gives "12", and "abc" gives defaultValue.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits.isEmpty() ? defaultValue : digits;
}
