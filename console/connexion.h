#pragma once
// The connection window's logic, apart from its widgets: the language list
// from the program folder's language files, the reading of the automatic
// connection setting, the help file of a language, and the connect button's
// steps (cmdConnexion_Click) over what the window shows.

#include <QString>
#include <QStringList>

#include <functional>

class Suvelo;

// The languages offered: the names in the order of the files, their
// two-digit numbers, and the entry to select (-1 when the list is empty).
struct LanguageList {
    QStringList noms;
    QStringList numeros;
    int selection = -1;
    bool operator==(const LanguageList&) const = default;
};

// The files prefix + "??.txt" of folder in name order whose two digits form
// a whole number and whose first 400 characters name a language (key lang
// of section LANG); the entry of language numLangue selected, else the
// first one.
LanguageList listeLangues(const QString& folder, const QString& prefix, int numLangue);

// The automatic connection is on exactly when the setting reads as the
// whole number 1 ("1", "01", " 1"); every other value, and none, is off.
bool autoConnectActif(const QString& value);

// The help file of language n in folder: "Svl_Hp" + n on two digits +
// ".chm", or "Svl_Hp00.chm" when that one is missing.
QString fichierAide(const QString& folder, int n);

// What the connect button's steps read from the connection window and do to it.
class ConnexionView {
public:
    virtual ~ConnexionView() = default;
    virtual QString texteServeur() const = 0;
    // The language number of the selected entry; -1 when nothing is selected.
    virtual int langueChoisie() const = 0;
    virtual bool autoConnectCoche() const = 0;
    // False while the splash runs the window hidden.
    virtual bool estVisible() const = 0;
    // The connect button and the window, on or off.
    virtual void activer(bool on) = 0;
    // Unloads the window.
    virtual void decharger() = 0;
};

class Connexion {
public:
    explicit Connexion(Suvelo& console) : m_console(console) {}

    // The connect button's steps: the connection test with the server box's
    // text; on success the settings, the language, the help file, the
    // tables, the main window, and the window unloaded. True on success.
    bool cmdConnexion_Click(ConnexionView& view);

    // For a hidden window (the splash's automatic connection): what the
    // splash shows after a failure (the failure's text), and its end after a
    // success.
    std::function<void(const QString&)> echecCache;
    std::function<void()> succesCache;

private:
    Suvelo& m_console;
};
