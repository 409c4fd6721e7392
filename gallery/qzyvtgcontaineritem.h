// A gallery item that owns its children (folders and the root build on it).
#pragma once

#include "gallery/qzyvtgitem.h"

class QZYVTgContainerItem : public QZYVTgItem
{
public:
    ~QZYVTgContainerItem() override;

    static QZYVTgContainerItem* create(const QList<QZYVTgItem*>& children);
    // Destroys the current children, then takes the non-null items of the list in order.
    void setChildren(const QList<QZYVTgItem*>& children);
    void append(QZYVTgItem* child);
    void append(const QList<QZYVTgItem*>& children);

    int numChildren() const override { return int(children.size()); }
    QZYVTgItem* childAt(int row) const override { return children.value(row); }
    int indexOf(const QZYVTgItem* item) const override;

protected:
    QList<QZYVTgItem*> children;
};

