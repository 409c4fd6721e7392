/*
 * Measures the text's advance with metrics built anew from the widget's current font.
 */
#include "widgets/textwidthforwidget.h"

#include <QFontMetrics>
#include <QWidget>

int getTextWidthForWidget(const QString& text, const QWidget& widget)
{
    return QFontMetrics(widget.font()).horizontalAdvance(text);
}
