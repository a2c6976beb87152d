#pragma once
// The record pop-up by script: the installation's script file beside the
// program ("Script.js", else "Script.dat", in the ANSI code page) defines
// Main(code, caller); lanceScript runs it for the current call. The script
// runs in the JavaScript engine; it may show message boxes with MsgBox(prompt,
// style, title), which go through the desk's message boxes. Errors are
// shown in one box: line, "(", number, ")", " " and description.

#include "agentdesk/session/deskhooks.h"

#include <QString>

#include <QPointer>
#include <QJSEngine>

class QJSValue;

// The script text; "" when neither file exists.
QString litScript();

class ScriptControl;
struct ProgramFiles;

// Runs the script's Main with the customer code and the caller's number on
// the script control; errors go to the program's debug log.
void lanceScript(ScriptControl& sc, ProgramFiles& files, const QString& codeClient, const QString& numAppelant);

// The script control: one for each desk, reset (code and state dropped)
// before each run.
class ScriptControl {
public:
    // boxes: the desk's message boxes, which the script and its errors show.
    explicit ScriptControl(const MessageBoxes& boxes);

    const MessageBoxes& boxes() const { return m_boxes; }

    // The script may show message boxes.
    void setAllowUI(bool allow) { m_allowUI = allow; }
    // Drops the code and the state of the previous run.
    void Reset();
    // Adds code; false (the error kept) when it does not load.
    bool AddCode(const QString& code);
    // Runs a procedure of the code with text arguments; false (the error
    // kept) when it is missing or fails.
    bool Run(const QString& procedure, const QStringList& arguments);

    // The last error: its number (0 when the script gave none), its
    // description and its line (0 when unknown).
    struct Error {
        long number = 0;
        QString description;
        int line = 0;
    };
    const Error& error() const { return m_error; }
    bool hasError() const { return m_failed; }

private:
    void fail(const QJSValue& thrown);
    void fail(const QString& description);

    const MessageBoxes& m_boxes;
    bool m_allowUI = false;
    // Belongs to the application, so that it goes before the application does.
    QPointer<QJSEngine> m_engine;
    Error m_error;
    bool m_failed = false;
};
