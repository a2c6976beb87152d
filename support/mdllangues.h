#pragma once
// Language texts and version text. A program loads its language file once
// (LoadLanguageFile), keeps the value, and looks texts up in it by section
// and key (GetUiText).

#include <QString>

// A loaded language file: its path, its text, and an upper-case copy of the
// same length, character for character. The default value holds no file:
// every lookup gives its default.
struct LanguageFile {
    QString path;
    QString text;
    QString upper;

    // The language file whose text is text (read from path by the caller).
    static LanguageFile fromText(const QString& path, const QString& text);
};

// Reads the language file at path; no file there gives empty texts. The
// toolkit's own texts (message-box buttons, print and save dialogs) then
// follow the language of the file (ToolkitTexts::follow).
[[nodiscard]] LanguageFile LoadLanguageFile(const QString& path);

// The empty text when no file exists at path; else the file's first maxLen
// bytes (the whole file when maxLen is 0, negative or beyond its length) in
// the system ANSI code page.
QString ReadFileText(const QString& path, int maxLen);

// text with every character upper-cased on its own, so that positions in the
// copy are positions in text.
QString UpperCopy(const QString& text);

// The value of key in section of a language file held in text and upperText;
// defaultValue on any failure.
QString GetLanguageText(const QString& section, const QString& key, const QString& defaultValue,
                        const QString& text, const QString& upperText);

// 1-based substring; a single space when start < 1 or length < 0.
QString SafeMid(const QString& text, int start, int length);

// False when the system default locale is a Chinese one.
bool IsNonChineseLocale();

// The version text of a program from section "Version" of the program
// folder's "config.ini", else of its "tav.ini"; exeName empty: the running
// program's own file name with ".exe".
QString ReadIniVersion(const QString& exeName = QString());
