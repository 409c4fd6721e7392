/*
 * Presents the gallery's item tree to Qt views as a one-column model, and owns both the tree and
 * the search object. Each index stores the container of its item rather than the item itself, and
 * the row picks the child. A full rebuild swaps the whole tree inside a model reset, while single
 * folders are refilled through replaceChildren with row signals. Searches run in the search
 * object, whose signal brings the results into the search folder.
 */
#include "gallery/qzyvtgitemmodel.h"

#include "componentindex/tltranslationcomponentdescription.h"
#include "gallery/qzyvtgfolderitem.h"
#include "gallery/qzyvtgiteminfo.h"
#include "gallery/qzyvtgrootitem.h"
#include "gallery/qzyvtgsearch.h"
#include "gallery/qzyvtgsubdocumentitem.h"
#include "gallery/qzyvtgutilities.h"
#include "gallery/qzyvtviduviformeritem.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"

#include <QApplication>
#include <QBrush>
#include <QDataStream>
#include <QIODevice>
#include <QFont>
#include <QMimeData>
#include <QPalette>

const QString QZYVTgItemModel::kMimeType = QStringLiteral("Transformer Gallery Drag and Drop Item");

QZYVTgItemModel::QZYVTgItemModel(const QZYVTgItem::OptCatAddFunc& addToCategory, QObject* parent)
    : QAbstractItemModel(parent), searchObject(new QZYVTgSearch(this))
{
    // The connection comes before the first rebuild because that rebuild ends with a search, whose
    // signal could otherwise be missed.
    connect(searchObject, &QZYVTgSearch::searchResultsAvailable, this, &QZYVTgItemModel::onSearchResultsAvailable);
    rebuild(addToCategory);
}

QZYVTgItemModel::~QZYVTgItemModel()
{
    delete searchObject;
    delete root;
}

QZYVTgItem* QZYVTgItemModel::item(const QModelIndex& index) const
{
    // An invalid index stands for the root, so callers that must not act on the root have to test
    // validity themselves.
    if (!index.isValid())
        return root;
    auto* container = static_cast<QZYVTgItem*>(index.internalPointer());
    return container ? container->childAt(index.row()) : nullptr;
}

QZYVTgItem* QZYVTgItemModel::parentItem(const QModelIndex& index) const
{
    return static_cast<QZYVTgItem*>(index.internalPointer());
}

QModelIndex QZYVTgItemModel::index(int row, int column, const QModelIndex& parent) const
{
    QZYVTgItem* container = item(parent);
    if (!container || row < 0 || row >= container->numChildren() || column != 0)
        return QModelIndex();
    // The container goes into the internal pointer, so an index must not be used after its
    // container is deleted.
    return createIndex(row, column, container);
}

QModelIndex QZYVTgItemModel::index(const QZYVTgItem* target) const
{
    if (!target || target == root || !target->parent)
        return QModelIndex();
    // The row is searched for in the parent at each call, so it stays right after siblings change.
    const int row = target->parent->indexOf(target);
    return row < 0 ? QModelIndex() : createIndex(row, 0, target->parent);
}

QModelIndex QZYVTgItemModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return QModelIndex();
    // The stored container is itself the parent item. Children of the root therefore get an
    // invalid parent index, and deeper items get the index of their container.
    QZYVTgItem* container = parentItem(child);
    if (!container || container == root)
        return QModelIndex();
    return index(container);
}

int QZYVTgItemModel::rowCount(const QModelIndex& parent) const
{
    const QZYVTgItem* container = item(parent);
    return container ? container->numChildren() : 0;
}

int QZYVTgItemModel::columnCount(const QModelIndex&) const
{
    return 1;
}

// Cuts a tooltip after its eleventh paragraph end or line break and adds an ellipsis; text with at
// most ten such tags comes back whole.
QString QZYVTgItemModel::shortenTooltip(const QString& html)
{
    qsizetype position = 0;
    int passed = 0;
    while (position < html.size()) {
        qsizetype paragraph = html.indexOf(QLatin1String("</p>"), position);
        qsizetype lineBreak = html.indexOf(QLatin1String("<br>"), position);
        if (paragraph < 0 && lineBreak < 0)
            break;
        // A tag that is not found counts as lying at the end of the text, so the minimum below
        // picks the other one.
        if (paragraph < 0)
            paragraph = html.size();
        if (lineBreak < 0)
            lineBreak = html.size();
        const qsizetype tag = qMin(paragraph, lineBreak);
        // Both tags are four characters long, so this steps past whichever was found.
        position = tag + 4;
        if (passed == 10)
            return html.left(position) + QStringLiteral("<br><b>...");
        ++passed;
    }
    return html;
}

namespace {

QIcon galleryIcon(const QZYVTgItem& item)
{
    const char* key = nullptr;
    const int type = item.type();
    // The item's own icon kind decides first; only an item without one falls back to an icon for
    // its type. A type with no entry gets an empty icon.
    switch (item.icon()) {
    case QZYVTgItem::NativeIcon: key = qzyvres::Icon::kTransformerNative; break;
    case QZYVTgItem::EmbeddedIcon: key = qzyvres::Icon::kTransformerEmbedded; break;
    case QZYVTgItem::LinkedIcon: key = qzyvres::Icon::kTransformerLinked; break;
    case QZYVTgItem::RemoteIcon:
        key = type == QZYVTgItem::PelloxOfficialTransformer ? qzyvres::Icon::kTransformerRemoteOfficial
                                                            : qzyvres::Icon::kTransformerRemote;
        break;
    case QZYVTgItem::PackagedIcon:
        key = type == QZYVTgItem::PelloxOfficialTransformer ? qzyvres::Icon::kTransformerPackagedOfficial
                                                            : qzyvres::Icon::kTransformerPackaged;
        break;
    default:
        switch (type) {
        case QZYVTgItem::NativeTransformer: key = qzyvres::Icon::kTransformerNative; break;
        case QZYVTgItem::EmbeddedTransformer: key = qzyvres::Icon::kTransformerEmbedded; break;
        case QZYVTgItem::LinkedTransformer: key = qzyvres::Icon::kTransformerLinked; break;
        case QZYVTgItem::PelloxOfficialTransformer: key = qzyvres::Icon::kTransformerRemoteOfficial; break;
        case QZYVTgItem::PelloxVerifiedTransformer:
        case QZYVTgItem::PelloxCommunityTransformer: key = qzyvres::Icon::kTransformerRemote; break;
        case QZYVTgItem::Folder:
        case QZYVTgItem::PelloxFolder:
        case QZYVTgItem::EmbeddedFolder: key = qzyvres::Icon::kTransformer; break;
        case QZYVTgItem::OfficialFolder: key = qzyvres::Icon::kOfficial; break;
        case QZYVTgItem::VerifiedFolder: key = qzyvres::Icon::kVerifiedChip; break;
        case QZYVTgItem::CommunityFolder: key = qzyvres::Icon::kCommunityChip; break;
        case QZYVTgItem::SearchFolder:
        case QZYVTgItem::Information: key = qzyvres::Icon::kGenericSearch; break;
        default: break;
        }
    }
    return key ? QZYVResourceManager::getResourceIcon(QLatin1String(key)) : QIcon();
}

} // namespace

QVariant QZYVTgItemModel::data(const QModelIndex& index, int role) const
{
    const QZYVTgItem* target = item(index);
    if (!target)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: return target->text();
    case Qt::DecorationRole: return galleryIcon(*target);
    case Qt::ToolTipRole: {
        // Markdown takes precedence over the plain tooltip. Product links are removed before
        // shortening, so they do not count towards the cut.
        const QString markdown = target->mdText();
        const QString html =
            markdown.isEmpty() ? target->tooltip() : QZYVTgUtilities::instance()->htmlFromMarkdown(markdown);
        return shortenTooltip(TlTranslationComponentDescription::removeProductLinks(html));
    }
    case Qt::FontRole:
        if (target->textStyle() == 1) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return QVariant();
    case Qt::ForegroundRole:
        if (target->textStyle() == 1)
            return QBrush(QApplication::palette().color(QPalette::Disabled, QPalette::Text));
        return QVariant();
    case Qt::UserRole + 2: return target->filterText();
    case PathRole: {
        QStringList path;
        // Walks up to the root, which is left out, giving for example "Abc/Def". Folders
        // contribute their bare title, because their display text carries a count that changes
        // with their content.
        for (const QZYVTgItem* node = target; node && node != root; node = node->parent) {
            const auto* folder = dynamic_cast<const QZYVTgFolderItem*>(node);
            path.prepend(folder ? folder->folderTitle() : node->name().isEmpty() ? node->text() : node->name());
        }
        return path.join(QLatin1Char('/'));
    }
    default: return QVariant();
    }
}

QStringList QZYVTgItemModel::mimeTypes() const
{
    return {kMimeType};
}

QMimeData* QZYVTgItemModel::mimeData(const QModelIndexList& indexes) const
{
    QZYVTgItemMimeData records;
    for (const QModelIndex& index : indexes) {
        if (!index.isValid())
            continue;
        // Folders are enabled and thus carry the drag flag too, so this cast is what keeps them
        // out of the payload.
        const auto* transformer = dynamic_cast<const QZYVTvIduviformerItem*>(item(index));
        if (transformer && transformer->enabled())
            records.items.append({QZYVTgItem::ItemType(transformer->type()), transformer->name()});
    }
    // Qt starts no drag when it gets null here, so a selection without an enabled transformer
    // cannot be dragged.
    if (records.items.isEmpty())
        return nullptr;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << records;
    auto* mime = new QMimeData;
    mime->setData(kMimeType, bytes);
    return mime;
}

Qt::DropActions QZYVTgItemModel::supportedDropActions() const
{
    return Qt::CopyAction;
}

Qt::ItemFlags QZYVTgItemModel::flags(const QModelIndex& index) const
{
    const QZYVTgItem* target = item(index);
    // Disabled items, such as the information line, can be neither selected nor dragged.
    if (!target || !target->enabled())
        return Qt::NoItemFlags;
    return QAbstractItemModel::flags(index) | Qt::ItemIsDragEnabled;
}

QList<QAction*> QZYVTgItemModel::actions(const QModelIndex& index) const
{
    const QZYVTgItem* target = item(index);
    if (!target || !target->enabled())
        return {};
    return target->actions();
}

QModelIndex QZYVTgItemModel::searchIndex() const
{
    return root ? index(root->searchFolder()) : QModelIndex();
}

void QZYVTgItemModel::rebuild(const QZYVTgItem::OptCatAddFunc& addToCategory)
{
    beginResetModel();
    // The new tree is complete before the old one is deleted, and both happen inside the reset,
    // when views hold no indexes into the old containers.
    QZYVTgRootItem* fresh = QZYVTgRootItem::create(addToCategory);
    QZYVTgRootItem* old = root;
    root = fresh;
    // The search results of the old tree go with it.
    searchObject->results.clear();
    delete old;
    root->rebuildEmbeddedFolder();
    endResetModel();
    // The search runs after the reset has ended, because its results arrive through row signals
    // that must not fall inside a reset. It uses the query kept in the search object, so the
    // user's search survives the rebuild.
    searchObject->search();
}

void QZYVTgItemModel::rebuild()
{
    rebuild(std::nullopt);
}

void QZYVTgItemModel::search(const QString& query)
{
    searchObject->query = query;
    searchObject->search();
}

void QZYVTgItemModel::onActionTriggered(const QModelIndex& index, QZYVTgItem::Action action) const
{
    // The validity test matters because item gives the root for an invalid index.
    if (QZYVTgItem* target = item(index); target && index.isValid())
        target->onActionTriggered(action);
}

void QZYVTgItemModel::onCurrentChanged(const QModelIndex& current, const QModelIndex&) const
{
    if (const QZYVTgItem* target = item(current))
        target->onSelected();
}

void QZYVTgItemModel::beginResetChildren(const QModelIndex& parent)
{
    const int count = rowCount(parent);
    if (count > 0) {
        beginRemoveRows(parent, 0, count - 1);
        endRemoveRows();
    }
}

void QZYVTgItemModel::endResetChildren(const QModelIndex& parent)
{
    const int count = rowCount(parent);
    if (count > 0) {
        beginInsertRows(parent, 0, count - 1);
        endInsertRows();
    }
}

// Takes ownership of the items. None of them may already be a child of the folder, since the old
// children are deleted first.
void QZYVTgItemModel::replaceChildren(QZYVTgFolderItem* folder, const QList<QZYVTgItem*>& items)
{
    // Rows go and come with the model saying so before and after each change.
    const QModelIndex parentIndex = index(folder);
    const int count = folder->numChildren();
    if (count > 0) {
        beginRemoveRows(parentIndex, 0, count - 1);
        folder->setChildren({});
        endRemoveRows();
    }
    // Nulls are dropped before the count is announced, because the folder skips them as well: for
    // one null between two items the rows announced are 0 to 1, which matches what the folder then
    // holds.
    QList<QZYVTgItem*> fresh;
    for (QZYVTgItem* item : items)
        if (item)
            fresh.append(item);
    // An empty list would announce a last row of -1, so no insertion is signalled for it.
    if (!fresh.isEmpty()) {
        beginInsertRows(parentIndex, 0, int(fresh.size()) - 1);
        folder->setChildren(fresh);
        endInsertRows();
    }
}

void QZYVTgItemModel::rebuildEmbeddedFolder()
{
    replaceChildren(root->embeddedFolder(),
                    QZYVTgSubDocumentItem::createList(QZYVTgUtilities::instance()->subDocuments(), std::nullopt));
    // The search is run again so that its results are drawn up against the new embedded items.
    searchObject->search();
}

void QZYVTgItemModel::rebuildRecentFolder()
{
    replaceChildren(root->recentFolder(), QZYVTvIduviformerItem::createList(
                                              QZYVTgUtilities::instance()->recentTransformers(), false, std::nullopt));
}

void QZYVTgItemModel::rebuildZyvPelloxFolder()
{
    const QList<QZYVTgItem*> items = QZYVTgRootItem::zyvPelloxItemList();
    // The fresh items have no owner yet, so they are deleted here when there is no folder to take
    // them. An empty list leaves the folder's present children in place.
    if (!root->pelloxFolder() || items.isEmpty()) {
        qDeleteAll(items);
        return;
    }
    replaceChildren(root->pelloxFolder(), items);
}

void QZYVTgItemModel::rebuildSearchFolder()
{
    QList<QZYVTgItem*> results = searchObject->results;
    // The folder owns what it holds: the list is handed over once.
    searchObject->results.clear();
    replaceChildren(root->searchFolder(), results);
    // The signal comes last, so that listeners find the new rows already in the model.
    Q_EMIT searchUpdated();
}

void QZYVTgItemModel::onSearchResultsAvailable()
{
    rebuildSearchFolder();
}

#include "moc_qzyvtgitemmodel.cpp"
