/*
 * Turns a viewer's arguments into start values and transfer settings, picks its language and help
 * files, prepares the folders its day files come from, and runs its close against the manager.
 * readSettingsAndCommandLine resets the transfer settings and reads the per-user config, then
 * calls readCommandLine, which builds on parseSwitches; startProgram adds the language choice
 * after both. A close goes from CloseAfterLoad::close to closeViewer, then to waitForManager.
 * CloseAfterLoad's three flags are the state that a running load and close events share. The
 * parent id taken at static initialisation is what parentProcessAlive, and so the default manager
 * checks, compare with.
 */
#include "viewerside.h"

#include "platform/caselesspath.h"
#include "platform/messagebox.h"
#include "platform/messageloop.h"
#include "platform/viewerhandshake.h"
#include "statmanager/common/languagechoice.h"
#include "statmanager/common/managerswitches.h"

#include "support/listcontrol.h"
#include "support/mdlgetrep.h"
#include "support/passerelle.h"
#include "support/procedur.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace ViewerSide {

namespace {

// Appended to the joined arguments so the last switch ends in the same " /" as the others, e.g.
// "/LANG:2" becomes "/LANG:2 /".
const QString kEnd = QStringLiteral(" /");

// The parent at start: a viewer whose manager ends is handed to another one.
const pid_t g_startParent = ::getppid();

} // namespace

// Maps a Key to its switch word by index, so names must follow the enum's order, and key must be
// below KeyCount.
QString keyName(Key key)
{
    static const char* const names[KeyCount] = {"LANG", "TITREF", "GTV", "FADDR", "FPORT", "FPASSIVE",
                                                "HADDR", "HPORT", "PADDR", "PPORT", "PLOGIN", "PPASS",
                                                "TEMP", "HTTP", "HADDR_FTP", "HPORT_FTP", "USER", "PASS"};
    return QString::fromLatin1(names[key]);
}

QStringList parseSwitches(const QStringList& arguments)
{
    const QString text = arguments.join(QLatin1Char(' ')) + kEnd;
    // One empty slot per key, indexed by Key.
    QStringList values(KeyCount);
    // LANG alone has a default, so chooseLanguage always receives some text.
    values[LANG] = QStringLiteral("0");
    for (int k = 0; k < KeyCount; ++k) {
        const QString value = SwitchValue(text, keyName(Key(k)));
        // Only a null SwitchValue leaves the slot's default; a non-null value replaces it, even an
        // empty one.
        if (!value.isNull())
            values[k] = value;
    }
    return values;
}

StartValues readCommandLine(const QStringList& arguments, TransferSettingsType& transfer,
                            const QProcessEnvironment& environment)
{
    // The passwords come from the environment only when the command line left them empty, e.g.
    // with no "/PASS:" switch.
    QStringList v = parseSwitches(arguments);
    if (v[PASS].isEmpty())
        v[PASS] = environment.value(QString::fromLatin1(ViewerHandshake::kHttpPasswordVariable));
    if (v[PPASS].isEmpty())
        v[PPASS] = environment.value(QString::fromLatin1(ViewerHandshake::kProxyPasswordVariable));

    StartValues start;
    start.language = v[LANG];
    start.windowTag = v[TITREF];
    // The FTP items are written even when empty, unlike the items kept below, so a missing FADDR
    // clears any host the settings held.
    transfer.ftpHost = v[FADDR];
    transfer.ftpPort = v[FPORT];
    transfer.passiveMode = v[FPASSIVE];
    start.tempFolder = v[TEMP];
    // keep leaves the field's current value when the switch's text is empty.
    const auto keep = [&v](Key key, QString& field) {
        if (!v[key].isEmpty())
            field = v[key];
    };
    keep(HTTP, transfer.httpSwitch);
    keep(HADDR, transfer.httpHost);
    keep(HPORT, transfer.httpPort);
    keep(PADDR, transfer.proxyAddress);
    keep(PPORT, transfer.proxyPort);
    keep(PLOGIN, transfer.proxyUser);
    keep(PPASS, transfer.proxyPassword);
    keep(HADDR_FTP, transfer.gatewayAddress);
    keep(HPORT_FTP, transfer.gatewayPort);
    keep(USER, transfer.httpUser);
    keep(PASS, transfer.httpPassword);
    // Only the exact text "1" turns HTTP on; "01" or "true" leave it off.
    transfer.httpMode = v[HTTP] == QLatin1String("1");
    // Done last, so local mode wins over an FTP host or an HTTP switch given on the same line.
    if (!v[GTV].isEmpty()) {
        start.dataFolder = v[GTV];
        transfer.ftpHost.clear();
        transfer.httpMode = false;
    }
    return start;
}

LanguageChoice chooseLanguage(const QString& language)
{
    LanguageChoice choice;
    // The number is taken only when its language file exists; otherwise choice keeps 0, and the
    // file of 0 is used without a check. For example, LANG "7" with no file for 7 gives number 0.
    const QString digits = LanguageDigits(language);
    if (!digits.isEmpty() && QFileInfo(LanguageFileOf(digits)).isFile())
        choice.number = digits.toInt();
    const QString number = QString::number(choice.number);
    choice.languageFile = LanguageFileOf(number);
    choice.helpFile = HelpFileOf(number);
    // Help falls back to the "0" file on its own, so a language can have its own texts but the
    // default help.
    if (!QFileInfo(choice.helpFile).isFile())
        choice.helpFile = HelpFileOf(QStringLiteral("0"));
    return choice;
}

ProgramStart startProgram(const QStringList& arguments, StatTransfer& transfer, const QProcessEnvironment& environment)
{
    ProgramStart p;
    // Settings and command line come first, since the language choice depends on their LANG value.
    p.start = readSettingsAndCommandLine(arguments, transfer, environment);
    p.configFile = transfer.configFile;

    const LanguageChoice language = chooseLanguage(p.start.language);
    p.language = language.number;
    p.languageFile = language.languageFile;
    p.texts = LoadLanguageFile(p.languageFile);
    p.helpFile = language.helpFile;
    return p;
}

bool makeServerWorkFolders(StatTransfer& transfer, const QString& tempFolder, const QStringList& traceFolders,
                           QString& trace)
{
    // ConnectOrEnd, stopping here when the end returns (a test's hook).
    if (!transfer.ConnectOrWarn()) {
        // EndProgram may return, so false tells the caller to stop.
        transfer.EndProgram();
        return false;
    }
    // mkpath creates every missing level at once; an existing folder is left as it is.
    const auto make = [](const QString& path) {
        if (!QFileInfo(path).isDir())
            QDir().mkpath(path);
    };
    // The manager always passes its temporary folder; a viewer started
    // without one works in the user's own.
    QString work = transfer.GetServerIdFolder(tempFolder.isEmpty() ? GetAppDataFolder() + QStringLiteral("Q.R.N/Temp")
                                                                    : tempFolder);
    // Each level is made before the next is joined under it: work, work/bin, work/bin/trace, then
    // each trace subfolder.
    make(work);
    work = QDir(work).filePath(QStringLiteral("bin"));
    make(work);
    // trace is set only on success; on failure the caller's text is left unchanged.
    trace = QDir(work).filePath(QStringLiteral("trace"));
    make(trace);
    for (const QString& folder : traceFolders)
        make(QDir(trace).filePath(folder));
    return true;
}

QStringList listServerStatDays(StatTransfer& transfer)
{
    // The widget list serves only as the item store that ListFolder fills and KeepDateItems
    // filters.
    QListWidget listing;
    transfer.ListFolder(QStringLiteral("acd_stat/"), QStringLiteral(".sta"), ListControl(&listing), true);
    KeepDateItems(ListControl(&listing));
    QStringList days;
    for (int i = 0; i < listing.count(); ++i)
        days.append(listing.item(i)->text());
    days.sort(); // Combo1 is sorted as text: date order
    return days;
}

QString localTraceFolder(const QString& dataFolder, const QString& name)
{
    const QString relative = QStringLiteral("trace/") + name;
    // An empty result means no caseless match, and the path is then built as written.
    const QString found = CaselessPath::find(dataFolder, relative);
    return found.isEmpty() ? dataFolder + QLatin1Char('/') + relative : found;
}

bool checkLocalStatFolder(const QString& statFolder, const LanguageFile& texts, StatTransfer& transfer)
{
    if (!QFileInfo(statFolder).isDir()) {
        MsgBox(QStringLiteral("No directory label exists ( ") + statFolder + QStringLiteral(" ) "), Msg::vbExclamation,
               QStringLiteral("NO DIRECTORY"));
        transfer.EndProgram();
        return false;
    }
    // The name filter is case-sensitive, so ".STA" names do not count, while "*.sta*" also takes
    // names that go on after ".sta".
    if (QDir(statFolder).entryList({QStringLiteral("*.sta*")}, QDir::Files | QDir::CaseSensitive).isEmpty()) {
        MsgBox(GetUiText(texts, QStringLiteral("Stat"), QStringLiteral("fichier")), Msg::vbExclamation,
               statFolder + QStringLiteral("/*.sta"));
        transfer.EndProgram();
        return false;
    }
    return true;
}

StartValues readSettingsAndCommandLine(const QStringList& arguments, StatTransfer& transfer,
                                       const QProcessEnvironment& environment)
{
    // The settings path is fixed first, because the account reads below and the caller's later
    // reads all use transfer.configFile.
    transfer.configFile = GetUserFilePath(QStringLiteral("config.ini"), QStringLiteral("STAT"),
                                          GetAppFolder() + QLatin1Char('/'),
                                          GetAppDataFolder() + QStringLiteral("Q.R.N/"), true);
    TransferSettingsType& settings = transfer.TransferSettings;
    // Reset to defaults, so every field not read below or from the command line holds its default
    // value.
    settings = TransferSettingsType();
    settings.ftpUser = ReadConfigValue(transfer.configFile, QStringLiteral("NET"), QStringLiteral("Server_user"),
                                       QStringLiteral("voc_kgj_ywdc"));
    // A missing Server_pass takes the gateway password setting as its default.
    settings.ftpPassword = ReadConfigValue(transfer.configFile, QStringLiteral("NET"), QStringLiteral("Server_pass"),
                                           GatewayPasswordSetting(transfer.configFile));
    return readCommandLine(arguments, settings, environment);
}

bool parentProcessAlive()
{
    // An orphaned process is handed to another parent, so a changed parent id means the starting
    // process has ended.
    return ::getppid() == g_startParent;
}

void endWithManager(QWidget* window, const QString& tag, const std::function<bool()>& managerAlive, int pollMs)
{
    // A null window or an empty tag means there is nothing to watch, and no timer is made.
    if (!window || tag.isEmpty())
        return;
    // Parented to window, so the timer is deleted with it and the checks stop when the window
    // goes.
    auto* watch = new QTimer(window);
    QObject::connect(watch, &QTimer::timeout, window, [window, managerAlive] {
        // A hidden window is closing already, and its wait watches the manager.
        if (window->isVisible() && !managerAlive())
            window->close();
    });
    watch->start(pollMs);
}

void waitForManager(QWidget* window, const QString& tag, WaitTurn turn, const std::function<bool()>& managerAlive)
{
    // The title is set even for an empty tag, so a viewer started by hand gets an empty caption
    // before the early return.
    window->hide();
    window->setWindowTitle(tag);
    if (tag.isEmpty())
        return;
    // The listener lives only for this wait, and its connection ends with it.
    ViewerHandshake::TagListener listener;
    // Whatever the manager sends becomes the caption, as its set-text did.
    QObject::connect(&listener, &ViewerHandshake::TagListener::received, window,
                     [window](const QString& text) { window->setWindowTitle(text); });
    if (!listener.listen(tag))
        return;
    // The loop ends on the first caption change or when the manager is gone; a live manager that
    // never answers keeps the viewer here.
    while (window->windowTitle() == tag && managerAlive()) {
        if (turn == WaitTurn::Pause50ms)
            MessageLoop::PumpFor(50);
        else
            MessageLoop::DoEvents();
    }
}

void closeViewer(QWidget* window, QWidget* iconWindow, const QString& tag, WaitTurn turn,
                 const std::function<void()>& save)
{
    // Settings are saved before the wait, which lasts as long as the manager takes to answer.
    if (save)
        save();
    waitForManager(window, tag, turn);
    if (iconWindow)
        iconWindow->deleteLater();
    // The windows are deleted through the event queue, not at once, since this runs inside
    // window's own close event.
    window->deleteLater();
    // Ends the event loop with code 0, so the running exec returns.
    QCoreApplication::exit(0);
}

void CloseAfterLoad::runLoad(QWidget* window, const std::function<void()>& load)
{
    {
        // The rollback restores m_loading's previous value, so in nested loads it stays true until
        // the outermost one ends.
        const QScopedValueRollback<bool> running(m_loading, true);
        load();
    }
    // Only the outermost load replays the close; m_closeAsked is cleared first so a later load
    // does not replay it again.
    if (m_closeAsked && !m_loading) {
        m_closeAsked = false;
        window->close();
    }
}

bool CloseAfterLoad::closeNow()
{
    // A close during a load is remembered, not refused: runLoad replays it when the load ends.
    if (m_loading) {
        m_closeAsked = true;
        return false;
    }
    // m_closing is never cleared, so only the first close that gets past a load goes on, and later
    // ones are ignored.
    if (m_closing)
        return false;
    m_closing = true;
    return true;
}

void CloseAfterLoad::close(QCloseEvent* event, QWidget* window, QWidget* iconWindow, const QString& tag,
                           WaitTurn turn, const std::function<void()>& save, const std::function<void()>& before)
{
    // Always ignored: the viewer ends through closeViewer's deleteLater and exit, not by the event
    // being accepted.
    event->ignore();
    if (!closeNow())
        return;
    // before runs only for a close that goes on, and ahead of save.
    if (before)
        before();
    closeViewer(window, iconWindow, tag, turn, save);
}

} // namespace ViewerSide
