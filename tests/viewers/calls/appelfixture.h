#pragma once
// What the calls window's load and handler tests share: a generated local
// data folder whose "trace/appel" folder holds calls day files, the shipped
// language file and "schema.ini" in the program folder, a clean settings
// section, and a window loaded over that folder.

#include "viewers/calls/fstatapl.h"

#include "viewers/kit/hourrange.h"

#include "support/mdllangues.h"
#include "support/procedur.h"
#include "support/timetexts.h"

#include "platform/registrysettings.h"

#include "tools/statgen/daywriters.h"

#include "testenv.h"

#include <QAbstractButton>
#include <QDate>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

namespace AppelTest {

inline const LanguageFile& french()
{
    static const LanguageFile texts = [] {
        TestEnv::shipToProgramDir("ihm_lg00.txt");
        return LoadLanguageFile(TestEnv::programDir() + "/ihm_lg00.txt");
    }();
    return texts;
}

inline QString text(const char* section, const char* key)
{
    return GetUiText(french(), QString::fromLatin1(section), QString::fromLatin1(key));
}

// One call on line at hh:mm of the day the file is written for.
inline DayWriters::CallRecord call(int line, int hour, int minute, qint32 seconds, int application = 101,
                                   const QString& heading = QStringLiteral("Accueil"))
{
    DayWriters::CallRecord c;
    c.time = QTime(hour, minute);
    c.line = line;
    c.application = application;
    c.heading = heading;
    c.seconds = seconds;
    c.cli = QStringLiteral("0102030405");
    c.ddi = QStringLiteral("0144500111");
    c.iuu = QStringLiteral("IUU%1-%2%3").arg(line).arg(hour).arg(minute);
    return c;
}

inline QByteArray dayBytes(const QDate& day, QList<DayWriters::CallRecord> calls)
{
    for (DayWriters::CallRecord& c : calls)
        c.date = day;
    return DayWriters::lgnBytes(calls);
}

inline QString saved(const QString& key)
{
    return SettingsStore::GetSetting(ViewerKit::statisticsSettings, QStringLiteral("Appels"), key,
                                     QStringLiteral("missing"));
}

inline void save(const QString& key, const QString& value)
{
    SettingsStore::SaveSetting(ViewerKit::statisticsSettings, QStringLiteral("Appels"), key, value);
}

class AppelFixture : public ::testing::Test {
protected:
    std::unique_ptr<Regional::Override> regional;
    AppelFixture()
    {
        TestEnv::shipToProgramDir("schema.ini");
        regional = std::make_unique<Regional::Override>(RegionalFormats{QLocale::c(), QStringLiteral("HH:mm:ss")});
        SettingsStore::DeleteSetting(ViewerKit::statisticsSettings, QStringLiteral("Appels"));
        QDir().mkpath(appel());
        program.texts = french();
        program.start.dataFolder = m_data.path();
    }
    ~AppelFixture() override
    {
        delete window.data();
        regional.reset();
    }

    // The local "trace/appel" folder.
    QString appel() const { return m_data.path() + QStringLiteral("/trace/appel"); }
    void addFile(const QString& name, const QByteArray& bytes) { TestEnv::writeFile(appel() + '/' + name, bytes); }
    void addDay(const QDate& day, const QList<DayWriters::CallRecord>& calls)
    {
        addFile(day.toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral(".lgn"), dayBytes(day, calls));
    }

    // A fresh window over the folder, loaded; the load's retry pauses counted.
    void load()
    {
        delete window.data();
        window = new FstatApl(program);
        window->setRetryPause([this] { ++pauses; });
        window->Form_Load();
    }

    template <typename T = QAbstractButton>
    T* control(const QString& name) const
    {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    bool checked(const QString& name) const { return control(name)->isChecked(); }

    CallsProgram program;
    QPointer<FstatApl> window;
    int pauses = 0;

private:
    QTemporaryDir m_data;
};

} // namespace AppelTest
