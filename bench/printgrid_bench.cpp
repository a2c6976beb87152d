// Printing a 10,000-row grid to a PDF file through the grid printer; reports
// the time per 1,000 rows. QRN_PRINT_PDF, when set, names the file to keep.

#include "platform/gridmodel.h"
#include "platform/printdevice.h"
#include "support/print_grille.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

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
    Printers::reset();

    GridModel grid;
    fillGrid(grid, rows);
    BenchViewer viewer;

    QElapsedTimer timer;
    qint64 totalNs = 0;
    for (auto _ : state) {
        timer.start();
        PrintGrid(viewer, grid, 1);
        totalNs += timer.nsecsElapsed();
    }
    const double msPer1000 = totalNs / 1e6 / static_cast<double>(state.iterations()) / (rows / 1000.0);
    state.counters["ms_per_1000_rows"] = msPer1000;
    std::printf("PrintGrid to PDF: %d rows, %.1f ms per 1,000 rows\n", rows, msPer1000);
}

BENCHMARK(PrintGridToPdf)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
