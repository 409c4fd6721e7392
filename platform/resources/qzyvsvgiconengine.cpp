#include "resources/qzyvsvgiconengine.h"

#include <QPainter>
#include <QSvgRenderer>

QZYVSvgIconEngine::QZYVSvgIconEngine(std::shared_ptr<QSvgRenderer> renderer, Draw draw)
    : renderer_(std::move(renderer)),
      draw_(draw)
{
}

QIcon& QZYVSvgIconEngine::drawn()
{
    if (!drawn_) {
        drawn_ = draw_(*renderer_);
        renderer_.reset();
    }
    return *drawn_;
}

void QZYVSvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // The rectangle is aligned to the icon's size already: the drawn icon finds it aligned too.
    drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize QZYVSvgIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // The size of the picture the drawn icon gives for that size, at the pixel ratio asked for (the icon
    // asking here has applied the screen's already).
    return drawn().pixmap(size, 1.0, mode, state).size();
}

QPixmap QZYVSvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return drawn().pixmap(size, 1.0, mode, state);
}

QPixmap QZYVSvgIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    if (scale <= 1.0)
        return pixmap(size, mode, state);
    return drawn().pixmap(size / scale, scale, mode, state);
}

void QZYVSvgIconEngine::addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state)
{
    drawn().addPixmap(pixmap, mode, state);
}

void QZYVSvgIconEngine::addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    drawn().addFile(fileName, size, mode, state);
}

QList<QSize> QZYVSvgIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return drawn().availableSizes(mode, state);
}

QString QZYVSvgIconEngine::key() const
{
    return QStringLiteral("QZYVSvgIconEngine");
}

QIconEngine* QZYVSvgIconEngine::clone() const
{
    return new QZYVSvgIconEngine(*this);
}
