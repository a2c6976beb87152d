#pragma once
// The sqlite3 command's own run time ("Run Time: real") of one statement on a
// database file, its "?" values set as parameters, in milliseconds; -1 when
// the command fails.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QVariantList>

inline double sqliteRunTime(const QString& file, const QString& statement, const QVariantList& values)
{
    QString script = QStringLiteral(".timer on\n");
    for (int i = 0; i < values.size(); ++i) {
        QString v = values.at(i).toString();
        v.replace(QLatin1Char('\''), QStringLiteral("''"));
        script += QStringLiteral(".parameter set ?%1 '%2'\n").arg(i + 1).arg(v);
    }
    script += statement + QStringLiteral(";\n");
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {file});
    sqlite.write(script.toUtf8());
    sqlite.closeWriteChannel();
    if (!sqlite.waitForFinished(600000))
        return -1;
    const QString out = QString::fromUtf8(sqlite.readAllStandardOutput());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Run Time: real ([0-9.]+)")).match(out);
    return m.hasMatch() ? m.captured(1).toDouble() * 1000 : -1;
}
