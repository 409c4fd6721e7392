/*
 * Forwards each overridden query straight to the summary item given at construction and stores no
 * answer itself, so a card reflects a change in that item at the next call. Only the place in the
 * tree is the card's own, because the parent goes to the base class. No method tests the pointer
 * for null, so the source item must exist and outlive the card item.
 */
#include "compare/tldiffsummaryproxyitem.h"

// The source is kept as a plain pointer that is not deleted here, while `parent` belongs to the
// card tree, not to the source item's tree.
TLDiffSummaryProxyItem::TLDiffSummaryProxyItem(TLDiffSummaryItem* sourceItem, TLDiffSummaryItem* parent)
    : TLDiffSummaryItem(parent), sourceItem_(sourceItem)
{ }

Qt::ItemFlags TLDiffSummaryProxyItem::flags() const
{
    return sourceItem_->flags();
}

QVariant TLDiffSummaryProxyItem::data(int column, int role) const
{
    return sourceItem_->data(column, role);
}

QString TLDiffSummaryProxyItem::displayName() const
{
    return sourceItem_->displayName();
}

bool TLDiffSummaryProxyItem::nameMatches(const QString& name) const
{
    return sourceItem_->nameMatches(name);
}

TLDiffSummaryItem::ChangeType TLDiffSummaryProxyItem::changeType() const
{
    return sourceItem_->changeType();
}

TLDiffSummaryItem::ComponentType TLDiffSummaryProxyItem::componentType() const
{
    return sourceItem_->componentType();
}

QWidget* TLDiffSummaryProxyItem::propertyView() const
{
    return sourceItem_->propertyView();
}

void TLDiffSummaryProxyItem::propertyComparisonView(QWidget*& before, QWidget*& after) const
{
    sourceItem_->propertyComparisonView(before, after);
}

bool TLDiffSummaryProxyItem::propertyViewSupported() const
{
    return sourceItem_->propertyViewSupported();
}

bool TLDiffSummaryProxyItem::hasEditableProperties() const
{
    return sourceItem_->hasEditableProperties();
}

void TLDiffSummaryProxyItem::configureDialog(QZYVDialog& dialog) const
{
    sourceItem_->configureDialog(dialog);
}

TLObject* TLDiffSummaryProxyItem::componentObject() const
{
    return sourceItem_->componentObject();
}

DatasetMgr* TLDiffSummaryProxyItem::datasetManager() const
{
    return sourceItem_->datasetManager();
}

QString TLDiffSummaryProxyItem::parameterName() const
{
    return sourceItem_->parameterName();
}

GlobalParameterMgr* TLDiffSummaryProxyItem::globalParameterManager() const
{
    return sourceItem_->globalParameterManager();
}

QString TLDiffSummaryProxyItem::uniqueIdentifier() const
{
    return sourceItem_->uniqueIdentifier();
}

bool TLDiffSummaryProxyItem::hasRunTimeOrderDiff() const
{
    return sourceItem_->hasRunTimeOrderDiff();
}

// Asks for the source's cached identifier, and passes `doc` on so that document and identifier
// come from the same call.
TLObjProps::PersistentID TLDiffSummaryProxyItem::persistentObjectId(TLDoc*& doc) const
{
    return sourceItem_->cachedPersistentId(doc);
}
