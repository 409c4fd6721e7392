#include "widgets/qzyvheaderview.h"

QZYVHeaderView::QZYVHeaderView(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
{
    setSectionsClickable(true);
    setTextElideMode(Qt::ElideRight);
}

QZYVHeaderView::~QZYVHeaderView() = default;

#include "moc_qzyvheaderview.cpp"
