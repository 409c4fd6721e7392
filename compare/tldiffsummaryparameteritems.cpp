/*
 * Builds the summary tree's entries for compared parameters and, on request, the widgets that show
 * one parameter or its two sides. A leaf refers to its change entry and finds the compared
 * documents by climbing its parent chain to a combined root, so its managers and comparison views
 * depend on its place in the tree. The widgets come from the functions in
 * tldiffsummaryparameterviews; for a modified parameter the resulting pair then goes to
 * TLDiffPropertiesStyler. Leaves of user parameters also own the UI contexts that their definition
 * editors are built on.
 */
#include "compare/tldiffsummaryparameteritems.h"

#include "compare/superdocumentdiff.h"
#include "compare/tldiffpropertiesstyler.h"
#include "compare/tldiffsummaryparameterviews.h"
#include "compare/tldiffsummaryrootitems.h"
#include "document/globalparameteruicontext.h"
#include "editors/qzyvdocumentpropertieswidget.h"
#include "params/modelparameter.h"
#include "prompter/qzyvparameterdefinitioneditor.h"
#include "prompter/qzyvqueryview.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

namespace tldiffsummary {

QString parameterDisplayName(const Parameter& parameter)
{
    // For the name DEST and the caption Output folder, replace() gives "[DEST] %1" and arg() then
    // fills in the caption: "[DEST] Output folder".
    return QStringLiteral("[%0] %1").replace(QStringLiteral("%0"), parameter.name()).arg(parameter.captionNoColon());
}

bool parameterMatches(const Parameter& parameter, const QString& text)
{
    // The value is searched as well, so a leaf can match on text that its display name does not
    // show. An empty search text matches every parameter, because contains() finds an empty string
    // in any string.
    return parameter.value().contains(text, Qt::CaseInsensitive)
        || parameter.name().contains(text, Qt::CaseInsensitive)
        || parameter.captionNoColon().contains(text, Qt::CaseInsensitive);
}

TLDiffSummaryItem::ComponentType parameterComponentType(TLDiffSummaryItem::RegularParamType type)
{
    // Document parameters are the fallback: MetaParamType breaks out to the final return. There is
    // no default label, so a compiler that warns about unhandled enumerators points here when a
    // type is added.
    switch (type) {
    case TLDiffSummaryItem::ServerParamType:
        return TLDiffSummaryItem::ServerParameters;
    case TLDiffSummaryItem::UserParamType:
        return TLDiffSummaryItem::UserParameters;
    case TLDiffSummaryItem::MetaParamType:
        break;
    }
    return TLDiffSummaryItem::DocumentParameters;
}

QString parameterName(const Parameter& parameter)
{
    return parameter.name();
}

namespace {

// The search starts at the item itself, so a combined root finds itself, and with nested roots the
// nearest one wins. The result is null for an item that has no such root above it.
const TLDiffSummaryCombinedRootItem* combinedRoot(const TLDiffSummaryItem& item)
{
    for (const TLDiffSummaryItem* at = &item; at; at = at->parentItem())
        if (const auto* root = dynamic_cast<const TLDiffSummaryCombinedRootItem*>(at))
            return root;
    return nullptr;
}

// Accepts null, so the result of beforeDocument() or afterDocument() can be passed straight in; a
// missing document simply gives a missing manager.
GlobalParameterMgr* managerOf(const TLDoc* doc)
{
    return doc ? doc->globalParameterManager() : nullptr;
}

} // namespace

TLDoc* beforeDocument(const TLDiffSummaryItem& item)
{
    const TLDiffSummaryCombinedRootItem* root = combinedRoot(item);
    return root ? ui::wksp::diff::documentBefore(root->documentDiff()) : nullptr;
}

TLDoc* afterDocument(const TLDiffSummaryItem& item)
{
    const TLDiffSummaryCombinedRootItem* root = combinedRoot(item);
    return root ? ui::wksp::diff::documentAfter(root->documentDiff()) : nullptr;
}

} // namespace tldiffsummary

TLDiffSummaryAddDeleteParameterItem::TLDiffSummaryAddDeleteParameterItem(
    const ui::wksp::diff::AddDeleteChange<tldiffsummary::Parameter>& change, RegularParamType type,
    TLDiffSummaryItem* parent)
    : TLDiffSummaryItem(parent), name_(tldiffsummary::parameterDisplayName(change.get())), change_(change), type_(type)
{ }

bool TLDiffSummaryAddDeleteParameterItem::nameMatches(const QString& text) const
{
    return tldiffsummary::parameterMatches(change_.get(), text);
}

// Defined here because destroying the unique_ptr member needs the full type of
// GlobalParameterUIContext, which the header only forward-declares.
TLDiffSummaryAddDeleteParameterItem::~TLDiffSummaryAddDeleteParameterItem() = default;

QString TLDiffSummaryAddDeleteParameterItem::parameterName() const
{
    return change_.get().name();
}

GlobalParameterMgr* TLDiffSummaryAddDeleteParameterItem::globalParameterManager() const
{
    // Every change type other than Added takes the before document. The result is null when the
    // item has no combined root above it.
    return tldiffsummary::managerOf(changeType() == Added ? tldiffsummary::afterDocument(*this)
                                                          : tldiffsummary::beforeDocument(*this));
}

QWidget* TLDiffSummaryAddDeleteParameterItem::propertyView() const
{
    // The same condition as propertyViewSupported() in the header; the two have to change
    // together.
    if (type_ != UserParamType)
        return nullptr;
    const GlobalParameterMgr* manager = globalParameterManager();
    // Made on the first call and then reused. The editor gets a raw pointer to the context, so
    // making a new one on each call would destroy the context given to an earlier editor.
    if (!context_)
        context_ = std::make_unique<GlobalParameterUIContext>(QList<zqw::AttributeDef>(), manager, QString());
    return tldiffsummary::definitionEditor(context_.get(), manager, change_.get());
}

GlobalParameterMgr* TLDiffSummaryModifiedParameterItem::globalParameterManager() const
{
    return tldiffsummary::managerOf(tldiffsummary::beforeDocument(*this));
}

void TLDiffSummaryModifiedParameterItem::propertyComparisonView(QWidget*& before, QWidget*& after) const
{
    const TLDoc* left = tldiffsummary::beforeDocument(*this);
    const TLDoc* right = tldiffsummary::afterDocument(*this);
    // Returning here leaves `before` and `after` as the caller passed them, so the caller has to
    // initialise them.
    if (!left || !right || (type_ != MetaParamType && type_ != ServerParamType))
        return;
    const tldiffsummary::ModifiedParameter& modified = change();
    const QString beforeName = modified.before.get().name();
    const QString afterName = modified.after.get().name();
    QZYVQueryView* beforeView = nullptr;
    QZYVQueryView* afterView = nullptr;
    QZYVDocumentPropertiesWidget* beforePanel = nullptr;
    QZYVDocumentPropertiesWidget* afterPanel = nullptr;
    // Each side is looked up in its own document under its own name. metaView() sets at most one
    // of view and panel; the server branch leaves both panels null.
    if (type_ == MetaParamType) {
        before = tldiffsummary::metaView(*left, beforeName, beforeView, beforePanel);
        after = tldiffsummary::metaView(*right, afterName, afterView, afterPanel);
    } else {
        before = tldiffsummary::serverView(*left, beforeName, beforeView);
        after = tldiffsummary::serverView(*right, afterName, afterView);
    }
    // Styling needs the same kind of widget on both sides. If one side yields no widget, for
    // example because its document has no GUI line for the parameter, the other is still returned,
    // but unstyled.
    if (beforeView && afterView)
        TLDiffPropertiesStyler::styleModifiedParam(modified.before.get(), *beforeView, modified.after.get(), *afterView,
                                                   true, false);
    else if (beforePanel && afterPanel)
        TLDiffPropertiesStyler::styleDocumentProps(beforeName, *beforePanel, *afterPanel);
}

TLDiffSummaryModifiedUserParameterItem::TLDiffSummaryModifiedUserParameterItem(
    const tldiffsummary::ModifiedUserParameter& change, TLDiffSummaryItem* parent)
    : TLDiffSummaryModifiedParameterLeaf(change, UserParamType, parent), change_(change)
{ }

TLDiffSummaryModifiedUserParameterItem::~TLDiffSummaryModifiedUserParameterItem() = default;

GlobalParameterMgr* TLDiffSummaryModifiedUserParameterItem::globalParameterManager() const
{
    return tldiffsummary::managerOf(tldiffsummary::beforeDocument(*this));
}

void TLDiffSummaryModifiedUserParameterItem::propertyComparisonView(QWidget*& before, QWidget*& after) const
{
    const GlobalParameterMgr* beforeManager = tldiffsummary::managerOf(tldiffsummary::beforeDocument(*this));
    const GlobalParameterMgr* afterManager = tldiffsummary::managerOf(tldiffsummary::afterDocument(*this));
    // One context per side, because each is bound to the manager of its own document. Both stay
    // with the leaf for later calls.
    if (!beforeContext_)
        beforeContext_ = std::make_unique<GlobalParameterUIContext>(QList<zqw::AttributeDef>(), beforeManager, QString());
    if (!afterContext_)
        afterContext_ = std::make_unique<GlobalParameterUIContext>(QList<zqw::AttributeDef>(), afterManager, QString());
    QZYVParameterDefinitionEditor* beforeEditor =
        tldiffsummary::definitionEditor(beforeContext_.get(), beforeManager, change_.before.get());
    QZYVParameterDefinitionEditor* afterEditor =
        tldiffsummary::definitionEditor(afterContext_.get(), afterManager, change_.after.get());
    before = beforeEditor;
    after = afterEditor;
    // definitionEditor() returns a new editor on every path, so both pointers can be dereferenced
    // without a check.
    TLDiffPropertiesStyler::styleModifiedParam(change_, *beforeEditor, *afterEditor);
}

TLDiffSummaryModifiedUserParametersItem::TLDiffSummaryModifiedUserParametersItem(
    const QList<tldiffsummary::ModifiedUserParameter>& list, TLDiffSummaryItem* parent)
    : TLDiffSummaryItem(parent)
{
    // `entry` has to be a reference: the leaf stores a reference to what it is given, and a copy
    // made by the loop would be gone after each pass.
    for (const auto& entry : list)
        appendChild(std::make_unique<TLDiffSummaryModifiedUserParameterItem>(entry, this));
}

QString TLDiffSummaryModifiedUserParametersItem::displayName() const
{
    return componentTypeText(UserParameters, MainDoc);
}
