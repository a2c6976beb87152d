/*
 * Shows the system print dialog and decodes the head of the returned device-mode bytes into a
 * DevModeRecord, field by field from fixed little-endian offsets. When the dialog is confirmed and
 * the device name holds a NUL, the name before it is selected as the current printer.
 * ChoosePrinterForPrinting then copies orientation and copies onto that current printer. Every
 * failure is marked by the device name PrinterChoiceError(), which callers recognise by its
 * trimmed text.
 */
#include "mdlimprimantes.h"

#include "platform/ansicodepage.h"
#include "platform/printdevice.h"

#include <QtEndian>

namespace {

constexpr int nameSize = 32;

// A 32-byte name as a text of 32 characters.
QString nameField(const QByteArray& bytes, int offset)
{
    QString text = AnsiCodePage::decode(QByteArrayView(bytes.constData() + offset, nameSize));
    // resize pads a shorter decoding with blanks and cuts a longer one, so the field is always 32
    // characters.
    text.resize(nameSize, QLatin1Char(' '));
    return text;
}

std::int16_t int16At(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<qint16>(bytes.constData() + offset);
}

std::int32_t int32At(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

// Reads bytes up to offset 124: two-byte fields except dmFields and the last five, which take
// four, with the form name at offset 70. ChoosePrinter checks the size against
// PrintDialog::devModeSize before calling.
DevModeRecord readRecord(const QByteArray& b)
{
    DevModeRecord r;
    r.dmDeviceName = nameField(b, 0);
    r.dmSpecVersion = int16At(b, 32);
    r.dmDriverVersion = int16At(b, 34);
    r.dmSize = int16At(b, 36);
    r.dmDriverExtra = int16At(b, 38);
    r.dmFields = int32At(b, 40);
    r.dmOrientation = int16At(b, 44);
    r.dmPaperSize = int16At(b, 46);
    r.dmPaperLength = int16At(b, 48);
    r.dmPaperWidth = int16At(b, 50);
    r.dmScale = int16At(b, 52);
    r.dmCopies = int16At(b, 54);
    r.dmDefaultSource = int16At(b, 56);
    r.dmPrintQuality = int16At(b, 58);
    r.dmColor = int16At(b, 60);
    r.dmDuplex = int16At(b, 62);
    r.dmYResolution = int16At(b, 64);
    r.dmTTOption = int16At(b, 66);
    r.dmCollate = int16At(b, 68);
    r.dmFormName = nameField(b, 70);
    r.dmLogPixels = int16At(b, 102);
    r.dmBitsPerPel = int32At(b, 104);
    r.dmPelsWidth = int32At(b, 108);
    r.dmPelsHeight = int32At(b, 112);
    r.dmDisplayFlags = int32At(b, 116);
    r.dmDisplayFrequency = int32At(b, 120);
    return r;
}

} // namespace

QString PrinterChoiceError()
{
    return QStringLiteral("ERR").leftJustified(nameSize, QLatin1Char(' '));
}

DevModeRecord ChoosePrinter()
{
    DevModeRecord record;
    const PrintDialog::Answer answer = PrintDialog::show();
    // Any result other than 1 counts as cancelled, and the record keeps its zero defaults.
    if (answer.result != 1) {
        record.dmDeviceName = PrinterChoiceError();
        return record;
    }
    if (answer.devMode.size() < PrintDialog::devModeSize) {
        record.dmDeviceName = PrinterChoiceError();
        return record;
    }
    record = readRecord(answer.devMode);

    // A name with no NUL fills all 32 characters and cannot be cut to the printer's name, so it is
    // reported as a failure. For example, a six-letter name followed by NUL gives nul = 6 and
    // left(6).
    const int nul = record.dmDeviceName.indexOf(QChar(0));
    if (nul < 0) {
        record.dmDeviceName = PrinterChoiceError();
        return record;
    }
    Printers::select(record.dmDeviceName.left(nul));
    return record;
}

bool ChoosePrinterForPrinting()
{
    const DevModeRecord printer = ChoosePrinter();
    // Compared after trimming because the error name is padded with blanks to 32 characters.
    if (printer.dmDeviceName.trimmed() == QLatin1String("ERR"))
        return false;
    PrintDevice& p = Printers::current();
    p.setOrientation(printer.dmOrientation);
    p.setCopies(printer.dmCopies);
    return true;
}
