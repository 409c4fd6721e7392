#include "qzyvselectionframe.h"

#include "zqxbannerbase.h"
#include "zqxportconfigurationport.h"

#include <QMouseEvent>
#include <QVBoxLayout>

QZYVSelectionFrame::QZYVSelectionFrame(ZqxBannerBase* banner, ZqxPortConfigurationPort* portBanner, QWidget* parent)
    : QFrame(parent),
      banner_(banner),
      portBanner_(portBanner)
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    banner->setParent(this);
    layout->addWidget(banner);
    setAutoFillBackground(true);
}

void QZYVSelectionFrame::setSelected(bool selected, bool primary)
{
    selected_ = selected;
    primary_ = selected && primary;
    setForegroundRole(selected_ ? QPalette::Highlight : QPalette::WindowText);
    setBackgroundRole(selected_ ? QPalette::AlternateBase : QPalette::Window);
    setLineWidth(primary_ ? 2 : 1);
    update();
}

void QZYVSelectionFrame::makePrimary()
{
    if (primary_)
        return;
    setSelected(true, true);
    setFocus(Qt::OtherFocusReason);
    emit selected(this, false);
}

void QZYVSelectionFrame::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    if ((event->modifiers() & Qt::ControlModifier) && portBanner_) {
        setSelected(!selected_, false);
        emit selected(this, true);
        return;
    }
    if (primary_) {
        emit selected(this, true); // already primary: the selection around it may still change
        return;
    }
    makePrimary();
}

#include "moc_qzyvselectionframe.cpp"
