/*
 * Keeps the owned children of a gallery container: append sets each child's parent pointer and
 * skips nulls, and a child is deleted when the list is replaced or the container is destroyed.
 */
#include "gallery/qzyvtgcontaineritem.h"

QZYVTgContainerItem::~QZYVTgContainerItem()
{
    qDeleteAll(children);
}

QZYVTgContainerItem* QZYVTgContainerItem::create(const QList<QZYVTgItem*>& children)
{
    auto* container = new QZYVTgContainerItem;
    container->setChildren(children);
    return container;
}

void QZYVTgContainerItem::setChildren(const QList<QZYVTgItem*>& newChildren)
{
    // The old children are deleted first, so the new list must not contain any of them.
    qDeleteAll(children);
    children.clear();
    append(newChildren);
}

void QZYVTgContainerItem::append(QZYVTgItem* child)
{
    if (!child)
        return;
    child->parent = this;
    children.append(child);
}

void QZYVTgContainerItem::append(const QList<QZYVTgItem*>& newChildren)
{
    for (QZYVTgItem* child : newChildren)
        append(child);
}

int QZYVTgContainerItem::indexOf(const QZYVTgItem* item) const
{
    for (int i = 0; i < children.size(); ++i)
        if (children[i] == item)
            return i;
    return -1;
}

