#pragma once
// Printer choice: the system print dialog, whose chosen printer becomes the
// program's current printer (Printers::current()), and the head of the
// chosen device settings for the caller to apply orientation and copies.

#include <QString>

#include <cstdint>

// The first 124 bytes of the ANSI device-mode record, the two 32-byte names
// as texts of 32 characters.
struct DevModeRecord {
    QString dmDeviceName;
    std::int16_t dmSpecVersion = 0;
    std::int16_t dmDriverVersion = 0;
    std::int16_t dmSize = 0;
    std::int16_t dmDriverExtra = 0;
    std::int32_t dmFields = 0;
    std::int16_t dmOrientation = 0;
    std::int16_t dmPaperSize = 0;
    std::int16_t dmPaperLength = 0;
    std::int16_t dmPaperWidth = 0;
    std::int16_t dmScale = 0;
    std::int16_t dmCopies = 0;
    std::int16_t dmDefaultSource = 0;
    std::int16_t dmPrintQuality = 0;
    std::int16_t dmColor = 0;
    std::int16_t dmDuplex = 0;
    std::int16_t dmYResolution = 0;
    std::int16_t dmTTOption = 0;
    std::int16_t dmCollate = 0;
    QString dmFormName;
    std::int16_t dmLogPixels = 0;
    std::int32_t dmBitsPerPel = 0;
    std::int32_t dmPelsWidth = 0;
    std::int32_t dmPelsHeight = 0;
    std::int32_t dmDisplayFlags = 0;
    std::int32_t dmDisplayFrequency = 0;
};

// The device name of a cancelled or failed choice: "ERR" and 29 blanks.
QString PrinterChoiceError();

// Shows the print dialog. Confirmed: the record of the chosen printer, which
// becomes the current printer when an installed printer has exactly its
// name (else the current printer stays). Cancelled or failed: the device
// name is PrinterChoiceError(); after a cancel every other field is 0.
DevModeRecord ChoosePrinter();

// ChoosePrinter, then the chosen orientation and number of copies given to
// the current printer, as the viewers do before they print; false, changing
// nothing, when the choice was cancelled or failed (device name "ERR").
bool ChoosePrinterForPrinting();
