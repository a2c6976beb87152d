#pragma once
// The toolkit's own texts (the buttons of the message boxes, the print and
// save dialogs, the context menus of the text boxes) in the language of the
// program: the system's translations of the toolkit, installed once on the
// application for the language the program runs in.

#include <QLocale>

namespace ToolkitTexts {

// The language of a Windows locale identifier (its primary language), for the
// languages the suite knows; QLocale::AnyLanguage otherwise.
QLocale::Language languageOfLocaleId(int lcid);

// Makes the toolkit speak language: loads the system's translations of the
// toolkit for it and installs them on the application, replacing those of
// another language. A second call with the same language does nothing.
// English, the toolkit's own language, and a language it has no translation
// for leave it in English. Returns true when the toolkit's texts are in
// language. Without an application object nothing is installed.
bool follow(QLocale::Language language);

// The language whose translations are installed, QLocale::English when none.
QLocale::Language current();

} // namespace ToolkitTexts
