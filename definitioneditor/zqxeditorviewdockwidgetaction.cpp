/*
 * Ties a checkable menu entry to one dock in both directions: the dock's show and hide events,
 * seen through an event filter, set the check mark, and toggling the entry closes or raises the
 * dock.
 */
#include "zqxeditorviewdockwidgetaction.h"

#include "zqxeditorwindow.h"

#include <QDockWidget>
#include <QEvent>

ZqxEditorViewDockWidgetAction::ZqxEditorViewDockWidgetAction(QDockWidget& dock, QObject* parent)
    : QZYVAbstractToggledAction(dock.windowTitle(), QStringLiteral("menu_") + dock.objectName(), parent),
      dock_(dock)
{
    setToolTipAndStatusTip(tr("Show/hide %1 window").arg(dock.windowTitle()));
    setCheckedSilently(dock.isVisibleTo(dock.parentWidget()));
    dock.installEventFilter(this);
}

bool ZqxEditorViewDockWidgetAction::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &dock_) {
        if (event->type() == QEvent::Show)
            setCheckedSilently(true);
        else if (event->type() == QEvent::Hide)
            setCheckedSilently(false);
    }
    return QZYVAbstractToggledAction::eventFilter(watched, event);
}

void ZqxEditorViewDockWidgetAction::syncWithDock()
{
    setCheckedSilently(dock_.isVisibleTo(dock_.parentWidget()));
}

void ZqxEditorViewDockWidgetAction::onToggled(bool checked)
{
    // A dock behind another tab has an empty visible region, so unchecking its entry falls through
    // to show and raise, and the mark is set again to match the dock now in front.
    if (!checked && !dock_.visibleRegion().isEmpty()) {
        dock_.close();
        setCheckedSilently(false);
        return;
    }
    dock_.show();
    dock_.raise();
    setCheckedSilently(true);
}

void ZqxEditorViewDockWidgetAction::updateState()
{
    const ZqxEditorWindow* window = ZqxEditorWindow::instance();
    setEnabled(window && !window->isStartPageActive());
}

#include "moc_zqxeditorviewdockwidgetaction.cpp"
