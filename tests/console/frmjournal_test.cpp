// The call log window: its first search a second after opening, the export
// file, and what a close or an export does while a search waits for the
// simulated server.

#include "calllogfixture.h"
#include "textfit.h"

#include "console/frmjournal.h"

#include "platform/messagebox.h"
#include "platform/messageloop.h"
#include "platform/savedialog.h"
#include "platform/twips.h"
#include "platform/windowsystem.h"


#include "filesizelimit.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest/QTest>

#include <memory>

namespace {

// Tests the call log window against the simulated server on a stepped clock. A test seeds day
// files with setLogs, opens the window, advances the clock to run its first search, then reads the
// grid, labels and exported file. Save dialogs are answered from answers while every request is
// recorded. holdAnswer and whileHeld together let a test act while a day's 420 request waits: the
// answer is held, a timer polls from the message loop until it is, runs the action and releases
// it. kToday is read once, so the days seeded and the dates expected agree within a run.
const QDate kToday = QDate::currentDate();

class Journal : public CallLogTest {
protected:
    void SetUp() override
    {
        CallLogTest::SetUp();
        console.setClock(clock);
        dir = TestEnv::root() + QStringLiteral("/export");
        // The export folder is emptied and made again for each test, so no file from an earlier
        // test is found.
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        path = dir + QStringLiteral("/journal.txt");
        // Each save dialog is recorded and answered with the next queued path, or with an empty
        // QString once the queue is used up.
        saveAnswering = std::make_unique<SaveDialog::Answering>([this](const SaveDialog::Request& r) {
            requests << r;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
    }
    void TearDown() override
    {
        // The dialog hook is removed before the window goes.
        saveAnswering.reset();
        window.reset();
        CallLogTest::TearDown();
    }
    void open()
    {
        // Assigning a new window destroys the one opened before.
        window = std::make_unique<frmJournal>(console);
        window->show();
    }
    template <class T>
    T* control(const char* name) const
    {
        return window->findChild<T*>(QLatin1String(name));
    }
    // Answers of the 420 requests: the first ones at once, then one held
    // back until the test releases it.
    void holdAnswer(int number)
    {
        // holdAnswer(3) answers the first two 420 requests at once and holds the third.
        for (int n = 1; n < number; ++n)
            sim.scriptSessionAnswer(420, AcdSim::SessionScript{});
        AcdSim::SessionScript held;
        held.hold = true;
        sim.scriptSessionAnswer(420, held);
    }
    // Runs act once an answer is held (inside the request's wait), then lets
    // the answer go.
    void whileHeld(const std::function<void()>& act)
    {
        // Parented to the window, the poll timer dies with it; interval 0 lets it run at each pass
        // of the event loop, which a waiting request keeps turning.
        auto* poll = new QTimer(window.get());
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, act] {
            if (sim.heldSessionAnswers() == 0)
                return;
            // Stopped before act, so act runs only once even if it turns the event loop itself.
            poll->stop();
            act();
            sim.releaseSessionAnswers();
        });
        poll->start(0);
    }
    // Three days of calls from two days ago.
    void threeDays()
    {
        const QDate d1 = kToday.addDays(-2);
        setLogs({{d1, callLog({callLine(d1, "09:00:00", 1, 2001, "C", 5, 60, "0612345678")})},
                 {d1.addDays(1), callLog({callLine(d1.addDays(1), "10:00:00", 3, 2003, "F", 6, 70, "0712345678")})},
                 {kToday, callLog({callLine(kToday, "11:00:00", 1, 2001, "N", 7, 80, "0812345678")})}});
        // Only the start date moves; the end date stays today as the window set it.
        control<QDateEdit>("DTDebut")->setDate(d1);
    }
    QStringList numbers() const
    {
        QStringList n;
        // Row 0 holds the column heads and column 2 the called number.
        for (int r = 1; r < window->liste().Rows(); ++r)
            n << window->liste().TextMatrix(r, 2);
        return n;
    }

    SteppedClock clock;
    std::unique_ptr<frmJournal> window;
    QString dir, path;
    QStringList answers;
    QList<SaveDialog::Request> requests;
    std::unique_ptr<SaveDialog::Answering> saveAnswering;
};

TEST_F(Journal, ShowsTodaysCallsOfEveryAgentOneSecondAfterOpening)
{
    setLogs({{kToday, callLog({callLine(kToday, "09:00:00", 1, 2001, "C", 5, 60, "0612345678"),
                               callLine(kToday, "09:30:00", 3, 2003, "O", 5, 60, "0712345678")})},
             {kToday.addDays(-1), callLog({callLine(kToday.addDays(-1), "09:00:00", 1, 2001, "C", 5, 60, "0512")})}});
    open();
    EXPECT_TRUE(console.state.boolFenetreModale);
    EXPECT_EQ(window->size(), QSize(Twips::toPixels(13455), Twips::toPixels(7440)));
    EXPECT_EQ(control<QDateEdit>("DTDebut")->date(), kToday);
    EXPECT_EQ(control<QDateEdit>("DTFin")->date(), kToday);
    // The agent list has 33 entries with none chosen, and each reads as number, dot and name.
    EXPECT_EQ(control<QComboBox>("cboAgents")->count(), 33);
    EXPECT_EQ(control<QComboBox>("cboAgents")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>("cboAgents")->itemText(3), QStringLiteral("3. LEFÈVRE"));
    EXPECT_EQ(control<QComboBox>("cboTps")->currentIndex(), -1);
    EXPECT_FALSE(control<QLabel>("imgFind")->isEnabled());
    EXPECT_TRUE(control<QLabel>("lblResultats")->text().isEmpty());
    // The escape button is placed above the window's top edge, out of sight.
    EXPECT_LT(control<QWidget>("cmdEchap")->geometry().bottom(), 0);

    // The first search comes exactly 1000 ms after opening: nothing at 999 ms, today's day file at
    // 1000 ms, and yesterday's file is not asked for.
    clock.advance(999);
    EXPECT_TRUE(daysAsked().isEmpty());
    clock.advance(1);
    EXPECT_EQ(daysAsked(), QStringList{CallLog::fileName(kToday)});
    EXPECT_EQ(numbers(), (QStringList{"0612345678", "0712345678"}));
    EXPECT_EQ(control<QLabel>("lblResultats")->text(), QStringLiteral("Total : 2"));
    EXPECT_TRUE(control<QLabel>("imgFind")->isEnabled());
    EXPECT_FALSE(control<QWidget>("picProgress")->isVisible());
    // Once only.
    clock.advance(5000);
    EXPECT_EQ(daysAsked().size(), 1);

    window->fermer();
    EXPECT_FALSE(console.state.boolFenetreModale);
    EXPECT_FALSE(window->isVisible());
}

// Every text of the window, its column heads and a call of each outcome fit
// their controls and cells, in each language.
TEST_F(Journal, TextsAndRowsFitInBothLanguages)
{
    setLogs({{kToday, callLog({callLine(kToday, "09:00:00", 1, 2001, "C", 5, 60, "0612345678"),
                               callLine(kToday, "09:10:00", 3, 2003, "F", 45, 3599, "0712345678"),
                               callLine(kToday, "09:20:00", 2, 2002, "N", 30, 0, "0812345678"),
                               callLine(kToday, "09:30:00", 3, 2003, "O", 5, 60, "0912345678")})}});
    for (const int langue : {0, 1}) {
        SCOPED_TRACE(langue);
        // The language is loaded before open, so the window is built with its texts.
        console.chargerLangue(langue);
        open();
        clock.advance(1000);
        ASSERT_EQ(numbers().size(), 4);
        EXPECT_EQ(TextFit::overflowingTexts(window.get()), QStringList());
        window->fermer();
    }
}

TEST_F(Journal, ExportsTheHeadersAndRowsInTheAnsiCodePage)
{
    // 5 s of ringing and 65 s of conversation come out as 00:00:05 and 00:01:05 in the golden
    // line.
    setLogs({{kToday, callLog({callLine(kToday, "09:00:00", 3, 2003, "C", 5, 65, "0612345678")})}});
    open();
    clock.advance(1000);
    answers = {path};
    window->lblExport_Click();

    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0], (SaveDialog::Request{QStringLiteral("*.txt"), QStringLiteral("Journal.txt")}));
    const QByteArray date = kToday.toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
    // Each field ends in a semicolon and each line in CR LF, and the accented letters are single
    // bytes, not UTF-8.
    const QByteArray golden = "Date;Agent;N\xb0 appel\xe9;Sonnerie;Conversation;Etat;\r\n" +
                              date + " 09:00:00;LEF\xc8VRE (2003);0612345678;00:00:05;00:01:05;Conversation;\r\n";
    EXPECT_EQ(TestEnv::readFile(path), golden);
}

TEST_F(Journal, ExportAsksBeforeReplacingAndTellsAFailure)
{
    open(); // no search yet: the list is empty
    const QByteArray header = "Date;Agent;N\xb0 appel\xe9;Sonnerie;Conversation;Etat;\r\n";
    const QString other = dir + QStringLiteral("/other.txt");
    const QString question = QStringLiteral("Le fichier %1 existe déjà.\r\nVoulez-vous le remplacer ?").arg(path);
    struct Case {
        const char* name;
        QStringList answers;
        QList<int> boxes; // the answers to the boxes
        qsizetype dialogs;
        QByteArray atPath;
        QByteArray atOther; // empty: no file
        QStringList prompts;
        bool sizeLimit = false;
    };
    // Each case gives the save paths, the message box answers, how many dialogs it expects and
    // what ends up in both files; the list is empty, so a written file holds the header only.
    const Case cases[] = {
        {"cancelled", {}, {}, 1, "earlier", {}, {}},
        {"No, then cancelled", {path}, {Msg::vbNo}, 2, "earlier", {}, {question}},
        {"No, then another file", {path, other}, {Msg::vbNo}, 2, "earlier", header, {question}},
        {"Yes: the empty list", {path}, {Msg::vbYes}, 1, header, {}, {question}},
        {"a file that cannot be written", {path}, {Msg::vbYes}, 1, "earlier", {},
         {question, QStringLiteral("Le fichier %1 n'a pas pu être écrit.").arg(path)}, true},
    };
    for (const Case& c : cases) {
        // Each case starts again with path holding earlier and with no other file.
        TestEnv::writeFile(path, "earlier");
        QFile::remove(other);
        requests.clear();
        answers = c.answers;
        MessageBoxScript boxes(c.boxes);
        if (c.sizeLimit) {
            // The limit lasts only for this click; 16 bytes is shorter than the header, so the
            // write fails and a second box reports it.
            FileSizeLimit limit(16);
            window->lblExport_Click();
        } else {
            window->lblExport_Click();
        }
        EXPECT_EQ(requests.size(), c.dialogs) << c.name;
        EXPECT_EQ(TestEnv::readFile(path), c.atPath) << c.name;
        EXPECT_EQ(QFile::exists(other), !c.atOther.isEmpty()) << c.name;
        if (!c.atOther.isEmpty()) {
            EXPECT_EQ(TestEnv::readFile(other), c.atOther) << c.name;
        }
        QStringList prompts;
        for (const auto& b : boxes.shown())
            prompts << b.prompt;
        EXPECT_EQ(prompts, c.prompts) << c.name;
    }
}

TEST_F(Journal, AnExportDuringASearchWritesTheRowsListedSoFar)
{
    open();
    clock.advance(1000); // the first search, today
    threeDays();
    // The first search already used one 420 answer, so holdAnswer(3) answers the new search's
    // first two days and holds the third.
    holdAnswer(3);
    answers = {path};
    whileHeld([this] { window->lblExport_Click(); });
    window->imgFind_Click();

    ASSERT_EQ(numbers().size(), 3);
    const QList<QByteArray> lines = TestEnv::readFile(path).split('\n');
    // Splitting at LF gives four parts: the header, the two rows written before the held day, and
    // an empty part after the final CR LF.
    ASSERT_EQ(lines.size(), 4); // the header, two rows, and after the last CR LF nothing
    EXPECT_TRUE(lines[1].contains("0612345678"));
    EXPECT_TRUE(lines[2].contains("0712345678"));
}

TEST_F(Journal, ClosingDuringASearchEndsItAfterTheDayInProgress)
{
    open();
    clock.advance(1000);
    threeDays();
    control<QDateEdit>("DTFin")->setDate(kToday.addDays(5));
    // The record of requests is cleared so the first search's day is not among the days checked
    // below.
    sim.clearSessionReceived();
    // The first day of the new search is answered, the second held; the window is closed during
    // that wait.
    holdAnswer(2);
    whileHeld([this] { window->fermer(); });
    window->imgFind_Click();

    // No day after the one in progress is asked, although the end date lies five days ahead.
    EXPECT_EQ(daysAsked(), (QStringList{CallLog::fileName(kToday.addDays(-2)), CallLog::fileName(kToday.addDays(-1))}));
    // The closed window is left as the close left it.
    EXPECT_EQ(numbers(), QStringList{"0612345678"});
    EXPECT_EQ(control<QLabel>("lblResultats")->text(), QStringLiteral("Total : 0"));
    EXPECT_FALSE(console.state.boolFenetreModale);
}

// The number is typed while the first day's answer is held; that search still lists all three
// days, and only the next search applies the new criterion.
TEST_F(Journal, CriteriaChangedDuringASearchCountForTheNextOne)
{
    open();
    clock.advance(1000);
    threeDays();
    holdAnswer(1);
    whileHeld([this] { control<QLineEdit>("txtNum")->setText(QStringLiteral("07")); });
    window->imgFind_Click();
    EXPECT_EQ(numbers(), (QStringList{"0612345678", "0712345678", "0812345678"}));
    window->imgFind_Click();
    EXPECT_EQ(numbers(), QStringList{"0712345678"});
}

TEST_F(Journal, MovesByItsBackgroundAndClosesByEachOfItsButtons)
{
    struct Case {
        const char* name;
        std::function<void(frmJournal&)> act;
    };
    auto click = [](const char* name) {
        // Each case closes the window in its own way, and each must also clear the modal flag.
        return [name](frmJournal& w) { QTest::mouseClick(w.findChild<QWidget*>(QLatin1String(name)), Qt::LeftButton); };
    };
    const Case cases[] = {
        {"cross", click("imgCroix")},
        {"lblFermer", click("lblFermer")},
        {"imgValider", click("imgValider")},
        {"Escape", [](frmJournal& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        open();
        c.act(*window);
        EXPECT_TRUE(window->ferme()) << c.name;
        EXPECT_FALSE(console.state.boolFenetreModale) << c.name;
    }

    // The pointer over a button shows its highlighted look, over the
    // background or the criteria every button's normal one.
    open();
    clock.advance(1000); // the find picture is enabled after the first search
    auto look = [this](const char* name) { return control<QLabel>(name)->pixmap().cacheKey(); };
    const char* buttons[] = {"imgFind", "imgExport", "imgValider", "imgCroix"};
    QList<qint64> normal;
    for (const char* b : buttons)
        normal << look(b);
    struct Over {
        const char* control;
        const char* highlighted; // the button whose look changes
    };
    const Over overs[] = {{"imgFind", "imgFind"}, {"imgExport", "imgExport"}, {"lblExport", "imgExport"},
                          {"imgValider", "imgValider"}, {"lblFermer", "imgValider"}, {"imgCroix", "imgCroix"}};
    int step = 0;
    for (const Over& o : overs) {
        ++step;
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control<QWidget>(o.control), &move);
        // Only the button tied to the hovered control changes look; lblExport and lblFermer light
        // up imgExport and imgValider.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(look(buttons[i]) != normal[i], qstrcmp(buttons[i], o.highlighted) == 0) << o.control << " " << buttons[i];
        // The target point moves by one pixel each round, so each move lands on a new point over
        // the background.
        QTest::mouseMove(control<QWidget>("picUp"), QPoint(30 + step, 30));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(look(buttons[i]), normal[i]) << o.control << " " << buttons[i];
    }

    {
        WindowSystem::Recording recording;
        // A press on the window's background asks the window system to move frmJournal.
        QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(recording.calls(), (QList<WindowSystem::Call>{{QStringLiteral("frmJournal"), WindowSystem::Action::Move, {}}}));
    }
    // After a wide resize the title picture keeps a 45-twip right margin, and the progress bar
    // stays centred within one pixel.
    window->resize(Twips::toPixels(20000), window->height());
    const QWidget* imgJournal = control<QWidget>("imgJournal");
    EXPECT_EQ(window->width() - imgJournal->geometry().right() - 1, Twips::toPixels(45));
    const QWidget* progress = control<QWidget>("picProgress");
    EXPECT_LE(std::abs(progress->x() * 2 + progress->width() - window->width()), 1);
}

} // namespace
