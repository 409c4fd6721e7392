#include "viewer/qzyvlqmapview.h"

#include "engine/zyvdatasetio.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr int kMapMargin = 10;
constexpr qreal kPickTolerance = 4.0; // pixels

QPointF mapPoint(const QJsonValue& coordinates)
{
    const QJsonArray xy = coordinates.toArray();
    return {xy.at(0).toDouble(), xy.at(1).toDouble()};
}

// Below this extent a path is drawn as a dot.
constexpr qreal kMapPointExtent = 1e-6;

// A point is a line of a length far below anything shown (a path ignores a line of no length).
void addMapPoint(QPainterPath& path, const QPointF& point)
{
    path.moveTo(point);
    path.lineTo(point + QPointF(kMapPointExtent / 100, 0));
}

bool isMapDot(const QPainterPath& path)
{
    const QRectF bounds = path.boundingRect();
    return bounds.width() < kMapPointExtent && bounds.height() < kMapPointExtent;
}

void addMapLine(QPainterPath& path, const QJsonArray& points, bool closed)
{
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF p = mapPoint(points.at(i));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    if (closed && !points.isEmpty())
        path.closeSubpath();
}

void addMapGeometry(QPainterPath& path, const QJsonObject& geometry)
{
    const QString type = geometry.value(QStringLiteral("type")).toString();
    const QJsonArray coordinates = geometry.value(QStringLiteral("coordinates")).toArray();
    if (type == QLatin1String("Point")) {
        addMapPoint(path, mapPoint(geometry.value(QStringLiteral("coordinates"))));
    } else if (type == QLatin1String("MultiPoint")) {
        for (const QJsonValue& point : coordinates)
            addMapPoint(path, mapPoint(point));
    } else if (type == QLatin1String("LineString")) {
        addMapLine(path, coordinates, false);
    } else if (type == QLatin1String("MultiLineString")) {
        for (const QJsonValue& line : coordinates)
            addMapLine(path, line.toArray(), false);
    } else if (type == QLatin1String("Polygon")) {
        for (const QJsonValue& ring : coordinates)
            addMapLine(path, ring.toArray(), true);
    } else if (type == QLatin1String("MultiPolygon")) {
        for (const QJsonValue& polygon : coordinates)
            for (const QJsonValue& ring : polygon.toArray())
                addMapLine(path, ring.toArray(), true);
    } else if (type == QLatin1String("GeometryCollection")) {
        for (const QJsonValue& part : geometry.value(QStringLiteral("geometries")).toArray())
            addMapGeometry(path, part.toObject());
    }
}

} // namespace

QZYVLQMapView::QZYVLQMapView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DataViewerMap"));
    setMinimumSize(200, 150);
}

void QZYVLQMapView::setModel(QAbstractItemModel* model, int geometryColumn, QItemSelectionModel* selection)
{
    if (selection_)
        disconnect(selection_, nullptr, this, nullptr);
    model_ = model;
    selection_ = selection;
    paths_.clear();
    bounds_ = QRectF();
    if (model) {
        const int rows = model->rowCount();
        paths_.resize(rows);
        for (int row = 0; row < rows; ++row) {
            const QString wkt = model->data(model->index(row, geometryColumn)).toString();
            if (wkt.isEmpty())
                continue;
            QString error;
            const QByteArray json = ZYVDatasetIO::geoJsonFromWkt(wkt, &error);
            if (!error.isEmpty())
                continue;
            addMapGeometry(paths_[row], QJsonDocument::fromJson(json).object());
            if (!paths_[row].isEmpty())
                bounds_ = bounds_.isNull() ? paths_[row].boundingRect() : bounds_.united(paths_[row].boundingRect());
        }
    }
    if (selection_)
        connect(selection_, &QItemSelectionModel::selectionChanged, this, [this] { update(); });
    fitAll();
}

int QZYVLQMapView::drawnFeatures() const
{
    int count = 0;
    for (const QPainterPath& path : paths_)
        count += path.isEmpty() ? 0 : 1;
    return count;
}

void QZYVLQMapView::fitAll()
{
    zoom_ = 1.0;
    pan_ = QPointF();
    update();
}

QTransform QZYVLQMapView::viewTransform() const
{
    const QRectF area = QRectF(rect()).adjusted(kMapMargin, kMapMargin, -kMapMargin, -kMapMargin);
    const qreal width = bounds_.width() > 0 ? bounds_.width() : 1.0;
    const qreal height = bounds_.height() > 0 ? bounds_.height() : 1.0;
    const qreal fit = std::min(area.width() / width, area.height() / height) * zoom_;
    // y grows upwards in the data, downwards on the screen.
    QTransform transform;
    transform.translate(area.center().x() + pan_.x(), area.center().y() + pan_.y());
    transform.scale(fit, -fit);
    transform.translate(-bounds_.center().x(), -bounds_.center().y());
    return transform;
}

int QZYVLQMapView::rowAt(const QPoint& position) const
{
    const QTransform transform = viewTransform();
    bool invertible = false;
    const QTransform back = transform.inverted(&invertible);
    if (!invertible)
        return -1;
    const qreal tolerance = kPickTolerance / std::max(std::abs(transform.m11()), 1e-12);
    const QPointF at = back.map(QPointF(position));
    const QRectF probe(at.x() - tolerance, at.y() - tolerance, 2 * tolerance, 2 * tolerance);
    // The topmost (last drawn) feature wins.
    for (int row = int(paths_.size()) - 1; row >= 0; --row) {
        const QPainterPath& path = paths_.at(row);
        if (path.isEmpty() || !path.boundingRect().adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(at))
            continue;
        if (isMapDot(path) || path.intersects(probe) || path.contains(at))
            return row;
    }
    return -1;
}

void QZYVLQMapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const QTransform transform = viewTransform();
    QPen pen(palette().text().color(), 0);
    QPen selectedPen(palette().highlight().color(), 2);
    const QRectF visible = transform.inverted().mapRect(QRectF(rect()));
    for (int row = 0; row < paths_.size(); ++row) {
        const QPainterPath& path = paths_.at(row);
        if (path.isEmpty() || !visible.intersects(path.boundingRect().adjusted(-1e-9, -1e-9, 1e-9, 1e-9)))
            continue;
        const bool selected = selection_ && model_ && selection_->isRowSelected(row, QModelIndex());
        painter.setPen(selected ? selectedPen : pen);
        const QPainterPath shown = transform.map(path);
        painter.drawPath(shown);
        if (isMapDot(path))
            painter.drawEllipse(shown.boundingRect().center(), 3, 3);
    }
}

void QZYVLQMapView::wheelEvent(QWheelEvent* event)
{
    const qreal factor = std::pow(1.0015, event->angleDelta().y());
    const QPointF anchor = event->position();
    const QPointF center = QRectF(rect()).center();
    // Keep the data under the pointer where it is.
    pan_ = anchor - center - (anchor - center - pan_) * factor;
    zoom_ *= factor;
    update();
    event->accept();
}

void QZYVLQMapView::mousePressEvent(QMouseEvent* event)
{
    pressPosition_ = lastPosition_ = event->position().toPoint();
    dragged_ = false;
}

void QZYVLQMapView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    if ((position - pressPosition_).manhattanLength() > 3)
        dragged_ = true;
    if (dragged_) {
        pan_ += QPointF(position - lastPosition_);
        update();
    }
    lastPosition_ = position;
}

void QZYVLQMapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragged_ || !selection_ || !model_)
        return;
    const int row = rowAt(event->position().toPoint());
    const bool adding = event->modifiers() & Qt::ControlModifier;
    if (row < 0) {
        if (!adding)
            selection_->clearSelection();
        return;
    }
    const QModelIndex index = model_->index(row, 0);
    const auto rows = QItemSelectionModel::Rows;
    if (adding)
        selection_->select(index, QItemSelectionModel::Toggle | rows);
    else
        selection_->select(index, QItemSelectionModel::ClearAndSelect | rows);
}

#include "moc_qzyvlqmapview.cpp"
