/*
 * Puts two tool buttons and a label in a row and ties them to a map view's slide show. A click
 * goes straight to the view, and the view's signals bring control back to refresh the buttons and
 * text. The shown row is kept in the view alone and reread on each refresh.
 */
#include "viewer/qzyvlqslideshowwidget.h"

#include "viewer/qzyvlqmapview.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

QZYVLQSlideShowWidget::QZYVLQSlideShowWidget(QZYVLQMapView* view, QWidget* parent)
    : QWidget(parent),
      view_(view)
{
    setObjectName(QStringLiteral("DataPreviewSlideShow"));
    previous_ = new QAction(QIcon(QStringLiteral(":/images/toolbar_prev.svg")), tr("Previous Feature"), this);
    previous_->setObjectName(QStringLiteral("SlideShowPrevious"));
    next_ = new QAction(QIcon(QStringLiteral(":/images/toolbar_next.svg")), tr("Next Feature"), this);
    next_->setObjectName(QStringLiteral("SlideShowNext"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QAction* action : {previous_, next_}) {
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setIconSize(QSize(16, 16));
        layout->addWidget(button);
    }
    position_ = new QLabel(this);
    position_->setObjectName(QStringLiteral("SlideShowPosition"));
    layout->addWidget(position_);
    layout->addStretch();
    if (view_) {
        connect(previous_, &QAction::triggered, view_, &QZYVLQMapView::showPreviousFeature);
        connect(next_, &QAction::triggered, view_, &QZYVLQMapView::showNextFeature);
        connect(view_, &QZYVLQMapView::slideRowChanged, this, &QZYVLQSlideShowWidget::update);
        connect(view_, &QZYVLQMapView::displayModeChanged, this, &QZYVLQSlideShowWidget::update);
        connect(view_, &QZYVLQMapView::modelChanged, this, &QZYVLQSlideShowWidget::update);
        connect(view_, &QZYVLQMapView::geometriesRead, this, &QZYVLQSlideShowWidget::update);
    }
    // No signal has come yet, so the first state is read here; with a null view this hides the
    // widget and disables both actions.
    update();
}

QString QZYVLQSlideShowWidget::positionText() const
{
    const QAbstractItemModel* model = view_ ? view_->model() : nullptr;
    if (!model || view_->slideRow() < 0)
        return tr("No feature to show");
    // Rows count from 0, so slide row 1 in a table of 3 rows reads "Feature 2 of 3". The total is
    // the table's row count, including rows with nothing to draw, so stepping can skip numbers.
    return tr("Feature %1 of %2").arg(view_->slideRow() + 1).arg(model->rowCount());
}

// Hides QWidget::update(), so inside this class the name means this refresh and not a repaint
// request.
void QZYVLQSlideShowWidget::update()
{
    const bool showing = view_ && view_->model() && view_->displayMode() == QZYVLQMapView::DisplaySlideShow;
    setVisible(showing);
    previous_->setEnabled(showing && view_->slideRow() >= 0);
    next_->setEnabled(showing && view_->slideRow() >= 0);
    position_->setText(positionText());
}

#include "moc_qzyvlqslideshowwidget.cpp"
