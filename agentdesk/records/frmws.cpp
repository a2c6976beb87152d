/*
 * Talks to the switch's web services over HTTP POST with XML bodies filled from template files in
 * the program folder. initWS asks the locator for the service URLs and builds the session id;
 * getDialing and getListeNoms post to those URLs with that id, so initWS must succeed first. Each
 * answer is cut at '<' into tag and value pairs with the namespace prefix dropped, and its result
 * code sets m_numLastErr: 1 success, 5 bad parameter, 6 no answer, 0 malformed, 4 missing
 * services, 9 no directories. m_occupe turns away a call made while another runs, and the HTTP
 * object and the window are created on first use.
 */
#include "frmws.h"
#include "agentdesk/common/programfiles.h"

#include "frmwswindow.h"
#include "objwininet.h"

#include "agentdesk/session/mdlmain.h"

#include "platform/ansicodepage.h"
#include "platform/shellfolders.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

// The paging's own bounds, [WEB_SERVICES] of "tav.ini": a search that the
// switch never finishes ends as a "FINISH" would.
int pagingBound(const ProgramFiles& files, const char* key, int defaultValue)
{
    // A missing, non-numeric, zero or negative value gives the default: " 25 " gives 25, "0" gives
    // defaultValue.
    bool ok = false;
    const int value = files.litIni(QLatin1String(key), QString(), QStringLiteral("WEB_SERVICES")).trimmed().toInt(&ok);
    return ok && value > 0 ? value : defaultValue;
}

// The search's texts: "name|number|n" for each number of each entry, n the
// number's kind; one empty text when there is none.
QStringList textsOf(const QList<WSDirEntry>& entries)
{
    QStringList texts;
    for (const WSDirEntry& e : entries) {
        // Surname then given name, trimmed so a missing half leaves no stray space: surname "X",
        // no given name and only number2 "123" give "X|123|2".
        const QString name = (e.surname + QLatin1Char(' ') + e.givenName).trimmed();
        const QString* numbers[] = {&e.number1, &e.number2, &e.number3};
        for (int n = 0; n < 3; ++n)
            if (!numbers[n]->isEmpty())
                texts << name + QLatin1Char('|') + *numbers[n] + QLatin1Char('|') + QString::number(n + 1);
    }
    // Never empty: one empty text stands for no result, the same as getListeNoms' default.
    if (texts.isEmpty())
        texts << QString();
    return texts;
}

} // namespace

frmWS::frmWS(const ProgramFiles& files)
    : m_files(files)
{
}

frmWS::~frmWS() = default;

objWinInet& frmWS::http()
{
    // Created on the first request and kept for the object's life.
    if (!m_http)
        m_http = std::make_unique<objWinInet>(m_files);
    return *m_http;
}

void frmWS::show()
{
    // One window, created once and reused; raise brings it to the front on every call.
    if (!m_window)
        m_window = std::make_unique<frmWSWindow>(*this);
    m_window->show();
    m_window->raise();
}

// ---------------------------------------------------------------------------
// Templates

QString frmWS::readTextFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty text, and loadTemplate then yields an empty
    // body.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return AnsiCodePage::decode(f.readAll());
}

QString frmWS::escapeXml(const QString& text)
{
    QString out = text;
    // '&' goes first so the entities added after it are not escaped twice: "<" becomes "&lt;", not
    // "&amp;lt;".
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    out.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    return out;
}

QString frmWS::loadTemplate(const QString& fileName, const QStringList& values, bool escapeLast)
{
    const QString text = readTextFile(ShellFolders::programFolder() + QLatin1Char('/') + fileName);
    QStringList filled;
    // With escapeLast false the last value goes in unescaped; getListeNoms passes its ready-made
    // directories XML that way.
    for (qsizetype i = 0; i < values.size(); ++i)
        filled << (escapeLast || i + 1 < values.size() ? escapeXml(values.at(i)) : values.at(i));
    // One scan: what a value brings in is never taken for a placeholder.
    QString out;
    out.reserve(text.size());
    // "$$n" is replaced only when n is 1 to 3 and a value exists for it: with two values, "$$3"
    // stays as written.
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i) == QLatin1Char('$') && i + 2 < text.size() && text.at(i + 1) == QLatin1Char('$')) {
            const int n = text.at(i + 2).digitValue();
            if (n >= 1 && n <= 3 && n <= filled.size()) {
                out += filled.at(n - 1);
                i += 3;
                continue;
            }
        }
        out += text.at(i);
        ++i;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Answers

bool frmWS::splitAnswer(const QString& answer, QList<WSTagValue>& items, int& numLastErr)
{
    // Closing tags and empty pieces are skipped, so each item is one opening tag and the text
    // after it.
    const QStringList pieces = answer.split(QLatin1Char('<'));
    for (qsizetype k = 0; k < pieces.size(); ++k) {
        const QString& piece = pieces.at(k);
        if (piece.isEmpty() || piece.startsWith(QLatin1Char('/')))
            continue;
        // White space before the first tag (an answer that begins with a
        // line break) is no piece of the answer.
        if (k == 0 && piece.trimmed().isEmpty())
            continue;
        const qsizetype pos = piece.indexOf(QLatin1Char('>'));
        // A piece with no '>' makes the answer malformed; postAndParse then throws and the caller
        // sets 0.
        if (pos < 0)
            return false;
        // The tag is lowercased and the value kept raw. A "prefix:name" tag keeps just the name:
        // "<ns:ResultCode>SUCCESS" gives tag "resultcode", value "SUCCESS" and sets 1. Other codes
        // leave m_numLastErr unchanged.
        const QString tagText = piece.left(pos).toLower();
        WSTagValue item{tagText, piece.mid(pos + 1)};
        const QStringList parts = tagText.split(QLatin1Char(':'));
        if (parts.size() == 2) {
            item.tag = parts.at(1);
            if (item.tag == QLatin1String("resultcode")) {
                const QString code = item.value.toUpper();
                if (code == QLatin1String("SUCCESS"))
                    numLastErr = 1;
                else if (code == QLatin1String("ERROR_BAD_PARAMETER_VALUE"))
                    numLastErr = 5;
            }
        }
        items.append(item);
    }
    return true;
}

QList<WSTagValue> frmWS::postAndParse(const QString& body, const QString& url)
{
    const QString answer = http().sendPostURL(url, body);
    // No answer: error 6 and one empty item, so every tag lookup finds nothing.
    if (answer.isEmpty()) {
        m_numLastErr = 6;
        return {WSTagValue{}};
    }
    QList<WSTagValue> items;
    if (!splitAnswer(answer, items, m_numLastErr))
        throw Failure{};
    return items;
}

QString frmWS::getTagValue(const QList<WSTagValue>& items, const QString& name)
{
    // Case-insensitive, since the tags are stored lowercased; the first match wins, and no match
    // gives an empty text.
    const QString wanted = name.toLower();
    for (const WSTagValue& item : items)
        if (item.tag == wanted)
            return item.value;
    return QString();
}

QString frmWS::replaceHost(const QString& url, const QString& address)
{
    const qsizetype p = url.indexOf(QLatin1String("//"));
    if (p < 0)
        return url;
    const QString head = url.left(p + 2);
    const QString rest = url.mid(p + 2);
    qsizetype a = rest.indexOf(QLatin1Char(':'));
    if (a < 0)
        a = rest.indexOf(QLatin1Char('/'));
    if (a < 0)
        return url;
    return head + address + rest.mid(a);
}

QString frmWS::decodeEntities(const QString& text)
{
    // "&#33;" to "&#255;" in rising order, each over the text the ones before
    // it left (so "&#38;#233;" gives "&" and then "é"). Only the numbers that
    // occur are visited: the next one is the smallest reference in the text
    // not below the last one replaced.
    QString out = text;
    int from = 33;
    for (;;) {
        int next = 256;
        for (qsizetype at = out.indexOf(QLatin1String("&#")); at >= 0; at = out.indexOf(QLatin1String("&#"), at + 2)) {
            qsizetype end = at + 2;
            // A reference counts only with one to three ASCII digits, no leading zero and a
            // closing ';': "&#0233;" and "&#1234;" stay as they are, and numbers below 33 are
            // never replaced.
            while (end < out.size() && end - at - 2 < 4 && out.at(end).isDigit() && out.at(end).unicode() < 128)
                ++end;
            const qsizetype digits = end - at - 2;
            if (digits == 0 || digits > 3 || end >= out.size() || out.at(end) != QLatin1Char(';')
                || out.at(at + 2) == QLatin1Char('0'))
                continue;
            const int n = QStringView(out).sliced(at + 2, digits).toInt();
            if (n >= from && n < next)
                next = n;
        }
        if (next > 255)
            break;
        // Every occurrence of that number at once, as the single byte decoded with the ANSI code
        // page.
        out.replace(QStringLiteral("&#%1;").arg(next), AnsiCodePage::decode(QByteArray(1, static_cast<char>(next))));
        // Numbers rise, so each is handled once; the loop ends when no reference from this number
        // up to 255 is left.
        from = next + 1;
    }
    // Only these two named entities are decoded, and only after the numeric ones.
    out.replace(QLatin1String("&lt;"), QLatin1String("<"));
    out.replace(QLatin1String("&gt;"), QLatin1String(">"));
    return out;
}

QString frmWS::cleanNumber(const QString& text)
{
    QString out = decodeEntities(text);
    // Angle brackets become parentheses and quotes go: "123<desk>" gives "123 (desk)".
    out.replace(QLatin1Char('>'), QLatin1Char(')'));
    out.replace(QLatin1Char('<'), QLatin1String(" ("));
    out.remove(QLatin1Char('"'));
    return out;
}

// ---------------------------------------------------------------------------
// The methods

bool frmWS::initWS(const QString& addrServeur, const QString& NumPoste, const QString& /*Password*/)
{
    if (m_occupe)
        return false;
    // The busy flag goes back to false on every return and on a Failure.
    const QScopedValueRollback occupe(m_occupe, true);
    try {
        m_numLastErr = 1;
        const QString body = loadTemplate(kLocatorTemplate, {NumPoste});
        if (m_numLastErr != 1)
            return false;
        const QList<WSTagValue> items = postAndParse(body, QStringLiteral("http://") + addrServeur + kLocatorPath);
        if (m_numLastErr == 1) {
            // A servicename marks which services the next privateurl belongs to; the marks are
            // cleared after each URL, so a URL serves only the names seen since the previous one.
            bool framework = false, directory = false, numbering = false;
            for (const WSTagValue& item : items) {
                if (item.tag == QLatin1String("servicename")) {
                    if (item.value == QLatin1String("IcsApiFramework"))
                        framework = true;
                    else if (item.value == QLatin1String("IcsUda"))
                        directory = true;
                    else if (item.value == QLatin1String("IcsNumbering"))
                        numbering = true;
                } else if (item.tag == QLatin1String("privateurl")) {
                    const QString url = replaceHost(item.value, addrServeur);
                    if (framework)
                        m_urlApiFramework = url;
                    if (directory)
                        m_urlUda = url;
                    if (numbering)
                        m_urlNumbering = url;
                    framework = directory = numbering = false;
                }
            }
        }
        // Success needs the directory and framework URLs; the session id is the prefix followed by
        // the station number.
        if (!m_urlUda.isEmpty() && !m_urlApiFramework.isEmpty() && m_numLastErr == 1) {
            m_IDSessionWS = kSessionPrefix + NumPoste;
            return true;
        }
        // Any failure here becomes 4, even a 5 or 6 set by the answer.
        m_numLastErr = 4;
        return false;
    } catch (const Failure&) {
        m_numLastErr = 0;
        return false;
    }
}

QString frmWS::getDialing(const QString& strTel)
{
    if (m_occupe)
        return QString();
    const QScopedValueRollback occupe(m_occupe, true);
    try {
        m_numLastErr = 1;
        // The session id and the number asked for fill the dialing template.
        const QString body = loadTemplate(kDialingTemplate, {m_IDSessionWS, strTel});
        if (m_numLastErr != 1)
            return QString();
        // The dialable number, whatever the answer's result code.
        return getTagValue(postAndParse(body, m_urlNumbering), QStringLiteral("dialablePhoneNumber"));
    } catch (const Failure&) {
        m_numLastErr = 0;
        return QString();
    }
}

QStringList frmWS::getListeNoms(const QString& strName)
{
    // One empty text, returned as it is on every failure.
    QStringList result{QString()};
    if (m_occupe)
        return result;
    const QScopedValueRollback occupe(m_occupe, true);
    QList<WSDirEntry> entries;
    try {
        m_numLastErr = 1;
        QString body = loadTemplate(kDirectoriesTemplate, {m_IDSessionWS});
        if (m_numLastErr != 1)
            return result;
        // Each directory id is wrapped in its own element and passed unescaped as the search's
        // last value.
        QString directories;
        for (const WSTagValue& item : postAndParse(body, m_urlUda))
            if (item.tag == QLatin1String("id"))
                directories += QStringLiteral("<udas:directories>") + item.value + QStringLiteral("</udas:directories>");
        if (directories.isEmpty()) {
            m_numLastErr = 9;
            return result;
        }
        body = loadTemplate(kSearchTemplate, {m_IDSessionWS, strName, directories}, false);
        if (m_numLastErr != 1)
            return result;
        // Starts the search; only the answer's result code is used.
        postAndParse(body, m_urlUda);
        if (m_numLastErr != 1)
            return result;

        // The pages, up to the switch's "FINISH" or the installation's bounds.
        const int maxPages = pagingBound(m_files, "WS_max_pages", 1000);
        // The deadline counts from here: the default 60 seconds gives 60000 ms for all the pages.
        const QDeadlineTimer deadline(static_cast<qint64>(pagingBound(m_files, "WS_search_seconds", 60)) * 1000);
        enum Mark { SN, GIVENNAME, TELEPHONENUMBER, ATTRIBUTE2, ATTRIBUTE3, kMarks };
        static const QString kAttributes[kMarks] = {QStringLiteral("SN"), QStringLiteral("GIVENNAME"),
                                                    QStringLiteral("TELEPHONENUMBER"), QStringLiteral("ATTRIBUTE2"),
                                                    QStringLiteral("ATTRIBUTE3")};
        // The marks say which attributes the next "values" fills; they are cleared at each new
        // entry and after each "values".
        bool marks[kMarks] = {};
        QString status;
        int pages = 0;
        // Pages are asked for until "FINISH", an error, maxPages posts or the deadline; the status
        // is the last page's.
        do {
            body = loadTemplate(kNextResultsTemplate, {m_IDSessionWS});
            if (m_numLastErr == 1) {
                const QList<WSTagValue> items = postAndParse(body, m_urlUda);
                ++pages;
                if (m_numLastErr == 1) {
                    for (const WSTagValue& item : items) {
                        if (item.tag == QLatin1String("status")) {
                            status = item.value;
                        } else if (item.tag == QLatin1String("results")) {
                            // Each "results" opens a new entry that the following values fill.
                            entries.append(WSDirEntry{});
                            std::fill(std::begin(marks), std::end(marks), false);
                        } else if (item.tag == QLatin1String("attribute")) {
                            for (int m = 0; m < kMarks; ++m)
                                if (item.value == kAttributes[m])
                                    marks[m] = true;
                        } else if (item.tag == QLatin1String("values")) {
                            // Values with no attribute marked are skipped; a marked value before
                            // any entry makes the answer malformed.
                            if (std::any_of(std::begin(marks), std::end(marks), [](bool b) { return b; })) {
                                if (entries.isEmpty())
                                    throw Failure{}; // a value before any entry
                                WSDirEntry& e = entries.last();
                                if (marks[SN])
                                    e.surname = decodeEntities(item.value);
                                if (marks[GIVENNAME])
                                    e.givenName = decodeEntities(item.value);
                                if (marks[TELEPHONENUMBER])
                                    e.number1 = cleanNumber(item.value);
                                if (marks[ATTRIBUTE2])
                                    e.number2 = cleanNumber(item.value);
                                if (marks[ATTRIBUTE3])
                                    e.number3 = cleanNumber(item.value);
                            }
                            std::fill(std::begin(marks), std::end(marks), false);
                        }
                    }
                }
            }
        } while (status != QLatin1String("FINISH") && m_numLastErr == 1 && pages < maxPages && !deadline.hasExpired());

        // Entries gathered before an error ended the paging are still returned.
        if (!entries.isEmpty())
            result = textsOf(entries);
        // The stop request goes out only while m_numLastErr is 1, and its outcome does not change
        // the result.
        body = loadTemplate(kStopTemplate, {m_IDSessionWS});
        if (m_numLastErr == 1)
            postAndParse(body, m_urlUda);
        return result;
    } catch (const Failure&) {
        // A malformed answer gives 0 and the result built so far, the empty default if nothing had
        // been set.
        m_numLastErr = 0;
        return result;
    }
}
