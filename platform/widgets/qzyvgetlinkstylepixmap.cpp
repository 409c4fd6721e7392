#include "widgets/qzyvgetlinkstylepixmap.h"

#include "uicore/linkstyle.h"
#include "uicore/settingsmanager.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

QPixmap QZYVGetLinkStylePixmap(const ui::core::LinkStyle& style, int width, int height)
{
    QPixmap pixmap(std::max(1, width), std::max(1, height));
    pixmap.fill(Qt::transparent);
    const QColor colour = style.modeColour(ui::core::SettingsManager::darkMode_).toQColor();
    if (!colour.isValid())
        return pixmap;
    // The canvas draws its widths at 4, 8 and 12; a preview keeps their ratio within the image's height.
    const qreal penWidth = std::clamp(style.penWidth() / 4.0 * 2.0, 1.0, qreal(std::max(1, pixmap.height())));
    QPen pen(colour, penWidth, Qt::PenStyle(style.penStyle()), Qt::FlatCap);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(pen);
    const qreal y = pixmap.height() / 2.0;
    painter.drawLine(QPointF(0, y), QPointF(pixmap.width(), y));
    return pixmap;
}
