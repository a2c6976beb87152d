/*
 * Prints statistics pages through a PrintDevice. MacroPrint wraps the device's position, font,
 * line and text calls and can print a grid as a ruled table. PrintPages builds each page on top of
 * it, with a centred title, an information line carrying the date and page number, and charts that
 * move to a new page when they would not fit. The two share MacroPrint's X (the content's left
 * edge) and Y (where the next block goes).
 */
#include "macroprint.h"

#include "support/procedur.h"

#include "platform/gridmodel.h"
#include "platform/printdevice.h"

#include <QLocale>

#include <cmath>

namespace Imprelo {

namespace {

const QString kFace = QStringLiteral("MS Sans Serif");
const QString kBlank = QStringLiteral(" ");

// 1440 twips per inch divided by 2.54 cm per inch gives about 566.9 twips per centimetre.
constexpr double kTwipsPerCm = 1440.0 / 2.54;

QString withoutLeadingBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

} // namespace

double contentWidthCm()
{
    // For example, a 6000-twip picture with 120-twip borders leaves 5760 twips, about 10.16 cm.
    return (PictureWidthTwips - 2 * PictureBorderTwips) / kTwipsPerCm;
}

double chartHeightCm()
{
    return (PictureHeightTwips - 2 * PictureBorderTwips) / kTwipsPerCm;
}

// ---------------------------------------------------------------- MacroPrint

MacroPrint::MacroPrint(PrintDevice& device)
    : m_device(device)
{
}

bool MacroPrint::InitPrintPage(bool, double, double)
{
    // The scale mode is kept for EndPrintDocument, which leaves a saved zero unrestored.
    m_savedScaleMode = m_device.ScaleMode();
    m_device.setScaleMode(Print::vbCentimeters);
    m_device.Print(QString(), false);
    return true;
}

void MacroPrint::EndPrintDocument()
{
    m_device.EndDoc();
    if (m_savedScaleMode)
        m_device.setScaleMode(m_savedScaleMode);
}

void MacroPrint::SetPrintX(double x)
{
    m_device.setCurrentX(x);
}

void MacroPrint::SetPrintY(double y)
{
    m_device.setCurrentY(y);
}

double MacroPrint::GetPrintX() const
{
    return m_device.CurrentX();
}

double MacroPrint::GetPrintY() const
{
    return m_device.CurrentY();
}

double MacroPrint::PrintTextWidth(const QString& text) const
{
    double width = 0;
    for (QChar c : text)
        width += m_device.TextWidth(QString(c));
    return width;
}

void MacroPrint::SetPrintFont(const QString&)
{
    // The requested name is ignored: every font set here is kFace.
    m_device.setFontName(kFace);
}

void MacroPrint::SetPrintFontSize(double points)
{
    m_device.setFontSize(points);
}

void MacroPrint::DrawPrintLine(double x1, double y1, double x2, double y2)
{
    m_device.Line(x1, y1, x2, y2);
}

void MacroPrint::NewPrintPage()
{
    m_device.NewPage();
}

void MacroPrint::PrintText(const QString& text)
{
    m_device.Print(text);
}

void MacroPrint::PrintGridTable(const GridModel& grid, const QString& title)
{
    // One device pixel in twips, rounded; each column is followed by a one-pixel gap that holds
    // its rule.
    const double px = std::round(m_device.TwipsPerPixelX());
    const double py = std::round(m_device.TwipsPerPixelY());

    SetPrintX(X);
    SetPrintY(Y);
    PrintText(title);
    PrintText(QString());
    SetPrintX(X);

    const int scaleMode = m_device.ScaleMode();
    // The title is placed in the caller's units; the table itself is laid out in twips.
    m_device.setScaleMode(Print::vbTwips);
    SetPrintFont(QStringLiteral("Arial"));
    SetPrintFontSize(8);

    const double x0 = std::round(GetPrintX());
    const double y0 = std::round(GetPrintY());
    double x = x0;
    double y = y0;

    // Headings: lower case after one blank, broken after a word while what
    // is left is still as wide as the column; the third line is printed whole.
    for (int c = 0; c < grid.Cols(); ++c) {
        SetPrintX(x + 2 * px);
        SetPrintY(y + py);
        QString heading = withoutLeadingBlanks(grid.TextMatrix(0, c)).toLower();
        const double w = grid.ColWidth(c);
        // At most two parts are printed while the heading is at least as wide as the column; the
        // later lines start one twip right of the column's edge.
        for (int part = 0; part < 2 && PrintTextWidth(heading) >= w; ++part) {
            PrintText(kBlank + CutAtDelimiter(heading, kBlank, CutMode::EmptyWhenMissing));
            SetPrintX(x + 1);
        }
        PrintText(kBlank + heading);
        x += w + px;
    }
    DrawPrintLine(x0, y0, x, y0);
    y += grid.RowHeight(0) + py;

    // Body: each text right-aligned, ending one blank before the column's right edge.
    for (int r = 1; r < grid.Rows(); ++r) {
        x = x0;
        for (int c = 0; c < grid.Cols(); ++c) {
            SetPrintX(x + 2 * px);
            SetPrintY(y + py);
            // Two trailing blanks, plus the leading one printed, keep the text off the right edge;
            // the X set just above is replaced by the right-aligned one.
            const QString text = withoutLeadingBlanks(grid.TextMatrix(r, c)) + QStringLiteral("  ");
            const double w = grid.ColWidth(c);
            SetPrintX(x + w - PrintTextWidth(text));
            PrintText(kBlank + text);
            x += w + px;
        }
        // Each row's rule is drawn at its top, and the final rule below closes the table.
        DrawPrintLine(x0, y, x, y);
        y += grid.RowHeight(r) + py;
    }
    DrawPrintLine(x0, y, x, y);

    double xv = x0;
    for (int c = 0; c < grid.Cols(); ++c) {
        DrawPrintLine(xv, y0, xv, y);
        xv += grid.ColWidth(c) + px;
        DrawPrintLine(xv, y0, xv, y);
    }

    m_device.setScaleMode(scaleMode);
    // Y is read after the scale mode is restored, for the content that follows.
    Y = GetPrintY();
}

// ---------------------------------------------------------------- PrintPages

PrintPages::PrintPages(MacroPrint& out, PrintRunState& state, TodayClock today)
    : m_out(out)
    , m_state(state)
    , m_today(std::move(today))
{
}

QString PrintPages::informationLine()
{
    const StatRequest& r = m_state.request;
    const int groups[8] = {r.Group1, r.Group2, r.Group3, r.Group4, r.Group5, r.Group6, r.Group7, r.Group8};
    QString line = m_state.groupLabel;
    // Each chosen group adds " n -", so groups 1 and 3 give the label followed by " 1 - 3 -".
    for (int g = 0; g < 8; ++g)
        if (groups[g] != 0)
            line += QStringLiteral(" %1 -").arg(g + 1);
    if (r.AgentNum > 0) {
        line += kBlank + m_state.agentLabel;
        // An agent number above 33 prints allAgentsText instead of the number.
        line += r.AgentNum > 33 ? m_state.allAgentsText : kBlank + QString::number(r.AgentNum);
    }

    const double pageWidth = m_state.pageWidth;
    const QString date = QLocale::system().toString(m_today(), QLocale::LongFormat);
    double end = m_out.X + m_out.PrintTextWidth(line);
    const qsizetype beforeCentring = line.size();
    // Blanks are added until the line reaches where a centred date would start: on a 21 cm page
    // with a 5 cm date, that is 8 cm.
    while (end < (pageWidth - m_out.PrintTextWidth(date)) / 2) {
        line += kBlank;
        end = m_out.X + m_out.PrintTextWidth(line);
    }
    // A line that already reaches the centre still keeps the date apart.
    if (line.size() == beforeCentring)
        line += kBlank;
    line += date;

    const double right = m_out.X + contentWidthCm();
    // Blanks are then added until the line reaches the content's right edge, so the page number
    // falls at or just past it.
    while (end < right) {
        line += kBlank;
        end = m_out.X + m_out.PrintTextWidth(line);
    }
    return line + QString::number(m_state.pageNumber);
}

void PrintPages::PrintPageHeader()
{
    m_out.SetPrintFont(QStringLiteral("Time New Roman"));
    m_out.SetPrintFontSize(10);
    // Centres the content width: a 21 cm page with 18 cm of content puts X at 1.5.
    m_out.X = (m_state.pageWidth - contentWidthCm()) / 2;

    const QString title = m_state.reportTitle.toUpper();
    m_out.SetPrintX((m_state.pageWidth - m_out.PrintTextWidth(title)) / 2);
    m_out.SetPrintY(1);
    m_out.PrintText(title);
    m_out.PrintText(QString());

    m_out.SetPrintFont(QStringLiteral("Arial"));
    m_out.SetPrintFontSize(8);
    const QString line = informationLine();
    m_out.SetPrintX(m_out.X);
    m_out.PrintText(line);
    ruleThenTwoBlankLines();
}

void PrintPages::ruleThenTwoBlankLines()
{
    const double y = m_out.GetPrintY();
    m_out.DrawPrintLine(m_out.X, y, m_out.X + contentWidthCm(), y);
    m_out.PrintText(kBlank);
    m_out.PrintText(kBlank);
    m_out.Y = m_out.GetPrintY();
}

void PrintPages::NewReportPage()
{
    // Incremented before the header is printed, so the new page shows its own number.
    ++m_state.pageNumber;
    m_out.NewPrintPage();
    PrintPageHeader();
}

void PrintPages::PrintChartPicture(const QByteArray& svg)
{
    const double height = chartHeightCm();
    const double width = contentWidthCm();
    // The foot of the chart must stay inside the printable area, which is
    // shorter than the sheet on a printer with margins.
    if (m_out.Y + height >= m_out.device().ScaleHeight())
        NewReportPage();

    m_out.SetPrintX(m_out.X);
    const double y = m_out.GetPrintY();
    // An empty SVG falls back to the image file at imageFilePath.
    if (svg.isEmpty())
        m_out.device().PaintPicture(m_state.imageFilePath, m_out.X, y, width, height);
    else
        m_out.device().PaintSvg(svg, m_out.X, y, width, height);
    m_out.Y = y + height;
    m_out.SetPrintY(m_out.Y);
    m_out.PrintText(kBlank);
    m_out.PrintText(kBlank);
    ruleThenTwoBlankLines();
}

} // namespace Imprelo
