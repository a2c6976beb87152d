#pragma once
// The state behind the main bar: what the bar shows (texts, the four state
// buttons' pictures, the qualification box), the call counters, the state
// buttons' rules, the call events of the control (current call, profile
// changes, the journal row of each finished call, the outgoing call's
// outcome, the server's log-off) and the bar's quit and unload sequences.
// It works on the desktop's session values and the control; it needs no
// display: the window (frmMain) paints it through MainBarView.

#include "agentdesk/session/heartbeat.h"
#include "acdcontrol/acdtypes.h"
#include "acdcontrol/agentprofile.h"
#include "acdcontrol/calltickets.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class Desk;
class RadarUZA;

// What the state asks of the window that shows it.
class MainBarView {
public:
    virtual ~MainBarView() = default;
    // Writes the state's display values into the window.
    virtual void paint() = 0;
    virtual bool barVisible() const = 0;
    virtual void showBar() = 0;
    // The graphs window rebuilt for the agent's new groups.
    virtual void afficheGraphs() = 0;
    // The tray icon's red (false) or green (true) picture.
    virtual void setTrayPicture(bool green) = 0;
    // The tray icon goes (the bar's unload).
    virtual void removeTrayIcon() = 0;
    // The answer to a pick-up, for the waiting-calls window: its error text,
    // or nothing when the text stays as it was.
    virtual void pickUpAnswered(const std::optional<QString>& text) = 0;
};

class MainBarState {
public:
    // control: the control the requests go to (the host window's by default).
    explicit MainBarState(Desk& desk, std::function<RadarUZA&()> control = {});

    void setView(MainBarView* view) { m_view = view; }
    // The bar has opened: from now on a ringing call shows the bar and pops
    // the record up, and the server's log-off ends the program. Events that
    // come before (during the log-on sequence) only update the values.
    void setOuverte(bool open) { m_ouverte = open; }
    bool ouverte() const { return m_ouverte; }

    // --- Display ---
    // The picture a state button holds: none (the background art shows
    // through), its lit picture, or button 2's alternate blink picture.
    enum class Picture { None, Lit, Blink };
    std::array<Picture, 4> imgEtat{};

    struct Texts {
        QString caption;
        QString lblNomAgent;
        QString lblNumPoste;
        QString lblEtat;
        QString lbl_acdapl_cli;
        QString lbl_acdapl_ddi;
        QString lbl_acdapl_groupd;
        QString lblCodeClient;
        QString lbl_attent = QStringLiteral("00:00:00");
        QString lblDureeAppel = QStringLiteral("00:00:00");
    };
    Texts texts;

    // The qualification box: names, and at the same index each name's code
    // identifier as text; entry 0 is the blank name with identifier "0".
    QStringList cboQualif;
    QStringList lstQualifID;
    bool cboQualifEnabled = false;
    int cboQualifIndex = -1; // the entry chosen, -1 for none

    // The state buttons accept clicks (off for 3000 ms after a click).
    bool boutonsEtatActifs = true;
    // A state button was clicked: the buttons and the label stay as the click
    // set them until the next profile change or the re-enable timer.
    bool boolChangementEtat = false;
    // The tray icon's colour: "Rouge" or "Vert".
    QString couleurIcone = QStringLiteral("Rouge");

    // Counters, whole seconds, -1 when stopped.
    qint64 dureeEnCours = -1;
    qint64 dureeSonnerie = -1;

    // The 14 state texts of the loaded language into tabEtats.
    static void chargeTabEtats(Desk& desk);

    // Redraws everything the session values drive.
    void majAffichage();
    // Unlights every state button but imgSauf.
    void setALLEtatOff(int imgSauf);

    // --- Handlers ---
    // A state button (0 withdrawn, 1 in service, 2 clerical work, 3
    // temporary absence): true when the click was taken, and the buttons are
    // then to be disabled for 3000 ms.
    bool imgEtat_Click(int index);
    // The re-enable timer.
    void tmrEnable();
    // Every 500 ms: button 2 blinks while an outgoing call has been cleared.
    void trmMakeCall();
    // Every 1000 ms: the running counter.
    void tmrDureeCom();
    // The agent chose entry index of the qualification box.
    void cboQualif_Click(int index);
    // The quit button: the question, the bar's position (in twips, read
    // after the answer) saved in the agent's record, then the way out.
    void imgFIN_Click(const std::function<QPoint()>& positionTwips);
    // The unload: withdrawal (waiting at most ackWaitMs for the server's
    // acknowledgement), log-off, tray icon removed.
    void dechargement(int ackWaitMs = kAckWaitMs);
    static constexpr int kAckWaitMs = 5000;

    // --- Events of the control, passed straight on by the host window
    // (agentdesk/common/controlevents.h) ---
    void LogoffAccepted();
    void CSTAMakeCall(const QString& Statut, qint32 Cause);
    void AgentProfileChanged(qint32 AgentId, const SAgentProfile& AgentProfile);
    void EGetGroupsProfile(const SGroupsProfile& GroupsProfile);
    void EGetQueueProfile(const SQueueProfile& QueueProfile);
    void EGetGroupsProfileQueue(const SGroupsProfile& GroupsProfile, const SQueueProfile& QueueProfile);
    void EPickUpQueue(ErrACD NumError);
    void ESelectAgentStatut(ErrACD NumError);
    void CustomTicket(QString CustomTicket);
    void ACDRingTicket(const SRingTicket& RingTicket);
    void ACDReleaseTicket(const SReleaseTicket& ReleaseTicket);

    // The pick-up answer's text for an error code; nothing for a code that
    // leaves the text as it was.
    std::optional<QString> pickUpText(ErrACD NumError) const;

    // The heartbeat, which takes the profile events; its indicator is
    // painted with the bar.
    Heartbeat& heartbeat() { return m_heartbeat; }
    // The link is lost: the tray icon turns red when it was green (not in
    // test mode).
    void iconeLienPerdu();
    // The link came back: the agent's state is read from the server and
    // shown as a state change.
    void relitEtatAgent();
    // The current ACD call is over: the call display emptied, the counters
    // stopped, the qualification box disabled.
    void finAppelACD();
    // A call could not be written to the journal: the agent is told once a
    // run, with the database file's name.
    void signaleJournalPerdu();

private:
    RadarUZA& control();
    void paint();
    // The qualification chosen for the journal: the chosen entry's
    // identifier, 0 for none.
    qint32 qualificationChoisie() const;

    Desk& m_desk;
    std::function<RadarUZA&()> m_control;
    Heartbeat m_heartbeat;
    MainBarView* m_view = nullptr;
    bool m_ouverte = false;
    bool m_dechargee = false;
    bool m_journalPerduSignale = false;
};
