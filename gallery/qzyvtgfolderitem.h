// A gallery folder: its name, with the count of its transformers, and its kind.
#pragma once

#include "gallery/qzyvtgcontaineritem.h"

class QZYVTgFolderItem : public QZYVTgContainerItem
{
public:
    QZYVTgFolderItem(const QString& name, ItemType type) : folderName(name), folderType(type) { }
    static QZYVTgFolderItem* create(const QString& text, const QList<QZYVTgItem*>& children, ItemType type);

    QString text() const override;
    int type() const override { return folderType; }
    QString tooltip() const override;
    QString folderTitle() const { return folderName; }

private:
    QString folderName;
    ItemType folderType;
};

