#pragma once
// The helper routines the agent desktop and the supervisor console share that
// need no window and no file of their own.

#include <QDate>
#include <QLocale>
#include <QString>

// $APPDATA with a trailing separator; when APPDATA is not set, the per-user
// application-data folder of the platform (the XDG data home). "" on an error.
QString GetAppDataFolderEnv();

// "hh:mm:ss", hours on two digits or more.
QString formatDuree(qint64 seconds);

// True when the file can be opened for reading.
bool fichierExiste(const QString& path);

// The system's short date text. Its long time text, which never carries a
// time-zone part, is longTimeText of support/timetexts.h.
QString shortDateText(const QDate& date, const QLocale& locale = QLocale::system());

// A number on at least two digits, the sign in front ("-05").
QString twoDigits(qint64 n);

// The value of the command-line switch "/" + key + ":" in commandLine, which
// the caller has ended with " /": the text after the ":" up to the next " /".
// The key matches case-sensitively and its first occurrence wins; fallback
// when it is absent.
QString valeurSwitch(const QString& commandLine, const QString& key, const QString& fallback);
