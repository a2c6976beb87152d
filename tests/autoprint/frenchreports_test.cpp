// Every report of a groups profile and of an agents profile, printed by the
// built print program on a French system: the header's date, the headings
// and the charts' labels all read in French.

#include "impreloprocess.h"

#include <QRegularExpression>

using namespace AutoPrintTest;

namespace {

const QString kEightGroups = QStringLiteral("G:True,True,True,True,True,True,True,True");

// The English names of the days and months, as a whole word in any case.
QRegularExpression englishDateWords()
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QStringList names;
    for (int day = 1; day <= 7; ++day)
        names << english.dayName(day);
    for (int month = 1; month <= 12; ++month)
        names << english.monthName(month);
    return QRegularExpression(QStringLiteral("\\b(%1)\\b").arg(names.join(QLatin1Char('|'))),
                              QRegularExpression::CaseInsensitiveOption);
}

class FrenchReports : public ImpreloProcess {
protected:
    void SetUp() override
    {
        ImpreloProcess::SetUp();
        TestEnv::useLocale(environment, QStringLiteral("fr_FR.UTF-8"));
    }
};

TEST_F(FrenchReports, EveryReportOfBothProfilesReadsInFrench)
{
    const QString date = QLocale(QLocale::French, QLocale::France).toString(QDate::currentDate(), QLocale::LongFormat);
    const QString groups = QStringLiteral("Groupes : 1 - 2 - 3 - 4 - 5 - 6 - 7 - 8 -");
    const struct {
        AutoPrint::Kind kind;
        QString application;
        QString job;
        QString title;
        QString head; // the information line before the date's blanks
    } profiles[] = {
        {AutoPrint::Kind::Groups, Imprelo::GroupApplication, kEightGroups + QStringLiteral(" P:1 Grp$IP$srv"),
         QStringLiteral("STATISTIQUES DES GROUPES"), groups},
        {AutoPrint::Kind::Agents, Imprelo::AgentApplication, kEightGroups + QStringLiteral(" P:1 Ag:99 Agt$IP$srv"),
         QStringLiteral("STATISTIQUES DES AGENTS"), groups + QStringLiteral(" Agent : Tous")},
    };
    const QRegularExpression english = englishDateWords();
    for (const auto& p : profiles) {
        SCOPED_TRACE(p.title.toStdString());
        QFile::remove(pdf);
        setProfile(p.application, 1, AutoPrint::screenKeys(p.kind));
        const ProcessEnd end = runImprelo(p.job);
        ASSERT_EQ(end.exitCode, 0) << end.standardError.toStdString();

        // Laid out as printed, one page after the other: each page's
        // information line holds the head, the date and the page number.
        const QStringList pages = commandOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                                      .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        const PdfDocument doc = readPdf(pdf);
        ASSERT_GT(doc.pages, 1);
        ASSERT_EQ(pages.size(), doc.pages);
        for (int page = 1; page <= doc.pages; ++page) {
            SCOPED_TRACE(page);
            const QString text = pages[page - 1];
            const QRegularExpression information(QStringLiteral("^\\s*%1 +%2 +%3$")
                                                     .arg(QRegularExpression::escape(p.head),
                                                          QRegularExpression::escape(date))
                                                     .arg(page),
                                                 QRegularExpression::MultilineOption);
            EXPECT_TRUE(text.contains(p.title));
            EXPECT_TRUE(information.match(text).hasMatch()) << text.left(400).toStdString();
            const QRegularExpressionMatch word = english.match(text);
            EXPECT_FALSE(word.hasMatch()) << word.captured().toStdString();
        }
        // The charts' hour axis, titled in the run's language.
        EXPECT_GT(doc.pageOf(QStringLiteral("Heures")), 0);
    }
}

} // namespace
