#pragma once
// One customer of the local table "client" as the record tab of the customer
// window edits it: thirteen text fields, the creation date and the contract
// end date. Plain routines on a database connection, so that the window only
// binds its boxes to them.

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class QSqlDatabase;

namespace CustomerRecord {

constexpr int kChamps = 13;

// One record box: its column, its label's language key (section "TAV_8"),
// its maximum length (0: none) and whether the keyboard types digits only.
struct Champ {
    const char* colonne;
    const char* libelle;
    int longueur;
    bool chiffres;
};
extern const std::array<Champ, kChamps> kTable;

// The boxes that the window dials and mails.
constexpr int kTel = 6;
constexpr int kGsm = 7;
constexpr int kEmail = 8;
constexpr int kCode = 9;
constexpr int kTel2 = 12;

using Textes = std::array<QString, kChamps>;

struct Fiche {
    Textes textes;        // NULL read as an empty text
    QDate creation;       // cl_date, invalid when none
    bool finNulle = true; // cl_datefin is NULL
    bool finInconnue = false; // cl_datefin holds the placeholder "__/__/__"
    QDate fin;            // cl_datefin when it is a date
};

enum class Resultat { Fait, Introuvable, Echec };

// Reads the customer whose cl_cle is cle.
Resultat lit(const QSqlDatabase& db, qint64 cle, Fiche& fiche);

// The code check before a save: false when the code is held by another
// customer. code is the box's text as the save stores it (trimmed of
// spaces); an empty box (before trimming) is not checked. cle 0 is a new
// record: any customer holding the code refuses it; a stored record looks at
// the first customer found only.
bool codeLibre(const QSqlDatabase& db, const QString& boxText, qint64 cle, bool* echec = nullptr);

// A text without its leading and trailing spaces (other white space stays).
QString sansEspaces(const QString& text);

// Updates customer cle (cl_date untouched) or, for cle 0, inserts a new one
// created today. fin: the end date, none for NULL. Every value bound.
bool enregistre(const QSqlDatabase& db, qint64 cle, const Textes& textes, const std::optional<QDate>& fin);

// Deletes customer cle.
bool supprime(const QSqlDatabase& db, qint64 cle);

// The numbers a record dials, in the order phone, home phone, mobile: the
// trimmed texts that are not blank.
QStringList numeros(const Textes& textes);

} // namespace CustomerRecord
