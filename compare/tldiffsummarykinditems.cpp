#include "compare/tldiffsummarykinditems.h"

#include "compare/tldiffpropertiesstyler.h"
#include "compare/tldiffsummarypropertyviews.h"
#include "parameters/tltransformeruicontext.h"
#include "prompter/qzyvqueryview.h"
#include "widgets/qzyvdialog.h"
#include "widgets/qzyvlabel.h"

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

// --- Transformers and junctions ---------------------------------------------------------------------------

TLDiffSummaryAddDeleteTransformerItem::TLDiffSummaryAddDeleteTransformerItem(
    const ui::wksp::diff::AddDeleteChange<TLTransformerNode>& change, bool reader, TLDiffSummaryItem* parent)
    : TLDiffSummaryAddDeleteLeaf(change, reader, parent)
{ }

TLDiffSummaryAddDeleteTransformerItem::~TLDiffSummaryAddDeleteTransformerItem() = default;

QWidget* TLDiffSummaryAddDeleteTransformerItem::propertyView() const
{
    if (!context_)
        context_ = std::make_unique<TLTransformerUIContext>(&component());
    QZYVQueryView* view = nullptr;
    QZYVLabel* version = nullptr;
    QWidget* widget = tldiffsummary::transformerView(context_.get(), component(), view, version, true, std::nullopt);
    view_ = view;
    return widget;
}

void TLDiffSummaryAddDeleteTransformerItem::configureDialog(QZYVDialog& dialog) const
{
    tldiffsummary::setDialogToResize(view_, dialog);
}

TLDiffSummaryIdenticalTransformerItem::TLDiffSummaryIdenticalTransformerItem(
    const ui::wksp::diff::IdenticalPair<TLTransformerNode>& pair, bool reader, TLDiffSummaryItem* parent)
    : TLDiffSummaryIdenticalLeaf(pair, reader, parent)
{ }

TLDiffSummaryIdenticalTransformerItem::~TLDiffSummaryIdenticalTransformerItem() = default;

QWidget* TLDiffSummaryIdenticalTransformerItem::propertyView() const
{
    const TLTransformerNode& node = pair().after.get();
    if (!context_)
        context_ = std::make_unique<TLTransformerUIContext>(&node);
    QZYVQueryView* view = nullptr;
    QZYVLabel* version = nullptr;
    return tldiffsummary::transformerView(context_.get(), node, view, version, true, std::nullopt);
}

TLDiffSummaryModifiedTransformerItem::TLDiffSummaryModifiedTransformerItem(
    const ui::wksp::diff::ModifyChange<TLTransformerNode, ui::wksp::diff::ModifiedTransformerProperties>& change,
    bool reader, TLDiffSummaryItem* parent)
    : TLDiffSummaryModifiedLeaf(change, reader, parent)
{ }

TLDiffSummaryModifiedTransformerItem::~TLDiffSummaryModifiedTransformerItem() = default;

void TLDiffSummaryModifiedTransformerItem::propertyComparisonView(QWidget*& before, QWidget*& after) const
{
    const TLTransformerNode& left = change().before.get();
    const TLTransformerNode& right = change().after.get();
    const ui::wksp::diff::ModifiedTransformerProperties& properties = change().properties;
    if (!beforeContext_)
        beforeContext_ = std::make_unique<TLTransformerUIContext>(&left);
    if (!afterContext_)
        afterContext_ = std::make_unique<TLTransformerUIContext>(&right);
    QZYVQueryView* beforeView = nullptr;
    QZYVQueryView* afterView = nullptr;
    QZYVLabel* beforeVersion = nullptr;
    QZYVLabel* afterVersion = nullptr;
    before = tldiffsummary::transformerView(beforeContext_.get(), left, beforeView, beforeVersion, true,
                                            properties.runTimeOrder);
    after = tldiffsummary::transformerView(afterContext_.get(), right, afterView, afterVersion, false,
                                           properties.runTimeOrder);
    beforeView_ = beforeView;
    afterView_ = afterView;
    if (beforeVersion && afterVersion && properties.version)
        TLDiffPropertiesStyler::styleLabel(*beforeVersion, *afterVersion);
    if (beforeView && afterView && properties.parameters)
        TLDiffPropertiesStyler::styleParameters(*properties.parameters, *beforeView, *afterView);
    if (before && after && properties.enabled)
        TLDiffPropertiesStyler::styleEnabled(*before, *after);
    if (before && after && properties.runTimeOrder)
        TLDiffPropertiesStyler::styleRunTimeOrder(*before, *after);
}

void TLDiffSummaryModifiedTransformerItem::configureDialog(QZYVDialog& dialog) const
{
    if (!beforeView_ || !afterView_)
        return;
    tldiffsummary::setDialogToResize(beforeView_, dialog);
    tldiffsummary::setDialogToResize(afterView_, dialog);
}

QWidget* TLDiffSummaryAddDeleteJunctionItem::propertyView() const
{
    return tldiffsummary::junctionView(component(), true);
}

QWidget* TLDiffSummaryIdenticalJunctionItem::propertyView() const
{
    return tldiffsummary::junctionView(pair().after.get(), true);
}

void TLDiffSummaryModifiedJunctionItem::propertyComparisonView(QWidget*& before, QWidget*& after) const
{
    before = tldiffsummary::junctionView(change().before.get(), true);
    after = tldiffsummary::junctionView(change().after.get(), false);
    // A junction differs only in its enabled state.
    TLDiffPropertiesStyler::styleEnabled(*before, *after);
}

// --- Connections, ports, loops, feature types, datasets -------------------------------------------------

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
