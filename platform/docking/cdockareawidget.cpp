/*
 * Keeps the member list of one dock area, which CDockManager alone changes through addDock() and
 * removeDock(). Docks are held by guarded pointers, so one that has been deleted reads as null and
 * is left out of the lists.
 */
#include "docking/cdockareawidget.h"

#include "docking/cdockwidget.h"

namespace ads {

CDockAreaWidget::CDockAreaWidget(CDockManager* manager, DockWidgetArea area, bool floating)
    : manager_(manager),
      area_(area),
      floating_(floating)
{ }

QList<CDockWidget*> CDockAreaWidget::dockWidgets() const
{
    QList<CDockWidget*> out;
    for (const auto& dock : docks_) {
        if (dock)
            out.append(dock.data());
    }
    return out;
}

QList<CDockWidget*> CDockAreaWidget::openedDockWidgets() const
{
    QList<CDockWidget*> out;
    for (CDockWidget* dock : dockWidgets()) {
        if (!dock->isClosed())
            out.append(dock);
    }
    return out;
}

void CDockAreaWidget::addDock(CDockWidget* dock)
{
    if (!docks_.contains(dock))
        docks_.append(dock);
}

void CDockAreaWidget::removeDock(CDockWidget* dock)
{
    // Entries of docks deleted in the meantime go as well.
    docks_.removeIf([dock](const QPointer<CDockWidget>& d) { return d.isNull() || d == dock; });
}

} // namespace ads
