/*
 * Colours the navigator tree of a compared super document by change. When a tree becomes active,
 * its document receives its comparison states once and its model gets callbacks for background,
 * foreground and font. Those callbacks look items up in a map, kept per document title, that is
 * built on first use by walking the tree and noting for each item its own change and whether
 * anything below it changed. The map is dropped when a canvas applies its highlights, so the next
 * paint works it out again.
 */
#include "compare/tldiffnavigatorview.h"

#include "canvas/tlcanvas.h"
#include "compare/tldiffcanvas.h"
#include "compare/tldifftypesetter.h"
#include "navigator/tlsuperdocview.h"
#include "navigator/tlworkspacedocumentitem.h"
#include "navigator/tlworkspacedocumentmodel.h"
#include "navigator/tlworkspacedocumentrootitem.h"
#include "navigator/tlworkspacedocumentview.h"
#include "resources/qzyvthemesettings.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlobjprops.h"

#include <QApplication>
#include <QPalette>

namespace diff = ui::wksp::diff;

namespace {

// DiffNone and any value other than these three do not count as an own change: they neither mark
// the parents nor keep a folder from showing a change below it.
bool navigatorOwnChange(int type)
{
    return type == TLObjProps::DiffAdded || type == TLObjProps::DiffDeleted || type == TLObjProps::DiffModified;
}

} // namespace

TLDiffNavigatorView::TLDiffNavigatorView(TLSuperDocView* view, const diff::SuperDocumentDiff& comparison,
                                         bool readOnly, QWidget* parent)
    : TLNavigatorView(view, readOnly, parent), comparison_(comparison)
{
    connect(this, &TLNavigatorView::activeViewChanged, this, &TLDiffNavigatorView::onActiveViewChanged);
    // The tree of the tab current at construction was made before this connection.
    if (TLCanvas* canvas = view ? view->currentCanvas() : nullptr)
        if (TLWorkspaceDocumentView* tree = this->view(canvas))
            onActiveViewChanged(tree);
}

// Each model's destroyed signal runs a lambda that touches configuredModels_; cutting the
// connections keeps it from running on a set that no longer exists.
TLDiffNavigatorView::~TLDiffNavigatorView()
{
    // The trees and their models go with the base class, after this class's members.
    for (TLWorkspaceDocumentModel* model : std::as_const(configuredModels_))
        disconnect(model, nullptr, this, nullptr);
}

bool TLDiffNavigatorView::isConfigured(const TLWorkspaceDocumentModel* model) const
{
    return configuredModels_.contains(const_cast<TLWorkspaceDocumentModel*>(model));
}

// Null unless the comparison is a workspace that has a main document. The pointer leads into
// comparison_, so it is valid only as long as that is.
const diff::MainDocument* TLDiffNavigatorView::mainDocumentComparison() const
{
    const auto* workspace = std::get_if<diff::Workspace>(&comparison_);
    return workspace && workspace->mainDocument() ? &*workspace->mainDocument() : nullptr;
}

void TLDiffNavigatorView::onActiveViewChanged(TLWorkspaceDocumentView* view)
{
    TLWorkspaceDocumentModel* model = view ? view->documentModel() : nullptr;
    // A model is configured once. One turned away below, for want of a comparison or as an added
    // or deleted sub-document, is not remembered and is looked up again when its tree next becomes
    // active.
    if (!model || configuredModels_.contains(model))
        return;
    TLDoc& doc = model->doc();
    const std::optional<diff::DocumentDiff> documentComparison = diff::findDocument(comparison_, doc);
    if (!documentComparison || diff::isAddDeleteSubDocument(*documentComparison))
        return;
    // A main document gets its datasets whatever its entry holds, but server parameters only when
    // the entry is a MainDocument: configureZYVServerParams takes that alternative with std::get,
    // which throws on another one.
    if (auto* main = dynamic_cast<TLMainDoc*>(&doc)) {
        configureDatasets(*main);
        if (std::holds_alternative<std::reference_wrapper<const diff::MainDocument>>(*documentComparison))
            configureZYVServerParams(*main, *documentComparison);
    }
    configureUserParams(doc, *documentComparison);
    configureMetaParams(doc, *documentComparison);

    model->setBackgroundCallback([this, model](const TLWorkspaceDocumentItem& item) {
        return itemBackground(item, model->doc());
    });
    model->setForegroundCallback([this, model](const TLWorkspaceDocumentItem& item) {
        return itemForeground(item, model->doc());
    });
    model->setFontCallback([this, model](const TLWorkspaceDocumentItem& item) { return itemFont(item, model->doc()); });
    configuredModels_.insert(model);
    // Forgets a destroyed model, so that a new one given the same address is configured too.
    connect(model, &QObject::destroyed, this, [this, model] { configuredModels_.remove(model); });

    // The objects' comparison states are written when the canvas is first shown: what was worked out
    // before then is worked out again.
    if (auto* canvas = qobject_cast<TLDiffCanvas*>(&view->canvas()); canvas && !canvas->isStyled()) {
        const QString title = doc.title();
        // Removing the entry is enough: the repaint runs the callbacks, and the first look-up
        // rebuilds the map from the states now written.
        connect(canvas, &TLDiffCanvas::highlightsApplied, view, [this, title, view] {
            if (diffTypeCache_)
                diffTypeCache_->remove(title);
            view->viewport()->update();
        });
    }
}

void TLDiffNavigatorView::configureDatasets(TLMainDoc& doc)
{
    const diff::MainDocument* main = mainDocumentComparison();
    // Nothing is written to the before document. itemDiffType asks the comparison itself about
    // datasets, so items of that document can still get a state.
    if (!main || &main->beforeDocument() == &doc)
        return;
    for (const diff::Datasets* datasets : {&main->readerDatasets(), &main->writerDatasets()})
        TLDiffTypeSetter::setDatasets(doc, datasets->added(), datasets->modified(), datasets->identical());
}

void TLDiffNavigatorView::configureZYVServerParams(TLMainDoc& doc, const diff::DocumentDiff& documentComparison)
{
    const auto& main = std::get<std::reference_wrapper<const diff::MainDocument>>(documentComparison).get();
    TLDiffTypeSetter::setZYVServerParams(doc, main.serverGlobalParameters());
}

void TLDiffNavigatorView::configureUserParams(TLDoc& doc, const diff::DocumentDiff& documentComparison)
{
    TLDiffTypeSetter::setUserParams(doc, diff::userParams(documentComparison));
}

void TLDiffNavigatorView::configureMetaParams(TLDoc& doc, const diff::DocumentDiff& documentComparison)
{
    TLDiffTypeSetter::setMetaParams(doc, diff::metaParams(documentComparison));
}

// The first identity that fits decides: object ID, then dataset keyword, then parameter name. In a
// main document a non-empty keyword ends the search even if no dataset matches; in other documents
// it falls through to the parameter name.
int TLDiffNavigatorView::itemDiffType(const TLWorkspaceDocumentItem& item, const TLDoc& doc) const
{
    if (const unsigned long long id = item.objectID(); id && doc.objectWithID(id))
        return doc.objectDiffType(id);
    const QString keyword = item.keyword();
    if (!keyword.isEmpty()) {
        if (const auto* main = dynamic_cast<const TLMainDoc*>(&doc)) {
            const diff::MainDocument* comparison = mainDocumentComparison();
            const DatasetMgr* dataset = main->datasetMgr(keyword);
            if (comparison && dataset) {
                switch (diff::datasetChangeType(dataset->diffComparisonKey(), std::cref(*comparison))) {
                case diff::Type::Deleted:
                    return TLObjProps::DiffDeleted;
                case diff::Type::Modified:
                    return TLObjProps::DiffModified;
                case diff::Type::Added:
                    return TLObjProps::DiffAdded;
                default:
                    return TLObjProps::DiffNone;
                }
            }
            return TLObjProps::DiffNone;
        }
    }
    const QString name = item.paramName();
    if (!name.isEmpty()) {
        const GlobalParameterMgr* manager = doc.globalParameterManager();
        // A global parameter's state wins when it is not 0; with 0, or without a manager, the
        // document's own parameter state is used.
        const int global = manager ? manager->parameterDiffType(name) : 0;
        return global ? global : doc.parameterDiffType(name);
    }
    return TLObjProps::DiffNone;
}

void TLDiffNavigatorView::buildDocTitleToDiffTypeCache(const TLWorkspaceDocumentRootItem& root, const TLDoc& doc)
{
    if (!diffTypeCache_)
        diffTypeCache_.emplace();
    // A map already present is not refreshed here. The key must stay the same text that the
    // highlightsApplied handler removes.
    if (diffTypeCache_->contains(doc.title()))
        return;
    PropagatedMap map;
    bool changed = false;
    markPropagatedChanges(root, doc, map, changed);
    diffTypeCache_->insert(doc.title(), std::move(map));
}

void TLDiffNavigatorView::markPropagatedChanges(const TLWorkspaceDocumentItem& item, const TLDoc& doc,
                                                PropagatedMap& map, bool& changed) const
{
    const int children = item.childCount();
    if (children == 0) {
        buildPropagatedChangeMap(item, doc, map, changed, false);
        return;
    }
    // The entry is written once, after the last child: written after each child, as the last one
    // leaves it, it costs a folder of ten thousand transformers as many look-ups of its own.
    bool below = false;
    // below starts false for each folder and gathers only what lies under it. Example: folder A
    // holds a modified transformer and folder B an unchanged one; A gets propagated true, B false
    // and their parent true. Handing changed down instead would mark B because of its sibling A.
    for (int i = 0; i < children; ++i) {
        if (const TLWorkspaceDocumentItem* child = item.childItem(i))
            markPropagatedChanges(*child, doc, map, below);
    }
    buildPropagatedChangeMap(item, doc, map, changed, below);
}

void TLDiffNavigatorView::buildPropagatedChangeMap(const TLWorkspaceDocumentItem& item, const TLDoc& doc,
                                                   PropagatedMap& map, bool& changed, bool propagated) const
{
    PropagatedDiffType entry;
    entry.diffType = itemDiffType(item, doc);
    entry.propagated = propagated;
    map.insert(item.uniqueIdentifier(), entry);
    // changed is raised but not cleared, so an unchanged sibling visited later cannot hide an
    // earlier change.
    if (propagated || navigatorOwnChange(entry.diffType))
        changed = true;
}

TLDiffNavigatorView::PropagatedDiffType TLDiffNavigatorView::queryPropagatedDiffType(const TLWorkspaceDocumentItem& item,
                                                                                     const TLDoc& doc)
{
    // An item without a root may be the root itself, so it is tried as one. An item missing from
    // the map gets a default entry.
    const TLWorkspaceDocumentRootItem* root = item.rootItem();
    if (!root)
        root = dynamic_cast<const TLWorkspaceDocumentRootItem*>(&item);
    if (root)
        buildDocTitleToDiffTypeCache(*root, doc);
    if (!diffTypeCache_)
        return {};
    const auto map = diffTypeCache_->constFind(doc.title());
    if (map == diffTypeCache_->constEnd())
        return {};
    return map->value(item.uniqueIdentifier());
}

int TLDiffNavigatorView::queryDiffType(const TLWorkspaceDocumentItem& item, const TLDoc& doc)
{
    const PropagatedDiffType entry = queryPropagatedDiffType(item, doc);
    // A folder with DiffNone and a change below it shows as modified; an added folder with a
    // changed child stays added, since its own change wins.
    if (entry.propagated && !navigatorOwnChange(entry.diffType))
        return TLObjProps::DiffModified;
    return entry.diffType;
}

QBrush TLDiffNavigatorView::itemBackground(const TLWorkspaceDocumentItem& item, const TLDoc& doc)
{
    QZYVThemeSettings* theme = QZYVThemeSettings::instance();
    if (!theme)
        return QBrush();
    switch (queryDiffType(item, doc)) {
    case TLObjProps::DiffAdded:
        return QBrush(theme->diffAddedHighlightColour().toQColor());
    case TLObjProps::DiffDeleted:
        return QBrush(theme->diffDeletedHighlightColour().toQColor());
    case TLObjProps::DiffModified:
        return QBrush(theme->diffModifiedHighlightColour().toQColor());
    default:
        return QBrush();
    }
}

QBrush TLDiffNavigatorView::itemForeground(const TLWorkspaceDocumentItem& item, const TLDoc& doc)
{
    const PropagatedDiffType entry = queryPropagatedDiffType(item, doc);
    // The same items that get a highlight take the card text colour; the others, and highlighted
    // ones when there is no theme, take the palette's text colour.
    if (navigatorOwnChange(entry.diffType) || entry.propagated) {
        if (QZYVThemeSettings* theme = QZYVThemeSettings::instance())
            return QBrush(theme->diffCardTextColour().toQColor());
    }
    const QPalette palette = QApplication::palette();
    return palette.brush(palette.currentColorGroup(), QPalette::Text);
}

QFont TLDiffNavigatorView::itemFont(const TLWorkspaceDocumentItem& item, const TLDoc& doc)
{
    QFont font = item.font();
    const PropagatedDiffType entry = queryPropagatedDiffType(item, doc);
    // The underline marks an item whose changes lie only below it; the background alone cannot
    // tell it from an item that was itself modified.
    if (entry.propagated && !navigatorOwnChange(entry.diffType))
        font.setUnderline(true);
    return font;
}

#include "moc_tldiffnavigatorview.cpp"
