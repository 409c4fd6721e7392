/*
 * Maps a selection on the canvas to the object that builds its editor view, and holds the defaults
 * and id helpers that those objects share. The factory sorts a selection in stages: empty, links
 * only, several objects, then one object by its type. Ports, attributes and similar parts are
 * first traced to the node that owns them, so that selecting a part leads to its node. Each id is
 * looked up in the canvas's document at the moment of use, and an id that finds nothing is treated
 * as no object.
 */
#include "editors/tlnodedetailsitem.h"

#include "canvas/tlcanvas.h"
#include "editors/tlbookmarkdetailsitem.h"
#include "editors/tlcommentdetailsitem.h"
#include "editors/tlfeaturelinkdetailsitem.h"
#include "editors/tlfeaturetypedetailsitem.h"
#include "editors/tllinkdetailsitem.h"
#include "editors/tlloopdetailsitem.h"
#include "editors/tlmultinodedetailsitem.h"
#include "editors/tlnoselectiondetailsitem.h"
#include "editors/tlsubdocinputnodedetailsitem.h"
#include "editors/tlsubdocloopnodedetailsitem.h"
#include "editors/tlsubdocoutputnodedetailsitem.h"
#include "editors/tltransformerdetailsitem.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "widgets/qzyvhelpaction.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tltransformernode.h"

#include <QAction>
#include <QObject>
#include <QSet>
#include <QToolButton>

namespace {

// Gathers the null cases in one place: the invalid id, a missing canvas, a canvas without a
// document and an id the document does not know can all yield null, so callers test only the
// result.
TLObject* detailsItemResolve(unsigned long long id, TLCanvas* canvas)
{
    if (id == TLObject::INVALID_ID || !canvas || !canvas->document())
        return nullptr;
    return canvas->document()->objectWithID(id);
}

// The object must not be null; callers test the resolved pointer first.
bool detailsItemIsLink(const TLObject* object)
{
    return object->objectType() == TLObjProps::FeatureLink || object->objectType() == TLObjProps::AttributeLink;
}

} // namespace

const QList<TLRunType> kRunTypes = getRunTypes();

QList<TLRunType> getRunTypes()
{
    return {RunTo, RunThis, RunFrom};
}

TLNodeDetailsItem::TLNodeDetailsItem(const QList<unsigned long long>& ids, QObject* parent)
    : QObject(parent),
      ids_(ids)
{
}

TLNodeDetailsItem::~TLNodeDetailsItem() = default;

QList<unsigned long long> TLNodeDetailsItem::visibleObjectIds() const
{
    return ids_;
}

QList<QAction*> TLNodeDetailsItem::actions(bool)
{
    return {};
}

// The base item declines every new selection; an item that can show changing ids overrides this
// and returns true.
bool TLNodeDetailsItem::adjustItems(const QList<unsigned long long>&)
{
    return false;
}

bool TLNodeDetailsItem::showsIds(const QList<unsigned long long>& ids) const
{
    // Compared as sets, so order and repeats do not matter: {3, 7, 7} matches an item made for {7,
    // 3}.
    return QSet<unsigned long long>(ids.cbegin(), ids.cend()) == QSet<unsigned long long>(ids_.cbegin(), ids_.cend());
}

void TLNodeDetailsItem::takeDistinctIds(const QList<unsigned long long>& ids)
{
    // The list is emptied before the argument is read, so the argument must not be the item's own
    // ids_, which ids() returns by reference. For example, {7, 3, 7} becomes {7, 3}.
    ids_.clear();
    for (unsigned long long id : ids)
        if (!ids_.contains(id))
            ids_.append(id);
}

unsigned long long TLNodeDetailsItem::getNodeDetailIdForId(unsigned long long id, TLCanvas* canvas)
{
    // Climbs from part to owner until it meets an object with an item of its own. With an
    // attribute 12 whose parent is port 11 of transformer 10, the id goes 12, 11, 10, and 10 is
    // returned.
    for (;;) {
        if (id == TLObject::INVALID_ID)
            return TLObject::INVALID_ID;
        TLObject* object = detailsItemResolve(id, canvas);
        if (!object)
            return TLObject::INVALID_ID;
        switch (object->objectType()) {
        case TLObjProps::Bookmark:
        case TLObjProps::Loop:
        case TLObjProps::Annotation:
        case TLObjProps::SubDocumentIONode:
        case TLObjProps::RecordNode:
        case TLObjProps::Transformer:
        case TLObjProps::FeatureLink:
        case TLObjProps::AttributeLink:
            return object->id();
        case TLObjProps::SummaryAnnotation:
            // A summary stands for the object it is anchored to, so the anchor's id is returned as
            // stored, without being looked up here.
            if (auto* annotation = dynamic_cast<TLAnnotationNode*>(object))
                return annotation->anchorID();
            return TLObject::INVALID_ID;
        default:
            if (object->isOfType(TLObjProps::Ports | TLObjProps::Attribute | TLObjProps::Geometry
                                 | TLObjProps::BreakpointObject | TLObjProps::FeatureTypes)) {
                // A part answers for its owner; a part without one has no item.
                if (!object->parentObject())
                    return TLObject::INVALID_ID;
                id = object->parentObject()->id();
                // The owner goes through the same checks as the first id, since it may itself be a
                // part.
                continue;
            }
            return TLObject::INVALID_ID;
        }
    }
}

// The order of the tests matters: links are dealt with before the size test, so several links get
// the link item and not the general one for many nodes. The item for one node receives the parent
// widget; the other kinds are made without one. The caller must expect null and owns what it gets.
TLNodeDetailsItem* TLNodeDetailsItem::getDetailItemForIds(QList<unsigned long long>& ids, TLCanvas* canvas,
                                                          QWidget* parent)
{
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    if (ids.isEmpty())
        return doc ? new TLNoSelectionDetailsItem(doc, nullptr) : nullptr;

    // An id that resolves to nothing does not count against the links; one resolved object of
    // another type is enough to end the search.
    bool onlyLinks = true;
    for (unsigned long long id : std::as_const(ids)) {
        if (TLObject* object = detailsItemResolve(id, canvas); object && !detailsItemIsLink(object)) {
            onlyLinks = false;
            break;
        }
    }
    // One feature link falls through to the switch below and gets its own item, while one
    // attribute link, or two feature links, get the shared link item.
    if (onlyLinks && !singleFeatureTypeLink(ids, canvas))
        return new TLLinkDetailsItem(ids, canvas, nullptr);

    if (ids.size() >= 2) {
        // Each object stands for the one whose item shows it (a port for its node), each once.
        QList<unsigned long long> detailIds;
        for (unsigned long long id : std::as_const(ids)) {
            const unsigned long long detail = getNodeDetailIdForId(id, canvas);
            if (!detailIds.contains(detail))
                detailIds.append(detail);
        }
        // The choice rests on the number of ids given, not on the number left: ports 11 and 12 of
        // node 10 still give this item, with the single id 10.
        return new TLMultiNodeDetailsItem(detailIds, canvas, nullptr);
    }

    const unsigned long long id = ids.first();
    if (getNodeDetailIdForId(id, canvas) == TLObject::INVALID_ID)
        return doc ? new TLNoSelectionDetailsItem(doc, nullptr) : nullptr;
    TLObject* object = detailsItemResolve(id, canvas);
    if (!object)
        return nullptr;
    // The type tag picks the case and the cast confirms the class; when the two disagree the
    // result is null and no item is built on a wrong pointer.
    switch (object->objectType()) {
    case TLObjProps::Transformer:
        if (auto* node = dynamic_cast<TLTransformerNode*>(object))
            return new TLTransformerDetailsItem(node, parent);
        return nullptr;
    case TLObjProps::RecordNode:
        if (auto* record = dynamic_cast<TLRecordNode*>(object))
            return new TLFeatureTypeDetailsItem(record, parent);
        return nullptr;
    case TLObjProps::FeatureLink:
        if (auto* link = dynamic_cast<TLFeatLink*>(object))
            return new TLFeatureLinkDetailsItem(link, canvas, parent);
        return nullptr;
    case TLObjProps::Bookmark:
        if (auto* bookmark = dynamic_cast<TLBookmarkNode*>(object))
            return new TLBookmarkDetailsItem(bookmark, parent);
        return nullptr;
    case TLObjProps::Loop:
        if (auto* loop = dynamic_cast<TLLoopNode*>(object))
            return new TLLoopDetailsItem(loop, parent);
        return nullptr;
    case TLObjProps::Annotation:
        if (auto* annotation = dynamic_cast<TLCommentNode*>(object))
            return new TLCommentDetailsItem(annotation, canvas, parent);
        return nullptr;
    case TLObjProps::SummaryAnnotation: {
        auto* annotation = dynamic_cast<TLAnnotationNode*>(object);
        // The factory takes its ids by non-const reference, so the anchor needs a named list. The
        // call then picks the item by the anchored object's own type.
        QList<unsigned long long> anchor{annotation ? annotation->anchorID() : TLObject::INVALID_ID};
        return getDetailItemForIds(anchor, canvas, parent);
    }
    case TLObjProps::SubDocumentIONode: {
        auto* port = dynamic_cast<TLSubDocIONode*>(object);
        if (!port)
            return nullptr;
        switch (port->ioType()) {
        case TLSubDocIONode::Input:
            return new TLSubDocInputNodeDetailsItem(port, parent);
        case TLSubDocIONode::Output:
            return new TLSubDocOutputNodeDetailsItem(port, parent);
        case TLSubDocIONode::LoopIO:
            return new TLSubDocLoopNodeDetailsItem(port, parent);
        }
        return nullptr;
    }
    default:
        return nullptr;
    }
}

QToolButton* createHelpToolButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("helpButton"));
    button->setPopupMode(QToolButton::InstantPopup);
    button->setIcon(QZYVResourceManager::getResourceIcon(QLatin1String(qzyvres::Icon::kZyvHelp)));
    button->setToolTip(QObject::tr("Launch Help"));
    return button;
}

QAction* createHelpAction(const QString& text, const QString& helpContext, bool withIcon, QObject* parent)
{
    auto* action = new QZYVHelpAction(0, parent);
    action->setText(text);
    action->setHelpContext(helpContext);
    if (withIcon)
        action->setIcon(QZYVResourceManager::getResourceIcon(QLatin1String(qzyvres::Icon::kZyvHelp)));
    action->setToolTip(QObject::tr("Launch Help"));
    return action;
}

bool allLinks(const QList<unsigned long long>& ids, TLCanvas* canvas)
{
    // An empty list passes as all links, so a caller to whom that matters must test for it first,
    // as the factory does.
    for (unsigned long long id : ids)
        if (TLObject* object = detailsItemResolve(id, canvas); object && !detailsItemIsLink(object))
            return false;
    return true;
}

bool singleFeatureTypeLink(const QList<unsigned long long>& ids, TLCanvas* canvas)
{
    // Attribute links do not qualify, and neither does an id that no longer resolves.
    if (ids.size() != 1)
        return false;
    TLObject* object = detailsItemResolve(ids.first(), canvas);
    return object && object->objectType() == TLObjProps::FeatureLink;
}

#include "moc_tlnodedetailsitem.cpp"
