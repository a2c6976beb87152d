#pragma once
// What the menu tests share: the manager's settings as start-up leaves them,
// the language file loaded, the menus' targets recorded, and the windows
// closed again after each test.

#include "startupfixture.h"

#include "statmanager/fsupvis.h"
#include "statmanager/menutargets.h"

#include "support/mdllangues.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace StatTest {

// Notes each request as the stand-ins do; the configuration window reads the
// main menu's please-wait label while it is "open" and answers from result.
class RecordingTargets : public StandInMenuTargets {
public:
    int result = 7;
    QString pleaseWaitWhileOpen;

    int showConfiguration(ManagerSettings& settings, QWidget* mainMenu) override
    {
        pleaseWaitWhileOpen = mainMenu->findChild<QLabel*>(QStringLiteral("Label2"))->text();
        StandInMenuTargets::showConfiguration(settings, mainMenu);
        return result;
    }
};

class MenuTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        useLanguage(1);
        settings.configFile = userConfig();
        settings.tempFolder = vendorFolder() + QStringLiteral("/Temp");
        settings.logoFolder = TestEnv::programDir();
        settings.configButton = QStringLiteral("1");
    }
    // The menus hold this fixture's settings and targets, so none may outlive
    // the test. Closing one window can show another (the submenu shows the
    // main menu again), so windows are closed until none is open; then the
    // closed ones, deleted on close, are deleted now.
    void TearDown() override
    {
        for (int round = 0; round < 10; ++round) {
            QList<QPointer<QWidget>> open;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    open << w;
            if (open.isEmpty())
                break;
            for (const QPointer<QWidget>& w : open)
                if (w && w->isVisible())
                    w->close();
            MessageLoop::DoEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << "still open after the test: " << qPrintable(w->objectName());
    }

    void useLanguage(int number)
    {
        settings.language = QString::number(number);
        settings.texts = LoadLanguageFile(
            TestEnv::shipToProgramDir(QStringLiteral("ihm_lg%1.txt").arg(number, 2, 10, QLatin1Char('0'))));
        EXPECT_FALSE(settings.texts.text.isEmpty());
    }

    // The main menu as the splash loads it and start-up shows it.
    FSupVis* openMainMenu()
    {
        auto* menu = new FSupVis(settings, targets, {});
        menu->show();
        MessageLoop::DoEvents();
        return menu;
    }

    static QPushButton* button(QWidget* window, int index)
    {
        return window->findChild<QPushButton*>(QStringLiteral("Boutons%1").arg(index));
    }
    static QString labelText(QWidget* window, const char* name)
    {
        return window->findChild<QLabel*>(QLatin1String(name))->text();
    }
    static QWidget* visibleWindow(const char* name)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return w;
        return nullptr;
    }

    RecordingTargets targets;
};

} // namespace StatTest
