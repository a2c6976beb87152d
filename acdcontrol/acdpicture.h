#pragma once
// The server picture: one ACD server's engine version texts, date and time,
// eight groups and 32 agents, as the answer to the session request 303
// carries them (2808 bytes, read with a 256-byte head).

#include "acdcontrol/acdtypes.h"
#include "acdcontrol/onebasedarray.h"
#include "acdcontrol/quorvane_global.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <optional>

// One agent of the picture. On the wire a 46-byte record: name (12 bytes),
// extension (6), state (16-bit), 8 membership words (16-bit, 1 = member),
// 8 rank bytes, activity rate (byte), 1 when the agent uses the agent desktop.
struct QUORVANE_EXPORT AgentVisu {
    static constexpr qsizetype Size = 46;

    QString LibAgent;   // name, trimmed
    QString Poste;      // extension, trimmed
    qint32 Etat = 0;    // the agent's state as the server sends it
    QString lstGroupes; // each group the agent belongs to, followed by ";"
    QString lstRangs;   // the agent's rank in each of those groups, followed by ";"
    qint32 Taux = 0;    // activity rate in percent
    bool boolTAV = false;

    // Fills the record from a wire record; the group and rank lists are
    // appended to what the record holds.
    void readFrom(QByteArrayView record);
    static AgentVisu decode(QByteArrayView record);
    // The wire record (the lists' groups 1 to 8 and their ranks; texts cut
    // to their fields).
    QByteArray encode() const;

    bool operator==(const AgentVisu&) const = default;
};

// One group of the picture. On the wire a 32-byte record of fifteen 16-bit
// words (AppelAttenteAvtDebord ninth, between AgentGrpLibre and
// AgentGrpOccupe) and 2 bytes not read; the label comes from a table of its
// own.
struct QUORVANE_EXPORT GroupeVisu {
    static constexpr qsizetype Size = 32;
    static constexpr qsizetype LabelSize = 16;

    qint32 Etat = 0;
    qint32 AppelServi = 0;
    qint32 AppelAcheminement = 0;
    qint32 AppelAttenteAvtDebord = 0;
    qint32 FileAttente = 0;
    qint32 FileAttenteS1 = 0;
    qint32 FileAttenteS2 = 0;
    qint32 Dissuasion = 0;
    qint32 Fermeture = 0;
    qint32 AgentGrpLibre = 0;
    qint32 AgentGrpOccupe = 0;
    qint32 AgentGrpAcheminement = 0;
    qint32 SurchargeFaiseauSature = 0;
    qint32 SurchargeAppelAttente = 0;
    qint32 SurchargeAppelDissuasion = 0;
    QString Libelle;

    // The counters from a wire record; Libelle is not touched.
    static GroupeVisu decode(QByteArrayView record, QString label = {});
    QByteArray encode() const;

    bool operator==(const GroupeVisu&) const = default;
};

struct QUORVANE_EXPORT S_ACD {
    QString versG; // engine version, from the handshake that opened the session
    QString versT; // second version text, likewise
    QDate DateServeur;
    QString HeureServeur;
    OneBasedArray<GroupeVisu, 8> tabGroupes;
    OneBasedArray<AgentVisu, 32> tabAgents;
    ErrACD Statut = ErrACD::NO_ERROR;
    QString statutDescErr; // on failure: error number, " - ", description

    bool operator==(const S_ACD&) const = default;
};

namespace AcdPicture {

inline constexpr qsizetype RequestSize = 256;
inline constexpr qsizetype ReplySize = 2808;
inline constexpr qsizetype DateAt = 40;
inline constexpr qsizetype DateSize = 16;
inline constexpr qsizetype TimeAt = 56;
inline constexpr qsizetype TimeSize = 16;
inline constexpr qsizetype GroupsAt = 512;
inline constexpr qsizetype AgentsAt = 768;
inline constexpr qsizetype LabelsAt = 2296;

// Fills the agents and groups of the picture from a 303 answer.
QUORVANE_EXPORT void fillAgentsAndGroups(S_ACD& picture, QByteArrayView reply);

// The server's date text read in the server's own form (AcdServerKeys::
// dateFormat, "dd/MM/yyyy" by default), never in the host's regional
// settings, so that a text means the same day on every host. A two-digit year
// is taken between 1930 and 2029. Nothing when the text is no date of that
// form.
QUORVANE_EXPORT std::optional<QDate> readServerDate(const QString& text, const QString& format);
// True when format names a day, a month and a year that a date written in it
// reads back as the same day.
QUORVANE_EXPORT bool isDateFormat(const QString& format);

} // namespace AcdPicture
