#pragma once
// The windows a cell window opens besides the change dialogs: the list of a
// group's agents (the group tool window) and the detail windows. The windows
// implement these; until they exist, stand-ins record the calls.

#include "console/consolestate.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

// The list of a group's agents; it keeps the console's boolToolGroupe.
class ToolGroupe {
public:
    virtual ~ToolGroupe() = default;
    // Shows the list of the group's agents under its title.
    virtual void afficheAgtsForGrp(qint32 groupe, const QString& titre) = 0;
    // Hides the list.
    virtual void cacheF() = 0;
};

// Creates a cell's detail window.
class DetailWindows {
public:
    virtual ~DetailWindows() = default;
    // A new detail window of the agent ("AGT") or group ("GRP") shown by its
    // Affiche; none for another type. The window deletes itself when closed.
    virtual QWidget* ouvrir(const QString& type, qint32 id) = 0;
};

// Keeps the calls ("afficheAgtsForGrp 3 Hotline", "cacheF") and the flag.
class StandInToolGroupe : public ToolGroupe {
public:
    explicit StandInToolGroupe(ConsoleState& state) : m_state(state) {}
    QStringList calls;

    void afficheAgtsForGrp(qint32 groupe, const QString& titre) override
    {
        calls << QStringLiteral("afficheAgtsForGrp %1 %2").arg(groupe).arg(titre);
        m_state.boolToolGroupe = true;
    }
    void cacheF() override
    {
        calls << QStringLiteral("cacheF");
        m_state.boolToolGroupe = false;
    }

private:
    ConsoleState& m_state;
};

// Opens a bare window for each detail window and keeps the calls
// ("ouvrir AGT 3").
class StandInDetailWindows : public DetailWindows {
public:
    QStringList calls;
    QList<QPointer<QWidget>> windows;

    QWidget* ouvrir(const QString& type, qint32 id) override
    {
        calls << QStringLiteral("ouvrir %1 %2").arg(type).arg(id);
        if (type != QLatin1String("AGT") && type != QLatin1String("GRP"))
            return nullptr;
        auto* window = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(type == QLatin1String("AGT") ? QStringLiteral("frmInfoAgent")
                                                           : QStringLiteral("frmInfoGroupe"));
        window->show();
        windows << window;
        return window;
    }
    // The stand-in windows still open.
    int ouvertes() const
    {
        int n = 0;
        for (const QPointer<QWidget>& w : windows)
            n += w ? 1 : 0;
        return n;
    }
};
