#pragma once
// What the manager's menus open that other parts of the manager provide: the
// viewer launchers, the configuration and export windows and the two
// automatic-printing windows. The menus reach them through this interface,
// so that each can be built on its own and tests can record what a menu
// asked for. StandInMenuTargets stands in for the ones not built yet.

#include "statmanager/common/managersettings.h"

#include <QPointer>
#include <QStringList>

class QWidget;

class MenuTargets {
public:
    virtual ~MenuTargets() = default;

    // The viewer launchers: each hides menu while its viewer runs and shows
    // it again once the viewer has ended.
    virtual void LaunchLinesViewer(ManagerSettings& settings, QWidget* menu) = 0;
    virtual void LaunchCallsViewer(ManagerSettings& settings, QWidget* menu) = 0;
    virtual void LaunchAgentsViewer(ManagerSettings& settings, QWidget* menu) = 0;
    virtual void LaunchGroupsViewer(ManagerSettings& settings, QWidget* menu) = 0;

    // FConfig, modal over mainMenu; returns its result: 6 (something
    // changed), 7 (nothing changed), 0 when it left none.
    virtual int showConfiguration(ManagerSettings& settings, QWidget* mainMenu) = 0;

    // frmExport, not modal; it shows mainMenu again when it closes.
    virtual void showExport(ManagerSettings& settings, QWidget* mainMenu) = 0;
    // Unloads frmExport when it is loaded (the main menu is closing).
    virtual void closeExport() = 0;

    // FImpAutoGrp and FImpAutoAgt, not modal; each shows submenu again when it closes.
    virtual void showGroupsAutoPrint(ManagerSettings& settings, QWidget* submenu) = 0;
    virtual void showAgentsAutoPrint(ManagerSettings& settings, QWidget* submenu) = 0;
};

// Until the real windows exist: each target opens a small window titled
// after the entry, which says that the window is not part of this build and
// shows its opener again when it closes; the configuration answers 7 at
// once. Every request is noted ("lines", "calls", "agents", "groups",
// "configuration", "export", "autoprint-groups", "autoprint-agents").
class StandInMenuTargets : public MenuTargets {
public:
    void LaunchLinesViewer(ManagerSettings& settings, QWidget* menu) override;
    void LaunchCallsViewer(ManagerSettings& settings, QWidget* menu) override;
    void LaunchAgentsViewer(ManagerSettings& settings, QWidget* menu) override;
    void LaunchGroupsViewer(ManagerSettings& settings, QWidget* menu) override;
    int showConfiguration(ManagerSettings& settings, QWidget* mainMenu) override;
    void showExport(ManagerSettings& settings, QWidget* mainMenu) override;
    void closeExport() override;
    void showGroupsAutoPrint(ManagerSettings& settings, QWidget* submenu) override;
    void showAgentsAutoPrint(ManagerSettings& settings, QWidget* submenu) override;

    QStringList requests;

private:
    QWidget* openStandIn(const QString& request, const QString& title, QWidget* opener, bool hideOpener);

    QPointer<QWidget> m_export;
};
