#pragma once
// A minimal administrator window, the one the desktop shows until the
// records windows bring the full one: its title, the agents of the server's
// list (lstUsers: "ID", "Nom", "Poste") and a close label. Standing without
// the main bar, it is the program's only window: a press on it drags it, and
// closing it ends the program.

#include "agentdesk/records/recordswindows.h"

#include <QWidget>

class QLabel;
class QTreeWidget;

class MinimalAdminWindow : public QWidget, public AdminWindow {
    Q_OBJECT
public:
    explicit MinimalAdminWindow(QWidget* parent = nullptr);

    void setBoolNoFrmMain(bool value) override { boolNoFrmMain = value; }
    void TradMe() override;
    void clearUsers() override;
    void addUser(const ListRow& row) override;
    void show() override { QWidget::show(); }
    void hideWhenEnabled() override
    {
        if (isEnabled())
            hide();
    }

    bool boolNoFrmMain = false;
    QLabel* lblTitre = nullptr;
    QLabel* lblFermer = nullptr;
    QTreeWidget* lstUsers = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ferme();
};
