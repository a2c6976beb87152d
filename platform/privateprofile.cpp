#include "privateprofile.h"

#include "ansicodepage.h"
#include "windowspath.h"

#include <QFile>
#include <QList>
#include <QSaveFile>
#include <QStringList>

namespace {

struct Line {
    QByteArray raw; // the line's bytes without its line end
    QString text;   // the same, decoded
    QByteArray end; // the line end as the file has it: LF, CR LF, CRs alone, or nothing on a last line
};

struct IniFile {
    QList<Line> lines;
    QByteArray lineEnd = "\r\n"; // for new lines: the form of the file's first line end
};

bool endsLine(const Line& line)
{
    return line.end.endsWith('\n');
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s.at(b)))
        ++b;
    while (e > b && isBlank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

// Splits the file at each LF. The CRs in front of an LF, or at the very end
// of the file, belong to the line end, so that every line is written back
// with the bytes it had.
IniFile load(const QString& fileName)
{
    IniFile ini;
    QFile f(WindowsPath::toNative(fileName));
    if (!f.open(QIODevice::ReadOnly))
        return ini;
    const QByteArray data = f.readAll();
    qsizetype at = 0;
    while (at < data.size()) {
        const qsizetype lf = data.indexOf('\n', at);
        const qsizetype next = lf < 0 ? data.size() : lf + 1;
        qsizetype contentEnd = lf < 0 ? data.size() : lf;
        while (contentEnd > at && data.at(contentEnd - 1) == '\r')
            --contentEnd;
        const QByteArray raw = data.sliced(at, contentEnd - at);
        ini.lines.append({raw, AnsiCodePage::decode(raw), data.sliced(contentEnd, next - contentEnd)});
        at = next;
    }
    if (!ini.lines.isEmpty() && endsLine(ini.lines.first()))
        ini.lineEnd = ini.lines.first().end.endsWith("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    return ini;
}

// The section name when the line is a section header.
std::optional<QString> sectionOf(const QString& line)
{
    const QString t = trimBlanks(line);
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        close = t.size();
    return trimBlanks(t.mid(1, close - 1));
}

// Key and value of an entry line; nothing for comments and blank lines.
std::optional<std::pair<QString, QString>> entryOf(const QString& line)
{
    const QString t = trimBlanks(line);
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::make_pair(t, QString());
    QString value = trimBlanks(t.mid(eq + 1));
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
        && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return std::make_pair(trimBlanks(t.left(eq)), value);
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the first header of section, -1 when absent; *end gets the index
// of the line after the section.
qsizetype findSection(const IniFile& ini, const QString& section, qsizetype* end)
{
    for (qsizetype i = 0; i < ini.lines.size(); ++i) {
        const auto name = sectionOf(ini.lines[i].text);
        if (!name || !sameName(*name, section))
            continue;
        qsizetype j = i + 1;
        while (j < ini.lines.size() && !sectionOf(ini.lines[j].text))
            ++j;
        *end = j;
        return i;
    }
    return -1;
}

qsizetype findKey(const IniFile& ini, qsizetype begin, qsizetype end, const QString& key)
{
    for (qsizetype i = begin; i < end; ++i) {
        const auto entry = entryOf(ini.lines[i].text);
        if (entry && sameName(entry->first, key))
            return i;
    }
    return -1;
}

Line makeLine(const QString& text, const QByteArray& end)
{
    return {AnsiCodePage::encode(text), text, end};
}

// Inserts new lines at index at, each with the file's line end. Behind a last
// line that has no line end of its own, that line keeps its bytes (the bare
// CRs it may end in too) and is ended with the file's line end, and the last
// new line has none, as the file had none.
void insertLines(IniFile& ini, qsizetype at, const QStringList& texts)
{
    QList<Line> added;
    for (const QString& text : texts)
        added.append(makeLine(text, ini.lineEnd));
    if (at == ini.lines.size() && at > 0 && !endsLine(ini.lines.last()) && !added.isEmpty()) {
        ini.lines.last().end += ini.lineEnd;
        added.last().end.clear();
    }
    for (qsizetype i = 0; i < added.size(); ++i)
        ini.lines.insert(at + i, added[i]);
}

bool holdsLineBreak(const std::optional<QString>& text)
{
    return text && (text->contains(QLatin1Char('\r')) || text->contains(QLatin1Char('\n')));
}

} // namespace

int GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                            QString& returned, int size, const QString& fileName)
{
    returned.clear();
    if (size <= 0)
        return 0;
    QString value;
    const IniFile ini = load(fileName);
    qsizetype end = 0;
    const qsizetype header = findSection(ini, section, &end);
    const qsizetype at = header < 0 ? -1 : findKey(ini, header + 1, end, key);
    if (at >= 0) {
        value = entryOf(ini.lines[at].text)->second;
    } else {
        value = defaultValue;
        while (!value.isEmpty() && value.back() == QLatin1Char(' '))
            value.chop(1);
    }
    returned = value.left(size - 1);
    return static_cast<int>(returned.size());
}

int GetPrivateProfileInt(const QString& section, const QString& key, int defaultValue,
                         const QString& fileName)
{
    QString value;
    if (GetPrivateProfileString(section, key, QString(), value, 256, fileName) == 0)
        return defaultValue;
    qsizetype n = 0;
    if (n < value.size() && (value[n] == QLatin1Char('-') || value[n] == QLatin1Char('+')))
        ++n;
    while (n < value.size() && value[n].isDigit())
        ++n;
    bool ok = false;
    const int result = value.left(n).toInt(&ok);
    return ok ? result : defaultValue;
}

bool WritePrivateProfileString(const QString& section, const std::optional<QString>& key,
                               const std::optional<QString>& value, const QString& fileName)
{
    // A line break would end the line early and add lines of its own.
    if (holdsLineBreak(section) || holdsLineBreak(key) || holdsLineBreak(value))
        return false;
    IniFile ini = load(fileName);
    qsizetype end = 0;
    const qsizetype header = findSection(ini, section, &end);

    if (!key) {
        if (header < 0)
            return true;
        ini.lines.remove(header, end - header);
    } else if (header < 0) {
        if (!value)
            return true;
        insertLines(ini, ini.lines.size(),
                    {QLatin1Char('[') + section + QLatin1Char(']'), *key + QLatin1Char('=') + *value});
    } else {
        const qsizetype at = findKey(ini, header + 1, end, *key);
        if (!value) {
            if (at < 0)
                return true;
            ini.lines.remove(at);
        } else if (at >= 0) {
            ini.lines[at] = makeLine(entryOf(ini.lines[at].text)->first + QLatin1Char('=') + *value, ini.lines[at].end);
        } else {
            // After the section's last non-blank line.
            qsizetype insertAt = end;
            while (insertAt > header + 1 && trimBlanks(ini.lines[insertAt - 1].text).isEmpty())
                --insertAt;
            insertLines(ini, insertAt, {*key + QLatin1Char('=') + *value});
        }
    }

    QByteArray out;
    for (const Line& line : ini.lines)
        out += line.raw + line.end;
    QSaveFile f(WindowsPath::toNative(fileName));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(out);
    return f.commit();
}
