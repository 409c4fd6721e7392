/*
 * Builds the tool bar's actions and binds them to a map view. Zooming and clearing go straight to
 * the view's own methods, while a request for the options is passed on as a signal for the host to
 * answer. The view's modelChanged and backgroundMapChanged signals lead back to updateActions,
 * which recomputes what is enabled from the view's present state.
 */
#include "viewer/qzyvlqdisplaytoolbar.h"

#include "viewer/qzyvlqmapview.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>

QZYVLQDisplayToolBar::QZYVLQDisplayToolBar(QZYVLQMapView* view, QWidget* parent)
    : QToolBar(tr("Display Tool Bar"), parent),
      view_(view)
{
    setObjectName(QStringLiteral("DataPreviewDisplayToolBar"));
    toggleViewAction()->setObjectName(QStringLiteral("ToggleDisplayToolBar"));
    const auto add = [this](const char* icon, const QString& text, const char* name) {
        QAction* action = addAction(QIcon(QString::fromLatin1(icon)), text);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    zoomIn_ = add(":/images/generic_zoom_in.svg", tr("Zoom In"), "DisplayZoomIn");
    zoomOut_ = add(":/images/generic_zoom_out.svg", tr("Zoom Out"), "DisplayZoomOut");
    zoomToExtent_ = add(":/images/generic_extend.svg", tr("Zoom to Full Extent"), "DisplayZoomToExtent");
    addSeparator();
    backgroundMapOptions_ = add(":/images/settings.svg", tr("Background Map Options..."), "DisplayBackgroundMapOptions");
    clearBackgroundMap_ = addAction(tr("Clear Background Map"));
    clearBackgroundMap_->setObjectName(QStringLiteral("DisplayClearBackgroundMap"));
    // Without a view the zoom and clear actions stay unconnected, and updateActions disables them;
    // the options action is connected further down and works either way.
    if (view_) {
        connect(zoomIn_, &QAction::triggered, view_, &QZYVLQMapView::zoomIn);
        connect(zoomOut_, &QAction::triggered, view_, &QZYVLQMapView::zoomOut);
        connect(zoomToExtent_, &QAction::triggered, view_, &QZYVLQMapView::fitAll);
        connect(clearBackgroundMap_, &QAction::triggered, view_, &QZYVLQMapView::clearBackgroundMap);
        connect(view_, &QZYVLQMapView::backgroundMapChanged, this, &QZYVLQDisplayToolBar::updateActions);
        connect(view_, &QZYVLQMapView::modelChanged, this, &QZYVLQDisplayToolBar::updateActions);
    }
    // A right-click on the tool bar offers to hide it.
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu borrows the toggle action, which the tool bar owns, so the action outlives this
    // short-lived menu.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        QMenu menu;
        menu.addAction(toggleViewAction());
        menu.exec(mapToGlobal(position));
    });
    connect(backgroundMapOptions_, &QAction::triggered, this, &QZYVLQDisplayToolBar::backgroundMapOptionPageRequested);
    // The signals report later changes only, so the starting state is set here, once the actions
    // it touches exist.
    updateActions();
}

void QZYVLQDisplayToolBar::updateActions()
{
    // Zooming needs something to look at; clearing needs a background map.
    const bool hasData = view_ && view_->model() && view_->model()->rowCount() > 0;
    zoomIn_->setEnabled(hasData);
    zoomOut_->setEnabled(hasData);
    zoomToExtent_->setEnabled(hasData);
    clearBackgroundMap_->setEnabled(view_ && view_->hasBackgroundMap());
}

#include "moc_qzyvlqdisplaytoolbar.cpp"
