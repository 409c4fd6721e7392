/*
 * Highlights on a canvas those changes of a comparison that concern the document it shows. One
 * visitor picks the part of the comparison that matches the document, another walks its nodes and
 * links, and styleObject marks the graphics item and the document and remembers the id. Styling
 * waits for the first show event. reuseFor switches to another comparison, clears the marks that
 * no longer apply, and lets the next show event style again.
 */
#include "compare/tldiffcanvas.h"

#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlcomponentgraphicsitem.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tlnodecomponentgraphicsitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlsubdoc.h"

#include <QKeyEvent>
#include <QPainter>

namespace diff = ui::wksp::diff;

// Keeps the address of the comparison, not a copy, so it must stay alive until the canvas is
// destroyed or reuseFor replaces it.
TLDiffCanvas::TLDiffCanvas(const diff::SuperDocumentDiff& comparison, TLDoc* doc, QWidget* parent)
    : TLCanvas(doc, parent), comparison_(&comparison)
{ }

TLDiffCanvas::~TLDiffCanvas() = default;

TLObjProps::PersistentID TLDiffCanvas::getPersistentID(const TLObject& object) const
{
    return object.persistentID();
}

// A changed object always has a property view; an unchanged one has it only on a read-only canvas.
bool TLDiffCanvas::hasPropertyView(TLObjectID objectId) const
{
    TLDoc* doc = document();
    if (!doc || !doc->objectWithID(objectId))
        return false;
    if (doc->objectDiffType(objectId) != TLObjProps::DiffNone)
        return true;
    return isReadOnly();
}

void TLDiffCanvas::showPropertyView(TLObjectID objectId)
{
    TLDoc* doc = document();
    TLObject* object = doc ? doc->objectWithID(objectId) : nullptr;
    if (!object)
        return;
    emit showPropertyView(getPersistentID(*object), doc);
}

// The object need not belong to the shown document: its persistent id is translated into this
// document's own id, and item and diff type are looked up by that. For a node the highlight goes
// on its top-level item, for a link on the link itself.
void TLDiffCanvas::styleObject(const TLObject& object, TLObjProps::HighlightType kind)
{
    TLDoc* doc = document();
    if (!doc)
        return;
    const TLObjectID id = doc->toObjectID(getPersistentID(object));
    if (TLGraphicsItem* item = sceneController() ? sceneController()->graphicsItemForID(id) : nullptr) {
        if (auto* node = dynamic_cast<TLNodeComponentGraphicsItem*>(item)) {
            if (TLTopLevelGraphicsItem* top = node->topLevelCanvasItem())
                top->setDiffHighlight(kind);
        } else if (auto* link = dynamic_cast<TLLinkComponentGraphicsItem*>(item)) {
            link->setDiffHighlight(kind);
        }
    }
    // Only the three plain change kinds are recorded in the document, each as kind minus 6. Any
    // other kind alters the look and leaves the recorded type alone, which updateFilteredObjects
    // relies on to read it later.
    if (doc->objectWithID(id) && kind >= TLObjProps::DiffAddition && kind <= TLObjProps::DiffModification)
        doc->setObjectDiffType(id, int(kind) - 6);
    // Remembered for reuseFor, which clears the ids a new comparison no longer has.
    if (id)
        styledIds_.insert(id);
}

void TLDiffCanvas::unstyleObject(TLObjectID id)
{
    if (TLGraphicsItem* item = sceneController() ? sceneController()->graphicsItemForID(id) : nullptr) {
        if (auto* node = dynamic_cast<TLNodeComponentGraphicsItem*>(item)) {
            if (TLTopLevelGraphicsItem* top = node->topLevelCanvasItem())
                top->clearDiffHighlight();
        } else if (auto* link = dynamic_cast<TLLinkComponentGraphicsItem*>(item)) {
            link->clearDiffHighlight();
        }
    }
    if (TLDoc* doc = document())
        doc->setObjectDiffType(id, TLObjProps::DiffNone);
    styledIds_.remove(id);
}

void TLDiffCanvas::styleNodes(const QList<TLNetworkNode*>& nodes, TLObjProps::HighlightType kind)
{
    for (const TLNetworkNode* node : nodes)
        if (node)
            styleObject(*node, kind);
}

void TLDiffCanvas::styleLinks(const diff::Added<TLFeatLink>& links, TLObjProps::HighlightType kind)
{
    for (const auto& change : links)
        styleObject(change.get(), kind);
}

void TLDiffCanvas::styleLinks(const diff::Modified<TLFeatLink, diff::ModifiedLinkProperties>& links)
{
    for (const auto& change : links)
        styleObject(change.after.get(), TLObjProps::DiffModification);
}

// Deletions come first, then additions, then modifications. The order counts when several nodes
// share one top-level item: the highlight set last is the one for the modification. Modified nodes
// and links are visited by their after object.
template <class Diff, class Visit>
void TLDiffCanvas::visitChanges(const Diff& d, const Visit& visit)
{
    const auto nodes = [&visit](const QList<TLNetworkNode*>& list, TLObjProps::HighlightType kind) {
        for (const TLNetworkNode* node : list)
            if (node)
                visit(*node, kind);
    };
    const auto links = [&visit](const diff::Added<TLFeatLink>& list, TLObjProps::HighlightType kind) {
        for (const auto& change : list)
            visit(change.get(), kind);
    };
    nodes(d.deletedNodes(), TLObjProps::DiffDeletion);
    links(d.links().deleted(), TLObjProps::DiffDeletion);
    nodes(d.addedNodes(), TLObjProps::DiffAddition);
    links(d.links().added(), TLObjProps::DiffAddition);
    nodes(d.modifiedNodes(false), TLObjProps::DiffModification);
    for (const auto& change : d.links().modified())
        visit(change.after.get(), TLObjProps::DiffModification);
}

// A main document is matched only with a workspace's main comparison. A sub-document is sought by
// title: in a workspace among the modified ones, in a custom-transformer comparison first as the
// primary document and then among the modified ones. Added, deleted and identical sub-documents
// match nothing, so their contents get no highlights.
template <class Visit>
void TLDiffCanvas::visitDocumentChanges(const diff::SuperDocumentDiff& comparison, const Visit& visit) const
{
    TLDoc* doc = document();
    if (!doc)
        return;
    const bool isSub = dynamic_cast<TLSubDoc*>(doc) != nullptr;
    if (const auto* workspace = std::get_if<diff::Workspace>(&comparison)) {
        if (!isSub) {
            if (workspace->mainDocument())
                visitChanges(*workspace->mainDocument(), visit);
        } else if (auto modified = diff::findModifiedSubDoc(comparison, doc->title())) {
            visitChanges(modified->get().properties, visit);
        }
        return;
    }
    const auto& custom = std::get<diff::CustomTransformer>(comparison);
    if (!isSub)
        return;
    if (custom.primaryDocument() && custom.primaryDocument()->docTitle() == doc->title())
        visitChanges(*custom.primaryDocument(), visit);
    else if (auto modified = diff::findModifiedSubDoc(comparison, doc->title()))
        visitChanges(modified->get().properties, visit);
}

void TLDiffCanvas::styleCanvas(const diff::MainDocument& d)
{
    visitChanges(d, [this](const TLObject& object, TLObjProps::HighlightType kind) { styleObject(object, kind); });
}

void TLDiffCanvas::styleCanvas(const diff::SubDocument& d)
{
    visitChanges(d, [this](const TLObject& object, TLObjProps::HighlightType kind) { styleObject(object, kind); });
}

void TLDiffCanvas::style()
{
    visitDocumentChanges(*comparison_,
                         [this](const TLObject& object, TLObjProps::HighlightType kind) { styleObject(object, kind); });
}

// Without a document it returns false and keeps the old comparison. Otherwise it collects the ids
// the new comparison touches and unstyles the rest: with 3, 5 and 8 styled and 5 and 9 in the new
// one, 3 and 8 are cleared, while 5 and 9 are styled at the next show.
bool TLDiffCanvas::reuseFor(const diff::SuperDocumentDiff& comparison)
{
    TLDoc* doc = document();
    if (!doc)
        return false;
    QSet<TLObjectID> next;
    visitDocumentChanges(comparison, [this, doc, &next](const TLObject& object, TLObjProps::HighlightType) {
        if (const TLObjectID id = doc->toObjectID(getPersistentID(object)))
            next.insert(id);
    });
    // A set of its own, because unstyleObject removes ids from styledIds_ while the loop runs.
    const QSet<TLObjectID> gone = styledIds_ - next;
    for (TLObjectID id : gone)
        unstyleObject(id);
    comparison_ = &comparison;
    styled_ = false;
    return true;
}

// Works from the diff type recorded in the document, not from the comparison; ids without an
// object or without a change are skipped. The offset 6 undoes the subtraction in styleObject, so
// an unfiltered object gets its plain highlight back and its recorded type stays the same.
void TLDiffCanvas::updateFilteredObjects(const TLObjectIDList& filtered, const TLObjectIDList& unfiltered)
{
    TLDoc* doc = document();
    if (!doc)
        return;
    const auto restyle = [this, doc](const TLObjectIDList& ids, int offset) {
        for (TLObjectID id : ids) {
            TLObject* object = doc->objectWithID(id);
            const int state = object ? doc->objectDiffType(id) : 0;
            if (state >= TLObjProps::DiffAdded && state <= TLObjProps::DiffModified)
                styleObject(*object, TLObjProps::HighlightType(state + offset));
        }
    };
    restyle(filtered, 9);
    restyle(unfiltered, 6);
}

void TLDiffCanvas::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        event->accept();
        return;
    }
    TLCanvas::keyPressEvent(event);
}

// Calls QWidget's handler directly, so any painting TLCanvas does in its own is left out here.
void TLDiffCanvas::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
}

// Styles once per comparison: styled_ stops later shows from repeating it until reuseFor resets
// it. The signal follows the styling, so its receivers find the highlights in place.
void TLDiffCanvas::showEvent(QShowEvent* event)
{
    TLCanvas::showEvent(event);
    if (styled_)
        return;
    style();
    styled_ = true;
    emit highlightsApplied();
}

#include "moc_tldiffcanvas.cpp"
