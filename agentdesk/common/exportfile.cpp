#include "exportfile.h"

#include "platform/ansicodepage.h"

#include <QSaveFile>

namespace ExportFile {

QByteArray texte(const QList<QStringList>& lignes)
{
    const QString separateur = QStringLiteral(";");
    const QString finLigne = QStringLiteral("\r\n");
    QString texte;
    for (const QStringList& ligne : lignes) {
        for (const QString& t : ligne)
            texte += t + separateur;
        texte += finLigne;
    }
    return AnsiCodePage::encode(texte);
}

bool ecritFichier(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk) shows in write's count:
    // a buffered one can reach the disk only in part without an error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace ExportFile
