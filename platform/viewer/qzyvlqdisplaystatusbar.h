// The graphics view's status bar in the data preview: the data coordinates under the pointer (as many
// decimals as one pixel of the current scale needs), and how many features the table has and how many
// of them are selected.
#pragma once

#include <QPointer>
#include <QStatusBar>

class QItemSelectionModel;
class QLabel;
class QZYVLQMapView;

class QZYVLQDisplayStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit QZYVLQDisplayStatusBar(QZYVLQMapView* view, QWidget* parent = nullptr);

    QString coordinatesText() const;
    QString countText() const;

private:
    void showPosition(const QPointF& position);
    void updateCount();
    void followSelection();

    QPointer<QZYVLQMapView> view_;
    QPointer<QItemSelectionModel> selection_;
    QLabel* coordinates_ = nullptr;
    QLabel* count_ = nullptr;
};
