#pragma once
// The rules of the agent's preferences window (frmParametres), apart from the
// window: what its boxes and lists show after the load and after a read of
// the agent's record from the server, the password checks and the order of
// the save, the cancel that lets the heartbeat go on, and the auto-connect
// tick kept at once in "tav.ini". The window copies what the agent changed
// into boxes before each action and shows boxes afterwards.
//
// The passwords typed here live in boxes only for as long as the window
// shows them; nothing here writes them to a log or a file.

#include <QList>
#include <QString>

#include <functional>

class RadarUZA;

// One item of either group list; its position in the list is its group slot.
struct PreferenceGroupItem {
    QString key;  // "KEY_" + the group id
    QString text; // the group id, "." and its name; also the tool tip
    bool bold = false;
    bool checked = false;
    bool operator==(const PreferenceGroupItem&) const = default;
};

// The password box that takes the focus after a refused save.
enum class PasswordBox { None, Old, New, New2 };

// What the window shows.
struct PreferenceBoxes {
    // The eight ticks of the agent's record (chkNoRetrait is the negation of
    // boolRetrait).
    bool chkLogoff = false;
    bool chkOnTop = false;
    bool chkMinAuto = false;
    bool chkAutoService = false;
    bool chkNoRetrait = false;
    bool chkGraph = false;
    bool chkRemontee = false;
    bool chkInterception = false;

    bool chkPassword = false;
    QString txtOldPass;
    QString txtNewPass;
    QString txtNewPass2;
    // The three boxes enabled, their labels black (grey otherwise).
    bool passwordBoxesEnabled = false;

    // Log on directly at the next start ("SaisiePoste" not "1").
    bool chkAutoconnect = false;

    QList<PreferenceGroupItem> lstGroupes;
    QList<PreferenceGroupItem> lstGroupesQueue;
    bool lstGroupesCheckable = false;
    bool lstGroupesQueueCheckable = false;

    bool lblValiderEnabled = true;

    // Set at the load only.
    bool chkInterceptionEnabled = false;
    bool queueShown = false; // the waiting-calls list, its caption and its tick
    bool chkPasswordEnabled = false;
};

// What the window uses of the rest of the desktop.
class Desk;

struct PreferencesDesk {
    std::function<RadarUZA&()> control;
    // The main bar's heartbeat timer tmrGroupsProfile: stopped while the
    // window is open; one run of its handler starts it again.
    std::function<void()> stopHeartbeat;
    std::function<void()> heartbeatTick;
    // The bar's network indicator shows the no-network picture.
    std::function<bool()> connectionLost;
    // The bar's graphs and waiting-calls windows after the new flags.
    std::function<void()> afficheGraphs;
    std::function<void()> afficheQueue;
    // The main bar topmost or not, keeping its place and size.
    std::function<void(bool topmost)> setBarTopmost;
};

// What the rules ask of the window itself.
struct PreferencesView {
    std::function<void()> hide;
    std::function<void(bool topmost)> setTopmost;
    std::function<void(PasswordBox box)> focus;
};

class AgentPreferences {
public:
    AgentPreferences(Desk& desk, PreferencesDesk bar, PreferencesView view);

    PreferenceBoxes boxes;

    // The load: the enabled and shown states from the agent's rights and the
    // engine version, kept until the window goes.
    void load();
    // Stops the heartbeat, then reads the agent's record afresh into
    // paramAgent and the boxes; on a lost link or a failed read the boxes
    // keep what they showed and the save is disabled.
    void getParametres();
    // Both group lists from the session's groups.
    void listeGroupes();
    // After the agent ticked or unticked chkPassword: the boxes emptied,
    // enabled while it is ticked (the window then puts the focus in the old
    // password's box).
    void chkPassword_Click();
    // After the agent ticked or unticked chkAutoconnect: written at once.
    void chkAutoconnect_Click();
    // The save; false when a password check refused it (the window stays).
    bool lblValider_Click();
    // Hides the window and runs the heartbeat once.
    void lblAnnuler_Click();

private:
    // Step 1 of the save: the password checks; false when one fails.
    bool verifiePasse();

    Desk& m_desk;
    PreferencesDesk m_bar;
    PreferencesView m_view;
};
