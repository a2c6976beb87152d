#pragma once
// Fscheduler: the print scheduler's window. It stays hidden with its icon in
// the notification area, shows the day's jobs with the started ones checked,
// and binds the schedule to its timer, the tray and the closing. Module_icon
// (the tray icon) lives here as the window's ajouterIconeBarre and
// retirerIconeBarre.
//
// Where the desktop has no notification area the window stays shown.

#include "support/mdllangues.h"

#include <QSystemTrayIcon>
#include <QWidget>

#include <functional>

class PrintSchedule;
class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QSessionManager;
class SingleInstance;

class Fscheduler : public QWidget {
    Q_OBJECT
public:
    // The caption; it also names the single-instance marker.
    static QString caption();

    Fscheduler(PrintSchedule& schedule, bool trayAvailable = QSystemTrayIcon::isSystemTrayAvailable(),
               QWidget* parent = nullptr);
    ~Fscheduler() override;

    enum class Load {
        Running,           // hidden in the tray, Timer1 started
        AlreadyRunning,    // another scheduler holds the marker: end at once
        PrintingNotAllowed // "Val_Imp" reads "True" for neither kind: end at once
    };
    // Start-up, before the window is first shown: marker is the program's
    // single-instance marker, taken here.
    Load Form_Load(SingleInstance& marker);

    // How the program ends (QCoreApplication::exit unless set otherwise).
    void setEnd(std::function<void()> end);

    // Module_icon: the icon, with Label3's text as its tip (63 characters
    // at most), added to or removed from the notification area.
    void ajouterIconeBarre();
    void retirerIconeBarre();
    QSystemTrayIcon& trayIcon() { return *m_tray; }
    // The icon menu's one entry "Show".
    QAction& showAction() { return *m_show; }

    // An action on the tray icon: a double click shows the window and
    // removes the icon; anything else does nothing.
    void Form_MouseMove(QSystemTrayIcon::ActivationReason reason);

    // The desktop ends the session: true when the program is to end, at
    // once with an empty run list, else when the user answers Yes to the
    // question; on No the window hides in the tray again.
    bool sessionEnding();

    // The settings file and language file Form_Load took.
    const QString& configFile() const { return m_configFile; }
    const LanguageFile& language() const { return m_language; }

    // The controls, for the tests.
    QPushButton* Bt_Kill = nullptr;
    QLabel* Label3 = nullptr;
    QListWidget* List4 = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Resize();
    void commitData(QSessionManager& manager);
    void showFromTray();
    void hideInTray();
    void showDisplayList();

    PrintSchedule& m_schedule;
    QString m_configFile;
    LanguageFile m_language;
    bool m_trayAvailable;
    std::function<void()> m_end;
    QSystemTrayIcon* m_tray = nullptr;
    QAction* m_show = nullptr;
};
