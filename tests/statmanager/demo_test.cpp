// The statistics manager in the README's demonstration: the bundled sample
// day files served by the loopback FTP server under the statistics account's
// defaults, and the manager program started on it with the run command's
// switches. It lists the sample tree's folders and makes its working folder.
// The environment the run command gives its programs keeps what they write,
// print and propose to save in the demonstration's folder, and opens the
// manager's menu at the top left of the screen.

#include "loopbackservers.h"

#include "platform/messageloop.h"
#include "platform/printdevice.h"

#include "testenv.h"
#include "windowmanager.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPoint>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// What the run command uses: the defaults of [NET] "Server_user" and of the
// gateway password.
const QString kDemoUser = QStringLiteral("voc_kgj_ywdc");
const QString kDemoPassword = QStringLiteral("qolbrent");

// The folders the server was asked to change into after the manager fetched
// the server's identity.
QStringList foldersListedAfterIdentity(const QStringList& log)
{
    const qsizetype identity = log.indexOf(QStringLiteral("RETR ifconfig.txt"));
    QStringList folders;
    if (identity < 0)
        return folders;
    for (qsizetype i = identity + 1; i < log.size(); ++i)
        if (log[i].startsWith(QLatin1String("CWD ")) && log[i] != QLatin1String("CWD /"))
            folders << log[i].mid(4);
    return folders;
}

// The environment scripts/demo-environment gives the demonstration's
// programs, for a demonstration in folder; empty when the script failed.
QProcessEnvironment demoEnvironment(const QString& folder)
{
    QProcess script;
    script.start(TestEnv::sourceDir() + QStringLiteral("/scripts/demo-environment"), {folder});
    QProcessEnvironment env;
    if (!script.waitForFinished(30000) || script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0)
        return env;
    for (const QByteArray& setting : script.readAllStandardOutput().split('\0')) {
        const qsizetype equals = setting.indexOf('=');
        if (equals > 0)
            env.insert(QString::fromLocal8Bit(setting.left(equals)), QString::fromLocal8Bit(setting.mid(equals + 1)));
    }
    return env;
}

bool isInside(const QString& path, const QString& folder)
{
    const QString relative = QDir(folder).relativeFilePath(path);
    return QDir::isAbsolutePath(path) && !relative.startsWith(QLatin1String("..")) && !QDir::isAbsolutePath(relative);
}

struct ScreenPlace {
    QPoint frame;  // the top-left corner of the window's frame
    QPoint window; // that of the window inside it
    bool found = false;
};

// Where the top-level window whose title begins with titleStart stands, from
// the X server's window tree: a window manager puts it in a frame of its
// own, whose place is the window's less its place inside the frame.
ScreenPlace placeOnScreen(const QString& titleStart)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    ScreenPlace place;
    if (!xwininfo.waitForFinished(10000))
        return place;
    // 0x4000fd "title": ("stat" "stat")  602x402+1+20  +1+20
    static const QRegularExpression line(
        QStringLiteral(R"re(^\s*0x[0-9a-f]+ "(.*)":.*\s\d+x\d+([+-]-?\d+)([+-]-?\d+)\s+([+-]-?\d+)([+-]-?\d+)\s*$)re"));
    for (const QString& text : QString::fromLocal8Bit(xwininfo.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch() || !m.captured(1).startsWith(titleStart))
            continue;
        const QPoint inFrame(m.captured(2).toInt(), m.captured(3).toInt());
        place.window = QPoint(m.captured(4).toInt(), m.captured(5).toInt());
        place.frame = place.window - inFrame;
        place.found = true;
    }
    return place;
}

} // namespace

TEST(StatDemonstration, EverythingTheProgramsWriteSaveAndPrintStaysInTheDemonstrationsFolder)
{
    const QString folder = TestEnv::root() + QStringLiteral("/demo-environment/demo");
    const QProcessEnvironment env = demoEnvironment(folder);
    ASSERT_FALSE(env.isEmpty());

    // The per-user folders, the folder the programs run in (where the save
    // dialogs propose their files) and the PDF file standing for the
    // printer, which the print dialogs propose: all in the folder, made.
    for (const char* name : {"APPDATA", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                             "XDG_RUNTIME_DIR", "TMPDIR", "QRN_DEMO_FILES", "QRN_PRINT_PDF"}) {
        const QString path = env.value(QLatin1String(name));
        EXPECT_TRUE(isInside(path, folder)) << name << " = " << qPrintable(path);
    }
    for (const char* name : {"APPDATA", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "TMPDIR", "QRN_DEMO_FILES"})
        EXPECT_TRUE(QFileInfo(env.value(QLatin1String(name))).isDir()) << name;
    const QString pdf = env.value(QStringLiteral("QRN_PRINT_PDF"));
    EXPECT_EQ(QFileInfo(pdf).absolutePath(), env.value(QStringLiteral("QRN_DEMO_FILES")));

    // What a program prints in that environment lands in that file, not on
    // a printer of the machine.
    const QByteArray saved = qgetenv("QRN_PRINT_PDF");
    qputenv("QRN_PRINT_PDF", pdf.toLocal8Bit());
    Printers::reset();
    PrintDevice& printer = Printers::current();
    const QString deviceName = printer.DeviceName();
    printer.Print(QStringLiteral("demonstration"));
    printer.EndDoc();
    Printers::reset();
    if (saved.isNull())
        qunsetenv("QRN_PRINT_PDF");
    else
        qputenv("QRN_PRINT_PDF", saved);
    EXPECT_EQ(deviceName, QLatin1String(Printers::pdfPrinterName));
    EXPECT_GT(QFileInfo(pdf).size(), 0) << qPrintable(pdf);
}

// On an X server with a window manager, as the demonstration needs (the
// offscreen platform places no window, and a bare X server leaves a new
// window at the top left): the manager's main menu, which the window
// manager would place where it likes, opens at the top left as the
// demonstration's environment asks, with room under it for the desktop's
// bar.
TEST(StatDemonstration, TheManagersMenuOpensAtTheTopLeftOfTheScreen)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    XServer::WindowManager windowManager;
    ASSERT_TRUE(windowManager.running()) << "no window manager";
    const QString samples = TestEnv::builtProgramDir() + QStringLiteral("/../samples/stat");
    LoopbackFtpServer server;
    ASSERT_TRUE(server.start(samples, kDemoUser, kDemoPassword));
    const QProcessEnvironment demoEnv = demoEnvironment(TestEnv::root() + QStringLiteral("/menu-place/demo"));
    ASSERT_FALSE(demoEnv.isEmpty());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(demoEnv);
    QProcess stat;
    stat.setProcessEnvironment(env);
    stat.setWorkingDirectory(demoEnv.value(QStringLiteral("QRN_DEMO_FILES")));
    stat.start(TestEnv::builtProgramDir() + QStringLiteral("/stat"),
               {QStringLiteral("/FADDR:127.0.0.1"), QStringLiteral("/FPORT:%1").arg(server.port()),
                QStringLiteral("/HTTP:0")});
    // The menu's title names the server.
    ScreenPlace place;
    MessageLoop::PumpUntil(
        [&] {
            place = placeOnScreen(QStringLiteral("[127.0.0.1]"));
            return stat.state() == QProcess::NotRunning || place.found;
        },
        60000);
    stat.kill();
    stat.waitForFinished(5000);
    ASSERT_TRUE(place.found) << stat.readAllStandardError().toStdString();
    EXPECT_EQ(place.frame, QPoint(0, 0)) << "frame at " << place.frame.x() << "," << place.frame.y();
    // The window's frame above it stays within a title bar's height, so
    // that the menu ends above the desktop's bar, 600 pixels down.
    EXPECT_LT(place.window.y(), 600 - 402) << "window at " << place.window.x() << "," << place.window.y();
}

TEST(StatDemonstration, TheManagerListsTheBundledSampleDays)
{
    const QString samples = TestEnv::builtProgramDir() + QStringLiteral("/../samples/stat");
    ASSERT_TRUE(QFileInfo(samples + QStringLiteral("/appel/2024_03_01.lgn")).isFile()) << qPrintable(samples);
    LoopbackFtpServer server;
    ASSERT_TRUE(server.start(samples, kDemoUser, kDemoPassword));

    const QString appData = TestEnv::root() + QStringLiteral("/stat-demo-appdata");
    QProcess stat;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("APPDATA"), appData);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    stat.setProcessEnvironment(env);
    stat.start(TestEnv::builtProgramDir() + QStringLiteral("/stat"),
               {QStringLiteral("/FADDR:127.0.0.1"), QStringLiteral("/FPORT:%1").arg(server.port()),
                QStringLiteral("/HTTP:0")});

    const QStringList expected{QStringLiteral("acd_csv_arch"), QStringLiteral("voie"), QStringLiteral("appel"),
                               QStringLiteral("acd_stat"), QStringLiteral("acd_qualif")};
    const bool listed = MessageLoop::PumpUntil(
        [&] {
            return stat.state() == QProcess::NotRunning
                   || foldersListedAfterIdentity(server.logLines()).size() >= expected.size();
        },
        30000);
    const bool running = stat.state() != QProcess::NotRunning;
    stat.kill();
    stat.waitForFinished(5000);
    EXPECT_TRUE(running) << stat.readAllStandardError().toStdString();
    EXPECT_TRUE(listed);

    // Before the identity: the four day-file folders and both CSV folders,
    // each listed for the menu's offers; after it, the five listings the
    // windows opened later search.
    const QStringList log = server.logLines();
    for (const char* folder : {"CWD voie", "CWD appel", "CWD acd_stat", "CWD acd_csv", "CWD acd_csv_arch"})
        EXPECT_TRUE(log.indexOf(QLatin1String(folder)) < log.indexOf(QStringLiteral("RETR ifconfig.txt")))
            << folder;
    EXPECT_EQ(foldersListedAfterIdentity(log), expected);
    EXPECT_GE(server.count(QStringLiteral("MLSD")), 10);

    // The working folder is named after the sample server's identity.
    QFile identity(samples + QStringLiteral("/ifconfig.txt"));
    ASSERT_TRUE(identity.open(QIODevice::ReadOnly));
    const QString name = QString::fromLatin1(identity.readLine()).trimmed().remove(QLatin1Char(':'));
    EXPECT_TRUE(QFileInfo(appData + QStringLiteral("/Q.R.N/Temp/") + name).isDir()) << qPrintable(name);
}
