#pragma once
// Writers of the other files the statistics programs read, beside the day
// statistics and qualification files of statwriter.h: the installation's
// general-parameters file "param_ge.sys", the line sample file ".ech", the
// server identity file "ifconfig.txt" and the calls day file ".lgn" with the
// "schema.ini" that describes it. docs/statfiles.md gives every layout.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <array>
#include <vector>

namespace DayWriters {

// ---- "param_ge.sys" --------------------------------------------------------

inline constexpr qsizetype qualifTableOffset = 5632;
inline constexpr qsizetype qualifEntrySize = 32;
inline constexpr qsizetype qualifLabelSize = 30;
inline constexpr int qualifEntries = 10;
inline constexpr qsizetype qualifTableEnd = qualifTableOffset + qualifEntrySize * qualifEntries; // 5952

// One entry of the qualification-code table: code −1 is an entry without a
// code. The label is written in the ANSI code page, cut to 30 bytes and
// filled with blanks; an empty label is 30 bytes 255 (no label).
struct QualifCode {
    qint16 code = -1;
    QString label;
};
using QualifTable = std::array<QualifCode, qualifEntries>;

// A "param_ge.sys" of exactly length bytes: zeros everywhere but the table,
// entry c at 5632 + 32 × (c − 1); a length below 5952 cuts the table there.
QByteArray paramBytes(const QualifTable& table, qsizetype length);

// ---- ".ech" ----------------------------------------------------------------

inline constexpr int sampleLines = 32;
inline constexpr qsizetype sampleSize = 64;
inline constexpr int samplesPerRecord = 30;
inline constexpr qsizetype echRecordSize = sampleSize * samplesPerRecord; // 1920

// The busy readings (0 to 6 of the minute's six 10-second readings) of the
// 32 lines in one minute; index k is line k + 1.
using MinuteSample = std::array<quint8, sampleLines>;

// Whole records for the minutes given (minute i goes to record i / 30,
// sample i % 30; a last record that the minutes do not fill gets zeros for
// its lines), the 32 unused bytes of each sample filled with noise drawn
// from noiseSeed.
QByteArray echBytes(const std::vector<MinuteSample>& minutes, quint64 noiseSeed);

// ---- "ifconfig.txt" --------------------------------------------------------

// The server identity file: the address (such as "00:1A:2B:3C:4D:5E") on
// its first line, ended by a line feed, as the server writes it.
QByteArray ifconfigBytes(const QString& address);

// ---- ".lgn" and "schema.ini" -----------------------------------------------

// One call of the calls day file.
struct CallRecord {
    QDate date;
    QTime time;           // time of day, whole seconds
    int line = 0;         // 1 to 32
    int application = 0;
    QString heading;      // application name; "$" and a key names a language text
    qint32 seconds = 0;   // duration; 0 a lost call
    QString cli;          // calling number
    QString ddi;          // called number
    QString iuu;

    bool operator==(const CallRecord&) const = default;
};

// The delimiter and the column names, in file order.
inline constexpr char lgnDelimiter = ';';
QList<QString> lgnColumns();

// The text of one record's nine fields as the file holds them (no line end).
QList<QString> lgnFields(const CallRecord& call);

// A whole calls day file: the header line and one line a record, fields
// joined by ';', in the ANSI code page, each line ended by CR LF. A text
// field that holds ';' or '"' is written between '"' with each '"' doubled;
// CR and LF in a text become blanks.
QByteArray lgnBytes(const QList<CallRecord>& calls);
// The same from fields already written as text, for rows that no
// CallRecord can give (malformed rows of the test fixtures).
QByteArray lgnBytesFromFields(const QList<QList<QString>>& rows);

// ---- writing ---------------------------------------------------------------

// The bytes as a gzip stream (no name, time 0), the same bytes every run.
QByteArray gzipBytes(const QByteArray& bytes);

// Writes the file whole (folders made on the way) and, when stamp is valid,
// sets its last-write time to it. False when anything fails.
bool writeFile(const QString& path, const QByteArray& bytes, const QDateTime& stamp = QDateTime());

} // namespace DayWriters
