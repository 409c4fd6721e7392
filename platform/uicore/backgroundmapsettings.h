// The data viewer's background map as the user chose it in the options: an image file drawn under the
// viewer's graphics, stretched over a rectangle of data coordinates. Kept in the settings manager's store
// ("Settings/BackgroundMapImage", "Settings/BackgroundMapExtent"); an empty file means no background map.
#pragma once

#include <QRectF>
#include <QString>

namespace ui::core::backgroundmap {

QString imageKey();
QString extentKey();
QString image();
QRectF extent();
// Writes both (the extent first, so that a reader following the image's key sees the new pair).
void set(const QString& image, const QRectF& extent);

} // namespace ui::core::backgroundmap
