/*
 * Paints a moving band by itself instead of using the base class's drawing. Showing the bar starts
 * a timer, each tick runs advance(), and the update() there leads to paintEvent(), which turns
 * position_ into pixels; hiding it stops the timer but keeps position_.
 */
#include "mainwindow/translationprogressbar.h"

#include "resources/qzyvthemesettings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

TranslationProgressBar::TranslationProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setRange(0, 0);
    setTextVisible(false);
    if (QZYVThemeSettings* theme = QZYVThemeSettings::instance())
        chunkColor_ = theme->themeValue(QStringLiteral("progressBarChunkColor")).toQColor();
    frameColor_ = palette().color(QPalette::Current, QPalette::Dark);
    timer_ = new QTimer(this);
    // At 16 ms a tick and a step of 0.015, a sweep takes 67 ticks, or about 1.07 seconds.
    timer_->setInterval(16);
    connect(timer_, &QTimer::timeout, this, &TranslationProgressBar::advance);
}

TranslationProgressBar::~TranslationProgressBar() = default;

QSize TranslationProgressBar::sizeHint() const
{
    return {85, fontMetrics().height() + 4};
}

void TranslationProgressBar::advance()
{
    position_ += step_;
    if (position_ >= 1.0F)
        position_ = 0.0F;
    update();
}

bool TranslationProgressBar::isTicking() const
{
    return timer_->isActive();
}

void TranslationProgressBar::showEvent(QShowEvent* event)
{
    QProgressBar::showEvent(event);
    timer_->start();
}

void TranslationProgressBar::hideEvent(QHideEvent* event)
{
    QProgressBar::hideEvent(event);
    timer_->stop();
}

void TranslationProgressBar::paintEvent(QPaintEvent* /*event*/)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setClipRect(QRect(QPoint(1, 1), QPoint(w - 2, h - 2)));
    // The band is 60 pixels wide. In a bar of width 85, x is -60 at position 0, 12.5 at 0.5 and
    // nearly 85 just before 1, so it enters and leaves unseen.
    const qreal x = (w + 60) * qreal(position_) - 60;
    QLinearGradient band(x, 0, x + 60, 0);
    band.setColorAt(0, Qt::transparent);
    band.setColorAt(0.5, chunkColor_);
    band.setColorAt(1, Qt::transparent);
    painter.setPen(Qt::NoPen);
    painter.setBrush(band);
    painter.drawRect(QRectF(x, 0, 60, h));
    // The frame lies on the outermost pixels, which the band's clip shuts out.
    painter.setClipping(false);
    painter.setPen(frameColor_);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(0, 0, w - 1, h - 1), 2, 2);
}

#include "moc_translationprogressbar.cpp"
