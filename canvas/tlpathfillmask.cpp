/*
 * Fills a path by laying a kept coverage mask, and makes that mask again only when the path
 * changes or the mask no longer fits the target.
 */
#include "canvas/tlpathfillmask.h"

#include <QColor>
#include <QPainter>

bool TLPathFillMask::fill(QPainter* painter, const QPainterPath& path, const QColor& colour)
{
    const QRectF bounds = path.controlPointRect();
    TLCoverageMask::Target target;
    if (!painter->testRenderHint(QPainter::Antialiasing) || !TLCoverageMask::target(painter, &target, bounds))
        return false;
    // A mask made for another path could still fit the target, so it is dropped before fits() is
    // asked.
    if (path != path_) {
        mask_.reset();
        path_ = path;
    }
    if (!mask_.fits(target, bounds))
        mask_.make(target, bounds, QImage::Format_Alpha8, [&](QImage& image, const QTransform& toImage) {
            QPainter mask(&image);
            mask.setRenderHint(QPainter::Antialiasing);
            mask.setTransform(toImage);
            mask.fillPath(path, Qt::white);
        });
    mask_.lay(target, TLCoverageMask::solidSource(colour, target.opacity));
    return true;
}
