// The export window against the loopback FTP server over a generated tree,
// with the HTTP peer taking the CSV trigger: the lists, the date range, the
// destination, the trigger, and the copy of the chosen days.

#include "startupfixture.h"

#include "statmanager/configsource.h"
#include "statmanager/exportfiles.h"
#include "statmanager/frmexport.h"

#include "support/frmbarreload.h"
#include "platform/messageloop.h"
#include "support/mdllangues.h"
#include "support/timetexts.h"

#include "textfit.h"

#include <QDateEdit>
#include <QCoreApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QPointer>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace StatTest;

namespace {

// The status text is read from the QLabel named StatusBar1_Panel1, which the window must contain.
QString statusOf(const frmExport& form)
{
    return form.findChild<QLabel*>(QStringLiteral("StatusBar1_Panel1"))->text();
}

// The window writes dates in the current regional locale's long format, so the expected texts are
// built the same way and are never hard-coded.
QString longDate(const QDate& d)
{
    return Regional::current().locale.toString(d, QLocale::LongFormat);
}

} // namespace

// Fixture: a generated server tree of Ech days from 29 January to 1 February, served by a loopback
// FTP server. An HTTP peer takes the CSV trigger and is started only by the tests that call
// startPeer.
class ExportWindow : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        // The transfer settings read the same user configuration file that setConfig writes to.
        settings.configFile = userConfig();
        settings.transfer->configFile = settings.configFile;
        settings.configFile = userConfig();
        // Texts come from ihm_lg01.txt, which supplies the expected strings such as "Days
        // available:".
        settings.texts = LoadLanguageFile(programFile(QStringLiteral("ihm_lg01.txt")));
        // gzip is placed beside the program for the unpacking of ".gz" twins, and TearDown removes
        // it again.
        TestEnv::shipToProgramDir(QStringLiteral("gzip"));

        // Line samples from the 29th of January to the 1st of February, the
        // last day also with its ".gz" twin.
        StatGen::Options tree;
        // The server layout puts Ech days under voie, the folder the tests later read, such as
        // root + "/voie/2024_02_01.ech".
        tree.layout = StatGen::Layout::Server;
        tree.root = root;
        tree.first = QDate(2024, 1, 29);
        tree.last = QDate(2024, 2, 1);
        tree.kinds = {StatGen::FileKind::Ech};
        // Only the last day, 1 February, also exists as ".ech.gz", so a twin is paired with its
        // plain name.
        tree.gzTwin.days = {tree.last};
        QString error;
        ASSERT_TRUE(StatGen::generate(tree, &error)) << qPrintable(error);

        ASSERT_TRUE(ftp.start(root, TransferTest::kUser, TransferTest::kPassword));
        // The FTP login and the HTTP login use the same account the loopback servers were started
        // with.
        TransferTest::useFtp(*settings.transfer, ftp.port());
        settings.transfer->TransferSettings.httpUser = TransferTest::kUser;
        settings.transfer->TransferSettings.httpPassword = TransferTest::kPassword;
        settings.httpHost = QStringLiteral("127.0.0.1");
    }
    void TearDown() override
    {
        QFile::remove(programFile(QStringLiteral("gzip")));
        ManagerTest::TearDown();
    }

    // publish is a folder whose archives the peer serves after the trigger arrives. When it is
    // empty, nothing is published, as the no-archives test needs.
    void startPeer(const QString& publish = QString())
    {
        LoopbackHttpServer::Options options;
        options.publishAfterTrigger = publish;
        ASSERT_TRUE(http.start(root, TransferTest::kUser, TransferTest::kPassword, options));
        // The server reached over FTP: the manager's HTTP port is the forced one.
        setConfig("NET", "Forced_http_port", QString::number(http.port()));
        // UseServer reads the forced HTTP port from the configuration. Afterwards HTTP mode is off
        // and the manager's HTTP port is the peer's, which every CSV test relies on.
        ConfigSource::UseServer(settings, QStringLiteral("127.0.0.1"));
        ASSERT_FALSE(settings.transfer->TransferSettings.httpMode);
        ASSERT_EQ(settings.httpPort, int(http.port()));
    }

    std::unique_ptr<frmExport> open()
    {
        // Each window has no main menu and uses the fixture's temporary folder as its working
        // folder.
        return std::make_unique<frmExport>(settings, ExportContext{nullptr, work.path()});
    }

    static void setRange(frmExport& form, const QDate& first, const QDate& last)
    {
        form.findChild<QDateEdit*>(QStringLiteral("dtDeb"))->setDate(first);
        form.findChild<QDateEdit*>(QStringLiteral("dtFin"))->setDate(last);
    }

    static void click(frmExport& form, const char* name)
    {
        form.findChild<QAbstractButton*>(QLatin1String(name))->click();
    }

    // The bin subfolder is where the window sends binary days by default, as txtDest shows.
    QString bin(const QString& relative) const { return work.path() + QStringLiteral("/bin/") + relative; }

    QTemporaryDir work;
    LoopbackFtpServer ftp;
    LoopbackHttpServer http;
};

TEST_F(ExportWindow, KeepsTheGzTwinAndWritesThePlainDayOnceStampedWithTheServerTime)
{
    auto form = open();
    // The list is sorted, and 1 February appears only as its twin. The two ".lgn" days are present
    // on the server alongside the generated Ech days, and the status runs from the first listed
    // day to the last.
    const QStringList listed = form->names(form->lstTmp(2));
    EXPECT_EQ(listed, QStringList({"2024_01_05.lgn", "2024_01_06.lgn.gz", "2024_01_29.ech", "2024_01_30.ech",
                                   "2024_01_31.ech", "2024_02_01.ech.gz"}));
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("txtDest"))->text(), work.path() + QStringLiteral("/bin"));
    EXPECT_EQ(statusOf(*form),
              "Days available: " + longDate(QDate(2024, 1, 5)) + " -> " + longDate(QDate(2024, 2, 1)));

    setRange(*form, QDate(2024, 2, 1), QDate(2024, 2, 1));
    EXPECT_EQ(form->names(form->lstSelect(2)), QStringList({"2024_02_01.ech.gz"}));
    // The log is cleared so that only this export's retrievals are counted. One RETR fetches the
    // twin, which is written unpacked under its plain name and stamped with the ".gz" file's time,
    // compared to the minute.
    ftp.clearLog();
    click(*form, "cmdExport");
    EXPECT_EQ(ftp.count(QStringLiteral("RETR")), 1);
    const QString day = bin(QStringLiteral("trace/voie/2024_02_01.ech"));
    ASSERT_TRUE(QFileInfo(day).isFile());
    EXPECT_FALSE(QFileInfo::exists(day + QStringLiteral(".gz")));
    EXPECT_EQ(TestEnv::readFile(day), TestEnv::readFile(root + QStringLiteral("/voie/2024_02_01.ech")));
    const QDateTime served = TransferTest::modified(root + QStringLiteral("/voie/2024_02_01.ech.gz"));
    EXPECT_EQ(TransferTest::modified(day).toString(QStringLiteral("yyyyMMddhhmm")),
              served.toString(QStringLiteral("yyyyMMddhhmm")));
    EXPECT_TRUE(form->findChild<QPushButton*>(QStringLiteral("cmdExport"))->isEnabled());

    // The same range again: every local file carries the server's time.
    setRange(*form, QDate(2024, 1, 5), QDate(2024, 2, 1));
    click(*form, "cmdExport");
    // The full range holds six names, each fetched once. Exporting the same range again adds no
    // RETR, because every local file already matches.
    const int first = ftp.count(QStringLiteral("RETR"));
    EXPECT_EQ(first, 6);
    EXPECT_TRUE(QFileInfo(bin(QStringLiteral("trace/appel/2024_01_06.lgn"))).isFile());
    click(*form, "cmdExport");
    EXPECT_EQ(ftp.count(QStringLiteral("RETR")), first);
}

TEST_F(ExportWindow, AMonthEndRangeSelectsExactlyItsDays)
{
    auto form = open();
    // Both bounds of 30 to 31 January are included, while 29 January and 1 February stay out. No
    // ".lgn" day falls in the range, so trace/appel is never made.
    setRange(*form, QDate(2024, 1, 30), QDate(2024, 1, 31));
    EXPECT_EQ(form->names(form->lstSelect(2)), QStringList({"2024_01_30.ech", "2024_01_31.ech"}));
    click(*form, "cmdExport");
    QStringList written = QDir(bin(QStringLiteral("trace/voie"))).entryList({QStringLiteral("*.ech")}, QDir::Files);
    EXPECT_EQ(written, QStringList({"2024_01_30.ech", "2024_01_31.ech"}));
    EXPECT_FALSE(QFileInfo::exists(bin(QStringLiteral("trace/appel"))));
    // One step of the progress window a name, labelled with its day.
    const frmBarreLoad& bar = form->barreLoad();
    // Each name is one progress step, so two names give two. The label is left on the last day
    // handled, and when the export ends the bar is hidden and the window is enabled again.
    EXPECT_EQ(bar.stepsDone(), 2);
    EXPECT_EQ(bar.labelText(), "> " + longDate(QDate(2024, 1, 31)));
    EXPECT_TRUE(bar.isHidden());
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(ExportWindow, AFolderThatCannotBeMadeStopsTheExportWithItsName)
{
    // A plain file sits where the trace folder must go, so the folder cannot be made. The export
    // shows one box whose prompt ends with that path, retrieves nothing and enables the button
    // again.
    TestEnv::writeFile(bin(QStringLiteral("trace")), "a file where the folder goes");
    MessageBoxScript boxes;
    auto form = open();
    setRange(*form, QDate(2024, 1, 30), QDate(2024, 1, 31));
    click(*form, "cmdExport");
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown()[0].prompt.endsWith(bin(QStringLiteral("trace")))) << qPrintable(boxes.shown()[0].prompt);
    EXPECT_TRUE(boxes.shown()[0].prompt.startsWith(QStringLiteral("This folder cannot be created or written:")));
    EXPECT_EQ(ftp.count(QStringLiteral("RETR")), 0);
    EXPECT_TRUE(form->findChild<QPushButton*>(QStringLiteral("cmdExport"))->isEnabled());
}

TEST_F(ExportWindow, AFolderThatTakesNoFileStopsTheExportWithItsName)
{
    // A folder that exists but in which nobody, not even the administrator,
    // can make a file: the archives would be lost without a word.
    const QString noFiles = QStringLiteral("/proc");
    ASSERT_TRUE(QFileInfo(noFiles).isDir());
    // The progress callbacks do nothing. ExportNames returns the folder it cannot write, here with
    // a trailing slash, and fails before any RETR.
    const ExportFiles::Progress quiet{[](int) {}, [](const QString&) {}, [] {}, [] {}};
    const QString failed =
        ExportFiles::ExportNames(*settings.transfer, {QStringLiteral("2024_01_30.csv")}, noFiles, false, quiet, QLocale::c());
    EXPECT_EQ(failed, QStringLiteral("/proc/"));
    EXPECT_EQ(ftp.count(QStringLiteral("RETR")), 0);
}

// The export, and the listing of the CSV option, let window messages run
// while they wait for the server: a close asked meanwhile (the title bar's
// close box, which stays live on the disabled window) must not pull the
// window away from under them.
TEST_F(ExportWindow, AClosePressedWhileTheServerIsWorkedIsRefused)
{
    // A plain widget plays the main menu. In each run the zero-delay timer fires inside the
    // message pumping of the work and tries one close. closes counts refusals, so 1 means the
    // window refused and stayed up.
    startPeer();
    QWidget mainMenu;
    const struct {
        const char* what;
        std::function<void(frmExport&)> work;
        QString made; // a file the work leaves, when it leaves one
    } runs[] = {
        {"export",
         [](frmExport& form) {
             setRange(form, QDate(2024, 1, 29), QDate(2024, 2, 1));
             click(form, "cmdExport");
         },
         bin(QStringLiteral("trace/voie/2024_02_01.ech"))},
        {"csv listing", [](frmExport& form) { click(form, "optExport_1"); }, QString()},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        // The work folder is emptied so that each run fetches again and can leave its file.
        QDir(work.path()).removeRecursively();
        QPointer<frmExport> form = frmExport::showExport(settings, ExportContext{&mainMenu, work.path()});
        // The menu is hidden so that its visibility at the end reflects only what the window's
        // close does.
        mainMenu.hide();
        int closes = 0;
        // The timer is parented to the window and does not fire if the window is already gone.
        QTimer::singleShot(0, form, [&] {
            closes += form->close() ? 0 : 1;
        });
        run.work(*form);
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(closes, 1);
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(mainMenu.isVisible());
        if (!run.made.isEmpty()) {
            EXPECT_TRUE(QFileInfo(run.made).isFile());
        }
        // Once the work is over the window closes as usual.
        EXPECT_TRUE(form->close());
        // close schedules the window's deletion. The loop is pumped for up to two seconds until
        // the QPointer turns null, and then the menu must be showing again.
        EXPECT_TRUE(MessageLoop::PumpUntil([&] { return form.isNull(); }, 2000));
        EXPECT_TRUE(mainMenu.isVisible());
    }
}

// Both pickers start on today. Setting the end before the start pulls the start to it, and setting
// the start after the end pushes the end. A start moved earlier leaves the end where it is.
TEST_F(ExportWindow, ThePickersPushEachOther)
{
    auto form = open();
    auto* first = form->findChild<QDateEdit*>(QStringLiteral("dtDeb"));
    auto* last = form->findChild<QDateEdit*>(QStringLiteral("dtFin"));
    EXPECT_EQ(first->date(), QDate::currentDate());
    EXPECT_EQ(last->date(), QDate::currentDate());
    last->setDate(QDate(2024, 1, 10));
    EXPECT_EQ(first->date(), QDate(2024, 1, 10));
    first->setDate(QDate(2024, 1, 20));
    EXPECT_EQ(last->date(), QDate(2024, 1, 20));
    last->setDate(QDate(2024, 1, 15));
    EXPECT_EQ(first->date(), QDate(2024, 1, 15));
    first->setDate(QDate(2024, 1, 1));
    EXPECT_EQ(last->date(), QDate(2024, 1, 15));
}

TEST_F(ExportWindow, NamesThatStartWithNoDayOrWouldLeaveTheDestinationAreDropped)
{
    const QDateTime when = TransferTest::localTime(2024, 1, 30, 10, 0, 0);
    // A short name, a year in letters, and a name whose backslashes would climb out of the
    // destination are added to voie. Only names starting with a day reach the list.
    TransferTest::writeRemote(root, "voie/24_01.ech", "short", when);
    TransferTest::writeRemote(root, "voie/abcd_01_30.ech", "letters", when);
    TransferTest::writeRemote(root, "voie/2024_01_30\\..\\..\\..\\..\\x.ech", "hostile", when);
    auto form = open();
    for (const QString& name : form->names(form->lstTmp(2)))
        EXPECT_TRUE(name.startsWith(QStringLiteral("2024_0")) && !name.contains(QLatin1Char('\\'))) << qPrintable(name);
    // A whole-year export must write only under bin/trace, create no name holding a backslash, and
    // leave nothing in the folder above work.
    setRange(*form, QDate(2024, 1, 1), QDate(2024, 12, 31));
    click(*form, "cmdExport");
    QDirIterator all(work.path(), QDir::Files, QDirIterator::Subdirectories);
    while (all.hasNext()) {
        const QString path = all.next();
        EXPECT_TRUE(path.startsWith(work.path() + QStringLiteral("/bin/trace/"))) << qPrintable(path);
        EXPECT_FALSE(path.contains(QLatin1Char('\\'))) << qPrintable(path);
    }
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(work.path()).absolutePath() + QStringLiteral("/x.ech")));
}

TEST_F(ExportWindow, ALocalFileInUseIsPassedOver)
{
    const QString busy = bin(QStringLiteral("trace/voie/2024_01_30.ech"));
    QDir().mkpath(QFileInfo(busy).absolutePath());
    TestEnv::writeFile(busy, "held by another program");
    // A shared flock plays another program holding the file, and notOuvert reads it as in use.
    const int fd = ::open(QFile::encodeName(busy).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);
    EXPECT_FALSE(ExportFiles::notOuvert(busy));

    auto form = open();
    setRange(*form, QDate(2024, 1, 30), QDate(2024, 1, 31));
    // The export passes over the held day and leaves its content as it was, but it still writes 31
    // January.
    click(*form, "cmdExport");
    ::close(fd);
    EXPECT_EQ(TestEnv::readFile(busy), QByteArray("held by another program"));
    EXPECT_TRUE(QFileInfo(bin(QStringLiteral("trace/voie/2024_01_31.ech"))).isFile());
    // Once the descriptor is closed, the same file reads as free, and so does a file that does not
    // exist.
    EXPECT_TRUE(ExportFiles::notOuvert(busy));
    EXPECT_TRUE(ExportFiles::notOuvert(bin(QStringLiteral("nothing.ech"))));
}

TEST_F(ExportWindow, TheCsvOptionTriggersOnceAndArchivesLandInCsvWithoutGz)
{
    QTemporaryDir archives;
    // Two archives are published once the trigger arrives, one gzipped and one plain, each with a
    // server time of the following day.
    TransferTest::writeRemote(archives.path(), "2024_01_30.csv.gz", TransferTest::gzipped("day;calls\r\n30;12\r\n"),
                              TransferTest::localTime(2024, 1, 31, 0, 5, 0));
    TransferTest::writeRemote(archives.path(), "2024_01_31.csv", "day;calls\r\n31;9\r\n",
                              TransferTest::localTime(2024, 2, 1, 0, 5, 0));
    startPeer(archives.path());
    auto form = open();
    auto* dest = form->findChild<QLineEdit*>(QStringLiteral("txtDest"));
    EXPECT_TRUE(http.triggers().isEmpty());

    // Choosing CSV switches the destination to work/csv and sends one trigger, "1". Switching to
    // bin and back changes only the destination; no second trigger is sent.
    click(*form, "optExport_1");
    EXPECT_EQ(dest->text(), work.path() + QStringLiteral("/csv"));
    EXPECT_EQ(http.triggers(), QStringList({"1"}));
    EXPECT_EQ(form->names(form->lstTmp(1)), QStringList({"2024_01_30.csv.gz", "2024_01_31.csv"}));
    EXPECT_EQ(statusOf(*form),
              "Days available: " + longDate(QDate(2024, 1, 30)) + " -> " + longDate(QDate(2024, 1, 31)));
    click(*form, "optExport_2");
    EXPECT_EQ(dest->text(), work.path() + QStringLiteral("/bin"));
    click(*form, "optExport_1");
    EXPECT_EQ(dest->text(), work.path() + QStringLiteral("/csv"));
    EXPECT_EQ(http.triggers(), QStringList({"1"}));

    // Archives land directly in csv. The gzipped one is unpacked to its plain name with the
    // original content, and no trace folder is made there.
    setRange(*form, QDate(2024, 1, 30), QDate(2024, 1, 31));
    click(*form, "cmdExport");
    EXPECT_EQ(TestEnv::readFile(work.path() + QStringLiteral("/csv/2024_01_30.csv")), QByteArray("day;calls\r\n30;12\r\n"));
    EXPECT_TRUE(QFileInfo(work.path() + QStringLiteral("/csv/2024_01_31.csv")).isFile());
    EXPECT_FALSE(QFileInfo::exists(work.path() + QStringLiteral("/csv/2024_01_30.csv.gz")));
    EXPECT_FALSE(QFileInfo::exists(work.path() + QStringLiteral("/csv/trace")));
}

TEST_F(ExportWindow, WithoutArchivesTheStatusIsEmptyAndExportDisabled)
{
    // The bin list enables the button for this range. Choosing CSV with nothing published still
    // sends the trigger, but it leaves the list and the status empty and disables the export.
    startPeer();
    auto form = open();
    setRange(*form, QDate(2024, 1, 1), QDate(2024, 12, 31));
    EXPECT_TRUE(form->findChild<QPushButton*>(QStringLiteral("cmdExport"))->isEnabled());
    click(*form, "optExport_1");
    EXPECT_EQ(http.triggers(), QStringList({"1"}));
    EXPECT_TRUE(form->names(form->lstTmp(1)).isEmpty());
    EXPECT_EQ(statusOf(*form), QString());
    EXPECT_FALSE(form->findChild<QPushButton*>(QStringLiteral("cmdExport"))->isEnabled());
}

TEST_F(ExportWindow, ClosingShowsTheMainMenuAgain)
{
    QWidget menu;
    menu.show();
    // showExport hides the menu it is given. The window deletes itself later, so the posted
    // deferred deletes are delivered before checking that the QPointer is null and the menu is
    // visible.
    frmExport* form = frmExport::showExport(settings, ExportContext{&menu, work.path()});
    QPointer<frmExport> alive(form);
    EXPECT_FALSE(menu.isVisible());
    click(*form, "cmdFermer");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(alive.isNull());
}

TEST_F(ExportWindow, TextsFitInBothLanguages)
{
    for (const char* file : {"ihm_lg00.txt", "ihm_lg01.txt"}) {
        SCOPED_TRACE(file);
        // Each language file is shipped to the program folder and loaded. No control's text may
        // overflow its space, and the title must not hold a '*'.
        settings.texts = LoadLanguageFile(TestEnv::shipToProgramDir(QLatin1String(file)));
        ASSERT_FALSE(settings.texts.text.isEmpty());
        auto form = open();
        form->show();
        EXPECT_EQ(TextFit::overflowingTexts(form.get()), QStringList());
        EXPECT_FALSE(form->windowTitle().contains(QLatin1Char('*')));
    }
}
