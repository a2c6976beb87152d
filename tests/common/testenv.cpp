/*
 * Backs the test helpers: the temporary root that main stores in g_root and the folders built on
 * it, plus file reading and writing, CR LF ANSI encoding, tree copying, locale stripping and a
 * whole-number search. MessageBoxScript gives its Notifier::Answering member a lambda that records
 * each box and answers from the script. EnvironmentOverride records each variable before changing
 * it and puts them all back in its destructor.
 */
#include "testenv.h"

#include "platform/ansicodepage.h"
#include "platform/shellfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace TestEnv {

// Set by main before RUN_ALL_TESTS; every path helper here builds on it.
QString g_root;

QString root()
{
    return g_root;
}

QString programDir()
{
    return g_root + QStringLiteral("/program");
}

PlatformState& platform()
{
    return PlatformState::required("the tests");
}

// Both folders come from compile definitions, fixed when the tests are built.
QString builtProgramDir()
{
    return QStringLiteral(QRN_BUILT_PROGRAM_DIR);
}

QString sourceDir()
{
    return QStringLiteral(QRN_SOURCE_DIR);
}

QString shipToProgramDir(const QString& fileName)
{
    const QString from = builtProgramDir() + QLatin1Char('/') + fileName;
    const QString to = programDir() + QLatin1Char('/') + fileName;
    // The old copy is removed first because QFile::copy does not overwrite; the EXPECTs record a
    // failure but the path is still returned.
    QFile::remove(to);
    EXPECT_TRUE(QFile::copy(from, to)) << qPrintable(from);
    EXPECT_GT(QFileInfo(to).size(), 0) << qPrintable(to);
    return to;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Missing parent folders are made first; a failed open fails the test through ASSERT and
    // returns without writing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    f.write(bytes);
}

QByteArray ansi(const QString& text, const QString& codePage)
{
    QString crlf = text;
    // Folding to LF first keeps existing CR LF pairs from doubling: "a\r\nb\nc" becomes
    // "a\r\nb\r\nc".
    crlf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return AnsiCodePage::encodeWith(codePage, crlf);
}

bool copyTree(const QString& from, const QString& to)
{
    const QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    bool ok = true;
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        // ok sits on the right so one failure does not stop the remaining entries from being
        // copied.
        ok = (entry.isDir() ? copyTree(entry.filePath(), target) : QFile::copy(entry.filePath(), target)) && ok;
    }
    return ok;
}

void useLocale(QProcessEnvironment& environment, const QString& lang)
{
    for (const QString& name : environment.keys())
        if (name.startsWith(QLatin1String("LC_")) || name == QLatin1String("LANGUAGE"))
            environment.remove(name);
    environment.insert(QStringLiteral("LANG"), lang);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool containsNumber(const QByteArray& text, const QByteArray& number)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // Each occurrence is checked for a digit on either side: "12" in "port 8123, pin 12" matches
    // only at the last one.
    for (qsizetype at = text.indexOf(number); at >= 0; at = text.indexOf(number, at + 1)) {
        const qsizetype end = at + number.size();
        if ((at == 0 || !isDigit(text[at - 1])) && (end == text.size() || !isDigit(text[end])))
            return true;
    }
    return false;
}

} // namespace TestEnv

MessageBoxScript::MessageBoxScript(QList<int> answers)
    : m_answers(std::move(answers))
    , m_answering([this](const MsgBoxCall& call) {
        m_shown.append(call);
        // Scripted answers are used in order; once they run out, each box gets the default answer
        // for its style.
        return m_answers.isEmpty() ? Notifier::defaultAnswer(call.style) : m_answers.takeFirst();
    })
{
}

EnvironmentOverride::~EnvironmentOverride()
{
    // Restores in reverse order, so a name changed twice ends with the value it had before the
    // first change.
    for (auto it = m_earlier.crbegin(); it != m_earlier.crend(); ++it) {
        if (it->second.isNull())
            qunsetenv(it->first.constData());
        else
            qputenv(it->first.constData(), it->second);
    }
}

void EnvironmentOverride::keep(const char* name)
{
    // An unset variable is kept as a null QByteArray, which the destructor answers by unsetting
    // it.
    m_earlier.append({QByteArray(name), qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray()});
}

void EnvironmentOverride::set(const char* name, const QByteArray& value)
{
    keep(name);
    qputenv(name, value);
}

void EnvironmentOverride::unset(const char* name)
{
    keep(name);
    qunsetenv(name);
}
