#pragma once
// frmMenus: the hidden window that holds the agent desktop's pop-up menus:
// the tray icon's menu and the context menus of the customer window and the
// call journal. The window that shows a menu fills its captions, tags and
// the public values below, then pops it up at the mouse; the entries'
// handlers are here. Never shown.

#include "agentdesk/records/recordswindows.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class Desk;
class QAction;
class QMenu;

class frmMenus : public QWidget {
    Q_OBJECT
public:
    // The program's menu window, created at its first use.
    // desk: its texts, and the calls and records its entries start.
    explicit frmMenus(Desk& desk, QWidget* parent = nullptr);
    ~frmMenus() override;

    // --- Public values, set by the window that shows a menu ---
    // The customer window that showed the customer-list menu.
    CustomerWindow* fClients = nullptr;
    // The customer code and the telephone number of the journal row that
    // showed the journal menu.
    QString idClient;
    QString telClient;

    // --- Menus and their entries; an entry's tag is its data ---
    QMenu* mnuIcone = nullptr; // tray
    QAction* mnuOuvrirTAV = nullptr;
    QAction* mnuInitTAV = nullptr;
    QAction* mnuVide2 = nullptr;
    QAction* mnuFermerMenu = nullptr;
    QMenu* menuClient = nullptr; // customer list
    QAction* mnuDelClients = nullptr;
    QMenu* mnuCall = nullptr; // phone choice: mnuTel1, mnuTel2, mnuTel3
    std::array<QAction*, 3> mnuTel{};
    QMenu* mnuJournal = nullptr; // journal row
    QAction* mnuMakeCall = nullptr;
    QAction* mnuVide = nullptr;
    QAction* mnuFicheClientJ = nullptr;

    // Moves the main bar (mnuInitTAV); the program's bar unless set.
    std::function<void(const QPoint&)> placeMainBar;

    // --- Handlers of the entries ---
    void mnuOuvrirTAV_Click();
    void mnuInitTAV_Click();
    void mnuFermerMenu_Click();
    void mnuDelClients_Click();
    void mnuTel_Click(int index); // 0, 1, 2: mnuTel1, mnuTel2, mnuTel3
    void mnuMakeCall_Click();
    void mnuFicheClientJ_Click();

    // --- For the windows that show the menus ---
    // The tray menu's captions (the main bar's opening).
    void chargeLibellesIcone();
    // The tray icon's right click: the tray menu with its right edge at the
    // cursor.
    void afficheMenuIcone(const QPoint& cursor);
    // The customer window's right press over its list: with a row other
    // than the first one selected, the customer-list menu; false when the
    // menu was not shown.
    bool afficheMenuClient(CustomerWindow* window, const QPoint& at);
    // The customer window's right press on its call picture: an entry for
    // each of the record's first telephone, second telephone and mobile
    // numbers (as typed) that is not blank, captioned titreCall + " : " +
    // the number. False when no number was there to show.
    bool afficheMenuCall(const std::array<QString, 3>& numeros, const QString& titreCall, const QPoint& at);
    // The journal's right release over its list, with its selected row
    // (column 1 the customer code, 4 the called and 5 the calling number;
    // the icon "sortant" for an outgoing call): only while the web-services
    // session is open. False when the menu was not shown.
    bool afficheMenuJournal(const std::optional<ListRow>& row, const QPoint& at);

    // The number a journal row dials: the called number of an outgoing
    // call, else the caller's, trimmed.
    static QString numeroJournal(const ListRow& row);

private:
    Desk& m_desk;

    QAction* entry(QMenu* menu, const char* name, void (frmMenus::*handler)());
};
