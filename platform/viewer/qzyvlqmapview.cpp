/*
 * Draws a table's geometry column as a 2D map that can be panned and zoomed, and ties it to the
 * table's selection. setModel turns the texts into one painter path per row, some at once and the
 * rest on a pool thread whose chunks takeReadChunks collects by timer. Painting, picking and
 * pointer reporting share viewTransform, which combines the fitted bounds with zoom_ and pan_.
 * Outside the slide show the features are kept in the image drawn_, with the selection painted
 * over it. Rows index both paths_ and the model, so a row without a drawing keeps an empty path.
 */
#include "viewer/qzyvlqmapview.h"

#include "engine/zyvdatasetio.h"
#include "engine/zyvwktgeometry.h"
#include "viewer/qzyvfeaturetablemodel.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QMutex>
#include <QPainter>
#include <QThreadPool>
#include <QTimer>
#include <QWheelEvent>

#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

constexpr int kMapMargin = 10;
// How long the first frame may spend reading geometries before the rest goes to the background.
constexpr qint64 kFirstFrameReadMs = 100;
// Rows a background chunk holds, and how often the view takes what has been read.
constexpr int kReadChunkRows = 4096;
// Rows the first frame reads at a time, between looks at the clock.
constexpr int kFirstFrameChunkRows = 256;
constexpr int kReadPollMs = 40;
constexpr qreal kPickTolerance = 4.0; // pixels

// A missing or non-numeric ordinate reads as 0, and a height after the first two numbers is
// ignored.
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

// The line addMapPoint makes is 1e-8 long, well under the 1e-6 limit. Both sides must be small, so
// a long horizontal line with no height is not a dot.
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

// Appends every part to the one path, so a multi-part feature is drawn and picked as a whole.
// Collections recurse; an unknown type adds nothing.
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

// Reads the common kinds straight from the text, without the engine's general reader (which builds a
// JSON geometry first): POINT, LINESTRING, POLYGON and their MULTI forms, 2D, 3D or measured. False
// (path untouched) for any other text, which then goes the general way.
bool addSimpleWkt(QPainterPath& path, QStringView wkt)
{
    wkt = wkt.trimmed();
    const qsizetype open = wkt.indexOf(QLatin1Char('('));
    if (open < 0)
        return false;
    QStringView kind = wkt.left(open).trimmed();
    // Only a tag set off by a space is removed: "POINT ZM" becomes "POINT", while "POINTZ" matches
    // no kind below and goes the general way.
    for (const char* suffix : {" ZM", " Z", " M"})
        if (kind.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            kind.chop(qsizetype(std::strlen(suffix)));
    const bool points = kind.compare(QLatin1String("POINT"), Qt::CaseInsensitive) == 0
        || kind.compare(QLatin1String("MULTIPOINT"), Qt::CaseInsensitive) == 0;
    const bool closed = kind.compare(QLatin1String("POLYGON"), Qt::CaseInsensitive) == 0
        || kind.compare(QLatin1String("MULTIPOLYGON"), Qt::CaseInsensitive) == 0;
    const bool lines = kind.compare(QLatin1String("LINESTRING"), Qt::CaseInsensitive) == 0
        || kind.compare(QLatin1String("MULTILINESTRING"), Qt::CaseInsensitive) == 0;
    if (!points && !closed && !lines)
        return false;
    // Built apart from the caller's path, so that a failure halfway leaves that one as it was.
    QPainterPath read;
    int depth = 0;
    bool first = true; // the next coordinate starts a line
    qsizetype i = open;
    const qsizetype size = wkt.size();
    // For "POLYGON((0 0,4 0,4 3))" the depth rises to 2, the first pair moves and the next two
    // draw lines. The inner ')' closes the ring and sets first again, so the outer ')' closes
    // nothing, brings the depth to 0 and ends the walk.
    while (i < size) {
        const QChar c = wkt.at(i);
        if (c == QLatin1Char('(')) {
            // Deeper than any reader of geometry text takes: refused by the general way too.
            if (++depth > ZYVWktGeometry::kMaxNesting)
                return false;
            first = true;
            ++i;
        } else if (c == QLatin1Char(')')) {
            if (closed && !first)
                read.closeSubpath();
            --depth;
            first = true;
            ++i;
            if (depth == 0)
                break;
        } else if (c == QLatin1Char(',') || c.isSpace()) {
            if (c == QLatin1Char(',') && points)
                first = true;
            ++i;
        } else {
            // A coordinate: two or more numbers separated by spaces, up to ',' or ')'.
            qsizetype end = i;
            while (end < size && wkt.at(end) != QLatin1Char(',') && wkt.at(end) != QLatin1Char(')'))
                ++end;
            const QStringView coordinate = wkt.mid(i, end - i).trimmed();
            const qsizetype gap = coordinate.indexOf(QLatin1Char(' '));
            bool okX = false;
            bool okY = false;
            const double x = coordinate.left(gap).toDouble(&okX);
            // Only two numbers are kept: "1 2 3" gives x 1 and y 2, and the 3 is dropped without
            // being parsed.
            QStringView rest = coordinate.mid(gap + 1).trimmed();
            const qsizetype nextGap = rest.indexOf(QLatin1Char(' '));
            const double y = (nextGap < 0 ? rest : rest.left(nextGap)).toDouble(&okY);
            if (gap < 0 || !okX || !okY)
                return false;
            if (points)
                addMapPoint(read, QPointF(x, y));
            else if (first)
                read.moveTo(x, y);
            else
                read.lineTo(x, y);
            // Points keep starting afresh; in a line or ring, the pairs after this one continue
            // it.
            first = points;
            i = end;
        }
    }
    // Unbalanced parentheses, or text left after the last one, reject everything read so far.
    if (depth != 0 || !wkt.mid(i).trimmed().isEmpty())
        return false;
    path.addPath(read);
    return true;
}

// The drawing of a geometry text; empty when it does not read. Safe on any thread.
QPainterPath geometryPath(const QString& wkt)
{
    QPainterPath path;
    // An empty path is the mark for "nothing to draw" that the rest of the view tests for.
    if (wkt.isEmpty() || addSimpleWkt(path, wkt))
        return path;
    QString error;
    const QByteArray json = ZYVDatasetIO::geoJsonFromWkt(wkt, &error);
    if (error.isEmpty())
        addMapGeometry(path, QJsonDocument::fromJson(json).object());
    return path;
}

} // namespace

// What the worker has read and not yet handed over; the worker stops when cancelled.
struct QZYVLQMapView::Reading
{
    struct Chunk
    {
        // The table row of paths[0]; the paths after it belong to the rows that follow.
        int first = 0;
        QVector<QPainterPath> paths;
    };
    // Atomic because the view sets it while the worker polls it without taking the mutex.
    std::atomic<bool> cancelled{false};
    QMutex mutex;
    QList<Chunk> chunks; // guarded by mutex
    // Set after the last chunk is appended, so whoever sees it true under the lock can take the
    // remaining chunks in the same step.
    bool done = false; // guarded by mutex
};

QZYVLQMapView::QZYVLQMapView(QWidget* parent)
    : QWidget(parent),
      firstFrameBudgetMs_(kFirstFrameReadMs)
{
    setObjectName(QStringLiteral("DataViewerMap"));
    setMinimumSize(200, 150);
    // The pointer's position is reported while it moves over the view.
    setMouseTracking(true);
    readingTimer_ = new QTimer(this);
    readingTimer_->setInterval(kReadPollMs);
    connect(readingTimer_, &QTimer::timeout, this, &QZYVLQMapView::takeReadChunks);
}

QZYVLQMapView::~QZYVLQMapView()
{
    stopReading();
}

// Does not wait for the worker. The worker holds its own reference to the shared state, notices
// the flag between geometries and ends by itself, while chunks it still delivers are dropped with
// that state. This also lets the destructor return at once.
void QZYVLQMapView::stopReading()
{
    if (reading_)
        reading_->cancelled = true;
    reading_.reset();
    readingTimer_->stop();
}

void QZYVLQMapView::addPath(int row, const QPainterPath& path)
{
    paths_[row] = path;
    // An empty path fills its row but leaves the bounds alone; the first drawable one replaces the
    // null rectangle.
    if (!path.isEmpty())
        bounds_ = bounds_.isNull() ? path.boundingRect() : bounds_.united(path.boundingRect());
}

// Runs on the view's thread, called by the timer, so paths_ and bounds_ need no lock; just the
// hand-over does.
void QZYVLQMapView::takeReadChunks()
{
    if (!reading_)
        return;
    QList<Reading::Chunk> chunks;
    bool done = false;
    {
        QMutexLocker lock(&reading_->mutex);
        // Swapping keeps the lock short: the worker is not held up while the paths are stored and
        // drawn.
        chunks.swap(reading_->chunks);
        done = reading_->done;
    }
    // Taken before addPath can enlarge bounds_. The new rows are added to the cached image at the
    // scale it was drawn with; if the bounds did grow, the next paint finds a different transform
    // and redraws the whole image.
    const QTransform transform = viewTransform();
    const bool drawOnto = drawnValid_ && drawnTransform_ == transform && mode_ != DisplaySlideShow;
    QPainter painter;
    if (drawOnto) {
        painter.begin(&drawn_);
    }
    const QPen pen(palette().text().color(), 0);
    for (const Reading::Chunk& chunk : std::as_const(chunks)) {
        for (int i = 0; i < chunk.paths.size(); ++i)
            addPath(chunk.first + i, chunk.paths.at(i));
        readRows_ = std::max(readRows_, chunk.first + int(chunk.paths.size()));
        if (drawOnto)
            drawRows(painter, transform, chunk.first, chunk.first + int(chunk.paths.size()) - 1, pen);
    }
    if (drawOnto)
        painter.end();
    if (!done) {
        if (!chunks.isEmpty())
            update();
        return;
    }
    stopReading();
    // The slide show may have begun before any drawable geometry was read; now that all rows are
    // in, it looks for its first feature again.
    if (mode_ == DisplaySlideShow && slideRow_ < 0)
        stepSlide(1);
    // Refitting would throw away a zoom or pan the user made while the rows were arriving.
    if (!userMoved_)
        fitAll();
    else
        update();
    // Sent at the end of a background read; a table read completely inside setModel is announced
    // by modelChanged alone.
    Q_EMIT geometriesRead();
}

void QZYVLQMapView::setModel(QAbstractItemModel* model, int geometryColumn, QItemSelectionModel* selection)
{
    // Comes before the paths are cleared, so that no chunk numbered for the old table can land in
    // the new one.
    stopReading();
    if (selection_)
        disconnect(selection_, nullptr, this, nullptr);
    model_ = model;
    selection_ = selection;
    paths_.clear();
    bounds_ = QRectF();
    setSlideRow(-1);
    readRows_ = 0;
    userMoved_ = false;
    invalidateDrawn();
    if (model) {
        const int rows = model->rowCount();
        // Sized for the whole table at once: rows not read yet are empty paths, and later chunks
        // can be stored by row number.
        paths_.resize(rows);
        // A feature store's geometries are read from the store itself, the table's cache left alone.
        const auto* store = qobject_cast<const QZYVFeatureTableModel*>(model);
        // The store's own reader applies only when the geometry is its last column. Any other
        // model or column leaves read empty, and its rows are then all read through data() in this
        // call, without a time limit.
        std::function<QStringList(int, int)> read = store && geometryColumn == store->columnCount() - 1
            ? store->geometryReader()
            : std::function<QStringList(int, int)>();
        QElapsedTimer clock;
        clock.start();
        int row = 0;
        if (!read) {
            for (; row < rows; ++row)
                addPath(row, geometryPath(model->data(model->index(row, geometryColumn)).toString()));
        }
        // At least one chunk is read however small the budget. If time runs out after three full
        // chunks, row is 768 and the worker goes on from there.
        while (read && row < rows && (row == 0 || clock.elapsed() < firstFrameBudgetMs_)) {
            const QStringList texts = read(row, kFirstFrameChunkRows);
            for (const QString& text : texts)
                addPath(row++, geometryPath(text));
            // No texts means row would not advance, so the loop has to end.
            if (texts.isEmpty())
                break;
        }
        readRows_ = row;
        if (read && row < rows) {
            auto reading = std::make_shared<Reading>();
            reading_ = reading;
            // Captures the shared state and the reader by value and not the view, which may be
            // gone before the worker ends.
            QThreadPool::globalInstance()->start([reading, read, first = row, rows] {
                for (int begin = first; begin < rows && !reading->cancelled; begin += kReadChunkRows) {
                    Reading::Chunk chunk;
                    chunk.first = begin;
                    const QStringList texts = read(begin, std::min(rows - begin, kReadChunkRows));
                    chunk.paths.reserve(texts.size());
                    for (const QString& text : texts) {
                        // A chunk cut short here is harmless, because stopReading has already let
                        // go of the list it joins.
                        if (reading->cancelled)
                            break;
                        chunk.paths.append(geometryPath(text));
                    }
                    QMutexLocker lock(&reading->mutex);
                    reading->chunks.append(std::move(chunk));
                }
                QMutexLocker lock(&reading->mutex);
                reading->done = true;
            });
            readingTimer_->start();
        }
    }
    // A repaint is enough: the selection is painted over the cached image, which stays valid.
    if (selection_)
        connect(selection_, &QItemSelectionModel::selectionChanged, this, [this] { update(); });
    if (mode_ == DisplaySlideShow)
        stepSlide(1);
    fitAll();
    // Sent last, so that listeners asking for the model, the selection or the slide row get the
    // new ones.
    Q_EMIT modelChanged();
}

void QZYVLQMapView::setDisplayMode(int mode)
{
    if (mode != Display2D && mode != Display3D && mode != DisplaySlideShow)
        return;
    const bool changed = mode_ != mode;
    mode_ = mode;
    // A current slide that can be drawn is kept; otherwise the search starts over from the first
    // row.
    if (mode_ == DisplaySlideShow && (slideRow_ < 0 || slideRow_ >= paths_.size() || paths_.at(slideRow_).isEmpty())) {
        setSlideRow(-1);
        stepSlide(1);
    }
    // Choosing the mode already shown still resets zoom and pan, but sends no signal.
    fitAll();
    if (changed)
        Q_EMIT displayModeChanged(mode_);
}

void QZYVLQMapView::setSlideRow(int row)
{
    if (slideRow_ == row)
        return;
    slideRow_ = row;
    Q_EMIT slideRowChanged(row);
}

void QZYVLQMapView::showNextFeature()
{
    stepSlide(1);
}

void QZYVLQMapView::showPreviousFeature()
{
    stepSlide(-1);
}

// Moves to the next drawable row in the given direction, passing over empty paths, which include
// rows still unread. After one full round without a hit there is no slide, and slideRow_ becomes
// -1.
void QZYVLQMapView::stepSlide(int direction)
{
    const int rows = int(paths_.size());
    if (rows == 0) {
        setSlideRow(-1);
        return;
    }
    int row = slideRow_;
    for (int step = 0; step < rows; ++step) {
        // Without a current slide, forward starts at row 0 and backward at the last. Adding rows
        // keeps the remainder from going negative: with 5 rows, back from 0 gives (0 - 1 + 5) % 5
        // = 4, and forward from 4 gives 0.
        row = row < 0 ? (direction > 0 ? 0 : rows - 1) : (row + direction + rows) % rows;
        if (!paths_.at(row).isEmpty()) {
            setSlideRow(row);
            // The table follows the slide: its current row and selection move to the same feature.
            if (selection_ && model_)
                selection_->setCurrentIndex(model_->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            fitAll();
            return;
        }
    }
    setSlideRow(-1);
}

QList<int> QZYVLQMapView::shownRows() const
{
    QList<int> rows;
    if (mode_ == DisplaySlideShow) {
        if (slideRow_ >= 0)
            rows.append(slideRow_);
        return rows;
    }
    for (int row = 0; row < paths_.size(); ++row)
        if (!paths_.at(row).isEmpty())
            rows.append(row);
    return rows;
}

// The slide show fits its one feature, so stepping to another row changes the view's scale and
// centre.
QRectF QZYVLQMapView::fitBounds() const
{
    if (mode_ == DisplaySlideShow && slideRow_ >= 0 && slideRow_ < paths_.size())
        return paths_.at(slideRow_).boundingRect();
    return bounds_;
}

// While a background read is under way this count can still grow.
int QZYVLQMapView::drawnFeatures() const
{
    int count = 0;
    for (const QPainterPath& path : paths_)
        count += path.isEmpty() ? 0 : 1;
    return count;
}

// Computes no scale itself: zoom 1 and no pan stand for the fit that viewTransform works out anew
// at each call, so the fit also follows resizing and bounds that grow. Clearing userMoved_ lets
// the end of a background read fit again.
void QZYVLQMapView::fitAll()
{
    zoom_ = 1.0;
    pan_ = QPointF();
    userMoved_ = false;
    update();
}

void QZYVLQMapView::zoomIn()
{
    zoom_ *= 2;
    // The pan is in pixels, so it scales with the zoom to keep the data at the widget's centre in
    // place: 30 pixels off at one scale is 60 at twice that scale.
    pan_ *= 2;
    userMoved_ = true;
    update();
}

void QZYVLQMapView::zoomOut()
{
    zoom_ /= 2;
    pan_ /= 2;
    userMoved_ = true;
    update();
}

void QZYVLQMapView::setBackgroundMap(const QImage& image, const QRectF& extent)
{
    // A null image, or an extent without area, counts as a request to clear.
    if (image.isNull() || !extent.isValid() || extent.isEmpty()) {
        clearBackgroundMap();
        return;
    }
    background_ = image;
    backgroundExtent_ = extent;
    // The background is part of the cached image, which therefore has to be drawn again.
    invalidateDrawn();
    update();
    Q_EMIT backgroundMapChanged(true);
}

void QZYVLQMapView::clearBackgroundMap()
{
    if (background_.isNull())
        return;
    background_ = QImage();
    backgroundExtent_ = QRectF();
    invalidateDrawn();
    update();
    Q_EMIT backgroundMapChanged(false);
}

// mapRect gives a rectangle of positive height although the transform flips y, so the image is not
// mirrored.
void QZYVLQMapView::drawBackground(QPainter& painter, const QTransform& transform) const
{
    if (background_.isNull())
        return;
    // The image's top is the extent's top: up in the data is up on the screen.
    const QRectF target = transform.mapRect(backgroundExtent_);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, background_);
    painter.restore();
}

QTransform QZYVLQMapView::viewTransform() const
{
    const QRectF area = QRectF(rect()).adjusted(kMapMargin, kMapMargin, -kMapMargin, -kMapMargin);
    const QRectF bounds = fitBounds();
    // A vertical line or an empty view has no width; 1 stands in so that the division below stays
    // finite.
    const qreal width = bounds.width() > 0 ? bounds.width() : 1.0;
    const qreal height = bounds.height() > 0 ? bounds.height() : 1.0;
    // The smaller ratio lets both directions fit. A 420 by 320 widget leaves 400 by 300 inside the
    // margins; data of 200 by 100 gives min(2, 3), so 2 pixels per unit at zoom 1.
    const qreal fit = std::min(area.width() / width, area.height() / height) * zoom_;
    // y grows upwards in the data, downwards on the screen.
    QTransform transform;
    // The calls act on a point in reverse order: the data's centre goes to the origin, is scaled
    // and flipped, then moves to the widget's centre plus the pan. Without rotation, m11 is the
    // number of pixels per data unit.
    transform.translate(area.center().x() + pan_.x(), area.center().y() + pan_.y());
    transform.scale(fit, -fit);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    return transform;
}

int QZYVLQMapView::rowAt(const QPoint& position) const
{
    const QTransform transform = viewTransform();
    bool invertible = false;
    const QTransform back = transform.inverted(&invertible);
    if (!invertible)
        return -1;
    // Converts the tolerance to data units: at 2 pixels per unit, 4 pixels are 2 units.
    const qreal tolerance = kPickTolerance / std::max(std::abs(transform.m11()), 1e-12);
    const QPointF at = back.map(QPointF(position));
    const QRectF probe(at.x() - tolerance, at.y() - tolerance, 2 * tolerance, 2 * tolerance);
    // The topmost (last drawn) feature wins.
    const QList<int> rows = shownRows();
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const int row = *it;
        const QPainterPath& path = paths_.at(row);
        // The cheap test on the bounding box spares most rows the path tests below.
        if (path.isEmpty() || !path.boundingRect().adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(at))
            continue;
        // For a dot the widened box is the whole test. Otherwise the path must meet the small
        // square around the pointer, or contain the pointer, as for a click well inside a polygon.
        if (isMapDot(path) || path.intersects(probe) || path.contains(at))
            return row;
    }
    return -1;
}

void QZYVLQMapView::drawRows(QPainter& painter, const QTransform& transform, int first, int last, const QPen& pen) const
{
    // The widget's rectangle in data coordinates, used to skip rows that are out of sight.
    const QRectF visible = transform.inverted().mapRect(QRectF(rect()));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Each line is mapped to the widget and drawn as a polyline with a cosmetic pen: far cheaper than
    // stroking the path under a transform.
    QPolygonF line;
    // A lone point makes no line and is dropped.
    const auto flush = [&painter, &line] {
        if (line.size() > 1)
            painter.drawPolyline(line);
        line.clear();
    };
    // The range is clamped to paths_, since selection ranges come from the selection model and not
    // from this view.
    for (int row = std::max(first, 0); row <= last && row < paths_.size(); ++row) {
        const QPainterPath& path = paths_.at(row);
        // The small margin matters for level and upright lines: QRectF finds no intersection with
        // a rectangle of zero height or width, so they would not be drawn.
        if (path.isEmpty() || !visible.intersects(path.boundingRect().adjusted(-1e-9, -1e-9, 1e-9, 1e-9)))
            continue;
        // The radius is in widget pixels, so a point keeps its size at every zoom.
        if (isMapDot(path)) {
            painter.drawEllipse(transform.map(path.boundingRect().center()), 3, 3);
            continue;
        }
        const int elements = path.elementCount();
        // The paths built in this view hold only moves and straight lines, so each element is a
        // vertex; curve elements would bring control points into the line.
        for (int i = 0; i < elements; ++i) {
            const QPainterPath::Element element = path.elementAt(i);
            if (element.isMoveTo())
                flush();
            line.append(transform.map(QPointF(element.x, element.y)));
        }
        flush();
    }
}

void QZYVLQMapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QTransform transform = viewTransform();
    QPen pen(palette().text().color(), 0);
    QPen selectedPen(palette().highlight().color(), 2);
    selectedPen.setCosmetic(true);
    // A single feature is cheap to draw, so the slide show bypasses the cached image.
    if (mode_ == DisplaySlideShow) {
        painter.fillRect(rect(), palette().base());
        drawBackground(painter, transform);
        if (slideRow_ >= 0) {
            const bool selected = selection_ && model_ && selection_->isRowSelected(slideRow_, QModelIndex());
            drawRows(painter, transform, slideRow_, slideRow_, selected ? selectedPen : pen);
        }
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // Besides an explicit invalidation, a new transform or pixel size forces a redraw. The size
    // counts device pixels: 200 by 150 at a ratio of 1.5 needs 300 by 225.
    if (!drawnValid_ || drawnTransform_ != transform || drawn_.size() != pixels) {
        drawn_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, painting on the image uses the widget's coordinates, and the same
        // transform serves both.
        drawn_.setDevicePixelRatio(ratio);
        drawn_.fill(palette().base().color());
        QPainter onto(&drawn_);
        drawBackground(onto, transform);
        drawRows(onto, transform, 0, int(paths_.size()) - 1, pen);
        drawnTransform_ = transform;
        drawnValid_ = true;
    }
    painter.drawImage(QPoint(0, 0), drawn_);
    if (!selection_ || !model_)
        return;
    // Going by ranges avoids building an index for each selected row. Ranges below a parent are
    // skipped, because paths_ holds top-level rows.
    for (const QItemSelectionRange& range : selection_->selection())
        if (!range.parent().isValid())
            drawRows(painter, transform, range.top(), range.bottom(), selectedPen);
}

void QZYVLQMapView::wheelEvent(QWheelEvent* event)
{
    // A usual wheel notch of 120 gives about 1.2, and the opposite notch its inverse, so one
    // undoes the other.
    const qreal factor = std::pow(1.0015, event->angleDelta().y());
    // With the pointer 100 pixels right of the centre, no pan and a factor of 1.2, the data under
    // it would move to 120; a pan of -20 brings it back.
    const QPointF anchor = event->position();
    const QPointF center = QRectF(rect()).center();
    // Keep the data under the pointer where it is.
    pan_ = anchor - center - (anchor - center - pan_) * factor;
    zoom_ *= factor;
    userMoved_ = true;
    update();
    event->accept();
}

void QZYVLQMapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressPosition_ = lastPosition_ = event->position().toPoint();
    dragged_ = false;
}

void QZYVLQMapView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    bool invertible = false;
    const QTransform back = viewTransform().inverted(&invertible);
    // Reported during a drag too, but not while there are no bounds to give the coordinates a
    // meaning.
    if (invertible && !fitBounds().isNull())
        Q_EMIT pointerMoved(back.map(event->position()));
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Up to 3 pixels of movement still counts as a click, so a slightly unsteady hand selects and
    // does not pan. Once set, the flag holds until the next press.
    if ((position - pressPosition_).manhattanLength() > 3)
        dragged_ = true;
    if (dragged_) {
        pan_ += QPointF(position - lastPosition_);
        userMoved_ = true;
        update();
    }
    // Updated before the drag starts as well, so each pan step covers just the move since the
    // previous event.
    lastPosition_ = position;
}

void QZYVLQMapView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    Q_EMIT pointerLeft();
}

void QZYVLQMapView::mouseReleaseEvent(QMouseEvent* event)
{
    // The release that ends a drag must not change the selection.
    if (event->button() != Qt::LeftButton || dragged_ || !selection_ || !model_)
        return;
    const int row = rowAt(event->position().toPoint());
    const bool adding = event->modifiers() & Qt::ControlModifier;
    // A click on empty ground clears the selection; with Ctrl held it is left alone, so a missed
    // click does not lose the rows gathered so far.
    if (row < 0) {
        if (!adding)
            selection_->clearSelection();
        return;
    }
    // Column 0 stands for the feature, and the Rows flag widens the selection to its whole row.
    // The repaint follows from selectionChanged.
    const QModelIndex index = model_->index(row, 0);
    const auto rows = QItemSelectionModel::Rows;
    if (adding)
        selection_->select(index, QItemSelectionModel::Toggle | rows);
    else
        selection_->select(index, QItemSelectionModel::ClearAndSelect | rows);
}

#include "moc_qzyvlqmapview.cpp"
