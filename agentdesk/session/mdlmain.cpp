/*
 * The shared text and number rules: list and numeric tests built on one conversion, the state-code
 * lookup, the date and time texts of the journal, key filters for entry boxes, the hour-entry
 * normalisation behind verifHeure, the twips mouse-over test and two file helpers. Only
 * supprimeFichier touches the file system; number conversion also depends on the system locale.
 */
#include "mdlmain.h"

#include "support/mdlgetrep.h"
#include "support/mdllangues.h"
#include "support/timetexts.h"

#include "platform/ansicodepage.h"
#include "platform/privateprofile.h"
#include "platform/shellfolders.h"
#include "platform/twips.h"
#include "platform/windowspath.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>


namespace {

// The platform's locale-aware conversion to a 32-bit whole number: blanks
// around the text and a sign allowed, a fractional part rounded half to even.
bool toLong(const QString& text, long* value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // The system locale is tried first, so "1,5" parses where the comma is the decimal sign; the C
    // locale then still takes "1.5".
    double v = QLocale::system().toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return false;
    const auto rounded = Twips::roundToInt32(v);
    // An empty rounding result fails the whole conversion.
    if (!rounded)
        return false;
    *value = *rounded;
    return true;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

// ---------------------------------------------------------------------------

bool estDansListe(const QString& list, long n)
{
    if (list.isEmpty())
        return false;
    const QStringList elements = list.split(QLatin1Char(','));
    for (const QString& element : elements) {
        long value = 0;
        // An element that does not convert ends the search with false, even before a later match:
        // "3,x,5" with n 5 gives false, while "3, 5" gives true because blanks are trimmed.
        if (!toLong(element, &value))
            return false;
        if (value == n)
            return true;
    }
    return false;
}

bool estNumerique(const QString& text)
{
    long value = 0;
    // The comma is refused first, since the system locale could read it as a decimal or group
    // separator.
    return !text.contains(QLatin1Char(',')) && toLong(text, &value);
}

// ---------------------------------------------------------------------------

int indexEtat(const QString& state)
{
    static const struct {
        const char* code;
        int index;
    } table[] = {
        {"0", 1}, {"3", 2}, {"2", 3}, {"1", 4}, {"12", 5}, {"9", 6}, {"5", 7},
        {"6", 8}, {"7", 9}, {"8", 10}, {"10", 11}, {"11", 12}, {"4", 13}, {"13", 14},
    };
    // A code that is not in the table gives 1, as "0" does; "3" gives 2.
    for (const auto& entry : table)
        if (state == QLatin1String(entry.code))
            return entry.index;
    return 1;
}

QString dateSQL(const QDate& date)
{
    // The month comes before the day, whatever the locale.
    return QLatin1Char('#') + date.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('#');
}

QString normaliseHeure(const QString& timeText)
{
    const QString zero = QStringLiteral("00:00:00");
    // The trailing "|" closes the last digit group inside the loop and anchors the AM/PM test at
    // the end: "10:15 PM" gives 10, 15, 00, then 22, so "22:15:00".
    const QString text = timeText.trimmed() + QLatin1Char('|');
    QString parts[3] = {QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00")};
    int next = 0;
    QString group;
    for (const QChar c : text) {
        if (isDigit(c)) {
            group.append(c);
            continue;
        }
        // Separators, even a run of several, only close a group; a text with no digit gives
        // "00:00:00".
        if (group.isEmpty())
            continue;
        if (next == 3)
            return zero; // a fourth group
        // A part beyond a 16-bit whole number (32767) is an error, so that
        // the 12 added below always fits.
        bool ok = false;
        const short value = group.toShort(&ok);
        if (!ok)
            return zero;
        parts[next++] = twoDigits(value);
        group.clear();
    }
    // Noon and midnight on a 12-hour clock: 12 AM is 00, 12 PM stays 12. A
    // 12 without a designator is a 24-hour noon and stays as it is.
    const bool pm = text.endsWith(QLatin1String("PM|"));
    const bool am = text.endsWith(QLatin1String("AM|"));
    // "12:30 AM" gives "00:30:00"; "12:30 PM" goes to 00, then to 12 again.
    if (parts[0] == QLatin1String("12") && (am || pm))
        parts[0] = QStringLiteral("00");
    if (pm)
        parts[0] = QString::number(parts[0].toLongLong() + 12);
    return parts[0] + QLatin1Char(':') + parts[1] + QLatin1Char(':') + parts[2];
}

bool filtreTouche(int keyCode, const QString& extra)
{
    if (keyCode == 13 || keyCode == 8 || (keyCode >= 48 && keyCode <= 57))
        return true;
    // extra widens the set for each box: with extra ":" the text "12:30" passes texteAutorise.
    for (const QChar c : extra)
        if (c.unicode() == keyCode)
            return true;
    return false;
}

bool texteAutorise(const QString& text, const QString& extra)
{
    // An empty text passes, since no character is refused.
    for (const QChar c : text)
        if (!filtreTouche(c.unicode(), extra))
            return false;
    return true;
}

QString normaliseSaisieHeure(const QString& text, UneMinute uneMinute)
{
    QString replaced = text;
    // "h" and "-" count as the colon, so "9h5" and "9-5" both read as "9:5".
    replaced.replace(QLatin1Char('h'), QLatin1Char(':'));
    replaced.replace(QLatin1Char('-'), QLatin1Char(':'));

    QString kept;
    qsizetype colonAt = 0; // 1-based position of the first ":" in replaced, 0 = none
    // Only digits and the first colon are kept, so "9:3:0" keeps "9:30" and gives "09:30".
    for (qsizetype i = 0; i < replaced.size(); ++i) {
        const QChar c = replaced.at(i);
        if (isDigit(c)) {
            kept.append(c);
        } else if (c == QLatin1Char(':') && colonAt == 0) {
            kept.append(c);
            colonAt = i + 1;
        }
    }
    // No digit at all, a leading colon, or more than four digits without a colon is refused: ":30"
    // and "12345" give "".
    if (kept.isEmpty() || colonAt == 1 || (colonAt == 0 && kept.size() > 4))
        return QString();
    if (colonAt == 0)
        kept = kept.size() <= 2 ? kept + QStringLiteral(":00") : kept.left(2) + QLatin1Char(':') + kept.mid(2);

    const qsizetype colon = kept.indexOf(QLatin1Char(':'));
    QString hours = kept.left(colon);
    QString minutes = kept.mid(colon + 1);
    // One minute digit is read as tens first, so that the range check sees
    // the minutes that are shown.
    if (minutes.size() == 1) {
        if (uneMinute == UneMinute::Dizaines)
            minutes.append(QLatin1Char('0')); // 5 is read as 50, as on a clock face
        else
            minutes.prepend(QLatin1Char('0')); // 5 is read as 05
    }
    bool hoursOk = false;
    bool minutesOk = false;
    const int h = hours.toInt(&hoursOk);
    const int m = minutes.toInt(&minutesOk);
    // Empty minutes, as in "9:", fail toInt and refuse the entry.
    if (!hoursOk || !minutesOk || h > 23 || m > 59)
        return QString();
    if (hours.size() == 1)
        hours.prepend(QLatin1Char('0'));
    return hours + QLatin1Char(':') + minutes;
}

bool sourisSurObjet(const QPoint& cursorPixels, const QRect& controlTwips, const QPoint& windowTwips)
{
    // The cursor is scaled to twips to meet the twip rectangle, with 64-bit sums; a cursor on an
    // edge counts as inside.
    const qint64 x = qint64(cursorPixels.x()) * Twips::perPixel;
    const qint64 y = qint64(cursorPixels.y()) * Twips::perPixel;
    const qint64 left = qint64(windowTwips.x()) + controlTwips.x();
    const qint64 top = qint64(windowTwips.y()) + controlTwips.y();
    return left <= x && x <= left + controlTwips.width() && top <= y && y <= top + controlTwips.height();
}

// ---------------------------------------------------------------------------

bool supprimeFichier(const QString& path)
{
    // The path is first put in the platform's native form; the result is false when the file could
    // not be removed.
    return QFile::remove(WindowsPath::toNative(path));
}

QString supprimeZeros(const QString& text)
{
    qsizetype i = 0;
    // Only leading zeros go: "0070" gives "70", and "000" gives "".
    while (i < text.size() && text.at(i) == QLatin1Char('0'))
        ++i;
    return text.mid(i);
}
