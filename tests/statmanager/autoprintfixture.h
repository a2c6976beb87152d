#pragma once
// The automatic-printing windows over an emptied store, the shipped language
// files, the manager's state for a server over HTTP and stand-ins for the
// main menu and the ACD submenu. A second store connection reads the store
// as another program would.

#include "tests/statmanager/common/autoprintslots.h"

#include "statmanager/autoprintform.h"
#include "statmanager/fimpauto.h"
#include "statmanager/common/managersettings.h"
#include "statmanager/common/passscrambler.h"
#include "statmanager/common/printconnection.h"

#include "platform/messageloop.h"
#include "platform/registrysettings.h"
#include "platform/shellfolders.h"
#include "support/mdlftp.h"
#include "support/mdllangues.h"
#include "support/procedur.h"
#include "testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace AutoPrintTest {

using namespace AutoPrint;

inline const QString kServer = QStringLiteral("10.0.0.5");
inline const QString kOtherServer = QStringLiteral("10.9.9.9");

// A connection of its own to the store's database, as the scheduler or the
// print program has.
class StoreReader {
public:
    StoreReader()
    {
        // The read is made only so that the store has its database file before this connection
        // opens it.
        SettingsStore::GetSetting(QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")); // the file exists
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name());
        db.setDatabaseName(SettingsStore::databasePath());
        db.open();
    }
    // The handles made by dump and clear are local to those methods, so none of them outlives the
    // removal of this named connection.
    ~StoreReader() { QSqlDatabase::removeDatabase(name()); }
    StoreReader(const StoreReader&) = delete;
    StoreReader& operator=(const StoreReader&) = delete;

    // Every value, a line each: application | section | key = "value", by
    // application and section, each section in its order.
    QStringList dump() const
    {
        QStringList lines;
        // The false argument leaves the connection as the constructor opened it, instead of
        // opening it again.
        QSqlQuery q(QSqlDatabase::database(name(), false));
        // Rows are sorted by the app and section sort columns, then by id, so the keys of a
        // section stay in the order they were written.
        q.exec(QStringLiteral("SELECT app, section, key, value FROM setting ORDER BY app_f, section_f, id"));
        while (q.next())
            lines << QStringLiteral("%1 | %2 | %3 = \"%4\"")
                         .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
        return lines;
    }
    void clear() const
    {
        QSqlQuery q(QSqlDatabase::database(name(), false));
        q.exec(QStringLiteral("DELETE FROM setting"));
    }

private:
    static QString name() { return QStringLiteral("test-second-connection"); }
};

// The " | " suffix makes the match exact: an application "A" does not take the lines of "AB".
inline QStringList dumpOf(const QStringList& dump, const QString& app)
{
    QStringList lines;
    for (const QString& line : dump)
        if (line.startsWith(app + QStringLiteral(" | ")))
            lines << line;
    return lines;
}

class AutoPrintFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reader is a member, so its connection is already open here, and emptying the table
        // gives every test the same empty store.
        reader.clear();
        TestEnv::platform().setProgramFolder(TestEnv::programDir());
        QFile::remove(schedulerPath());
        QFile::remove(schedulerAutostartPath());
        // Resetting to the defaults keeps values changed by one test out of the next one.
        settings = ManagerSettings();
        settings.configFile = TestEnv::root() + QStringLiteral("/no-config.ini"); // the built-in scrambler key
        // The transfer settings read the same missing file as the manager.
        settings.transfer->configFile = settings.configFile;
        useLanguage(1);
        // The tests later read the print connection under IpSectionName(kServer), so this section
        // has to match.
        settings.serverSection = IpSectionName(kServer);
        settings.httpPort = 443;
        settings.helpFile = TestEnv::programDir() + QStringLiteral("/Sta_Hp01.chm");
        settings.transfer->TransferSettings = TransferSettingsType();
        settings.transfer->TransferSettings.ftpHost = kServer;
        settings.transfer->TransferSettings.httpHost = kServer;
        settings.transfer->TransferSettings.httpMode = true;
        settings.transfer->TransferSettings.ftpPort = QStringLiteral("21");
        settings.transfer->TransferSettings.passiveMode = QStringLiteral("1");
        settings.transfer->TransferSettings.httpUser = QStringLiteral("admin");
        settings.transfer->TransferSettings.httpPassword = QStringLiteral("s3cr\u00e9t");

        // Only the submenu is shown and passed to the windows. The main menu is never shown and
        // exists only under its object name.
        mainMenu = new QWidget;
        mainMenu->setObjectName(QStringLiteral("FSupVis"));
        submenu = new QWidget;
        submenu->setObjectName(QStringLiteral("FMenuHVO"));
        submenu->show();
    }
    void TearDown() override
    {
        // The window list is a copy, so deleting during the loop is allowed. Windows go before the
        // submenu they were opened with.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<FImpAuto*>(w))
                delete w;
        delete submenu;
        delete mainMenu;
        TestEnv::platform().setProgramFolder(TestEnv::programDir());
    }

    void useLanguage(int number)
    {
        // Only numbers 0 to 9 give the two-digit names: 1 gives "ihm_lg01.txt".
        const QString name = QStringLiteral("ihm_lg0%1.txt").arg(number);
        TestEnv::shipToProgramDir(name);
        settings.texts = LoadLanguageFile(TestEnv::programDir() + QLatin1Char('/') + name);
    }

    FImpAuto* open(Kind kind)
    {
        FImpAuto* window = AutoPrintWindows::openAutoPrintWindow(kind, settings, tables, submenu);
        window->activateWindow();
        // A window that never becomes active is recorded as a failure, and the test still goes on
        // with it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    template <class T>
    static T* control(QWidget* window, const QString& name)
    {
        T* w = window->findChild<T*>(name);
        // If no child has the name, a failure naming it is recorded and nullptr is returned.
        EXPECT_NE(w, nullptr) << qPrintable(name);
        return w;
    }
    static QLineEdit* field(QWidget* window, const char* family, int index)
    {
        // The family "Ref" with index 7 gives the object name "Ref(7)".
        return control<QLineEdit>(window, QStringLiteral("%1(%2)").arg(QLatin1String(family)).arg(index));
    }
    static QCheckBox* box(QWidget* window, const char* family, int index)
    {
        return control<QCheckBox>(window, QStringLiteral("%1(%2)").arg(QLatin1String(family)).arg(index));
    }
    static QAbstractButton* button(QWidget* window, int index)
    {
        return control<QAbstractButton>(window, QStringLiteral("Boutons(%1)").arg(index));
    }

    // Gives the field the focus, selects all and types text, then leaves it
    // for the window's first reference box (or the second one).
    static void typeInto(QWidget* window, QLineEdit* target, const QString& text)
    {
        target->setFocus(Qt::TabFocusReason);
        // Pending events are handled first, so the focus change is complete before the text is
        // selected and replaced.
        MessageLoop::DoEvents();
        target->selectAll();
        if (text.isEmpty())
            QTest::keyClick(target, Qt::Key_Delete);
        else
            QTest::keyClicks(target, text);
        leave(window, target);
    }
    static void leave(QWidget* window, QLineEdit* from)
    {
        QLineEdit* elsewhere = field(window, "Ref", 7);
        // If the field being left is Ref(7) itself, Ref(6) takes the focus, so the focus always
        // moves and the field is always left.
        if (elsewhere == from)
            elsewhere = field(window, "Ref", 6);
        elsewhere->setFocus(Qt::TabFocusReason);
        MessageLoop::DoEvents();
    }
    static QString digits(const QLineEdit* f)
    {
        QString d;
        // Any character that is not a digit is dropped: "17:00" gives "1700".
        for (QChar c : f->text())
            if (c.isDigit())
                d += c;
        return d;
    }
    static void showTab(QWidget* window, int tab) // 1: general, 2 to 5: profiles 1 to 4
    {
        // Tab numbers start at 1 and indices at 0, so tab 2, the first profile, is index 1.
        control<QTabBar>(window, QStringLiteral("TabStripProf"))->setCurrentIndex(tab - 1);
    }

    StoreReader reader;
    ManagerSettings settings;
    AutoPrintTables tables;
    QWidget* mainMenu = nullptr;
    QWidget* submenu = nullptr;
};

} // namespace AutoPrintTest
