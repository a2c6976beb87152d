#pragma once
// The call log window's search, apart from the window: for a range of days,
// one request of the day's call log per day through the console's session
// requests, the calls kept by the conversation minimum and the beginning of
// the called number, each as a row of six texts in a list; the progress of
// each day and the count. Also the texts of the window's lists and headers.

#include "acdcontrol/calllog.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

struct ConsoleState;
class ConsoleTables;
class GridModel;
class ProgramFiles;
class SessionRequests;

// The criteria as they were when a search started.
struct CallLogCriteria {
    QDate debut; // DTDebut
    QDate fin;   // DTFin
    int agent = -1;   // the entry of cboAgents: above 0 an agent, else all agents
    QString numero;   // txtNum: the called number's beginning
    int tps = -1;     // the entry of cboTps (lstTps): above 0 a conversation minimum
};

// One day of a search: the progress label and the bar's width in twips.
struct CallLogProgress {
    int jour = 0;
    int jours = 0;
    QDate date;
    QString texte;    // i/Days - date
    int largeur = 0;  // twips
    bool operator==(const CallLogProgress&) const = default;
};

class CallLogSearch {
public:
    static constexpr int kJoursMax = 400;
    static constexpr int kLargeurBarre = 4110;
    // lstTps: the conversation minimum in seconds of each entry of cboTps.
    static constexpr std::array<int, 6> kTps = {0, 60, 300, 600, 1800, 3600};

    // list: the window's list, whose fixed row 0 holds the six headers.
    CallLogSearch(SessionRequests& requests, const ConsoleState& state, const ConsoleTables& tables,
                  const ProgramFiles& files, GridModel& list);

    // Shows or hides the progress panel.
    std::function<void(bool shown)> progressPanel;
    // A day's progress, before its request; the window draws it and lets
    // pending events run.
    std::function<void(const CallLogProgress&)> progress;
    // True once the window is closed: the search ends after the day in
    // progress and touches nothing more.
    std::function<bool()> stopped;

    // listeJournal: clears the list, asks for each day's call log in order
    // and lists the calls kept; the count of rows listed. A range of more
    // than 400 days or an end before the start asks for nothing.
    int listeJournal(const CallLogCriteria& criteres);
    bool running() const { return m_running; }

    // The number of days of a range, both ends included (0 or less when the
    // end comes before the start).
    static qint64 jours(const QDate& debut, const QDate& fin);
    // The six column headers.
    static QStringList entetes(const ProgramFiles& files);
    // cboAgents: "tous", then "n. name" for agents 1 to 32.
    static QStringList entreesAgents(const ProgramFiles& files, const ConsoleTables& tables);
    // cboTps: an empty entry, then lblTpsJ1 to lblTpsJ5 with every "%" as a blank.
    static QStringList entreesTps(const ProgramFiles& files);
    // lblResultats.
    static QString resultats(const ProgramFiles& files, int count);
    // The list's rows, headers first, as the export writes them.
    static QList<QStringList> lignes(const GridModel& list);

private:
    // The four status texts of "C", "F", "N" and "O".
    struct Statuts {
        QString c, f, n, o;
        QString aucun;
        const QString& texte(const QString& compteRendu) const;
    };
    // The texts a search repeats, made once each: the durations and the
    // agent columns (shared copies cost no allocation).
    struct Textes {
        QHash<qint32, QString> durees;
        QHash<qint64, QString> agents;
        const QString& duree(qint32 seconds);
        const QString& agent(const CallLogSearch& search, qint32 id, qint32 poste);
    };
    QStringList ligne(const TicketCall& t, const Statuts& statuts, Textes& textes) const;
    QString nomAgent(qint32 id) const;

    SessionRequests& m_requests;
    const ConsoleState& m_state;
    const ConsoleTables& m_tables;
    const ProgramFiles& m_files;
    GridModel& m_list;
    bool m_running = false;
};
