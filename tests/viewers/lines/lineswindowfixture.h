#pragma once
// The lines viewer's window over a local data folder of day sample files:
// the shipped language file, a 24-hour time format and a chosen locale, a
// fresh settings section, message boxes answered and the program's end
// caught, so that a test can load the window, drive its handlers and look.

#include "viewers/lines/ftauxvoie.h"

#include "viewers/kit/hourrange.h"

#include "linesfixture.h"

#include "support/mdllangues.h"
#include "support/timetexts.h"

#include "platform/registrysettings.h"

#include "testenv.h"

#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace LinesTest {

class LinesWindowFixture : public ::testing::Test {
protected:
    std::unique_ptr<Regional::Override> regional;
    void SetUp() override
    {
        TestEnv::shipToProgramDir(QStringLiteral("ihm_lg00.txt"));
        program.languageFile = LoadLanguageFile(TestEnv::programDir() + QStringLiteral("/ihm_lg00.txt"));
        useLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        SettingsStore::DeleteSetting(ViewerKit::statisticsSettings, FTauxVoie::section);
        program.transfer.programEnd = [this] { ++ended; };
        program.dataFolder = data.path();
        program.HoursTitle = QStringLiteral("HEURES");
        program.DaysTitle = QStringLiteral("JOURS");
    }

    void TearDown() override
    {
        window.reset();
        regional.reset();
    }

    void useLocale(const QLocale& locale)
    {
        regional = std::make_unique<Regional::Override>(RegionalFormats{locale, QStringLiteral("HH:mm:ss")});
    }

    QString sampleFolder() const { return data.path() + QStringLiteral("/trace/voie"); }

    // A file of the local sample folder.
    void writeDay(const QString& name, const QByteArray& bytes = echBytes([](int, int) { return 0; }, 30))
    {
        QDir().mkpath(sampleFolder());
        TestEnv::writeFile(sampleFolder() + QLatin1Char('/') + name, bytes);
    }

    static void store(const QString& key, const QString& value)
    {
        SettingsStore::SaveSetting(ViewerKit::statisticsSettings, FTauxVoie::section, key, value);
    }
    static QString stored(const QString& key)
    {
        return SettingsStore::GetSetting(ViewerKit::statisticsSettings, FTauxVoie::section, key, QStringLiteral("-"));
    }

    // Makes and loads the window; false when the load ended the program.
    bool load()
    {
        window.reset();
        program.transfer.DirEntries.clear();
        window = std::make_unique<FTauxVoie>(program);
        return window->Form_Load();
    }

    QStringList chosenDays() const
    {
        QStringList days;
        for (int i = 0; i < window->Choix_Jour()->count(); ++i)
            days.append(window->Choix_Jour()->item(i)->text());
        return days;
    }

    QString text(const char* section, const char* key) const
    {
        return program.text(QString::fromUtf8(section), QString::fromUtf8(key));
    }

    QString longLabel(int y, int m, int d) const
    {
        return Regional::current().locale.toString(QDate(y, m, d), QLocale::LongFormat);
    }

    QTemporaryDir data;
    LinesProgram program;
    std::unique_ptr<FTauxVoie> window;
    int ended = 0;
};

} // namespace LinesTest
