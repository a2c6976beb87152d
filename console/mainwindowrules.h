#pragma once
// The main window's rules that need no window: its placement from the saved
// settings, the tray icon's tip, what a mouse action on the tray icon does,
// and the settings each sort mode writes.

#include <QString>

#include <functional>
#include <optional>

// The place and state saved by the exit, as the load applies them. A value
// that is not a whole number counts as absent.
struct PlacementPrincipale {
    int left = 100;                 // twips; an absent or negative "X" gives 100
    int top = 100;                  // the same rule for "Y"
    std::optional<int> width;       // "W": absent keeps the design width
    std::optional<int> height;      // "H"
    std::optional<int> etat;        // "WS": 0 normal, 1 minimised, 2 maximised

    bool operator==(const PlacementPrincipale&) const = default;
};

// lire gives the value of a key of [SUVELO] ("" when absent).
PlacementPrincipale lirePlacement(const std::function<QString(const QString& key)>& lire);

// The tray icon's tip: the title, a blank and the version, at most 63
// characters.
QString tipIconeBarre(const QString& titre, const QString& version);

// What the main window's tray procedure does with a mouse action on the icon.
enum class ActionIcone { Rien, Miniature, Restaurer };
enum class SourisIcone { Passage, DoubleClic, Autre };
// Nothing with "/PROJET:1" (the procedure is not put on the window) or while
// a modal console dialog is open.
ActionIcone actionIconeBarre(SourisIcone souris, bool boolProjet, bool boolFenetreModale);

// The sort mode kept in imgTri.Tag: "0" free placement, "1" agents first,
// "2" groups first, and the two settings that always say the same.
struct ModeTri {
    QString tag;
    QString triAgtGrp;
    QString triGrpAgt;
};
ModeTri modeTri(int numSens);
// The mode the saved settings give at load: "triAgtGrp" "1" first, then
// "triGrpAgt" "1", else free placement.
int modeTriSauve(const QString& triAgtGrp, const QString& triGrpAgt);
