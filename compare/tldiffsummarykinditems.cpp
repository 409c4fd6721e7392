/*
 * Implements the summary leaves for each kind of compared component: what they are called, which
 * filter text they match and which widgets show their properties. Added, deleted and identical
 * components give one view, while modified ones give a before and an after view that are then
 * highlighted where the recorded properties say the sides differ. The builders in tldiffsummary
 * create the widgets and TLDiffPropertiesStyler marks them, so building has to come before
 * styling. Several items keep contexts, resources or editors from building a view; where
 * configureDialog is overridden, it works on the editors stored by the last view built.
 */
#include "compare/tldiffsummarykinditems.h"

#include "catalogue/formatutil.h"
#include "compare/tldiffpropertiesstyler.h"
#include "compare/tldiffsummarypropertyviews.h"
#include "compare/tldiffsummaryrootitems.h"
#include "parameters/tltransformeruicontext.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/featuretypeproperties.h"
#include "prompter/qzyvqueryview.h"
#include "widgets/qzyvdialog.h"
#include "widgets/qzyvlabel.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlport.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tltransformernode.h"

#include <QLabel>

// Delivers the two halves that TLDiffSummaryItem::cachedPersistentId stores: the identifier as the
// result and the object's document through doc, whose earlier value is overwritten.
TLObjProps::PersistentID tlDiffObjectPersistentId(const TLObject& object, TLDoc*& doc)
{
    doc = object.document();
    return object.persistentID();
}

QString TLDiffTransformerTraits::name(const TLTransformerNode& node)
{
    return node.name();
}

// The name has to start with the text, while the type name may contain it anywhere. With the text
// "sort", a node named "Sorter_2" matches by name; one named "Resort" matches only if its type
// name contains "sort".
bool TLDiffTransformerTraits::matches(const TLTransformerNode& node, const QString& text)
{
    return node.name().startsWith(text, Qt::CaseInsensitive)
        || node.transformerTypeName().contains(text, Qt::CaseInsensitive);
}

namespace {

// A link end is known by the top-level object that owns its port, not by the port itself. A
// missing port or owner yields an empty name, so callers need no null check.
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

// Defaulted here, where TLTransformerUIContext is a complete type, as the std::unique_ptr member
// needs in order to delete it.
TLDiffSummaryAddDeleteTransformerItem::~TLDiffSummaryAddDeleteTransformerItem() = default;

QWidget* TLDiffSummaryAddDeleteTransformerItem::propertyView() const
{
    // Created on the first request and reused by later ones. The item stays the owner; the view
    // builder receives only a raw pointer.
    if (!context_)
        context_ = std::make_unique<TLTransformerUIContext>(&component());
    QZYVQueryView* view = nullptr;
    QZYVLabel* version = nullptr;
    QWidget* widget = tldiffsummary::transformerView(context_.get(), component(), view, version, true, std::nullopt);
    // Kept for configureDialog, which therefore has to be called after propertyView to act on the
    // current editor.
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
    // Both sides of an identical pair are equal for the comparison, so the after side alone is
    // shown. The editor pointer is dropped, as this item stores none for later use.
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

// Builds both views first, then highlights them pairwise. The flag after the version label is true
// for the before side and false for the after side, and the run-time order difference goes to both
// builders so that each can take it into account.
void TLDiffSummaryModifiedTransformerItem::propertyComparisonView(QWidget*& before, QWidget*& after) const
{
    const TLTransformerNode& left = change().before.get();
    const TLTransformerNode& right = change().after.get();
    const ui::wksp::diff::ModifiedTransformerProperties& properties = change().properties;
    // Each side needs a context of its own, because the two nodes are different objects. Both
    // survive repeated calls, while the widgets are built anew each time.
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
    // Each highlight needs two things: its difference recorded in the properties, and the widgets
    // of both sides. If only the version changed, the labels are styled and the parameters,
    // enabled state and order are left alone.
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
    // Does nothing until propertyComparisonView has produced an editor for both sides; a
    // comparison with only one editor leaves the dialog as it is.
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

// The styler takes references, so this relies on junctionView returning a widget for both sides.
// No property is tested first, unlike for transformers.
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
    // Objects named "Creator" and "Tester" give "Connection Path : Creator -> Tester"; an end
    // without an owner leaves its side of the arrow blank. The replacement does not scan the text
    // it has just inserted, so an object name that contains "%0" itself stays intact.
    const QString text = diffLinkEndName(link.fromPortObject()) + QStringLiteral(" -> ")
        + diffLinkEndName(link.toPortObject());
    return QCoreApplication::translate("QObject", "Connection Path : %0").replace(QStringLiteral("%0"), text);
}

// Tests each end by itself rather than the displayed text. "test" finds a link that ends at
// "Tester", but "Creator -> Tester" does not find it, because the arrow belongs to neither name.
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

// The node's own direction decides between the two kinds; the reader flag is not used.
TLDiffSummaryItem::ComponentType TLDiffIONodeTraits::type(const TLSubDocIONode& node, bool)
{
    return node.isSourceNode() ? TLDiffSummaryItem::Inputs : TLDiffSummaryItem::Outputs;
}

// A port that was renamed is listed under its new name, the one on the after side.
QString TLDiffSummaryModifiedIONodeItem::displayName() const
{
    return change().after.get().name();
}

QWidget* TLDiffSummaryAddDeleteIONodeItem::propertyView() const
{
    return tldiffsummary::ioNodeView(component());
}

QWidget* TLDiffSummaryIdenticalIONodeItem::propertyView() const
{
    return tldiffsummary::ioNodeView(pair().after.get());
}

void TLDiffSummaryModifiedIONodeItem::propertyComparisonView(QWidget*& before, QWidget*& after) const
{
    before = tldiffsummary::ioNodeView(change().before.get());
    after = tldiffsummary::ioNodeView(change().after.get());
    // The cast yields null both for a widget of another class and for a null widget, so the one
    // test below covers every case in which there is nothing to highlight.
    auto* beforeView = qobject_cast<QZYVQueryView*>(before);
    auto* afterView = qobject_cast<QZYVQueryView*>(after);
    // Loop ports show their details without highlights.
    if (beforeView && afterView)
        TLDiffPropertiesStyler::styleIoNode(change(), *beforeView, *afterView);
}

// --- Connections ------------------------------------------------------------------------------------------

namespace {

// The canvas that draws a link, as the summary's document pair knows it: three levels up, the
// combined root. Null when the leaf is not placed so or no canvas draws the link.
TLCanvas* diffCanvasForLink(const TLDiffSummaryItem& leaf, const TLFeatLink& link)
{
    // The climb goes from the leaf to its kind container, then to the change root, then to the
    // combined root. Each step tolerates a missing parent, and the cast rejects a top node of
    // another type, so a leaf placed one level higher or lower gets null instead of a wrong
    // canvas.
    const TLDiffSummaryItem* container = leaf.parentItem();
    const TLDiffSummaryItem* changeRoot = container ? container->parentItem() : nullptr;
    const auto* root =
        changeRoot ? dynamic_cast<const TLDiffSummaryCombinedRootItem*>(changeRoot->parentItem()) : nullptr;
    return root ? root->canvasForLink(const_cast<TLFeatLink*>(&link)) : nullptr;
}

} // namespace

// The canvas is looked up through the parent chain at the time of the call, so the leaf must
// already hang at its final place in the tree for a canvas to be found.
QWidget* TLDiffSummaryAddDeleteLinkItem::propertyView() const
{
    return tldiffsummary::linkView(diffCanvasForLink(*this, component()), component(), true, std::nullopt);
}

QWidget* TLDiffSummaryIdenticalLinkItem::propertyView() const
{
    const TLFeatLink& link = pair().after.get();
    return tldiffsummary::linkView(diffCanvasForLink(*this, link), link, true, std::nullopt);
}

void TLDiffSummaryModifiedLinkItem::propertyComparisonView(QWidget*& before, QWidget*& after) const
{
    const auto& properties = change().properties;
    const TLFeatLink& left = change().before.get();
    const TLFeatLink& right = change().after.get();
    // The canvas is looked up separately for each side, since the before and after links are
    // different objects and may be drawn on different canvases.
    before = tldiffsummary::linkView(diffCanvasForLink(*this, left), left, true, properties.runTimeOrder);
    after = tldiffsummary::linkView(diffCanvasForLink(*this, right), right, false, properties.runTimeOrder);
    if (properties.enabled)
        TLDiffPropertiesStyler::styleEnabled(*before, *after);
    if (properties.runTimeOrder)
        TLDiffPropertiesStyler::styleRunTimeOrder(*before, *after);
}

// --- Loops ------------------------------------------------------------------------------------------------

QWidget* TLDiffSummaryAddDeleteLoopNodeItem::propertyView() const
{
    QZYVQueryView* editor = nullptr;
    // The last argument marks the before side, as in the comparison of modified loops. A deleted
    // loop exists only there, so it passes true; an added one passes false.
    QWidget* view = tldiffsummary::loopView(component(), editor, changeType() == Deleted);
    editor_ = editor;
    return view;
}

QWidget* TLDiffSummaryIdenticalLoopNodeItem::propertyView() const
{
    QZYVQueryView* editor = nullptr;
    QWidget* view = tldiffsummary::loopView(pair().after.get(), editor, false);
    editor_ = editor;
    return view;
}

void TLDiffSummaryModifiedLoopNodeItem::propertyComparisonView(QWidget*& before, QWidget*& after) const
{
    const auto& properties = change().properties;
    QZYVQueryView* beforeEditor = nullptr;
    QZYVQueryView* afterEditor = nullptr;
    before = tldiffsummary::loopView(change().before.get(), beforeEditor, true);
    after = tldiffsummary::loopView(change().after.get(), afterEditor, false);
    beforeEditor_ = beforeEditor;
    afterEditor_ = afterEditor;
    // The enabled state is marked on the outer widgets and needs no editor, so it comes before the
    // early return that guards the form settings.
    if (properties.enabled)
        TLDiffPropertiesStyler::styleEnabled(*before, *after);
    if (!beforeEditor || !afterEditor)
        return;
    // A loop without the setting in its form skips its styling.
    auto styleSetting = [&](const QString& name) {
        // The lookup goes by name in each form separately, and both must have the parameter, since
        // the styler marks the two as a pair. A setting present on one side only is left unmarked.
        const ui::param::model::Parameter* left = beforeEditor->form()->parameterByName(name, false);
        const ui::param::model::Parameter* right = afterEditor->form()->parameterByName(name, false);
        if (left && right)
            TLDiffPropertiesStyler::styleModifiedParam(*left, *beforeEditor, *right, *afterEditor, true, false);
    };
    if (properties.iterationLimit)
        styleSetting(QStringLiteral("LOOP_LIMIT"));
    if (properties.iterationNumAttr)
        styleSetting(QStringLiteral("ITERATION_NUM_ATTR"));
}

// Uses the editors stored by the last propertyComparisonView call and does nothing when either one
// is missing.
void TLDiffSummaryModifiedLoopNodeItem::configureDialog(QZYVDialog& dialog) const
{
    if (!beforeEditor_ || !afterEditor_)
        return;
    tldiffsummary::setDialogToResize(beforeEditor_, dialog);
    tldiffsummary::setDialogToResize(afterEditor_, dialog);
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

// The text may occur in the long name of the format or in the node's name. A node "roads" whose
// format's long name contains "Shape" is found by both "road" and "shape". The title that added
// and deleted items display is not searched here.
bool TLDiffRecordTraits::matches(const TLRecordNode& node, const QString& text)
{
    return ui::param::model::FormatUtil::instance().longName(node.format()).contains(text, Qt::CaseInsensitive)
        || node.name().contains(text, Qt::CaseInsensitive);
}

// --- Feature types ----------------------------------------------------------------------------------------

namespace {

QString diffRecordAddDeleteName(const TLRecordNode& node)
{
    // Only a main document can describe a keyword. For a node in another kind of document, or in
    // none, the cast gives null and the title stands alone.
    const auto* doc = dynamic_cast<const TLMainDoc*>(node.document());
    if (!doc)
        return node.title();
    // A description "Source" and a title "roads" give "Source: roads". Passing both values in one
    // arg call fills the markers in a single pass, so a "%2" inside the description is not taken
    // for a marker.
    return QCoreApplication::translate("QObject", "%1: %2")
        .arg(doc->keywordDescription(node.keyword(), true, -1), node.title());
}

} // namespace

// The name is worked out once, during construction, so a later change of the title or the keyword
// description does not alter the item's text.
TLDiffSummaryAddDeleteRecordItem::TLDiffSummaryAddDeleteRecordItem(
    const ui::wksp::diff::AddDeleteChange<TLRecordNode>& change, bool reader, TLDiffSummaryItem* parent)
    : TLDiffSummaryAddDeleteLeaf(change, reader, parent), name_(diffRecordAddDeleteName(change.get()))
{ }

TLDiffSummaryAddDeleteRecordItem::~TLDiffSummaryAddDeleteRecordItem() = default;

QWidget* TLDiffSummaryAddDeleteRecordItem::propertyView() const
{
    // The resources belong to this one component and are kept by the item, so repeated requests
    // for a view share them. The view itself is new each time.
    if (!resources_)
        resources_ = std::make_unique<tldiffsummary::FeatureTypeResources>(component());
    FeatureTypeProperties* properties = nullptr;
    return tldiffsummary::featureTypeView(component(), *resources_, properties, true);
}

TLDiffSummaryIdenticalRecordItem::TLDiffSummaryIdenticalRecordItem(
    const ui::wksp::diff::IdenticalPair<TLRecordNode>& pair, bool reader, TLDiffSummaryItem* parent)
    : TLDiffSummaryIdenticalLeaf(pair, reader, parent)
{ }

TLDiffSummaryIdenticalRecordItem::~TLDiffSummaryIdenticalRecordItem() = default;

QWidget* TLDiffSummaryIdenticalRecordItem::propertyView() const
{
    const TLRecordNode& node = pair().after.get();
    if (!resources_)
        resources_ = std::make_unique<tldiffsummary::FeatureTypeResources>(node);
    FeatureTypeProperties* properties = nullptr;
    return tldiffsummary::featureTypeView(node, *resources_, properties, true);
}

TLDiffSummaryModifiedRecordItem::TLDiffSummaryModifiedRecordItem(
    const ui::wksp::diff::ModifyChange<TLRecordNode, ui::wksp::diff::ModifiedRecordProperties>& change, bool reader,
    TLDiffSummaryItem* parent)
    : TLDiffSummaryModifiedLeaf(change, reader, parent)
{ }

TLDiffSummaryModifiedRecordItem::~TLDiffSummaryModifiedRecordItem() = default;

// The sides get separate resources because each set is made for one record node. Both are created
// on the first comparison and kept for later ones.
void TLDiffSummaryModifiedRecordItem::propertyComparisonView(QWidget*& before, QWidget*& after) const
{
    const TLRecordNode& left = change().before.get();
    const TLRecordNode& right = change().after.get();
    if (!beforeResources_)
        beforeResources_ = std::make_unique<tldiffsummary::FeatureTypeResources>(left);
    if (!afterResources_)
        afterResources_ = std::make_unique<tldiffsummary::FeatureTypeResources>(right);
    FeatureTypeProperties* beforeProperties = nullptr;
    FeatureTypeProperties* afterProperties = nullptr;
    before = tldiffsummary::featureTypeView(left, *beforeResources_, beforeProperties, true);
    after = tldiffsummary::featureTypeView(right, *afterResources_, afterProperties, false);
    // The enabled highlight depends on its own flag. The feature type styling runs whenever both
    // property panels exist and receives the complete set of differences, so the choice of what to
    // mark is made inside the styler.
    if (change().properties.enabled)
        TLDiffPropertiesStyler::styleEnabled(*before, *after);
    if (beforeProperties && afterProperties)
        TLDiffPropertiesStyler::styleFeatureType(change().properties, *beforeProperties, *afterProperties);
}

namespace {

QString diffDatasetName(const DatasetMgr& dataset)
{
    return tldiffsummary::datasetDescription(dataset);
}

// The document's format for the keyword takes precedence; the dataset's own format name serves
// only when it has no main document. The caller passes in the name it already displays, so a hit
// in the visible text counts as well as one in the format's long name.
bool diffDatasetMatches(const DatasetMgr& dataset, const QString& name, const QString& text)
{
    const TLMainDoc* doc = dataset.mainDocument();
    const QString format = doc ? doc->keywordFormat(dataset.keyword()) : dataset.getFormatName();
    return ui::param::model::FormatUtil::instance().longName(format).contains(text, Qt::CaseInsensitive) || name.contains(text, Qt::CaseInsensitive);
}

} // namespace

// This item derives directly from TLDiffSummaryItem, not from the leaf template the other kinds
// use, so it has to hold the name, change and reader flag itself. The description is computed once
// and then serves both display and filtering.
TLDiffSummaryAddDeleteDatasetItem::TLDiffSummaryAddDeleteDatasetItem(
    const ui::wksp::diff::AddDeleteChange<DatasetMgr>& change, bool reader, TLDiffSummaryItem* parent)
    : TLDiffSummaryItem(parent), name_(diffDatasetName(change.get())), change_(change), reader_(reader)
{ }

bool TLDiffSummaryAddDeleteDatasetItem::nameMatches(const QString& text) const
{
    return diffDatasetMatches(change_.get(), name_, text);
}

QWidget* TLDiffSummaryAddDeleteDatasetItem::propertyView() const
{
    QZYVQueryView* view = nullptr;
    QLabel* label = nullptr;
    return tldiffsummary::datasetView(change_.get(), view, label, true, std::nullopt);
}

// The interface returns a mutable pointer while the change gives const access, hence the cast.
// Ownership is not passed on, so callers must not delete the dataset.
DatasetMgr* TLDiffSummaryAddDeleteDatasetItem::datasetManager() const
{
    return const_cast<DatasetMgr*>(&change_.get());
}

QString TLDiffSummaryAddDeleteDatasetItem::uniqueIdentifier() const
{
    return change_.get().diffComparisonKey();
}

QString TLDiffSummaryAddDeleteDatasetItem::keyword() const
{
    return change_.get().keyword();
}

// The before side supplies the name here, and also the filter format, the manager and the
// identifier below. Only keyword() reads the after side, so the two must not be assumed to
// describe the same side when a keyword differs.
TLDiffSummaryModifiedDatasetItem::TLDiffSummaryModifiedDatasetItem(
    const ui::wksp::diff::ModifyChange<DatasetMgr, ui::wksp::diff::ModifiedDatasetProperties>& change, bool reader,
    TLDiffSummaryItem* parent)
    : TLDiffSummaryItem(parent), name_(diffDatasetName(change.before.get())), change_(change), reader_(reader)
{ }

bool TLDiffSummaryModifiedDatasetItem::nameMatches(const QString& text) const
{
    return diffDatasetMatches(change_.before.get(), name_, text);
}

void TLDiffSummaryModifiedDatasetItem::propertyComparisonView(QWidget*& before, QWidget*& after) const
{
    const auto& properties = change_.properties;
    QZYVQueryView* beforeView = nullptr;
    QZYVQueryView* afterView = nullptr;
    QLabel* beforeLabel = nullptr;
    QLabel* afterLabel = nullptr;
    before = tldiffsummary::datasetView(change_.before.get(), beforeView, beforeLabel, true, properties.runTimeOrder);
    after = tldiffsummary::datasetView(change_.after.get(), afterView, afterLabel, false, properties.runTimeOrder);
    // The name and parameter highlights need the label or editor of both sides. The enabled and
    // run-time order highlights work on the outer widgets and depend only on their recorded
    // difference.
    if (beforeLabel && afterLabel && properties.name)
        TLDiffPropertiesStyler::styleLabel(*beforeLabel, *afterLabel);
    if (beforeView && afterView && properties.parameters)
        TLDiffPropertiesStyler::styleParameters(*properties.parameters, *beforeView, *afterView);
    if (properties.enabled)
        TLDiffPropertiesStyler::styleEnabled(*before, *after);
    if (properties.runTimeOrder)
        TLDiffPropertiesStyler::styleRunTimeOrder(*before, *after);
}

DatasetMgr* TLDiffSummaryModifiedDatasetItem::datasetManager() const
{
    return const_cast<DatasetMgr*>(&change_.before.get());
}

// The key comes from the before dataset, the same one datasetManager() returns, so identifier and
// manager agree with each other.
QString TLDiffSummaryModifiedDatasetItem::uniqueIdentifier() const
{
    return change_.before.get().diffComparisonKey();
}

QString TLDiffSummaryModifiedDatasetItem::keyword() const
{
    return change_.after.get().keyword();
}
