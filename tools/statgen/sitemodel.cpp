/*
 * makeSite turns a seed into a fixed site: agents with names, group masks and shifts, eight
 * applications and a qualification table, all drawn from one Rng. makeDay seeds a Builder from the
 * site seed and the date's Julian day, spreads the day's calls over the hours by weight and feeds
 * them to Builder::call in time order. Each call takes a free line and an on-shift agent and adds
 * its outcome to the DayScenario counters. agentDays then fills each agent's own half-hours, and
 * the ten-second line readings are summed into minute samples.
 */
#include "sitemodel.h"

#include "tools/statgen/rng.h"

#include <algorithm>

namespace StatGen {

namespace {

// Agent n gets name n − 1: short and long names, names of exactly 12
// characters and longer ones (cut by the day file), letters outside ASCII.
const char16_t* const agentNames[DayScenario::agents] = {
    u"DURAND",   u"MARTIN",      u"ROSE",        u"LEFEBVRE", u"MARIE-CLAIRE", u"Hélène",   u"BERNARD",
    u"PETIT",    u"JEAN-FRANÇOIS", u"MOREAU",    u"LAURENT",  u"SIMON",        u"MICHEL",   u"GARCIA",
    u"DAVID",    u"BERTRAND",    u"ROUX",        u"VINCENT",  u"FOURNIER",     u"MOREL",    u"GIRARD",
    u"ANDRÉ",    u"LEFÈVRE",     u"MERCIER",     u"DUPONT",   u"LAMBERT",      u"BONNET",   u"FRANÇOIS",
    u"MARTINEZ", u"LEGRAND",     u"GARNIER",     u"FAURE"};

// Headings: plain names, names of language texts ("$" and a key between
// blanks), a name with the file's delimiter in it.
const char16_t* const applicationHeadings[] = {
    u"Accueil",  u"$ SAV ",     u"Réclamations", u"Commandes", u"$ FACTURATION ", u"Standard",
    u"Hotline; niveau 2", u"Entreprises"};
// Eight headings, so eight applications; each heading index also fixes the application's number
// range and group.
constexpr int applicationCount = int(std::size(applicationHeadings));

const char16_t* const qualifLabels[DayWriters::qualifEntries] = {
    u"Information", u"Réclamation", u"Commande", u"Résiliation", u"Rappel demandé",
    u"Divers",      u"Devis",       u"Litige",   u"Changement d'adresse", u"Hors sujet"};

constexpr int defaultCodedEntries = 6;

// Share of a weekday's calls arriving in each hour, in thousandths.
constexpr int hourWeights[24] = {2, 1, 1, 1, 1, 3, 10, 40, 95, 120, 115, 100,
                                 60, 80, 110, 105, 90, 60, 30, 15, 8, 5, 4, 4};

// Clamped to the day's half-hours; for example second 45000 gives 45000 / 1800 = 25.
int halfHourOf(int second)
{
    return qBound(0, second / 1800, DayScenario::halfHours - 1);
}

} // namespace

Site makeSite(quint64 seed, int agents, const QList<qint16>& codes)
{
    Site site;
    site.seed = seed;
    // Out-of-range counts are clamped, so 0 gives one agent and the agentNames table always has an
    // entry for every agent index used.
    site.agents = qBound(1, agents, DayScenario::agents);
    site.groups = 4;
    // Every draw for the site comes from this one stream, so the order of the draws below fixes
    // the site.
    Rng rng(Rng::mix(seed, 0x517e));
    for (int a = 0; a < site.agents; ++a) {
        site.names[std::size_t(a)] = QString::fromUtf16(agentNames[a]);
        // Each agent serves its own group and, often, one or two more.
        quint8 mask = quint8(1u << (a % site.groups));
        for (int extra = rng.below(3); extra > 0; --extra)
            mask |= quint8(1u << rng.below(site.groups));
        site.agentGroups[std::size_t(a)] = mask;
        // Shifts start between 7 and 10 and last 8 to 10 hours, so they end between hours 15 and
        // 20.
        site.shiftStart[std::size_t(a)] = rng.between(7, 10);
        site.shiftEnd[std::size_t(a)] = site.shiftStart[std::size_t(a)] + rng.between(8, 10);
    }
    for (int i = 0; i < applicationCount; ++i) {
        Application app;
        // Index i gives a number in its own decade, e.g. i = 2 gives 130 to 139, so the eight
        // numbers never collide.
        app.number = 100 + (i + 1) * 10 + rng.below(10);
        app.heading = QString::fromUtf16(applicationHeadings[i]);
        // The number padded to five digits, e.g. 130 gives "0144500130".
        app.ddi = QStringLiteral("01445%1").arg(app.number, 5, 10, QLatin1Char('0'));
        // Groups cycle 1 to 4, so each group takes two applications.
        app.group = i % site.groups + 1;
        site.applications.append(app);
    }
    for (int c = 0; c < DayWriters::qualifEntries; ++c) {
        DayWriters::QualifCode& entry = site.qualif[std::size_t(c)];
        // With no codes, entries 1 to 6 get codes 11 to 16; with codes, entry c takes codes[c] or
        // −1 past the list's end. Only coded entries get a label.
        if (codes.isEmpty())
            entry.code = c < defaultCodedEntries ? qint16(11 + c) : qint16(-1);
        else
            entry.code = c < codes.size() ? codes[c] : qint16(-1);
        if (entry.code != -1)
            entry.label = QString::fromUtf16(qualifLabels[c]);
    }
    // Six octets, the first always "00", the others random and in upper-case hex, joined with
    // colons.
    QStringList octets{QStringLiteral("00")};
    for (int i = 0; i < 5; ++i)
        octets.append(QStringLiteral("%1").arg(rng.below(256), 2, 16, QLatin1Char('0')).toUpper());
    site.address = octets.join(QLatin1Char(':'));
    return site;
}

namespace {

// One day's simulation: which line is free when, the busy readings, and the coded entry numbers.
// Every draw goes through rng, so the order of the calls fixes the output.
struct Builder {
    Builder(const Site& s, SiteDay& d, quint64 seed) : site(s), day(d), rng(seed) {}

    const Site& site;
    SiteDay& day;
    Rng rng;
    // Second at which each line (index line − 1) becomes free; zero means free from midnight.
    std::array<int, DayWriters::sampleLines> lineFreeAt{};
    // The 8640 ten-second readings of each line: busy or not.
    std::vector<std::array<bool, DayWriters::sampleLines>> readings =
        std::vector<std::array<bool, DayWriters::sampleLines>>(8640);
    QList<int> codedEntries;

    // Marks every reading whose start falls in [from, to), with to capped at midnight; (from + 9)
    // / 10 rounds up, e.g. from 125 for 30 seconds marks readings 13 to 15. lineFreeAt keeps the
    // uncapped end.
    void holdLine(int line, int from, int seconds)
    {
        const int to = qMin(from + seconds, 86400);
        for (int r = (from + 9) / 10; r * 10 < to; ++r)
            readings[std::size_t(r)][std::size_t(line - 1)] = true;
        lineFreeAt[std::size_t(line - 1)] = from + seconds;
    }

    // Starting at a random line and wrapping spreads calls across lines; returns the 1-based line,
    // or 0 when every line is still held.
    int freeLine(int second)
    {
        const int start = rng.below(DayWriters::sampleLines);
        for (int i = 0; i < DayWriters::sampleLines; ++i) {
            const int k = (start + i) % DayWriters::sampleLines;
            if (lineFreeAt[std::size_t(k)] <= second)
                return k + 1;
        }
        return 0;
    }

    // Candidates serve the group and have a shift covering the hour of second; after midnight the
    // hour is 24 or more and no shift covers it. Returns the 1-based agent or 0.
    int agentFor(int group, int second)
    {
        QList<int> onShift;
        const int hour = second / 3600;
        for (int a = 0; a < site.agents; ++a) {
            if ((site.agentGroups[std::size_t(a)] & (1u << (group - 1)))
                && hour >= site.shiftStart[std::size_t(a)] && hour < site.shiftEnd[std::size_t(a)])
                onShift.append(a + 1);
        }
        return onShift.isEmpty() ? 0 : onShift[rng.below(int(onShift.size()))];
    }

    QString callingNumber()
    {
        // A visible number is "0", a digit 1 to 7 and eight random digits: ten digits.
        if (rng.percent(8))
            return QString(); // a hidden number
        QString number = QStringLiteral("0%1").arg(rng.between(1, 7));
        for (int i = 0; i < 8; ++i)
            number += QChar(u'0' + rng.below(10));
        return number;
    }

    QString iuu()
    {
        // The low 48 bits of one draw, as 12 upper-case hex digits.
        return QStringLiteral("%1").arg(rng.next() & 0xffffffffffffULL, 12, 16, QLatin1Char('0')).toUpper();
    }

    void call(int second)
    {
        // Every arrival counts as incoming for its application's group in its half-hour; with no
        // free line it also counts as dissuaded and leaves no record.
        const Application& app = site.applications[rng.below(int(site.applications.size()))];
        const int half = halfHourOf(second);
        GroupFields& group = day.stats.group(half, app.group);
        ++group.Incoming;
        const int line = freeLine(second);
        if (line == 0) {
            ++group.Dissuaded; // every line busy: the caller heard the busy tone
            return;
        }
        DayWriters::CallRecord record;
        record.date = day.date;
        record.time = QTime(0, 0).addSecs(second);
        record.line = line;
        record.application = app.number;
        record.heading = app.heading;
        record.cli = callingNumber();
        record.ddi = app.ddi;
        record.iuu = iuu();

        // No wait for 40 % of calls; otherwise 1 to 40 seconds for 80 % of those and 1 to 180 for
        // the rest.
        const int wait = rng.percent(40) ? 0 : rng.between(1, rng.percent(80) ? 40 : 180);
        // The agent is looked up when the wait ends, so a call waiting past a shift's end can find
        // nobody.
        const int agent = agentFor(app.group, second + wait);
        if (agent == 0) {
            ++group.ClosedCalls; // nobody on duty: the closed message
            holdLine(line, second, rng.between(8, 20));
        } else if (rng.percent(7)) {
            ++group.Abandoned;
            ++group.AbandonWaitCount;
            group.AbandonWaitSeconds += wait;
            if (rng.percent(20))
                ++group.VoluntaryExitCount;
            // At least one second, so an abandon with no wait still holds its line.
            holdLine(line, second, qMax(wait, 1));
        } else {
            const int ring = rng.between(2, 15);
            const int talk = rng.percent(5) ? rng.between(900, 3600) : rng.between(20, 420);
            // The line stays held for the whole call, e.g. wait 30, ring 5 and talk 200 hold it
            // 235 seconds; record.seconds is set only for served calls.
            const int seconds = wait + ring + talk;
            record.seconds = seconds;
            ++group.Served;
            if (wait > 0) {
                ++group.Waited;
                group.WaitSeconds += wait;
            }
            // The comparisons add 0 or 1: waits over 20 and over 60 seconds.
            group.WaitedOverS1 += wait > 20;
            group.WaitedOverS2 += wait > 60;
            group.RingSeconds += ring;
            group.TalkSeconds += talk;
            group.BusySeconds += seconds;
            group.Overflowed += rng.percent(3);
            group.ForwardCount += rng.percent(2);

            AgentAcdFields& acd = day.stats.acd(half, agent, app.group);
            ++acd.AcdCalls;
            acd.AcdTalkSeconds += talk;
            acd.AcdRingSeconds += ring;
            acd.NoAnswerCount += rng.percent(4);
            AgentOwnFields& own = day.stats.own(half, agent);
            ++own.WrapUpCount;
            own.WrapUpSeconds += rng.between(5, 90);
            // Qualifications are counted only when the site has coded entries; entry numbers are
            // 1-based, as makeDay collects them.
            if (!codedEntries.isEmpty()) {
                const int entry = codedEntries[rng.below(int(codedEntries.size()))];
                QualifPair& pair = day.stats.qualif(half, agent, app.group, entry);
                ++pair.QualifCount;
                pair.QualifSeconds += talk;
            }
            holdLine(line, second, seconds);
        }
        // Served, abandoned and closed calls all get a record, in arrival order.
        day.calls.append(record);
    }

    // What each agent did apart from the ACD calls: time in service, a
    // break, outgoing and other calls.
    void agentDays()
    {
        for (int a = 1; a <= site.agents; ++a) {
            // Shift hours become half-hours, e.g. 8 to 17 gives 16 to 33; shifts of at least eight
            // hours keep from + 4 ≤ to − 4 for the break.
            const int from = site.shiftStart[std::size_t(a - 1)] * 2;
            const int to = site.shiftEnd[std::size_t(a - 1)] * 2;
            const int pause = rng.between(from + 4, to - 4);
            for (int t = from; t < to && t < DayScenario::halfHours; ++t) {
                AgentOwnFields& own = day.stats.own(t, a);
                if (t == from)
                    ++own.InServiceCount;
                // The break's half-hour counts 900 seconds absent and 900 in service instead of
                // 1800 in service.
                if (t == pause) {
                    ++own.AbsenceCount;
                    own.AbsenceSeconds += 900;
                    own.InServiceSeconds += 900;
                    own.WithdrawnCount += rng.percent(30);
                } else {
                    own.InServiceSeconds += 1800;
                }
                if (rng.percent(30)) {
                    const int calls = rng.between(1, 3);
                    own.OutCalls += calls;
                    own.OutSeconds += calls * rng.between(30, 240);
                }
                if (rng.percent(10)) {
                    ++own.OtherCalls;
                    own.OtherSeconds += rng.between(20, 300);
                }
            }
        }
    }
};

// Integer division, e.g. 600 gives 200 on Saturdays and 60 on Sundays.
int dayCalls(const QDate& date, int callsPerDay)
{
    switch (date.dayOfWeek()) {
    case Qt::Saturday:
        return callsPerDay / 3;
    case Qt::Sunday:
        return callsPerDay / 10;
    default:
        return callsPerDay;
    }
}

} // namespace

SiteDay makeDay(const Site& site, const QDate& date, int callsPerDay)
{
    SiteDay day;
    day.date = date;
    for (int a = 1; a <= site.agents; ++a)
        day.stats.agentName(a) = site.names[std::size_t(a - 1)];

    // The day's seed depends only on the site seed and the date, so a day is the same in any
    // range.
    Builder b(site, day, Rng::mix(site.seed, quint64(date.toJulianDay())));
    for (int c = 0; c < DayWriters::qualifEntries; ++c) {
        if (site.qualif[std::size_t(c)].code != -1)
            b.codedEntries.append(c + 1);
    }

    const int total = dayCalls(date, qMax(0, callsPerDay));
    int weightSum = 0;
    for (int w : hourWeights)
        weightSum += w;
    std::vector<int> arrivals;
    arrivals.reserve(std::size_t(total) + 24);
    for (int h = 0; h < 24; ++h) {
        // Each hour's share is rounded to the nearest call; the weights sum to 1060, so 600 calls
        // give hour 9 (72000 + 530) / 1060 = 68. Each hour rounds up by at most one, hence the
        // extra 24 reserved.
        const int inHour = (total * hourWeights[h] + weightSum / 2) / weightSum;
        for (int i = 0; i < inHour; ++i)
            arrivals.push_back(h * 3600 + b.rng.below(3600));
    }
    // freeLine compares each line's free time with the arrival second, which holds only if calls
    // are processed in time order.
    std::sort(arrivals.begin(), arrivals.end());
    for (int second : arrivals)
        b.call(second);
    b.agentDays();

    // Minute m sums readings 6m to 6m + 5, so each line's sample is 0 to 6.
    day.samples.resize(1440);
    for (int m = 0; m < 1440; ++m) {
        for (int k = 0; k < DayWriters::sampleLines; ++k) {
            quint8 busy = 0;
            for (int r = 0; r < 6; ++r)
                busy += b.readings[std::size_t(m * 6 + r)][std::size_t(k)];
            day.samples[std::size_t(m)][std::size_t(k)] = busy;
        }
    }
    return day;
}

} // namespace StatGen
