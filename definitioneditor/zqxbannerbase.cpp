#include "zqxbannerbase.h"

#include <QFontMetrics>
#include <QResizeEvent>

ZqxBannerBase::ZqxBannerBase(QWidget* parent) : QLabel(parent)
{
    setMargin(4);
    setMinimumWidth(40);
}

ZqxBannerBase::~ZqxBannerBase() = default;

void ZqxBannerBase::setText(const QString& text)
{
    text_ = text;
    setToolTip(text);
    refreshText();
}

void ZqxBannerBase::setShape(Shape shape)
{
    shape_ = shape;
    setFrameShape(shape == Shape::Middle ? QFrame::NoFrame : QFrame::Panel);
}

void ZqxBannerBase::refreshText()
{
    const QString full = text_ + suffix_;
    const int width = qMax(0, contentsRect().width() - 2 * margin());
    QLabel::setText(width > 0 ? fontMetrics().elidedText(full, Qt::ElideRight, width) : full);
}

void ZqxBannerBase::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refreshText();
}

#include "moc_zqxbannerbase.cpp"
