/*
 * Helpers shared by the agent desktop and supervisor console: label updates that skip equal values
 * so nothing repaints, a check for any visible top-level window, the save-and-write loop of a list
 * export, and the painted faces of round buttons.
 */
#include "commonwindows.h"

#include "exportfile.h"
#include "mdlcommun.h"

#include "platform/messagebox.h"
#include "platform/savedialog.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

void majLabel(QLabel* label, const QString& text)
{
    if (label && label->text() != text)
        label->setText(text);
}

void copierImage(QLabel* target, const QLabel* source)
{
    if (source)
        copierImage(target, source->pixmap());
}

void copierImage(QLabel* target, const QPixmap& picture)
{
    // Pixmaps are compared by cacheKey, which copies of one picture share, so the same picture is
    // never set again.
    if (!target || target->pixmap().cacheKey() == picture.cacheKey())
        return;
    target->setPixmap(picture);
}

bool fenetreAffichee()
{
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            return true;
    }
    return false;
}

bool exporteListe(QWidget* parent, const QString& fichier, const ExportTexts& textes,
                  const std::function<QList<QStringList>()>& lignes)
{
    QString chemin;
    for (;;) {
        chemin = SaveDialog::show(parent, {QStringLiteral("*.txt"), fichier});
        if (chemin.isEmpty())
            return false;
        if (!fichierExiste(chemin))
            break;
        // Each "|" becomes the chosen path: "Replace |?" with report.txt reads "Replace
        // report.txt?".
        const QString question = QString(textes.question).replace(QLatin1Char('|'), chemin);
        if (MsgBox(question, Msg::vbYesNo | Msg::vbQuestion, textes.titre) == Msg::vbYes)
            break;
    }
    // The lines are fetched only now, after the path is settled, so they hold the list as it is at
    // writing.
    if (ExportFile::ecritFichier(chemin, ExportFile::texte(lignes())))
        return true;
    MsgBox(QString(textes.erreur).replace(QLatin1Char('|'), chemin), Msg::vbExclamation, textes.titre);
    return false;
}

QPixmap boutonRond(const QSize& size, bool survol, GlypheBouton glyphe)
{
    QPixmap pix(size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1.5, 1.5, -1.5, -1.5);
    // The tick is the one glyph that highlights red; at rest every face is the same slate blue,
    // outlined darker.
    const bool fermer = glyphe == GlypheBouton::Valider;
    const QColor face = survol ? (fermer ? QColor(0xd9, 0x4b, 0x3f) : QColor(0x3f, 0x7f, 0xc8)) : QColor(0x5d, 0x72, 0x8e);
    p.setPen(QPen(face.darker(140), 1));
    p.setBrush(face);
    p.drawEllipse(r);
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF m = r.center();
    // The glyph unit: a 24-pixel button leaves a 21-pixel inner circle, so u is about 4.7.
    const double u = r.width() / 4.5;
    switch (glyphe) {
    case GlypheBouton::Valider:
        p.drawLine(m + QPointF(-u * 0.8, 0), m + QPointF(-u * 0.2, u * 0.7));
        p.drawLine(m + QPointF(-u * 0.2, u * 0.7), m + QPointF(u, -u * 0.7));
        break;
    case GlypheBouton::Exporter:
        p.drawLine(m + QPointF(0, -u), m + QPointF(0, u * 0.6));
        p.drawLine(m + QPointF(-u * 0.6, 0), m + QPointF(0, u * 0.6));
        p.drawLine(m + QPointF(u * 0.6, 0), m + QPointF(0, u * 0.6));
        p.drawLine(m + QPointF(-u, u), m + QPointF(u, u));
        break;
    case GlypheBouton::Chercher:
        p.drawEllipse(m + QPointF(-u * 0.3, -u * 0.3), u * 0.8, u * 0.8);
        p.drawLine(m + QPointF(u * 0.3, u * 0.3), m + QPointF(u * 1.1, u * 1.1));
        break;
    }
    return pix;
}
