// The 2D view of a dataset: the well-known-text geometries of a table's geometry column drawn as they
// are (no map projection), fitted to the widget at first. The wheel zooms about the pointer, dragging
// pans, a click selects the feature under the pointer (Ctrl adds or removes it). The selection is the
// table's: the view follows the selection model it is given and writes to it.
#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QTransform>
#include <QVector>
#include <QWidget>

class QAbstractItemModel;
class QItemSelectionModel;

class QZYVLQMapView : public QWidget
{
    Q_OBJECT

public:
    explicit QZYVLQMapView(QWidget* parent = nullptr);

    // Reads every row's geometry from the column (a row whose text does not read draws nothing).
    void setModel(QAbstractItemModel* model, int geometryColumn, QItemSelectionModel* selection);

    // Rows with something to draw, and the bounds of all of them in data coordinates.
    int drawnFeatures() const;
    QRectF dataBounds() const { return bounds_; }
    // The row drawn nearest to a widget position within a few pixels; -1 when none is.
    int rowAt(const QPoint& position) const;
    // Data to widget coordinates.
    QTransform viewTransform() const;
    qreal zoom() const { return zoom_; }
    // Back to the whole dataset in view.
    void fitAll();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<QAbstractItemModel> model_;
    QPointer<QItemSelectionModel> selection_;
    QVector<QPainterPath> paths_; // per row; empty for none
    QRectF bounds_;
    qreal zoom_ = 1.0;
    QPointF pan_;
    QPoint pressPosition_;
    QPoint lastPosition_;
    bool dragged_ = false;
};
