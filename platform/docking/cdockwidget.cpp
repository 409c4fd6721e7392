/*
 * Holds one content widget, bare or inside a scroll area, and reports when the dock opens or
 * closes. The toggle action, the close button and toggleView all end in updateViewState, which
 * compares isClosed() with the last state seen, so one change gives one set of signals. Opening a
 * dock, or a layout request from scrolled content, also queues a width fit that runs from the
 * event loop. Placing is left to the manager, which may be destroyed before the dock.
 */
#include "docking/cdockwidget.h"

#include "docking/cdockareawidget.h"
#include "docking/cdockmanager.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace ads {

namespace {

// The scroll area around a dock's content. Its preferred size follows the content's preferred size as it
// is now (a plain scroll area keeps the one the content had when it was put in, often that of an empty
// panel), and with the dock's minimum size hint taken from its content it is never narrower than the
// content's minimum width plus a vertical scroll bar, so that a dock opens wide enough for its labels and
// scrolls only up and down.
class ContentScrollArea : public QScrollArea
{
public:
    ContentScrollArea(const CDockWidget* dock, QWidget* parent) : QScrollArea(parent), dock_(dock) { }

    // The content's preferred size plus frame and scroll bar, capped at 36 by 24 font heights; the
    // minimum is applied last, so it beats the cap. With a font height of 16, no frame and a 15
    // pixel bar, content asking for 700x200 gives 715x200, cut to 576x200.
    QSize sizeHint() const override
    {
        const QWidget* content = widget();
        if (!content)
            return QScrollArea::sizeHint();
        const int h = fontMetrics().height();
        const QSize wanted = content->sizeHint().expandedTo(content->minimumSizeHint());
        return (wanted + QSize(2 * frameWidth() + scrollBarExtent(), 2 * frameWidth()))
            .boundedTo(QSize(36 * h, 24 * h))
            .expandedTo(minimumSizeHint());
    }

    QSize minimumSizeHint() const override
    {
        const QSize own = QScrollArea::minimumSizeHint();
        const QWidget* content = widget();
        if (!content || dock_->minimumSizeHintMode() != CDockWidget::MinimumSizeHintFromContent)
            return own;
        return QSize(qMax(own.width(), content->minimumSizeHint().width() + 2 * frameWidth() + scrollBarExtent()),
                     own.height());
    }

protected:
    // QScrollArea::setWidget installs the area as event filter on its content, which is how these
    // events arrive here.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The content's sizes changed (a panel filled in): so did this area's, for the dock's layout too.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            const_cast<CDockWidget*>(dock_)->scheduleFit();
        }
        return QScrollArea::eventFilter(watched, event);
    }

private:
    int scrollBarExtent() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

    const CDockWidget* dock_;
};

} // namespace

CDockWidget::CDockWidget(const QString& title, QWidget* parent) : QDockWidget(title, parent)
{
    setObjectName(title);
    ownToggleAction_ = new QAction(title, this);
    ownToggleAction_->setCheckable(true);
    ownToggleAction_->setChecked(false);
    toggleAction_ = ownToggleAction_;
    // triggered comes from activation, not from setChecked(), so syncing the check mark does not
    // call toggleView again.
    connect(ownToggleAction_, &QAction::triggered, this, &CDockWidget::toggleView);
    connect(this, &QDockWidget::windowTitleChanged, ownToggleAction_, &QAction::setText);
}

CDockWidget::~CDockWidget()
{
    if (manager_)
        manager_->forgetDockWidget(this);
}

void CDockWidget::setWidget(QWidget* widget, eInsertMode insertMode)
{
    if (QWidget* old = QDockWidget::widget()) {
        if (old == scrollArea_) {
            // Taking the content out first keeps it alive when the scroll area, its parent, is
            // deleted below.
            scrollArea_->takeWidget();
            scrollArea_ = nullptr;
        }
        QDockWidget::setWidget(nullptr);
        if (old != content_)
            old->deleteLater();
    }
    content_ = widget;
    if (!widget)
        return;
    // Auto leaves views that scroll by themselves unwrapped, which avoids nested scroll bars;
    // ForceScrollArea wraps even those.
    const bool scroll =
        insertMode == ForceScrollArea || (insertMode == AutoScrollArea && !qobject_cast<QAbstractScrollArea*>(widget));
    if (scroll) {
        scrollArea_ = new ContentScrollArea(this, this);
        scrollArea_->setObjectName(QStringLiteral("dockWidgetScrollArea"));
        scrollArea_->setWidgetResizable(true);
        scrollArea_->setFrameShape(QFrame::NoFrame);
        scrollArea_->setWidget(widget);
        QDockWidget::setWidget(scrollArea_);
    } else {
        QDockWidget::setWidget(widget);
    }
}

QWidget* CDockWidget::widget() const
{
    return content_.data();
}

QWidget* CDockWidget::takeWidget()
{
    QWidget* content = content_.data();
    if (!content)
        return nullptr;
    if (scrollArea_) {
        scrollArea_->takeWidget();
        QDockWidget::setWidget(nullptr);
        scrollArea_->deleteLater();
        scrollArea_ = nullptr;
    } else {
        QDockWidget::setWidget(nullptr);
    }
    content->setParent(nullptr);
    content_ = nullptr;
    return content;
}

void CDockWidget::setMinimumSizeHintMode(eMinimumSizeHintMode mode)
{
    minimumSizeHintMode_ = mode;
    if (scrollArea_)
        scrollArea_->updateGeometry();
    updateGeometry();
}

QSize CDockWidget::minimumSizeHint() const
{
    if (minimumSizeHintMode_ == MinimumSizeHintFromContent && content_)
        return content_->minimumSizeHint();
    return QDockWidget::minimumSizeHint();
}

void CDockWidget::scheduleFit()
{
    if (fitPending_)
        return;
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before fitting, so a layout request caused by the resize can queue another pass;
        // until then repeated requests share one timer.
        fitPending_ = false;
        fitToContentWidth();
    });
}

void CDockWidget::fitToContentWidth()
{
    if (!manager_ || isClosed() || isHidden() || isFloating())
        return;
    const DockWidgetArea side = dockWidgetArea();
    if (side != LeftDockWidgetArea && side != RightDockWidgetArea)
        return;
    // At most half the manager's width, unless the dock's minimum is larger. A hint of 500 in an
    // 800 wide manager gives 400: a dock at 300 grows to 400, one at 450 stays, as this never
    // shrinks.
    const int wanted = std::min(sizeHint().width(), std::max(manager_->width() / 2, minimumWidth()));
    if (width() >= wanted)
        return;
    // A docked width belongs to the main window's layout, so the change goes through it rather
    // than through resize().
    manager_->resizeDocks({this}, {wanted}, Qt::Horizontal);
}

CDockManager* CDockWidget::dockManager() const
{
    return manager_.data();
}

void CDockWidget::setDockManager(CDockManager* manager)
{
    manager_ = manager;
}

bool CDockWidget::isClosed() const
{
    if (!manager_ || !area_)
        return true;
    // isHidden() is also true for a widget that was never shown; the explicit flag singles out one
    // that was hidden on request. A dock whose window is merely hidden stays open.
    return isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide);
}

DockWidgetArea CDockWidget::dockWidgetArea() const
{
    if (!area_ || area_->isFloating())
        return NoDockWidgetArea;
    return area_->dockWidgetArea();
}

void CDockWidget::toggleView(bool open)
{
    if (open) {
        // A removed dock has lost its area but still knows its manager.
        if (!area_ && manager_) {
            manager_->reinsertDockWidget(this);
        } else {
            QDockWidget::setVisible(true);
            raise();
        }
    } else if (!isClosed()) {
        QDockWidget::setVisible(false);
    }
    updateViewState();
}

void CDockWidget::closeEvent(QCloseEvent* event)
{
    QDockWidget::closeEvent(event);
    // An accepted close (the dock's close button) hides the dock right after this event.
    closing_ = event->isAccepted();
}

void CDockWidget::hideEvent(QHideEvent* event)
{
    QDockWidget::hideEvent(event);
    // Only a hide that follows an accepted close is reported here: toggleView reports its own, and
    // hiding the whole window does not close the dock.
    if (closing_) {
        closing_ = false;
        updateViewState();
    }
}

QAction* CDockWidget::toggleViewAction() const
{
    return toggleAction_ ? toggleAction_.data() : ownToggleAction_;
}

void CDockWidget::setToggleViewAction(QAction* action)
{
    QAction* previous = toggleViewAction();
    if (previous)
        disconnect(previous, &QAction::triggered, this, &CDockWidget::toggleView);
    toggleAction_ = action ? action : ownToggleAction_;
    connect(toggleAction_.data(), &QAction::triggered, this, &CDockWidget::toggleView);
    syncToggleViewAction();
}

void CDockWidget::syncToggleViewAction()
{
    QAction* action = toggleViewAction();
    if (!action || !action->isCheckable())
        return;
    const bool open = !isClosed();
    if (action->isChecked() != open) {
        const bool blocked = action->blockSignals(true);
        action->setChecked(open);
        action->blockSignals(blocked);
    }
}

void CDockWidget::updateViewState()
{
    syncToggleViewAction();
    const bool closedNow = isClosed();
    if (closedNow == lastClosed_)
        return;
    // Stored before the signals go out, so a slot that calls toggleView compares against the new
    // state. The initial value is true, so a first opening is reported and closing a dock that was
    // never open is not.
    lastClosed_ = closedNow;
    if (!closedNow)
        scheduleFit();
    Q_EMIT viewToggled(!closedNow);
    if (closedNow)
        Q_EMIT closed();
    else
        Q_EMIT opened();
}

} // namespace ads

#include "moc_cdockwidget.cpp"
