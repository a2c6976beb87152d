#pragma once
// The per-user application-data folder and the per-user copies of program files.

#include <QString>

// The user's application-data folder with a trailing separator, or the empty text.
QString GetAppDataFolder();

// path with a separator appended when its last character is not one (an
// empty path gives the separator alone). Paths come back in native form.
QString AddBackslash(const QString& path);

// The per-user copy userBase + subFolder + "/" + fileName of the program
// folder's file, copied on first use (or, with create and no program-folder
// file, written as one blank and a line break). A blank userBase, or any
// failure, gives programDir + fileName.
QString GetUserFilePath(const QString& fileName, const QString& subFolder, const QString& programDir,
                        const QString& userBase, bool create);

// The program folder, without a trailing separator.
QString GetAppFolder();
