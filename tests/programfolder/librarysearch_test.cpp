// Where the built programs and the control library look for the libraries
// they need: beside themselves and in the system's folders, never in the
// folder a user starts them from nor in the build folder.

#include "testenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What the program folder must hold: every program and the control library.
const QStringList kDeliverables = {
    QStringLiteral("Tav"),    QStringLiteral("suvelo"), QStringLiteral("stat"),
    QStringLiteral("Appel"),  QStringLiteral("voie"),   QStringLiteral("agent"),
    QStringLiteral("groupe"), QStringLiteral("Imprelo"), QStringLiteral("Horlane"),
    QStringLiteral("libQuorvane.so.2"),
};

// Folders a search path may name besides the file's own ($ORIGIN).
const QStringList kSystemFolders = {
    QStringLiteral("/lib"),     QStringLiteral("/lib64"),     QStringLiteral("/usr/lib"),
    QStringLiteral("/usr/lib64"), QStringLiteral("/usr/local/lib"),
};

bool isElf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("\x7f" "ELF", 4);
}

// The ELF files of the program folder (a link to one is not counted again).
QStringList elfFiles(const QString& folder)
{
    QStringList files;
    const auto entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (isElf(entry.filePath()))
            files << entry.filePath();
    }
    return files;
}

struct SearchPath {
    bool read = false;
    QStringList entries; // RUNPATH and RPATH together, empty entries kept
};

// The file's library search path as the dynamic section holds it.
SearchPath searchPathOf(const QString& file)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral("-W"), file});
    SearchPath result;
    if (!readelf.waitForFinished(60000) || readelf.exitCode() != 0)
        return result;
    result.read = true;
    static const QRegularExpression pathLine(QStringLiteral("Library (?:runpath|rpath): \\[(.*)\\]"));
    const QString out = QString::fromLocal8Bit(readelf.readAllStandardOutput());
    auto it = pathLine.globalMatch(out);
    while (it.hasNext())
        result.entries += it.next().captured(1).split(QLatin1Char(':'));
    return result;
}

// Why an entry of a search path is unsafe, or empty when it is not.
QString faultOf(const QString& entry)
{
    if (entry.isEmpty())
        return QStringLiteral("an empty entry (the working folder)");
    if (entry == QLatin1String("$ORIGIN") || entry.startsWith(QLatin1String("$ORIGIN/"))
        || entry == QLatin1String("${ORIGIN}") || entry.startsWith(QLatin1String("${ORIGIN}/")))
        return {};
    if (!entry.startsWith(QLatin1Char('/')))
        return QStringLiteral("a relative entry");
    const QString clean = QDir::cleanPath(entry);
    for (const QString& system : kSystemFolders) {
        if (clean == system || clean.startsWith(system + QLatin1Char('/')))
            return {};
    }
    return QStringLiteral("a folder outside the system's");
}

TEST(LibrarySearchPath, EveryFileOfTheProgramFolderLooksOnlyBesideItselfAndInTheSystemFolders)
{
    const QString folder = TestEnv::builtProgramDir();
    const QStringList files = elfFiles(folder);
    for (const QString& name : kDeliverables)
        EXPECT_TRUE(QFileInfo::exists(folder + QLatin1Char('/') + name)) << "not built: " << name.toStdString();

    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const SearchPath path = searchPathOf(file);
        ASSERT_TRUE(path.read) << "readelf could not read it";
        for (const QString& entry : path.entries) {
            const QString fault = faultOf(entry);
            EXPECT_TRUE(fault.isEmpty()) << '"' << entry.toStdString() << "\": " << fault.toStdString()
                                         << " in " << path.entries.join(QLatin1Char(':')).toStdString();
        }
    }
}

// The loader's account (LD_DEBUG=libs) of the program started from folder,
// up to the moment it hands over to the program, or to its end.
QString loaderAccount(const QString& program, const QString& folder)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    environment.remove(QStringLiteral("LD_LIBRARY_PATH"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("APPDATA"), folder + QStringLiteral("/appdata"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/xdg"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/xdg-config"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, {});
    if (!process.waitForStarted(60000))
        return {};
    QString account;
    QElapsedTimer waited;
    waited.start();
    while (!account.contains(QLatin1String("transferring control"))
           && process.state() != QProcess::NotRunning && !waited.hasExpired(120000)) {
        process.waitForReadyRead(1000);
        account += QString::fromLocal8Bit(process.readAllStandardError());
    }
    process.kill();
    process.waitForFinished(60000);
    return account + QString::fromLocal8Bit(process.readAllStandardError());
}

TEST(LibrarySearchPath, AProgramStartedBesideAPlantedLibraryNeverTriesTheWorkingFolder)
{
    // A harmless library of the system's under the names of libraries the
    // programs need: loaded in their place, it would run its code in theirs.
    const QString harmless = QStringLiteral("/usr/lib/x86_64-linux-gnu/libz.so.1");
    QString planted;
    for (const QString& candidate : {harmless, QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1")}) {
        if (QFileInfo::exists(candidate)) {
            planted = candidate;
            break;
        }
    }
    ASSERT_FALSE(planted.isEmpty()) << "no libz.so.1 to plant";

    QTemporaryDir work(TestEnv::root() + QStringLiteral("/startedhere-XXXXXX"));
    ASSERT_TRUE(work.isValid());
    const QString folder = QFileInfo(work.path()).canonicalFilePath();
    for (const char* name : {"libQt6Core.so.6", "libQt6Sql.so.6", "libQt6Widgets.so.6", "libstdc++.so.6",
                             "libcurl.so.4", "libQuorvane.so.2"})
        ASSERT_TRUE(QFile::copy(planted, folder + QLatin1Char('/') + QLatin1String(name)));

    for (const QString& name : kDeliverables) {
        if (name.startsWith(QLatin1String("lib")))
            continue;
        SCOPED_TRACE(name.toStdString());
        const QString program = TestEnv::builtProgramDir() + QLatin1Char('/') + name;
        ASSERT_TRUE(QFileInfo::exists(program)) << "not built";
        const QString account = loaderAccount(program, folder);
        ASSERT_TRUE(account.contains(QLatin1String("trying file="))) << "no loader account:\n"
                                                                     << account.toStdString();
        static const QRegularExpression tried(QStringLiteral("trying file=(\\S+)"));
        auto it = tried.globalMatch(account);
        while (it.hasNext()) {
            const QString file = it.next().captured(1);
            EXPECT_TRUE(file.startsWith(QLatin1Char('/')) && !file.startsWith(folder + QLatin1Char('/')))
                << "the loader tried " << file.toStdString() << " in the working folder";
        }
        EXPECT_TRUE(account.contains(QLatin1String("transferring control")))
            << "the program did not start:\n" << account.right(2000).toStdString();
    }
}

} // namespace
