#pragma once
// A local data folder of the agents viewer ("trace/acd_stat",
// "trace/acd_qualif" and "param_ge.sys"), and the program started on it the
// way the manager starts it.

#include "viewers/agents/agentstart.h"

#include "platform/ansicodepage.h"
#include "platform/registrysettings.h"
#include "tools/statgen/statwriter.h"
#include "viewers/kit/hourrange.h"

#include "testenv.h"

#include <QDate>
#include <QDir>
#include <QUuid>

#include <algorithm>

class AgentsData {
public:
    AgentsData()
        : m_root(TestEnv::root() + QStringLiteral("/agents-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QDir().mkpath(statFolder());
        QDir().mkpath(qualifFolder());
    }

    QString root() const { return m_root; }
    QString statFolder() const { return m_root + QStringLiteral("/trace/acd_stat"); }
    QString qualifFolder() const { return m_root + QStringLiteral("/trace/acd_qualif"); }

    static QString key(const QDate& date) { return date.toString(QStringLiteral("yyyy_MM_dd")); }

    // The day's statistics and qualification files.
    void addDay(const QDate& date, const DayScenario& day) const
    {
        StatWriter::writeSta(statFolder() + QLatin1Char('/') + key(date) + QStringLiteral(".sta"), day);
        StatWriter::writeQlf(qualifFolder() + QLatin1Char('/') + key(date) + QStringLiteral(".qlf"), day);
    }
    // Any file of the day-file folder.
    void addFile(const QString& name, const QByteArray& bytes = QByteArray("x")) const
    {
        TestEnv::writeFile(statFolder() + QLatin1Char('/') + name, bytes);
    }
    void writeParam(const QByteArray& bytes) const { TestEnv::writeFile(m_root + QStringLiteral("/param_ge.sys"), bytes); }

private:
    QString m_root;
};

// The agents viewer's saved choices, emptied.
inline void forgetAgentChoices()
{
    SettingsStore::DeleteSetting(ViewerKit::statisticsSettings, QStringLiteral("Agents"));
}

inline void saveAgentChoice(const QString& key, const QString& value)
{
    SettingsStore::SaveSetting(ViewerKit::statisticsSettings, QStringLiteral("Agents"), key, value);
}

// The program started by the manager in local mode on dataFolder.
inline AgentProgram localAgentProgram(const QString& dataFolder, const QString& tag = QString())
{
    TestEnv::shipToProgramDir(QStringLiteral("ihm_lg00.txt"));
    QStringList arguments{QStringLiteral("/LANG:0"), QStringLiteral("/GTV:") + dataFolder};
    if (!tag.isEmpty())
        arguments.append(QStringLiteral("/TITREF:") + tag);
    return StartAgentsViewer(arguments, QProcessEnvironment());
}

// A "param_ge.sys" of size bytes whose entry c has code codeBase + c (entry
// 3: −1, no code) and the label word & " " & c in 30 characters (entry 4:
// byte 255 first, no label).
inline QByteArray qualifParamFile(int size, int codeBase, const QString& word)
{
    QByteArray bytes(std::max(size, 5952), '\0');
    for (int c = 1; c <= 10; ++c) {
        const qint16 code = c == 3 ? qint16(-1) : qint16(codeBase + c);
        const int at = 5632 + 32 * (c - 1);
        bytes[at] = char(code & 0xff);
        bytes[at + 1] = char((code >> 8) & 0xff);
        QByteArray label = AnsiCodePage::encode(word + QStringLiteral(" %1").arg(c)).leftJustified(30, ' ');
        if (c == 4)
            label[0] = '\xff';
        bytes.replace(at + 2, 30, label);
    }
    return bytes.left(size);
}
