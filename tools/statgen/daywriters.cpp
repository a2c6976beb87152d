/*
 * Turns in-memory values into the exact bytes of the installation's side files, and puts those
 * bytes on disk. paramBytes lays the qualification table into a zero-filled block. echBytes packs
 * each minute's line readings into fixed records padded with noise. The ".lgn" functions quote,
 * join and encode field texts line by line under a fixed header. gzipBytes and writeFile come
 * last: a caller builds bytes with one of the others, may compress them, and then hands them to
 * writeFile with an optional stamp.
 */
#include "daywriters.h"

#include "tools/statgen/rng.h"

#include "platform/ansicodepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <zlib.h>

namespace DayWriters {

// The buffer is at least qualifTableEnd long, so every entry can be written before truncate cuts
// it to length. With length 5700, the entries at 5632 and 5664 stay whole. The entry at 5696 keeps
// its 2-byte code and 2 label bytes, and the rest is dropped. A length above 5952 leaves zeros
// after the table.
QByteArray paramBytes(const QualifTable& table, qsizetype length)
{
    QByteArray bytes(qMax(length, qualifTableEnd), '\0');
    for (int c = 0; c < qualifEntries; ++c) {
        const qsizetype at = qualifTableOffset + qualifEntrySize * c;
        // The code fills the entry's first 2 bytes, little-endian, and the label follows it at at
        // + 2.
        qToLittleEndian<qint16>(table[std::size_t(c)].code, bytes.data() + at);
        QByteArray label = AnsiCodePage::encode(table[std::size_t(c)].label).left(qualifLabelSize);
        // A label that encodes to nothing becomes 30 bytes 0xff, and a shorter one is padded with
        // blanks. The label therefore always has qualifLabelSize bytes, so the replace below never
        // changes the buffer's size.
        label.append(qualifLabelSize - label.size(), label.isEmpty() ? '\xff' : ' ');
        bytes.replace(at + 2, qualifLabelSize, label);
    }
    bytes.truncate(length);
    return bytes;
}

QByteArray echBytes(const std::vector<MinuteSample>& minutes, quint64 noiseSeed)
{
    // Records round up: 61 minutes make 3 records (90 samples), and samples 61 to 89 keep zero
    // readings.
    const qsizetype records = (qsizetype(minutes.size()) + samplesPerRecord - 1) / samplesPerRecord;
    QByteArray bytes(records * echRecordSize, '\0');
    Rng noise(noiseSeed);
    // Noise is drawn sample after sample in order, padded samples included.
    for (qsizetype s = 0; s < records * samplesPerRecord; ++s) {
        char* sample = bytes.data() + s * sampleSize;
        if (s < qsizetype(minutes.size()))
            std::copy(minutes[std::size_t(s)].begin(), minutes[std::size_t(s)].end(), sample);
        // Bytes 0 to 31 of a sample hold the line readings, and bytes 32 to 63 take the low byte
        // of one draw each.
        for (qsizetype k = sampleLines; k < sampleSize; ++k)
            sample[k] = char(noise.next() & 0xff);
    }
    return bytes;
}

QByteArray ifconfigBytes(const QString& address)
{
    return address.toLatin1() + '\n';
}

QList<QString> lgnColumns()
{
    return {QStringLiteral("Date"),    QStringLiteral("Heure"), QStringLiteral("Line"),
            QStringLiteral("Application"), QStringLiteral("Heading"), QStringLiteral("Time"),
            QStringLiteral("CLI"),     QStringLiteral("DDI"),   QStringLiteral("IUU")};
}

QList<QString> lgnFields(const CallRecord& call)
{
    return {call.date.toString(QStringLiteral("dd/MM/yyyy")),
            call.time.toString(QStringLiteral("HH:mm:ss")),
            QString::number(call.line),
            QString::number(call.application),
            call.heading,
            QString::number(call.seconds),
            call.cli,
            call.ddi,
            call.iuu};
}

namespace {

// CR and LF become blanks before the quoting test, so a line end in a text never splits a record.
// Only a text that holds the delimiter or a quote is quoted; for example a;"b becomes "a;""b".
QString fieldText(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (!text.contains(QLatin1Char(lgnDelimiter)) && !text.contains(QLatin1Char('"')))
        return text;
    text.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QByteArray lineBytes(const QList<QString>& fields)
{
    QStringList texts;
    for (const QString& f : fields)
        texts.append(fieldText(f));
    // The join and the CR LF ending are done on text, and only the finished line is converted to
    // the ANSI code page.
    return AnsiCodePage::encode(texts.join(QLatin1Char(lgnDelimiter))) + "\r\n";
}

} // namespace

// The header line always comes first, so an empty rows list gives the header alone.
QByteArray lgnBytesFromFields(const QList<QList<QString>>& rows)
{
    QByteArray bytes = lineBytes(lgnColumns());
    for (const QList<QString>& row : rows)
        bytes += lineBytes(row);
    return bytes;
}

// Goes through lgnFields, so it gives the same bytes as lgnBytesFromFields over the records' field
// texts.
QByteArray lgnBytes(const QList<CallRecord>& calls)
{
    QList<QList<QString>> rows;
    rows.reserve(calls.size());
    for (const CallRecord& call : calls)
        rows.append(lgnFields(call));
    return lgnBytesFromFields(rows);
}

QByteArray gzipBytes(const QByteArray& bytes)
{
    // z is zeroed so that zlib uses its default allocators.
    z_stream z{};
    // 15 window bits + 16: a gzip header with no name and time 0.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound gives an upper bound on the output for this input, so a single deflate call
    // with Z_FINISH has room to end the stream. The output is then cut to total_out.
    QByteArray out(qsizetype(deflateBound(&z, uLong(bytes.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int result = deflate(&z, Z_FINISH);
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    // Any result short of Z_STREAM_END gives an empty array, as a failed init does. deflateEnd
    // runs whether deflate succeeded or not.
    return result == Z_STREAM_END ? out : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes, const QDateTime& stamp)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    {
        // QSaveFile writes to a temporary file, and commit replaces the target with it, so a
        // failed write leaves any earlier file as it was. The braces close the file before its
        // times are set.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            return false;
    }
    if (!stamp.isValid())
        return true;
    // The times are set through a second open in ReadWrite mode, because setFileTime works on an
    // open file. The write time and the access time get the same stamp. A false result here means
    // the content is written but its times may not be.
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(stamp, QFileDevice::FileModificationTime)
        && file.setFileTime(stamp, QFileDevice::FileAccessTime);
}

} // namespace DayWriters
