// The calls window's routines and its closing: the grids' layout, the
// criteria labels and status, the application list's repeats, the chosen
// days on their panel, the read-only synthesis text, and the chart options
// saved before the handshake with the manager.

#include "viewers/calls/callswindowroutines.h"
#include "viewers/calls/fstatapl.h"

#include "viewers/kit/daychoicecontrols.h"
#include "viewers/kit/hourrange.h"
#include "viewers/kit/keyedstatusbar.h"

#include "support/dayindex.h"
#include "support/mdllangues.h"
#include "support/procedur.h"

#include "platform/gridmodel.h"
#include "platform/helplauncher.h"
#include "platform/messageloop.h"
#include "platform/registrysettings.h"
#include "platform/viewerhandshake.h"

#include "tools/statgen/daywriters.h"

#include "testenv.h"
#include "textfit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QLocalSocket>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The file is shipped to the program folder before it is loaded from there.
LanguageFile frenchTexts()
{
    TestEnv::shipToProgramDir("ihm_lg00.txt");
    return LoadLanguageFile(TestEnv::programDir() + "/ihm_lg00.txt");
}

// Loaded once on first use and shared by every test in this file.
const LanguageFile& french()
{
    static const LanguageFile texts = frenchTexts();
    return texts;
}

QString text(const char* section, const char* key)
{
    return GetUiText(french(), QString::fromLatin1(section), QString::fromLatin1(key));
}

} // namespace

TEST(CallsGrids, UnitsRoundAsEachLayoutSays)
{
    GridModel synthesis, lost;
    // Both grids divide the same width of 9255, but each rounds its unit in its own way.
    CallsWindow::InitSynthesisGrid(synthesis, 9255, french());
    CallsWindow::InitLostCallsGrid(lost, 9255, french());
    EXPECT_EQ(CallsWindow::synthesisUnit(9255), 1156);
    EXPECT_EQ(CallsWindow::lostCallsUnit(9255), 1157);
    // Whole division of 9255 by 8 drops the 0.875; 1156 * 0.75 = 867.
    EXPECT_EQ(synthesis.ColWidth(0), 867);
    EXPECT_EQ(synthesis.ColWidth(7), 1156);
    // 1157 * 0.6 = 694.2, * 0.8 = 925.6, * 1.2 = 1388.4, * 1.4 = 1619.8.
    const int lostWidths[] = {694, 926, 926, 926, 926, 1388, 1388, 1620};
    for (int col = 0; col < 8; ++col)
        EXPECT_EQ(lost.ColWidth(col), lostWidths[col]) << col;
    // A half goes to the even neighbour: 4 * 0.75 = 3, 5 * 0.6 = 3, 20 * 0.75 = 15, 164 / 8 = 20.5 -> 20.
    EXPECT_EQ(CallsWindow::lostCallsUnit(164), 20);
    // 172 / 8 = 21.5, and the half goes to the even neighbour, 22.
    EXPECT_EQ(CallsWindow::lostCallsUnit(172), 22);

    // Reads a cell's alignment role as the grid would give it to a view.
    auto alignment = [](const GridModel& grid, int row, int col) {
        return grid.data(grid.index(row, col), Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    // Three rows are set so that header row 0 and data row 2 can both be checked.
    synthesis.setRows(3);
    lost.setRows(3);
    for (const GridModel* grid : {&synthesis, &lost}) {
        EXPECT_EQ(alignment(*grid, 0, 0), Qt::AlignCenter);
        EXPECT_EQ(alignment(*grid, 0, 5), Qt::AlignCenter);
        EXPECT_EQ(alignment(*grid, 2, 5), Qt::AlignCenter);
    }

    EXPECT_EQ(synthesis.Cols(), 8);
    EXPECT_EQ(synthesis.RowHeight(0), 3 * GridModel::defaultRowHeight);
    // Columns 2 and 3 use the same base text, with "<= T1" and ">= T2" added, the same comparisons
    // the synthesis uses for short and long calls.
    EXPECT_EQ(synthesis.TextMatrix(0, 2), text("FAppel", "L6") + " <= T1");
    EXPECT_EQ(synthesis.TextMatrix(0, 3), text("FAppel", "L6") + " >= T2");
    EXPECT_EQ(synthesis.TextMatrix(0, 7), text("FAppel", "L10"));
    EXPECT_EQ(synthesis.TextMatrix(1, 0), text("Stat", "L23"));
    EXPECT_EQ(lost.TextMatrix(0, 4), text("Stat", "T32"));
    EXPECT_EQ(lost.TextMatrix(0, 7), text("Stat", "T26"));
    EXPECT_NE(lost.TextMatrix(0, 7), "*");
}

TEST(CallsCriteria, LabelsAndStatusTellTheChoice)
{
    const QString l16 = text("FAppel", "L16") + " = ";
    const QString label4 = text("FParLine", "Label4") + " = ";
    // In the labels, each code is followed by two spaces, and "?" stands for an empty list. The
    // status uses the first four characters of the label for the mode's criterion, then the single
    // item, or the first and last items joined by " - ".
    const struct {
        const char* what;
        int mode;
        QStringList lines;
        QStringList applications;
        QString sql0;
        QString sql1;
        QString status;
    } cases[] = {
        {"no line", 1, {}, {}, l16 + "?", label4 + "?", l16.left(4) + ": ?"},
        {"two lines", 1, {"01", "02"}, {}, l16 + "01  02  ", label4 + "?", l16.left(4) + ": 01 - 02"},
        {"one line", 1, {"07"}, {}, l16 + "07  ", label4 + "?", l16.left(4) + ": 07"},
        {"one application", 0, {"01"}, {"112 Ventes"}, l16 + "01  ", label4 + "112  ", label4.left(4) + ": 112"},
        {"three applications", 0, {}, {"101 A", "112 B", "130 C"}, l16 + "?", label4 + "101  112  130  ",
         label4.left(4) + ": 101 - 130"},
        {"no application", 0, {"01"}, {}, l16 + "01  ", label4 + "?", label4.left(4) + ": ?"},
    };
    for (const auto& c : cases) {
        const QString sql0 = CallsWindow::init_SQL_Voie(c.lines, french());
        const QString sql1 = CallsWindow::init_SQL_Appli(c.applications, french());
        EXPECT_EQ(sql0, c.sql0) << c.what;
        EXPECT_EQ(sql1, c.sql1) << c.what;
        // The status is built from the two labels computed just above.
        EXPECT_EQ(CallsWindow::ShowCriteriaStatus(c.mode, sql0, sql1, c.lines, c.applications), c.status) << c.what;
    }
}

TEST(CallsApplications, RepeatsInARowKeepOneCopy)
{
    const struct {
        QStringList before;
        QStringList after;
    } cases[] = {
        {{"112 B", "112 B", "112 B"}, {"112 B"}},
        {{"101 A", "112 B", "112 B", "130 C", "130 C"}, {"101 A", "112 B", "130 C"}},
        {{"112 B", "112 b"}, {"112 B", "112 b"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        QStringList list = c.before;
        // Only neighbours equal in every character merge, so "112 B" and "112 b" both stay, and an
        // empty list stays empty.
        CallsWindow::RemoveDuplicateApplis(list);
        EXPECT_EQ(list, c.after);
    }
    // Index i holds the key for number i + 1, from Voie1 to Voie32.
    const auto keys = CallsWindow::InitVoieKeys();
    EXPECT_EQ(keys[0], "Voie1");
    EXPECT_EQ(keys[31], "Voie32");
}

class CallsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A local data folder with one day to load.
        TestEnv::shipToProgramDir("schema.ini");
        SettingsStore::DeleteSetting(ViewerKit::statisticsSettings, "Appels");
        writeDay(QDate(2025, 3, 5), QTime(9, 0), 1, 60);
        program.start.dataFolder = data.path();
        program.texts = french();
        window = new FstatApl(program);
        // Form_Load must follow the constructor before any control is used.
        window->Form_Load();
    }
    void TearDown() override
    {
        // The QPointer is null once the window has deleted itself on close; deleting null does
        // nothing.
        delete window.data();
    }
    // A local day file of one call to application 101 on line.
    void writeDay(QDate date, QTime time, int line, int seconds)
    {
        DayWriters::CallRecord call;
        call.date = date;
        call.time = time;
        call.line = line;
        call.application = 101;
        call.heading = "Accueil";
        call.seconds = seconds;
        // The loader reads the day under trace/appel, in a file named after the day as
        // yyyy_MM_dd.lgn.
        TestEnv::writeFile(data.path() + "/trace/appel/" + date.toString("yyyy_MM_dd") + ".lgn",
                           DayWriters::lgnBytes({call}));
    }
    template <typename T>
    T* control(const QString& name) const
    {
        // A missing child is reported by its name, and null is still returned.
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    QTemporaryDir data;
    CallsProgram program;
    QPointer<FstatApl> window;
};

// Every control's text and every grid cell of the loaded day fit, in each
// language shipped.
TEST_F(CallsWindowTest, TextsAndGridsFitInBothLanguages)
{
    for (const char* file : {"ihm_lg00.txt", "ihm_lg01.txt"}) {
        SCOPED_TRACE(file);
        // Each language file is loaded and the window rebuilt from it, since the window takes its
        // texts at Form_Load.
        program.texts = LoadLanguageFile(TestEnv::shipToProgramDir(QLatin1String(file)));
        ASSERT_FALSE(program.texts.text.isEmpty());
        delete window.data();
        window = new FstatApl(program);
        window->Form_Load();
        window->show();
        // overflowingTexts lists the texts that do not fit; the test expects an empty list.
        EXPECT_EQ(TextFit::overflowingTexts(window), QStringList());
    }
}

TEST_F(CallsWindowTest, TheLoadLaysOutTheWindowAndSetsTheFlagLast)
{
    // Form_Load set the loaded flag to 1.
    EXPECT_EQ(program.loaded, 1);
    auto& bar = window->StatusBar1();
    EXPECT_EQ(bar.panelCount(), 7);
    const char* keys[] = {"Statistiques", "Graphique", "Critères", "Print", "Aide"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bar.key(i + 1), QString::fromUtf8(keys[i]));
    EXPECT_FALSE(bar.isPanelEnabled(5));
    EXPECT_FALSE(bar.isPanelVisible(5));
    // Panel 6, where the chosen days are shown, has a width of 3000 + 300.
    EXPECT_EQ(bar.panelWidth(6), 3000 + 300);
    // Panel 7 shows the criteria status with the first and last ticked lines, 01 - 04.
    EXPECT_EQ(bar.panelText(7), (text("FAppel", "L16") + " = ").left(4) + ": 01 - 04");
    EXPECT_EQ(control<QLabel>("SQL(0)")->text(), text("FAppel", "L16") + " = 01  02  03  04  ");
    EXPECT_EQ(control<QAbstractButton>("Option_col(0)")->text(), text("FAppel", "L5"));
    EXPECT_EQ(window->Grille().TextMatrix(1, 0), text("Stat", "L23"));
    EXPECT_EQ(window->voieKeys()[31], "Voie32");
    for (const char* name : {"cadre_statis", "SSPanelOC", "Cadre_Options", "SSPanelFS", "SSPanelAP1", "Graph2",
                             "picTitre", "TabStrip1", "Text1", "TextAP1", "Grille", "GrilleAP", "SpinButton1(1)"})
        control<QWidget>(name);
}

TEST_F(CallsWindowTest, TickedLinesRebuildTheLineCriteria)
{
    // Lines 01 to 04 ticked at first start.
    for (int box : {0, 2, 3})
        control<QCheckBox>(QString("S_voie(%1)").arg(box))->click();
    control<QCheckBox>("S_voie(9)")->click();
    EXPECT_EQ(control<QLabel>("SQL(0)")->text(), text("FAppel", "L16") + " = 02  10  ");
    control<QCheckBox>("S_voie(9)")->click();
    EXPECT_EQ(window->state().List_voie, QStringList({"02"}));
    // Here the status panel is refreshed only by this explicit call.
    window->ShowCriteriaStatus();
    EXPECT_EQ(window->StatusBar1().panelText(7), (text("FAppel", "L16") + " = ").left(4) + ": 02");
}

TEST_F(CallsWindowTest, ChosenDaysGoToPanelSix)
{
    const QLocale locale;
    // Three days across two months fill the lists; option_jour(1) then moves the choice to the two
    // list_mensuel boxes.
    window->days().setLists(ViewerKit::buildDayLists({"2010/01/05", "2010/01/20", "2010/03/01"}, window->dayTable(), locale));
    auto* first = control<QComboBox>("list_mensuel(0)");
    auto* last = control<QComboBox>("list_mensuel(1)");
    control<QAbstractButton>("option_jour(1)")->click();
    first->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, so the signal is emitted to run the choice handler
    // as a user's pick would.
    emit first->activated(2);
    last->setCurrentIndex(0);
    emit last->activated(0);
    // Going from the third entry back to the first still chooses all three days.
    EXPECT_EQ(window->days().chosenDays().size(), 3);
    EXPECT_EQ(window->state().Choix_Jour, window->days().chosenDays());
    const DayTable& days = window->dayTable();
    const QStringList labels = window->days().lists().longLabels;
    // Panel 6 shows the short labels of the first and last chosen days, joined by " - ".
    EXPECT_EQ(window->StatusBar1().panelText(6),
              FindDayShortLabel(days, labels[0]) + " - " + FindDayShortLabel(days, labels[2]));

    // After each refill, Choix_Jour matches the day controls: argument 2 leaves one day and 7
    // leaves none.
    window->FillChosenDays(2);
    EXPECT_EQ(window->days().chosenDays().size(), 1);
    EXPECT_EQ(window->state().Choix_Jour, window->days().chosenDays());
    window->FillChosenDays(7);
    EXPECT_TRUE(window->state().Choix_Jour.isEmpty());
}

TEST_F(CallsWindowTest, NoKeyChangesTheSynthesisText)
{
    // Text1 ignores typing, Delete, Backspace, cut and Return, so its text stays the same; TextAP1
    // below takes typed keys.
    auto* text1 = control<QPlainTextEdit>("Text1");
    text1->setPlainText("Synthèse du jour");
    window->show();
    text1->setFocus();
    QTest::keyClicks(text1, "abc");
    QTest::keyClick(text1, Qt::Key_Delete);
    QTest::keyClick(text1, Qt::Key_Backspace);
    QTest::keyClick(text1, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(text1, Qt::Key_Return);
    EXPECT_EQ(text1->toPlainText(), "Synthèse du jour");

    auto* textAP1 = control<QPlainTextEdit>("TextAP1");
    textAP1->clear();
    textAP1->setFocus();
    QTest::keyClicks(textAP1, "ab");
    EXPECT_EQ(textAP1->toPlainText(), "ab");
}

TEST_F(CallsWindowTest, ChoicePanelsHideTheViewUnderThem)
{
    // Over the synthesis grid, each panel shows only itself: what the window
    // draws where the panel lies is the panel's own picture.
    window->resize(800, 560);
    window->show();
    const std::pair<const char*, const char*> tabs[] = {
        {"Statistiques", "cadre_statis"}, {"Parametres", "SSPanelOC"}, {"Options", "Cadre_Options"}};
    // Each tab is opened after the synthesis tab. The window's picture over the panel's rectangle
    // must equal the panel's own picture, so nothing shows through it or covers it. The panel is
    // hidden before the next tab.
    for (const auto& [key, name] : tabs) {
        window->TabStrip1_Click("Synthese");
        window->TabStrip1_Click(key);
        auto* panel = control<QWidget>(name);
        ASSERT_TRUE(panel->isVisible()) << name;
        const QImage inWindow = window->grab(panel->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage alone = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(inWindow, alone) << name;
        panel->hide();
    }
}

TEST_F(CallsWindowTest, TheCriteriaLabelInFrontIsTheOneThatShows)
{
    // Both criteria labels lie at one place: the window shows only the one
    // of the chosen criterion, never the two texts over each other.
    window->resize(800, 560);
    window->show();
    window->TabStrip1_Click("Parametres");
    // With text in SQL(1), an overlap of the two labels would change the grabbed picture.
    control<QLabel>("SQL(1)")->setText("Application = 101 Accueil");
    // The order 1, 0, 1 switches the mode both ways and back again.
    for (int mode : {1, 0, 1}) {
        window->Option_critere_Click(mode);
        auto* front = control<QLabel>(mode == 1 ? "SQL(0)" : "SQL(1)");
        // The label's rectangle is mapped into window coordinates so the window's picture of it
        // can be grabbed.
        const QRect place(front->mapTo(window.data(), QPoint(0, 0)), front->size());
        const QImage inWindow = window->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage alone = front->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(inWindow, alone) << mode;
    }
}

TEST_F(CallsWindowTest, HelpOpensAtTheWindowsContext)
{
    program.helpFile = TestEnv::programDir() + "/Sta_Hp00.chm";
    TestEnv::writeFile(program.helpFile, "help");
    QList<HelpLauncher::Request> requests;
    // Recording keeps each launch request instead of opening the help.
    const HelpLauncher::Recording helpRecording([&requests](const HelpLauncher::Request& r) { requests.append(r); });
    window->show();
    QTest::mouseClick(control<QWidget>("picAide"), Qt::LeftButton);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].file, program.helpFile);
    EXPECT_EQ(requests[0].context, 210);
}

namespace {

// The manager's side: once the viewer listens under tag, sends it text.
void managerSends(const QString& tag, const QByteArray& text)
{
    // Polls every 5 ms until the viewer's socket file exists, so nothing is sent before the viewer
    // listens; the timer then stops and deletes itself.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, tag, text] {
        if (!QFileInfo::exists(ViewerHandshake::socketPath(tag)))
            return;
        poll->stop();
        poll->deleteLater();
        // "END" goes through sendEnd. Any other text is written raw over a local socket, waiting
        // up to 5 s to connect and up to 5 s for the write.
        if (text == "END") {
            ViewerHandshake::sendEnd(tag);
            return;
        }
        QLocalSocket peer;
        peer.connectToServer(ViewerHandshake::socketPath(tag));
        if (peer.waitForConnected(5000)) {
            peer.write(text);
            peer.waitForBytesWritten(5000);
        }
    });
    poll->start(5);
}

} // namespace

TEST_F(CallsWindowTest, ClosingSavesTheChartOptionsInOrderThenWaitsForTheManager)
{
    // The cases are END, another text, and an empty tag with nothing sent; all three must close
    // and delete the window.
    const struct {
        const char* tag;
        QByteArray sent;
    } cases[] = {
        {"AfficheSTAT7001", "END"},
        {"AfficheSTAT7002", "anything"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        SettingsStore::DeleteSetting(ViewerKit::statisticsSettings, "Appels");
        program.start.windowTag = c.tag;
        // The previous case's close deleted the window, so a new one is made; the first case uses
        // the one from SetUp.
        if (!window) {
            window = new FstatApl(program);
            window->Form_Load();
        }
        window->show();
        control<QAbstractButton>("Option_graph(2)")->click();
        control<QAbstractButton>("Opt_line(3)")->click();
        control<QAbstractButton>("Option_col(0)")->click();
        if (!c.sent.isEmpty())
            managerSends(c.tag, c.sent);
        window->close();
        // Events run so the handshake can finish, then deferred deletes are sent so the window is
        // gone.
        MessageLoop::DoEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());

        QStringList expected;
        // The keys are saved in this order: line0–3, couleur0–2, graph0–4, stat0–2, col0–6, 22
        // keys in all.
        for (const auto& [word, count] : {std::pair{"line", 4}, {"couleur", 3}, {"graph", 5}, {"stat", 3}, {"col", 7}})
            for (int i = 0; i < count; ++i)
                expected.append(word + QString::number(i));
        const SettingsStore::Pairs saved = SettingsStore::GetAllSettings(ViewerKit::statisticsSettings, "Appels");
        QStringList keys;
        for (const auto& pair : saved)
            keys.append(pair.first);
        EXPECT_EQ(keys, expected);
        auto value = [&saved](const QString& key) {
            for (const auto& pair : saved)
                if (pair.first == key)
                    return pair.second;
            return QString("missing");
        };
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(value("graph" + QString::number(i)), i == 2 ? "True" : "False");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(value("stat" + QString::number(i)), "0");
        EXPECT_EQ(value("line3"), "True");
        EXPECT_EQ(value("couleur0"), "True"); // the load's fallback
        EXPECT_EQ(value("col0"), "True");
    }
}

// A close that comes while a period loads (its progress window lets events
// run) waits for the load to end: then the choices are saved and the window
// ends through the handshake as any close does.
TEST_F(CallsWindowTest, ACloseDuringAPeriodLoadWaitsForTheLoadToEnd)
{
    // A second day is written so the period has two days, and the window is rebuilt so it reads
    // both.
    writeDay(QDate(2025, 3, 6), QTime(10, 0), 2, 30);
    delete window.data();
    const QString tag = QStringLiteral("AfficheSTAT7003");
    program.start.windowTag = tag;
    window = new FstatApl(program);
    window->Form_Load();
    window->show();
    control<QAbstractButton>("option_jour(1)")->click();
    auto* from = control<QComboBox>("list_mensuel(0)");
    from->setCurrentIndex(0);
    emit from->activated(0);
    // Choosing the first entry as the start gives the period both written days.
    ASSERT_EQ(window->days().chosenDays().size(), 2);

    bool closeWaited = false;
    // The zero-delay timer fires inside the progress window's event loop once the load starts. The
    // close returns with the window still alive and visible.
    QTimer::singleShot(0, [&] {
        window->close(); // runs inside the load's progress window
        closeWaited = !window.isNull() && window->isVisible();
    });
    // The manager sends END once the viewer listens; the window ends only after the load is over.
    managerSends(tag, "END");
    control<QAbstractButton>("boutonsOJ(0)")->click();
    EXPECT_TRUE(closeWaited);
    // Pumps events and deferred deletes, for at most 5000 ms, until the window has deleted itself.
    MessageLoop::PumpUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }, 5000);
    EXPECT_TRUE(window.isNull());
    // ParHeure and graph0 show that the choices were saved by the close that waited.
    EXPECT_EQ(SettingsStore::GetSetting(ViewerKit::statisticsSettings, "Appels", "ParHeure"), "1");
    EXPECT_NE(SettingsStore::GetSetting(ViewerKit::statisticsSettings, "Appels", "graph0", "-"), "-") << "the chart options saved";
}
