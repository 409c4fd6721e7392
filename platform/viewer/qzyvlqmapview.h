// The 2D view of a dataset: the well-known-text geometries of a table's geometry column drawn as they
// are (no map projection), fitted to the widget at first. The wheel zooms about the pointer, dragging
// pans, a click selects the feature under the pointer (Ctrl adds or removes it). The selection is the
// table's: the view follows the selection model it is given and writes to it.
// Display modes: 2D; 3D, which draws the same projection (the geometries carry no heights to raise);
// and the slide show, which draws one feature at a time, fitted to the view, stepping through the rows
// with something to draw and making the shown one the table's current row.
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

    enum DisplayMode { Display2D = 1, Display3D = 2, DisplaySlideShow = 8 };
    void setDisplayMode(int mode);
    int displayMode() const { return mode_; }
    // Slide show: the row shown (-1 when nothing draws); next and previous wrap around.
    int slideRow() const { return slideRow_; }
    void showNextFeature();
    void showPreviousFeature();
    // The rows the current mode draws.
    QList<int> shownRows() const;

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
    int mode_ = Display2D;
    int slideRow_ = -1;

    void stepSlide(int direction);
    QRectF fitBounds() const;
};
