/*
 * Reads a delimited call file from a folder, guided by a schema file in the same folder whose
 * section is named by tableName. CallTableSchema::read checks the header flag, the delimiter, the
 * character set, the time format and the Col1, Col2, … entries. planRead maps each requested
 * column to its position in the line and the CallRow member it fills. CallTable::read then streams
 * the file in chunks, splits each complete line, converts the planned fields into a fresh CallRow
 * and hands it to the visitor. canRead and read both read the schema again on every call.
 */
#include "calltable.h"

#include "platform/ansicodepage.h"
#include "platform/privateprofile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <limits>
#include <vector>

namespace {

QString schemaValue(const QString& key, const QString& path)
{
    // Reads the key from the tableName section with an empty default and a 256 size argument, then
    // trims blanks.
    QString value;
    GetPrivateProfileString(CallTable::tableName, key, QString(), value, 256, path);
    return value.trimmed();
}

std::optional<ColumnKind> kindNamed(const QString& word)
{
    // Matching ignores case, so "long" is Long; any other word, such as "Integer", yields no kind
    // and the column is refused.
    static const std::array<std::pair<const char*, ColumnKind>, 4> kinds{{
        {"Text", ColumnKind::Text},
        {"Short", ColumnKind::Short},
        {"Long", ColumnKind::Long},
        {"DateTime", ColumnKind::DateTime},
    }};
    for (const auto& [name, kind] : kinds)
        if (word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return kind;
    return std::nullopt;
}

// "Name Kind", the name possibly between double quotes.
std::optional<TableColumn> parseColumn(const QString& text)
{
    // Examples: "Line Short" gives Line of kind Short, and "\"Call Time\" Long" gives the name
    // Call Time. "Line" with no blank is refused, as is a quoted empty name. Without quotes the
    // name ends at the first blank.
    QString name;
    QString rest;
    if (text.startsWith(QLatin1Char('"'))) {
        const qsizetype close = text.indexOf(QLatin1Char('"'), 1);
        if (close < 0)
            return std::nullopt;
        name = text.mid(1, close - 1);
        rest = text.mid(close + 1).trimmed();
    } else {
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        if (blank < 0)
            return std::nullopt;
        name = text.left(blank);
        rest = text.mid(blank + 1).trimmed();
    }
    const std::optional<ColumnKind> kind = kindNamed(rest);
    if (name.isEmpty() || !kind)
        return std::nullopt;
    return TableColumn{name, *kind};
}

// A time format of hours (h, hh), minutes (n, nn) and seconds (s, ss) between
// separators other than letters; anything else is not understood.
bool timeFormatUnderstood(const QString& format)
{
    // Only the letters are checked: "hh:nn:ss" passes, while "hh:mm" fails on m. Digits or other
    // non-letters pass here and are then matched literally by readTime.
    if (format.isEmpty())
        return false;
    for (QChar c : format)
        if (c.isLetter() && c != u'h' && c != u'n' && c != u's' && c != u'H' && c != u'N' && c != u'S')
            return false;
    return true;
}

// Reads text by the time format: each field one or two digits, the
// separators as written. Absent when it does not match or names no time of day.
std::optional<int> readTime(QByteArrayView text, const QString& format)
{
    int fields[3] = {0, 0, 0}; // hours, minutes, seconds
    qsizetype pos = 0;
    const qsizetype n = text.size();
    for (qsizetype f = 0; f < format.size();) {
        const QChar c = format.at(f).toLower();
        if (c == u'h' || c == u'n' || c == u's') {
            qsizetype run = 1;
            while (f + run < format.size() && format.at(f + run).toLower() == c)
                ++run;
            f += run;
            int value = 0;
            int digits = 0;
            // At most two digits are taken per field, whether the format says h or hh. For
            // example, "9:05:30" with "hh:nn:ss" gives 32730.
            while (pos < n && digits < 2 && text[pos] >= '0' && text[pos] <= '9') {
                value = value * 10 + (text[pos] - '0');
                ++pos;
                ++digits;
            }
            if (digits == 0)
                return std::nullopt;
            fields[c == u'h' ? 0 : c == u'n' ? 1 : 2] = value;
        } else {
            // A separator must equal the text's byte exactly.
            if (pos >= n || QChar(QLatin1Char(text[pos])) != format.at(f))
                return std::nullopt;
            ++pos;
            ++f;
        }
    }
    // The whole text must be used, with hours up to 23 and minutes and seconds up to 59, so
    // "24:00:00" or "09:05:30x" give no value.
    if (pos != n || fields[0] > 23 || fields[1] > 59 || fields[2] > 59)
        return std::nullopt;
    return fields[0] * 3600 + fields[1] * 60 + fields[2];
}

std::optional<qint64> readWhole(QByteArrayView text, qint64 lowest, qint64 highest)
{
    // Blanks around the number are dropped, and a lone sign, an empty text or any non-digit gives
    // no value.
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    qsizetype pos = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+')
        ++pos;
    if (pos == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Stopping once the value passes highest + 1 keeps value * 10 far from qint64 overflow. It
        // still lets "-2147483648", whose magnitude is highest + 1, through to the sign step.
        if (value > highest + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// The fields of one line, at most count of them: split at the delimiter, a
// field that starts with '"' runs to the next lone '"' and loses its quotes,
// "" inside it being one. Such a field is copied into scratch; the others are
// views of line.
void splitFields(QByteArrayView line, char delimiter, int count, QList<QByteArrayView>& fields,
                 std::vector<QByteArray>& scratch)
{
    fields.clear();
    scratch.clear();
    QList<int> quoted; // positions in fields of the fields kept in scratch
    qsizetype pos = 0;
    const qsizetype n = line.size();
    while (fields.size() < count) {
        qsizetype end;
        // A field counts as quoted only when its first byte is '"'; a quote later in a field is
        // kept as an ordinary byte.
        if (pos < n && line[pos] == '"') {
            QByteArray field;
            ++pos;
            while (pos < n) {
                if (line[pos] == '"') {
                    if (pos + 1 < n && line[pos + 1] == '"') {
                        field.append('"');
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                field.append(line[pos++]);
            }
            // Anything between the closing quote and the delimiter belongs to the field.
            end = line.indexOf(delimiter, pos);
            field.append(line.sliced(pos, (end < 0 ? n : end) - pos));
            quoted.append(int(fields.size()));
            // scratch and quoted grow together, so quoted[i] gives the field position of
            // scratch[i].
            scratch.push_back(field);
            fields.append(QByteArrayView());
        } else {
            end = line.indexOf(delimiter, pos);
            fields.append(line.sliced(pos, (end < 0 ? n : end) - pos));
        }
        // With no further delimiter the line ends here, so a short line gives fewer fields, which
        // fillRow reads as empty.
        if (end < 0)
            break;
        pos = end + 1;
    }
    // Views into scratch are taken only after the loop, once scratch no longer grows, so no view
    // can point into an element moved by growth.
    for (qsizetype i = 0; i < quoted.size(); ++i)
        fields[quoted[i]] = QByteArrayView(scratch[std::size_t(i)]);
}

// Where a column's value goes in a CallRow and how it is read: a number
// (compared as one), the time of day (compared with time literals) or a text.
struct ColumnTarget {
    enum Reading { Number, TimeOfDay, Text } reading = Text;
    std::optional<int> CallRow::*value = nullptr; // Number and TimeOfDay
    QString CallRow::*text = nullptr;              // Text
};

std::optional<ColumnTarget> targetOf(const QString& name)
{
    using T = ColumnTarget;
    // Column names are matched against these nine CallColumn names ignoring case; any other column
    // cannot be planned.
    static const std::array<std::pair<const QString*, ColumnTarget>, 9> targets{{
        {&CallColumn::Date, {T::Text, nullptr, &CallRow::date}},
        {&CallColumn::Heure, {T::TimeOfDay, &CallRow::heure, nullptr}},
        {&CallColumn::Line, {T::Number, &CallRow::line, nullptr}},
        {&CallColumn::Application, {T::Number, &CallRow::application, nullptr}},
        {&CallColumn::Heading, {T::Text, nullptr, &CallRow::heading}},
        {&CallColumn::Time, {T::Number, &CallRow::time, nullptr}},
        {&CallColumn::CLI, {T::Text, nullptr, &CallRow::cli}},
        {&CallColumn::DDI, {T::Text, nullptr, &CallRow::ddi}},
        {&CallColumn::IUU, {T::Text, nullptr, &CallRow::iuu}},
    }};
    for (const auto& [column, target] : targets)
        if (name.compare(*column, Qt::CaseInsensitive) == 0)
            return target;
    return std::nullopt;
}

// Number columns need Short or Long, and the time of day needs DateTime; a text target takes any
// kind.
bool kindFits(ColumnTarget::Reading reading, ColumnKind kind)
{
    switch (reading) {
    case ColumnTarget::Number:
        return kind == ColumnKind::Short || kind == ColumnKind::Long;
    case ColumnTarget::TimeOfDay:
        return kind == ColumnKind::DateTime;
    case ColumnTarget::Text:
        break;
    }
    return true;
}

struct ColumnPlan {
    // Also the field's position in each data line.
    int index = -1; // in the schema, which is the position in the line
    ColumnTarget target;
    ColumnKind kind = ColumnKind::Text;
};

std::optional<QList<ColumnPlan>> planRead(const CallTableSchema& schema, const QStringList& columns)
{
    // All or nothing: one column that is unknown, missing from the schema or of the wrong kind
    // refuses the whole read.
    QList<ColumnPlan> plan;
    for (const QString& name : columns) {
        const int index = schema.columnIndex(name);
        const std::optional<ColumnTarget> target = targetOf(name);
        if (index < 0 || !target || !kindFits(target->reading, schema.columns[index].kind))
            return std::nullopt;
        plan.append({index, *target, schema.columns[index].kind});
    }
    return plan;
}

std::optional<qint64> readNumber(QByteArrayView text, ColumnKind kind)
{
    // Short is bounded to -32768..32767; any other kind is bounded to the qint32 range.
    if (kind == ColumnKind::Short)
        return readWhole(text, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    return readWhole(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
}

// A column shown as text: a number as it reads back, anything else as written.
QString readText(QByteArrayView text, ColumnKind kind)
{
    // A number column reads back normalised, so " 007" becomes "7"; a field that is not a number
    // becomes empty.
    if (kind == ColumnKind::Short || kind == ColumnKind::Long) {
        const std::optional<qint64> n = readNumber(text, kind);
        return n ? QString::number(*n) : QString();
    }
    return AnsiCodePage::decode(text);
}

void fillRow(CallRow& row, const QList<ColumnPlan>& plan, const QList<QByteArrayView>& fields,
             const CallTableSchema& schema)
{
    // Every member is reset for each line, so a value from the previous line never carries over.
    // An unreadable or out-of-range number leaves its member absent.
    row = CallRow();
    for (const ColumnPlan& p : plan) {
        const QByteArrayView text = p.index < fields.size() ? fields[p.index] : QByteArrayView();
        switch (p.target.reading) {
        case ColumnTarget::TimeOfDay:
            // Time fields are trimmed here and numbers inside readWhole; text fields keep their
            // blanks.
            row.*p.target.value = readTime(text.trimmed(), schema.timeFormat);
            break;
        case ColumnTarget::Number:
            if (const auto n = readNumber(text, p.kind))
                row.*p.target.value = int(*n);
            break;
        case ColumnTarget::Text:
            row.*p.target.text = readText(text, p.kind);
            break;
        }
    }
}

} // namespace

std::optional<CallTableSchema> CallTableSchema::read(const QString& schemaPath)
{
    if (!QFileInfo(schemaPath).isFile())
        return std::nullopt;
    CallTableSchema schema;

    // A missing ColNameHeader keeps the default headerLine; any word other than True or False
    // refuses the schema.
    const QString header = schemaValue(QStringLiteral("ColNameHeader"), schemaPath);
    if (header.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        schema.headerLine = true;
    else if (header.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        schema.headerLine = false;
    else if (!header.isEmpty())
        return std::nullopt;

    const QString format = schemaValue(QStringLiteral("Format"), schemaPath);
    static const QLatin1String delimited("Delimited(");
    // Format must be exactly "Delimited(x)" with one ASCII character x. For example,
    // "Delimited(;)" gives ';', while "Delimited(;;)" fails the size check.
    if (!format.startsWith(delimited, Qt::CaseInsensitive) || format.size() != delimited.size() + 2
        || !format.endsWith(QLatin1Char(')')) || format.at(delimited.size()).unicode() >= 0x80)
        return std::nullopt;
    schema.delimiter = char(format.at(delimited.size()).unicode());
    // These characters are refused because quoting and line splitting already use them.
    if (schema.delimiter == '"' || schema.delimiter == '\r' || schema.delimiter == '\n')
        return std::nullopt;

    const QString charset = schemaValue(QStringLiteral("CharacterSet"), schemaPath);
    if (!charset.isEmpty() && charset.compare(QLatin1String("ANSI"), Qt::CaseInsensitive) != 0)
        return std::nullopt;

    const QString timeFormat = schemaValue(QStringLiteral("DateTimeFormat"), schemaPath);
    if (!timeFormat.isEmpty())
        schema.timeFormat = timeFormat;
    if (!timeFormatUnderstood(schema.timeFormat))
        return std::nullopt;

    // Reads Col1, Col2, … until the first missing or empty entry, so a gap ends the list: Col4
    // after a missing Col3 is ignored.
    for (int n = 1;; ++n) {
        const QString text = schemaValue(QStringLiteral("Col%1").arg(n), schemaPath);
        if (text.isEmpty())
            break;
        const std::optional<TableColumn> column = parseColumn(text);
        if (!column)
            return std::nullopt;
        schema.columns.append(*column);
    }
    if (schema.columns.isEmpty())
        return std::nullopt;
    return schema;
}

int CallTableSchema::columnIndex(const QString& name) const
{
    // Ignores case and returns the first match; -1 means the column is not in the schema.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool CallTable::open(const QString& folder)
{
    // Cleared first, so a failed open leaves no folder from an earlier call.
    m_folder.clear();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    m_folder = folder;
    return true;
}

bool CallTable::canRead(const QStringList& columns) const
{
    if (!isOpen())
        return false;
    const std::optional<CallTableSchema> schema = CallTableSchema::read(QDir(m_folder).filePath(schemaName));
    // Makes the same schema, plan and file checks as read, without opening the file.
    return schema && planRead(*schema, columns) && QFileInfo(QDir(m_folder).filePath(tableName)).isFile();
}

TableRead CallTable::read(const QStringList& columns, const std::function<void(const CallRow&)>& visit) const
{
    if (!isOpen())
        return TableRead::CannotOpen;
    const std::optional<CallTableSchema> schema = CallTableSchema::read(QDir(m_folder).filePath(schemaName));
    if (!schema)
        return TableRead::CannotOpen;
    const std::optional<QList<ColumnPlan>> plan = planRead(*schema, columns);
    QFile file(QDir(m_folder).filePath(tableName));
    if (!plan || !file.open(QIODevice::ReadOnly))
        return TableRead::CannotOpen;

    // Each read takes up to 1 << 20 bytes (1,048,576).
    constexpr qint64 chunkSize = 1 << 20;
    QByteArray buffer;
    QList<QByteArrayView> fields;
    std::vector<QByteArray> scratch;
    CallRow row;
    // Only fields up to the highest planned position are split: planned positions 0, 2 and 5 give
    // 6 fields.
    int fieldCount = 0;
    for (const ColumnPlan& p : *plan)
        fieldCount = qMax(fieldCount, p.index + 1);
    // The first line is dropped when the schema declares a header, even if that line is empty.
    bool headerPending = schema->headerLine;
    int handed = 0;

    // Hands over the complete lines in buffer[0, end); false when told to stop.
    auto takeLines = [&](qsizetype end) {
        qsizetype start = 0;
        while (start < end) {
            qsizetype stop = buffer.indexOf('\n', start);
            // On the last call no '\n' may follow, so the line ends at end.
            if (stop < 0 || stop > end)
                stop = end;
            QByteArrayView line(buffer.constData() + start, stop - start);
            // A CRLF line ending loses its '\r' as well.
            if (line.endsWith('\r'))
                line.chop(1);
            start = stop + 1;
            if (headerPending) {
                headerPending = false;
                continue;
            }
            if (line.isEmpty())
                continue;
            // When m_failAfter is 0 or more, the read stops as Interrupted once that many rows
            // have been handed over.
            if (m_failAfter >= 0 && handed >= m_failAfter)
                return false;
            splitFields(line, schema->delimiter, fieldCount, fields, scratch);
            fillRow(row, *plan, fields, *schema);
            // The same CallRow is refilled for every line, and the fields point into buffer or
            // scratch; a visitor that keeps the row must copy it.
            visit(row);
            ++handed;
        }
        return true;
    };

    while (true) {
        const QByteArray chunk = file.read(chunkSize);
        if (file.error() != QFileDevice::NoError)
            return TableRead::Interrupted;
        // At end of file the rest of the buffer is handed over, so a last line without '\n' still
        // counts.
        if (chunk.isEmpty()) {
            if (!takeLines(buffer.size()))
                return TableRead::Interrupted;
            return TableRead::Done;
        }
        buffer.append(chunk);
        // Only lines up to the last '\n' are handed over; a partial line stays in buffer and is
        // joined with the next chunk.
        const qsizetype lastEnd = buffer.lastIndexOf('\n');
        if (lastEnd >= 0) {
            if (!takeLines(lastEnd + 1))
                return TableRead::Interrupted;
            buffer.remove(0, lastEnd + 1);
        }
    }
}
