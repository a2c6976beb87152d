#pragma once
// A viewer's printout on the PDF printer, in portrait, read back as text: as
// it lies on the A4 sheet, and as it lies on the same sheet made wider to the
// right. A word drawn past the sheet's right edge shows only in the second,
// so their difference is what the sheet lost.

#include "platform/printdevice.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <functional>

namespace PrintedSheet {

// Runs print (a viewer's Impression) with the print dialog answered by the
// PDF printer in portrait, one copy, the document going to pdf.
inline void printToPdf(const QString& pdf, const std::function<void()>& print)
{
    QFile::remove(pdf);
    qputenv("QRN_PRINT_PDF", pdf.toLocal8Bit());
    Printers::reset();
    {
        const PrintDialog::Answering answering([] {
            return PrintDialog::Answer{
                1, PrintDialog::devModeBytes(QLatin1String(Printers::pdfPrinterName), Print::vbPRORPortrait, 1)};
        });
        print();
    }
    qunsetenv("QRN_PRINT_PDF");
    Printers::reset();
    // QRN_KEEP_PRINTOUTS names a folder that keeps a copy, to be looked at.
    const QString keep = qEnvironmentVariable("QRN_KEEP_PRINTOUTS");
    if (!keep.isEmpty()) {
        const QString copy = keep + QLatin1Char('/') + QFileInfo(pdf).fileName();
        QFile::remove(copy);
        QFile::copy(pdf, copy);
    }
}

// pdftotext -layout of pdf.
inline QString layoutText(const QString& pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!tool.waitForFinished(60000))
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

inline QStringList words(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The words of the printout that lie, wholly or in part, beyond the right
// edge of its portrait A4 pages; "no portrait A4 page" when it has none.
inline QStringList wordsBeyondTheSheet(const QString& pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("no file")};
    QByteArray bytes = file.readAll();
    // A box of the same length keeps the file's cross-reference offsets.
    const QByteArray sheet("/MediaBox [0 0 595.000000 842.000000]");
    const QByteArray wider("/MediaBox [0 0 995.000000 842.000000]");
    if (!bytes.contains(sheet))
        return {QStringLiteral("no portrait A4 page")};
    bytes.replace(sheet, wider);
    const QString widened = pdf + QStringLiteral(".wide.pdf");
    QFile out(widened);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return {QStringLiteral("no widened copy")};
    out.close();

    QStringList onTheSheet = words(layoutText(pdf));
    QStringList beyond;
    for (const QString& word : words(layoutText(widened))) {
        const qsizetype at = onTheSheet.indexOf(word);
        if (at >= 0)
            onTheSheet.removeAt(at);
        else
            beyond.append(word);
    }
    QFile::remove(widened);
    return beyond;
}

} // namespace PrintedSheet
