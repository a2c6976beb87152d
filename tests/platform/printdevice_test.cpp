/*
 * Exercises the print layer. A recording device is made the current printer through
 * Printers::setCurrent; it tracks position, pages and documents, and it logs each drawing as a
 * PrintOp that the tests read back. A painter device writes a PDF, which pdftotext reads back.
 * Printers also keeps the installed names, selects one by its exact name, and after reset takes
 * its default from the QRN_PRINT_PDF variable. Positions are kept in twips and reported in the
 * chosen scale mode.
 */
#include "platform/printdevice.h"

#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The recorder's metrics at size 8: 80 twips a character, 200 a line.
RecordingPrintDevice& installRecorder(const RecordingPrintDevice::Sheet& sheet = {})
{
    // The recorder is moved into Printers; the returned reference points into the object Printers
    // now holds.
    auto device = std::make_unique<RecordingPrintDevice>(QStringLiteral("Recorder"), sheet);
    RecordingPrintDevice& ref = *device;
    Printers::setCurrent(std::move(device));
    return ref;
}

} // namespace

TEST(PrintDevice, PrintMovesThePositionWithAndWithoutLineEnd)
{
    RecordingPrintDevice& p = installRecorder();
    p.setCurrentX(1000);
    p.setCurrentY(500);
    p.Print(QStringLiteral("abc"), false);
    // 1000 plus three characters at 80 twips each gives 1240.
    EXPECT_DOUBLE_EQ(p.CurrentX(), 1240); // just after the text, same line
    EXPECT_DOUBLE_EQ(p.CurrentY(), 500);
    p.Print(QStringLiteral("de"));
    EXPECT_DOUBLE_EQ(p.CurrentX(), 0); // line end: x = 0, one line down
    EXPECT_DOUBLE_EQ(p.CurrentY(), 700);
    p.Print(QString()); // an empty text with line end still goes down a line
    EXPECT_DOUBLE_EQ(p.CurrentY(), 900);

    const QList<PrintOp> texts = p.ops(PrintOp::Text);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0].text, QStringLiteral("abc"));
    // The second text starts where the first left the position: 1240 across, on the same line at
    // 500.
    EXPECT_EQ(texts[1].x, 1240);
    EXPECT_EQ(texts[1].y, 500);
    // The font is the device's default at size 8, the size that gives the 80 and 200 twip metrics.
    EXPECT_EQ(texts[1].fontName, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(texts[1].fontSize, 8);
}

TEST(PrintDevice, NumbersPrintWithABlankOrSignBeforeAndABlankAfter)
{
    RecordingPrintDevice& p = installRecorder();
    p.PrintNumber(3);
    p.PrintNumber(-12);
    p.PrintNumber(0);
    const QList<PrintOp> texts = p.ops(PrintOp::Text);
    ASSERT_EQ(texts.size(), 3);
    // A positive number or zero gets a blank where a sign would go, and every number gets one
    // blank after it, so -12 becomes four characters.
    EXPECT_EQ(texts[0].text, QStringLiteral(" 3 "));
    EXPECT_EQ(texts[1].text, QStringLiteral("-12 "));
    EXPECT_EQ(texts[2].text, QStringLiteral(" 0 "));
}

TEST(PrintDevice, LinesPagesAndDocuments)
{
    RecordingPrintDevice& p = installRecorder();
    EXPECT_EQ(p.Page(), 1);
    p.Line(100, 200, 300, 200);
    EXPECT_DOUBLE_EQ(p.CurrentX(), 300); // the line's end
    EXPECT_DOUBLE_EQ(p.CurrentY(), 200);
    p.NewPage();
    EXPECT_EQ(p.Page(), 2);
    EXPECT_DOUBLE_EQ(p.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(p.CurrentY(), 0);
    p.Print(QStringLiteral("x"));
    p.EndDoc();
    // EndDoc closes the document and starts page counting again at 1.
    EXPECT_EQ(p.Page(), 1);
    EXPECT_FALSE(p.documentStarted());

    const QList<PrintOp>& ops = p.ops();
    // Four ops are logged: the line on page 1, the page break, the text on page 2 and the end of
    // document.
    ASSERT_EQ(ops.size(), 4);
    EXPECT_EQ(ops[0].kind, PrintOp::Line);
    EXPECT_EQ(ops[0].page, 1);
    EXPECT_EQ(ops[1].kind, PrintOp::NewPage);
    EXPECT_EQ(ops[2].page, 2);
    EXPECT_EQ(ops[3].kind, PrintOp::EndDoc);

    // An end of document with nothing printed sends nothing.
    p.EndDoc();
    // The count stays at 1 because the second EndDoc found no document started.
    EXPECT_EQ(p.documentsEnded(), 1);
}

TEST(PrintDevice, ScaleModesConvertPositionsSizesAndTextWidths)
{
    RecordingPrintDevice& p = installRecorder();
    EXPECT_DOUBLE_EQ(p.Width(), 11906); // A4 in twips
    // The printable width is the sheet less 720 twips, 360 off each side.
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), 11186);
    // Two characters at 80 twips each.
    EXPECT_DOUBLE_EQ(p.TextWidth(QStringLiteral("ab")), 160);
    EXPECT_DOUBLE_EQ(p.TextHeight(), 200);

    p.setScaleMode(Print::vbCentimeters);
    // A centimetre is 1440 / 2.54, about 566.929 twips.
    EXPECT_NEAR(p.ScaleWidth(), 11186 / 566.929, 1e-3);
    EXPECT_DOUBLE_EQ(p.Width(), 11906); // always twips
    // Set in centimetres, 2 cm is kept as about 1133.86 twips, which is the x the next logged text
    // shows.
    p.setCurrentX(2);
    EXPECT_NEAR(p.CurrentX(), 2, 1e-9);
    EXPECT_NEAR(p.TextWidth(QStringLiteral("ab")), 160 / 566.929, 1e-4);
    p.Print(QStringLiteral("a"));
    EXPECT_NEAR(p.ops(PrintOp::Text).last().x, 2 * 1440 / 2.54, 1e-6); // recorded in twips

    p.setScaleMode(Print::vbPixels);
    // At 2.4 twips a pixel, the 16118 twip printable height (16838 less 720) comes to about 6715.8
    // pixels.
    EXPECT_NEAR(p.ScaleHeight(), 16118 / 2.4, 1e-6);
    p.setScaleMode(Print::vbTwips);
    EXPECT_DOUBLE_EQ(p.ScaleHeight(), 16118);
}

TEST(PrintDevice, LandscapeSwapsTheSheet)
{
    RecordingPrintDevice& p = installRecorder();
    p.setOrientation(Print::vbPRORLandscape);
    // Landscape swaps the A4 sides, so the width takes the 16838 twip height.
    EXPECT_DOUBLE_EQ(p.Width(), 16838);
    EXPECT_DOUBLE_EQ(p.Height(), 11906);
    // The printable height is now the former printable width, 11906 less 720.
    EXPECT_DOUBLE_EQ(p.ScaleHeight(), 11186);
    p.setCopies(3);
    EXPECT_EQ(p.Copies(), 3);
    p.setCopies(0); // refused
    EXPECT_EQ(p.Copies(), 3);
}

TEST(Printers, SelectTakesOnlyTheExactName)
{
    // The factory makes a recorder for whichever name is selected, and the first installed name
    // becomes current.
    Printers::setInstalled({QStringLiteral("Laser"), QStringLiteral("LASER"), QStringLiteral("Ink")},
                           [](const QString& name) { return std::make_unique<RecordingPrintDevice>(name); });
    EXPECT_EQ(Printers::current().DeviceName(), QStringLiteral("Laser")); // the first is the default
    // "Laser" and "LASER" are two separate printers here, because select compares names with case.
    EXPECT_TRUE(Printers::select(QStringLiteral("LASER")));
    EXPECT_EQ(Printers::current().DeviceName(), QStringLiteral("LASER"));
    // "ink" differs from "Ink" only in case, so select fails and the current printer is unchanged.
    EXPECT_FALSE(Printers::select(QStringLiteral("ink")));
    EXPECT_EQ(Printers::current().DeviceName(), QStringLiteral("LASER"));
    // An empty list and an empty factory clear these printers for later tests.
    Printers::setInstalled({}, {});
}

TEST(Printers, ThePdfFileOfTheEnvironmentIsTheDefaultPrinter)
{
    const QString pdf = TestEnv::root() + QStringLiteral("/default.pdf");
    // With the variable set, reset makes the PDF printer the default, and it writes into this
    // file.
    qputenv("QRN_PRINT_PDF", pdf.toLocal8Bit());
    Printers::reset();
    PrintDevice& p = Printers::current();
    EXPECT_EQ(p.DeviceName(), QLatin1String(Printers::pdfPrinterName));
    EXPECT_TRUE(Printers::names().contains(QLatin1String(Printers::pdfPrinterName)));
    // A4 whatever the locale, a quarter inch off each edge, 600 dots an inch.
    EXPECT_NEAR(p.Width(), 11906, 1);
    EXPECT_NEAR(p.Height(), 16838, 1);
    EXPECT_NEAR(p.ScaleWidth(), 11906 - 720, 1);
    // 1440 twips an inch over 600 dots an inch gives 2.4.
    EXPECT_NEAR(p.TwipsPerPixelX(), 2.4, 1e-9);
    // Longer text measures wider; the check does not depend on exact font metrics.
    EXPECT_GT(p.TextWidth(QStringLiteral("MMMM")), p.TextWidth(QStringLiteral("M")));

    // A picture and a text reach the file.
    const QString svg = TestEnv::root() + QStringLiteral("/box.svg");
    TestEnv::writeFile(svg, "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                            "<rect width='40' height='20' fill='black'/></svg>");
    // The picture is drawn from its file with its corner at 1000, 1000 twips.
    p.PaintPicture(svg, 1000, 1000);
    p.setCurrentX(1000);
    p.setCurrentY(3000);
    p.Print(QStringLiteral("Hello paper"));
    p.EndDoc();

    QProcess text;
    // Given "-" as its output, pdftotext writes the file's text to standard output.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(text.readAllStandardOutput().contains("Hello paper"));
    // The variable is cleared and Printers reset so that later tests get their own default again.
    qunsetenv("QRN_PRINT_PDF");
    Printers::reset();
}

TEST(PrintDevice, AnAbandonedPdfDocumentLeavesTheFileAsItWas)
{
    const QString folder = TestEnv::root() + QStringLiteral("/abandoned");
    QDir().mkpath(folder);
    const QString pdf = folder + QStringLiteral("/out.pdf");
    const auto pdfText = [&pdf] {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        return text.waitForFinished(30000) ? text.readAllStandardOutput() : QByteArray();
    };
    // A PDF device made directly on the file, without going through Printers.
    QPainterPrintDevice p(QStringLiteral("PDF"), QString(), pdf);

    // Nothing of an abandoned document is written, and no trace stays beside it.
    p.Print(QStringLiteral("Half a page"));
    // KillDoc drops the half page and resets the page count.
    p.KillDoc();
    EXPECT_FALSE(p.documentStarted());
    EXPECT_EQ(p.Page(), 1);
    // Hidden files are listed too, so no temporary file may remain beside the output.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // An ended document replaces the file; a later abandoned one leaves it.
    p.Print(QStringLiteral("First report"));
    p.EndDoc();
    p.Print(QStringLiteral("Second report"));
    p.NewPage();
    // The second document is abandoned after reaching a second page, and the file from the first
    // must stay whole.
    p.KillDoc();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.pdf")});
    const QByteArray text = pdfText();
    EXPECT_TRUE(text.contains("First report"));
    EXPECT_FALSE(text.contains("Second report"));
}

TEST(PrintDevice, TheRecorderFailsWhereATestSays)
{
    RecordingPrintDevice p;
    // The rule makes only a text op reading "bad" throw.
    p.setFailure([](const PrintOp& op) { return op.kind == PrintOp::Text && op.text == QLatin1String("bad"); });
    p.Print(QStringLiteral("good"));
    EXPECT_THROW(p.Print(QStringLiteral("bad")), PrintFailure);
    // The failed text moved nothing: the next one goes where it would have.
    p.Print(QStringLiteral("after"));
    p.KillDoc();
    ASSERT_EQ(p.ops().size(), 2);
    // Only "good" and "after" were logged, and "after" lies one 200 twip line below "good", as if
    // "bad" had never printed.
    EXPECT_EQ(p.ops()[1].y, p.ops()[0].y + 200);
    EXPECT_EQ(p.documentsEnded(), 0);
    // KillDoc counts as abandoned, not as ended.
    EXPECT_EQ(p.documentsAbandoned(), 1);
}

TEST(PrintDialog, DeviceModeBytesCarryNameOrientationAndCopies)
{
    // A 40 character name, orientation 2 and 3 copies.
    const QByteArray bytes = PrintDialog::devModeBytes(QString(40, QLatin1Char('n')), 2, 3);
    ASSERT_EQ(bytes.size(), PrintDialog::devModeSize);
    EXPECT_EQ(bytes.left(31), QByteArray(31, 'n')); // a name keeps 31 bytes and its NUL
    EXPECT_EQ(bytes[31], '\0');
    // The bytes follow the ANSI DEVMODE layout: a 32 byte name, then orientation at 44, paper size
    // at 46 and copies at 54.
    EXPECT_EQ(bytes[44], 2);
    EXPECT_EQ(bytes[46], 9); // A4
    EXPECT_EQ(bytes[54], 3);
}

TEST(PrintDialog, UnansweredOffscreenDialogIsCancelled)
{
    // Offscreen, no one answers the dialog, so show returns result 0, which counts as cancelled.
    EXPECT_EQ(PrintDialog::show().result, 0);
}
