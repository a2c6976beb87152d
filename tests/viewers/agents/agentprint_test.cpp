// The agents viewer's printing: the print kinds of the tabs and table
// options, the criteria block with its hours line, day rows, page checks
// and qualification legend, on the recording device and into a PDF.

#include "viewers/agents/agentprint.h"
#include "viewers/agents/fstatagthvo.h"

#include "agentdata.h"
#include "agentfixture.h"

#include "support/procedur.h"
#include "tests/viewers/common/printedsheet.h"

#include "platform/printdevice.h"

#include <QAbstractButton>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks how the agents window prints, against a recording print device that logs each drawing
// call as a PrintOp carrying its kind, text, position and page. The helpers above the tests look
// that log up by text or by exact position. RecordingPrinter installs one such device as the only
// printer and scripts the print dialog's answer. The AgentPrinting fixture loads a window over two
// known days and a qualification parameter file. Each test picks a tab and table option, calls
// Impression and compares the logged texts, coordinates, page breaks and final EndDoc, or reads a
// PDF print back as text.
QList<PrintOp> textsOf(const RecordingPrintDevice& p)
{
    return p.ops(PrintOp::Text);
}

// Matches whole strings with == and no trimming, so a stored label's trailing blanks must be part
// of the text looked for.
bool printed(const RecordingPrintDevice& p, const QString& text)
{
    for (const PrintOp& op : textsOf(p))
        if (op.text == text)
            return true;
    return false;
}

// Coordinates are compared exactly, with no tolerance. When several text ops sit at that point the
// first one wins, and the result is null when none does.
const PrintOp* textAt(const RecordingPrintDevice& p, double x, double y)
{
    for (const PrintOp& op : p.ops())
        if (op.kind == PrintOp::Text && op.x == x && op.y == y)
            return &op;
    return nullptr;
}

// A recording printer that the print dialog picks, with its orientation and copies.
class RecordingPrinter {
public:
    // While this lives, every print dialog gets the scripted answer; answer() replaces it, which
    // changes the reply for the prints that follow.
    std::unique_ptr<PrintDialog::Answering> printAnswer;
    RecordingPrinter()
    {
        // The factory makes a RecordingPrintDevice for the printer's name, which is what device()
        // later casts Printers::current() to.
        Printers::setInstalled({QStringLiteral("Recorder")},
                               [](const QString& name) { return std::make_unique<RecordingPrintDevice>(name); });
        // Confirmed by default, so a print goes through unless a test calls answer(false).
        answer(true);
    }
    ~RecordingPrinter()
    {
        // The scripted answer is dropped before the printer list is emptied, the reverse of the
        // constructor's order.
        printAnswer.reset();
        Printers::setInstalled({}, {});
    }
    void answer(bool confirm)
    {
        // The reply is 1 or 0 for confirm, with a device-mode block naming "Recorder", landscape
        // and 3 copies. The first test checks that every print takes that orientation and copy
        // count.
        printAnswer = std::make_unique<PrintDialog::Answering>([confirm] {
            return PrintDialog::Answer{confirm ? 1 : 0,
                                       PrintDialog::devModeBytes(QStringLiteral("Recorder"), Print::vbPRORLandscape, 3)};
        });
    }
    // The static_cast holds only while the current printer is one made by the factory installed
    // above.
    RecordingPrintDevice& device() { return static_cast<RecordingPrintDevice&>(Printers::current()); }
};

class AgentPrinting : public ::testing::Test {
protected:
    // Saved choices are forgotten first so each window opens on its defaults.
    void SetUp() override
    {
        forgetAgentChoices();
        data.addDay(QDate(2024, 3, 4), knownDay(1));
        data.addDay(QDate(2024, 3, 5), knownDay(2));
        // A 5952-byte file is long enough for all ten entries. The second argument is added to
        // each entry number as its code, so entry 4 prints 24. Entry 3 has no code and entry 4's
        // label starts with byte 255, so both of those print empty.
        data.writeParam(qualifParamFile(5952, 20, QStringLiteral("Motif")));
        program = localAgentProgram(data.root());
        window = std::make_unique<FstatAgtHVO>(program);
        ASSERT_TRUE(window->Form_Load());
    }
    // Looks the button up by object name; the click runs its handler as a user's click does.
    void click(const QString& name) { window->findChild<QAbstractButton*>(name)->click(); }

    FrenchFormats formats;
    AgentsData data;
    AgentProgram program;
    std::unique_ptr<FstatAgtHVO> window;
};

} // namespace

TEST_F(AgentPrinting, TheTabAndItsTableOptionChooseWhatIsPrinted)
{
    RecordingPrinter printer;
    const QString caption = window->windowTitle().toUpper();
    // The title joins the upper-cased window caption, the tab caption and the table option caption
    // with " - ". The statistics and options tabs print nothing. Only the qualification options
    // add the legend: Absolue option 1 and Durée options 1 and 2.
    const struct {
        const char* tab;
        const char* option; // the table option chosen first, if any
        QString title;      // empty: nothing printed
        bool legend;
    } cases[] = {
        {"Statistiques", nullptr, {}, false},
        {"Options", nullptr, {}, false},
        {"Absolue", "Tabappel_option0", caption + " - " + window->tabCaption(2) + " - " + window->tabappelOptionCaption(0), false},
        {"Absolue", "Tabappel_option1", caption + " - " + window->tabCaption(2) + " - " + window->tabappelOptionCaption(1), true},
        {"Durée", "Tabduree_option0", caption + " - " + window->tabCaption(3) + " - " + window->tabdureeOptionCaption(0), false},
        {"Durée", "Tabduree_option1", caption + " - " + window->tabCaption(3) + " - " + window->tabdureeOptionCaption(1), true},
        {"Durée", "Tabduree_option2", caption + " - " + window->tabCaption(3) + " - " + window->tabdureeOptionCaption(2), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " " + (c.option ? c.option : ""));
        if (c.option)
            click(QLatin1String(c.option));
        window->selectTab(QString::fromUtf8(c.tab));
        // Cleared so each case sees only its own print's ops.
        printer.device().clear();
        window->Impression();
        RecordingPrintDevice& p = printer.device();
        // Checked in every case, including those that print nothing.
        EXPECT_EQ(p.Orientation(), Print::vbPRORLandscape);
        EXPECT_EQ(p.Copies(), 3);
        if (c.title.isEmpty()) {
            EXPECT_TRUE(p.ops().isEmpty());
            continue;
        }
        ASSERT_FALSE(textsOf(p).isEmpty());
        EXPECT_TRUE(printed(p, c.title));
        // The legend heading is the upper-cased language text T27 followed by " : ". It is present
        // exactly when the case expects a legend.
        EXPECT_EQ(printed(p, program.text("Stat", "T27").toUpper() + " : "), c.legend);
        // EndDoc is the last op of every print.
        EXPECT_EQ(p.ops().last().kind, PrintOp::EndDoc);
    }

    // A cancelled dialog prints nothing.
    printer.answer(false);
    printer.device().clear();
    window->Impression();
    EXPECT_TRUE(printer.device().ops().isEmpty());
}

// Before any table option is touched, each table tab shows its general grid
// and prints that same grid, without legend.
TEST_F(AgentPrinting, AFreshWindowPrintsTheTableItShows)
{
    RecordingPrinter printer;
    const QString caption = window->windowTitle().toUpper();
    const struct {
        const char* tab;
        const char* grid;
        QString title;
    } cases[] = {
        {"Absolue", "Grille0", caption + " - " + window->tabCaption(2) + " - " + window->tabappelOptionCaption(0)},
        {"Durée", "Grille1", caption + " - " + window->tabCaption(3) + " - " + window->tabdureeOptionCaption(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        window->selectTab(QString::fromUtf8(c.tab));
        // Every child named Grille… overwrites front, so the loop ends on the last one in
        // children() order.
        QWidget* front = nullptr;
        for (QObject* child : window->children())
            if (child->objectName().startsWith(QLatin1String("Grille")))
                front = static_cast<QWidget*>(child); // the last is in front
        ASSERT_TRUE(front);
        // When no table option has been touched, each tab brings forward the grid of option 0:
        // Grille0 on Absolue, Grille1 on Durée.
        EXPECT_EQ(front->objectName(), QLatin1String(c.grid));
        printer.device().clear();
        window->Impression();
        EXPECT_TRUE(printed(printer.device(), c.title));
        EXPECT_FALSE(printed(printer.device(), program.text("Stat", "T27").toUpper() + " : "));
    }
}

TEST_F(AgentPrinting, TheLegendNumbersCodesAndLabelsUnderTheGridAndTheChart)
{
    RecordingPrinter printer;
    // The qualification calls option comes first, then its tab, as a table option needs.
    click("Tabappel_option1");
    window->selectTab("Absolue");
    window->Impression();
    RecordingPrintDevice& p = printer.device();
    const PrintOp* third = nullptr;
    for (const PrintOp& op : textsOf(p))
        if (op.text == "N°3")
            third = &op;
    ASSERT_TRUE(third);
    // The legend block starts at x 150, and each number is printed 100 further in.
    EXPECT_EQ(third->x, 150 + 100);
    // Entries 3 and 4 share this row, since a row holds two entries and the second column lies
    // 5000 to the right.
    const double row = third->y;
    // Within a column the code sits at +550 and the label at +1000. For entry 4 that puts its code
    // 24 at 150 + 5000 + 550 = 5700 and its empty label at 150 + 5000 + 1000 = 6150.
    const struct {
        double x;
        QString text;
    } cells[] = {
        {150 + 550, ""},                 // entry 3: no code
        {150 + 1000, "Motif 3" + QString(23, ' ')}, // the label as stored
        {150 + 5100, "N°4"},
        {150 + 5550, "24"},
        {150 + 6000, ""},                // entry 4: byte 255 first
    };
    for (const auto& c : cells) {
        const PrintOp* op = textAt(p, c.x, row);
        ASSERT_TRUE(op) << c.x;
        EXPECT_EQ(op->text, c.text) << c.x;
    }

    // The chart of calls per qualification also ends with the legend, from x 1000.
    click("Option_visu5");
    // The qualification chart statistic is chosen before the Graphique tab.
    window->selectTab("Graphique");
    p.clear();
    window->Impression();
    RecordingPrintDevice& q = printer.device();
    // The chart itself goes out as a single picture.
    EXPECT_EQ(q.ops(PrintOp::Picture).size(), 1);
    bool legendAt1100 = false;
    // On the chart page the legend block starts at x 1000, so entry 1's number lands at 1100.
    for (const PrintOp& op : textsOf(q))
        legendAt1100 = legendAt1100 || (op.text == "N°1" && op.x == 1000 + 100);
    EXPECT_TRUE(legendAt1100);
    // The page number is the last text, 500 in from the right and bottom edges.
    const PrintOp& number = textsOf(q).last();
    EXPECT_EQ(number.x, q.ScaleWidth() - 500);
    EXPECT_EQ(number.y, q.ScaleHeight() - 500);

    // Any other statistic: no legend.
    click("Option_visu2");
    // Same Graphique tab, now with a statistic that is not per qualification.
    q.clear();
    window->Impression();
    EXPECT_FALSE(printed(printer.device(), "N°1"));
}

// The block starts 200 below the device's current Y, each day is indented 100 from x, and a line
// of text is TextHeight() high.
TEST(AgentCriteriaBlock, HoursLineDayRowsAndPageChecks)
{
    // Set directly as the current device, with no print dialog.
    Printers::setCurrent(std::make_unique<RecordingPrintDevice>());
    auto& p = static_cast<RecordingPrintDevice&>(Printers::current());
    AgentCriteria c;
    c.groups = "GROUPES:1 ";
    c.agentLabel = "AGENT :";
    c.agent = "5  MARTIN";
    c.hourFrame = "Plage horaire";
    c.hourFrom = "08:00";
    c.hourTo = "17:59";
    c.periodOption = "Période";
    c.table = defaultQualifTable();

    // One day: the hour range; the block starts 200 below the position.
    c.days = {"lundi 4 mars 2024"};
    p.setCurrentY(3000);
    PrintAgentCriteriaHeader(c, 1000, 500, 1);
    QList<PrintOp> t = textsOf(p);
    // One day prints four texts: the groups, the agent label with the agent, the hour range line
    // and the day.
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[0].text, c.groups);
    EXPECT_EQ(t[0].x, 1000);
    EXPECT_EQ(t[0].y, 3200);
    EXPECT_EQ(t[1].text, "AGENT : 5  MARTIN");
    // The frame caption is upper-cased and the two bounds are joined with " - ".
    EXPECT_EQ(t[2].text, "PLAGE HORAIRE : 08:00 - 17:59");
    EXPECT_EQ(t[3].x, 1100);

    // Six days: rows of 4 and 2, 2500 apart, on consecutive lines.
    p.clear();
    // With several days, the upper-cased period heading takes the hour line's place.
    c.days = {"d1", "d2", "d3", "d4", "d5", "d6"};
    p.setCurrentY(3000);
    PrintAgentCriteriaHeader(c, 150, 500, 1);
    t = textsOf(p);
    ASSERT_EQ(t.size(), 9);
    EXPECT_EQ(t[2].text, "PÉRIODE : ");
    const double line = p.TextHeight();
    // Day i sits at x + 100 + 2500 × (i % 4) and drops one line every four days. Day 5 (i = 4)
    // starts the second row at 250, one TextHeight below day 1.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(t[3 + i].x, 150 + 100 + 2500 * (i % 4)) << i;
        EXPECT_EQ(t[3 + i].y, t[3].y + line * (i / 4)) << i;
    }

    // No day: the period heading, no day row.
    p.clear();
    // With no day, only the groups, the agent and the period heading are printed.
    c.days.clear();
    PrintAgentCriteriaHeader(c, 150, 500, 1);
    EXPECT_EQ(textsOf(p).size(), 3);

    // Within 800 of the bottom: the page number, then on at (x, 500).
    for (const int x : {1000, 150}) {
        SCOPED_TRACE(x);
        // Each pass starts on a fresh, empty document so that its checks on pages 1 and 2 hold
        // again.
        p.EndDoc();
        p.clear();
        c.days = {"d1"};
        p.setCurrentY(p.ScaleHeight() - 1100); // the groups line lands within 800 of the bottom
        PrintAgentCriteriaHeader(c, std::int16_t(x), 500, 1);
        // Exactly one page break is taken.
        ASSERT_EQ(p.ops(PrintOp::NewPage).size(), 1);
        const QList<PrintOp> after = textsOf(p);
        int agentLine = -1;
        for (int i = 0; i < after.size(); ++i)
            if (after[i].text.startsWith("AGENT"))
                agentLine = i;
        // The agent line comes after at least one text, the groups line printed before the break.
        ASSERT_GT(agentLine, 0);
        bool numbered = false; // the finished page's number
        // The page left behind carries its number "1" at ScaleWidth() - 500, compared after
        // trimming.
        for (const PrintOp& op : after)
            numbered = numbered || (op.page == 1 && op.x == p.ScaleWidth() - 500 && op.text.trimmed() == "1");
        EXPECT_TRUE(numbered);
        // After the break the block goes on at the given x and at y 500 on page 2.
        EXPECT_EQ(after[agentLine].page, 2);
        EXPECT_EQ(after[agentLine].x, x);
        EXPECT_EQ(after[agentLine].y, 500);
    }
    // Puts the default printers back for the tests that follow.
    Printers::reset();
}

TEST_F(AgentPrinting, APdfOfAQualificationChartCarriesTheLegend)
{
    const QString pdf = TestEnv::root() + QStringLiteral("/agents-chart.pdf");
    QFile::remove(pdf);
    // The variable is set before Printers::reset and unset before the second reset, so only this
    // print goes to the PDF file.
    qputenv("QRN_PRINT_PDF", pdf.toLocal8Bit());
    Printers::reset();
    // The dialog answers with the PDF printer's name, portrait and one copy.
    auto printAnswer = std::make_unique<PrintDialog::Answering>([] {
        return PrintDialog::Answer{1, PrintDialog::devModeBytes(QLatin1String(Printers::pdfPrinterName),
                                                                Print::vbPRORPortrait, 1)};
    });
    click("Option_visu6");
    window->selectTab("Graphique");
    window->Impression();
    // The dialog script and the variable are dropped so that later prints go to the usual
    // printers.
    printAnswer.reset();
    qunsetenv("QRN_PRINT_PDF");
    Printers::reset();

    QProcess text;
    // pdftotext writes the PDF's text to standard output ("-"); the test waits up to 30 seconds
    // for it.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains(program.text("Stat", "T27").toUpper() + " :")) << out.toStdString();
    // Entry 10's label is the last of the file's ten entries, so finding it shows the whole legend
    // went out.
    EXPECT_TRUE(out.contains("Motif 10")) << out.toStdString();
    EXPECT_TRUE(out.contains(window->windowTitle().toUpper()));
}

// Each of the five grids printed in portrait keeps every column on the
// sheet, the last one's heading and total included.
TEST_F(AgentPrinting, EveryColumnOfEachGridLiesOnAPortraitSheet)
{
    const struct {
        const char* tab;
        const char* option;
        int grid;
    } cases[] = {
        {"Absolue", "Tabappel_option0", AgentGrid::Calls},
        {"Absolue", "Tabappel_option1", AgentGrid::QualifCalls},
        {"Durée", "Tabduree_option0", AgentGrid::Durations},
        {"Durée", "Tabduree_option1", AgentGrid::QualifDurations},
        {"Durée", "Tabduree_option2", AgentGrid::QualifMeans},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        click(QLatin1String(c.option));
        window->selectTab(QString::fromUtf8(c.tab));
        // One PDF per grid, named by its AgentGrid number.
        const QString pdf = TestEnv::root() + QStringLiteral("/agents-grid%1.pdf").arg(c.grid);
        PrintedSheet::printToPdf(pdf, [this] { window->Impression(); });
        // No word of the page may lie beyond the sheet's edges.
        EXPECT_EQ(PrintedSheet::wordsBeyondTheSheet(pdf), QStringList());
        const GridModel& grid = window->grids().grid(c.grid);
        // Every word of the last column's heading and total must appear in the PDF's layout text.
        const int last = grid.Cols() - 1;
        const QString text = PrintedSheet::layoutText(pdf);
        for (const QString& word : PrintedSheet::words(grid.TextMatrix(AgentGrid::headingRow, last) + " "
                                                       + grid.TextMatrix(AgentGrid::totalRow, last)))
            EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    }
}
