#include "commonwindows.h"

#include "exportfile.h"
#include "mdlcommun.h"

#include "platform/messagebox.h"
#include "platform/savedialog.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

void majLabel(QLabel* label, const QString& text)
{
    if (label && label->text() != text)
        label->setText(text);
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
        const QString question = QString(textes.question).replace(QLatin1Char('|'), chemin);
        if (MsgBox(question, Msg::vbYesNo | Msg::vbQuestion, textes.titre) == Msg::vbYes)
            break;
    }
    if (ExportFile::ecritFichier(chemin, ExportFile::texte(lignes())))
        return true;
    MsgBox(QString(textes.erreur).replace(QLatin1Char('|'), chemin), Msg::vbExclamation, textes.titre);
    return false;
}
