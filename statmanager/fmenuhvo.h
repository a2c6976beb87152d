#pragma once
// FMenuHVO: the ACD submenu of the main menu: the agents and groups viewers
// and their automatic-printing windows, and the way back. Closing it, by its
// back entry or its close box, shows the main menu again with its
// please-wait label empty. It is made anew each time the main menu opens it.

#include "statmanager/common/managersettings.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class FSupVis;
class MenuTargets;
class QLabel;
class QPushButton;

class FMenuHVO : public QWidget {
    Q_OBJECT
public:
    FMenuHVO(ManagerSettings& settings, MenuTargets& targets, FSupVis* mainMenu);

    // Client area, in twips.
    static constexpr int kWidth = 9000;
    static constexpr int kHeight = 6000;
    static constexpr int kHelpTopic = 280;
    // The back entry's button.
    static constexpr int kBackEntry = 9;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void setMenuCaptions();
    void Boutons_Click(int index);

    ManagerSettings& m_settings;
    MenuTargets& m_targets;
    QPointer<FSupVis> m_mainMenu;
    int m_helpTopic = 0;
    QHash<int, QPushButton*> m_Boutons;
};
