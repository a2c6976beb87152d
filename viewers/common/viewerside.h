#pragma once
// What every statistics viewer does with the manager that started it: read
// the viewer command line at start-up, and close through the handshake.

#include "support/mdlftp.h"
#include "support/mdllangues.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

class QCloseEvent;
class QWidget;

namespace ViewerSide {

// The 18 keys of the viewer command line, in the order the viewers read them.
enum Key {
    LANG, TITREF, GTV, FADDR, FPORT, FPASSIVE, HADDR, HPORT, PADDR, PPORT,
    PLOGIN, PPASS, TEMP, HTTP, HADDR_FTP, HPORT_FTP, USER, PASS, KeyCount
};
QString keyName(Key key);

// Each key's value in text: for every key in order, the first "/" + key +
// ":" (exact case, wherever it stands) and the text after it up to the first
// " /" from that "/" on, text being the arguments joined with blanks and
// followed by " /". A key not found keeps "0" (LANG) or the empty text.
QStringList parseSwitches(const QStringList& arguments);

struct StartValues {
    QString language;   // LANG, "0" when absent
    QString windowTag;  // TITREF
    QString dataFolder; // GTV: local mode on this folder when not empty
    QString tempFolder; // TEMP
};

// Reads the command line into transfer and the values returned: the FTP
// host, port and passive flag always; the HTTP switch, host and port, the
// proxy's address, port, user and password, the gateway's address and port,
// the HTTP user and password only when not empty; HTTP mode only for an HTTP
// switch of exactly "1"; last, a non-empty GTV empties the FTP host and turns
// HTTP mode off. The passwords come from the environment the manager set
// when their items are empty.
StartValues readCommandLine(const QStringList& arguments, TransferSettingsType& transfer,
                            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// What every viewer's start-up reads first: the user's copy of the settings
// file "config.ini" (made on first use) into transfer.configFile, the FTP
// account it names ([NET] "Server_user", and "Server_pass" or the account's
// default password), then the command line as readCommandLine reads it.
StartValues readSettingsAndCommandLine(const QStringList& arguments, StatTransfer& transfer,
                                       const QProcessEnvironment& environment
                                       = QProcessEnvironment::systemEnvironment());

// The language files a viewer's start-up chooses from its LANG value: a
// whole number (blanks around it allowed) names the program folder's
// "ihm_lg" & the number on at least two digits & ".txt"; when that file is
// missing, or the value is no number (empty, a word), language 0 and
// "ihm_lg00.txt". The help file is "Sta_Hp" & the number in use & ".chm",
// else "Sta_Hp00.chm" whether or not it exists. Every viewer chooses alike.
struct LanguageChoice {
    int number = 0;
    QString languageFile;
    QString helpFile;
};
LanguageChoice chooseLanguage(const QString& language);

// What a viewer's start-up reads before its splash, in its order.
struct ProgramStart {
    QString configFile; // the per-user "config.ini"
    StartValues start;
    int language = 0;
    QString languageFile;
    QString helpFile;
    LanguageFile texts;
};

// The per-user settings file, created when missing, and the FTP account it
// gives (the gateway's password when its own is empty) into transfer; the
// command line (readCommandLine); the language file of the LANG number, else
// number 0 and its file, loaded; the help file of that number, else "00".
ProgramStart startProgram(const QStringList& arguments, StatTransfer& transfer,
                          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// The day-file sources of the viewers that read ".sta" files.
//
// On the statistics server: the server reached (else ConnectOrEnd's message
// and EndProgram, and false), then the work folder tempFolder (or the user's
// own "Q.R.N/Temp" when empty) & "/" & the server's identity & "/bin" with its
// "trace" folder and each of traceFolders in it, created when missing; their
// "trace" folder returned in trace.
bool makeServerWorkFolders(StatTransfer& transfer, const QString& tempFolder, const QStringList& traceFolders,
                           QString& trace);
// The server's ".sta" days of "acd_stat/", once a day, oldest first.
QStringList listServerStatDays(StatTransfer& transfer);
// A local day-file folder of the data folder: "trace/" & name with each part
// found whatever its case, as the manager finds it when it offers the viewer
// ("TRACE/Appel" for "trace/appel"); the path as written when none exists.
QString localTraceFolder(const QString& dataFolder, const QString& name);
// A local "trace/acd_stat" folder that is missing, or holds no "*.sta*" file,
// is reported ("NO DIRECTORY", or [Stat] "fichier" titled with the pattern)
// and ends the program (EndProgram): false then.
bool checkLocalStatFolder(const QString& statFolder, const LanguageFile& texts, StatTransfer& transfer);

// True while the process that started this one still runs.
bool parentProcessAlive();

// A viewer started with a tag (by the manager) that outlives its manager
// closes its main window, as the user would, checking every pollMs for as
// long as window lives: the window saves its settings and the program ends
// without the wait. Nothing is watched when tag is empty (a viewer started by
// hand).
void endWithManager(QWidget* window, const QString& tag,
                    const std::function<bool()>& managerAlive = parentProcessAlive, int pollMs = 500);

// How the close's wait turns: the lines, calls and groups viewers pump
// without a pause, the agents viewer pauses 50 ms after each turn.
enum class WaitTurn { NoPause, Pause50ms };

// The close's wait, once the viewer has saved its settings and cancelled the
// close: window hidden and captioned with tag, listening under tag, pumping
// until its caption changes (the manager's "END", or any text it sends
// becomes the caption). Returns at once when tag is empty or it cannot
// listen, and also when managerAlive turns false.
void waitForManager(QWidget* window, const QString& tag, WaitTurn turn,
                    const std::function<bool()>& managerAlive = parentProcessAlive);

// A viewer's whole close, from its close event: save(), then the wait above,
// then iconWindow and window (both made with new) unloaded and the program
// ended.
void closeViewer(QWidget* window, QWidget* iconWindow, const QString& tag, WaitTurn turn,
                 const std::function<void()>& save);

// Where a viewer's close stands against its Apply and OK loads. A load lets
// events run (the fetches, the progress window), so a close can come in the
// middle of it: that close waits for the load to end, then goes on as any
// close does. A close that comes while one is under way is ignored.
class CloseAfterLoad {
public:
    // Runs load marked as running; then, when a close came meanwhile,
    // closes window again.
    void runLoad(QWidget* window, const std::function<void()>& load);
    bool loading() const { return m_loading; }
    // The close event's question (the event itself ignored): true when the
    // close is to go on now, false when it waits for the load or another
    // close is under way.
    bool closeNow();
    // A viewer window's close event, ignored: when the close is to go on now,
    // before runs (when given), then closeViewer.
    void close(QCloseEvent* event, QWidget* window, QWidget* iconWindow, const QString& tag, WaitTurn turn,
               const std::function<void()>& save, const std::function<void()>& before = {});

private:
    bool m_loading = false;
    bool m_closeAsked = false;
    bool m_closing = false;
};

} // namespace ViewerSide
