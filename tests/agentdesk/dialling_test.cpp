// The dial box and the directory list: what makes a number, the typing pause
// before a name is searched, the results list and its keys, the number taken
// from a result, the dial button's pictures; then the same on the main bar's
// own controls.

#include "agentdesk/session/desk.h"
#include "agentdesk/session/deskwindows.h"
#include "mainbarfixture.h"

#include "agentdesk/session/dialbox.h"
#include "agentdesk/session/frmmain.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

namespace {

class DialBoxTest : public ::testing::Test {
protected:
    Desk desk;
    DeskWindows windows{desk};

protected:
    void SetUp() override
    {
        desk.session = SessionValues();
        desk.records.standIns().resetAll();
        desk.records.reset();
        desk.session.boolWSActif = true;
        desk.session.etatBouton = 1; // in service: dialling asks nothing
        box.tmrSaisie = [this](bool run) { timerStarts += run ? 1 : 0; };
    }
    void TearDown() override { desk.records.standIns().resetAll(); }

    WebServiceStandIn& ws() { return desk.records.standIns().webServices(); }
    // The web-service calls of one kind ("getDialing", "getListeNoms").
    QStringList calls(const QString& kind)
    {
        return ws().calls.filter(QRegularExpression(QStringLiteral("^") + kind + QLatin1Char(' ')));
    }
    void type(const QString& text) { box.txtMakeCall_Change(text); }
    void results(const QString& name, const QStringList& entries)
    {
        ws().names[name] = entries;
        type(name);
        box.refreshLst();
    }

    DialBox box{desk};
    int timerStarts = 0;
};

TEST_F(DialBoxTest, DigitsAndPunctuationMakeANumberOneLetterAName)
{
    const struct {
        QString text;
        bool number;
    } cases[] = {
        {QStringLiteral("0612345678"), true},
        {QStringLiteral("+33 (0)6 12-34.56"), true},
        {QStringLiteral("3900"), true},
        {QStringLiteral("06 12 3a"), false},
        {QStringLiteral("Dupont"), false},
        {QStringLiteral("06/12"), false},
        {QStringLiteral("#12"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialBox::estNumero(c.text), c.number) << c.text.toStdString();
}

TEST_F(DialBoxTest, AResultsNumberInBracketsIsDialledWithoutThem)
{
    const struct {
        QString shown, dialled;
    } cases[] = {
        {QStringLiteral("01 44 55 (2233)"), QStringLiteral("2233")},
        {QStringLiteral("Bureau (2233"), QStringLiteral("2233")},
        {QStringLiteral("0144556677"), QStringLiteral("0144556677")},
        {QStringLiteral("(2233)"), QStringLiteral("(2233)")},          // no " (": as it is
        {QStringLiteral("A (B) (2233)"), QStringLiteral("A (B) (2233)")}, // twice: as it is
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialBox::numeroAComposer(c.shown), c.dialled) << c.shown.toStdString();
}

TEST_F(DialBoxTest, TheFrameAndTheDialButtonFollowTheText)
{
    type(QStringLiteral("0"));
    EXPECT_EQ(box.picCall, 1);
    EXPECT_TRUE(box.imgCallEnabled);
    EXPECT_FALSE(box.tmrSaisieActif); // a number is not searched
    type(QString());
    EXPECT_EQ(box.picCall, 0);
    EXPECT_FALSE(box.imgCallEnabled);

    // The dial button's hover picture only with the web services, until the
    // next change.
    desk.session.boolWSActif = false;
    type(QStringLiteral("06"));
    box.imgCall_MouseMove();
    EXPECT_EQ(box.picCall, 1);
    desk.session.boolWSActif = true;
    box.imgCall_MouseMove();
    EXPECT_EQ(box.picCall, 2);
    type(QStringLiteral("061"));
    EXPECT_EQ(box.picCall, 1);
}

TEST_F(DialBoxTest, DigitsThenEnterDialAtOnce)
{
    type(QStringLiteral("06 12-34"));
    box.lstResultsVisible = true;
    EXPECT_TRUE(box.txtMakeCall_KeyDown(Qt::Key_Return));
    EXPECT_EQ(calls(QStringLiteral("getDialing")), QStringList{QStringLiteral("getDialing 06 12-34")});
    EXPECT_TRUE(calls(QStringLiteral("getListeNoms")).isEmpty());
    EXPECT_FALSE(box.lstResultsVisible);
    EXPECT_EQ(box.text, QStringLiteral("06 12-34")); // the box keeps what was typed

    // A blank text does nothing; the dial button dials numbers only.
    type(QStringLiteral("   "));
    box.txtMakeCall_KeyDown(Qt::Key_Enter);
    type(QStringLiteral("Dupont"));
    box.imgCall_Click();
    EXPECT_EQ(calls(QStringLiteral("getDialing")).size(), 1);
    EXPECT_TRUE(calls(QStringLiteral("getListeNoms")).isEmpty());
}

TEST_F(DialBoxTest, ANameIsSearchedOnceAfterThePause)
{
    // One character: the list goes, and no search.
    box.lstResultsVisible = true;
    type(QStringLiteral("D"));
    EXPECT_FALSE(box.lstResultsVisible);
    box.tmrSaisie_Timer();
    EXPECT_TRUE(calls(QStringLiteral("getListeNoms")).isEmpty());
    EXPECT_TRUE(box.tmrSaisieActif); // it looks again a second later

    type(QStringLiteral("Du"));
    type(QStringLiteral("Dup"));
    EXPECT_EQ(timerStarts, 3); // each key starts the pause again
    box.tmrSaisie_Timer();
    EXPECT_EQ(calls(QStringLiteral("getListeNoms")), QStringList{QStringLiteral("getListeNoms Dup")});
    EXPECT_FALSE(box.tmrSaisieActif);
    EXPECT_EQ(box.derniereRecherche, QStringLiteral("Dup"));
    box.tmrSaisie_Timer(); // the text has not changed
    EXPECT_EQ(calls(QStringLiteral("getListeNoms")).size(), 1);

    // Enter searches a name at once.
    type(QStringLiteral("Dupo"));
    box.txtMakeCall_KeyDown(Qt::Key_Return);
    EXPECT_EQ(calls(QStringLiteral("getListeNoms")).last(), QStringLiteral("getListeNoms Dupo"));
    EXPECT_FALSE(box.tmrSaisieActif);
    EXPECT_TRUE(calls(QStringLiteral("getDialing")).isEmpty());
}

TEST_F(DialBoxTest, TheResultsFillTheListUnderTheBox)
{
    box.focus = DialBox::Focus::List;
    results(QStringLiteral("Dup"), {QStringLiteral("DUPONT Jean|0144556677|1"), QString(),
                                    QStringLiteral("DUPONT Jean|06 11 (2233)|3"), QStringLiteral("DUPUIS Anne|4455|2")});
    EXPECT_EQ(box.lstResults, (QList<DialBox::Resultat>{
                                  {QStringLiteral("DUPONT Jean"), QStringLiteral("0144556677"), QStringLiteral("tel1")},
                                  {QStringLiteral("DUPONT Jean"), QStringLiteral("06 11 (2233)"), QStringLiteral("tel3")},
                                  {QStringLiteral("DUPUIS Anne"), QStringLiteral("4455"), QStringLiteral("tel2")},
                              }));
    EXPECT_TRUE(box.lstResultsVisible);
    EXPECT_EQ(box.lstResultsLeft, 6270);
    EXPECT_EQ(box.selection, 0);
    EXPECT_EQ(box.focus, DialBox::Focus::Box);
    EXPECT_EQ(box.derniereRecherche, QStringLiteral("Dup")); // the box got the focus back

    // Nothing found: an empty list, shown all the same.
    results(QStringLiteral("Zorro"), {QString()});
    EXPECT_TRUE(box.lstResults.isEmpty());
    EXPECT_TRUE(box.lstResultsVisible);
    EXPECT_EQ(box.selection, -1);
}

TEST_F(DialBoxTest, ArrowsGoBetweenTheBoxAndTheList)
{
    using S = DialBox::SuiteTouche;
    results(QStringLiteral("Dup"), {QStringLiteral("A|1|1"), QStringLiteral("B|2|1"), QStringLiteral("C|3|1")});

    box.txtMakeCall_KeyDown(Qt::Key_Down);
    EXPECT_EQ(box.selection, 0);
    EXPECT_EQ(box.focus, DialBox::Focus::List);
    EXPECT_EQ(box.lstResults_KeyDown(Qt::Key_Up), S::Prise); // up from the first row
    EXPECT_EQ(box.focus, DialBox::Focus::Box);

    box.txtMakeCall_KeyDown(Qt::Key_Up);
    EXPECT_EQ(box.selection, 2);
    EXPECT_EQ(box.focus, DialBox::Focus::List);
    EXPECT_EQ(box.lstResults_KeyDown(Qt::Key_Up), S::PourLaListe); // the list moves itself
    box.lstResults_Select(1);
    EXPECT_EQ(box.lstResults_KeyDown(Qt::Key_Down), S::PourLaListe);
    box.lstResults_Select(2);
    EXPECT_EQ(box.lstResults_KeyDown(Qt::Key_Down), S::Prise); // down from the last row
    EXPECT_EQ(box.focus, DialBox::Focus::Box);

    // Any other key: back to the box, which takes it.
    box.txtMakeCall_KeyDown(Qt::Key_Down);
    EXPECT_EQ(box.lstResults_KeyDown(Qt::Key_X), S::PourLaBoite);
    EXPECT_EQ(box.focus, DialBox::Focus::Box);

    // No row selected: Enter and the arrows do nothing.
    box.lstResults_Select(-1);
    box.focus = DialBox::Focus::List;
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Down), int(Qt::Key_Up)})
        EXPECT_EQ(box.lstResults_KeyDown(key), S::Prise);
    EXPECT_EQ(box.focus, DialBox::Focus::List);
    EXPECT_TRUE(calls(QStringLiteral("getDialing")).isEmpty());

    EXPECT_EQ(box.lstResults_KeyDown(Qt::Key_Escape), S::Prise);
    EXPECT_FALSE(box.lstResultsVisible);

    // Arrows from the box do nothing while the list is hidden or empty.
    box.focus = DialBox::Focus::Box;
    box.txtMakeCall_KeyDown(Qt::Key_Down);
    EXPECT_EQ(box.focus, DialBox::Focus::Box);
    box.txtMakeCall_KeyDown(Qt::Key_Escape);
    EXPECT_FALSE(box.lstResultsVisible);
}

TEST_F(DialBoxTest, EnterOnAResultDialsItsNumber)
{
    results(QStringLiteral("Dup"), {QStringLiteral("DUPONT Jean|0144556677|1"), QStringLiteral("DUPONT Jean|06 11 (2233)|3"),
                                    QStringLiteral("Standard|Accueil (bureau) (9)|2")});
    box.lstResults_Select(1);
    box.lstResults_DblClick(); // as Enter
    EXPECT_EQ(box.text, QStringLiteral("2233"));
    EXPECT_FALSE(box.noChange);
    EXPECT_EQ(calls(QStringLiteral("getDialing")), QStringList{QStringLiteral("getDialing 2233")});
    EXPECT_FALSE(box.lstResultsVisible);

    // A number text that is no number goes to the directory instead.
    box.lstResultsVisible = true;
    box.lstResults_Select(2);
    box.lstResults_KeyDown(Qt::Key_Return);
    EXPECT_EQ(box.text, QStringLiteral("Accueil (bureau"));     // cut to the box's 15 characters
    EXPECT_EQ(calls(QStringLiteral("getDialing")).size(), 1);
    EXPECT_EQ(calls(QStringLiteral("getListeNoms")).last(), QStringLiteral("getListeNoms Accueil (bureau"));
}

// The same on the bar's own controls.
class BarDialBox : public MainBarFixture {
protected:
    void SetUp() override
    {
        MainBarFixture::SetUp();
        txt = bar->findChild<QLineEdit*>(QStringLiteral("txtMakeCall"));
        list = bar->findChild<QTreeWidget*>(QStringLiteral("lstResults"));
    }
    QStringList calls() { return desk.records.standIns().webServices().calls; }

    QLineEdit* txt = nullptr;
    QTreeWidget* list = nullptr;
};

TEST_F(BarDialBox, ANameTypedIsSearchedAndAResultPickedWithTheKeysIsDialled)
{
    desk.session.boolWSActif = true;
    bar->Form_Load();
    ASSERT_TRUE(txt->isEnabled());
    desk.records.standIns().webServices().names[QStringLiteral("Dup")] = {QStringLiteral("DUPONT Jean|0144556677|1"),
                                                                   QStringLiteral("DUPUIS Anne|06 11 (2233)|3")};
    // The agent clicks into the box, then types.
    txt->setFocus();
    MessageLoop::PumpFor(50);
    QTest::keyClicks(txt, QStringLiteral("Dup"));
    auto* tmrSaisie = bar->findChild<QTimer*>(QStringLiteral("tmrSaisie"));
    EXPECT_TRUE(tmrSaisie->isActive());
    EXPECT_EQ(tmrSaisie->interval(), 1000);
    EXPECT_TRUE(bar->findChild<QLabel*>(QStringLiteral("imgCall"))->isEnabled());

    // The search comes by itself once the typing pauses.
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return !list->isHidden(); }, 5000));
    EXPECT_EQ(calls(), QStringList{QStringLiteral("getListeNoms Dup")});
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("DUPUIS Anne"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("06 11 (2233)"));
    EXPECT_FALSE(list->topLevelItem(1)->icon(0).isNull());
    EXPECT_EQ(list->x(), 418); // 6270 twips
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));

    QTest::keyClick(txt, Qt::Key_Up); // to the last row
    EXPECT_EQ(list->currentItem(), list->topLevelItem(1));
    QTest::keyClick(list, Qt::Key_Up); // the list moves itself
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    EXPECT_EQ(bar->dialBox().selection, 0);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(txt->text(), QStringLiteral("2233"));
    EXPECT_EQ(calls().last(), QStringLiteral("getDialing 2233"));
    EXPECT_TRUE(list->isHidden());

    // Typing on the list goes on in the box.
    list->show();
    QTest::keyClick(list, Qt::Key_4);
    EXPECT_EQ(txt->text(), QStringLiteral("22334"));
}

TEST_F(BarDialBox, WithoutTheWebServicesTheDialBoxIsDisabled)
{
    desk.session.boolWSActif = false;
    bar->Form_Load();
    EXPECT_FALSE(txt->isEnabled());
    bar->dialBox().txtMakeCall_Change(QStringLiteral("06"));
    bar->dialBox().imgCall_MouseMove();
    EXPECT_EQ(bar->dialBox().picCall, 1);
}

} // namespace
