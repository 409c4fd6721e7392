#include "compare/tldiffsummarykinditems.h"

#include "wsmodel/datasetmgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlport.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tltransformernode.h"

TLObjProps::PersistentID tlDiffObjectPersistentId(const TLObject& object, TLDoc*& doc)
{
    doc = object.document();
    return object.persistentID();
}

QString TLDiffTransformerTraits::name(const TLTransformerNode& node)
{
    return node.name();
}

bool TLDiffTransformerTraits::matches(const TLTransformerNode& node, const QString& text)
{
    return node.name().startsWith(text, Qt::CaseInsensitive)
        || node.transformerTypeName().contains(text, Qt::CaseInsensitive);
}

namespace {

QString diffLinkEndName(const TLPort* port)
{
    const TLObject* owner = port ? port->topLevelObject() : nullptr;
    return owner ? owner->name() : QString();
}

} // namespace

QString TLDiffLinkTraits::name(const TLFeatLink& link)
{
    const QString text = diffLinkEndName(link.fromPortObject()) + QStringLiteral(" -> ")
        + diffLinkEndName(link.toPortObject());
    return QCoreApplication::translate("QObject", "Connection Path : %0").replace(QStringLiteral("%0"), text);
}

bool TLDiffLinkTraits::matches(const TLFeatLink& link, const QString& text)
{
    return diffLinkEndName(link.fromPortObject()).contains(text, Qt::CaseInsensitive)
        || diffLinkEndName(link.toPortObject()).contains(text, Qt::CaseInsensitive);
}

QString TLDiffIONodeTraits::name(const TLSubDocIONode& node)
{
    return node.name();
}

bool TLDiffIONodeTraits::matches(const TLSubDocIONode& node, const QString& text)
{
    return node.name().contains(text, Qt::CaseInsensitive);
}

TLDiffSummaryItem::ComponentType TLDiffIONodeTraits::type(const TLSubDocIONode& node, bool)
{
    return node.isSourceNode() ? TLDiffSummaryItem::Inputs : TLDiffSummaryItem::Outputs;
}

QString TLDiffSummaryModifiedIONodeItem::displayName() const
{
    return change().after.get().name();
}

QString TLDiffLoopNodeTraits::name(const TLLoopNode& loop)
{
    return loop.name();
}

bool TLDiffLoopNodeTraits::matches(const TLLoopNode& loop, const QString& text)
{
    return loop.name().contains(text, Qt::CaseInsensitive);
}

QString TLDiffRecordTraits::name(const TLRecordNode& node)
{
    return node.name();
}

bool TLDiffRecordTraits::matches(const TLRecordNode& node, const QString& text)
{
    return node.name().contains(text, Qt::CaseInsensitive);
}

namespace {

QString diffDatasetName(const DatasetMgr& dataset)
{
    return dataset.getFormatName() + QStringLiteral(" [") + dataset.keyword() + QLatin1Char(']');
}

} // namespace

TLDiffSummaryAddDeleteDatasetItem::TLDiffSummaryAddDeleteDatasetItem(
    const ui::wksp::diff::AddDeleteChange<DatasetMgr>& change, bool reader, TLDiffSummaryItem* parent)
    : TLDiffSummaryItem(parent), name_(diffDatasetName(change.get())), change_(change), reader_(reader)
{ }

bool TLDiffSummaryAddDeleteDatasetItem::nameMatches(const QString& text) const
{
    return name_.contains(text, Qt::CaseInsensitive);
}

DatasetMgr* TLDiffSummaryAddDeleteDatasetItem::datasetManager() const
{
    return const_cast<DatasetMgr*>(&change_.get());
}

QString TLDiffSummaryAddDeleteDatasetItem::uniqueIdentifier() const
{
    return change_.get().keyword();
}

QString TLDiffSummaryAddDeleteDatasetItem::keyword() const
{
    return change_.get().keyword();
}

TLDiffSummaryModifiedDatasetItem::TLDiffSummaryModifiedDatasetItem(
    const ui::wksp::diff::ModifyChange<DatasetMgr, ui::wksp::diff::ModifiedDatasetProperties>& change, bool reader,
    TLDiffSummaryItem* parent)
    : TLDiffSummaryItem(parent), name_(diffDatasetName(change.before.get())), change_(change), reader_(reader)
{ }

bool TLDiffSummaryModifiedDatasetItem::nameMatches(const QString& text) const
{
    return name_.contains(text, Qt::CaseInsensitive);
}

DatasetMgr* TLDiffSummaryModifiedDatasetItem::datasetManager() const
{
    return const_cast<DatasetMgr*>(&change_.before.get());
}

QString TLDiffSummaryModifiedDatasetItem::uniqueIdentifier() const
{
    return change_.before.get().keyword();
}

QString TLDiffSummaryModifiedDatasetItem::keyword() const
{
    return change_.after.get().keyword();
}
