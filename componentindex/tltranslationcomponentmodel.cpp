/*
 * Builds the component tree and presents it to Qt as a one-column item model whose indexes carry
 * raw pointers to the tree items. A reset throws the whole tree away, builds a new one and walks
 * it once, filling the id table, handing out ranks and feeding the search index on the way. The
 * item queries then go through getItem(), which turns an index back into its item and lets the
 * root stand for the invalid index. Item pointers and indexes taken before a reset must not be
 * used after it.
 */
#include "tltranslationcomponentmodel.h"

#include "catalogue/formatutil.h"
#include "componentindex/tltranslationcomponentformatitem.h"
#include "componentindex/tltranslationcomponentgroupitem.h"
#include "componentindex/tltranslationcomponenttransformeritem.h"
#include "gallery/qzyvtgutilities.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPalette>
#include <QStack>

TLTranslationComponentModel::TLTranslationComponentModel(QObject* parent, Building building)
    : QAbstractItemModel(parent)
{
    qRegisterMetaType<ResetMode>("TLTranslationComponentModel::ResetMode");
    if (building == BuildNow)
        reset(RebuildIndex);
}

TLTranslationComponentModel::~TLTranslationComponentModel() = default;

void TLTranslationComponentModel::reset(ResetMode mode)
{
    // Nothing shown or indexed yet: the first build reads the catalogue as it is then.
    if (!isBuilt() && mode != RebuildIndex)
        return;
    // Has to come before the tree is freed: views and proxies hold indexes with raw item pointers,
    // and this call announces that those are about to become invalid.
    beginResetModel();
    idIndex.clear();
    // The id table is emptied first because its pointers lead into the tree freed here. The old
    // tree goes before the new one is made, so the two never exist side by side.
    rootItem.reset();
    rootItem = std::make_unique<TLTranslationComponentRootItem>(grouping, *QZYVTgUtilities::instance(),
                                                                ui::param::model::FormatUtil::instance());
    rankDb.init();
    if (mode == RebuildIndex)
        componentIndex.reset();

    QHash<QString, TLTranslationComponentItem*> items;
    QStack<QModelIndex> stack;
    stack.push(QModelIndex());
    // Depth-first walk starting at the invalid index, which getItem() maps to the root. The root
    // thus takes part in the indexing steps below but stays out of the id table.
    while (!stack.isEmpty()) {
        const QModelIndex current = stack.pop();
        TLTranslationComponentItem* item = getItem(current);
        const TLQuickAddFilters flags = item->typeTrust();
        if (current.isValid() && !item->isGroup())
            idIndex.insert(item->id(), item);
        // Verified and Community items get no rank from the database here. The rank step stands
        // before the index step so that a rebuild adds the item with its rank already set.
        if (!item->isGroup() && !(flags & (TLQuickAddFilters(Verified) | Community))) {
            if (dynamic_cast<TLTranslationComponentTransformerItem*>(item))
                rankDb.setTransformerRank(*item);
            else if (dynamic_cast<TLTranslationComponentFormatItem*>(item)) {
                if (flags.testFlag(Destination))
                    rankDb.setWriterRank(*item);
                else
                    rankDb.setReaderRank(*item);
            }
        }
        if (mode == UpdateIndex)
            items.insert(item->id(), item);
        else if (mode == RebuildIndex)
            componentIndex.add(*item);
        for (int row = 0; row < item->childCount(); ++row)
            stack.push(index(row, 0, current));
    }
    if (mode == RebuildIndex)
        componentIndex.commit();
    // Acts only in UpdateIndex mode, since the other modes leave the table empty. It runs before
    // endResetModel() because the modelReset signal lets listeners query the new state at once.
    updateIndex(items);
    endResetModel();
}

// Brings the index in line by comparing ids only. With a, b and c indexed and b, c and d in the
// tree, a is removed, d is added, and b and c keep the entries they have. Equal sets end the work
// before any commit.
void TLTranslationComponentModel::updateIndex(const QHash<QString, TLTranslationComponentItem*>& items)
{
    if (items.isEmpty())
        return;
    const QSet<QString> indexed = componentIndex.ids();
    QSet<QString> current;
    for (auto it = items.constBegin(); it != items.constEnd(); ++it)
        current.insert(it.key());
    const QSet<QString> vanished = indexed - current;
    const QSet<QString> fresh = current - indexed;
    if (vanished.isEmpty() && fresh.isEmpty())
        return;
    componentIndex.remove(vanished);
    for (const QString& id : fresh) {
        if (TLTranslationComponentItem* item = items.value(id))
            componentIndex.add(*item);
    }
    componentIndex.commit();
}

// The result is null only while no tree has been built and the index names no item; index(),
// rowCount() and columnCount() check for that.
TLTranslationComponentItem* TLTranslationComponentModel::getItem(const QModelIndex& index) const
{
    if (index.isValid()) {
        if (auto* item = static_cast<TLTranslationComponentItem*>(index.internalPointer()))
            return item;
    }
    return rootItem.get();
}

void TLTranslationComponentModel::setLearningDictionary(const QHash<QString, QString>& dictionary)
{
    // Goes to the index member directly rather than through searchIndex(), so handing over a
    // dictionary does not set off the first build.
    componentIndex.setLearningDictionary(dictionary);
}

QModelIndex TLTranslationComponentModel::index(int row, int column, const QModelIndex& parent) const
{
    // What hasIndex checks, straight on the parent item: sorting asks for an index twice per comparison.
    const TLTranslationComponentItem* parentItem = getItem(parent);
    if (!parentItem || row < 0 || column < 0 || column >= parentItem->columnCount())
        return QModelIndex();
    TLTranslationComponentItem* child = parentItem->childItem(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex TLTranslationComponentModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    TLTranslationComponentItem* parentItem = getItem(index)->parentItem();
    // A top-level row has the root as its parent item, and the root has no index of its own, so
    // its children report the invalid index as their parent.
    if (!parentItem || parentItem == rootItem.get())
        return QModelIndex();
    return createIndex(parentItem->row(), 0, parentItem);
}

int TLTranslationComponentModel::rowCount(const QModelIndex& parent) const
{
    const TLTranslationComponentItem* item = getItem(parent);
    return item ? item->childCount() : 0;
}

int TLTranslationComponentModel::columnCount(const QModelIndex& parent) const
{
    const TLTranslationComponentItem* item = getItem(parent);
    return item ? item->columnCount() : 1;
}

QVariant TLTranslationComponentModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !index.internalPointer())
        return QVariant();
    const TLTranslationComponentItem* item = getItem(index);
    const TLQuickAddFilters flags = item->typeTrust();
    const bool isFormat = dynamic_cast<const TLTranslationComponentFormatItem*>(item) != nullptr;
    switch (role) {
    case Qt::DisplayRole:
        // The tag is left out only for official formats in a grouped tree. In a flat list, or for
        // a format that is not official, a writer displayed as "X" reads "X [Writer]". The
        // two-argument arg() fills both places in one pass, so a "%1" inside the display text is
        // not replaced.
        if (isFormat && !(grouping != FlatGrouping && flags.testFlag(Official)))
            return QStringLiteral("%0 [%1]").arg(
                item->display(),
                flags.testFlag(Destination) ? QCoreApplication::translate("TLTranslationComponentModel", "Writer")
                                            : QCoreApplication::translate("TLTranslationComponentModel", "Reader"));
        return item->display();
    case Qt::DecorationRole: return item->decoration();
    case Qt::ToolTipRole: return item->display();
    case Qt::FontRole: return item->font();
    case Qt::BackgroundRole:
        if (item->isGroup()) {
            if (const auto* group = dynamic_cast<const TLTranslationComponentGroupItem*>(item))
                return group->background();
            return QVariant();
        }
        if (!item->enabled()) {
            static const QColor base = QApplication::palette().brush(QPalette::Active, QPalette::Base).color();
            return base;
        }
        return QVariant();
    case Qt::ForegroundRole:
        if (!item->enabled()) {
            static const QColor text = QApplication::palette().brush(QPalette::Disabled, QPalette::WindowText).color();
            return text;
        }
        return QVariant();
    case FilterTextRole: return item->filterText();
    case CompletionTextsRole: return QStringList(item->aliases);
    case FormatNameRole: return isFormat ? item->name() : item->id();
    case ItemIdRole: return item->id();
    case TrustLevelRole:
        // The highest level wins: an item flagged both Official and Community yields 3, and one
        // without a trust flag yields 0.
        return flags.testFlag(Official) ? 3 : flags.testFlag(Verified) ? 2 : flags.testFlag(Community) ? 1 : 0;
    default: return QVariant();
    }
}

QVariant TLTranslationComponentModel::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}

Qt::ItemFlags TLTranslationComponentModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return getItem(index)->flags();
}

#include "moc_tltranslationcomponentmodel.cpp"
