#pragma once
// What the scheduler reads at start-up from the statistics programs'
// per-user "config.ini" and its program folder.

#include <QString>

// One value of the per-user "config.ini" configFile (schedulerConfigPath);
// the default when the key is missing or empty.
QString LitFileInit(const QString& configFile, const QString& section, const QString& key,
                    const QString& defaultValue);

// The per-user "config.ini": the program folder's copy in the user's
// "Q.R.N/STAT" folder, made on first use.
QString schedulerConfigPath();

// [HORLANE] "Kill" shows the button Bt_Kill only when it is exactly "1".
bool killButtonShown(const QString& kill);

// The language file of a [CONFIG] "Langue" value: the program folder's
// "ihm_lg" file numbered with that value on at least two digits ("3" gives
// ihm_lg03.txt, "12" ihm_lg12.txt), else its "ihm_lg00.txt".
QString languageFileOf(const QString& langue);
