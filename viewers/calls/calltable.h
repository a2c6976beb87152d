#pragma once
// The calls viewer's reader of its day table: the work copy "voie.txt" of a
// calls day file, laid out as the "schema.ini" beside it declares (section
// [voie.txt]: header line, delimiter, character set, time format and the
// typed columns in file order). The viewer's queries are typed filters read
// through it; nothing here is SQL. docs/statfiles.md gives the file layout and
// the part of the schema language understood.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The kinds of column a schema can declare.
enum class ColumnKind { Text, Short, Long, DateTime };

struct TableColumn {
    QString name;
    ColumnKind kind = ColumnKind::Text;
};

// What "schema.ini" says of the table "voie.txt".
struct CallTableSchema {
    bool headerLine = true;
    char delimiter = ';';
    QString timeFormat = QStringLiteral("hh:nn:ss"); // DateTimeFormat, nn being minutes
    QList<TableColumn> columns;                       // Col1, Col2, … in file order

    // The schema of the [voie.txt] section of that file; none when the file or
    // the section is missing, or a key says what the reader cannot read.
    static std::optional<CallTableSchema> read(const QString& schemaPath);

    // The position of a column named so (letter case ignored), -1 when none is.
    int columnIndex(const QString& name) const;
};

// One record of the table, typed. A value that is missing or does not read
// as its kind is absent; a text column not asked for stays empty.
struct CallRow {
    QString date;
    std::optional<int> heure; // seconds after midnight
    std::optional<int> line;
    std::optional<int> application;
    QString heading;
    std::optional<int> time; // seconds
    QString cli;
    QString ddi;
    QString iuu;
};

// The columns the calls viewer relies on.
namespace CallColumn {
inline const QString Date = QStringLiteral("Date");
inline const QString Heure = QStringLiteral("Heure");
inline const QString Line = QStringLiteral("Line");
inline const QString Application = QStringLiteral("Application");
inline const QString Heading = QStringLiteral("Heading");
inline const QString Time = QStringLiteral("Time");
inline const QString CLI = QStringLiteral("CLI");
inline const QString DDI = QStringLiteral("DDI");
inline const QString IUU = QStringLiteral("IUU");
} // namespace CallColumn

// How a read ended.
enum class TableRead {
    Done,        // every record was handed over
    CannotOpen,  // nothing was read: no schema, no table, or a column the schema lacks
    Interrupted, // the table stopped being readable part-way
};

// The work folder opened as the viewer's text database.
class CallTable {
public:
    static inline const QString tableName = QStringLiteral("voie.txt");
    static inline const QString schemaName = QStringLiteral("schema.ini");

    // OpenStatTable: forgets the folder opened before, then opens folder;
    // false when it is not an existing folder (nothing is open then).
    bool open(const QString& folder);
    bool isOpen() const { return !m_folder.isEmpty(); }
    QString folder() const { return m_folder; }
    void close() { m_folder.clear(); }

    // OpenQuery: true when a read of those columns can start (an open folder,
    // a readable schema declaring them, the table present).
    bool canRead(const QStringList& columns) const;

    // Hands every record, in file order, to visit, with the columns named
    // filled (the others absent or empty). A line the schema cannot split
    // into records (an empty one) is skipped.
    TableRead read(const QStringList& columns, const std::function<void(const CallRow&)>& visit) const;

    // Tests: the next reads stop after that many records as though the file
    // had become unreadable (a negative count: never).
    void failReadsAfter(int records) { m_failAfter = records; }

private:
    QString m_folder;
    int m_failAfter = -1;
};
