// Agent parameters over a mode-2 session, and the password cipher. The clear
// password lives only in the caller's record; the block that carried its
// enciphered form is wiped once the exchange is over, and neither reaches the
// debug log.

#include "radaruza.h"
#include "radaruza_p.h"

#include "acdcontrol/acdtext.h"
#include "acdcontrol/passwordcipher.h"
#include "acdcontrol/serverkeys.h"
#include "acdcontrol/sessionblock.h"
#include "acdcontrol/wirefields.h"
#include "platform/ansicodepage.h"

#include <QScopedValueRollback>

namespace {

constexpr qsizetype kRequestSize = 512;
constexpr qsizetype kIndexAt = 16;
constexpr qsizetype kPosteAt = 40;
constexpr qsizetype kPosteMax = 32;

// Zeroes a buffer when it goes out of scope.
struct Wiped {
    QByteArray& bytes;
    ~Wiped() { bytes.fill('\0'); }
};

} // namespace

void RadarUZA::GetAgentParam(const QString& ServeurACD, qint32 AgentId, const QString& Poste,
                             typParamAgent& AgentParam, bool boolWrite)
{
    ClearLastError();
    const auto fail = [&](ErrACD code) {
        AgentParam.Statut = code;
        SetLastError(code);
    };
    if (Poste.size() > kPosteMax) {
        fail(ErrACD::UNKNOWN_ERROR);
        return;
    }
    if (wskConfig->busy) {
        AgentParam.Statut = ErrACD::UNKNOWN_ERROR;
        reportRefusal(ErrACD::UNKNOWN_ERROR);
        return;
    }
    const QScopedValueRollback busy(wskConfig->busy, true);
    const bool admin = AgentId <= 0;
    const auto poste = Wire::encodeText(admin ? QString() : Poste, kPosteMax);
    if (!poste) {
        fail(ErrACD::UNKNOWN_ERROR);
        return;
    }

    if (OpenServerSession(ServeurACD, 2) != 0) {
        fail(ErrACD::NO_CONNECTED);
        return;
    }

    QByteArray block(SessionBlockHead::BufferSize, '\0');
    const Wiped wiped{block};
    Wire::writeInt32(block, SessionBlockHead::CodeAt, SessionCode::READ_AGENT_PARAM_T);
    Wire::writeInt32(block, kIndexAt, admin ? -1 : AgentId - 1);
    block.replace(kPosteAt, kPosteMax, *poste);
    SendBlock(block, kRequestSize, true);
    const auto received = ReceiveBlock(block, true);
    if (!received.complete() || received.status == SessionBlockHead::StatusError) {
        fail(ErrACD::TIME_OUT);
        return;
    }

    const AcdServerKeys keys = AcdServerKeys::installed();
    if (!boolWrite) {
        const auto stored = PasswordCipher::decipher(typParamAgent::passwordField(block, admin), keys);
        if (stored.outcome == PasswordCipher::DecipherOutcome::Unrepresentable) {
            fail(ErrACD::UNKNOWN_ERROR);
            return;
        }
        AgentParam.idAgent = admin ? -1 : AgentId;
        AgentParam.password = stored.outcome == PasswordCipher::DecipherOutcome::Clear
                                  ? AnsiCodePage::decode(stored.clear)
                                  : PasswordCipher::cannotDecipherText();
        if (admin)
            AgentParam.readAdminRecord(block);
        else
            AgentParam.readAgentRecord(block);
    } else {
        AgentParam.password = AcdText::trimSpaces(AgentParam.password.toUpper());
        // A password that holds control characters, or whose enciphered form
        // does not fit its field, is not written at all.
        const auto clear = PasswordCipher::ansiBytes(AgentParam.password);
        const auto enciphered = clear ? PasswordCipher::encipher(*clear, keys) : std::nullopt;
        if (!enciphered || !typParamAgent::writePasswordField(block, admin, *enciphered)) {
            fail(ErrACD::UNKNOWN_ERROR);
            return;
        }
        if (admin) {
            if (!AgentParam.writeAdminRecord(block)) {
                fail(ErrACD::UNKNOWN_ERROR);
                return;
            }
        } else {
            AgentParam.writeAgentRecord(block);
        }
        Wire::writeInt32(block, SessionBlockHead::CodeAt, SessionCode::WRITE_AGENT_PARAM_T);
        SendBlock(block, SessionBlockHead::BufferSize, true);
        // Once the read succeeded the write is a success, whatever its answer.
        ReceiveBlock(block, true);
    }
    wskConfig->close();
    AgentParam.Statut = ErrACD::NO_ERROR;
}

QString RadarUZA::Decrypter(const QString& L_strMot) const
{
    return PasswordCipher::decrypter(L_strMot, AcdServerKeys::installed());
}

QString RadarUZA::Crypter(const QString& L_strMot) const
{
    return PasswordCipher::crypter(L_strMot, AcdServerKeys::installed());
}
