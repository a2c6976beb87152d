#include "toolgroupelayout.h"

namespace ToolGroupe {

namespace {

constexpr int kEcartLignes = 50;   // between two pictures of a column
constexpr int kCroissance = 580;   // the window's height for each row of the first column
constexpr int kPasColonne = 1600;  // from one column's pictures to the next
constexpr int kCroissanceColonne = 1500;
constexpr int kNomDroite = 105;    // the name's left, past the picture
constexpr int kNomBas = 120;
constexpr int kCaseGauche = -85;
constexpr int kCaseBas = 145;
constexpr int kDecalagePointeur = 100;
constexpr int kTwipsParPixel = 15;

} // namespace

Disposition disposition(int nbAgents)
{
    Disposition d;
    int largeur = kLargeur;
    int hauteur = kHauteur;
    int gauche = kPremiereGauche;
    int haut = kPremierHaut;
    int ligne = 1;
    int colonne = 1;
    bool nouvelleColonne = false;
    for (int k = 0; k < nbAgents; ++k) {
        d.lignes << Ligne{QPoint(gauche, haut), QPoint(gauche + kImage + kNomDroite, haut + kNomBas),
                          QPoint(gauche + kCaseGauche, haut + kCaseBas)};
        if (ligne < kLignesParColonne) {
            haut += kImage + kEcartLignes;
            ++ligne;
            if (colonne == 1)
                hauteur += kCroissance;
            continue;
        }
        if (colonne == kColonnesMax)
            break;
        gauche += kPasColonne;
        largeur += kCroissanceColonne;
        ligne = 1;
        haut = kPremierHaut;
        ++colonne;
        nouvelleColonne = true;
    }
    if (!nouvelleColonne)
        hauteur -= kCroissance;
    d.fenetre = QSize(largeur, hauteur);
    return d;
}

QPoint position(QPoint pointeur, QSize fenetre, QSize ecran)
{
    const int largeurEcran = ecran.width() * kTwipsParPixel;
    const int hauteurEcran = ecran.height() * kTwipsParPixel;
    int gauche = pointeur.x() * kTwipsParPixel + kDecalagePointeur;
    if (gauche + fenetre.width() > largeurEcran)
        gauche = largeurEcran - fenetre.width();
    int haut = pointeur.y() * kTwipsParPixel + kDecalagePointeur;
    if (haut + fenetre.height() > hauteurEcran)
        haut = hauteurEcran - fenetre.height();
    return QPoint(gauche, haut);
}

} // namespace ToolGroupe
