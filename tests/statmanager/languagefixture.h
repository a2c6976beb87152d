#pragma once
// What the language-choice and splash tests share: the program folder's
// language and help files chosen per case, and the settings a start-up
// leaves before its address dialog opens.

#include "startupfixture.h"

#include "statmanager/common/languagechoice.h"

#include "support/mdllangues.h"

#include <QDirIterator>

namespace StatTest {

// The language files a case puts beside the program. 0 and 1 are the shipped
// French and English files; the others are small fixtures.
enum LanguageFixture {
    kFrench = 0,
    kEnglish = 1,
    kGerman = 2,   // names itself and has a few texts
    kLateName = 3, // a valid file whose [LANG] section starts after its first 400 bytes
};

inline void putLanguageFile(int number)
{
    const QString name = QStringLiteral("ihm_lg%1.txt").arg(number, 2, 10, QLatin1Char('0'));
    switch (number) {
    case kFrench:
    case kEnglish:
        TestEnv::shipToProgramDir(name);
        break;
    case kGerman:
        TestEnv::writeFile(programFile(name), TestEnv::ansi(QStringLiteral(
            "[LANGID]\n1=1031\n[LANG]\nLANG=Deutsch\n[Bouton]\nOK=OK\nAnnuler=Abbrechen\n")));
        break;
    case kLateName:
        TestEnv::writeFile(programFile(name),
                           TestEnv::ansi(QStringLiteral("[LANGID]\n1=1033\n[Notes]\nN1=") + QString(400, QLatin1Char('x'))
                                         + QStringLiteral("\n[LANG]\nLANG=Late\n[Bouton]\nAnnuler=Late cancel\n")));
        break;
    }
}

inline QString readLangue()
{
    QString value;
    GetPrivateProfileString(QStringLiteral("CONFIG"), QStringLiteral("Langue"), QStringLiteral("<none>"), value, 200,
                            userConfig());
    return value;
}

class LanguageTest : public ManagerTest {
protected:
    void SetUp() override
    {
        clearProgramFolder();
        ManagerTest::SetUp();
        clearProgramFolder();
        QDir().mkpath(QFileInfo(userConfig()).absolutePath());
    }
    void TearDown() override
    {
        clearProgramFolder();
        ManagerTest::TearDown();
    }

    // No language or help file beside the program.
    static void clearProgramFolder()
    {
        QDirIterator it(TestEnv::programDir(), {QStringLiteral("ihm_lg*.txt"), QStringLiteral("Sta_Hp*.chm")},
                        QDir::Files);
        while (it.hasNext())
            QFile::remove(it.next());
    }

    // The manager's state in a language: the settings file, the language
    // number, and its file loaded (nothing when it is missing).
    void runningIn(const QString& language)
    {
        settings = ManagerSettings();
        settings.configFile = userConfig();
        settings.transfer->configFile = settings.configFile;
        settings.language = language;
        settings.languageFile = LanguageFileOf(language);
        settings.texts = LoadLanguageFile(settings.languageFile);
    }
};

} // namespace StatTest
