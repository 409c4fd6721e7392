/*
 * Keeps two labels in step with a map view: its pointer signals drive the coordinates, and the
 * selection model it carries drives the feature count. followSelection runs once from the
 * constructor and again on modelChanged, since the view may by then carry another selection model.
 * View and selection are held through QPointer, so a deleted view gives an empty count text and a
 * deleted selection a count of zero.
 */
#include "viewer/qzyvlqdisplaystatusbar.h"

#include "viewer/qzyvlqmapview.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QLabel>

#include <algorithm>
#include <cmath>

QZYVLQDisplayStatusBar::QZYVLQDisplayStatusBar(QZYVLQMapView* view, QWidget* parent)
    : QStatusBar(parent),
      view_(view)
{
    setObjectName(QStringLiteral("DataPreviewStatusBar"));
    setSizeGripEnabled(false);
    coordinates_ = new QLabel(this);
    coordinates_->setObjectName(QStringLiteral("DisplayCoordinates"));
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("DisplayFeatureCount"));
    addWidget(coordinates_, 1);
    addPermanentWidget(count_);
    if (view_) {
        connect(view_, &QZYVLQMapView::pointerMoved, this, &QZYVLQDisplayStatusBar::showPosition);
        connect(view_, &QZYVLQMapView::pointerLeft, coordinates_, &QLabel::clear);
        connect(view_, &QZYVLQMapView::modelChanged, this, &QZYVLQDisplayStatusBar::followSelection);
    }
    followSelection();
}

void QZYVLQDisplayStatusBar::showPosition(const QPointF& position)
{
    // Enough decimals that one pixel changes the last one shown.
    const qreal perPixel = view_ ? 1.0 / std::max(std::abs(view_->viewTransform().m11()), 1e-300) : 1.0;
    // At 400 pixels per unit one pixel is 0.0025, whose negated logarithm 2.6 rounds up to 3
    // decimals. At 0.1 pixels per unit the result is negative and is clamped to 0.
    const int decimals = std::clamp(int(std::ceil(-std::log10(perPixel))), 0, 12);
    coordinates_->setText(tr("X: %1  Y: %2").arg(position.x(), 0, 'f', decimals).arg(position.y(), 0, 'f', decimals));
}

void QZYVLQDisplayStatusBar::followSelection()
{
    // The previous selection model may live on, so its connection is cut first; keeping the same
    // model would otherwise connect it twice.
    if (selection_)
        disconnect(selection_, nullptr, this, nullptr);
    selection_ = view_ ? view_->selectionModel() : nullptr;
    if (selection_)
        connect(selection_, &QItemSelectionModel::selectionChanged, this, &QZYVLQDisplayStatusBar::updateCount);
    coordinates_->clear();
    updateCount();
}

void QZYVLQDisplayStatusBar::updateCount()
{
    count_->setText(countText());
}

QString QZYVLQDisplayStatusBar::coordinatesText() const
{
    return coordinates_->text();
}

QString QZYVLQDisplayStatusBar::countText() const
{
    const QAbstractItemModel* model = view_ ? view_->model() : nullptr;
    if (!model)
        return QString();
    const int selected = selection_ ? int(selection_->selectedRows().size()) : 0;
    return tr("Features: %1  Selected: %2").arg(model->rowCount()).arg(selected);
}

#include "moc_qzyvlqdisplaystatusbar.cpp"
