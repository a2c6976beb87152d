#pragma once
// What every test gets: its own temporary application-data, XDG and program
// folders (set up before the first test), the built program folder to copy
// shipped files from, and message boxes answered by the test.

#include "platform/messagebox.h"
#include "platform/platformstate.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcessEnvironment>
#include <QString>

#include <functional>
#include <ostream>

// Readable QString and QByteArray values in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << '"' << b.toPercentEncoding(" =[]:;/\\,.-_!?'\"<>").toStdString() << '"';
}

namespace TestEnv {

// The temporary root; everything below is removed when the tests end.
QString root();
// The program folder the code under test sees (empty at first).
QString programDir();
// The platform state the test main made: the code page, the locale and the
// program folder the code under test sees.
PlatformState& platform();
// The build's program folder, holding the programs and the shipped files.
QString builtProgramDir();
// The source tree.
QString sourceDir();

// Copies a shipped file (e.g. "tav_lg00.txt") from the built program folder
// into the test's program folder, anew whatever an earlier test left there;
// gives the copy's path. A file the build lacks, or an empty one, fails the
// test.
QString shipToProgramDir(const QString& fileName);

void writeFile(const QString& path, const QByteArray& bytes);
// text in an ANSI code page with CR LF line ends, as the programs' own files are.
QByteArray ansi(const QString& text, const QString& codePage = QStringLiteral("CP1252"));
QByteArray readFile(const QString& path);
// Whether text holds number as a number of its own, not as part of a longer
// one (a PIN, say, in a file that also holds port numbers).
bool containsNumber(const QByteArray& text, const QByteArray& number);
// Copies the folder from with all it holds into to (made when missing);
// false when anything could not be copied.
bool copyTree(const QString& from, const QString& to);
// A program's environment under the locale lang (a LANG value) alone: every
// LC_ variable and LANGUAGE taken out.
void useLocale(QProcessEnvironment& environment, const QString& lang);

} // namespace TestEnv

// Answers every message box with a scripted answer (the default button when
// the script runs out) and keeps what was shown, while it lives.
class MessageBoxScript {
public:
    explicit MessageBoxScript(QList<int> answers = {});
    const QList<MsgBoxCall>& shown() const { return m_shown; }

private:
    QList<int> m_answers;
    QList<MsgBoxCall> m_shown;
    Notifier::Answering m_answering;
};

// Environment variables set or removed for one test, as they were again when
// it goes out of scope.
class EnvironmentOverride {
public:
    EnvironmentOverride() = default;
    ~EnvironmentOverride();
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;
    void set(const char* name, const QByteArray& value);
    void unset(const char* name);

private:
    void keep(const char* name);
    QList<QPair<QByteArray, QByteArray>> m_earlier; // name, value (null: not set)
};
