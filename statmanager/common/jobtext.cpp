/*
 * Builds the job text from a stored Job value and parses it back into a print request. jobText
 * keeps the data after the first "[" and appends the name's server part. ParseJobText takes the
 * server and mode from around the "$IP$", then walks the front of the text with repeated cuts,
 * each removing one field and its delimiter from a working copy.
 */
#include "jobtext.h"

#include "support/procedur.h"

namespace AutoPrint {

namespace {

// The print program's cut: a missing delimiter gives the whole text and
// leaves nothing.
QString cut(QString& text, const QString& delimiter)
{
    return CutAtDelimiter(text, delimiter, CutMode::EmptyWhenMissing);
}

// A whole number written with digits only, blanks around it allowed.
std::optional<int> wholeNumber(const QString& text)
{
    // Trimmed first, so " 05 " reads 5. A sign or an inner blank is refused before toInt, and
    // toInt's own failure covers values too large for int.
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<QString> jobText(const QString& name, const QString& data)
{
    const qsizetype bracket = data.indexOf(QLatin1Char('['));
    const qsizetype marker = name.indexOf(ServerMarker);
    if (bracket < 0 || marker < 0)
        return std::nullopt;
    // For data "0830 Daily[ G:True,... Agt" and name "Hour1-$IP$A" this gives "G:True,...
    // Agt$IP$A". Only spaces are skipped, not other blanks.
    QString text = data.mid(bracket + 1);
    qsizetype blanks = 0;
    while (blanks < text.size() && text.at(blanks) == QLatin1Char(' '))
        ++blanks;
    return text.mid(blanks) + name.mid(marker);
}

std::optional<PrintRequest> ParseJobText(const QString& text)
{
    const qsizetype marker = text.indexOf(ServerMarker);
    if (marker < 0)
        return std::nullopt;
    PrintRequest request;
    request.server = text.mid(marker + ServerMarker.size());
    // The three characters just before "$IP$", folded to upper case, so "Agt" and "agt" both mean
    // agents. With fewer than three characters the mode is empty and the text is rejected.
    const QString mode = marker >= 3 ? text.mid(marker - 3, 3).toUpper() : QString();
    if (mode == QLatin1String("AGT"))
        request.kind = Kind::Agents;
    else if (mode == QLatin1String("GRP"))
        request.kind = Kind::Groups;
    else
        return std::nullopt;

    QString s = text.left(marker);
    // Removes everything up to and including the first ":", i.e. the "G" label.
    cut(s, QStringLiteral(":")); // "G"
    // Groups 1 to 7 end at ",", and group 8 ends at the blank before "P:". Selected group k stores
    // 2^(k-1), e.g. a third "True" gives groups[2] = 4.
    for (int k = 0; k < 7; ++k)
        if (cut(s, QStringLiteral(",")) == TrueText)
            request.groups[k] = 1 << k;
    if (cut(s, QStringLiteral(" ")) == TrueText)
        request.groups[7] = 128;
    cut(s, QStringLiteral(":")); // "P"
    // Only the first character counts: "P:1" gives index 0, and a non-digit or missing character
    // gives -1.
    const QChar profile = s.isEmpty() ? QChar() : s.at(0);
    const bool digit = profile >= QLatin1Char('0') && profile <= QLatin1Char('9');
    request.profileIndex = (digit ? profile.unicode() - '0' : 0) - 1;

    if (request.kind == Kind::Agents) {
        cut(s, QStringLiteral(":")); // the profile and " Ag"
        // Here s is e.g. "05 Agt". Dropping the last three characters leaves "05 ", which reads 5;
        // "Agt" alone leaves nothing, so the job is rejected.
        const std::optional<int> agent = wholeNumber(s.size() > 3 ? s.left(s.size() - 3) : QString());
        if (!agent)
            return std::nullopt;
        request.AgentNum = *agent;
    }
    return request;
}

} // namespace AutoPrint
