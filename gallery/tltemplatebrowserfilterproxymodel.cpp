/*
 * Filters and orders the example tree. setFilter() cuts the text into lower-case words and has the
 * rows tested again by filterAcceptsRow(), while lessThan() supplies the order on both levels when
 * the owner sorts. Both need a TLTemplateBrowserTreeModel as source: with any other model an
 * active filter accepts no row.
 */
#include "gallery/tltemplatebrowserfilterproxymodel.h"

#include "gallery/tltemplatebrowsertreemodel.h"
#include "gallery/tltemplategroupitem.h"
#include "gallery/tltemplateinfoitem.h"
#include "uicore/naturalsort.h"
#include "uicore/textutil.h"

TLTemplateBrowserFilterProxyModel::TLTemplateBrowserFilterProxyModel(QObject* parent) : QSortFilterProxyModel(parent)
{ }

TLTemplateBrowserFilterProxyModel::~TLTemplateBrowserFilterProxyModel() = default;

void TLTemplateBrowserFilterProxyModel::setFilter(const QString& text)
{
    QList<QString> words;
    // Empty pieces are dropped, so repeated spaces add no words.
    for (const QString& word : ui::core::sdfStringToList(text.toLower(), ' '))
        if (!word.isEmpty())
            words.append(word);
    words_ = words;
    invalidateFilter();
}

QAbstractItemModel* TLTemplateBrowserFilterProxyModel::model() const
{
    return const_cast<TLTemplateBrowserFilterProxyModel*>(this);
}

void TLTemplateBrowserFilterProxyModel::setCompletionText(const QString& text)
{
    setFilter(text);
}

bool TLTemplateBrowserFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (words_.isEmpty())
        return true;
    const auto* tree = qobject_cast<const TLTemplateBrowserTreeModel*>(sourceModel());
    if (!tree)
        return false;
    // A group is no leaf and is refused here. It shows only through recursive filtering, which the
    // browser turns on, when one of its examples is accepted.
    const TLTemplateInfoItem* example = tree->getItemLeaf(tree->index(sourceRow, 0, sourceParent));
    return example && example->itemContainsText(words_);
}

bool TLTemplateBrowserFilterProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* tree = qobject_cast<const TLTemplateBrowserTreeModel*>(sourceModel());
    if (!tree)
        return false;
    const TLTemplateInfoItem* leftExample = tree->getItemLeaf(left);
    const TLTemplateInfoItem* rightExample = tree->getItemLeaf(right);
    if (leftExample && rightExample)
        return ui::core::naturalStringCompare(leftExample->display(), rightExample->display());
    const TLTemplateGroupItem* leftGroup = tree->getItemGroup(left);
    const TLTemplateGroupItem* rightGroup = tree->getItemGroup(right);
    // Reversed on purpose: in ascending order a group of trust level 3 comes before one of level
    // 1.
    if (leftGroup && rightGroup)
        return leftGroup->trustLevel() > rightGroup->trustLevel();
    return false;
}
