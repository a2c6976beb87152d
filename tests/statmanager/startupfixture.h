#pragma once
// What the manager's tests share: a program folder with the language files,
// the per-user settings file, the start-up's windows recorded, the password
// prompt answered from a script, and a small statistics tree for the servers.

#include "statmanager/demarrage.h"
#include "statmanager/common/frmsaisiepass.h"

#include "support/cftp.h"
#include "support/mdlftp.h"
#include "support/procedur.h"

#include "platform/privateprofile.h"
#include "platform/shellfolders.h"

#include "tools/statgen/generator.h"

#include "testenv.h"
#include "transfertestenv.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace StatTest {

// The start-up's windows: the address dialog answers from the script (a
// cancel when empty), and each window shown is noted.
class RecordingWindows : public StartupWindows {
public:
    std::optional<QString> address; // what the dialog returns; nothing: a cancel
    QStringList shown;               // "dialog:<address>", "splash", "menu"

    void showAddressDialog(ManagerSettings& settings, const QString& current) override
    {
        shown << QStringLiteral("dialog:") + current;
        settings.enteredAddress = address.value_or(QString());
    }
    void showSplash(ManagerSettings&) override { shown << QStringLiteral("splash"); }
    void showMainMenu(ManagerSettings&) override { shown << QStringLiteral("menu"); }
};

// Answers the password prompt from a list ("-1" is Cancel; "-1" too when
// the list runs out), and keeps what each prompt showed.
// It answers the prompts of settings while it lives.
class PromptScript {
public:
    explicit PromptScript(ManagerSettings& settings, QStringList answers = {})
        : m_settings(settings)
        , m_answers(std::move(answers))
    {
        settings.passwordPrompt = [this](const frmSaisiePass::Call& call) {
            calls.append(call);
            return m_answers.isEmpty() ? QStringLiteral("-1") : m_answers.takeFirst();
        };
    }
    ~PromptScript() { m_settings.passwordPrompt = {}; }
    PromptScript(const PromptScript&) = delete;
    PromptScript& operator=(const PromptScript&) = delete;
    QList<frmSaisiePass::Call> calls;

private:
    ManagerSettings& m_settings;
    QStringList m_answers;
};

inline QString programFile(const QString& name)
{
    return TestEnv::programDir() + QLatin1Char('/') + name;
}
inline QString vendorFolder()
{
    return TestEnv::root() + QStringLiteral("/appdata/Q.R.N");
}
inline QString userConfig()
{
    return vendorFolder() + QStringLiteral("/STAT/config.ini");
}

// One HTTP request the peer received.
struct Request {
    QString path;
    QString user;
};
inline QList<Request> requestsOf(const LoopbackServer& server)
{
    QList<Request> out;
    for (const QString& line : server.logLines()) {
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
        out.append({o[QStringLiteral("path")].toString(), o[QStringLiteral("user")].toString()});
    }
    return out;
}

class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"config.ini", "param.txt", "Sta_Hp00.chm", "Sta_Hp01.chm", "ihm_lg00.txt",
                                 "ihm_lg01.txt"})
            QFile::remove(programFile(QLatin1String(name)));
        QDir(vendorFolder()).removeRecursively();
        TestEnv::shipToProgramDir(QStringLiteral("ihm_lg00.txt"));
        TestEnv::shipToProgramDir(QStringLiteral("ihm_lg01.txt"));
        // settings (and its transfer, with no connection and an empty
        // listing cache) are the fixture's own.

        // A small server tree from the sample-data generator: the server's
        // identity and two days of calls files, the second with its ".gz" twin.
        StatGen::Options tree;
        tree.layout = StatGen::Layout::Server;
        tree.root = root = remote.path();
        tree.first = QDate(2024, 1, 5);
        tree.last = QDate(2024, 1, 6);
        tree.kinds = {StatGen::FileKind::Lgn};
        tree.callsPerDay = 20;
        tree.gzTwin.days = {tree.last};
        QString error;
        ASSERT_TRUE(StatGen::generate(tree, &error)) << qPrintable(error);
    }

    // A value in the per-user settings file, written before start-up.
    static void setConfig(const char* section, const char* key, const QString& value)
    {
        QDir().mkpath(QFileInfo(userConfig()).absolutePath());
        ASSERT_TRUE(WritePrivateProfileString(QLatin1String(section), QString::fromLatin1(key), value, userConfig()));
    }

    // The account of the servers' FTP user in the per-user settings file.
    static void setFtpAccount()
    {
        setConfig("NET", "Server_user", TransferTest::kUser);
        setConfig("NET", "Server_pass", TransferTest::kPassword);
    }

    StartupOutcome runMain(const QString& commandLine)
    {
        Demarrage startup(settings, windows);
        return startup.Main(commandLine);
    }

    QTemporaryDir remote;
    QString root;
    ManagerSettings settings;
    RecordingWindows windows;
};

} // namespace StatTest
