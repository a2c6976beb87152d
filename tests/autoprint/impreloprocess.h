#pragma once
// The built Imprelo run as the scheduler runs it: one job text as its one
// argument, the same settings store and application-data folder as the
// test, the PDF printer named by QRN_PRINT_PDF, and today's day files in a
// generated local data folder. The printed document is read back with
// pdfinfo and pdftotext.

#include "autoprintfixture.h"

#include "tools/statgen/generator.h"

#include "support/mdlgetrep.h"
#include "support/mdllangues.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace AutoPrintTest {

inline const QString kGroupsOne = QStringLiteral("G:True,False,False,False,False,False,False,False");

// The output of a command run without a shell; empty when it could not run.
inline QString commandOutput(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct PdfDocument {
    int pages = 0;
    QString pageSize;       // pdfinfo's "Page size" line
    QStringList pageTexts;  // pdftotext of each page

    bool isA4() const { return pageSize.contains(QLatin1String("(A4)")); }
    // The number (from 1) of the first page whose text holds text, 0 when none does.
    int pageOf(const QString& text) const
    {
        for (int i = 0; i < pageTexts.size(); ++i)
            if (pageTexts[i].contains(text))
                return i + 1;
        return 0;
    }
};

inline PdfDocument readPdf(const QString& path)
{
    PdfDocument doc;
    const QStringList info = commandOutput(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n'));
    for (const QString& line : info) {
        if (line.startsWith(QLatin1String("Pages:")))
            doc.pages = line.mid(6).trimmed().toInt();
        else if (line.startsWith(QLatin1String("Page size:")))
            doc.pageSize = line.mid(10).trimmed();
    }
    for (int page = 1; page <= doc.pages; ++page)
        doc.pageTexts << commandOutput(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page),
                                                                     QStringLiteral("-l"), QString::number(page),
                                                                     path, QStringLiteral("-")});
    return doc;
}

// A local data folder holding today's generated day files, written once;
// busy enough that a Sunday still has calls in every table.
inline const QString& todaysTree()
{
    static const QString root = TestEnv::root() + QStringLiteral("/today-tree");
    static const bool written = [] {
        StatGen::Options options;
        options.layout = StatGen::Layout::Local;
        options.root = root;
        options.first = options.last = QDate::currentDate();
        options.kinds = {StatGen::FileKind::Sta, StatGen::FileKind::Qlf};
        options.callsPerDay = 3000;
        return StatGen::generate(options);
    }();
    static const QString path = written ? root : QString();
    return path;
}

struct ProcessEnd {
    bool finished = false;
    int exitCode = -1;
    QString standardError;
};

class ImpreloProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(output.isValid());
        pdf = output.filePath(QStringLiteral("job.pdf"));
        clearPrintSettings();
        ASSERT_FALSE(todaysTree().isEmpty());
        writeProgramConfig(QStringLiteral("[CONFIG]\nPath=%1\n").arg(todaysTree()));
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QRN_PRINT_PDF"), pdf);
    }

    // The per-user config.ini the program reads.
    static QString programConfigPath()
    {
        return GetAppDataFolder() + QStringLiteral("Q.R.N/STAT/config.ini");
    }
    static void writeProgramConfig(const QString& text)
    {
        TestEnv::writeFile(programConfigPath(), TestEnv::ansi(text));
    }

    // A profile's keys, stored in the order given.
    static void setProfile(const QString& app, int profile, const QStringList& keys)
    {
        SettingsStore::DeleteSetting(app, AutoPrint::profileSection(profile));
        for (const QString& key : keys)
            SettingsStore::SaveSetting(app, AutoPrint::profileSection(profile), key, QStringLiteral("1"));
    }
    static void setGeneral(const QString& app, const QString& key, const QString& value)
    {
        SettingsStore::SaveSetting(app, AutoPrint::GeneralSection, key, value);
    }

    ProcessEnd runImprelo(const QString& jobText, int timeoutMs = 120000)
    {
        QProcess p;
        p.setProcessEnvironment(environment);
        p.start(TestEnv::builtProgramDir() + QStringLiteral("/Imprelo"), {jobText});
        ProcessEnd end;
        end.finished = p.waitForStarted(30000) && p.waitForFinished(timeoutMs);
        if (!end.finished) {
            p.kill();
            p.waitForFinished(5000);
        }
        end.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        end.standardError = QString::fromLocal8Bit(p.readAllStandardError());
        return end;
    }

    bool printed() const { return QFileInfo(pdf).isFile(); }

    QTemporaryDir output;
    QString pdf;
    QProcessEnvironment environment;
};

} // namespace AutoPrintTest

namespace AutoPrintTest {

// A virtual X display of the test's own, gone with the object.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                                QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("1024x768x24")});
        if (!m_server.waitForStarted(10000))
            return;
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(10000))
            number += m_server.readAllStandardOutput();
        if (number.trimmed().isEmpty())
            return;
        m_name = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    }
    ~VirtualDisplay()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", empty when the server did not start.
    QString name() const { return m_name; }
    // The window names on the display now.
    QString windows() const
    {
        return commandOutput(QStringLiteral("xwininfo"),
                             {QStringLiteral("-display"), m_name, QStringLiteral("-root"), QStringLiteral("-tree")});
    }
    // The environment of a program drawn on this display.
    void into(QProcessEnvironment& env) const
    {
        env.insert(QStringLiteral("DISPLAY"), m_name);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }

private:
    QProcess m_server;
    QString m_name;
};

} // namespace AutoPrintTest
