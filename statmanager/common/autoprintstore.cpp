/*
 * Reads and writes the automatic-printing settings of the two per-kind applications in the
 * settings store: defaults for the General section, the fixed screen-key lists, and section names
 * built from a slot number and a server key. registerPrintJobs ties these together. For each of
 * one server's eight slot sections it reads the slot with readSlot, checks it with isFilled and
 * the profile section's contents, then writes the jobValue text into the Job section or deletes
 * that entry. The returned Registration folds the outcome of every write and delete together and
 * adds printingAllowed, which is read after the writes.
 */
#include "autoprintstore.h"

#include "platform/registrysettings.h"

namespace AutoPrint {

// Eight "False" entries, one per group. It is readSlot's default for a missing Group value and
// also the value isFilled rejects, so a slot whose Group was never written counts as unfilled.
const QString NoGroups = QStringLiteral("False,False,False,False,False,False,False,False");

QString applicationName(Kind kind)
{
    return kind == Kind::Agents ? QStringLiteral("Sentamir\\Print_Agent") : QStringLiteral("Sentamir\\Print_Groupe");
}

QString profileSection(int number)
{
    // Any number is accepted as it is, e.g. 3 gives "Profil3".
    return QStringLiteral("Profil") + QString::number(number);
}

QString profileSection(const QString& profil)
{
    // Text form for a slot's Profil value, e.g. "2" gives "Profil2". In registerPrintJobs,
    // isFilled has already rejected an empty Profil before this is called.
    return QStringLiteral("Profil") + profil;
}

QString generalDefault(const QString& key)
{
    // Looked up by a linear scan that ignores case, like the store's own names. For example
    // "hh_max" returns "23", and a key outside the table returns an empty string.
    static const QList<QPair<QString, QString>> defaults = {
        {ValImpKey, FalseText},     {Opt1HeureKey, TrueText}, {Opt24HeureKey, TrueText},
        {HHMinKey, QStringLiteral("00")}, {HHMaxKey, QStringLiteral("23")}, {Opt2DGraphKey, TrueText},
        {NBKey, TrueText},          {ModificationKey, FalseText},
    };
    for (const auto& [name, value] : defaults)
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    return QString();
}

QString readGeneral(Kind kind, const QString& key)
{
    // The default goes to the store as its fallback, so an absent Val_Imp reads "False" and an
    // absent HH_Max reads "23".
    return SettingsStore::GetSetting(applicationName(kind), GeneralSection, key, generalDefault(key));
}

bool printingAllowed()
{
    // Either kind enables printing. When Val_Imp is absent in both, both read "False" and this is
    // false. isTrue wants the exact text, so "true" does not count.
    return isTrue(readGeneral(Kind::Agents, ValImpKey)) || isTrue(readGeneral(Kind::Groups, ValImpKey));
}

const QStringList& screenKeys(Kind kind)
{
    // Function-local statics are built once on the first call and live until the program ends, so
    // the returned reference stays valid.
    static const QStringList agents = {
        QStringLiteral("00-Tab_Val_Abs"),      QStringLiteral("01-Tab_Dur_Moy"),
        QStringLiteral("02-His_App_ACD"),      QStringLiteral("03-His_App_Arriv"),
        QStringLiteral("04-His_App_Depar"),    QStringLiteral("05-His_No_Repon"),
        QStringLiteral("06-His_Abs"),          QStringLiteral("07-His_Trav_Compl"),
        QStringLiteral("08-His_Service"),      QStringLiteral("09-His_retrait"),
        QStringLiteral("10-Syn_His_Appel"),    QStringLiteral("11-Syn_Cir_Appel"),
        QStringLiteral("12-Syn_His_Cumul"),    QStringLiteral("13-Syn_Cir_Cumul"),
        QStringLiteral("14-His_Dur_Moy"),      QStringLiteral("15-His_Dur_Moy"),
        QStringLiteral("16-His_Moy_ACD"),      QStringLiteral("17-His_Moy_Sonner"),
        QStringLiteral("18-His_moy_Autre"),    QStringLiteral("19-His_Cum_Occup"),
        QStringLiteral("20-His_Cum_ACD"),      QStringLiteral("21-His_Cum_Autre"),
        QStringLiteral("22-His_Cum_Absent"),   QStringLiteral("23-His_Cum_Travail"),
        QStringLiteral("24-Tab_Nbr_Qualif"),   QStringLiteral("25-Tab_Cum_Qualif"),
        QStringLiteral("26-Tab_Moy_Qualif"),   QStringLiteral("27-Syn_His_NbQualif"),
        QStringLiteral("28-Syn_Cir_NbQualif"), QStringLiteral("29-Syn_His_DurQualif"),
        QStringLiteral("30-Syn_Cir_DurQualif"),
    };
    static const QStringList groups = {
        QStringLiteral("00-Tab_Val_Abs"),     QStringLiteral("01-Tab_Val_Rel"),
        QStringLiteral("02-Tab_Dur_Moy"),     QStringLiteral("03-His_App_Entrant"),
        QStringLiteral("04-His_App_Servis"),  QStringLiteral("05-His_App_Attendu"),
        QStringLiteral("06-His_App_Att_S1"),  QStringLiteral("07-His_App_Att_S2"),
        QStringLiteral("08-His_App_Dissuad"), QStringLiteral("09-His_App_Abandon"),
        QStringLiteral("10-His_App_Fermet"),  QStringLiteral("11-His_App_Debord"),
        QStringLiteral("12-Syn_His_Entrant"), QStringLiteral("13-Syn_Cir_Entrant"),
        QStringLiteral("14-Syn_His_Servis"),  QStringLiteral("15-Syn_Cir_Servis"),
        QStringLiteral("16-His_Dur_Occup"),   QStringLiteral("17-His_Dur_Achem"),
        QStringLiteral("18-His_Dur_Atten"),   QStringLiteral("19-His_Dur_Sonner"),
        QStringLiteral("20-His_Dur_Convers"), QStringLiteral("21-His_Dur_Abandon"),
        QStringLiteral("22-His_Nbr_Abandon"), QStringLiteral("23-His_Nbr_Sortie"),
        QStringLiteral("24-His_Nbr_Report"),
    };
    return kind == Kind::Agents ? agents : groups;
}

QString IpSectionName(const QString& serverAddress)
{
    return ServerMarker + serverAddress;
}

QString slotSectionName(int slot, const QString& serverKey)
{
    // Slot 3 with server key "$IP$" gives "Hour3-$IP$". The server key keeps the sections of
    // different servers apart, so registerPrintJobs touches only its own.
    return QStringLiteral("Hour") + QString::number(slot) + QLatin1Char('-') + serverKey;
}

JobSlot readSlot(Kind kind, const QString& section)
{
    const QString app = applicationName(kind);
    // Every value falls back to "" except Group, which falls back to NoGroups. This matches
    // JobSlot's own defaults, so a section that was never written reads equal to a default
    // JobSlot.
    JobSlot slot;
    slot.hour = SettingsStore::GetSetting(app, section, HourKey);
    slot.group = SettingsStore::GetSetting(app, section, GroupKey, NoGroups);
    slot.profil = SettingsStore::GetSetting(app, section, ProfilKey);
    // Group slots keep agent as "", which isFilled and jobValue ignore for that kind.
    if (kind == Kind::Agents)
        slot.agent = SettingsStore::GetSetting(app, section, AgentKey);
    slot.ref = SettingsStore::GetSetting(app, section, RefKey);
    return slot;
}

bool isFilled(Kind kind, const JobSlot& slot)
{
    // In registerPrintJobs the && short-circuits, so a false here skips the profile-section
    // lookup. Ref is not checked, so an empty reference still registers.
    return !slot.hour.isEmpty() && slot.group != NoGroups && !slot.profil.isEmpty()
        && (kind == Kind::Groups || !slot.agent.isEmpty());
}

QString jobValue(Kind kind, const JobSlot& slot)
{
    // Ref sits directly before "[", and jobText keeps only what follows the first "[", so the hour
    // and ref are dropped there. For that cut to land here, ref must hold no "[".
    QString value = slot.hour + QLatin1Char(' ') + slot.ref + QStringLiteral("[ G:") + slot.group
                  + QStringLiteral(" P:") + slot.profil;
    if (kind == Kind::Agents)
        value += QStringLiteral(" Ag:") + slot.agent + QStringLiteral(" Agt");
    else
        value += QStringLiteral(" Grp");
    return value;
}

Registration registerPrintJobs(Kind kind, const QString& serverKey)
{
    const QString app = applicationName(kind);
    Registration result;
    // Starts true and is ANDed with each slot's outcome. One failed write or delete makes it
    // false, while the loop still visits all eight slots.
    result.written = true;
    for (int n = 1; n <= SlotCount; ++n) {
        const QString section = slotSectionName(n, serverKey);
        const JobSlot slot = readSlot(kind, section);
        const bool complete = isFilled(kind, slot)
                           && !SettingsStore::GetAllSettings(app, profileSection(slot.profil)).isEmpty();
        const bool ok = complete ? SettingsStore::SaveSetting(app, JobSection, section, jobValue(kind, slot))
                                 : SettingsStore::DeleteSetting(app, JobSection, section);
        result.written = result.written && ok;
    }
    // Read once all slots are processed; starting the scheduler on it is left to the caller.
    result.printingAllowed = printingAllowed();
    return result;
}

} // namespace AutoPrint
