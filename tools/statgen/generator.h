#pragma once
// The sample-data generator: from a seed and a date range, a statistics
// server's folder tree or a local data folder, with the variations the
// tests need (".gz" twins, names with other date characters, short and
// over-long files, malformed names and rows, CSV archives). One seed and one
// range give the same bytes and the same file times every time.
// docs/statfiles.md lists the options; tools/statgen/main.cpp is the command.

#include <QDate>
#include <QHashFunctions>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QTime>

namespace StatGen {

enum class Layout { Server, Local };

// The day files: line samples, calls, day statistics, qualifications, CSV
// archives (server only: "acd_csv/" and "acd_csv_arch/").
enum class FileKind { Ech, Lgn, Sta, Qlf, Csv };

inline size_t qHash(FileKind kind, size_t seed = 0)
{
    return ::qHash(int(kind), seed);
}

// Some days of the range, or all of them.
struct DaySet {
    bool all = false;
    QSet<QDate> days;
    bool contains(const QDate& d) const { return all || days.contains(d); }
};

struct Options {
    Layout layout = Layout::Server;
    QString root;
    quint64 seed = 1;
    QDate first;
    QDate last;
    QSet<FileKind> kinds{FileKind::Ech, FileKind::Lgn, FileKind::Sta, FileKind::Qlf};
    int agents = 12;
    int callsPerDay = 600;
    QList<qint16> qualifCodes; // empty: the site's own table
    qsizetype paramSize = 8192;
    DaySet gzTwin;   // the plain file and its ".gz"
    DaySet gzOnly;   // the ".gz" alone
    DaySet dashed;   // also "yyyy-mm-dd" & extension
    DaySet shortFiles;
    DaySet longFiles;
    DaySet badRows;  // malformed rows after a calls day file's records
    bool malformedNames = false;
    bool stamp = true;
    QTime stampTime = QTime(23, 55);
};

// The options of the demonstration's server tree: a fixed month of a busy site.
Options demoOptions(const QString& root);

// Writes the tree. False, with the reason in *error, when a file cannot be written.
bool generate(const Options& options, QString* error = nullptr);

// The command: arguments as main gets them (the program name first), today
// for a range that names no end. Returns the exit code.
int runCommandLine(const QStringList& arguments, const QDate& today, QTextStream& out, QTextStream& err);

} // namespace StatGen
