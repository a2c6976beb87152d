/*
 * Decodes and encodes the records of the server picture. Agent and group records are read from
 * fixed offsets of the 303 answer into the one-based tables of S_ACD, and each record type can
 * write itself back to its wire bytes. Decoding and encoding of group counters go through one
 * shared pointer table, so both walk the same word order. Server dates are read in a given format,
 * with two-digit years moved into a window, and a format is accepted only when a probe date
 * written in it reads back as the same day.
 */
#include "acdpicture.h"

#include "acdcontrol/acdtext.h"
#include "acdcontrol/wirefields.h"

#include <array>

namespace {

// These match the sizes of tabGroupes and tabAgents in S_ACD; each group adds one membership word
// and one rank byte to an agent record.
constexpr int kGroups = 8;
constexpr int kAgents = 32;

// AgentRecord layout.
constexpr qsizetype kNameAt = 0;
constexpr qsizetype kNameSize = 12;
constexpr qsizetype kExtAt = 12;
constexpr qsizetype kExtSize = 6;
constexpr qsizetype kStateAt = 18;
// The state word takes bytes 18 and 19. Eight 16-bit membership words fill bytes 20 to 35 and
// eight rank bytes fill 36 to 43, so the rate at 44 and the flag at 45 end the record at
// AgentVisu::Size (46).
constexpr qsizetype kMembershipAt = 20;
constexpr qsizetype kRanksAt = 36;
constexpr qsizetype kRateAt = 44;
constexpr qsizetype kTavAt = 45;

// The byte offset of each GroupeVisu counter in a GroupRecord, in the
// record's own order.
template <typename G>
auto groupWords(G& g)
{
    // Entry i is the word at byte 2 * i, so AppelAttenteAvtDebord at index 9 sits at byte 18. The
    // fifteen words cover 30 bytes and leave the record's last 2 bytes alone. G may be const,
    // which gives encode pointers it can only read.
    return std::array{&g.Etat,          &g.AppelServi,       &g.AppelAcheminement,     &g.FileAttente,
                      &g.FileAttenteS1, &g.FileAttenteS2,    &g.Dissuasion,            &g.Fermeture,
                      &g.AgentGrpLibre, &g.AppelAttenteAvtDebord, &g.AgentGrpOccupe,   &g.AgentGrpAcheminement,
                      &g.SurchargeFaiseauSature, &g.SurchargeAppelAttente, &g.SurchargeAppelDissuasion};
}

// A two-digit year read between 1930 and 2029.
QDate windowed(QDate d)
{
    // QDate reads "yy" as a year from 1900 on, so "15" gives 1915, which moves to 2015, while "45"
    // stays 1945.
    return d.isValid() && d.year() < 1930 ? d.addYears(100) : d;
}

} // namespace

// --- AgentVisu ---

void AgentVisu::readFrom(QByteArrayView record)
{
    // The text stops at the first zero byte and then loses its outer spaces.
    LibAgent = AcdText::trimSpaces(AcdText::fieldText(Wire::span(record, kNameAt, kNameSize)));
    Poste = AcdText::trimSpaces(AcdText::fieldText(Wire::span(record, kExtAt, kExtSize)));
    // Only a byte of exactly 1 sets the flag; any other value clears it.
    boolTAV = Wire::readUInt8(record, kTavAt) == 1;
    Etat = Wire::readInt16(record, kStateAt);
    Taux = Wire::readUInt8(record, kRateAt);
    // j is the one-based group number. Group 3 has its word at byte 24 and its rank at byte 38. An
    // agent in groups 2 and 5 with ranks 1 and 3 appends "2;5;" and "1;3;".
    for (int j = 1; j <= kGroups; ++j) {
        if (Wire::readInt16(record, kMembershipAt + 2 * (j - 1)) != 1)
            continue;
        lstGroupes += QString::number(j) + QLatin1Char(';');
        lstRangs += QString::number(Wire::readUInt8(record, kRanksAt + (j - 1))) + QLatin1Char(';');
    }
}

AgentVisu AgentVisu::decode(QByteArrayView record)
{
    // A default record starts with empty lists, so readFrom's appending yields only this record's
    // groups.
    AgentVisu a;
    a.readFrom(record);
    return a;
}

QByteArray AgentVisu::encode() const
{
    // The zero fill leaves the membership word of every group not listed at 0.
    QByteArray bytes(Size, '\0');
    const auto put = [&](qsizetype at, qsizetype size, const QString& text) {
        // A text that cannot be encoded leaves its field all zero bytes, and left(size) keeps a
        // longer result from spilling into the next field.
        const QByteArray ansi = Wire::encodeText(text.left(size), size).value_or(QByteArray(size, '\0'));
        bytes.replace(at, size, ansi.left(size));
    };
    put(kNameAt, kNameSize, LibAgent);
    put(kExtAt, kExtSize, Poste);
    Wire::writeInt16(bytes, kStateAt, static_cast<qint16>(Etat));
    // Ranks pair with groups by position, and a group without a rank gets 0. An entry outside 1 to
    // 8, or not a number, is skipped together with its rank. A group listed twice keeps its later
    // rank.
    const QStringList groups = lstGroupes.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QStringList ranks = lstRangs.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const int j = groups[i].toInt();
        if (j < 1 || j > kGroups)
            continue;
        Wire::writeInt16(bytes, kMembershipAt + 2 * (j - 1), 1);
        bytes[kRanksAt + (j - 1)] = static_cast<char>(i < ranks.size() ? ranks[i].toInt() : 0);
    }
    // Only the low 8 bits of Taux and of each rank fit their byte.
    bytes[kRateAt] = static_cast<char>(Taux);
    bytes[kTavAt] = boolTAV ? 1 : 0;
    return bytes;
}

// --- GroupeVisu ---

GroupeVisu GroupeVisu::decode(QByteArrayView record, QString label)
{
    GroupeVisu g;
    // Word i is read from byte 2 * i in the order groupWords gives.
    const auto words = groupWords(g);
    for (qsizetype i = 0; i < qsizetype(words.size()); ++i)
        *words[i] = Wire::readInt16(record, 2 * i);
    g.Libelle = std::move(label);
    return g;
}

QByteArray GroupeVisu::encode() const
{
    QByteArray bytes(Size, '\0');
    // Each counter is cut to 16 bits, and the record's last two bytes stay zero.
    const auto words = groupWords(*this);
    for (qsizetype i = 0; i < qsizetype(words.size()); ++i)
        Wire::writeInt16(bytes, 2 * i, static_cast<qint16>(*words[i]));
    return bytes;
}

// --- The picture ---

namespace AcdPicture {

void fillAgentsAndGroups(S_ACD& picture, QByteArrayView reply)
{
    // Agent k of the answer fills slot k + 1 of the table. Because readFrom appends to the group
    // and rank lists, the picture's agents must start with empty lists, or earlier groups stay in
    // front.
    for (int k = 0; k < kAgents; ++k)
        picture.tabAgents[k + 1].readFrom(Wire::from(reply, AgentsAt + AgentVisu::Size * k));
    for (int g = 0; g < kGroups; ++g)
        picture.tabGroupes[g + 1] = GroupeVisu::decode(
            Wire::from(reply, GroupsAt + GroupeVisu::Size * g),
            AcdText::trimSpaces(AcdText::fieldText(Wire::span(reply, LabelsAt + GroupeVisu::LabelSize * g, GroupeVisu::LabelSize))));
}

std::optional<QDate> readServerDate(const QString& text, const QString& format)
{
    const QString t = text.trimmed();
    // An empty text or an empty format reads as no date.
    if (t.isEmpty() || format.isEmpty())
        return std::nullopt;
    // QDate's own reading takes day and month names in English, whatever the
    // host's language.
    QDate d = QDate::fromString(t, format);
    if (!d.isValid())
        return std::nullopt;
    // The window applies only to formats without a four-digit year, such as "dd/MM/yy".
    if (!format.contains(QLatin1String("yyyy")))
        d = windowed(d);
    return d;
}

bool isDateFormat(const QString& format)
{
    // A day after the twelfth, so that day and month cannot stand for each
    // other, and a year inside the two-digit window.
    const QDate probe(2026, 11, 25);
    // A format that writes nothing is rejected.
    const QString written = probe.toString(format);
    return !written.isEmpty() && readServerDate(written, format) == probe;
}

} // namespace AcdPicture
