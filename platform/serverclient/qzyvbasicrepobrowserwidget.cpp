/*
 * Names the widget, then clears the base class's current item.
 */
#include "qzyvbasicrepobrowserwidget.h"

QZYVBasicRepoBrowserWidget::QZYVBasicRepoBrowserWidget(QWidget* parent) : QZYVRepositoryBrowserWidget(parent)
{
    setObjectName(QStringLiteral("BasicRepoBrowser"));
    clearCurrentItem();
}
