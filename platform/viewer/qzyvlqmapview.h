// The 2D view of a dataset: the well-known-text geometries of a table's geometry column drawn as they
// are (no map projection), fitted to the widget at first. The wheel zooms about the pointer, dragging
// pans, a click selects the feature under the pointer (Ctrl adds or removes it). The selection is the
// table's: the view follows the selection model it is given and writes to it.
// Display modes: 2D; 3D, which draws the same projection (the geometries carry no heights to raise);
// and the slide show, which draws one feature at a time, fitted to the view, stepping through the rows
// with something to draw and making the shown one the table's current row.
//
// A feature store's geometries are read where the store lies, not through the table (whose reading
// stays lazy): as many as fit in a short first-frame budget at once, the rest on a worker thread,
// handed over in chunks and painted as they come. The view is fitted to what the first frame read and
// fitted again to everything once all is read, unless the user has zoomed or panned meanwhile. Other
// tables are read whole at once. What is drawn is kept in an image, so that a chunk or a selection
// change paints only what it adds.
//
// A background map may lie under the features: an image placed over a rectangle of data coordinates,
// drawn in every mode until it is cleared.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointer>
#include <QTransform>
#include <QVector>
#include <QWidget>

#include <memory>

class QAbstractItemModel;
class QItemSelectionModel;
class QTimer;

class QZYVLQMapView : public QWidget
{
    Q_OBJECT

public:
    explicit QZYVLQMapView(QWidget* parent = nullptr);
    ~QZYVLQMapView() override;

    // Reads every row's geometry from the column (a row whose text does not read draws nothing); a
    // feature store's geometry column is read in the background after the first frame's share.
    void setModel(QAbstractItemModel* model, int geometryColumn, QItemSelectionModel* selection);
    // Whether geometries are still being read in the background.
    bool isReading() const { return reading_ != nullptr; }
    // The rows whose geometry has been read (every row once reading is done).
    int readRows() const { return readRows_; }
    // How long setModel may read before handing the rest to the background (100 ms); a test seam.
    void setFirstFrameReadBudget(qint64 ms) { firstFrameBudgetMs_ = ms; }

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
    // One step in or out (twice or half the scale) about the middle of the view.
    void zoomIn();
    void zoomOut();

    // The background map: the image stretched over `extent` (data coordinates). A null image or an
    // empty extent clears it.
    void setBackgroundMap(const QImage& image, const QRectF& extent);
    void clearBackgroundMap();
    bool hasBackgroundMap() const { return !background_.isNull(); }
    QRectF backgroundExtent() const { return backgroundExtent_; }

    QAbstractItemModel* model() const { return model_; }
    QItemSelectionModel* selectionModel() const { return selection_; }

    enum DisplayMode { Display2D = 1, Display3D = 2, DisplaySlideShow = 8 };
    void setDisplayMode(int mode);
    int displayMode() const { return mode_; }
    // Slide show: the row shown (-1 when nothing draws); next and previous wrap around.
    int slideRow() const { return slideRow_; }
    void showNextFeature();
    void showPreviousFeature();
    // The rows the current mode draws.
    QList<int> shownRows() const;

Q_SIGNALS:
    // Every geometry of the table has been read.
    void geometriesRead();
    // Another table (or none) was set.
    void modelChanged();
    // The pointer is over the view at this data position; it left the view.
    void pointerMoved(const QPointF& position);
    void pointerLeft();
    void displayModeChanged(int mode);
    // The slide show went to another row (-1: nothing to show).
    void slideRowChanged(int row);
    void backgroundMapChanged(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Reading;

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
    int readRows_ = 0;
    qint64 firstFrameBudgetMs_;
    bool userMoved_ = false; // zoomed or panned since the last fit
    std::shared_ptr<Reading> reading_;
    QTimer* readingTimer_ = nullptr;
    // What the 2D and 3D modes draw, unselected, under the transform it was drawn with.
    QImage drawn_;
    QTransform drawnTransform_;
    bool drawnValid_ = false;
    QImage background_;
    QRectF backgroundExtent_;

    void stepSlide(int direction);
    QRectF fitBounds() const;
    void stopReading();
    void takeReadChunks();
    void addPath(int row, const QPainterPath& path);
    void drawBackground(QPainter& painter, const QTransform& transform) const;
    void setSlideRow(int row);
    void drawRows(QPainter& painter, const QTransform& transform, int first, int last, const QPen& pen) const;
    void invalidateDrawn() { drawnValid_ = false; }
};
