/*
 * Window-free rules of the main window: the saved placement read through a key reader, the clipped
 * tray tip, the tray action chosen from the mouse and the session's state, and the sort mode
 * turned into its three settings and back. Each function is pure apart from the reader it is
 * given.
 */
#include "mainwindowrules.h"

#include "consoleroutines.h"

namespace {

constexpr qsizetype kTipMax = 63;

} // namespace

PlacementPrincipale lirePlacement(const std::function<QString(const QString& key)>& lire)
{
    PlacementPrincipale p;
    // Each key is read through lire and converted by enEntier, so an empty or non-numeric value
    // gives no number and the field keeps its default.
    auto nombre = [&](const char* key) { return enEntier(lire(QLatin1String(key))); };
    // A negative value is dropped too: "X" = "-5" leaves left at 100.
    if (const auto x = nombre("X"); x && *x >= 0)
        p.left = *x;
    if (const auto y = nombre("Y"); y && *y >= 0)
        p.top = *y;
    p.width = nombre("W");
    p.height = nombre("H");
    // Only 0, 1 or 2 are taken; "3" leaves etat empty.
    if (const auto ws = nombre("WS"); ws && *ws >= 0 && *ws <= 2)
        p.etat = *ws;
    return p;
}

QString tipIconeBarre(const QString& titre, const QString& version)
{
    // A 60-character title with version "8.1" makes 64 characters, cut to 63, losing the version's
    // last character.
    return (titre + QLatin1Char(' ') + version).left(kTipMax);
}

ActionIcone actionIconeBarre(SourisIcone souris, bool boolProjet, bool boolFenetreModale)
{
    // The project switch and an open modal dialog win before the mouse action is looked at.
    if (boolProjet || boolFenetreModale)
        return ActionIcone::Rien;
    switch (souris) {
    case SourisIcone::Passage: return ActionIcone::Miniature;
    case SourisIcone::DoubleClic: return ActionIcone::Restaurer;
    default: return ActionIcone::Rien;
    }
}

ModeTri modeTri(int numSens)
{
    const QString zero = QStringLiteral("0");
    const QString one = QStringLiteral("1");
    switch (numSens) {
    // Mode 1 gives tag "1", triAgtGrp "1", triGrpAgt "0"; any number but 1 or 2 gives three "0".
    case 1: return {one, one, zero};
    case 2: return {QStringLiteral("2"), zero, one};
    default: return {zero, zero, zero};
    }
}

int modeTriSauve(const QString& triAgtGrp, const QString& triGrpAgt)
{
    // When both settings are "1" the result is 1, since triAgtGrp is tested first.
    if (triAgtGrp == QLatin1String("1"))
        return 1;
    if (triGrpAgt == QLatin1String("1"))
        return 2;
    return 0;
}
