#pragma once
// The display settings the settings dialog shows and saves: which agents the
// grid shows (those of chosen groups, or chosen agents), which groups have a
// cell, the automatic connection and the always-on-top choice. Reading them
// from the settings file and saving the user's choices need no window; the
// dialog only binds its boxes to a SettingsChoices value.

#include "console/consoletables.h"
#include "console/gridplacement.h"

#include <QList>
#include <QString>
#include <QStringList>

// The dialog's boxes, one tick per group or agent, index n - 1 for number n.
struct SettingsChoices {
    bool parGroupe = false;      // optParGroupe selected (else optSpecifique)
    QList<bool> parGroupes;      // lstParGroupes
    QList<bool> selectGroupes;   // lstSelectGroupes
    QList<bool> specifique;      // lstSpecifique
    bool autoconnect = false;    // chkAutoconnect
    bool tjsVisible = false;     // chkTjsVisible

    bool operator==(const SettingsChoices&) const = default;
};

// The [SUVELO] keys of the console's settings file.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString lireConfig(const QString& key, const QString& defaut) const = 0;
    virtual void ecritIni(const QString& key, const QString& value) = 0;
};

// What a confirmation changes in the console's other windows.
class SettingsWindows {
public:
    virtual ~SettingsWindows() = default;
    // The main window's hidden always-on-top box.
    virtual bool tjsVisible() const = 0;
    virtual void setTjsVisible(bool checked) = 0;
    // Every open detail window of the grid made topmost or not, keeping its
    // place and size, and brought to the front.
    virtual void fenetresInfoAuPremierPlan(bool topmost) = 0;
};

// Keeps the box and the calls, in order ("tjsVisible 1", "fenetresInfo 0").
class StandInSettingsWindows : public SettingsWindows {
public:
    bool box = false;
    QStringList calls;

    bool tjsVisible() const override { return box; }
    void setTjsVisible(bool checked) override
    {
        box = checked;
        calls << QStringLiteral("tjsVisible %1").arg(int(checked));
    }
    void fenetresInfoAuPremierPlan(bool topmost) override
    {
        calls << QStringLiteral("fenetresInfo %1").arg(int(topmost));
    }
};

class DisplaySettings {
public:
    // grille: the grid as the main window shows it; the confirmation marks
    // in it the cells it gives out. placement reads saved cells and empty
    // cells of that grid.
    DisplaySettings(SettingsStore& store, SettingsWindows& windows, const ConsoleTables& tables, Grille& grille,
                    const GridPlacement& placement)
        : m_store(store), m_windows(windows), m_tables(tables), m_grille(grille), m_placement(placement)
    {
    }

    // The boxes as the dialog opens: every group and agent of the tables,
    // ticked from the saved settings; the automatic connection read as the
    // connection window reads it.
    SettingsChoices lire() const;

    // Saves the choices, in this order: "optAgents", "agents", "groupes",
    // "agentsParGroupe", "autoconnect", "ontop"; then the detail windows and
    // the main window's box. Nothing is checked: every combination is saved.
    void confirmer(const SettingsChoices& choices);

    // The mark of a cell given out during a confirmation: neither empty nor
    // an agent's or a group's number. The rebuild that follows the dialog
    // empties it.
    static constexpr qint32 kCelluleDonnee = -1;

private:
    // The position string of the ticked ids: each keeps its valid saved cell
    // unless that was given out already, else takes the first empty cell not
    // given out; left out when none is left.
    QString positions(const QList<bool>& coches, const QString& anciennes, QList<PositionCellule>& donnees);

    SettingsStore& m_store;
    SettingsWindows& m_windows;
    const ConsoleTables& m_tables;
    Grille& m_grille;
    const GridPlacement& m_placement;
};
