/*
 * Tests ChoosePrinter against a scripted print dialog. Each test installs three printers: two
 * whose names differ only in case and one with a 31-character name. It marks the first as current
 * with two copies, then makes the dialog return a result code and raw settings bytes. The checks
 * cover the returned record, which holds "ERR" padded with blanks when the choice fails, and
 * whether the current printer was switched to the installed one whose name matches exactly.
 */
#include "support/mdlimprimantes.h"

#include "platform/printdevice.h"
#include "testenv.h"

#include <QtEndian>

#include <gtest/gtest.h>
#include <memory>

namespace {

// One short of the 32-character name field, so the terminating NUL still fits in its last place.
const QString name31 = QStringLiteral("Accounting floor 2 colour laser"); // 31 characters

class ChoosePrinterTest : public ::testing::Test {
protected:
    // Holds the dialog's scripted answer. Each answer() call replaces it, and TearDown drops it
    // before the printers are removed.
    std::unique_ptr<PrintDialog::Answering> printAnswer;
    void SetUp() override
    {
        Printers::setInstalled({QStringLiteral("Office Laser"), QStringLiteral("OFFICE LASER"), name31},
                               [](const QString& name) { return std::make_unique<RecordingPrintDevice>(name); });
        Printers::current().setCopies(2); // marks the printer in use before the choice
    }
    void TearDown() override
    {
        printAnswer.reset();
        // Empties both the printer list and the device factory, so no test sees another's
        // printers.
        Printers::setInstalled({}, {});
    }

    void answer(int result, const QByteArray& devMode)
    {
        // Result and bytes are captured by value, so the answer does not depend on the caller's
        // arguments once answer() returns.
        printAnswer = std::make_unique<PrintDialog::Answering>([result, devMode] { return PrintDialog::Answer{result, devMode}; });
    }
    static bool printerUnchanged()
    {
        // Checks the name and the copy count set in SetUp together.
        return Printers::current().DeviceName() == QStringLiteral("Office Laser") && Printers::current().Copies() == 2;
    }
};

} // namespace

TEST_F(ChoosePrinterTest, CancelGivesErrAndLeavesTheCurrentPrinter)
{
    answer(0, PrintDialog::devModeBytes(QStringLiteral("OFFICE LASER"), 2, 3));
    const DevModeRecord r = ChoosePrinter();
    // On cancel the name is "ERR" followed by 29 blanks, and the numeric fields checked here stay
    // 0.
    EXPECT_EQ(r.dmDeviceName, QStringLiteral("ERR") + QString(29, QLatin1Char(' ')));
    EXPECT_EQ(r.dmDeviceName.trimmed(), QStringLiteral("ERR"));
    EXPECT_EQ(r.dmOrientation, 0);
    EXPECT_EQ(r.dmCopies, 0);
    EXPECT_EQ(r.dmSize, 0);
    EXPECT_EQ(r.dmFormName, QString());
    EXPECT_TRUE(printerUnchanged());
}

TEST_F(ChoosePrinterTest, ConfirmedChoiceGivesTheSettingsAndTheExactlyNamedPrinter)
{
    const struct {
        QString chosen;
        QString current;
    } cases[] = {
        {QStringLiteral("OFFICE LASER"), QStringLiteral("OFFICE LASER")}, // not the first, which differs in case
        {QStringLiteral("Office Laser"), QStringLiteral("Office Laser")},
        {name31, name31}, // the NUL in the 32nd place ends it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        answer(1, PrintDialog::devModeBytes(c.chosen, 2, 3));
        const DevModeRecord r = ChoosePrinter();
        EXPECT_EQ(r.dmDeviceName.size(), 32);
        // The name is not trimmed: it keeps its NUL padding up to all 32 characters.
        EXPECT_EQ(r.dmDeviceName, c.chosen.leftJustified(32, QChar(0))); // NULs kept
        EXPECT_EQ(r.dmOrientation, 2);
        EXPECT_EQ(r.dmCopies, 3);
        EXPECT_EQ(r.dmPaperSize, 9);
        EXPECT_EQ(r.dmSize, 156);
        // Matching is exact. "OFFICE LASER" selects the second installed printer even though the
        // first differs from it only in case.
        EXPECT_EQ(Printers::current().DeviceName(), c.current);
    }
}

TEST_F(ChoosePrinterTest, UnlistedPrinterKeepsTheCurrentOneButReturnsItsSettings)
{
    // This name differs from the installed names only in case, so no printer matches exactly. The
    // record still carries the dialog's settings, four copies here.
    answer(1, PrintDialog::devModeBytes(QStringLiteral("office laser"), 1, 4));
    const DevModeRecord r = ChoosePrinter();
    EXPECT_TRUE(r.dmDeviceName.startsWith(QStringLiteral("office laser")));
    EXPECT_EQ(r.dmCopies, 4);
    EXPECT_TRUE(printerUnchanged());
}

TEST_F(ChoosePrinterTest, FailuresGiveErr)
{
    QByteArray noNul = PrintDialog::devModeBytes(QString(), 2, 5);
    // Overwrites all 32 name bytes with 'P', so no terminator can be found within the field.
    std::fill(noNul.begin(), noNul.begin() + 32, 'P');

    const struct {
        const char* what;
        int result;
        QByteArray devMode;
        // In the first case the orientation 2 from the bytes stays in the record, so the settings
        // are read before the name is rejected. Short settings and a result other than 1 leave it
        // at 0.
        int orientation; // what stays in the record
    } cases[] = {
        {"a name without NUL in its 32 characters", 1, noNul, 2},
        {"settings cut short", 1, QByteArray(100, '\0'), 0},
        {"a dialog that does not answer 1", 2, PrintDialog::devModeBytes(QStringLiteral("OFFICE LASER"), 2, 3), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answer(c.result, c.devMode);
        const DevModeRecord r = ChoosePrinter();
        EXPECT_EQ(r.dmDeviceName, QStringLiteral("ERR") + QString(29, QLatin1Char(' ')));
        EXPECT_EQ(r.dmOrientation, c.orientation);
        EXPECT_TRUE(printerUnchanged());
    }
}

TEST_F(ChoosePrinterTest, NamesComeFromTheAnsiCodePage)
{
    QByteArray bytes = PrintDialog::devModeBytes(QString(), 1, 1);
    // The raw name is written in the code page named beside it. It matches the installed printer's
    // name only when decoded through that code page.
    const QByteArray name = "Imprimante \xE9tage"; // CP1252
    // Overwrites only the start of the name field. The bytes after it keep what devModeBytes wrote
    // for an empty name, and these supply the terminator.
    std::copy(name.begin(), name.end(), bytes.begin());
    Printers::setInstalled({QStringLiteral("Imprimante étage")},
                           [](const QString& n) { return std::make_unique<RecordingPrintDevice>(n); });
    answer(1, bytes);
    const DevModeRecord r = ChoosePrinter();
    EXPECT_TRUE(r.dmDeviceName.startsWith(QStringLiteral("Imprimante étage")));
    EXPECT_EQ(Printers::current().DeviceName(), QStringLiteral("Imprimante étage"));
}
