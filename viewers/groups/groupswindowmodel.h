#pragma once
// What the groups viewer's loaders and charts work on: the window's state,
// its three result grids (Grille(0) counts, Grille(1) percentages, Grille(2)
// mean durations), the chart model of Graph1 and the heading lblTitre. The
// window owns one and binds it; what else they change on the window goes
// through GroupsWindowView.

#include "platform/graphlib.h"
#include "platform/gridmodel.h"
#include "viewers/groups/groupsviewerstate.h"

#include <QString>

#include <array>

// What the loaders and charts ask of the window that shows them. Every
// call does nothing by default.
class GroupsWindowView {
public:
    virtual ~GroupsWindowView() = default;
    // The wait cursor on (true) or back to normal (false).
    virtual void setBusy(bool) {}
    // Status-bar panel 5.
    virtual void setDayStatus(const QString&) {}
    // The heading lblTitre changed (GroupsWindowModel::lblTitre).
    virtual void headingChanged() {}
    // The option captions changed (GroupsViewerState::captions).
    virtual void captionsChanged() {}
    // The progress window (frmBarreLoad) over the window: shown with a number
    // of steps, its label, one step, hidden again.
    virtual void progressShow(int) {}
    virtual void progressLabel(const QString&) {}
    virtual void progressStep() {}
    virtual void progressHide() {}
};

class GroupsWindowModel {
public:
    enum Grid { Counts = 0, Percentages = 1, Durations = 2 };

    GroupsViewerState state;
    std::array<GridModel, 3> Grille;
    GraphModel Graph1;
    QString lblTitre;

    void setView(GroupsWindowView* view) { m_view = view; }
    GroupsWindowView& view() { return m_view ? *m_view : m_noView; }

    // A cell read or written after making it the grid's current one (a
    // cell outside the grid reads empty and takes nothing).
    static QString cell(GridModel& grid, int row, int col);
    static void setCell(GridModel& grid, int row, int col, const QString& text);

    // Graph title (18) and lblTitre := text.
    void setGraphTitle(const QString& text);

private:
    GroupsWindowView* m_view = nullptr;
    GroupsWindowView m_noView;
};
