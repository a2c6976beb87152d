#pragma once
// The control's enumerations, shared by every host. Each has a 32-bit
// underlying type: values the server sends that have no member here still
// travel unchanged (a server status of 27 stays 27).

#include <QtGlobal>

// Error codes of the control. The negative ones are the control's own; every
// other value is a status received from the server.
enum class ErrACD : qint32 {
    NO_CONNECTED = -3,
    TIME_OUT = -2,
    UNKNOWN_ERROR = -1,
    NO_ERROR = 0,
    UNKNOWN_AGENT_ID = 1,
    INVALID_AGENT_TEXT = 2,
    INVALID_AGENT_STATUS = 3,
    INVALID_GROUP = 4,
    UNKNOWN_GROUP_ID = 5,
    INVALID_DATE = 6,
    NOT_FOUND_STAT_FILE = 7,
    UNKNOWN_TCID = 8,
    IMPOSSIBLE_SERVICE = 9,
    AGENT_NOT_LOGGED = 10,
    AGENT_ALREADY_LOGGED = 11,
    AGENT_EXT_ALREADY_USED = 12,
};

// Agent states.
enum class t_ag_status : qint32 {
    OFF_T = 0,
    ON_T = 1,
    CLERICAL_WORK_T = 2,
    TEMPORARY_ABSENCE_T = 3,
    NO_ANSWERING_T = 4,
    RINGING_T = 5,
    ACD_BUSY_T = 6,
    ON_HOLD_T = 7,
    NOT_AVAILABLE_T = 8,
    BEING_ROUTED_T = 9,
    FAULTY_T = 10,
    OUTGOING_BUSY_T = 11,
    MAKECALL_CLEAR = 20,
};

// Group state.
enum class t_gr_status : qint32 {
    CLOSE_T = 0,
    OPEN_T = 1,
    AUTOMATIC_T = 2,
};

// How a group chooses the agent for a call.
enum class t_mode : qint32 {
    LONGEST_IDLENESS_T = 0,
    FIXE_T = 1,
    ROTATING_T = 2,
};

// Orders sent to change a group's state.
enum class t_ordre_groupe : qint32 {
    Ferme = 0,
    Ouvert = 1,
    Tranche_horaire = 2,
};

// Orders sent to change an agent's state.
enum class t_ordre_agent : qint32 {
    retrait = 0,
    Service = 1,
    TravailComplementaire = 2,
    AbsenceMomentanee = 3,
};

constexpr qint32 toInt(ErrACD e) { return static_cast<qint32>(e); }
constexpr ErrACD toErrACD(qint32 v) { return static_cast<ErrACD>(v); }
