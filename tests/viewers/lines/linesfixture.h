#pragma once
// A lines computation over a local sample folder, with day sample files
// written by the generator's writer, the day table that names them, the
// language texts the charts read and a 24-hour time format.

#include "viewers/lines/linescomputation.h"

#include "tools/statgen/daywriters.h"

#include "support/dayindex.h"
#include "support/mdllangues.h"
#include "support/timetexts.h"

#include "testenv.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace LinesTest {

// The busy readings of line index k in minute m of the day.
using DayShape = std::function<int(int minute, int line)>;

// Whole records for the first `minutes` minutes of the day.
inline QByteArray echBytes(const DayShape& shape, int minutes = 1440, quint64 noiseSeed = 7)
{
    std::vector<DayWriters::MinuteSample> samples(static_cast<std::size_t>(minutes));
    for (int m = 0; m < minutes; ++m)
        for (int k = 0; k < DayWriters::sampleLines; ++k)
            samples[std::size_t(m)][std::size_t(k)] = quint8(shape(m, k));
    return DayWriters::echBytes(samples, noiseSeed);
}

// Line index k at value v from minute `from` up to `to` (exclusive), 0 elsewhere.
inline DayShape busy(int k, int v, int from = 0, int to = 1440)
{
    return [=](int m, int line) { return line == k && m >= from && m < to ? v : 0; };
}

inline int at(int hour, int minute)
{
    return hour * 60 + minute;
}

class LinesFixture : public ::testing::Test {
protected:
    std::unique_ptr<Regional::Override> regional;
    void SetUp() override
    {
        regional = std::make_unique<Regional::Override>(RegionalFormats{QLocale::c(), QStringLiteral("HH:mm:ss")});
        lines = std::make_unique<LinesComputation>(LineSampleSource{folder.path(), false});
        lines->setLanguage(LanguageFile::fromText(
            QString(), QStringLiteral("[LANGID]\r\n1=1036\r\n[Fstatvoie]\r\nL7=Appels par voie\r\nM1=Saturation\r\n"
                                      "[Commun]\r\nMinutes=Minutes\r\n")));
        sel().caption = QStringLiteral("Taux d'occupation");
    }

    void TearDown() override
    {
        regional.reset();
    }

    LinesSelection& sel() { return lines->selection(); }

    // Day d of May 2024 in the day table; its file written with bytes
    // unless bytes is null. Returns its long label.
    QString addDay(int d, const QByteArray& bytes = QByteArray())
    {
        const QDate date(2024, 5, d);
        const QString longLabel = date.toString(QStringLiteral("dddd d MMMM yyyy"));
        AddDayEntry(lines->DayIndex(), key(d), longLabel, date.toString(QStringLiteral("dd/MM/yyyy")));
        if (!bytes.isNull())
            TestEnv::writeFile(path(d), bytes);
        return longLabel;
    }

    static QString key(int d) { return QDate(2024, 5, d).toString(QStringLiteral("yyyy_MM_dd")); }
    QString path(int d) const { return folder.path() + QLatin1Char('/') + key(d) + QStringLiteral(".ech"); }

    // The given lines ("01" ... ) ticked and chosen.
    void chooseLines(const QList<int>& numbers)
    {
        sel().List_voie.clear();
        sel().S_voie.fill(false);
        for (int n : numbers) {
            sel().List_voie.append(TwoDigits(n));
            sel().S_voie[std::size_t(n - 1)] = true;
        }
    }

    // Column c of the grid, rows from `from` on.
    QStringList column(int c, int from = 0)
    {
        QStringList cells;
        for (int r = from; r < lines->Grille().Rows(); ++r)
            cells.append(lines->Grille().TextMatrix(r, c));
        return cells;
    }

    QTemporaryDir folder;
    std::unique_ptr<LinesComputation> lines;
};

} // namespace LinesTest
