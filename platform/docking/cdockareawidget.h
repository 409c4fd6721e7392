// A dock area: a group of docks shown as tabs in one place (a side of the window, the centre, or one
// floating window). Dock areas are created and kept by the dock manager; a dock belongs to at most one.
// A closed dock stays in its area, so that it comes back where it was; a removed dock has none.
#pragma once

#include "docking/adsglobals.h"

#include <QList>
#include <QPointer>

namespace ads {

class CDockManager;
class CDockWidget;

class CDockAreaWidget
{
public:
    CDockAreaWidget(CDockManager* manager, DockWidgetArea area, bool floating);

    CDockManager* dockManager() const { return manager_; }
    // The side the area sits on; NoDockWidgetArea for a floating area.
    DockWidgetArea dockWidgetArea() const { return area_; }
    bool isFloating() const { return floating_; }

    // The docks of the area, in the order they joined it; closed ones included.
    QList<CDockWidget*> dockWidgets() const;
    QList<CDockWidget*> openedDockWidgets() const;
    int dockWidgetsCount() const { return int(dockWidgets().size()); }
    int openDockWidgetsCount() const { return int(openedDockWidgets().size()); }

private:
    friend class CDockManager;
    void addDock(CDockWidget* dock);
    void removeDock(CDockWidget* dock);

    CDockManager* manager_ = nullptr;
    DockWidgetArea area_ = NoDockWidgetArea;
    bool floating_ = false;
    QList<QPointer<CDockWidget>> docks_;
};

} // namespace ads
