// The built print program end to end: a job of the store as the scheduler
// passes it, today's files from a local data folder or a loopback server,
// and the PDF it prints read back page by page.

#include "impreloprocess.h"

using namespace AutoPrintTest;

namespace {

TEST_F(ImpreloProcess, Probe)
{
    setProfile(Imprelo::GroupApplication, 1, {"03-His_App_Entrant", "02-Tab_Dur_Moy", "00-Tab_Val_Abs"});
    const ProcessEnd end = runImprelo(kGroupsOne + " P:1 Grp$IP$srv");
    EXPECT_TRUE(end.finished);
    QFile::copy(pdf, "/tmp/wt60probe.pdf");
    EXPECT_EQ(end.exitCode, 0) << end.standardError.toStdString();
    const PdfDocument doc = readPdf(pdf);
    std::cout << doc.pages << " " << doc.pageSize.toStdString() << "\n";
    for (const QString& t : doc.pageTexts)
        std::cout << "-----\n" << t.toStdString();
}

} // namespace
