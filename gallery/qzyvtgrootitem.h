// The root of the gallery tree: builds the top folders (All, Categorized, Embedded Transformers, ZYV Pellox
// when the Pellox catalogue lists anything, Recent, Search Results) and refills the embedded, recent and
// Pellox folders on demand.
#pragma once

#include "gallery/qzyvtgcontaineritem.h"

class QZYVTgFolderItem;

class QZYVTgRootItem : public QZYVTgContainerItem
{
public:
    static QZYVTgRootItem* create(const OptCatAddFunc& addToCategory);
    static QZYVTgFolderItem* buildTagTree(const QString& title);
    static QList<QZYVTgItem*> zyvPelloxItemList();

    void rebuildEmbeddedFolder();
    void rebuildRecentFolder();
    void rebuildZyvPelloxFolder();

    QZYVTgFolderItem* embeddedFolder() const { return embedded; }
    QZYVTgFolderItem* recentFolder() const { return recent; }
    QZYVTgFolderItem* searchFolder() const { return search; }
    QZYVTgFolderItem* pelloxFolder() const { return pellox; }

private:
    QZYVTgFolderItem* embedded = nullptr;
    QZYVTgFolderItem* recent = nullptr;
    QZYVTgFolderItem* search = nullptr;
    QZYVTgFolderItem* pellox = nullptr;
};
