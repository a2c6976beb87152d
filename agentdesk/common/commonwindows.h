#pragma once
// The window helpers the agent desktop and the supervisor console share.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QPixmap;
class QSize;
class QWidget;

// Sets the label's caption only when it differs.
void majLabel(QLabel* label, const QString& text);

// Gives target the picture of source when the two differ (compared by the
// picture's identity); nothing otherwise, so that nothing repaints.
void copierImage(QLabel* target, const QLabel* source);
// The same with the picture itself.
void copierImage(QLabel* target, const QPixmap& picture);

// True while the program shows a window: a program whose start-up left none
// open has nothing to run.
bool fenetreAffichee();

// The texts of an export: the overwrite question and the message of a file
// that cannot be written, each with "|" standing for the path, and the
// boxes' title.
struct ExportTexts {
    QString question;
    QString erreur;
    QString titre;
};

// Exports a list to a ";"-separated file: the save dialog ("*.txt",
// fichier) until the user picks a new file or agrees to replace the chosen
// one (No: the dialog again), then the lines, read at that moment, written
// anew. Cancel writes nothing; a file that cannot be written shows the error
// message and leaves an earlier file whole. True when the file was written.
bool exporteListe(QWidget* parent, const QString& fichier, const ExportTexts& textes,
                  const std::function<QList<QStringList>()>& lignes);

// The glyph of a round picture button.
enum class GlypheBouton {
    Exporter, // an arrow down onto a line
    Valider,  // a tick: closes the window
    Chercher, // a magnifying glass
};

// A round picture button's face in its normal or highlighted (survol) look;
// a tick highlights in red, the others in blue.
QPixmap boutonRond(const QSize& size, bool survol, GlypheBouton glyphe);
