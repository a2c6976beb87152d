// Printing a 10,000-row grid to a PDF file through the grid printer; reports
// the time per 1,000 rows. QRN_PRINT_PDF, when set, names the file to keep.
//
// The baseline, in the same run: a bare QPainter on a QPdfWriter with the
// same page layout and resolution draws the same texts and lines at the same
// places on the same pages, taken beforehand from one printing of the grid,
// so that it does no layout and no measuring. PrintGrid's time is printed as
// a multiple of the baseline's: the median of the iterations' own ratios, in
// this thread's processor time and in wall time (the iterations alternate
// which of the two goes first).

#include "platform/gridmodel.h"
#include "platform/platformstate.h"
#include "platform/printdevice.h"
#include "support/print_grille.h"

#include "medianpass.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

class BenchViewer : public GridPrintViewer {
public:
    GridPrintStyle gridPrintStyle() const override { return GridPrintStyle::Calls; }
    QString caption() const override { return QStringLiteral("Calls statistics"); }
    QString tabCaption(int) const override { return QStringLiteral("Synthesis"); }
    void printCriteriaHeader(std::int16_t x, std::int16_t y, std::int16_t) override
    {
        PrintDevice& p = Printers::current();
        PrintPageFrame(x, y);
        p.setCurrentX(x);
        p.setCurrentY(p.CurrentY() + 500);
        p.Print(QStringLiteral("Lines: all   Hours: 08:00 - 18:00"));
    }
};

// What the printer drew, in twips, page by page.
struct DrawnOp {
    int page = 1;
    bool line = false;
    double x = 0, y = 0, x2 = 0, y2 = 0;
    QString text;
    QString fontName;
    double fontSize = 0;
};

// The PDF printer, keeping a copy of every text and line it draws.
class CapturingPdfDevice : public QPainterPrintDevice {
public:
    explicit CapturingPdfDevice(const QString& pdfFile)
        : QPainterPrintDevice(QStringLiteral("PDF"), QString(), pdfFile)
    {
    }
    std::vector<DrawnOp> ops;

protected:
    void drawText(double x, double y, const QString& text) override
    {
        if (!text.isEmpty())
            ops.push_back({Page(), false, x, y, 0, 0, text, FontName(), FontSize()});
        QPainterPrintDevice::drawText(x, y, text);
    }
    void drawLine(double x1, double y1, double x2, double y2) override
    {
        ops.push_back({Page(), true, x1, y1, x2, y2, QString(), QString(), 0});
        QPainterPrintDevice::drawLine(x1, y1, x2, y2);
    }
};

constexpr double kDpi = 600;
const QMarginsF kMarginsMm(6.35, 6.35, 6.35, 6.35);

void setUpWriter(QPdfWriter& writer)
{
    writer.setResolution(int(kDpi));
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMarginsMm, QPageLayout::Millimeter));
    writer.setTitle(QStringLiteral("Q.R.N"));
}

QFont printerFont(const QString& name, double size)
{
    QFont f(name);
    f.setPointSizeF(size > 0 ? size : 8);
    return f;
}

// A drawing operation in the writer's pixels, ready to draw.
struct BareOp {
    int page = 1;
    bool line = false;
    QPointF from, to;
    QString text;
    int font = 0; // index into the fonts
};

struct BareDocument {
    QList<QFont> fonts;
    std::vector<BareOp> ops;
};

// The captured operations turned into the writer's pixels, text positions on
// the baseline as the printer places them.
BareDocument bareDocument(const std::vector<DrawnOp>& drawn, const QString& scratchFile)
{
    QPdfWriter scratch(scratchFile);
    setUpWriter(scratch);
    BareDocument doc;
    QList<QPair<QString, double>> keys;
    QList<double> ascents;
    const auto px = [](double twips) { return twips * kDpi / 1440.0; };
    for (const DrawnOp& op : drawn) {
        BareOp b;
        b.page = op.page;
        b.line = op.line;
        if (op.line) {
            b.from = QPointF(px(op.x), px(op.y));
            b.to = QPointF(px(op.x2), px(op.y2));
        } else {
            const QPair<QString, double> key(op.fontName, op.fontSize);
            qsizetype index = keys.indexOf(key);
            if (index < 0) {
                keys.append(key);
                doc.fonts.append(printerFont(op.fontName, op.fontSize));
                ascents.append(QFontMetricsF(doc.fonts.last(), &scratch).ascent());
                index = keys.size() - 1;
            }
            b.font = int(index);
            b.from = QPointF(px(op.x), px(op.y) + ascents[index]);
            b.text = op.text;
        }
        doc.ops.push_back(std::move(b));
    }
    return doc;
}

// The baseline: the whole document drawn with a bare painter.
void drawBare(const BareDocument& doc, const QString& file)
{
    QPdfWriter writer(file);
    setUpWriter(writer);
    QPainter painter(&writer);
    painter.setPen(QPen(QColor(Qt::black), 1.0));
    int page = 1;
    int font = -1;
    for (const BareOp& op : doc.ops) {
        if (op.page != page) {
            writer.newPage();
            page = op.page;
        }
        if (op.line) {
            painter.drawLine(op.from, op.to);
            continue;
        }
        if (op.font != font) {
            painter.setFont(doc.fonts[op.font]);
            font = op.font;
        }
        painter.drawText(op.from, op.text);
    }
    painter.end();
}

struct Times {
    double wallMs = 0;
    double cpuMs = 0; // this thread's
    Times operator-(const Times& other) const { return {wallMs - other.wallMs, cpuMs - other.cpuMs}; }
};

Times now()
{
    struct timespec wall, cpu;
    clock_gettime(CLOCK_MONOTONIC, &wall);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return {double(wall.tv_sec) * 1e3 + double(wall.tv_nsec) / 1e6, double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6};
}

void fillGrid(GridModel& grid, int rows)
{
    static const char* const headers[] = {"Line",         "Calls",         "Calls under T1", "Calls over T2",
                                          "Total duration", "Mean duration", "Longest",        "Shortest"};
    grid.setCols(8);
    grid.setRows(rows + 1);
    for (int c = 0; c < 8; ++c) {
        grid.setColWidth(c, 1250);
        grid.setTextMatrix(0, c, QLatin1String(headers[c]));
    }
    for (int r = 1; r <= rows; ++r) {
        grid.setTextMatrix(r, 0, QStringLiteral("Line %1").arg(r));
        for (int c = 1; c < 8; ++c)
            grid.setTextMatrix(r, c, QString::number((r * 37 + c * 11) % 9000));
    }
}

void PrintGridToPdf(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    if (qEnvironmentVariableIsEmpty("QRN_PRINT_PDF"))
        qputenv("QRN_PRINT_PDF", (dir.path() + QStringLiteral("/grid.pdf")).toLocal8Bit());

    GridModel grid;
    fillGrid(grid, rows);
    BenchViewer viewer;

    // What the printer draws for this grid, for the baseline.
    auto capturing = std::make_unique<CapturingPdfDevice>(dir.path() + QStringLiteral("/captured.pdf"));
    CapturingPdfDevice* captured = capturing.get();
    Printers::setCurrent(std::move(capturing));
    PrintGrid(viewer, grid, 1);
    const BareDocument bare = bareDocument(captured->ops, dir.path() + QStringLiteral("/scratch.pdf"));
    Printers::reset();

    // Wall and processor times of each, alternating which goes first; the
    // ratios are the medians of the iterations' own ratios. The processor
    // time of this thread is what a shared, loaded machine disturbs least.
    std::vector<double> printMs, bareMs, wallRatios, cpuRatios;
    bool bareFirst = false;
    for (auto _ : state) {
        const auto timePrint = [&] {
            const Times start = now();
            PrintGrid(viewer, grid, 1);
            return now() - start;
        };
        const auto timeBare = [&] {
            const Times start = now();
            drawBare(bare, dir.path() + QStringLiteral("/bare.pdf"));
            return now() - start;
        };
        Times printed, drawn;
        if (bareFirst) {
            drawn = timeBare();
            printed = timePrint();
        } else {
            printed = timePrint();
            drawn = timeBare();
        }
        bareFirst = !bareFirst;
        state.SetIterationTime(printed.wallMs / 1e3);
        printMs.push_back(printed.wallMs);
        bareMs.push_back(drawn.wallMs);
        wallRatios.push_back(printed.wallMs / drawn.wallMs);
        cpuRatios.push_back(printed.cpuMs / drawn.cpuMs);
    }
    const double per1000 = rows / 1000.0;
    const double msPer1000 = medianOf(printMs) / per1000;
    const double bareMsPer1000 = medianOf(bareMs) / per1000;
    state.counters["ms_per_1000_rows"] = msPer1000;
    state.counters["bare_ms_per_1000_rows"] = bareMsPer1000;
    std::printf("PrintGrid to PDF: %d rows, %.1f ms per 1,000 rows; bare painter %.1f ms per 1,000 rows (%zu texts and "
                "lines); PrintGrid %.2f x the bare painter in processor time, %.2f x in wall time (target <= 1.3)\n",
                rows, msPer1000, bareMsPer1000, bare.ops.size(), medianOf(cpuRatios), medianOf(wallRatios));
}


} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PlatformState platform;
    benchmark::RegisterBenchmark("PrintGridToPdf", PrintGridToPdf)
        ->Arg(10000)->Iterations(7)->Unit(benchmark::kMillisecond)->UseManualTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
