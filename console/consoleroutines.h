#pragma once
// The console's small routines that need neither a window nor a file: its
// command-line switches, the grid's size from the screen's, and the number
// checks of its settings and boxes.

#include <QSize>
#include <QString>

#include <optional>

struct ConsoleSwitches {
    QString projet = QStringLiteral("0");
    QString trace = QStringLiteral("0");

    // A switch is on only when its value is exactly "1".
    bool isProjet() const { return projet == QLatin1String("1"); }
    bool isTrace() const { return trace == QLatin1String("1"); }

    // "/PROJET:" and "/TRACE:" in the command line (the arguments joined by
    // blanks), each value running up to the next " /".
    static ConsoleSwitches parse(const QString& commandLine);
};

// The grid's columns and rows for a screen of that many pixels: one cell is
// 113 pixels, and one cell's width is kept free. Halves go to the even
// number. A screen too small for one cell still gives one row and one column.
struct GridSize {
    int nbColonnes = 1;
    int nbLignes = 1;
    bool operator==(const GridSize&) const = default;
};
GridSize tailleGrille(QSize screenPixels);

// The text as a signed 32-bit whole number: surrounding blanks and a sign
// allowed, a fraction rounded to the nearest, halves to the even number.
// Nothing for an empty text, other characters, or a value out of range.
std::optional<qint32> enEntier(const QString& text);
inline bool estEntier(const QString& text)
{
    return enEntier(text).has_value();
}

// The digits of text in their order; defaultValue when it has none.
QString garderChiffres(const QString& text, const QString& defaultValue);
