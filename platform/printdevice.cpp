/*
 * Implements a print device that keeps its pen position in twips and converts to and from the
 * caller's scale unit, with two back ends: QPainterPrintDevice draws through QPrinter to a system
 * printer or a PDF file, and RecordingPrintDevice stores each operation for tests. Public calls
 * convert units with unit() and unitY(), start a document on first use through ensureStarted, then
 * call the back end's virtual draw methods; EndDoc and KillDoc end or drop the document and reset
 * the page and position. The Printers namespace keeps the current device, the installed names and
 * a factory as one part of the platform state. PrintDialog shows the toolkit's dialog and returns
 * the choice as a device-mode record.
 */
#include "printdevice.h"

#include "ansicodepage.h"
#include "pinnedfont.h"
#include "platformstate.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <QtEndian>

#include <cstring>
#include <functional>
#include <string_view>

// ---------------------------------------------------------------- PrintDevice

PrintDevice::PrintDevice(const QString& deviceName)
    : m_deviceName(deviceName)
{
}

PrintDevice::~PrintDevice() = default;

void PrintDevice::setScaleMode(int mode)
{
    // Values outside the six listed units are ignored, and the previous scale mode stays.
    switch (mode) {
    case Print::vbTwips:
    case Print::vbPoints:
    case Print::vbPixels:
    case Print::vbInches:
    case Print::vbMillimeters:
    case Print::vbCentimeters:
        m_scaleMode = mode;
        break;
    default:
        break;
    }
}

double PrintDevice::unit() const
{
    switch (m_scaleMode) {
    case Print::vbPoints: return 20.0;
    // In pixels the unit follows the device's resolution: at 600 dpi one pixel is 1440 / 600 = 2.4
    // twips.
    case Print::vbPixels: return geometry().twipsPerPixelX;
    case Print::vbInches: return 1440.0;
    case Print::vbMillimeters: return 1440.0 / 25.4;
    case Print::vbCentimeters: return 1440.0 / 2.54;
    default: return 1.0;
    }
}

namespace {
// Pixels are the one scale unit that differs between the two directions.
double unitY(const PrintDevice& device, double unitX)
{
    return device.ScaleMode() == Print::vbPixels ? device.TwipsPerPixelY() : unitX;
}
} // namespace

double PrintDevice::Width() const { return geometry().pageWidth; }
double PrintDevice::Height() const { return geometry().pageHeight; }
// The printable area converted to scale units; for a PDF's A4 page with 6.35 mm margins, 197.3 mm
// is about 11186 twips, or 7.77 in inches.
double PrintDevice::ScaleWidth() const { return geometry().printableWidth / unit(); }
double PrintDevice::ScaleHeight() const { return geometry().printableHeight / unitY(*this, unit()); }
double PrintDevice::TwipsPerPixelX() const { return geometry().twipsPerPixelX; }
double PrintDevice::TwipsPerPixelY() const { return geometry().twipsPerPixelY; }

// m_x and m_y are kept in twips, so changing ScaleMode changes only how the position is read, not
// where it is.
double PrintDevice::CurrentX() const { return m_x / unit(); }
double PrintDevice::CurrentY() const { return m_y / unitY(*this, unit()); }
void PrintDevice::setCurrentX(double x) { m_x = x * unit(); }
void PrintDevice::setCurrentY(double y) { m_y = y * unitY(*this, unit()); }

void PrintDevice::setOrientation(int orientation)
{
    // Any other value is ignored without notifying the back end.
    if (orientation != Print::vbPRORPortrait && orientation != Print::vbPRORLandscape)
        return;
    m_orientation = orientation;
    orientationChanged();
}

void PrintDevice::setCopies(int copies)
{
    // A count below one is ignored, so the back end never receives zero or negative copies.
    if (copies < 1)
        return;
    m_copies = copies;
    copiesChanged();
}

double PrintDevice::TextWidth(const QString& text) const
{
    return measureWidth(text) / unit();
}

double PrintDevice::TextHeight(const QString& text) const
{
    return measureHeight(text) / unitY(*this, unit());
}

// The first drawing call begins the document and numbers its page 1; EndDoc and KillDoc clear
// m_started, so the next call after either begins a new document.
void PrintDevice::ensureStarted()
{
    if (m_started)
        return;
    m_started = true;
    m_page = 1;
    beginDocument();
}

void PrintDevice::Print(const QString& text, bool lineEnd)
{
    ensureStarted();
    drawText(m_x, m_y, text);
    // With lineEnd the position goes back to x 0 and down one text height; without it, the text
    // continues to the right. With the recording device at size 10, "abc" advances x by 3 * 10 *
    // 10 = 300 twips.
    if (lineEnd) {
        m_x = 0;
        m_y += measureHeight(text);
    } else {
        m_x += measureWidth(text);
    }
}

void PrintDevice::PrintNumber(long long value, bool lineEnd)
{
    // The sign slot holds "-" or a space, and a space follows the digits: -5 prints "-5 " and 42
    // prints " 42 ".
    const QString digits = QString::number(value < 0 ? -value : value);
    Print((value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits + QLatin1Char(' '), lineEnd);
}

void PrintDevice::Line(double x1, double y1, double x2, double y2)
{
    ensureStarted();
    const double ux = unit();
    const double uy = unitY(*this, ux);
    drawLine(x1 * ux, y1 * uy, x2 * ux, y2 * uy);
    // The pen ends at the line's far end, so a following Print starts there.
    m_x = x2 * ux;
    m_y = y2 * uy;
}

void PrintDevice::PaintPicture(const QString& file, double x, double y, double width, double height)
{
    ensureStarted();
    const double ux = unit();
    const double uy = unitY(*this, ux);
    // A negative width or height is passed on as -1, which the back ends read as the picture's own
    // size in that direction.
    drawPicture(file, x * ux, y * uy, width < 0 ? -1 : width * ux, height < 0 ? -1 : height * uy);
}

void PrintDevice::PaintSvg(const QByteArray& svg, double x, double y, double width, double height)
{
    ensureStarted();
    const double ux = unit();
    const double uy = unitY(*this, ux);
    drawSvg(svg, x * ux, y * uy, width < 0 ? -1 : width * ux, height < 0 ? -1 : height * uy);
}

void PrintDevice::NewPage()
{
    ensureStarted();
    // The back end's nextPage runs before m_page is incremented, so a recorded NewPage op carries
    // the number of the page just finished.
    nextPage();
    ++m_page;
    m_x = 0;
    m_y = 0;
}

void PrintDevice::EndDoc()
{
    // A document that never drew anything has nothing for the back end to end, but its state is
    // still reset.
    if (m_started)
        endDocument();
    forgetDocument();
}

void PrintDevice::KillDoc()
{
    if (m_started)
        abandonDocument();
    forgetDocument();
}

// Returns to the state before any document: page 1 at the origin, not started.
void PrintDevice::forgetDocument()
{
    m_started = false;
    m_page = 1;
    m_x = 0;
    m_y = 0;
}

// -------------------------------------------------------- QPainterPrintDevice

namespace {
// Own size of a picture file in twips: its pixels are screen pixels.
QSizeF pictureSizeTwips(const QString& file)
{
    // A picture's pixels count as screen pixels of 15 twips (1440 / 96); a 100 x 50 pixel picture
    // is 1500 x 750 twips.
    if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(file);
        return QSizeF(renderer.defaultSize()) * 15.0;
    }
    // A file that cannot be read gives a null image of size 0 x 0.
    return QSizeF(QImage(file).size()) * 15.0;
}

QSizeF svgSizeTwips(const QByteArray& svg)
{
    QSvgRenderer renderer(svg);
    return QSizeF(renderer.defaultSize()) * 15.0;
}

// A text as the key of the widths measured in a document. Qt's own string
// hash is seeded and costs as much as measuring a short text; a grid's
// numbers need no protection from chosen collisions, so the standard
// library's unseeded one serves.
struct TextKey {
    QString text;
    bool operator==(const TextKey& other) const
    {
        // Lengths are compared first, so memcmp reads only within both strings.
        return text.size() == other.text.size()
            && std::memcmp(text.constData(), other.text.constData(), size_t(text.size()) * sizeof(QChar)) == 0;
    }
};

size_t qHash(const TextKey& key, size_t seed)
{
    // Views the string's UTF-16 code units directly, without copying or converting them.
    const std::u16string_view chars(reinterpret_cast<const char16_t*>(key.text.constData()),
                                    size_t(key.text.size()));
    return std::hash<std::u16string_view>{}(chars) ^ seed;
}

// The SVG reader draws texts as outlines, which a PDF then holds as shapes.
// So the shapes are drawn by the reader from the picture without its texts,
// and the texts with the painter's own text drawing, which keeps them text:
// each at its position, through the transforms of the groups around it.
QTransform svgTransform(QStringView text)
{
    // Only the first matrix(...) in the attribute is read; translate(), scale() and other forms
    // give the identity.
    static const QRegularExpression matrix(QStringLiteral("matrix\\(([^)]*)\\)"));
    const QRegularExpressionMatch m = matrix.match(text);
    if (!m.hasMatch())
        return {};
    const QStringList v = m.captured(1).split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    // Anything other than six numbers gives the identity as well.
    if (v.size() != 6)
        return {};
    return QTransform(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble(), v[4].toDouble(),
                      v[5].toDouble());
}

void paintSvg(QPainter& painter, const QByteArray& svg, const QRectF& target)
{
    static const QRegularExpression texts(QStringLiteral("<text\\b[^>]*>.*?</text>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    // Texts are cut out with a pattern before rendering, so the renderer draws only shapes; if the
    // remaining document is not valid SVG, nothing is drawn, texts included.
    QSvgRenderer shapes(QString::fromUtf8(svg).remove(texts).toUtf8());
    if (!shapes.isValid())
        return;
    shapes.render(&painter, target);

    const QRectF box = shapes.viewBoxF();
    // Without a usable view box there is no mapping from SVG units to the target, so the texts are
    // left out.
    if (box.isEmpty())
        return;
    // Maps SVG user units onto the target rectangle; a view box of 0 0 100 50 drawn into 1000 x
    // 500 device pixels at (20, 30) scales by 10 and shifts by (20, 30).
    QTransform view;
    view.translate(target.x(), target.y());
    view.scale(target.width() / box.width(), target.height() / box.height());
    view.translate(-box.x(), -box.y());

    painter.save();
    // One combined transform for each open group, innermost last; the identity at the bottom
    // stands for the document itself.
    QList<QTransform> groups{QTransform()};
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // The bottom entry is never popped, so an unbalanced end tag cannot empty the stack.
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("g") && groups.size() > 1)
            groups.removeLast();
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("g")) {
            // In Qt, child * parent applies the child's transform first, then the enclosing
            // groups'.
            groups.append(svgTransform(a.value(QLatin1String("transform"))) * groups.last());
            continue;
        }
        if (xml.name() != QLatin1String("text"))
            continue;
        // The size comes from the text element's own attribute; with none it reads 0 and the font
        // falls back to 1 pixel without rescaling.
        const double size = a.value(QLatin1String("font-size")).toDouble();
        const int pixels = qMax(1, qRound(size));
        QFont font(PinnedFont::faceFor(a.value(QLatin1String("font-family")).toString()));
        font.setPixelSize(pixels);
        font.setBold(a.value(QLatin1String("font-weight")).toInt() >= 600);
        font.setItalic(a.value(QLatin1String("font-style")) == QLatin1String("italic"));
        // A fill that is missing or not a colour Qt can read gives black.
        QColor colour(a.value(QLatin1String("fill")).toString());
        if (!colour.isValid())
            colour = Qt::black;
        if (a.hasAttribute(QLatin1String("fill-opacity")))
            colour.setAlphaF(a.value(QLatin1String("fill-opacity")).toDouble());
        const QPointF at(a.value(QLatin1String("x")).toDouble(), a.value(QLatin1String("y")).toDouble());
        // This reads up to the text element's end tag, so the texts of nested elements are joined,
        // and those elements are never visited by the loop.
        const QString content = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        QTransform place = groups.last() * view;
        // Pixel sizes are whole numbers: a font size of 10.5 draws at 11 pixels and is scaled by
        // 10.5 / 11 about the anchor point, so the glyphs keep their intended size and the anchor
        // stays where it is.
        if (size > 0 && pixels != size) {
            place = QTransform::fromTranslate(at.x(), at.y()) * QTransform::fromScale(size / pixels, size / pixels)
                  * QTransform::fromTranslate(-at.x(), -at.y()) * place;
        }
        painter.setTransform(place);
        painter.setFont(font);
        painter.setPen(colour);
        // The point is the text's baseline start, as the SVG x and y attributes give it.
        painter.drawText(at, content);
    }
    painter.restore();
}
} // namespace

struct QPainterPrintDevice::Impl {
    // HighResolution makes the painter work in the printer's own device pixels.
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    // These cache fields are mutable because measuring is const in PrintDevice.
    mutable QString metricsFontName;
    mutable double metricsFontSize = -1;
    mutable std::unique_ptr<QFontMetricsF> metrics;
    mutable double metricsAscent = 0, metricsHeight = 0;
    QString painterFontName; // the painter's font, set again only when it changes
    double painterFontSize = -1;
    // A PDF document is drawn into a file of its own beside the target,
    // which takes its place only when the document ends.
    QString pdfTarget;
    QString partFile;

    // The printer's resolution, read once the printer is set up: asking the
    // printer for it each time costs more than the arithmetic around it.
    double resolution = 0;
    double dpi() const { return resolution; }
    // Example at 600 dpi: 1440 twips (one inch) is 600 device pixels, and 300 device pixels
    // convert back to 720 twips.
    double toDevice(double twips) const { return twips * dpi() / 1440.0; }
    double toTwips(double devicePixels) const { return devicePixels * 1440.0 / dpi(); }

    QFont font(const QString& name, double size) const
    {
        QFont f(PinnedFont::faceFor(name));
        // A size of 0 or less falls back to 8 points.
        f.setPointSizeF(size > 0 ? size : 8);
        return f;
    }
    // Widths of the texts measured with the metrics' font in this document,
    // in device pixels: a grid measures the same numbers again and again,
    // and each measure shapes the text anew. Bounded; emptied when the font
    // changes and when a document begins or ends.
    mutable QHash<TextKey, double> widths;
    // Once the bound is reached, the whole cache is emptied instead of evicting entries one by
    // one.
    static constexpr qsizetype maxWidths = 32768;

    const QFontMetricsF& fontMetrics(const QString& name, double size) const
    {
        // The metrics are made on the printer as their device, so their widths and heights are in
        // its device pixels, matching toTwips.
        if (!metrics || metricsFontName != name || metricsFontSize != size) {
            metrics = std::make_unique<QFontMetricsF>(font(name, size), &printer);
            metricsAscent = metrics->ascent();
            metricsHeight = metrics->height();
            metricsFontName = name;
            metricsFontSize = size;
            // Cached widths belong to the previous font, so they are dropped along with the
            // metrics.
            widths.clear();
        }
        return *metrics;
    }
    // Read from the metrics once: each read asks the font engine again.
    double ascent(const QString& name, double size) const
    {
        fontMetrics(name, size);
        return metricsAscent;
    }
    double lineHeight(const QString& name, double size) const
    {
        fontMetrics(name, size);
        return metricsHeight;
    }
    double width(const QString& name, double size, const QString& text) const
    {
        const QFontMetricsF& m = fontMetrics(name, size);
        const auto known = widths.constFind(TextKey{text});
        if (known != widths.cend())
            return *known;
        if (widths.size() >= maxWidths)
            widths.clear();
        const double w = m.horizontalAdvance(text);
        widths.insert(TextKey{text}, w);
        return w;
    }
};

namespace {
// Removes the file a PDF document was being drawn into, if any.
void removePart(QString& partFile)
{
    if (partFile.isEmpty())
        return;
    QFile::remove(partFile);
    partFile.clear();
}
} // namespace

QPainterPrintDevice::QPainterPrintDevice(const QString& deviceName, const QString& systemPrinterName, const QString& pdfFile)
    : PrintDevice(deviceName)
    , d(std::make_unique<Impl>())
{
    // A PDF gets a fixed 600 dpi and A4 with equal margins; a system printer keeps its own
    // resolution and margins.
    if (!pdfFile.isEmpty()) {
        d->printer.setOutputFormat(QPrinter::PdfFormat);
        d->printer.setOutputFileName(pdfFile);
        d->pdfTarget = pdfFile;
        d->printer.setResolution(600);
        // A quarter inch that a printer cannot reach on each edge.
        d->printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                             QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));
    } else {
        d->printer.setPrinterName(systemPrinterName);
        d->printer.setPageSize(QPageSize(QPageSize::A4));
    }
    // With the full page off, device coordinate 0 is the corner of the printable area, so twips
    // position 0 sits at the margin.
    d->printer.setFullPage(false);
    d->printer.setDocName(QStringLiteral("Q.R.N"));
    // Read after the output format and resolution are set, because these change what the printer
    // reports.
    d->resolution = d->printer.resolution();
}

QPainterPrintDevice::~QPainterPrintDevice()
{
    // A document never ended is abandoned.
    if (d->painter.isActive())
        d->painter.end();
    // An unfinished PDF is removed, so it never takes the target's place.
    removePart(d->partFile);
}

PrintDevice::Geometry QPainterPrintDevice::geometry() const
{
    // The layout reflects setPageOrientation, so width and height swap in landscape.
    const QPageLayout layout = d->printer.pageLayout();
    // Millimetres keep A4 exact, where points would round it.
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    constexpr double twipsPerMm = 1440.0 / 25.4;
    Geometry g;
    g.pageWidth = full.width() * twipsPerMm;
    g.pageHeight = full.height() * twipsPerMm;
    g.printableWidth = paint.width() * twipsPerMm;
    g.printableHeight = paint.height() * twipsPerMm;
    g.twipsPerPixelX = 1440.0 / d->dpi();
    g.twipsPerPixelY = g.twipsPerPixelX;
    return g;
}

double QPainterPrintDevice::measureWidth(const QString& text) const
{
    return d->toTwips(d->width(FontName(), FontSize(), text));
}

double QPainterPrintDevice::measureHeight(const QString&) const
{
    // Every text measures one line height, whatever its content.
    return d->toTwips(d->lineHeight(FontName(), FontSize()));
}

void QPainterPrintDevice::beginDocument()
{
    // The painter font is forgotten, so the first drawText sets the font on the newly begun
    // painter.
    d->widths.clear();
    d->painterFontName.clear();
    d->painterFontSize = -1;
    if (!d->pdfTarget.isEmpty()) {
        const QFileInfo target(d->pdfTarget);
        // A hidden name in the target's own folder, so the final rename stays on the same file
        // system; QTemporaryFile replaces the XXXXXX with a unique string.
        QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                            + QStringLiteral(".XXXXXX.pdf"));
        // The file must outlive this object, because the printer writes to it under the same name.
        part.setAutoRemove(false);
        if (!part.open())
            return; // no place for the file: the document is drawn nowhere
        d->partFile = part.fileName();
        part.close();
        d->printer.setOutputFileName(d->partFile);
    }
    // When begin fails, the painter stays inactive and each draw method returns at once.
    if (!d->painter.begin(&d->printer)) {
        removePart(d->partFile);
        return; // no printer: the document is drawn nowhere
    }
    d->painter.setPen(QPen(QColor(Qt::black), 1.0));
}

void QPainterPrintDevice::drawText(double x, double y, const QString& text)
{
    if (!d->painter.isActive() || text.isEmpty())
        return;
    if (d->painterFontName != FontName() || d->painterFontSize != FontSize()) {
        d->painter.setFont(d->font(FontName(), FontSize()));
        d->painterFontName = FontName();
        d->painterFontSize = FontSize();
    }
    const double ascent = d->ascent(FontName(), FontSize());
    // PrintDevice positions give the top of the line, while the painter draws at the baseline, so
    // the ascent in device pixels is added to y.
    d->painter.drawText(QPointF(d->toDevice(x), d->toDevice(y) + ascent), text);
}

void QPainterPrintDevice::drawLine(double x1, double y1, double x2, double y2)
{
    if (!d->painter.isActive())
        return;
    d->painter.drawLine(QPointF(d->toDevice(x1), d->toDevice(y1)), QPointF(d->toDevice(x2), d->toDevice(y2)));
}

void QPainterPrintDevice::drawPicture(const QString& file, double x, double y, double width, double height)
{
    if (!d->painter.isActive())
        return;
    // SVG files take the SVG path, which keeps their texts as text instead of outlines.
    if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QFile svg(file);
        if (svg.open(QIODevice::ReadOnly))
            drawSvg(svg.readAll(), x, y, width, height);
        return;
    }
    const QSizeF own = pictureSizeTwips(file);
    // A negative size means the picture's own size, converted from twips to device pixels.
    const QRectF target(d->toDevice(x), d->toDevice(y), d->toDevice(width < 0 ? own.width() : width),
                        d->toDevice(height < 0 ? own.height() : height));
    const QImage image(file);
    if (!image.isNull())
        d->painter.drawImage(target, image);
}

void QPainterPrintDevice::drawSvg(const QByteArray& svg, double x, double y, double width, double height)
{
    if (!d->painter.isActive())
        return;
    const QSizeF own = svgSizeTwips(svg);
    const QRectF target(d->toDevice(x), d->toDevice(y), d->toDevice(width < 0 ? own.width() : width),
                        d->toDevice(height < 0 ? own.height() : height));
    paintSvg(d->painter, svg, target);
}

void QPainterPrintDevice::nextPage()
{
    if (d->painter.isActive())
        d->printer.newPage();
}

void QPainterPrintDevice::abandonDocument()
{
    // The width cache is emptied at the end of each document, whether ended or abandoned.
    d->widths = {};
    if (d->painter.isActive()) {
        // Aborting first asks the printer to drop the job before the painter ends.
        d->printer.abort(); // a system printer may still take the pages drawn so far
        d->painter.end();
    }
    removePart(d->partFile);
}

void QPainterPrintDevice::endDocument()
{
    d->widths = QHash<TextKey, double>();
    if (d->painter.isActive())
        d->painter.end();
    if (d->partFile.isEmpty())
        return;
    // The old target is removed first because QFile::rename does not overwrite an existing file.
    QFile::remove(d->pdfTarget);
    if (!QFile::rename(d->partFile, d->pdfTarget))
        QFile::remove(d->partFile);
    d->partFile.clear();
}

void QPainterPrintDevice::orientationChanged()
{
    // Changing the printer's layout is what makes geometry() report swapped dimensions.
    d->printer.setPageOrientation(Orientation() == Print::vbPRORLandscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
}

void QPainterPrintDevice::copiesChanged()
{
    d->printer.setCopyCount(Copies());
}

// ------------------------------------------------------- RecordingPrintDevice

RecordingPrintDevice::RecordingPrintDevice(const QString& deviceName)
    : RecordingPrintDevice(deviceName, Sheet())
{
}

// The sheet gives fixed dimensions in twips, so layouts are tested without any real printer.
RecordingPrintDevice::RecordingPrintDevice(const QString& deviceName, const Sheet& sheet)
    : PrintDevice(deviceName)
    , m_sheet(sheet)
{
}

QList<PrintOp> RecordingPrintDevice::ops(PrintOp::Kind kind) const
{
    QList<PrintOp> result;
    for (const PrintOp& op : m_ops)
        if (op.kind == kind)
            result.append(op);
    return result;
}

PrintDevice::Geometry RecordingPrintDevice::geometry() const
{
    Geometry g;
    const bool landscape = Orientation() == Print::vbPRORLandscape;
    // Landscape swaps the sheet's width and height, for both the page and its printable area.
    g.pageWidth = landscape ? m_sheet.pageHeight : m_sheet.pageWidth;
    g.pageHeight = landscape ? m_sheet.pageWidth : m_sheet.pageHeight;
    g.printableWidth = landscape ? m_sheet.printableHeight : m_sheet.printableWidth;
    g.printableHeight = landscape ? m_sheet.printableWidth : m_sheet.printableHeight;
    g.twipsPerPixelX = m_sheet.twipsPerPixelX;
    g.twipsPerPixelY = m_sheet.twipsPerPixelY;
    return g;
}

double RecordingPrintDevice::measureWidth(const QString& text) const
{
    // Measures a fixed width per character: at size 8, "12" measures 2 * 8 * 10 = 160 twips.
    return text.size() * FontSize() * 10.0;
}

double RecordingPrintDevice::measureHeight(const QString&) const
{
    // One line height per text: size 10 gives 250 twips.
    return FontSize() * 25.0;
}

PrintOp RecordingPrintDevice::make(PrintOp::Kind kind) const
{
    // Each op records the page and the font as they are when it is drawn.
    PrintOp op;
    op.kind = kind;
    op.page = Page();
    op.fontName = FontName();
    op.fontSize = FontSize();
    return op;
}

void RecordingPrintDevice::drawText(double x, double y, const QString& text)
{
    PrintOp op = make(PrintOp::Text);
    op.x = x;
    op.y = y;
    op.text = text;
    record(op);
}

void RecordingPrintDevice::drawLine(double x1, double y1, double x2, double y2)
{
    PrintOp op = make(PrintOp::Line);
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    record(op);
}

void RecordingPrintDevice::drawPicture(const QString& file, double x, double y, double width, double height)
{
    PrintOp op = makePicture(pictureSizeTwips(file), x, y, width, height);
    op.text = file;
    record(op);
}

void RecordingPrintDevice::drawSvg(const QByteArray& svg, double x, double y, double width, double height)
{
    PrintOp op = makePicture(svgSizeTwips(svg), x, y, width, height);
    op.svg = svg;
    record(op);
}

PrintOp RecordingPrintDevice::makePicture(const QSizeF& own, double x, double y, double width, double height) const
{
    PrintOp op = make(PrintOp::Picture);
    op.x = x;
    op.y = y;
    // For pictures, x2 and y2 hold the width and height, not an end point; a negative size is
    // replaced by the picture's own size in twips.
    op.x2 = width < 0 ? own.width() : width;
    op.y2 = height < 0 ? own.height() : height;
    return op;
}

void RecordingPrintDevice::nextPage()
{
    record(make(PrintOp::NewPage));
}

void RecordingPrintDevice::endDocument()
{
    // The EndDoc op is recorded before the count of documents goes up.
    record(make(PrintOp::EndDoc));
    ++m_docs;
}

void RecordingPrintDevice::abandonDocument()
{
    // An abandoned document records no op; only its count goes up.
    ++m_abandoned;
}

void RecordingPrintDevice::record(const PrintOp& op)
{
    // The failure predicate lets a test make a chosen op throw; the op is then not stored.
    if (m_fails && m_fails(op))
        throw PrintFailure("print operation failed");
    m_ops.append(op);
}

// ------------------------------------------------------------------- Printers

namespace Printers {
namespace {

// The process's printers, kept by the platform state: it ends before the
// application, and the printer's engine with it.
struct State {
    std::unique_ptr<PrintDevice> current;
    QStringList installed;
    Factory factory;
    QString pdfFile;
};

State& state()
{
    // Without a platform state the program stops, because the current printer has nowhere to live.
    return PlatformState::required("the printers").part<State>();
}

std::unique_ptr<PrintDevice> create(const QString& name)
{
    // A factory set by setInstalled replaces every real device.
    if (state().factory)
        return state().factory(name);
    // The PDF printer's name gives a device drawing into pdfFile(); any other name is used as the
    // system printer's name.
    if (name == QLatin1String(pdfPrinterName))
        return std::make_unique<QPainterPrintDevice>(name, QString(), pdfFile());
    return std::make_unique<QPainterPrintDevice>(name, name);
}

std::unique_ptr<PrintDevice> createDefault()
{
    // With a factory, the default is the first installed name, or an empty name when none is
    // installed.
    if (state().factory)
        return state().factory(state().installed.value(0));
    // A non-empty QRN_PRINT_PDF makes the PDF printer the default.
    if (!qEnvironmentVariableIsEmpty("QRN_PRINT_PDF"))
        return create(QLatin1String(pdfPrinterName));
    // No printer at all gives a device that draws nowhere.
    return create(QPrinterInfo::defaultPrinter().printerName());
}

} // namespace

QString pdfFile()
{
    // A file set by setPdfFile or by the dialog takes priority over the environment variable.
    if (!state().pdfFile.isEmpty())
        return state().pdfFile;
    return qEnvironmentVariable("QRN_PRINT_PDF");
}

PrintDevice& current()
{
    // Made on first use, so a program that never prints creates no device.
    if (!state().current)
        state().current = createDefault();
    return *state().current;
}

void setCurrent(std::unique_ptr<PrintDevice> device)
{
    state().current = std::move(device);
}

QStringList names()
{
    if (state().factory)
        return state().installed;
    QStringList result = QPrinterInfo::availablePrinterNames();
    // The PDF printer is listed only when a PDF file is known.
    if (!pdfFile().isEmpty())
        result.append(QLatin1String(pdfPrinterName));
    return result;
}

bool select(const QString& name)
{
    // Only an exact name from names() is accepted; an unknown name keeps the current device and
    // returns false.
    for (const QString& candidate : names()) {
        if (candidate == name) {
            setCurrent(create(candidate));
            return true;
        }
    }
    return false;
}

void setPdfFile(const QString& path)
{
    state().pdfFile = path;
}

void setInstalled(const QStringList& installedNames, Factory factory)
{
    state().installed = installedNames;
    state().factory = std::move(factory);
    // The current device is dropped, so the next current() is made by the new factory.
    state().current.reset();
}

void reset()
{
    // The factory and the installed names stay; only the device and the PDF file are forgotten.
    state().current.reset();
    state().pdfFile.clear();
}

} // namespace Printers

// ---------------------------------------------------------------- PrintDialog

namespace PrintDialog {
namespace {

void put16(QByteArray& bytes, int offset, int value)
{
    // Writes little-endian at the given byte offset regardless of the host's byte order.
    qToLittleEndian<qint16>(static_cast<qint16>(value), bytes.data() + offset);
}

void put32(QByteArray& bytes, int offset, int value)
{
    qToLittleEndian<qint32>(static_cast<qint32>(value), bytes.data() + offset);
}

} // namespace

QByteArray devModeBytes(const QString& deviceName, int orientation, int copies, int paperSize)
{
    // Any field that is not written stays zero.
    QByteArray bytes(devModeSize, '\0');
    // A device name keeps at most 31 bytes and its NUL.
    const QByteArray name = AnsiCodePage::encode(deviceName).left(31);
    // The name is written at offset 0, and the zero fill provides its terminating NUL.
    std::copy(name.begin(), name.end(), bytes.begin());
    put16(bytes, 32, 0x0401); // dmSpecVersion
    put16(bytes, 36, 156);    // dmSize of the whole ANSI record
    put32(bytes, 40, 0x1 | 0x2 | 0x100); // dmFields: orientation, paper size, copies
    put16(bytes, 44, orientation);
    put16(bytes, 46, paperSize);
    put16(bytes, 54, copies);
    return bytes;
}

Answer show()
{
    // An answerer in place answers instead of the dialog.
    if (const Answerer* answer = Answering::current())
        return (*answer)();
    // Unattended (offscreen) runs cancel: nothing goes to a real printer.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return {};

    PrintDevice& device = Printers::current();
    QPrinter printer(QPrinter::HighResolution);
    // The dialog opens set to the current device's printer, orientation and copies.
    if (device.DeviceName() == QLatin1String(Printers::pdfPrinterName)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Printers::pdfFile());
    } else {
        printer.setPrinterName(device.DeviceName());
    }
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(device.Orientation() == Print::vbPRORLandscape ? QPageLayout::Landscape
                                                                              : QPageLayout::Portrait);
    printer.setCopyCount(device.Copies());

    QPrintDialog dialog(&printer, nullptr);
    // A rejected dialog returns a default Answer, the same as an offscreen run.
    if (dialog.exec() != QDialog::Accepted)
        return {};

    QString name = printer.printerName();
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // If PDF output was chosen, its file becomes the printers' PDF file and the returned name
        // is the PDF printer's.
        Printers::setPdfFile(printer.outputFileName());
        name = QLatin1String(Printers::pdfPrinterName);
    }
    const int orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? Print::vbPRORLandscape
                                                                                          : Print::vbPRORPortrait;
    // The paper size goes into the record as the page size's Windows identifier from QPageSize.
    return {1, devModeBytes(name, orientation, printer.copyCount(), printer.pageLayout().pageSize().windowsId())};
}

} // namespace PrintDialog
