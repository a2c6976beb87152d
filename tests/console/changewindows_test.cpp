// The agent and group change dialogs and the group tool window over the
// console's tables, filled from the simulated server's picture; every order
// is read back as the bytes the simulator received.

#include "simconsolefixture.h"

#include "tests/common/windowmanager.h"

#include "console/frmmodifagent.h"
#include "console/frmmodifgroupe.h"
#include "console/frmtoolgroupe.h"
#include "console/toolgroupelayout.h"

#include "acdcontrol/sessionblock.h"
#include "platform/cursorposition.h"
#include "platform/messageloop.h"
#include "platform/twips.h"
#include "platform/windowsystem.h"
#include "tools/acdsim/acdsimserver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QtEndian>
#include <QtTest/QTest>

#include <cstdlib>

namespace {

QByteArray octets(std::initializer_list<int> valeurs)
{
    QByteArray b(16, '\0');
    int i = 0;
    for (const int v : valeurs)
        b[i++] = static_cast<char>(v);
    return b;
}

qint32 int32At(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<qint32>(b.constData() + at);
}

// An agent order as the server read it.
struct OrdreAgent {
    qint32 index = -1;
    qint32 ordre = -1;
    QByteArray paires; // groups 1 to 8: flag, rank
    bool operator==(const OrdreAgent&) const = default;
};

void PrintTo(const OrdreAgent& o, std::ostream* os)
{
    *os << "index " << o.index << " order " << o.ordre << " pairs " << o.paires.toHex(' ').constData();
}

OrdreAgent lireOrdreAgent(const QByteArray& b)
{
    if (b.size() < 56 || int32At(b, 12) != 0)
        return {};
    return {int32At(b, 16), int32At(b, 32), b.mid(40, 16)};
}

// The picture: agent 4 in service in groups 2 and 5 (ranks 3 and 12), agent 6
// without an extension in group 2 (rank 5), agent 9 in service in groups 1,
// 3 and 5 (ranks 2, 7 and 4).
AcdSim::SessionState image()
{
    AcdSim::SessionState s;
    s.engineVersion = QStringLiteral("801.2");
    auto agent = [&](int n, const char* nom, const char* poste, qint16 etat) -> AcdSim::PictureAgent& {
        AcdSim::PictureAgent& a = s.agents[n - 1];
        a.name = QString::fromLatin1(nom);
        a.extension = QString::fromLatin1(poste);
        a.state = etat;
        return a;
    };
    AcdSim::PictureAgent& leroy = agent(4, "LEROY", "2004", 1);
    leroy.membership[1] = 1;
    leroy.ranks[1] = 3;
    leroy.membership[4] = 1;
    leroy.ranks[4] = 12;
    AcdSim::PictureAgent& moreau = agent(6, "MOREAU", "", 1);
    moreau.membership[1] = 1;
    moreau.ranks[1] = 5;
    AcdSim::PictureAgent& petit = agent(9, "PETIT", "2009", 1);
    for (const auto& [g, rang] : {std::pair{0, 2}, {2, 7}, {4, 4}}) {
        petit.membership[g] = 1;
        petit.ranks[g] = quint8(rang);
    }
    for (int g = 0; g < 8; ++g) {
        s.groups[g].label = QStringLiteral("Groupe %1").arg(g + 1);
        s.groups[g].words[0] = 1;
    }
    return s;
}

// The change dialogs as the console opens them: modal, OK clicked once shown.
class ModalDialogs : public ConsoleDialogs {
public:
    explicit ModalDialogs(Suvelo& console) : m_console(console) {}
    QStringList opened;

    void modifAgent(qint32 n) override
    {
        opened << QStringLiteral("modifAgent %1").arg(n);
        frmModifAgent d(m_console, n, false);
        QTimer::singleShot(0, &d, [&d] { d.cmdOK->click(); });
        d.afficherModal();
    }
    void modifGroupe(qint32 n) override
    {
        opened << QStringLiteral("modifGroupe %1").arg(n);
        frmModifGroupe d(m_console, n, false);
        QTimer::singleShot(0, &d, [&d] { d.cmdOK->click(); });
        d.afficherModal();
    }
    void parametres() override {}
    void journal() override {}
    void aPropos() override {}

private:
    Suvelo& m_console;
};

class ChangeWindows : public SimConsoleTest {
protected:
    void SetUp() override
    {
        SimConsoleTest::SetUp();
        setPicture(image());
        // Room for the held answers on a busy machine.
        console.host.RadarUZA().setTimeOut(3);
        console.state.serveurACD = QStringLiteral("127.0.0.1");
        console.state.tabVersion = QStringList{QStringLiteral("801"), QStringLiteral("2")};
        console.state.boolConnexionOK = true;
        console.state.boolConnecte = true;
        console.tables.initTables();
        // The picture opens the session the orders travel on.
        ASSERT_TRUE(console.tables.majGrpAgts());
        sim.clearSessionReceived();
    }

    QList<qint32> codesRecus() const
    {
        QList<qint32> codes;
        for (const AcdSim::SessionRequest& r : sim.sessionReceived())
            codes << int32At(r.bytes, SessionBlockHead::CodeAt);
        return codes;
    }
    OrdreAgent dernierOrdre() const
    {
        const QList<QByteArray> ordres = sim.sessionReceivedWithCode(SessionCode::SET_ETAT_T);
        return ordres.isEmpty() ? OrdreAgent{} : lireOrdreAgent(ordres.last());
    }
};

QListWidgetItem* item(frmModifAgent& d, int groupe)
{
    return d.lstGroupes->item(groupe - 1);
}

void cliquer(frmModifAgent& d, int groupe)
{
    d.lstGroupes->scrollToItem(item(d, groupe));
    QTest::mouseClick(d.lstGroupes->viewport(), Qt::LeftButton, {}, d.lstGroupes->visualItemRect(item(d, groupe)).center());
}

void cocher(frmModifAgent& d, int groupe, bool coche)
{
    item(d, groupe)->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
}

void taperRang(frmModifAgent& d, int groupe, const char* texte)
{
    cliquer(d, groupe);
    d.txtRang->selectAll();
    QTest::keyClicks(d.txtRang, QString::fromLatin1(texte));
}

} // namespace

TEST_F(ChangeWindows, AgentDialogSendsItsOrder)
{
    struct Case {
        const char* name;
        qint32 agent;
        qint16 etatServeur; // the agent's state code on the server (1: in service)
        std::function<void(frmModifAgent&)> action;
        OrdreAgent attendu;
    };
    const QList<Case> cases = {
        {"groups 2 and 5 with ranks 3 and 12, as shown", 4, 1, {},
         {3, 1, octets({0, 0, 1, 3, 0, 0, 0, 0, 1, 12})}},
        {"no extension: the withdrawal alone; a group ticked untouched takes the agent number", 6, 1,
         [](frmModifAgent& d) {
             EXPECT_EQ(d.cboEtats->count(), 1);
             EXPECT_EQ(d.lstNumEtats, QStringList{QStringLiteral("0")});
             cocher(d, 5, true);
         },
         {5, 0, octets({0, 0, 1, 5, 0, 0, 0, 0, 1, 6})}},
        {"temporary absence preselected", 4, 3, {}, {3, 3, octets({0, 0, 1, 3, 0, 0, 0, 0, 1, 12})}},
        {"rank 0 typed", 4, 1, [](frmModifAgent& d) { taperRang(d, 2, "0"); },
         {3, 1, octets({0, 0, 1, 1, 0, 0, 0, 0, 1, 12})}},
        {"rank 00 typed", 4, 1, [](frmModifAgent& d) { taperRang(d, 2, "00"); },
         {3, 1, octets({0, 0, 1, 1, 0, 0, 0, 0, 1, 12})}},
        {"rank 45 typed", 4, 1, [](frmModifAgent& d) { taperRang(d, 5, "45"); },
         {3, 1, octets({0, 0, 1, 3, 0, 0, 0, 0, 1, 32})}},
        {"no digit typed: the agent number", 4, 1, [](frmModifAgent& d) { taperRang(d, 5, "ab"); },
         {3, 1, octets({0, 0, 1, 3, 0, 0, 0, 0, 1, 4})}},
        {"every group cleared", 4, 1,
         [](frmModifAgent& d) {
             cocher(d, 2, false);
             cocher(d, 5, false);
         },
         {3, 1, octets({})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.updateState([&](AcdSim::State& s) {
            s.session = image();
            s.session.agents[c.agent - 1].state = c.etatServeur;
        });
        ASSERT_TRUE(console.tables.majGrpAgts());
        sim.clearSessionReceived();
        {
            frmModifAgent d(console, c.agent, false);
            d.show();
            EXPECT_TRUE(console.state.boolFenetreModale);
            if (c.action)
                c.action(d);
            d.cmdOK->click();
            EXPECT_FALSE(d.isVisible());
            EXPECT_FALSE(console.state.boolFenetreModale);
        }
        EXPECT_EQ(codesRecus(), QList<qint32>{SessionCode::SET_ETAT_T});
        EXPECT_EQ(dernierOrdre(), c.attendu);
    }
}

// Ringing, being routed, on an ACD call or faulty: the state list greys at
// the next tick and comes back after it; OK still sends the preselected order.
TEST_F(ChangeWindows, AgentDialogGreysTheStatesWhileTheAgentIsBusy)
{
    sim.updateState([](AcdSim::State& s) { s.session.agents[3].state = 5; }); // ringing
    ASSERT_TRUE(console.tables.majGrpAgts());
    ASSERT_EQ(console.tables.agent(4).strImage, QStringLiteral("7"));
    sim.clearSessionReceived();

    frmModifAgent d(console, 4, false);
    d.show();
    EXPECT_TRUE(d.cboEtats->isEnabled());
    EXPECT_EQ(d.cboEtats->currentIndex(), 3); // in service
    clock.advance(100);
    EXPECT_FALSE(d.cboEtats->isEnabled());

    console.tables.agent(4).strImage = QStringLiteral("4");
    clock.advance(100);
    EXPECT_TRUE(d.cboEtats->isEnabled());
    console.tables.agent(4).strImage = QStringLiteral("11");
    clock.advance(100);
    EXPECT_FALSE(d.cboEtats->isEnabled());

    taperRang(d, 2, "9");
    d.cmdOK->click();
    EXPECT_EQ(dernierOrdre(), (OrdreAgent{3, 1, octets({0, 0, 1, 9, 0, 0, 0, 0, 1, 12})}));
    EXPECT_EQ(clock.running(), QStringList());
}

// A member group whose rank the picture lacks holds 0 and is sent so; once
// the rank box has shown it, it is 1.
TEST_F(ChangeWindows, MemberWithoutRankHoldsZeroUntilShown)
{
    for (const bool montre : {false, true}) {
        SCOPED_TRACE(montre);
        console.tables.agent(4).lstRangs = QStringLiteral("3;");
        frmModifAgent d(console, 4, false);
        d.show();
        EXPECT_EQ(d.lstRangs.value(4), QStringLiteral("0"));
        EXPECT_TRUE(d.picRang->isHidden());
        if (montre) {
            cliquer(d, 5);
            EXPECT_TRUE(d.picRang->isVisible());
            EXPECT_EQ(d.txtRang->text(), QStringLiteral("0")); // the box is not rewritten
        }
        d.cmdOK->click();
        EXPECT_EQ(dernierOrdre(), (OrdreAgent{3, 1, octets({0, 0, 1, 3, 0, 0, 0, 0, 1, montre ? 1 : 0})}));
    }
}

TEST_F(ChangeWindows, AgentDialogShowsTheAgentsRow)
{
    frmModifAgent d(console, 4, false);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Agent 4"));
    EXPECT_EQ(d.lblTitre->text(), QStringLiteral("Agent 4"));
    EXPECT_EQ(d.lblNom->text(), QStringLiteral("Name : "));
    EXPECT_EQ(d.lblRang->text(), QStringLiteral("Rank :"));
    EXPECT_EQ(d.txtNom->text(), QStringLiteral("LEROY"));
    EXPECT_TRUE(d.txtNom->isReadOnly());
    EXPECT_EQ(d.txtPoste->text(), QStringLiteral("2004"));
    EXPECT_EQ(d.lstNumEtats, (QStringList{QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(d.cboEtats->itemText(3), QStringLiteral("In service"));
    ASSERT_EQ(d.lstGroupes->count(), 8);
    EXPECT_EQ(item(d, 2)->text(), QStringLiteral("2.Groupe 2"));
    EXPECT_EQ(item(d, 2)->toolTip(), item(d, 2)->text());
    EXPECT_EQ(item(d, 2)->data(Qt::UserRole).toInt(), 2);
    EXPECT_EQ(item(d, 2)->checkState(), Qt::Checked);
    EXPECT_EQ(item(d, 3)->checkState(), Qt::Unchecked);
    EXPECT_EQ(d.lstRangs, (QStringList{"4", "3", "4", "4", "12", "4", "4", "4"}));
}

TEST_F(ChangeWindows, GroupDialogPreselectsThePicturesOrder)
{
    struct Case {
        const char* image;
        int entree;
        qint32 ordre;
    };
    const QList<Case> cases = {{"1", 0, 0}, {"2", 1, 1}, {"3", 2, 2}, {" 3", 2, 2}, {"9", 0, 0}, {"", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        console.tables.groupe(3).strImage = QString::fromLatin1(c.image);
        sim.clearSessionReceived();
        frmModifGroupe d(console, 3, false);
        d.show();
        EXPECT_TRUE(console.state.boolFenetreModale);
        EXPECT_EQ(d.cboEtats->currentIndex(), c.entree);
        d.cmdOK->click();
        EXPECT_FALSE(console.state.boolFenetreModale);
        const QList<QByteArray> ordres = sim.sessionReceivedWithCode(SessionCode::SET_ETAT_T);
        ASSERT_EQ(ordres.size(), 1);
        EXPECT_EQ(int32At(ordres[0], 12), 1); // a group
        EXPECT_EQ(int32At(ordres[0], 32), 2); // group 3
        EXPECT_EQ(int32At(ordres[0], 36), c.ordre);
    }
    frmModifGroupe d(console, 3, false);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Group 3"));
    EXPECT_EQ(d.txtLib->text(), QStringLiteral("Groupe 3"));
    EXPECT_EQ(d.txtLib->maxLength(), 30);
    EXPECT_EQ(d.cboEtats->itemText(2), QStringLiteral("Following its time slots"));
}

TEST_F(ChangeWindows, CancelSendsNothing)
{
    struct Case {
        const char* name;
        std::function<void(ChangeDialog&)> annuler;
    };
    const QList<Case> cases = {
        {"cancel button", [](ChangeDialog& d) { d.cmdEchap->click(); }},
        {"Escape", [](ChangeDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close mark", [](ChangeDialog& d) { QTest::mouseClick(d.lblClose, Qt::LeftButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmModifGroupe groupe(console, 3, false);
        groupe.show();
        c.annuler(groupe);
        EXPECT_FALSE(groupe.isVisible());
        EXPECT_FALSE(console.state.boolFenetreModale);
        frmModifAgent agent(console, 4, false);
        agent.show();
        c.annuler(agent);
        EXPECT_FALSE(agent.isVisible());
        EXPECT_FALSE(console.state.boolFenetreModale);
    }
    MessageLoop::PumpFor(100);
    EXPECT_EQ(codesRecus(), QList<qint32>());
}

TEST_F(ChangeWindows, DialogsMoveFromTheirBackgroundAndLabelsAndKeepTheFocusOnCancel)
{
    WindowSystem::Recording recording;
    frmModifAgent d(console, 4, true);
    d.show();
    for (QWidget* w : std::initializer_list<QWidget*>{&d, d.lblTitre, d.lblNom, d.lblPoste, d.lblEtat, d.lblGroupes})
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(2, 2));
    const WindowSystem::Call move{QStringLiteral("frmModifAgent"), WindowSystem::Action::Move, {}};
    const QList<WindowSystem::Call> moves(5, move);
    QList<WindowSystem::Call> recorded;
    for (const WindowSystem::Call& call : recording.calls()) {
        if (call.action == WindowSystem::Action::Move)
            recorded << call;
    }
    EXPECT_EQ(recorded, moves);
    // Topmost after the main window's box.
    EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(frmModifGroupe(console, 3, false).windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    d.cmdOK->setFocus();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(QApplication::focusWidget(), d.cmdEchap);
}

namespace {

// What the user does with the dialog's title before clicking the state list.
enum class ByTheTitle {
    Nothing,
    // Drags the dialog: the window manager moves it while the button is down.
    Drag,
    // Presses and lets go at once while the program is busy: the press reaches
    // the dialog when Qt has read the release already.
    ShortPressWhileBusy,
};

// Counts the presses and releases of the left button that a widget gets.
class ButtonsSeen : public QObject {
public:
    explicit ButtonsSeen(QWidget* widget) : m_widget(widget) { QCoreApplication::instance()->installEventFilter(this); }
    int presses = 0;
    int releases = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            ++(event->type() == QEvent::MouseButtonPress ? presses : releases);
        return false;
    }

private:
    QWidget* m_widget;
};

// Does with the title of dialog, placed by the window manager at place, what
// the user does, and waits until the window manager has done with it. Empty
// when all went as the user expects; else what was seen.
QString actOnTheTitle(ChangeDialog* dialog, QPoint place, ByTheTitle act)
{
    const QPoint from = place + dialog->lblTitre->mapTo(dialog, QPoint(20, 5));
    const QPoint to = from + QPoint(60, 40);
    const QStringList press{QStringLiteral("mousedown"), QStringLiteral("1")};
    const QStringList release{QStringLiteral("mouseup"), QStringLiteral("1")};
    ButtonsSeen title(dialog->lblTitre);
    if (act == ByTheTitle::Drag) {
        if (!XServer::xdotool(XServer::pointerTo(from) + press))
            return QStringLiteral("no press (xdotool)");
        // The dialog hands the move to the window manager as it gets the
        // press; the manager takes the pointer before it moves.
        if (!MessageLoop::PumpUntil([&title] { return title.presses == 1; }, 60000))
            return QStringLiteral("the title never got the press");
        if (!XServer::windowManagerCaughtUp())
            return QStringLiteral("the window manager never answered");
        for (int step = 1; step <= 4; ++step) {
            if (!XServer::xdotool(XServer::pointerTo(from + (to - from) * step / 4)))
                return QStringLiteral("no move (xdotool)");
        }
        if (!XServer::xdotool(release))
            return QStringLiteral("no release (xdotool)");
        if (!XServer::windowManagerCaughtUp())
            return QStringLiteral("the window manager never answered");
        if (XServer::placeOf(dialog->windowHandle()) != place + (to - from))
            return QStringLiteral("the dialog did not follow the pointer");
    } else if (act == ByTheTitle::ShortPressWhileBusy) {
        if (!XServer::xdotoolWhileBusy(XServer::pointerTo(from) + press + XServer::pointerTo(to) + release))
            return QStringLiteral("no press (xdotool)");
        if (!MessageLoop::PumpUntil([&title] { return title.presses == 1 && title.releases == 1; }, 60000))
            return QStringLiteral("the title never got the press and the release");
        if (!XServer::windowManagerCaughtUp())
            return QStringLiteral("the window manager never answered");
    }
    if (XServer::pointerHeldElsewhere())
        return QStringLiteral("the window manager still holds the pointer, the button up");
    return {};
}

// Clicks the state list of the change dialog named name, shown modally, as the
// user does once the window manager has placed the dialog and after act on
// its title, and closes the dialog. Empty when the list opened at its box;
// else what was seen.
QString stateListAwayFromItsBox(const QString& name, ByTheTitle act)
{
    ChangeDialog* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            dialog = qobject_cast<ChangeDialog*>(w);
    if (!dialog)
        return QStringLiteral("no dialog shown");
    const auto close = qScopeGuard([dialog] {
        dialog->cboEtats->hidePopup();
        dialog->reject();
    });
    // The window manager takes the dialog in, places it and maps it.
    if (!MessageLoop::PumpUntil([dialog] { return XServer::managed(dialog->windowHandle()); }, 60000))
        return QStringLiteral("the window manager never showed the dialog");
    // Shown, the dialog may still be placed: the manager takes the requests
    // that came with the showing after it framed the dialog.
    if (!XServer::windowManagerCaughtUp())
        return QStringLiteral("the window manager never answered");
    std::optional<QPoint> dialogPlace = XServer::placeOf(dialog->windowHandle());
    if (!dialogPlace)
        return QStringLiteral("no place for the dialog");
    if (const QString seen = actOnTheTitle(dialog, *dialogPlace, act); !seen.isEmpty())
        return seen;
    dialogPlace = XServer::placeOf(dialog->windowHandle());
    if (!dialogPlace)
        return QStringLiteral("no place for the dialog");
    QComboBox* box = dialog->cboEtats;
    const QRect boxRect(*dialogPlace + box->mapTo(dialog, QPoint()), box->size());
    if (!XServer::clickAt(boxRect.center()))
        return QStringLiteral("no click (xdotool)");
    QWidget* list = box->view()->window();
    if (!MessageLoop::PumpUntil([list] { return list->isVisible() && list->windowHandle()->isExposed(); }, 60000))
        return QStringLiteral("the list never opened");
    const std::optional<QPoint> listPlace = XServer::placeOf(list->windowHandle());
    if (!listPlace)
        return QStringLiteral("no place for the list");
    const QRect listRect(*listPlace, list->size());
    const bool atTheBox = XServer::opensAtItsBox(boxRect, listRect);
    if (atTheBox)
        return {};
    return QStringLiteral("dialog at %1,%2, box at %3,%4, list from %5,%6 to %7,%8")
        .arg(dialogPlace->x())
        .arg(dialogPlace->y())
        .arg(boxRect.left())
        .arg(boxRect.top())
        .arg(listRect.left())
        .arg(listRect.top())
        .arg(listRect.right())
        .arg(listRect.bottom());
}

} // namespace

// On an X server with a window manager, as the user sees them: a click on the
// state list of either change dialog opens it at its box, where the window
// manager placed the dialog, or where the user dragged it by its title; and
// after a short press on the title that the busy console took late. The
// offscreen platform places no window: the test runs on a virtual X server
// (CMakeLists.txt), and is skipped elsewhere.
TEST_F(ChangeWindows, TheStateListOpensAtItsBoxWhereTheWindowManagerPlacedTheDialog)
{
    REQUIRE_X_WITH_WINDOW_MANAGER();

    struct Case {
        const char* name;
        QString dialog;
        std::function<void()> open; // as the console opens it: modal
        ByTheTitle act = ByTheTitle::Nothing;
    };
    const QList<Case> cases = {
        {"agent LEROY", QStringLiteral("frmModifAgent"), [this] { frmModifAgent::afficher(console, 4, false); }},
        {"agent LEROY, always on top", QStringLiteral("frmModifAgent"),
         [this] { frmModifAgent::afficher(console, 4, true); }},
        {"group 1", QStringLiteral("frmModifGroupe"), [this] { frmModifGroupe::afficher(console, 1, false); }},
        {"agent LEROY, dragged by its title", QStringLiteral("frmModifAgent"),
         [this] { frmModifAgent::afficher(console, 4, false); }, ByTheTitle::Drag},
        {"agent LEROY, its title pressed and let go while the console is busy", QStringLiteral("frmModifAgent"),
         [this] { frmModifAgent::afficher(console, 4, false); }, ByTheTitle::ShortPressWhileBusy},
        {"group 1, dragged by its title", QStringLiteral("frmModifGroupe"),
         [this] { frmModifGroupe::afficher(console, 1, false); }, ByTheTitle::Drag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString seen = QStringLiteral("the dialog never ran");
        QTimer::singleShot(0, [&] { seen = stateListAwayFromItsBox(c.dialog, c.act); });
        c.open();
        EXPECT_EQ(seen, QString());
    }
}

// --- The group tool window ---

class ToolWindow : public ChangeWindows {
protected:
    // Agents 1 to n alone in group 3, each in service.
    void groupeDe(int n)
    {
        for (AgentConsole& a : console.tables.tabAgt) {
            a.lstGroupes = a.id <= n ? QStringLiteral("3;") : QString();
            a.lstRangs = a.id <= n ? QStringLiteral("1;") : QString();
            a.libAgent = QStringLiteral("AGENT%1").arg(a.id);
        }
    }
    static QSize pixels(QSize twips) { return QSize(Twips::toPixels(twips.width()), Twips::toPixels(twips.height())); }
    QCheckBox* boiteDe(frmToolGroupe& w, qint32 agent)
    {
        for (int k = 0; k < w.nbLignes(); ++k) {
            if (w.imgAgent[k]->property("tag").toString() == QString::number(agent))
                return w.chkAppartenance[k];
        }
        return nullptr;
    }

    CursorPosition::Override pointeur{[] { return QPoint(10, 10); }};
};

TEST_F(ToolWindow, SizeAndRowsFollowTheNumberOfAgents)
{
    struct Case {
        int agents;
        QSize twips;
    };
    const QList<Case> cases = {{1, {4000, 1200}}, {2, {4000, 1780}}, {5, {4000, 3520}},
                               {6, {5500, 4100}}, {7, {5500, 4100}}, {12, {7000, 4100}}};
    frmToolGroupe w(console);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.agents);
        groupeDe(c.agents);
        w.afficheAgtsForGrp(3, QStringLiteral("Sales"));
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(console.state.boolToolGroupe);
        EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(w.size(), pixels(c.twips));
        EXPECT_EQ(w.lblTitre->text(), QStringLiteral("Agents <Sales>"));
        EXPECT_EQ(w.lblTitre->width(), w.width());
        ASSERT_EQ(w.nbLignes(), c.agents);
        const ToolLayout::Row derniere = ToolLayout::layout(c.agents).rows.last();
        EXPECT_EQ(w.imgAgent.last()->pos(), QPoint(Twips::toPixels(derniere.picture.x()), Twips::toPixels(derniere.picture.y())));
        EXPECT_EQ(w.lblAgent.last()->text(), QStringLiteral("AGENT%1").arg(c.agents));
        EXPECT_EQ(w.imgAgent.last()->property("tag").toString(), QString::number(c.agents));
        EXPECT_TRUE(w.chkAppartenance.last()->isChecked());
        EXPECT_TRUE(w.chkAppartenance.last()->isVisible());
        // Shown already: a second call changes nothing.
        console.tables.agent(1).libAgent = QStringLiteral("RENAMED");
        w.afficheAgtsForGrp(4, QStringLiteral("Other"));
        EXPECT_EQ(w.numGroupeAffiche(), 3);
        EXPECT_EQ(w.lblAgent.first()->text(), QStringLiteral("AGENT1"));
        w.cacheF();
        EXPECT_FALSE(console.state.boolToolGroupe);
    }
    EXPECT_EQ(codesRecus(), QList<qint32>());
}

TEST_F(ToolWindow, GroupWithoutAgentsShowsNothing)
{
    groupeDe(0);
    frmToolGroupe w(console);
    w.afficheAgtsForGrp(3, QStringLiteral("Sales"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(console.state.boolToolGroupe);
}

TEST_F(ToolWindow, WithoutChangesAllowedOnlyTheHidingDoubleClicksAct)
{
    groupeDe(2);
    console.state.boolModifAgtGrp = false;
    ModalDialogs dialogs(console);
    console.actions.setDialogs(dialogs);
    frmToolGroupe w(console);

    struct Case {
        const char* name;
        std::function<QWidget*()> cible;
        bool cache;
    };
    const QList<Case> cases = {
        {"a picture", [&] { return static_cast<QWidget*>(w.imgAgent[0]); }, false},
        {"a name", [&] { return static_cast<QWidget*>(w.lblAgent[1]); }, true},
        {"the title", [&] { return static_cast<QWidget*>(w.lblTitre); }, true},
        {"the background", [&] { return static_cast<QWidget*>(&w); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.afficheAgtsForGrp(3, QStringLiteral("Sales"));
        ASSERT_TRUE(w.isVisible());
        EXPECT_FALSE(w.chkAppartenance[0]->isVisible());
        EXPECT_EQ(w.imgAgent[0]->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseDClick(c.cible(), Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(w.isVisible(), !c.cache);
        EXPECT_EQ(console.state.boolToolGroupe, !c.cache);
        w.cacheF();
    }
    w.chkAppartenance[0]->setChecked(false);
    w.chkAppartenance_Click(1);
    EXPECT_EQ(dialogs.opened, QStringList());
    MessageLoop::PumpFor(100);
    EXPECT_EQ(codesRecus(), QList<qint32>());
}

TEST_F(ToolWindow, OpensFlushWithTheScreensEdgesNearItsCorner)
{
    const QSize ecran = QGuiApplication::primaryScreen()->size();
    CursorPosition::Override coin([ecran] { return QPoint(ecran.width() - 2, ecran.height() - 2); });
    groupeDe(3);
    frmToolGroupe w(console);
    w.afficheAgtsForGrp(3, QStringLiteral("Sales"));
    const QPoint attendu = ToolLayout::position(QPoint(ecran.width() - 2, ecran.height() - 2), QSize(4000, 2360), ecran);
    EXPECT_EQ(attendu, QPoint(ecran.width() * 15 - 4000, ecran.height() * 15 - 2360));
    EXPECT_EQ(w.pos(), QPoint(Twips::toPixels(attendu.x()), Twips::toPixels(attendu.y())));
    EXPECT_NEAR(w.x() + w.width(), ecran.width(), 1);
    EXPECT_NEAR(w.y() + w.height(), ecran.height(), 1);
}

// Taking an agent out of a group from the tool window keeps its ranks in
// its other groups; putting it back appends the group with rank 99.
TEST_F(ToolWindow, MembershipBoxKeepsTheOtherRanks)
{
    frmToolGroupe w(console);
    w.afficheAgtsForGrp(3, QStringLiteral("Sales"));
    QCheckBox* boite = boiteDe(w, 9);
    ASSERT_TRUE(boite);

    boite->click();
    EXPECT_EQ(dernierOrdre(), (OrdreAgent{8, 1, octets({1, 2, 0, 0, 0, 0, 0, 0, 1, 4})}));
    EXPECT_EQ(console.tables.agent(9).lstGroupes, QStringLiteral("1;5;"));
    EXPECT_EQ(console.tables.agent(9).lstRangs, QStringLiteral("2;4;"));

    boite->click();
    EXPECT_EQ(dernierOrdre(), (OrdreAgent{8, 1, octets({1, 2, 0, 0, 1, 99, 0, 0, 1, 4})}));
    EXPECT_EQ(console.tables.agent(9).lstGroupes, QStringLiteral("1;5;3;"));
    EXPECT_EQ(console.tables.agent(9).lstRangs, QStringLiteral("2;4;99;"));
    EXPECT_EQ(sim.sessionReceivedWithCode(SessionCode::SET_ETAT_T).size(), 2);

    // A row whose rank list is shorter than its group list.
    console.tables.agent(9).lstGroupes = QStringLiteral("1;3;5;");
    console.tables.agent(9).lstRangs = QStringLiteral("2;");
    boite->click();
    EXPECT_EQ(dernierOrdre(), (OrdreAgent{8, 1, octets({1, 2, 0, 0, 0, 0, 0, 0, 1, 99})}));
    // The server took the last order.
    EXPECT_EQ(sim.state().session.agents[8].membership[2], 0);
    EXPECT_EQ(sim.state().session.agents[8].ranks[4], 99);
}

// The tool window stays up while the refresh runs: what its user does while
// a picture request waits for the server runs once the answer is in.
TEST_F(ToolWindow, ActionsDuringAWaitRunAfterTheAnswer)
{
    ModalDialogs dialogs(console);
    console.actions.setDialogs(dialogs);
    QStringList timer;
    console.tablesLink.stopTimer = [&] { timer << QStringLiteral("stop"); };
    QList<bool> etapes;
    console.gate.setStep([&] { etapes << console.tables.majGrpAgts(); });

    struct Case {
        const char* name;
        std::function<void(frmToolGroupe&)> action;
        QList<qint32> codes;
        QStringList opened;
        OrdreAgent ordre;
    };
    const QList<Case> cases = {
        {"a membership box", [&](frmToolGroupe& w) { boiteDe(w, 9)->click(); },
         {SessionCode::GET_INFOS_ACD_T, SessionCode::SET_ETAT_T}, {},
         // Agent 9 leaves group 3 and keeps its other ranks.
         {8, 1, octets({1, 2, 0, 0, 0, 0, 0, 0, 1, 4})}},
        {"a picture's double click", [&](frmToolGroupe& w) { QTest::mouseDClick(w.imgAgent[0], Qt::LeftButton); },
         {SessionCode::GET_INFOS_ACD_T, SessionCode::SET_ETAT_T, SessionCode::GET_INFOS_ACD_T},
         {QStringLiteral("modifAgent 9")},
         // The dialog's OK: the agent's groups and ranks as the picture gives them.
         {8, 1, octets({1, 2, 0, 0, 1, 7, 0, 0, 1, 4})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmToolGroupe w(console);
        w.afficheAgtsForGrp(3, QStringLiteral("Sales"));
        ASSERT_EQ(w.imgAgent[0]->property("tag").toString(), QStringLiteral("9"));
        sim.clearSessionReceived();
        dialogs.opened.clear();
        etapes.clear();
        AcdSim::SessionScript held;
        held.hold = true;
        sim.scriptSessionAnswer(SessionCode::GET_INFOS_ACD_T, held);

        bool agi = false;
        QStringList ouvertsPendantAttente;
        QList<qint32> codesPendantAttente;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!agi && sim.heldSessionAnswers() == 1) {
                agi = true;
                c.action(w);
                EXPECT_TRUE(console.gate.requestWaiting());
                MessageLoop::PumpFor(50);
                ouvertsPendantAttente = dialogs.opened;
                codesPendantAttente = codesRecus();
                sim.releaseSessionAnswers();
            }
        });
        poll.start(5);
        console.tmrRefresh_Timer();
        poll.stop();

        EXPECT_TRUE(agi);
        EXPECT_EQ(ouvertsPendantAttente, QStringList());
        EXPECT_EQ(codesPendantAttente, QList<qint32>{SessionCode::GET_INFOS_ACD_T});
        EXPECT_EQ(codesRecus(), c.codes);
        EXPECT_EQ(dialogs.opened, c.opened);
        EXPECT_EQ(console.gate.refusedRequests(), 0);
        EXPECT_FALSE(etapes.contains(false));
        EXPECT_EQ(dernierOrdre(), c.ordre);
        EXPECT_FALSE(console.state.boolFenetreModale);
        // Back for the next case.
        sim.updateState([](AcdSim::State& s) { s.session.agents[8].membership[2] = 1; s.session.agents[8].ranks[2] = 7; });
        ASSERT_TRUE(console.tables.majGrpAgts());
    }
    EXPECT_EQ(timer, QStringList{QStringLiteral("stop")});
}
