// The groups viewer's printing: the criteria block with its range line, its
// rows of four days and its page check, the tab that chooses what is printed,
// and the chart page as a PDF read back.

#include "viewers/groups/fstatgrphvo.h"
#include "viewers/groups/groupsprint.h"

#include "groupsdata.h"
#include "tests/viewers/common/printedsheet.h"

#include "support/mdlimprimantes.h"

#include "platform/printdevice.h"
#include "platform/twips.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

QList<PrintOp> textsOf(const RecordingPrintDevice& p)
{
    return p.ops(PrintOp::Text);
}

GroupCriteria criteria(const QStringList& days)
{
    // The range and period captions are given in mixed case; the block prints them uppercased.
    GroupCriteria c;
    c.groups = "GROUPES: 1 3 ";
    c.hourFrame = "Plage horaire";
    c.hourFrom = "08:00";
    c.hourTo = "17:59";
    c.periodOption = "Période";
    c.days = days;
    return c;
}

class RecordingDevice : public ::testing::Test {
protected:
    // Each test prints to a fresh recording device installed as the current printer, and the
    // device is dropped afterwards.
    void SetUp() override { Printers::setCurrent(std::make_unique<RecordingPrintDevice>()); }
    void TearDown() override { Printers::reset(); }
    RecordingPrintDevice& p() { return static_cast<RecordingPrintDevice&>(Printers::current()); }
};

} // namespace

TEST_F(RecordingDevice, TheBlockReadsGroupsRangeAndDaysFourToARow)
{
    // With one day the block prints the hour range, and with none or several it prints the period
    // caption. A blank line follows only when days follow.
    const struct {
        const char* name;
        QStringList days;
        QStringList lines; // the texts before the days
    } cases[] = {
        {"one day", {"lundi 4 mars 2024"}, {"GROUPES: 1 3 ", " ", "PLAGE HORAIRE : 08:00 - 17:59", " "}},
        {"no day", {}, {"GROUPES: 1 3 ", " ", "PÉRIODE : "}},
        {"nine days", {"d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9"}, {"GROUPES: 1 3 ", " ", "PÉRIODE : ", " "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p().clear();
        p().setCurrentY(3000);
        PrintGroupCriteriaHeader(criteria(c.days), 1000, 500);
        const QList<PrintOp> t = textsOf(p());
        ASSERT_GE(t.size(), c.lines.size());
        for (int i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(t[i].text, c.lines[i]) << i;
            if (c.lines[i] != " ") {
                EXPECT_EQ(t[i].x, 1000) << i;
            }
        }
        EXPECT_EQ(t[0].y, 3500); // 500 below the position
        const double line = p().TextHeight();
        // Each fixed line sits one text height below the previous one, so the range line is at
        // 3500 + 2 × line.
        for (int i = 1; i < c.lines.size(); ++i)
            EXPECT_EQ(t[i].y, t[0].y + line * i) << i;
        // The days: rows of four at 1000, 3000, 5000, 7000; a blank line after a full row.
        QList<PrintOp> days;
        // The days are whatever non-blank texts follow the fixed lines.
        for (int i = c.lines.size(); i < t.size(); ++i)
            if (t[i].text != " ")
                days.append(t[i]);
        ASSERT_EQ(days.size(), c.days.size());
        const double top = c.days.isEmpty() ? 0 : days[0].y;
        for (int i = 0; i < days.size(); ++i) {
            EXPECT_EQ(days[i].text, c.days[i]);
            // Day 5 (i = 4) starts the second row, back at x 1000 and two lines below day 1.
            EXPECT_EQ(days[i].x, 1000 + 2000 * (i % 4)) << i;
            EXPECT_EQ(days[i].y, top + 2 * line * (i / 4)) << i;
        }
    }
}

TEST_F(RecordingDevice, ABlockReachingTheBottomGoesOnAtTheNewPagesStart)
{
    p().setFontSize(8);
    // Starting 1600 above the bottom leaves the five-day block too little room, so it must break
    // to a new page.
    p().setCurrentY(p().ScaleHeight() - 1600);
    PrintGroupCriteriaHeader(criteria({"d1", "d2", "d3", "d4", "d5"}), 1000, 500);
    ASSERT_EQ(p().ops(PrintOp::NewPage).size(), 1);
    const QList<PrintOp> t = textsOf(p());
    bool numbered = false; // the finished page's number
    const PrintOp* firstOnNewPage = nullptr;
    for (const PrintOp& op : t) {
        // Before the break, the finished page gets its number "1" at 500 from the right edge.
        numbered = numbered || (op.page == 1 && op.x == p().ScaleWidth() - 500 && op.text.trimmed() == "1");
        if (op.page == 2 && !op.text.isEmpty() && !firstOnNewPage)
            firstOnNewPage = &op;
    }
    EXPECT_TRUE(numbered);
    ASSERT_TRUE(firstOnNewPage);
    // The block resumes at its own x and at the new page's top offset of 500.
    EXPECT_EQ(firstOnNewPage->x, 1000);
    EXPECT_EQ(firstOnNewPage->y, 500);
    // The page break must not reset the font size.
    EXPECT_EQ(p().FontSize(), 8);
}

namespace {

class GroupsPrinting : public ::testing::Test {
protected:
    std::unique_ptr<PrintDialog::Answering> printAnswer;
    void SetUp() override
    {
        // Saved group choices are removed so the window starts from its defaults.
        forgetGroupChoices();
        data.addDay(QDate(2024, 3, 4), groupsDay(1));
        data.addDay(QDate(2024, 3, 5), groupsDay(2));
        program = localGroupsProgram(data.root());
        window = std::make_unique<FstatGrpHVO>(program);
        // Form_Load must succeed, or no test here has a window to print from.
        ASSERT_TRUE(window->Form_Load());
    }
    void TearDown() override
    {
        printAnswer.reset();
        // The installed printers are cleared so the next test does not find Recorder.
        Printers::setInstalled({}, {});
        Printers::reset();
    }
    void answerRecorder()
    {
        // Recorder is the only installed printer, and its devices record operations. The dialog
        // answer picks it, landscape and 2 copies.
        Printers::setInstalled({QStringLiteral("Recorder")},
                               [](const QString& name) { return std::make_unique<RecordingPrintDevice>(name); });
        printAnswer = std::make_unique<PrintDialog::Answering>([] {
            return PrintDialog::Answer{1, PrintDialog::devModeBytes(QStringLiteral("Recorder"), Print::vbPRORLandscape, 2)};
        });
    }
    RecordingPrintDevice& device() { return static_cast<RecordingPrintDevice&>(Printers::current()); }

    GroupsFrenchFormats formats;
    GroupsData data;
    GroupsProgram program;
    std::unique_ptr<FstatGrpHVO> window;
};

} // namespace

TEST_F(GroupsPrinting, TheSelectedTabChoosesWhatIsPrinted)
{
    answerRecorder();
    const QString caption = window->windowTitle().toUpper();
    const struct {
        const char* tab;
        bool printsGrid;
        bool printsNothing;
    } cases[] = {
        {"Statistiques", false, true}, {"Options", false, true},      {"Absolue", true, false},
        {"Pourcentage", true, false},  {"Durée", true, false},        {"Graphique", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        window->selectTab(QString::fromUtf8(c.tab));
        device().clear();
        window->Impression();
        // Orientation and copies come from the dialog answer, even on tabs that then print
        // nothing.
        EXPECT_EQ(device().Orientation(), Print::vbPRORLandscape);
        EXPECT_EQ(device().Copies(), 2);
        if (c.printsNothing) {
            EXPECT_TRUE(device().ops().isEmpty());
            continue;
        }
        EXPECT_EQ(device().ops().last().kind, PrintOp::EndDoc);
        // Grid tabs print text only, and the chart tab prints the chart as exactly one picture.
        EXPECT_EQ(device().ops(PrintOp::Picture).size(), c.printsGrid ? 0 : 1);
        bool groups = false;
        for (const PrintOp& op : textsOf(device()))
            groups = groups || op.text == program.GroupLabelText + "1 ";
        EXPECT_TRUE(groups);
    }
}

TEST_F(GroupsPrinting, TheChartPageLaysOutTitlePictureBlockAndNumber)
{
    answerRecorder();
    window->selectTab("Graphique");
    window->Impression();
    RecordingPrintDevice& p = device();
    const QString title = window->windowTitle().toUpper();
    const QList<PrintOp> t = textsOf(p);
    const PrintOp* heading = nullptr;
    for (const PrintOp& op : t)
        if (op.text == title && !heading)
            heading = &op;
    ASSERT_TRUE(heading);
    // The window title heads the page at y 0.
    EXPECT_EQ(heading->y, 0);
    // Centred in size 10: the recording device's characters are 100 wide.
    EXPECT_EQ(heading->x, Twips::intDiv(p.Width() - 100.0 * title.size(), 2));

    const QList<PrintOp> pictures = p.ops(PrintOp::Picture);
    ASSERT_EQ(pictures.size(), 1);
    // The picture spans from (500, 500) to 1400 short of the right edge and 2/5 of the page height
    // down.
    EXPECT_EQ(pictures[0].x, 500);
    EXPECT_EQ(pictures[0].y, 500);
    EXPECT_EQ(pictures[0].x2, p.Width() - 1400);
    EXPECT_EQ(pictures[0].y2, p.Height() / 2.5);

    const PrintOp* groups = nullptr;
    for (const PrintOp& op : t)
        if (op.text == program.GroupLabelText + "1 ")
            groups = &op;
    ASSERT_TRUE(groups);
    EXPECT_EQ(groups->x, 1000);
    // The criteria block starts at mid-page, rounded half to even, plus the 500 offset.
    EXPECT_EQ(groups->y, Twips::roundHalfEven(p.Height() / 2) + 500);
    // The page number is the last text printed, 500 in from the bottom-right corner.
    const PrintOp& number = t.last();
    EXPECT_EQ(number.x, p.ScaleWidth() - 500);
    EXPECT_EQ(number.y, p.ScaleHeight() - 500);
}

TEST_F(GroupsPrinting, APdfOfAPeriodChartCarriesItsDays)
{
    const QString pdf = TestEnv::root() + QStringLiteral("/groups-chart.pdf");
    QFile::remove(pdf);
    // QRN_PRINT_PDF names the file the PDF printer writes, and the old file is removed first so a
    // stale one cannot pass.
    qputenv("QRN_PRINT_PDF", pdf.toLocal8Bit());
    Printers::reset();
    printAnswer = std::make_unique<PrintDialog::Answering>([] {
        return PrintDialog::Answer{1, PrintDialog::devModeBytes(QLatin1String(Printers::pdfPrinterName),
                                                                Print::vbPRORPortrait, 1)};
    });
    window->findChild<QAbstractButton*>("option_jour1")->click();
    auto* from = window->findChild<QComboBox*>("list_mensuel0");
    from->setCurrentIndex(0);
    // QComboBox::setCurrentIndex does not emit activated, so it is emitted by hand as a user
    // choice would.
    emit from->activated(0);
    window->findChild<QAbstractButton*>("boutons0")->click();
    window->selectTab("Graphique");
    window->Impression();
    // The variable is unset at once so later tests do not write to this file.
    qunsetenv("QRN_PRINT_PDF");

    QProcess text;
    // pdftotext -layout writes the PDF's text to standard output in page layout, and the test
    // waits up to 30 seconds.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains(window->windowTitle().toUpper())) << out.toStdString();
    // The L5 heading of the Stat section must appear uppercased and followed by " :".
    EXPECT_TRUE(out.contains(program.text("Stat", "L5").toUpper() + " :")) << out.toStdString();
    for (const QString& day : window->chosenDays())
        EXPECT_TRUE(out.contains(day)) << day.toStdString();
}

// Each of the three grids printed in portrait keeps every column on the
// sheet, the last one's heading and total included.
TEST_F(GroupsPrinting, EveryColumnOfEachGridLiesOnAPortraitSheet)
{
    const struct {
        const char* tab;
        int grid;
    } cases[] = {{"Absolue", 0}, {"Pourcentage", 1}, {"Durée", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        window->selectTab(QString::fromUtf8(c.tab));
        const QString pdf = TestEnv::root() + QStringLiteral("/groups-grid%1.pdf").arg(c.grid);
        PrintedSheet::printToPdf(pdf, [this] { window->Impression(); });
        // No word of the printed grid may fall outside the sheet.
        EXPECT_EQ(PrintedSheet::wordsBeyondTheSheet(pdf), QStringList());
        const GridModel& grid = window->model().Grille[std::size_t(c.grid)];
        const int last = grid.Cols() - 1;
        const QString text = PrintedSheet::layoutText(pdf);
        // Rows 0 and 1 of the last column hold its heading and total, checked word by word since
        // the layout may split them.
        for (const QString& word : PrintedSheet::words(grid.TextMatrix(0, last) + " " + grid.TextMatrix(1, last)))
            EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    }
}
