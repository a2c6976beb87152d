#pragma once
// Stand-in for the printer object, the installed printers and the print
// dialog. PrintDevice has the semantics the programs print with: a scale
// mode, a current position, printing a text with or without a line end,
// text width and height, lines, pictures, new page and end of document, a
// font, and the sizes of the sheet and of its printable area. Positions are
// measured from the top-left corner of the printable area.
//
// Two back ends: QPainterPrintDevice draws with QPainter on a QPrinter (A4,
// whatever the locale's default paper), RecordingPrintDevice keeps every
// operation in a list and measures texts with fixed metrics, so that tests
// see the same positions whatever fonts are installed.
//
// The program's current printer is Printers::current(). On first use it is
// the system's default printer; when the environment variable QRN_PRINT_PDF
// names a file, that PDF file is the default printer.

#include "apphook.h"

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

namespace Print {
// Scale modes with their numbers.
enum ScaleMode : int {
    vbTwips = 1,
    vbPoints = 2,
    vbPixels = 3,
    vbInches = 5,
    vbMillimeters = 6,
    vbCentimeters = 7,
};
enum Orientation : int { vbPRORPortrait = 1, vbPRORLandscape = 2 };
} // namespace Print

class PrintDevice {
public:
    virtual ~PrintDevice();

    QString DeviceName() const { return m_deviceName; }

    // Scale mode of every position and size below, except Width, Height and
    // TwipsPerPixelX/Y, which are always in twips.
    int ScaleMode() const { return m_scaleMode; }
    void setScaleMode(int mode);

    // Sheet of paper and printable area (depend on the orientation).
    double Width() const;
    double Height() const;
    double ScaleWidth() const;
    double ScaleHeight() const;
    double TwipsPerPixelX() const;
    double TwipsPerPixelY() const;

    double CurrentX() const;
    double CurrentY() const;
    void setCurrentX(double x);
    void setCurrentY(double y);

    QString FontName() const { return m_fontName; }
    double FontSize() const { return m_fontSize; }
    void setFontName(const QString& name) { m_fontName = name; }
    void setFontSize(double points) { m_fontSize = points; }

    // Set before the first output of a document.
    int Orientation() const { return m_orientation; }
    void setOrientation(int orientation);
    int Copies() const { return m_copies; }
    void setCopies(int copies);

    // Number of the current page: 1 on the first page of a document.
    int Page() const { return m_page; }

    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text = QStringLiteral("X")) const;

    // Draws text with its top-left corner at the current position. With a
    // line end the position then goes to x = 0, one text line down; without,
    // it stays at the end of the text on the same line. The first output of
    // a document starts it.
    void Print(const QString& text, bool lineEnd = true);
    // A number prints as a blank (or "-"), its digits and a blank.
    void PrintNumber(long long value, bool lineEnd = true);

    // A line one printer pixel wide from (x1, y1) to (x2, y2); the current
    // position becomes (x2, y2).
    void Line(double x1, double y1, double x2, double y2);

    // Paints a picture file (SVG or any image format Qt reads) at (x, y).
    // A width or height below 0 takes the picture's own size.
    void PaintPicture(const QString& file, double x, double y, double width = -1, double height = -1);
    // The same for an SVG picture held in memory (a chart just drawn).
    void PaintSvg(const QByteArray& svg, double x, double y, double width = -1, double height = -1);

    // Ends the current page and starts the next one; the position goes to (0, 0).
    void NewPage();
    // Ends the document and sends it to the printer; the next output starts
    // a new document on page 1.
    void EndDoc();
    // Abandons the document: none of its pages reaches the printer or the
    // file; the next output starts a new document on page 1.
    void KillDoc();

    bool documentStarted() const { return m_started; }

protected:
    struct Geometry {
        double pageWidth = 0, pageHeight = 0;         // twips, portrait
        double printableWidth = 0, printableHeight = 0; // twips, portrait
        double twipsPerPixelX = 1, twipsPerPixelY = 1;
    };

    explicit PrintDevice(const QString& deviceName);

    // Back end: sizes of the sheet in portrait, drawing in twips from the
    // top-left corner of the printable area.
    virtual Geometry geometry() const = 0;
    virtual double measureWidth(const QString& text) const = 0;
    virtual double measureHeight(const QString& text) const = 0;
    virtual void beginDocument() = 0;
    virtual void drawText(double x, double y, const QString& text) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void drawPicture(const QString& file, double x, double y, double width, double height) = 0;
    virtual void drawSvg(const QByteArray& svg, double x, double y, double width, double height) = 0;
    virtual void nextPage() = 0;
    virtual void endDocument() = 0;
    virtual void abandonDocument() = 0;
    virtual void orientationChanged() {}
    virtual void copiesChanged() {}

    // Twips in one unit of the current scale mode.
    double unit() const;
    void ensureStarted();

private:
    // After a document: the next output starts a new one on page 1 at (0, 0).
    void forgetDocument();

    QString m_deviceName;
    int m_scaleMode = Print::vbTwips;
    double m_x = 0, m_y = 0; // twips
    QString m_fontName = QStringLiteral("MS Sans Serif");
    double m_fontSize = 8;
    int m_orientation = Print::vbPRORPortrait;
    int m_copies = 1;
    int m_page = 1;
    bool m_started = false;
};

// Draws on a QPrinter: a named system printer, or a PDF file when pdfFile is
// set. "MS Sans Serif", the default face, is the pinned face (pinnedfont.h).
class QPainterPrintDevice : public PrintDevice {
public:
    QPainterPrintDevice(const QString& deviceName, const QString& systemPrinterName, const QString& pdfFile = QString());
    ~QPainterPrintDevice() override;

protected:
    Geometry geometry() const override;
    double measureWidth(const QString& text) const override;
    double measureHeight(const QString& text) const override;
    void beginDocument() override;
    void drawText(double x, double y, const QString& text) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawPicture(const QString& file, double x, double y, double width, double height) override;
    void drawSvg(const QByteArray& svg, double x, double y, double width, double height) override;
    void nextPage() override;
    void endDocument() override;
    void abandonDocument() override;
    void orientationChanged() override;
    void copiesChanged() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// One operation of a recorded document, in twips.
struct PrintOp {
    enum Kind { Text, Line, Picture, NewPage, EndDoc };
    Kind kind = Text;
    int page = 1;          // page the operation went to
    double x = 0, y = 0;   // text and picture: top-left corner; line: start
    double x2 = 0, y2 = 0; // line: end; picture: width and height
    QString text;          // text, or the picture's file (empty for one held in memory)
    QByteArray svg;        // a picture held in memory
    QString fontName;
    double fontSize = 0;
};

// A print operation that failed.
class PrintFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Keeps every operation. Metrics are fixed: every character is FontSize x 10
// twips wide (80 at size 8) and a text line FontSize x 25 twips high (200).
class RecordingPrintDevice : public PrintDevice {
public:
    struct Sheet {
        double pageWidth = 11906, pageHeight = 16838;        // A4 in twips
        double printableWidth = 11186, printableHeight = 16118; // a quarter inch off each edge
        double twipsPerPixelX = 2.4, twipsPerPixelY = 2.4;    // 600 dots an inch
    };
    explicit RecordingPrintDevice(const QString& deviceName = QStringLiteral("Recorder"));
    RecordingPrintDevice(const QString& deviceName, const Sheet& sheet);

    const QList<PrintOp>& ops() const { return m_ops; }
    // The operations of one kind, in order.
    QList<PrintOp> ops(PrintOp::Kind kind) const;
    void clear() { m_ops.clear(); }
    int documentsEnded() const { return m_docs; }
    int documentsAbandoned() const { return m_abandoned; }

    // Tests: an operation that fails says it should fail throws PrintFailure
    // in place of being recorded (none: every operation is recorded).
    void setFailure(std::function<bool(const PrintOp&)> fails) { m_fails = std::move(fails); }

protected:
    Geometry geometry() const override;
    double measureWidth(const QString& text) const override;
    double measureHeight(const QString& text) const override;
    void beginDocument() override {}
    void drawText(double x, double y, const QString& text) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawPicture(const QString& file, double x, double y, double width, double height) override;
    void drawSvg(const QByteArray& svg, double x, double y, double width, double height) override;
    void nextPage() override;
    void endDocument() override;
    void abandonDocument() override;

private:
    PrintOp make(PrintOp::Kind kind) const;
    void record(const PrintOp& op);
    // A picture of its own size own (twips) at (x, y), at width and height when not below 0.
    PrintOp makePicture(const QSizeF& own, double x, double y, double width, double height) const;
    Sheet m_sheet;
    QList<PrintOp> m_ops;
    int m_docs = 0;
    int m_abandoned = 0;
    std::function<bool(const PrintOp&)> m_fails;
};

// The installed printers and the program's current printer.
namespace Printers {

// Name under which a PDF file is listed among the printers.
inline constexpr const char* pdfPrinterName = "PDF";

// Makes a device for one installed printer.
using Factory = std::function<std::unique_ptr<PrintDevice>(const QString& deviceName)>;

// The program's current printer.
PrintDevice& current();
// Replaces the current printer (tests install a recorder).
void setCurrent(std::unique_ptr<PrintDevice> device);

// The installed printers' device names, in order: the system's printers,
// then the PDF file when QRN_PRINT_PDF names one or the print dialog chose one.
QStringList names();
// Makes the first printer whose device name equals name exactly the current
// printer; false, leaving the current printer, when none does.
bool select(const QString& name);

// The file the "PDF" printer writes to: the one the print dialog chose,
// else QRN_PRINT_PDF; empty when there is none, and the printer is not listed.
QString pdfFile();
void setPdfFile(const QString& path);

// Tests: a list of installed printers made by factory (an empty list and no
// factory give the system's list back). Also forgets the current printer.
void setInstalled(const QStringList& names, Factory factory);
// Forgets the current printer, so that the next use takes the default again.
void reset();

} // namespace Printers

// Stand-in for the system print dialog. It answers like the dialog call: 1
// when the user confirmed, then the chosen printer's device settings as the
// first 124 bytes of the ANSI device-mode record; 0 when cancelled.
namespace PrintDialog {

inline constexpr int devModeSize = 124;

struct Answer {
    int result = 0;
    QByteArray devMode;
};

// Shows the dialog, without owner window, on the current printer.
Answer show();

using Answerer = std::function<Answer()>;
struct AnswererKind {
    using Value = Answerer;
};
// Tests: answers the dialog instead of a user while it lives.
using Answering = AppHook<AnswererKind>;

// The device-mode bytes of a printer name and settings.
QByteArray devModeBytes(const QString& deviceName, int orientation, int copies, int paperSize = 9);

} // namespace PrintDialog
