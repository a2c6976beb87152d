/*
 * Provides menu targets that, instead of real screens, open a small window titled after the entry
 * and note each request in requests. The viewer targets hide their menu while the window is open.
 * The export and automatic-printing targets leave it visible. Closing any such window shows the
 * opener again. Only the export window is kept, through a guarded pointer, so that closeExport can
 * remove it.
 */
#include "menutargets.h"

#include "support/procedur.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

void StandInMenuTargets::LaunchLinesViewer(ManagerSettings& settings, QWidget* menu)
{
    // The last argument, true, hides the menu, as a running viewer would.
    openStandIn(QStringLiteral("lines"), GetUiText(settings.texts, QStringLiteral("Fstatvoie"), QStringLiteral("Form")), menu, true);
}

void StandInMenuTargets::LaunchCallsViewer(ManagerSettings& settings, QWidget* menu)
{
    openStandIn(QStringLiteral("calls"), GetUiText(settings.texts, QStringLiteral("FAppel"), QStringLiteral("F0")), menu, true);
}

void StandInMenuTargets::LaunchAgentsViewer(ManagerSettings& settings, QWidget* menu)
{
    openStandIn(QStringLiteral("agents"), GetUiText(settings.texts, QStringLiteral("FMenuHVO"), QStringLiteral("ACD2")), menu, true);
}

void StandInMenuTargets::LaunchGroupsViewer(ManagerSettings& settings, QWidget* menu)
{
    openStandIn(QStringLiteral("groups"), GetUiText(settings.texts, QStringLiteral("FMenuHVO"), QStringLiteral("ACD1")), menu, true);
}

int StandInMenuTargets::showConfiguration(ManagerSettings&, QWidget*)
{
    requests << QStringLiteral("configuration");
    // 7 is the "nothing changed" result, so the caller reloads nothing.
    return 7;
}

void StandInMenuTargets::showExport(ManagerSettings& settings, QWidget* mainMenu)
{
    // m_export becomes null on its own once the window is closed and deleted.
    m_export = openStandIn(QStringLiteral("export"),
                           GetUiText(settings.texts, QStringLiteral("Exportation"), QStringLiteral("Configuration")), mainMenu, false);
}

void StandInMenuTargets::closeExport()
{
    // The program is ending: the main menu is not shown again.
    if (m_export) {
        // Dropping the destroyed connection first keeps the deletion from showing the main menu
        // again.
        QObject::disconnect(m_export, &QObject::destroyed, nullptr, nullptr);
        delete m_export;
    }
}

void StandInMenuTargets::showGroupsAutoPrint(ManagerSettings& settings, QWidget* submenu)
{
    openStandIn(QStringLiteral("autoprint-groups"), GetUiText(settings.texts, QStringLiteral("Stat-A"), QStringLiteral("F0")), submenu,
                false);
}

void StandInMenuTargets::showAgentsAutoPrint(ManagerSettings& settings, QWidget* submenu)
{
    openStandIn(QStringLiteral("autoprint-agents"), GetUiText(settings.texts, QStringLiteral("Stat-A"), QStringLiteral("F1")), submenu,
                false);
}

QWidget* StandInMenuTargets::openStandIn(const QString& request, const QString& title, QWidget* opener,
                                         bool hideOpener)
{
    requests << request;
    // The window has no parent. WA_DeleteOnClose frees it when it closes, and that deletion is
    // what triggers the destroyed handler below.
    auto* window = new QWidget(nullptr, Qt::Window);
    window->setObjectName(QStringLiteral("StandIn"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Closing this window does not count toward quitting the application when its last window
    // closes.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->setWindowTitle(title);
    window->setWindowIcon(opener ? opener->windowIcon() : QIcon());
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(new QLabel(title + QStringLiteral(":\nnot part of this build yet."), window));
    // The guarded pointer turns null if the opener is deleted first, and then nothing is shown.
    QPointer<QWidget> back(opener);
    QObject::connect(window, &QObject::destroyed, [back] {
        if (back)
            back->show();
    });
    // The opener is hidden only after the connection is made, so closing the window always brings
    // it back.
    if (hideOpener && opener)
        opener->hide();
    window->show();
    return window;
}
