/*
 * Loads and saves one kind's automatic-printing settings in the settings store and applies the
 * rules of the two windows' fields. The fill functions build the section names and screen keys
 * that loadPrintProfiles, loadPrintJobs and saveAutoPrintSettings index by position, so they must
 * run before any of them. applyAutoPrintSettings runs the save, the job registration and the print
 * connection inside one store write group, and starts the scheduler only after that group commits
 * with printing allowed.
 */
#include "autoprintform.h"

#include "statmanager/common/printconnection.h"

#include "platform/registrysettings.h"
#include "support/procedur.h"

namespace AutoPrint {

namespace {

// Whole numbers of the masked fields: their digits, "" reading as 0.
int numberOf(const QString& digits)
{
    // Text that is not a number also gives 0; "0830" gives 830.
    return digits.toInt();
}

QString digitsOf(int value, int width)
{
    // digitsOf(830, 4) gives "0830"; a number wider than width is not cut.
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// A "General" boolean; a value other than "True" and "False" reads as the
// key's default.
bool generalFlag(Kind kind, const QString& key)
{
    const QString value = readGeneral(kind, key);
    if (value != TrueText && value != FalseText)
        return isTrue(generalDefault(key));
    return isTrue(value);
}

QString groupText(const std::array<bool, GroupCount>& groups)
{
    QStringList items;
    // One boolean text per group, in group order, joined by commas: the form loadPrintJobs reads
    // back item by item.
    for (bool g : groups)
        items << boolText(g);
    return items.join(QLatin1Char(','));
}

} // namespace

const QStringList& AutoPrintTables::screenKeysOf(Kind kind) const
{
    return kind == Kind::Agents ? agentScreenKeys : groupScreenKeys;
}

std::span<bool> AutoPrintTables::profileFlags(Kind kind, int profile)
{
    // The span covers only as many flags as the kind has screen keys, so flag n always pairs with
    // key n of screenKeysOf.
    if (kind == Kind::Agents)
        return std::span<bool>(agentProfileFlags[profile]).first(screenKeys(Kind::Agents).size());
    return std::span<bool>(groupProfileFlags[profile]).first(screenKeys(Kind::Groups).size());
}

std::span<const bool> AutoPrintTables::profileFlags(Kind kind, int profile) const
{
    if (kind == Kind::Agents)
        return std::span<const bool>(agentProfileFlags[profile]).first(screenKeys(Kind::Agents).size());
    return std::span<const bool>(groupProfileFlags[profile]).first(screenKeys(Kind::Groups).size());
}

void fillProfileSectionNames(AutoPrintTables& tables)
{
    tables.profileSectionNames.clear();
    // Sections are numbered from 1, but are stored at index p - 1, the index the load and save
    // loops use.
    for (int p = 1; p <= ProfileCount; ++p)
        tables.profileSectionNames << profileSection(p);
}

void fillJobNames(AutoPrintTables& tables)
{
    tables.jobSlotNames.clear();
    // Slot names get "-" and the server section appended when read or written, so each server has
    // its own eight slots.
    for (int n = 1; n <= SlotCount; ++n)
        tables.jobSlotNames << QStringLiteral("Hour") + QString::number(n);
}

void fillAgentScreenKeys(AutoPrintTables& tables)
{
    tables.agentScreenKeys = screenKeys(Kind::Agents);
}

void fillGroupScreenKeys(AutoPrintTables& tables)
{
    tables.groupScreenKeys = screenKeys(Kind::Groups);
}

void loadPrintProfiles(Kind kind, AutoPrintTables& tables)
{
    const QString app = applicationName(kind);
    const QStringList& keys = tables.screenKeysOf(kind);
    for (int p = 0; p < ProfileCount; ++p) {
        std::span<bool> flags = tables.profileFlags(kind, p);
        for (qsizetype n = 0; n < keys.size(); ++n)
            flags[n] = isTrue(SettingsStore::GetSetting(app, tables.profileSectionNames.at(p), keys.at(n), FalseText));
    }
}

GeneralOptions loadGeneralSettings(Kind kind)
{
    GeneralOptions general;
    general.printingAllowed = generalFlag(kind, ValImpKey);
    general.oneHour = generalFlag(kind, Opt1HeureKey);
    general.flatCharts = generalFlag(kind, Opt2DGraphKey);
    general.wholeDay = generalFlag(kind, Opt24HeureKey);
    general.firstHour = readGeneral(kind, HHMinKey);
    general.lastHour = readGeneral(kind, HHMaxKey);
    general.monochrome = generalFlag(kind, NBKey);
    return general;
}

std::array<JobRow, SlotCount> loadPrintJobs(Kind kind, const AutoPrintTables& tables, const QString& serverSection)
{
    std::array<JobRow, SlotCount> rows;
    for (int r = 0; r < SlotCount; ++r) {
        const JobSlot slot = readSlot(kind, tables.jobSlotNames.at(r) + QLatin1Char('-') + serverSection);
        JobRow& row = rows[r];
        row.hour = slot.hour;
        row.profil = slot.profil;
        row.agent = slot.agent;
        row.ref = slot.ref;
        QString group = slot.group;
        for (int k = 0; k < GroupCount; ++k)
            row.groups[k] = CutAtDelimiter(group, QStringLiteral(",")) == TrueText;
    }
    return rows;
}

HourCheck CheckHourValue(const QString& value, const QString& previous)
{
    // An empty hour passes unchanged and without a beep.
    if (value.isEmpty())
        return {value, false};
    const int hours = numberOf(value.left(2));
    const int minutes = numberOf(value.right(2));
    // For example, "0860" has minutes 60, so the previous value is restored and the field beeps.
    if (minutes > 59 || hours > 23)
        return {previous, true};
    return {digitsOf(numberOf(value), 4), false};
}

HourCheck hourFieldLeft(const QString& value, const QString& focusValue)
{
    // A value unchanged since it got the focus is not checked again.
    if (value == focusValue || value.isEmpty())
        return {value, false};
    // Padded before the check, so "830" becomes "0830" (hours 8, minutes 30) instead of being read
    // as hour 83.
    return CheckHourValue(digitsOf(numberOf(value), 4), focusValue);
}

QString agentFieldLeft(const QString& value, const QString& focusValue)
{
    if (value == focusValue || value.isEmpty())
        return value;
    int agent = numberOf(value);
    // For example, 0 gives "01", 45 gives "99" and 7 gives "07".
    if (agent == 0)
        agent = 1;
    else if (agent > 32)
        agent = 99;
    return digitsOf(agent, 2);
}

QString profileFieldLeft(const QString& value)
{
    if (value.isEmpty())
        return value;
    const int profile = numberOf(value);
    // "0" empties the field and "7" gives "4"; any value from 1 to 4 keeps its own text.
    if (profile == 0)
        return QString();
    if (profile > ProfileCount)
        return QString::number(ProfileCount);
    return value;
}

QString rangeFieldLeft(const QString& value)
{
    const int hour = numberOf(value);
    // "" gives "00", "5" gives "05" and "30" gives "23".
    return hour > 23 ? QStringLiteral("23") : digitsOf(hour, 2);
}

QString refText(const QString& text)
{
    QString result = text;
    // The scheduler splits a job's data at its first "[", so a "[" left in a reference would cut
    // the reference there.
    return result.replace(QLatin1Char('['), QLatin1Char('('));
}

void orderHourRange(QString& first, QString& last)
{
    first = rangeFieldLeft(first);
    last = rangeFieldLeft(last);
    // Both values are two digits here, so the text comparison orders them as numbers: "15" and
    // "08" are swapped; "10" and "10" give "10" and "11"; "23" and "23" give "22" and "23".
    if (first > last) {
        std::swap(first, last);
    } else if (first == last) {
        if (numberOf(last) < 23)
            last = digitsOf(numberOf(last) + 1, 2);
        else
            first = digitsOf(numberOf(first) - 1, 2);
    }
}

bool saveAutoPrintSettings(Kind kind, const AutoPrintTables& tables, AutoPrintForm& form, const QString& serverSection)
{
    const QString app = applicationName(kind);
    bool ok = true;
    auto save = [&](const QString& section, const QString& key, const QString& value) {
        // The write runs before ok is tested, so one failure never skips the writes after it.
        ok = SettingsStore::SaveSetting(app, section, key, value) && ok;
    };

    const QStringList& keys = tables.screenKeysOf(kind);
    for (int p = 0; p < ProfileCount; ++p) {
        const std::span<const bool> flags = tables.profileFlags(kind, p);
        const QString& section = tables.profileSectionNames.at(p);
        for (qsizetype n = 0; n < keys.size(); ++n) {
            // A false flag deletes its key instead of writing False.
            if (flags[n])
                save(section, keys.at(n), TrueText);
            else
                ok = SettingsStore::DeleteSetting(app, section, keys.at(n)) && ok;
        }
    }

    GeneralOptions& general = form.general;
    // The range is put in order inside form, so the caller holds the values that were saved.
    orderHourRange(general.firstHour, general.lastHour);
    save(GeneralSection, ValImpKey, boolText(general.printingAllowed));
    save(GeneralSection, Opt1HeureKey, boolText(general.oneHour));
    save(GeneralSection, Opt2DGraphKey, boolText(general.flatCharts));
    save(GeneralSection, Opt24HeureKey, boolText(general.wholeDay));
    save(GeneralSection, NBKey, boolText(general.monochrome));
    save(GeneralSection, HHMinKey, general.firstHour);
    save(GeneralSection, HHMaxKey, general.lastHour);

    for (int r = 0; r < SlotCount; ++r) {
        const QString section = tables.jobSlotNames.at(r) + QLatin1Char('-') + serverSection;
        const JobRow& row = form.jobs[r];
        save(section, HourKey, row.hour);
        save(section, ProfilKey, row.profil);
        if (kind == Kind::Agents)
            save(section, AgentKey, row.agent);
        save(section, RefKey, row.ref);
        save(section, GroupKey, groupText(row.groups));
    }

    // Written last; the scheduler reloads a kind whose "Modification" reads "True", and resets it
    // to "False" when it does.
    save(GeneralSection, ModificationKey, TrueText);
    return ok;
}

ApplyResult applyAutoPrintSettings(Kind kind, const AutoPrintTables& tables, AutoPrintForm& form,
                                   const QString& serverSection, const TransferSettingsType& transfer, int httpPort,
                                   const QString& scramblerKey, const std::function<void()>& beforeCommit)
{
    ApplyResult result;
    bool allowed = false;
    // Every step runs whatever the one before it gave: a failed write is
    // skipped, as the save has always done, and the rest still commits.
    result.committed = SettingsStore::WriteGroup([&] {
        saveAutoPrintSettings(kind, tables, form, serverSection);
        // Read only after the commit, to decide whether the scheduler starts.
        allowed = registerPrintJobs(kind, serverSection).printingAllowed;
        result.passwordNotScrambled =
            SavePrintConnection(serverSection, transfer, httpPort, scramblerKey) == ConnectionSaved::PasswordNotScrambled;
        if (beforeCommit)
            beforeCommit();
        return true;
    });
    if (result.committed && allowed)
        result.schedulerStarted = StartScheduler();
    return result;
}

} // namespace AutoPrint
