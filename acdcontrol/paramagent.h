#pragma once
// An agent's parameters and rights, or the administrator's settings, and the
// two server records they travel in: the agent record (976 bytes, for agents
// 1 and up) and the administrator record (800 bytes). Both are the first
// bytes of a session block (its 512-byte head, then the data part); offsets
// count from the block's start. A Boolean on the wire is a 32-bit number:
// 1 is true, any other value false; written, true is 1 and false 0. Bytes
// that no field covers are carried unchanged from the read to the write.

#include "acdcontrol/acdtypes.h"
#include "acdcontrol/onebasedarray.h"
#include "acdcontrol/quorvane_global.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct QUORVANE_EXPORT typParamAgent {
    static constexpr qsizetype AgentRecordSize = 976;
    static constexpr qsizetype AdminRecordSize = 800;
    static constexpr qsizetype PasswordSize = 32;
    static constexpr qsizetype AppSize = 64;
    static constexpr qsizetype AgentPasswordAt = 608;
    static constexpr qsizetype AdminPasswordAt = 704;
    static constexpr qsizetype AdminIndexAt = 16;

    qint32 idAgent = 0;
    QString password; // in clear, in memory only
    qint32 numLangue = 0;
    qint32 posLEFT = 0;
    qint32 posTOP = 0;
    QString strModifFiche; // "MC" or "MO"
    bool boolModifGroupe = false;
    bool boolModifPasse = false;
    bool boolPreference = false;
    bool boolQualif = false;
    bool boolStat = false;
    bool boolListeAppel = false;
    bool boolShowEtat = false;
    bool boolShowGroupe = false;
    bool boolShowMesCompteurs = false;
    bool boolShowQualif = false;
    bool boolShowTauxActivite = false;
    bool boolShowStat = false;
    bool boolRAZCompteur = false;
    bool boolRemonteAuto = false;
    bool boolFicheHTML = false;
    bool boolLogOff = false;
    bool boolRetrait = false;
    bool boolTjsVisible = false;
    bool boolPremierPlan = false;
    bool boolAutoON = false;
    ErrACD Statut = ErrACD::NO_ERROR;
    qint32 remonteeClientType = 0;
    QString remonteeClientApp; // at most 64 characters
    qint32 heureResetH = 0;    // 0 to 255
    qint32 heureResetM = 0;    // 0 to 255
    bool boolShowQueue = false;
    bool boolModifQueue = false;
    OneBasedArray<bool, 8> tabGrpQueue;

    // Reading: every field of the record but idAgent and password; the
    // other fields keep their values.
    void readAgentRecord(QByteArrayView record);
    void readAdminRecord(QByteArrayView record);
    // Writing into a record as read (its password field apart). The
    // administrator record fails (false, nothing written) for an application
    // of more than 64 characters or a reset hour or minute outside 0 to 255.
    void writeAgentRecord(QByteArray& record) const;
    bool writeAdminRecord(QByteArray& record) const;

    // The password field's bytes up to its first zero byte.
    static QByteArray passwordField(QByteArrayView record, bool admin);
    // Zero-fills the password field and writes the enciphered bytes into it;
    // false (nothing written) when they do not fit.
    static bool writePasswordField(QByteArray& record, bool admin, QByteArrayView enciphered);

    bool operator==(const typParamAgent&) const = default;
};
