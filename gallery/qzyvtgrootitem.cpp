/*
 * Assembles the gallery tree from what QZYVTgUtilities reports and keeps pointers to the folders
 * that are refilled later. create builds the whole tree once; the embedded and search folders
 * start empty. The rebuild methods then replace the children of an existing folder and leave the
 * folder itself in place. The category tree and the Pellox list come from static methods that
 * touch no root, so their results have to be attached or freed by the caller.
 */
#include "gallery/qzyvtgrootitem.h"

#include "gallery/qzyvtgfolderitem.h"
#include "gallery/qzyvtgsubdocumentitem.h"
#include "gallery/qzyvtgutilities.h"
#include "gallery/qzyvtviduviformeritem.h"
#include "server/cache.h"

#include <QCoreApplication>
#include <QHash>
#include <QObject>

QZYVTgRootItem* QZYVTgRootItem::create(const OptCatAddFunc& addToCategory)
{
    QZYVTgUtilities* gallery = QZYVTgUtilities::instance();
    auto* root = new QZYVTgRootItem;
    root->append(QZYVTgFolderItem::create(
        QObject::tr("All"), QZYVTvIduviformerItem::createList(gallery->transformers(), true, addToCategory),
        QZYVTgItem::Folder));
    root->append(buildTagTree(QObject::tr("Categorized")));
    root->embedded = QZYVTgFolderItem::create(QObject::tr("Embedded Transformers"), {}, EmbeddedFolder);
    root->append(root->embedded);
    root->recent = QZYVTgFolderItem::create(
        QObject::tr("Recent"), QZYVTvIduviformerItem::createList(gallery->recentTransformers(), false, std::nullopt),
        QZYVTgItem::Folder);
    root->append(root->recent);
    root->search = QZYVTgFolderItem::create(QObject::tr("Search Results"), {}, SearchFolder);
    root->append(root->search);
    const QList<QZYVTgItem*> pelloxItems = zyvPelloxItemList();
    if (!pelloxItems.isEmpty()) {
        root->pellox = QZYVTgFolderItem::create(QObject::tr("ZYV Pellox"), pelloxItems, PelloxFolder);
        // The folder goes straight into children instead of through append, so its parent is set
        // here by hand.
        root->pellox->parent = root;
        // Index 3 lies right after All, Categorized and Embedded Transformers (0 to 2) and pushes
        // Recent to 4 and Search Results to 5.
        root->children.insert(3, root->pellox);
    }
    return root;
}

QZYVTgFolderItem* QZYVTgRootItem::buildTagTree(const QString& title)
{
    QZYVTgUtilities* gallery = QZYVTgUtilities::instance();
    QZYVTgFolderItem* top = QZYVTgFolderItem::create(title, {}, QZYVTgItem::Folder);
    // Keyed by name and parent folder, since a name may occur under several parents: "A/B" and
    // "C/B" get two different B folders, while "A/B" and "A/D" share one A.
    QHash<QPair<QString, QZYVTgFolderItem*>, QZYVTgFolderItem*> folders;
    QList<QPair<QString, QZYVTgFolderItem*>> leaves;
    for (const QString& path : gallery->transformerCategories()) {
        QZYVTgFolderItem* current = top;
        for (const QString& part : path.split(QLatin1Char('/'), Qt::KeepEmptyParts)) {
            const QPair<QString, QZYVTgFolderItem*> key(part, current);
            QZYVTgFolderItem* next = folders.value(key);
            if (!next) {
                next = QZYVTgFolderItem::create(part, {}, QZYVTgItem::Folder);
                current->append(next);
                folders.insert(key, next);
            }
            current = next;
        }
        leaves.append({path, current});
    }
    // Filling starts after all folders exist, so subfolders stand ahead of transformers: with "A"
    // and "A/B", folder A holds B first and then its own transformers.
    for (const auto& [path, folder] : leaves)
        folder->append(QZYVTvIduviformerItem::createList(gallery->transformers(path), true, std::nullopt));
    return top;
}

QList<QZYVTgItem*> QZYVTgRootItem::zyvPelloxItemList()
{
    QZYVTgUtilities* gallery = QZYVTgUtilities::instance();
    if (!gallery->remoteAvailable())
        return {};
    using Trust = zyv::pellox_rest_api::Cache::PublisherTrustLevel;
    const QHash<Trust, QList<QString>> byTrust = gallery->remoteTransformersByTrustLevel();
    // Official, Verified, Community: the trust folders in falling order of trust.
    QList<QZYVTgItem*> trustFolders;
    const struct
    {
        QList<int> levels;
        const char* title;
        ItemType type;
    } kTrustFolders[] = {{{5}, "Official", OfficialFolder},
                         {{4, 3}, "Verified", VerifiedFolder},
                         {{2, 1}, "Community", CommunityFolder}};
    for (const auto& entry : kTrustFolders) {
        QList<QZYVTgItem*> items;
        bool present = false;
        // remoteTransformersByTrustLevel has already folded level 4 into 3 and 2 into 1, so
        // Verified is filled from 3 and Community from 1. A folder appears only if one of its
        // levels is listed.
        for (const int level : entry.levels) {
            if (!byTrust.contains(Trust(level)))
                continue;
            present = true;
            for (const QString& name : byTrust.value(Trust(level)))
                items.append(QZYVTvIduviformerItem::createStoreItem(name, std::nullopt));
        }
        if (present)
            trustFolders.append(QZYVTgFolderItem::create(QObject::tr(entry.title), items, entry.type));
    }
    // Levels outside 1 to 5 are not dropped: each gets a folder of its own titled Unknown, behind
    // the known ones.
    for (auto it = byTrust.constBegin(); it != byTrust.constEnd(); ++it) {
        if (int(it.key()) >= 1 && int(it.key()) <= 5)
            continue;
        QList<QZYVTgItem*> items;
        for (const QString& name : it.value())
            items.append(QZYVTvIduviformerItem::createStoreItem(name, std::nullopt));
        trustFolders.append(QZYVTgFolderItem::create(QObject::tr("Unknown"), items, NoType));
    }
    QList<QZYVTgItem*> list;
    // This folder is added even without trust folders, so the list is empty only while no remote
    // manager exists.
    list.append(QZYVTgFolderItem::create(QCoreApplication::translate("QZYVTransformerGallery", "All"), trustFolders,
                                         PelloxFolder));
    for (const QString& tag : gallery->remoteTransformerTags()) {
        QList<QZYVTgItem*> items;
        for (const QString& name : gallery->remoteTransformers(tag))
            items.append(QZYVTvIduviformerItem::createStoreItem(name, std::nullopt));
        list.append(QZYVTgFolderItem::create(gallery->localizedTransformerCategoryName(tag), items, PelloxFolder));
    }
    return list;
}

void QZYVTgRootItem::rebuildEmbeddedFolder()
{
    if (embedded)
        embedded->setChildren(
            QZYVTgSubDocumentItem::createList(QZYVTgUtilities::instance()->subDocuments(), std::nullopt));
}

void QZYVTgRootItem::rebuildRecentFolder()
{
    if (recent)
        recent->setChildren(QZYVTvIduviformerItem::createList(QZYVTgUtilities::instance()->recentTransformers(), false,
                                                              std::nullopt));
}

void QZYVTgRootItem::rebuildZyvPelloxFolder()
{
    const QList<QZYVTgItem*> items = zyvPelloxItemList();
    // An empty new list leaves the old children standing, and a root made without the folder does
    // not gain one here.
    if (pellox && !items.isEmpty()) {
        pellox->setChildren(items);
        return;
    }
    // Nothing took these items over, so they are freed here.
    qDeleteAll(items);
}
