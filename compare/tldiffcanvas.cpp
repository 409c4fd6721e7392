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

TLDiffCanvas::TLDiffCanvas(const diff::SuperDocumentDiff& comparison, TLDoc* doc, QWidget* parent)
    : TLCanvas(doc, parent), comparison_(comparison)
{ }

TLDiffCanvas::~TLDiffCanvas() = default;

TLObjProps::PersistentID TLDiffCanvas::getPersistentID(const TLObject& object) const
{
    return object.persistentID();
}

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
    if (doc->objectWithID(id) && kind >= TLObjProps::DiffAddition && kind <= TLObjProps::DiffModification)
        doc->setObjectDiffType(id, int(kind) - 6);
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

template <class Diff>
void TLDiffCanvas::styleChanges(const Diff& d)
{
    styleNodes(d.deletedNodes(), TLObjProps::DiffDeletion);
    styleLinks(d.links().deleted(), TLObjProps::DiffDeletion);
    styleNodes(d.addedNodes(), TLObjProps::DiffAddition);
    styleLinks(d.links().added(), TLObjProps::DiffAddition);
    styleNodes(d.modifiedNodes(false), TLObjProps::DiffModification);
    styleLinks(d.links().modified());
}

void TLDiffCanvas::styleCanvas(const diff::MainDocument& d)
{
    styleChanges(d);
}

void TLDiffCanvas::styleCanvas(const diff::SubDocument& d)
{
    styleChanges(d);
}

void TLDiffCanvas::style()
{
    TLDoc* doc = document();
    if (!doc)
        return;
    const bool isSub = dynamic_cast<TLSubDoc*>(doc) != nullptr;
    if (const auto* workspace = std::get_if<diff::Workspace>(&comparison_)) {
        if (!isSub) {
            if (workspace->mainDocument())
                styleCanvas(*workspace->mainDocument());
        } else if (auto modified = diff::findModifiedSubDoc(comparison_, doc->title())) {
            styleCanvas(modified->get().properties);
        }
        return;
    }
    const auto& custom = std::get<diff::CustomTransformer>(comparison_);
    if (!isSub)
        return;
    if (custom.primaryDocument() && custom.primaryDocument()->docTitle() == doc->title())
        styleCanvas(*custom.primaryDocument());
    else if (auto modified = diff::findModifiedSubDoc(comparison_, doc->title()))
        styleCanvas(modified->get().properties);
}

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

void TLDiffCanvas::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
}

void TLDiffCanvas::showEvent(QShowEvent* event)
{
    TLCanvas::showEvent(event);
    if (styled_)
        return;
    style();
    styled_ = true;
}

#include "moc_tldiffcanvas.cpp"
