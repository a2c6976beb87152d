/*
 * Loads the installation's script text and runs it in a JavaScript engine owned by ScriptControl.
 * Reset builds a fresh engine, with a MsgBox global when UI is allowed; AddCode evaluates the
 * text; Run calls a global procedure through a small runner that catches whatever is thrown. Every
 * failure goes through fail, which records an Error and sets the failed flag until the next Reset.
 * lanceScript chains these steps for one call and shows any error in a message box.
 */
#include "popupscript.h"
#include "agentdesk/common/programfiles.h"

#include "mdlmain.h"

#include "platform/ansicodepage.h"
#include "platform/shellfolders.h"
#include "platform/windowspath.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QObject>

namespace {

// What a script reaches of the desktop when it may show a user interface.
class ScriptHost : public QObject {
    Q_OBJECT
public:
    // Keeps only a reference to the desk's boxes, so the MessageBoxes object must outlive the
    // host; the host is a child of the engine and is deleted with it.
    ScriptHost(const MessageBoxes& boxes, QObject* parent)
        : QObject(parent)
        , m_boxes(boxes)
    {
    }
    Q_INVOKABLE int msgBox(const QString& prompt, int style, const QString& title)
    {
        return m_boxes.MsgBox(prompt, style, title);
    }

private:
    const MessageBoxes& m_boxes;
};

QString scriptPath(const QString& name)
{
    return WindowsPath::toNative(ShellFolders::programFolder() + QLatin1Char('\\') + name);
}

// Runs f(args…) and hands back what it threw, wrapped so that a thrown value
// of any kind (not only an Error) is told apart from a result.
const char* const kRunner =
    "(function (f, args) {"
    "  try { f.apply(null, args); return null; }"
    "  catch (e) { return { thrown: e }; }"
    "})";

} // namespace

QString litScript()
{
    // Script.js is tried first; Script.dat is read only when the first is not a file that opens.
    for (const char* name : {"Script.js", "Script.dat"}) {
        QFile f(scriptPath(QLatin1String(name)));
        if (QFileInfo(f).isFile() && f.open(QIODevice::ReadOnly))
            return AnsiCodePage::decode(f.readAll());
    }
    return QString();
}


ScriptControl::ScriptControl(const MessageBoxes& boxes)
    : m_boxes(boxes)
{
}

void ScriptControl::Reset()
{
    // Deleting the old engine also deletes its ScriptHost child, so no code, globals or host
    // survive from an earlier run.
    delete m_engine;
    m_engine = new QJSEngine(QCoreApplication::instance());
    m_engine->installExtensions(QJSEngine::ConsoleExtension);
    if (m_allowUI) {
        auto* host = new ScriptHost(m_boxes, m_engine);
        // The wrapper turns a missing prompt or title into '' and a missing or zero style into 0,
        // so MsgBox('hi') reaches msgBox as ('hi', 0, '').
        const QJSValue wrapper = m_engine->evaluate(QStringLiteral(
            "(function (host) { return function (prompt, style, title) {"
            "  return host.msgBox(String(prompt === undefined ? '' : prompt), Number(style || 0),"
            "                     title === undefined ? '' : String(title)); }; })"));
        m_engine->globalObject().setProperty(QStringLiteral("MsgBox"),
                                             wrapper.call({m_engine->newQObject(host)}));
    }
    m_error = Error();
    m_failed = false;
}

void ScriptControl::fail(const QString& description)
{
    m_failed = true;
    m_error = Error();
    m_error.description = description;
}

void ScriptControl::fail(const QJSValue& thrown)
{
    m_failed = true;
    m_error = Error();
    if (thrown.isObject()) {
        const QJSValue number = thrown.property(QStringLiteral("number"));
        if (number.isNumber())
            m_error.number = static_cast<long>(number.toNumber());
        const QJSValue description = thrown.property(QStringLiteral("description"));
        m_error.description = description.isString() ? description.toString() : thrown.toString();
        const QJSValue line = thrown.property(QStringLiteral("lineNumber"));
        if (line.isNumber())
            m_error.line = line.toInt();
    } else {
        m_error.description = thrown.toString();
    }
}

bool ScriptControl::AddCode(const QString& code)
{
    if (!m_engine)
        Reset();
    QStringList stack;
    const QJSValue result = m_engine->evaluate(code, QStringLiteral("Script"), 1, &stack);
    // A thrown value that is not an Error object still fills stack, so the stack test catches what
    // isError alone misses.
    if (result.isError() || !stack.isEmpty()) {
        fail(result);
        return false;
    }
    return true;
}

bool ScriptControl::Run(const QString& procedure, const QStringList& arguments)
{
    if (!m_engine)
        Reset();
    const QJSValue f = m_engine->globalObject().property(procedure);
    if (f.isUndefined()) {
        fail(QStringLiteral("ReferenceError: ") + procedure + QStringLiteral(" is not defined"));
        return false;
    }
    if (!f.isCallable()) {
        fail(QStringLiteral("TypeError: ") + procedure + QStringLiteral(" is not a function"));
        return false;
    }
    // The arguments go over as a JavaScript array of strings, which the runner spreads with apply,
    // so Main(code, caller) receives them in order.
    QJSValue args = m_engine->newArray(static_cast<uint>(arguments.size()));
    for (int i = 0; i < arguments.size(); ++i)
        args.setProperty(static_cast<quint32>(i), arguments.at(i));
    const QJSValue outcome = m_engine->evaluate(QLatin1String(kRunner)).call({f, args});
    if (outcome.isError()) { // the runner itself failed
        fail(outcome);
        return false;
    }
    // Only the runner's catch returns an object with thrown, so a thrown undefined or null still
    // counts as a failure.
    if (outcome.isObject() && outcome.hasOwnProperty(QStringLiteral("thrown"))) {
        fail(outcome.property(QStringLiteral("thrown")));
        return false;
    }
    return true;
}

void lanceScript(ScriptControl& sc, ProgramFiles& files, const QString& codeClient, const QString& numAppelant)
{
    // UI must be allowed before Reset, because Reset installs MsgBox only when it is.
    sc.setAllowUI(true);
    sc.Reset();
    if (sc.AddCode(litScript()))
        sc.Run(QStringLiteral("Main"), {codeClient, numAppelant});
    if (sc.hasError()) {
        const ScriptControl::Error& e = sc.error();
        sc.boxes().MsgBox(QString::number(e.line) + QLatin1Char('(') + QString::number(e.number) + QLatin1Char(')')
                              + QLatin1Char(' ') + e.description,
                          Msg::vbOKOnly);
    }
    files.logErreur(QStringLiteral("mdlMain.lanceScript"));
}

#include "popupscript.moc"
