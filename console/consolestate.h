#pragma once
// The supervisor console's state: the flags, counts and texts every part of
// the console shares, each with the routine that writes it. One value of it
// lives in the console's application object; nothing keeps it at namespace
// scope.

#include <QRect>
#include <QString>
#include <QStringList>

struct ConsoleState {
    // Switches of the command line ("/PROJET:1", "/TRACE:1").
    bool boolProjet = false;
    bool boolTrace = false;

    // The grid's size, from the screen's.
    int nbLignes = 0;
    int nbColonnes = 0;

    // The screen's area left free by the taskbar: its bottom edge stands for
    // the taskbar's top, where the tray miniature sits.
    QRect hWndBarreTaches;

    // Display flags read at start-up.
    bool boolGraphique = false;
    bool boolModifAgtGrp = true;

    // Connection and refresh state.
    QString serveurACD;
    bool boolConnecte = false;
    bool boolConnexionOK = false;
    bool boolJournal = false;
    bool boolMajEnCours = false;
    // The engine version of the last connection test, split at ".".
    QStringList tabVersion;
    // The help file of the language chosen at connection.
    QString fichierAide;

    // Highest row and column holding a cell after the last redraw.
    int derniereLigne = 0;
    int derniereColonne = 0;

    // The texts of the agent state pictures (1..15) and of the group state
    // codes (1..7), at their numbers; filled by the main window's load.
    QStringList libEtatAgent;
    QStringList libEtatGroupe;

    // A modal console dialog is open.
    bool boolFenetreModale = false;
    // The main window was maximised at its last resize.
    bool boolMaximise = false;
    // The list of a group's agents is shown.
    bool boolToolGroupe = false;
};
