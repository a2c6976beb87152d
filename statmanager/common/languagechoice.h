#pragma once
// The manager's language choice, shared by its address dialog and its
// configuration window: the languages offered (the language files of the
// program folder that name themselves), and the switch to the one chosen.
// The windows show the names; the numbers stay here at the same positions.

#include "managersettings.h"

#include <QString>
#include <QStringList>

// The two lists of cmbLangue, in step: position k of numbers is the
// language whose display name is position k of names.
struct LanguageList {
    QStringList names;   // the visible list: each file's [LANG] "lang"
    QStringList numbers; // the hidden list: the language numbers as decimal text
    int selected = -1;   // the position of the current language; -1: none
};

// A language number on at least two digits ("1" gives "01", "12" stays);
// the empty text when language is no number.
QString LanguageDigits(const QString& language);

// The program folder's "ihm_lgNN.txt" and "Sta_HpNN.chm" of a language.
QString LanguageFileOf(const QString& language);
QString HelpFileOf(const QString& language);

// The help file of settings.language, else the one of language 00, and
// helpAvailable as the chosen file exists.
void ChooseHelpFile(ManagerSettings& settings);

// The languages 0 to 99 whose file exists and names the language in its
// first 400 bytes, in ascending number order, with the current language
// selected when it is listed.
LanguageList FillLanguageList(const QString& currentLanguage);

// The number at position selected of the hidden list; 0 when nothing is
// selected.
int SelectedLanguageNumber(const LanguageList& list, int selected);

// Makes number the current language: [CONFIG] "Langue" written to the
// user's settings file, its language file loaded as the program's texts.
// With the fallback and help steps on, a missing file gives language 00
// (the settings file keeps the number written) and the help file follows
// the language.
void SwitchLanguage(ManagerSettings& settings, int number, bool withFallbackAndHelp);

// What OK does with the choice: SwitchLanguage when the chosen number is not
// the language in use; nothing otherwise. True when it switched.
bool ConfirmLanguage(ManagerSettings& settings, int number, bool withFallbackAndHelp);
