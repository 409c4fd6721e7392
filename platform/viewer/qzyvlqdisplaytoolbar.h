// The graphics view's own tool bar in the data preview: zoom in and out, back to the whole dataset, and
// the background map (its options page, and clearing it). Hidden by the user through its toggle-view
// action ("Display Tool Bar"); the host offers that action again on a right-click while it is hidden.
#pragma once

#include <QPointer>
#include <QToolBar>

class QAction;
class QZYVLQMapView;

class QZYVLQDisplayToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit QZYVLQDisplayToolBar(QZYVLQMapView* view, QWidget* parent = nullptr);

    QAction* zoomInAction() const { return zoomIn_; }
    QAction* zoomOutAction() const { return zoomOut_; }
    QAction* zoomToExtentAction() const { return zoomToExtent_; }
    QAction* backgroundMapOptionsAction() const { return backgroundMapOptions_; }
    QAction* clearBackgroundMapAction() const { return clearBackgroundMap_; }

Q_SIGNALS:
    // The user asked for the background map's options.
    void backgroundMapOptionPageRequested();

private:
    void updateActions();

    QPointer<QZYVLQMapView> view_;
    QAction* zoomIn_ = nullptr;
    QAction* zoomOut_ = nullptr;
    QAction* zoomToExtent_ = nullptr;
    QAction* backgroundMapOptions_ = nullptr;
    QAction* clearBackgroundMap_ = nullptr;
};
