#pragma once
// What the agent desktop's session uses of the records windows: the switch's
// web-service client, the administrator window, the customer window, the
// call journal, the preferences window and the about box. The session reaches
// each through the interface below and the application object's slots at the
// end; the program fills them with its windows. An empty slot gives the
// scriptable stand-in of standins.h.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// One row of a list view as the session fills or reads it.
struct ListRow {
    QString key;
    QString text;       // first column
    QString smallIcon;  // name of the small picture
    QStringList columns; // the second column onwards
};

// frmWS: the telephone switch's web-service client and its test window.
class WebServiceClient {
public:
    virtual ~WebServiceClient() = default;
    // Shows the test window, without owner; it then works on its own buttons.
    virtual void show() = 0;
    // Opens the web-services session of extension numPoste at addrServeur.
    virtual bool initWS(const QString& addrServeur, const QString& numPoste, const QString& password) = 0;
    // The switch's dialable number of a typed number ("" on a failure).
    virtual QString getDialing(const QString& number) = 0;
    // Directory search: "name|number|kind" entries; element k of the result
    // (numbered from 1) is entry k - 1 here. One empty entry when nothing is found.
    virtual QStringList getListeNoms(const QString& strName) = 0;
    // Outcome of the last exchange: 1 success, 0 failure, 2 template, 4 no
    // services, 5 bad parameter, 6 empty answer, 9 no directory.
    virtual int numLastErr() const = 0;
    // A method is waiting for the switch: a call made meanwhile (from a
    // handler) is refused at once with its failure result.
    virtual bool occupe() const { return false; }
    // The web-services session's identifier ("" before initWS).
    virtual QString IDSessionWS() const { return QString(); }
};

// frmAdmin: the administrator window.
class AdminWindow {
public:
    virtual ~AdminWindow() = default;
    // Stands without the main bar: its close label ends the program.
    virtual void setBoolNoFrmMain(bool value) = 0;
    virtual void TradMe() = 0;
    // lstUsers: columns "ID", "Nom", "Poste".
    virtual void clearUsers() = 0;
    virtual void addUser(const ListRow& row) = 0;
    // Shown not modal.
    virtual void show() = 0;
    // Hidden, when it is enabled, for the agent's journal.
    virtual void hideWhenEnabled() {}
};

// frmClients: a customer window; each pop-up creates a new one.
class CustomerWindow {
public:
    virtual ~CustomerWindow() = default;
    // Opens the search view.
    virtual void show() = 0;
    // Shows the record of a customer code, else of a telephone number.
    virtual void remonteeFiche(const QString& idClient, const QString& numTel) = 0;
    // lstClients: row "K0" offers a new customer, the others are "K" + cl_cle.
    virtual QList<ListRow> lstClients() const = 0;
    // Asks, then deletes the customer of a row (not of the first one).
    virtual void supClient(const ListRow& itemClient) = 0;
    // The row selected in lstClients, none when no row is selected.
    virtual std::optional<ListRow> lstClientsSelection() const { return std::nullopt; }
};

// frmJournal: the call journal window.
class JournalWindow {
public:
    virtual ~JournalWindow() = default;
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setTopmost(bool topmost) = 0;
    // picUp: the filter panel (the agent's journal) or none (caller mode).
    virtual void setFilterPanelVisible(bool visible) = 0;
    virtual void setCallerCaption(const QString& lblAppelant) = 0;
    virtual void setCallerNumber(const QString& lblNumAppelant) = 0;
    // Fills the list with at most 1000 rows, newest first.
    virtual void listeJournal() = 0;
};

// frmParametres: the agent's preferences.
class PreferencesWindow {
public:
    virtual ~PreferencesWindow() = default;
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    // lblValider: the save button.
    virtual void setSaveEnabled(bool enabled) = 0;
    virtual void getParametres() = 0;
    // Topmost (true) or not, keeping its place and size.
    virtual void setTopmost(bool /*topmost*/) {}
};

// frm_Apropos: the about box.
class AboutWindow {
public:
    virtual ~AboutWindow() = default;
    virtual void show() = 0;
};

class RecordsStandIns;

// Where the session finds the records windows: slots of the application
// object, which the program fills with its windows. An empty slot gives the
// desk's stand-in (standins.h).
class RecordsWindows {
public:
    struct Provider {
        std::function<WebServiceClient&()> frmWS;
        std::function<AdminWindow&()> frmAdmin;
        std::function<CustomerWindow*()> newFrmClients;
        std::function<JournalWindow&()> frmJournal;
        std::function<PreferencesWindow&()> frmParametres;
        std::function<AboutWindow&()> frm_Apropos;
    };

    RecordsWindows();
    ~RecordsWindows();
    RecordsWindows(const RecordsWindows&) = delete;
    RecordsWindows& operator=(const RecordsWindows&) = delete;

    // Installs the records windows; members left empty keep the stand-ins.
    void install(const Provider& provider) { m_installed = provider; }
    // Back to the stand-ins alone.
    void reset() { m_installed = Provider{}; }

    WebServiceClient& frmWS();
    AdminWindow& frmAdmin();
    // A new customer window; it belongs to the window system (it goes when closed).
    CustomerWindow* newFrmClients();
    JournalWindow& frmJournal();
    PreferencesWindow& frmParametres();
    AboutWindow& frm_Apropos();

    // The stand-ins the empty slots give.
    RecordsStandIns& standIns() { return *m_standIns; }

private:
    Provider m_installed;
    std::unique_ptr<RecordsStandIns> m_standIns;
};
