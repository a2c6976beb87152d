#pragma once
// The automatic-printing windows: FImpAutoAgt for the agents' statistics
// and FImpAutoGrp for the groups'. One class builds both; they differ in
// their agent column, their screen boxes, their texts and their help topic.
//
// The ACD submenu opens them with openAutoPrintWindow: the window loads, the
// submenu hides, and the window shows, not modal. Every close of the window
// (OK, Cancel, the title bar) shows the submenu again.

#include "statmanager/autoprintform.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

struct ManagerSettings;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabBar;

class FImpAuto : public QWidget {
    Q_OBJECT
public:
    // Loads the window of kind over the manager's state; submenu is shown
    // again when the window closes.
    FImpAuto(AutoPrint::Kind kind, ManagerSettings& settings, AutoPrint::AutoPrintTables& tables, QWidget* submenu);

    // Client area, in twips.
    static constexpr int kWidth = 9600;
    static constexpr int kHeight = 7095;

    // The help topic of each kind.
    static int helpContext(AutoPrint::Kind kind);

    // The beep of a refused hour; QApplication::beep until set otherwise.
    void setBeeper(std::function<void()> beeper) { m_beep = std::move(beeper); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void setTexts();
    void showForm();
    AutoPrint::AutoPrintForm readForm() const;
    void TabStripProf_Click(int tab);
    void showProfileChecks();
    void Opt_periode_Click(bool rangeChosen);
    void applyClicked();
    void okClicked();

    AutoPrint::Kind m_kind;
    ManagerSettings& m_settings;
    AutoPrint::AutoPrintTables& m_tables;
    QPointer<QWidget> m_submenu;

    QTabBar* m_tabs = nullptr;
    QWidget* m_general = nullptr; // cadre_par
    QWidget* m_profile = nullptr; // Cadre_profil
    QLabel* m_labelsel = nullptr;
    std::array<QLineEdit*, AutoPrint::SlotCount> m_hour{};
    std::array<QLineEdit*, AutoPrint::SlotCount> m_ref{};
    std::array<QLineEdit*, AutoPrint::SlotCount> m_profil{};
    std::array<QLineEdit*, AutoPrint::SlotCount> m_agent{};
    std::array<QCheckBox*, AutoPrint::SlotCount * AutoPrint::GroupCount> m_group{};
    std::array<QLineEdit*, 2> m_range{};
    std::array<QRadioButton*, 2> m_periode{};
    std::array<QRadioButton*, 2> m_heure{};
    std::array<QRadioButton*, 2> m_graph{};
    std::array<QRadioButton*, 2> m_col{};
    QCheckBox* m_auto = nullptr;
    QList<QCheckBox*> m_screens;
    std::array<QAbstractButton*, 4> m_buttons{};
    std::function<void()> m_beep;
};

namespace AutoPrintWindows {

// Takes the submenu's request in place of the window, for the submenu's
// tests.
using Opener = std::function<void(AutoPrint::Kind kind, QWidget* submenu)>;

// The entry of the ACD submenu: loads the window of kind, hides submenu and
// shows the window, not modal. Returns the window. Given an opener, hands it
// the request instead, opens nothing and returns nullptr.
FImpAuto* openAutoPrintWindow(AutoPrint::Kind kind, ManagerSettings& settings, AutoPrint::AutoPrintTables& tables,
                              QWidget* submenu, const Opener& opener = {});

} // namespace AutoPrintWindows
