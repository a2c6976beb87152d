/*
 * Copies agent and administrator settings between typParamAgent and their byte records at fixed
 * offsets. The read methods fill fields from a record, and the write methods patch an existing
 * record in place, leaving every byte they do not own as it was. A Boolean is a 32-bit value where
 * only 1 means true. A password field is read up to its first NUL and written zero-padded to
 * PasswordSize.
 */
#include "paramagent.h"

#include "acdcontrol/acdtext.h"
#include "acdcontrol/wirefields.h"
#include "platform/ansicodepage.h"

#include <cstring>

namespace {

// Agent record.
constexpr qsizetype kPosLeftAt = 512;
constexpr qsizetype kPosTopAt = 516;
constexpr qsizetype kModifFicheAt = 676;
constexpr qsizetype kLangueAt = 736;
constexpr qsizetype kGrpQueueAt = 760;
// Only 1 reads as "MC"; any other stored value reads as "MO", and writing stores 1 or 2.
constexpr qint32 kModifFicheMC = 1;
constexpr qint32 kModifFicheMO = 2;

// Administrator record.
constexpr qsizetype kAppAt = 640;
// Same offset as kLangueAt, but in the administrator record.
constexpr qsizetype kAdminLangueAt = 736;
constexpr qsizetype kRemonteeTypeAt = 752;
// The reset time is two single bytes: the minute at 768, the hour at 769.
constexpr qsizetype kResetMinuteAt = 768;
constexpr qsizetype kResetHourAt = 769;

// The Booleans of the agent record, each with its offset.
template <typename P>
auto agentBooleans(P& p)
{
    // Templated on p, so a const object yields pointers to const and one table serves both reading
    // and writing. The offsets step by 4 from 664 and skip 676 and 736, which hold the form mode
    // and the language.
    return std::array<std::pair<qsizetype, decltype(&p.boolModifQueue)>, 22>{{
        {664, &p.boolModifQueue},       {668, &p.boolShowQueue},     {672, &p.boolModifGroupe},
        {680, &p.boolPreference},       {684, &p.boolModifPasse},    {688, &p.boolQualif},
        {692, &p.boolStat},             {696, &p.boolListeAppel},    {700, &p.boolShowEtat},
        {704, &p.boolShowGroupe},       {708, &p.boolShowMesCompteurs}, {712, &p.boolShowQualif},
        {716, &p.boolShowTauxActivite}, {720, &p.boolShowStat},      {724, &p.boolRAZCompteur},
        {728, &p.boolRemonteAuto},      {732, &p.boolFicheHTML},     {740, &p.boolLogOff},
        {744, &p.boolRetrait},          {748, &p.boolTjsVisible},    {752, &p.boolPremierPlan},
        {756, &p.boolAutoON},
    }};
}

bool readBool(QByteArrayView record, qsizetype at)
{
    // Any value other than 1, such as 2 or -1, reads as false.
    return Wire::readInt32(record, at) == 1;
}

void writeBool(QByteArray& record, qsizetype at, bool value)
{
    Wire::writeInt32(record, at, value ? 1 : 0);
}

} // namespace

void typParamAgent::readAgentRecord(QByteArrayView record)
{
    numLangue = Wire::readInt32(record, kLangueAt);
    posLEFT = Wire::readInt32(record, kPosLeftAt);
    posTOP = Wire::readInt32(record, kPosTopAt);
    strModifFiche = Wire::readInt32(record, kModifFicheAt) == kModifFicheMC ? QStringLiteral("MC") : QStringLiteral("MO");
    for (const auto& [at, field] : agentBooleans(*this))
        *field = readBool(record, at);
    // The group flags are one-based: flag i sits at 760 + 4 (i - 1), so flag 1 is at 760.
    for (qsizetype i = 1; i <= tabGrpQueue.size(); ++i)
        tabGrpQueue[i] = readBool(record, kGrpQueueAt + 4 * (i - 1));
}

void typParamAgent::readAdminRecord(QByteArrayView record)
{
    numLangue = Wire::readInt32(record, kAdminLangueAt);
    remonteeClientType = Wire::readInt32(record, kRemonteeTypeAt);
    remonteeClientApp = AcdText::fieldText(Wire::span(record, kAppAt, AppSize));
    // Each of these single bytes gives a value from 0 to 255.
    heureResetH = Wire::readUInt8(record, kResetHourAt);
    heureResetM = Wire::readUInt8(record, kResetMinuteAt);
}

void typParamAgent::writeAgentRecord(QByteArray& record) const
{
    Q_ASSERT(record.size() >= AgentRecordSize);
    Wire::writeInt32(record, kPosLeftAt, posLEFT);
    Wire::writeInt32(record, kPosTopAt, posTOP);
    for (const auto& [at, field] : agentBooleans(*this))
        writeBool(record, at, *field);
    // Any text other than "MC" is written as the MO value.
    Wire::writeInt32(record, kModifFicheAt, strModifFiche == QLatin1String("MC") ? kModifFicheMC : kModifFicheMO);
    Wire::writeInt32(record, kLangueAt, numLangue);
    for (qsizetype i = 1; i <= tabGrpQueue.size(); ++i)
        writeBool(record, kGrpQueueAt + 4 * (i - 1), tabGrpQueue[i]);
}

bool typParamAgent::writeAdminRecord(QByteArray& record) const
{
    Q_ASSERT(record.size() >= AdminRecordSize);
    // The character count is checked first, and the encoded byte count again below.
    if (remonteeClientApp.size() > AppSize)
        return false;
    // Padded with spaces to 64 characters.
    QByteArray app = AnsiCodePage::encode(remonteeClientApp);
    if (app.size() > AppSize)
        return false;
    app.append(AppSize - app.size(), ' ');
    // Every check comes before any write, so a false return leaves the record untouched.
    if (heureResetH < 0 || heureResetH > 255 || heureResetM < 0 || heureResetM > 255)
        return false;
    Wire::writeInt32(record, kAdminLangueAt, numLangue);
    Wire::writeInt32(record, kRemonteeTypeAt, remonteeClientType);
    record.replace(kAppAt, AppSize, app);
    record[kResetHourAt] = static_cast<char>(heureResetH);
    record[kResetMinuteAt] = static_cast<char>(heureResetM);
    Wire::writeInt32(record, AdminIndexAt, -1);
    return true;
}

QByteArray typParamAgent::passwordField(QByteArrayView record, bool admin)
{
    const qsizetype at = admin ? AdminPasswordAt : AgentPasswordAt;
    // Takes at most PasswordSize bytes, and no more than the record holds past at.
    const QByteArrayView field = Wire::from(record, at).first(qMin<qsizetype>(PasswordSize, qMax<qsizetype>(0, record.size() - at)));
    const qsizetype end = field.indexOf('\0');
    // Stops at the first NUL, or keeps the whole field when there is none.
    return (end < 0 ? field : field.first(end)).toByteArray();
}

bool typParamAgent::writePasswordField(QByteArray& record, bool admin, QByteArrayView enciphered)
{
    // A value that is too long is rejected before the record is touched.
    if (enciphered.size() > PasswordSize)
        return false;
    const qsizetype at = admin ? AdminPasswordAt : AgentPasswordAt;
    Q_ASSERT(record.size() >= at + PasswordSize);
    // The whole field is zeroed first, so a shorter password leaves no bytes of the previous one
    // behind.
    std::memset(record.data() + at, 0, PasswordSize);
    if (!enciphered.isEmpty()) // an empty view may have no bytes behind it at all
        std::memcpy(record.data() + at, enciphered.data(), static_cast<std::size_t>(enciphered.size()));
    return true;
}
