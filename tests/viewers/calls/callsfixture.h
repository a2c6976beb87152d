#pragma once
// What the calls engine's tests share: a work folder holding the shipped
// "schema.ini", calls day files written by the sample-data writers and
// entered in the day index, the language texts the engine looks up, the
// laid-out grids, and a window state ticking the lines asked for.

#include "support/mdllangues.h"
#include "viewers/calls/calldaytable.h"
#include "viewers/calls/callsviewstate.h"
#include "support/loadprogress.h"

#include "tools/statgen/daywriters.h"

#include "platform/gridmodel.h"
#include "platform/regionalformats.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

namespace CallsTest {

// One call; the rest of the record is made up around it.
DayWriters::CallRecord call(int line, const char* heure, qint32 seconds, int application = 111);

// The long label under which a day is entered in the day index.
QString dayLabel(const QDate& day);

// The texts of a grid row from column 0 on.
QStringList rowTexts(const GridModel& grid, int row);

// Records what the period synthesis shows of its progress.
class RecordedProgress : public LoadProgress {
public:
    QStringList events; // "open 2", "label 1/1 : …", "step", "close"
    void open(int steps) override { events << QStringLiteral("open %1").arg(steps); }
    void setLabel(const QString& text) override { events << QStringLiteral("label ") + text; }
    void step() override { events << QStringLiteral("step"); }
    void close() override { events << QStringLiteral("close"); }
};

class CallsFixture : public ::testing::Test {
protected:
    std::unique_ptr<Regional::Override> regional;
    CallsFixture();
    ~CallsFixture() override;

    QString work() const { return m_work.path(); }
    // Writes the day's file into the work folder (unless fileToo is false)
    // and enters the day in the day index.
    void addDay(const QDate& day, const QList<DayWriters::CallRecord>& calls, bool fileToo = true);
    // Ticks lines (1 to 32): the line boxes and the sorted line list.
    void tickLines(const QList<int>& lines);

    CallDayTable days;
    CallsViewState state;
    CallsViewTexts texts;
    LanguageFile language;
    GridModel grille;
    GridModel grilleAP;

private:
    QTemporaryDir m_work;
};

} // namespace CallsTest
