/*
 * Keeps the style given last and redraws the pixmap from it at the current width, both when a
 * style is set and when the label is resized.
 */
#include "editors/qzyvarrowlabel.h"

#include "widgets/qzyvgetlinkstylepixmap.h"

#include <QResizeEvent>

QZYVArrowLabel::QZYVArrowLabel(QWidget* parent) : QZYVLabel(QStringLiteral("linkArrow"), parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    // An explicit minimum also lets the layout shrink the label below the width of the pixmap
    // drawn last.
    setMinimumWidth(10);
    setCursor(Qt::PointingHandCursor);
}

void QZYVArrowLabel::updateArrow(const ui::core::LinkStyle& style)
{
    style_ = style;
    setPixmap(QZYVGetLinkStylePixmap(style_, width(), 16));
}

void QZYVArrowLabel::resizeEvent(QResizeEvent* event)
{
    QZYVLabel::resizeEvent(event);
    updateArrow(style_);
}

#include "moc_qzyvarrowlabel.cpp"
