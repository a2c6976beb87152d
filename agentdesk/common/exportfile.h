#pragma once
// The ";"-separated text files the journals export: every text followed by
// ";", every line ended by CR LF, in the ANSI code page, written in one piece
// so that an earlier file stays whole when the writing fails.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace ExportFile {

// The file's bytes: one line per list of texts, in order.
QByteArray texte(const QList<QStringList>& lignes);
// Writes bytes to path in one piece; false on a failure, the file at path
// then left as it was.
bool ecritFichier(const QString& path, const QByteArray& bytes);

} // namespace ExportFile
