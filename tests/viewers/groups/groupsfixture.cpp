/*
 * Builds the groups test fixture: a C-locale time format, a generated language file whose headings
 * read as their own keys, a fresh day-file folder, and a window model with a default request and
 * chart kind. addDay writes a day file and lists the day. loadDay and loadPeriod lay out the grid
 * headers, then the rows, then load the figures, in that order, and the charts draw from those
 * grids afterwards.
 */
#include "groupsfixture.h"

#include "support/mdllangues.h"
#include "support/timetexts.h"
#include "tools/statgen/statwriter.h"

#include <QDir>

namespace {

QString languageFile()
{
    // Each [Stat_line] key Lk maps to "HLk", so a chart title such as HL9 names the heading key it
    // came from.
    QString text = QStringLiteral("[LANGID]\n1=1036\n[Stat]\nL23=Total\n[Stat_line]\n");
    for (int k = 0; k <= 17; ++k)
        text += QStringLiteral("L%1=HL%1\n").arg(k);
    return text;
}

} // namespace

GroupsFixture::GroupsFixture()
{
    // Times are forced to HH:mm:ss under the C locale, whatever the machine's regional settings.
    regional = std::make_unique<Regional::Override>(RegionalFormats{QLocale::c(), QStringLiteral("HH:mm:ss")});
    const QString path = TestEnv::root() + QStringLiteral("/ihm_groups.txt");
    TestEnv::writeFile(path, TestEnv::ansi(languageFile()));
    window.state.language = LoadLanguageFile(path);

    // The counter gives every fixture its own folder (days1, days2, …), so one test's day files
    // never appear in another.
    static int folders = 0;
    dayFolder = TestEnv::root() + QStringLiteral("/days%1/trace/acd_stat").arg(++folders);
    QDir().mkpath(dayFolder);

    window.setView(&view);
    GroupsViewerState& s = window.state;
    s.dayFileFolder = dayFolder;
    // The defaults are group 1, hourly slots up to hour 24, chart item 1 and 3D bars, and tests
    // override only what they need.
    s.request.Group1 = 1;
    s.request.ByHour = 1;
    s.request.HourTo = 24;
    s.ChartItem = 1;
    s.AxisTitle = QStringLiteral("HEURES");
    s.SecondsUnitText = QStringLiteral("Secondes");
    s.ClosureOption = QStringLiteral("0");
    setChartKind(GroupsView::Bars3D);
}

GroupsFixture::~GroupsFixture()
{
    // The regional override is ended first; as the first declared member it would otherwise
    // outlive the window, loader and charts.
    regional.reset();
}

QString GroupsFixture::shortLabel(const QString& key)
{
    // "2024_03_04" becomes "04/03/2024" from its day, month and year substrings.
    return key.mid(8, 2) + QLatin1Char('/') + key.mid(5, 2) + QLatin1Char('/') + key.left(4);
}

QString GroupsFixture::addDay(const QString& key, const DayScenario& day)
{
    EXPECT_TRUE(StatWriter::writeSta(dayFolder + QLatin1Char('/') + key + QStringLiteral(".sta"), day));
    window.state.days.add(key, longLabel(key), shortLabel(key));
    return longLabel(key);
}

void GroupsFixture::setHours(int byHour, int from, int to)
{
    window.state.request.ByHour = byHour;
    window.state.request.HourFrom = from;
    window.state.request.HourTo = to;
}

void GroupsFixture::loadDay(const QString& label)
{
    window.state.dayView = true;
    // A null label gives an empty choice rather than a list holding one null string.
    window.state.Choix_Jour = label.isNull() ? QStringList() : QStringList{label};
    loader.SetCountHeaders(window.Grille[0]);
    loader.SetCountHeaders(window.Grille[1]);
    loader.SetDurationHeaders();
    loader.InitSlotRows(window.state.request);
    loader.LoadDay(window.state.request, window.state.Choix_Jour);
}

void GroupsFixture::loadPeriod(const QStringList& labels)
{
    window.state.dayView = false;
    // A period charts one point per day, so hourly slots are forced whatever setHours set.
    window.state.request.ByHour = 1;
    window.state.Choix_Jour = labels;
    loader.SetCountHeaders(window.Grille[0]);
    loader.SetCountHeaders(window.Grille[1]);
    loader.SetDurationHeaders();
    loader.InitDayRows(window.state.request, window.state.Choix_Jour);
    loader.LoadPeriod(window.state.request, window.state.Choix_Jour);
}

QStringList GroupsFixture::row(int grid, int r)
{
    QStringList cells;
    for (int c = 1; c <= 9; ++c)
        cells << window.Grille[grid].TextMatrix(r, c);
    return cells;
}

void GroupsFixture::setChartKind(int kind)
{
    window.state.ChartKind = kind;
    // The graph's chart type is ChartKind plus one, so kind 0 sets type 1.
    window.Graph1.set(Graph::ChartType, kind + 1);
}
