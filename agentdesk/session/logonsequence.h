#pragma once
// The log-on sequence: what the log-on window's picture runs. It turns the
// window's choices into a working session: checks the extension, asks before
// moving an agent or taking an extension another agent holds, connects the
// agent link with the agent's extension, logs off whoever must go, reads the
// agent's profile, logs the agent on, loads the reference tables, saves the
// choices in "tav.ini", applies the language and the help file, writes the
// parameter record back, reads the engine version, opens the switch's
// web-services session and opens the main bar, or for the administrator
// entry the administrator window. It needs no display: the log-on window
// (frmConnexion) gives its choices and takes the outcome through LogonView.

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Desk;

// The major version of an engine version text ("800.49" gives 800): its
// part before the first ".", as a whole number; 0 when that part is missing
// or is not a number.
int versionMajeure(const QString& versionMoteur);

// The log-on window's choices when its picture is clicked.
struct LogonChoices {
    QString poste;           // the extension typed (txtPoste), as typed
    QString serveur;         // the server typed (txtServeur)
    QString numAgentSelect;  // the entry ready to log on ("ADMIN", an agent number, "" for none)
    QString posteSelect;     // the selected entry's extension as the list shows it
    bool entreeChoisie = false;     // an entry of the list is the current one
    bool connexionVisible = false;  // the log-on picture is shown
    std::optional<int> langue;      // the language of the chosen line, none when no line
    bool autoConnexionVue = false;  // the automatic-connection box was seen (window and box shown)
    bool autoConnexion = false;     // and it is checked
    // The agents of the list: name, extension and identifier.
    struct Agent {
        QString nom;
        QString poste;
        qint32 id = 0;
    };
    QList<Agent> agents;
};

// What the sequence asks of the window that runs it.
class LogonView {
public:
    virtual ~LogonView() = default;
    virtual LogonChoices choices() const = 0;
    // The current entry's record is read again with the extension now typed.
    virtual void reselect() = 0;
    virtual void showInfo(const QString& text) = 0;
    // The typed password leaves its box.
    virtual void clearPassword() = 0;
    // The extension box shows text (trimmed by the sequence).
    virtual void setPoste(const QString& text) = 0;
    virtual void focusPoste() = 0;
    // The window is shown when it was hidden (a direct log-on).
    virtual void showWhenHidden() = 0;
    // The log-on picture and its caption accept clicks, or not.
    virtual void setLogonEnabled(bool enabled) = 0;
    virtual void closeWindow() = 0;
};

class LogonSequence {
public:
    LogonSequence(Desk& desk, LogonView& view);

    // Runs the sequence to its end; the window may be closed when it returns.
    void run();

private:
    // The window stays (or becomes) visible and the next start shows it.
    void fallback();
    void ecritSaisiePoste(const QString& valeur);

    Desk& m_desk;
    LogonView& m_view;
};
