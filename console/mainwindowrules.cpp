#include "mainwindowrules.h"

#include "consoleroutines.h"

namespace {

constexpr qsizetype kTipMax = 63;
// The title bar's height, in twips.
constexpr qint64 kTitreVisible = 655;

} // namespace

PlacementPrincipale lirePlacement(const std::function<QString(const QString& key)>& lire, const QRect& bureau)
{
    PlacementPrincipale p;
    auto nombre = [&](const char* key) { return enEntier(lire(QLatin1String(key))); };
    // Enough of the window left on the desktop to grab its title bar.
    auto surBureau = [&](qint64 fin, qint64 valeur) { return bureau.isEmpty() || valeur <= fin - kTitreVisible; };
    if (const auto x = nombre("X"); x && *x >= 0 && surBureau(qint64(bureau.x()) + bureau.width(), *x))
        p.left = *x;
    if (const auto y = nombre("Y"); y && *y >= 0 && surBureau(qint64(bureau.y()) + bureau.height(), *y))
        p.top = *y;
    p.width = nombre("W");
    p.height = nombre("H");
    if (const auto ws = nombre("WS"); ws && *ws >= 0 && *ws <= 2)
        p.etat = *ws;
    return p;
}

QString tipIconeBarre(const QString& titre, const QString& version)
{
    return (titre + QLatin1Char(' ') + version).left(kTipMax);
}

ActionIcone actionIconeBarre(SourisIcone souris, bool boolProjet, bool boolFenetreModale)
{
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
    case 1: return {one, one, zero};
    case 2: return {QStringLiteral("2"), zero, one};
    default: return {zero, zero, zero};
    }
}

int modeTriSauve(const QString& triAgtGrp, const QString& triGrpAgt)
{
    if (triAgtGrp == QLatin1String("1"))
        return 1;
    if (triGrpAgt == QLatin1String("1"))
        return 2;
    return 0;
}
