#pragma once
// Stand-ins for the records windows, installed until the records subsystem
// provides its own: they show nothing, answer what a test scripts, and keep
// every call so that a test can read what the session asked of them.

#include "recordswindows.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class WebServiceStandIn : public WebServiceClient {
public:
    void show() override { ++shown; }
    bool initWS(const QString& addrServeur, const QString& numPoste, const QString& password) override;
    QString getDialing(const QString& number) override;
    QStringList getListeNoms(const QString& strName) override;
    int numLastErr() const override { return lastErr; }

    // Script.
    bool initResult = false;
    int lastErr = 1;
    QMap<QString, QString> dialable;  // typed number -> dialable number (missing: "")
    QMap<QString, QStringList> names; // name -> entries (missing: one empty entry)
    // Record.
    int shown = 0;
    QStringList calls; // "initWS addr|ext|password", "getDialing n", "getListeNoms name"
};

class AdminStandIn : public AdminWindow {
public:
    void setBoolNoFrmMain(bool value) override { boolNoFrmMain = value; }
    void TradMe() override { ++translated; }
    void clearUsers() override { users.clear(); }
    void addUser(const ListRow& row) override { users.append(row); }
    void show() override { ++shown; }
    void hideWhenEnabled() override { ++hiddenForJournal; }

    bool boolNoFrmMain = false;
    int hiddenForJournal = 0;
    int translated = 0;
    int shown = 0;
    QList<ListRow> users;
};

class CustomerStandIn : public CustomerWindow {
public:
    void show() override { ++shown; }
    void remonteeFiche(const QString& idClient, const QString& numTel) override
    {
        fiches.append({idClient, numTel});
    }
    QList<ListRow> lstClients() const override { return rows; }
    void supClient(const ListRow& itemClient) override { deleted.append(itemClient.key); }
    std::optional<ListRow> lstClientsSelection() const override
    {
        if (selected < 0 || selected >= rows.size())
            return std::nullopt;
        return rows.at(selected);
    }

    QList<ListRow> rows; // script
    int selected = -1;   // script: the row selected in rows
    int shown = 0;
    QList<QPair<QString, QString>> fiches; // (idClient, numTel) of each remonteeFiche
    QStringList deleted;                   // row keys passed to supClient
};

class JournalStandIn : public JournalWindow {
public:
    bool isVisible() const override { return visible; }
    void setVisible(bool value) override { visible = value; }
    void setTopmost(bool value) override { topmost = value; }
    void setFilterPanelVisible(bool value) override { filterPanel = value; }
    void setCallerCaption(const QString& text) override { callerCaption = text; }
    void setCallerNumber(const QString& text) override { callerNumber = text; }
    void listeJournal() override { ++listed; }

    bool visible = false;
    bool topmost = false;
    bool filterPanel = true;
    QString callerCaption;
    QString callerNumber;
    int listed = 0;
};

class PreferencesStandIn : public PreferencesWindow {
public:
    bool isVisible() const override { return visible; }
    void setVisible(bool value) override { visible = value; }
    void setSaveEnabled(bool value) override { saveEnabled = value; }
    void getParametres() override { ++read; }
    void setTopmost(bool value) override { topmost = value; }

    bool visible = false;
    bool topmost = false;
    bool saveEnabled = false;
    int read = 0;
};

class AboutStandIn : public AboutWindow {
public:
    void show() override { ++shown; }
    int shown = 0;
};

// The stand-ins an application object's empty records slots give.
class RecordsStandIns {
public:
    WebServiceStandIn& webServices() { return m_webServices; }
    AdminStandIn& admin() { return m_admin; }
    // Every customer window created so far, oldest first.
    const std::vector<std::unique_ptr<CustomerStandIn>>& customers() const { return m_customers; }
    CustomerStandIn* newCustomer();
    JournalStandIn& journal() { return m_journal; }
    PreferencesStandIn& preferences() { return m_preferences; }
    AboutStandIn& about() { return m_about; }
    // Fresh stand-ins (for the next test).
    void resetAll() { *this = RecordsStandIns(); }

private:
    WebServiceStandIn m_webServices;
    AdminStandIn m_admin;
    std::vector<std::unique_ptr<CustomerStandIn>> m_customers;
    JournalStandIn m_journal;
    PreferencesStandIn m_preferences;
    AboutStandIn m_about;
};
