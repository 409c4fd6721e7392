/*
 * Holds the objects of one document (nodes, links, ports and other components) and keeps the
 * indexes over them in step. The add functions and insertObject end in attachTopLevel, and
 * deleteObject ends in detachTopLevel. That pair alone adds and removes single top-level objects,
 * updates the look-ups by kind, container, area and z value, and tells the notifier. Undo and redo
 * call the same pair, so an object takes one path in and one path out. Queries by kind read the id
 * sets kept there and answer in id order. The workspace, when there is one, supplies the journal
 * and the delegate that hears of changes.
 */
#include "tldoc.h"
#include "tleditor.h"


#include "globalparametermgr.h"
#include "params/paramholder.h"
#include "params/parametersettings.h"
#include "headermgr.h"
#include "tlannotationnode.h"
#include "tlattport.h"
#include "tlattributelink.h"
#include "tlbookmarknode.h"
#include "tlcommentnode.h"
#include "tldocappnotifier.h"
#include "tlfeatlink.h"
#include "tlfeatport.h"
#include "tlfeaturetype.h"
#include "tlloopnode.h"
#include "tlmaindoc.h"
#include "tlmodelerror.h"
#include "tlnodeareaindex.h"
#include "tlnetworknode.h"
#include "tlrecordnode.h"
#include "tlsubdoc.h"
#include "tlsubdocionode.h"
#include "tlsuperdoc.h"
#include "tlsuperdocdelegate.h"
#include "tltransformernode.h"
#include "topologicalsorter.h"
#include "transformernodemgr.h"

#include "catalogue/transformercfg.h"

#include "toolkit/parsabletext.h"
#include "uicore/naturalsort.h"
#include "uicore/textutil.h"

#include <algorithm>
#include <typeinfo>
#include <utility>
#include <vector>

// The uses of parent_ below test it first, so a document can exist without a workspace. Such a
// document is not journaled and its changes reach no delegate.
TLDoc::TLDoc(TLSuperDoc* parent, const QString& title)
    : parent_(parent),
      title_(title),
      globalParameters_(std::make_unique<GlobalParameterMgr>(this)),
      transformerNames_(std::make_unique<TransformerNodeMgr>(this)),
      header_(std::make_unique<HeaderMgr>(this)),
      notifier_(std::make_unique<TLDocAppNotifier>(this))
{ }

TLDoc::~TLDoc()
{
    // Objects go before the notifier so that nothing reports into a dead notifier.
    notifier_.reset();
    topLevel_.clear();
}

// Goes by the dynamic type of the object. While TLDoc's own constructor or destructor runs, the
// derived part does not exist, so this and isSubDoc() both answer false then.
bool TLDoc::isMainDoc() const
{
    return dynamic_cast<const TLMainDoc*>(this) != nullptr;
}

bool TLDoc::isSubDoc() const
{
    return dynamic_cast<const TLSubDoc*>(this) != nullptr;
}

void TLDoc::setTitle(const QString& title)
{
    if (title == title_)
        return;
    const QString old = title_;
    title_ = title;
    // Undo and redo go through setTitle again rather than assigning title_, so the delegate hears
    // of the restored title too.
    if (isJournaling()) {
        recordChange([this, old] { setTitle(old); }, [this, title] { setTitle(title); });
    }
    if (parent_ && parent_->delegate())
        parent_->delegate()->notifyOfUpdateDocTitle(this);
}

// Unlike the title, visibility is not journaled: undo leaves it as it is. Setting the present
// value again notifies nobody.
void TLDoc::setVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    if (parent_ && parent_->delegate())
        parent_->delegate()->notifyOfChangeVisibility(this);
}

// --- objects -------------------------------------------------------------------------------

void TLDoc::throwMissing(TLObjectID id) const
{
    // Always throws. The two messages tell a wrong kind (the id is known, but the object is of
    // another class) from an id the document does not have.
    if (contains(id))
        throw TLModelError(QStringLiteral("Object %1 of \"%2\" is not of the kind asked for.").arg(id).arg(title_));
    throw TLModelError(QStringLiteral("Object %1 does not exist in \"%2\".").arg(id).arg(title_));
}

TLNode* TLDoc::nodeWithID(TLObjectID id) const
{
    return dynamic_cast<TLNode*>(objectWithID(id));
}

TLLink* TLDoc::linkWithID(TLObjectID id) const
{
    return dynamic_cast<TLLink*>(objectWithID(id));
}

// The second argument is ignored. An id of another kind of object gives null, as in nodeWithID()
// and linkWithID().
TLFeatPort* TLDoc::featPortFromID(TLObjectID id, bool) const
{
    return dynamic_cast<TLFeatPort*>(objectWithID(id));
}

// Turns a mixed selection into the output ports whose stores belong to it, in the order first met
// and without duplicates. A node stands for all its outputs, a feature type for its port and a
// link for the port it leaves. Ids of other kinds, and unknown ids, add nothing.
QList<TLObjectID> TLDoc::associatedCachePortIds(const QList<TLObjectID>& ids, int filter) const
{
    Q_UNUSED(filter)
    QList<TLObjectID> result;
    const auto addPort = [&result](const TLFeatPort* port) {
        if (!port)
            return;
        if (port->isOutput()) {
            if (!result.contains(port->id()))
                result.append(port->id());
            return;
        }
        // A port that is not an output has no store of its own here, so it stands for the output
        // ports connected to it: an input fed by two outputs adds both. A loopback port at the
        // start of a link is handled the same way when it is not an output.
        for (const TLFeatPort* source : port->connectedPorts())
            if (source->isOutput() && !result.contains(source->id()))
                result.append(source->id());
    };
    for (TLObjectID id : ids) {
        TLObject* object = objectWithID(id);
        if (auto* node = dynamic_cast<TLNetworkNode*>(object)) {
            for (const TLFeatPort* port : node->outputs())
                addPort(port);
        } else if (auto* port = dynamic_cast<TLFeatPort*>(object)) {
            addPort(port);
        } else if (auto* featureType = dynamic_cast<TLFeatureType*>(object)) {
            addPort(featureType->port());
        } else if (auto* link = dynamic_cast<TLFeatLink*>(object)) {
            addPort(link->fromPort());
        }
    }
    return result;
}

// Finds an object in two steps: by its own entry in the persistent index, then as a component of
// the top-level object that has the same uuid and number 0. Null when neither leads to an object
// with exactly this id.
TLObject* TLDoc::objectWithPersistentID(const TLObjProps::PersistentID& id) const
{
    if (id.isNull())
        return nullptr;
    if (TLObject* o = objectWithID(persistentIndex_.value(id, TLObject::INVALID_ID)))
        return o;
    // A component named after its top-level object.
    if (id.number <= 0 || TLObjectID(id.number) > TLObject::kComponentMask)
        return nullptr;
    const TLObjectID top = persistentIndex_.value(TLObjProps::PersistentID{id.uuid, 0}, TLObject::INVALID_ID);
    if (top == TLObject::INVALID_ID)
        return nullptr;
    // The component's number fills the low bits of its top-level object's id: {uuid, 3} is looked
    // up as the id of {uuid, 0} with 3 or-ed in. The bound above keeps the number from spilling
    // into the top-level bits. The object found must still report the id asked for, as it may have
    // been given a different one.
    TLObject* o = objectWithID(top | TLObjectID(id.number));
    return o && o->persistentID() == id ? o : nullptr;
}

TLObjectID TLDoc::toObjectID(const TLObjProps::PersistentID& id) const
{
    TLObject* o = objectWithPersistentID(id);
    return o ? o->id() : TLObject::INVALID_ID;
}

// Called once the object already has its new persistent id; `old` is the one it had before.
void TLDoc::persistentIDChanged(TLObject* object, const TLObjProps::PersistentID& old)
{
    auto it = persistentIndex_.find(old);
    // The old entry goes only while it still names this object. If another object has taken that
    // id since, the entry is that object's and has to stay.
    if (it != persistentIndex_.end() && it.value() == object->id())
        persistentIndex_.erase(it);
    if (!object->persistentId_.isNull())
        persistentIndex_.insert(object->persistentId_, object->id());
}

void TLDoc::registerObject(TLObject* object)
{
    // One look-up: the slot is made, or found taken.
    const qsizetype before = index_.size();
    // operator[] adds a null slot for a new id, which makes the index grow by one. An unchanged
    // size therefore means that the id was there before, and the throw leaves the existing entry
    // as it was.
    TLObject*& slot = index_[object->id()];
    if (index_.size() == before)
        throw TLModelError(QStringLiteral("Object id %1 is already in use.").arg(object->id()));
    slot = object;
    if (globalParameters_)
        globalParameters_->invalidateReferenceCache(); // the object may hold references
    if (!object->persistentId_.isNull())
        persistentIndex_.insert(object->persistentId_, object->id());
}

// Only makes room, counted on top of what the indexes hold now, to spare rehashing while many
// objects are added. Zero or negative counts are ignored, and the counts need not be exact.
void TLDoc::reserveObjects(qsizetype topLevel, qsizetype all)
{
    if (all > 0)
        index_.reserve(index_.size() + all);
    // Components are found by their top-level object's persistent id unless given one of their own.
    if (topLevel > 0)
        persistentIndex_.reserve(persistentIndex_.size() + topLevel);
    if (notifier_ && topLevel > 0)
        notifier_->reserveObjects(topLevel);
}

void TLDoc::unregisterObject(TLObject* object)
{
    index_.remove(object->id());
    if (globalParameters_)
        globalParameters_->invalidateReferenceCache();
    // As in persistentIDChanged(), the entry is erased only when it points to this object, so
    // removing one of two objects with the same persistent id does not hide the other.
    auto it = persistentIndex_.find(object->persistentId_);
    if (it != persistentIndex_.end() && it.value() == object->id())
        persistentIndex_.erase(it);
}

// Lists an object before its components and the top-level objects by id. parameterOwners() keeps
// the same order with a stack of its own.
QList<TLObject*> TLDoc::getAllObjects() const
{
    QList<TLObject*> result;
    result.reserve(index_.size());
    std::function<void(TLObject*)> walk = [&](TLObject* o) {
        result.append(o);
        for (TLObject* c : o->childObjects())
            walk(c);
    };
    for (const auto& [id, object] : topLevel_)
        walk(object.get());
    return result;
}

QList<TLObject*> TLDoc::topLevelObjects() const
{
    QList<TLObject*> result;
    result.reserve(qsizetype(topLevel_.size()));
    for (const auto& [id, object] : topLevel_)
        result.append(object.get());
    return result;
}

// Objects are filed under their exact type, so a mask of several bits gathers several id sets. The
// result is in id order whatever the types, and objects that are not a T are left out.
template <class T>
QList<T*> TLDoc::topLevelOfKind(unsigned int mask) const
{
    std::vector<TLObjectID> ids;
    for (const auto& [type, set] : byType_)
        if (type & mask)
            ids.insert(ids.end(), set.begin(), set.end());
    // A set is sorted in itself, but sets joined end to end are not: {1, 7} and {3} give 1, 7, 3
    // until they are sorted here.
    std::sort(ids.begin(), ids.end());
    QList<T*> result;
    result.reserve(qsizetype(ids.size()));
    for (TLObjectID id : ids)
        if (auto* t = dynamic_cast<T*>(objectWithID(id)))
            result.append(t);
    return result;
}

QList<TLNode*> TLDoc::getNodes(TLObjProps::ObjectTypes types) const
{
    // Bits outside the node kinds are dropped first, so asking for links here gives an empty list.
    const uint mask = uint(types) & uint(TLObjProps::Node);
    if (mask != uint(TLObjProps::Node))
        return topLevelOfKind<TLNode>(mask);
    // Only the list of all nodes is cached. The flag, not an empty list, says whether it is known,
    // so a document without nodes does not gather them again at each call. attachTopLevel(),
    // detachTopLevel() and clear() discard it.
    if (!allNodesKnown_) {
        allNodes_ = topLevelOfKind<TLNode>(mask);
        allNodesKnown_ = true;
    }
    return allNodes_;
}

QList<TLObject*> TLDoc::nodesInside(const QRectF& area, const TLObject* except) const
{
    // The area index is built at the first question. From then on attachTopLevel(),
    // detachTopLevel() and boundsChanged() keep it up to date, until clear() drops it.
    if (!areaIndex_) {
        areaIndex_ = std::make_unique<TLNodeAreaIndex>();
        const QList<TLNode*> nodes = getNodes();
        areaIndex_->reserve(nodes.size());
        for (TLNode* n : nodes)
            areaIndex_->insert(n);
    }
    return areaIndex_->nodesInside(area, except);
}

void TLDoc::boundsChanged(TLObject* object)
{
    // Without an index there is nothing to do: nodesInside() inserts the nodes as they are when it
    // builds one.
    if (areaIndex_)
        areaIndex_->update(object);
}

QList<TLNetworkNode*> TLDoc::getAllNetworkNodes() const
{
    return topLevelOfKind<TLNetworkNode>(TLObjProps::NetworkNodes);
}
QList<TLTransformerNode*> TLDoc::transformerNodes() const
{
    return topLevelOfKind<TLTransformerNode>(TLObjProps::Transformer);
}
QList<TLRecordNode*> TLDoc::recordNodes() const
{
    return topLevelOfKind<TLRecordNode>(TLObjProps::RecordNode);
}
QList<TLCommentNode*> TLDoc::getComments() const
{
    return topLevelOfKind<TLCommentNode>(TLObjProps::Annotation | TLObjProps::SummaryAnnotation);
}
QSet<TLObjectID> TLDoc::attachedObjectIDs(TLObjectID anchor) const
{
    // The annotations are grouped by anchor once, so that asking for the attachments of many
    // objects does not scan the comments each time. An object without annotations gets an empty
    // set.
    if (!attachedIndexKnown_) {
        attachedIndex_.clear();
        for (const TLCommentNode* comment : getComments())
            if (const auto* annotation = dynamic_cast<const TLAnnotationNode*>(comment))
                if (annotation->anchorID() != TLObject::INVALID_ID)
                    attachedIndex_[annotation->anchorID()].insert(annotation->id());
        attachedIndexKnown_ = true;
    }
    return attachedIndex_.value(anchor);
}

QList<TLBookmarkNode*> TLDoc::bookmarkNodes() const
{
    return topLevelOfKind<TLBookmarkNode>(TLObjProps::Bookmark);
}
// The saved order may be partial or out of date: ids whose bookmark is gone are passed over, and
// bookmarks it does not list follow in id order. With bookmarks 1, 2, 3 and a saved order of 3, 9,
// 1 the result is 3, 1, 2.
QList<TLBookmarkNode*> TLDoc::orderedBookmarkNodes() const
{
    QList<TLBookmarkNode*> all = bookmarkNodes();
    QList<TLBookmarkNode*> ordered;
    for (TLObjectID id : bookmarkOrder_)
        for (TLBookmarkNode* b : all)
            if (b->id() == id) {
                ordered.append(b);
                break;
            }
    for (TLBookmarkNode* b : all)
        if (!bookmarkOrder_.contains(b->id()))
            ordered.append(b);
    return ordered;
}

int TLDoc::indexOfBookmark(TLObjectID id) const
{
    const QList<TLBookmarkNode*> ordered = orderedBookmarkNodes();
    for (int i = 0; i < ordered.size(); ++i)
        if (ordered[i]->id() == id)
            return i;
    return -1;
}

// `index` is a position in orderedBookmarkNodes(). An index outside the list, negative ones
// included, means the last place. An unknown bookmark throws before anything changes.
void TLDoc::moveBookmark(TLObjectID id, int index)
{
    const int from = indexOfBookmark(id);
    if (from < 0)
        throw TLModelError(QStringLiteral("There is no bookmark %1.").arg(id));
    QList<TLObjectID> order;
    for (TLBookmarkNode* b : orderedBookmarkNodes())
        order.append(b->id());
    // The list holds at least the bookmark found above, so the last index is never negative.
    if (index < 0 || index >= order.size())
        index = int(order.size()) - 1;
    if (index == from)
        return;
    order.move(from, index);
    const QList<TLObjectID> old = bookmarkOrder_;
    // The complete order is stored, including bookmarks that the old list left out. Undo puts back
    // the old list as it was, even when that was empty or partial.
    bookmarkOrder_ = order;
    if (isJournaling())
        recordChange([this, old] { bookmarkOrder_ = old; }, [this, order] { bookmarkOrder_ = order; });
    setDocumentChanged(true);
}

// Takes over a whole order, dropping duplicates and ids that are not bookmarks of this document,
// so the bookmarks have to be inserted before this is called. Unlike moveBookmark() it is not
// journaled and does not mark the document changed.
void TLDoc::setBookmarkOrder(const QList<TLObjectID>& order)
{
    bookmarkOrder_.clear();
    for (TLObjectID id : order)
        if (!bookmarkOrder_.contains(id) && dynamic_cast<TLBookmarkNode*>(objectWithID(id)))
            bookmarkOrder_.append(id);
}

QList<TLTransformerNode*> TLDoc::orderedTransformerNodes() const
{
    const QList<TLTransformerNode*> all = transformerNodes();
    if (transformerOrder_.isEmpty())
        return all;
    QHash<TLObjectID, TLTransformerNode*> byId;
    byId.reserve(all.size());
    for (TLTransformerNode* t : all)
        byId.insert(t->id(), t);
    QList<TLTransformerNode*> ordered;
    ordered.reserve(all.size());
    // take() removes what it finds, so a repeated id, or one whose transformer is gone, gives null
    // and is skipped. What is left in byId afterwards is exactly the transformers the saved order
    // does not list, and these follow in id order.
    for (TLObjectID id : transformerOrder_)
        if (TLTransformerNode* t = byId.take(id))
            ordered.append(t);
    for (TLTransformerNode* t : all)
        if (byId.contains(t->id()))
            ordered.append(t);
    return ordered;
}

int TLDoc::transformerIndex(TLObjectID id) const
{
    const QList<TLTransformerNode*> ordered = orderedTransformerNodes();
    for (int i = 0; i < ordered.size(); ++i)
        if (ordered[i]->id() == id)
            return i;
    return -1;
}

// Works as moveBookmark() does: an index outside the list means the last place. Moving the first
// of A, B, C to index 2 gives B, C, A, because the index is the place the transformer has after
// the move.
void TLDoc::setTransformerIndex(TLObjectID id, int index)
{
    QList<TLObjectID> order;
    for (const TLTransformerNode* t : orderedTransformerNodes())
        order.append(t->id());
    const int from = int(order.indexOf(id));
    if (from < 0)
        throw TLModelError(QStringLiteral("There is no transformer %1.").arg(id));
    if (index < 0 || index >= order.size())
        index = int(order.size()) - 1;
    if (index == from)
        return;
    order.move(from, index);
    const QList<TLObjectID> old = transformerOrder_;
    transformerOrder_ = order;
    if (isJournaling())
        recordChange([this, old] { transformerOrder_ = old; }, [this, order] { transformerOrder_ = order; });
    setDocumentChanged(true);
}

// Needs the transformers to be in the document already, since unknown ids are dropped. Neither
// journaled nor reported as a change, unlike setTransformerIndex().
void TLDoc::setTransformerOrder(const QList<TLObjectID>& order)
{
    transformerOrder_.clear();
    QSet<TLObjectID> seen;
    for (TLObjectID id : order)
        if (!seen.contains(id) && dynamic_cast<TLTransformerNode*>(objectWithID(id))) {
            seen.insert(id);
            transformerOrder_.append(id);
        }
}

void TLDoc::clearFeatureCounts(const QList<unsigned long long>& ids)
{
    if (parent_)
        parent_->clearFeatureCounts(ids);
}

QList<TLLoopNode*> TLDoc::loopNodes() const
{
    return topLevelOfKind<TLLoopNode>(TLObjProps::Loop);
}
QList<TLContainerNode*> TLDoc::containerNodes() const
{
    return topLevelOfKind<TLContainerNode>(TLObjProps::Container);
}
QList<TLSubDocIONode*> TLDoc::subDocIONodes() const
{
    return topLevelOfKind<TLSubDocIONode>(TLObjProps::SubDocumentIONode);
}
QList<TLFeatLink*> TLDoc::featureLinks() const
{
    return topLevelOfKind<TLFeatLink>(TLObjProps::FeatureLink);
}
QList<TLAttributeLink*> TLDoc::attributeLinks() const
{
    return topLevelOfKind<TLAttributeLink>(TLObjProps::AttributeLink);
}

QList<TLTransformerNode*> TLDoc::nonJunctionTransformerNodes() const
{
    QList<TLTransformerNode*> result;
    for (TLTransformerNode* t : transformerNodes())
        if (!t->isJunction())
            result.append(t);
    return result;
}

QList<TLTransformerNode*> TLDoc::junctionNodes() const
{
    QList<TLTransformerNode*> result;
    for (TLTransformerNode* t : transformerNodes())
        if (t->isJunction())
            result.append(t);
    return result;
}

// The nodes nothing flows into. Disabled links count as well, so a node fed only by a disabled
// link is not a root. Containers are left out. createRunTimeOrderCache() applies the same test to
// its own list, so the two have to change together.
QList<TLNetworkNode*> TLDoc::rootNetworkNodes() const
{
    QList<TLNetworkNode*> result;
    for (TLNetworkNode* n : getAllNetworkNodes()) {
        if (dynamic_cast<TLContainerNode*>(n))
            continue;
        if (n->connectedLinks(TLNetworkNode::Upstream, TLNetworkNode::IncludeDisabled).isEmpty())
            result.append(n);
    }
    return result;
}

// A node inside nested or overlapping loops is contained in several of them; `seen` keeps it to
// one entry, at the first loop that lists it.
QList<TLNetworkNode*> TLDoc::networkNodesInsideLoops() const
{
    QList<TLNetworkNode*> result;
    QSet<TLObjectID> seen;
    for (TLLoopNode* loop : loopNodes())
        for (TLObject* o : loop->containedObjects())
            if (auto* n = dynamic_cast<TLNetworkNode*>(o))
                if (!seen.contains(n->id())) {
                    seen.insert(n->id());
                    result.append(n);
                }
    return result;
}

// Replaces containers by the network nodes in them; the containers themselves are not in the
// result. Say bookmark 10 holds node 11 and bookmark 12, which holds node 13. Asking for 10 gives
// 11 without `recurse`, and 11 and 13 with it. Containers named in `ids` are opened either way.
QList<TLNetworkNode*> TLDoc::getNetworkNodesFromContainers(const QList<TLObjectID>& ids, bool recurse) const
{
    QList<TLNetworkNode*> result;
    QSet<TLObjectID> seen;
    QSet<TLObjectID> expanded;
    std::function<void(TLObjectID)> add = [&](TLObjectID id) {
        TLObject* o = objectWithID(id);
        if (auto* c = dynamic_cast<TLContainerNode*>(o)) {
            // A container is opened once. This also ends the recursion when containers hold one
            // another, directly or in a ring.
            if (expanded.contains(id))
                return;
            expanded.insert(id);
            for (TLObject* inner : c->containedObjects()) {
                if (dynamic_cast<TLContainerNode*>(inner) && !recurse)
                    continue;
                add(inner->id());
            }
            return;
        }
        if (auto* n = dynamic_cast<TLNetworkNode*>(o))
            if (!seen.contains(id)) {
                seen.insert(id);
                result.append(n);
            }
    };
    for (TLObjectID id : ids)
        add(id);
    return result;
}

QList<TLLoopNode*> TLDoc::loopsContaining(const TLObject* object) const
{
    QList<TLLoopNode*> result;
    if (!object)
        return result;
    for (TLLoopNode* loop : loopNodes())
        if (loop->contains(object->id()))
            result.append(loop);
    return result;
}

// --- building -------------------------------------------------------------------------------

TLObject* TLDoc::insertObject(std::unique_ptr<TLObject> object)
{
    if (!object)
        return nullptr;
    if (object->parentObject())
        throw TLModelError(QStringLiteral("Only top-level objects are inserted into a document."));
    if (!TLObject::isTopLevelID(object->id()))
        throw TLModelError(QStringLiteral("Id %1 is not a top-level id.").arg(object->id()));
    if (topLevel_.count(object->id()) || index_.contains(object->id()))
        throw TLModelError(QStringLiteral("Object id %1 is already in use.").arg(object->id()));
    TLObject* raw = object.get();
    const TLObjectID id = raw->id();
    attachTopLevel(std::move(object));
    if (isJournaling()) {
        // The slot owns the object while the insertion is undone, and both functions share it.
        // Undo moves the object from the document to the slot and redo moves it back, so it stays
        // the same object at the same address and pointers held by later journal entries remain
        // usable.
        auto slot = std::make_shared<std::unique_ptr<TLObject>>();
        recordChange([this, id, slot] { *slot = detachTopLevel(id); },
                     [this, slot] {
                         if (*slot)
                             attachTopLevel(std::move(*slot));
                     });
    }
    return raw;
}

// Puts an object into the document and all its indexes. insertObject() makes its checks first,
// while undo and redo come straight here, so nothing in this function records a change.
void TLDoc::attachTopLevel(std::unique_ptr<TLObject> object)
{
    TLObject* raw = object.get();
    const TLObjectID id = raw->id();
    // Ids grow as objects are made: a new object (a load, an insertion) mostly goes last.
    topLevel_.emplace_hint(topLevel_.end(), id, std::move(object));
    try {
        raw->attachTo(this);
    } catch (...) {
        // Undo a partial registration so that the document stays as it was.
        std::function<void(TLObject*)> unregister = [&](TLObject* o) {
            for (TLObject* c : o->childObjects())
                unregister(c);
            // An object is unregistered only when the index really holds it under its id. If the
            // failure was an id already in use, the entry belongs to the other object and has to
            // stay.
            if (index_.value(o->id()) == o)
                unregisterObject(o);
            o->doc_ = nullptr;
        };
        unregister(raw);
        // Destroys the object, so this comes after its components and itself have been
        // unregistered.
        topLevel_.erase(id);
        throw;
    }
    // Only bookmarks and loops are containers.
    if ((raw->objectType() & TLObjProps::Container) && dynamic_cast<TLContainerNode*>(raw))
        containers_.insert(id);
    std::set<TLObjectID>& ofType = byType_[uint(raw->objectType())];
    ofType.emplace_hint(ofType.end(), id);
    forgetAllNodes();
    // A new node can only widen a known extent. While the extent is unknown nothing is done, as
    // knowZExtent() will look at all the nodes anyway.
    if (zExtentKnown_ && (raw->objectType() & TLObjProps::Node)) {
        zLowest_ = std::min(zLowest_, raw->zValue());
        zHighest_ = std::max(zHighest_, raw->zValue());
    }
    if (areaIndex_ && (raw->objectType() & TLObjProps::Node) && dynamic_cast<TLNode*>(raw))
        areaIndex_->insert(raw);
    topLevelAttached(raw);
    // The notifier comes last, so that whoever it tells finds the object in the indexes above.
    if (notifier_)
        notifier_->addObject(raw);
}

// The reverse of attachTopLevel(). Ownership passes to the caller, usually a journal slot; null
// when the document has no such top-level object. Links and container contents are not touched
// here: deleteObject() clears those beforehand.
std::unique_ptr<TLObject> TLDoc::detachTopLevel(TLObjectID id)
{
    auto it = topLevel_.find(id);
    if (it == topLevel_.end())
        return nullptr;
    TLObject* raw = it->second.get();
    // Told first, while the object is still attached and can be found by its id.
    if (notifier_)
        notifier_->removeObject(raw, false);
    raw->detachFrom();
    containers_.remove(id);
    byType_[uint(raw->objectType())].erase(id);
    forgetAllNodes();
    // Only a node at an end of the extent can change it by leaving. With an extent of 0 to 7,
    // removing a node at 3 keeps it, while removing one at 7 makes knowZExtent() look again.
    if (zExtentKnown_ && (raw->objectType() & TLObjProps::Node)
        && (raw->zValue() <= zLowest_ || raw->zValue() >= zHighest_))
        zExtentKnown_ = false;
    if (areaIndex_)
        areaIndex_->remove(raw);
    topLevelDetached(raw);
    // The object is moved out before the entry is erased, as erasing would otherwise destroy it.
    std::unique_ptr<TLObject> taken = std::move(it->second);
    topLevel_.erase(it);
    return taken;
}

// Deletes a top-level object with everything that refers to it: links first, then its place in
// containers, then the object. If the journal is undone last to first, the object is back before
// the links that need its ports. The id of a component throws, as only top-level ids are accepted.
void TLDoc::deleteObject(TLObjectID id)
{
    auto it = topLevel_.find(id);
    if (it == topLevel_.end())
        throwMissing(id);
    TLObject* object = it->second.get();
    // First the links at the object's ports, in id order, so that every port is free.
    QList<TLObjectID> links;
    // The ports may sit at any depth below the object, so the whole tree is searched. A link
    // between two ports of the same object is met twice but listed once.
    std::function<void(TLObject*)> collect = [&](TLObject* o) {
        if (auto* p = dynamic_cast<TLPort*>(o))
            for (TLObjectID l : p->linkIds())
                if (!links.contains(l))
                    links.append(l);
        for (TLObject* c : o->childObjects())
            collect(c);
    };
    collect(object);
    std::sort(links.begin(), links.end());
    // These calls record their own changes. The ids were collected beforehand because deleting a
    // link may change the list of links its ports hold.
    for (TLObjectID l : links)
        if (l != id)
            deleteObject(l);
    // Containers forget the object, in id order. Only those that hold it are visited: a document
    // with many bookmarks deletes objects without sorting them all each time.
    QList<TLContainerNode*> holders;
    for (TLObjectID cid : std::as_const(containers_)) // only container nodes are listed there
        if (auto* c = static_cast<TLContainerNode*>(objectWithID(cid)); c && c->contains(id))
            holders.append(c);
    // containers_ is a hash set without a fixed order. Sorting makes the changes, and so their
    // journal entries, come in the same order each time.
    std::sort(holders.begin(), holders.end(),
              [](const TLContainerNode* a, const TLContainerNode* b) { return a->id() < b->id(); });
    for (TLContainerNode* c : std::as_const(holders))
        c->removeFromContents({id});
    std::unique_ptr<TLObject> taken = detachTopLevel(id);
    if (isJournaling()) {
        // The slot starts out full, the reverse of insertObject(): undo attaches the object again
        // and redo takes it out. Without a journal, `taken` destroys the object when the function
        // ends.
        auto slot = std::make_shared<std::unique_ptr<TLObject>>(std::move(taken));
        recordChange(
            [this, slot] {
                if (*slot)
                    attachTopLevel(std::move(*slot));
            },
            [this, id, slot] { *slot = detachTopLevel(id); });
    }
}

void TLDoc::deleteObjects(const QList<TLObjectID>& ids)
{
    // All ids are checked before the first deletion, so an unknown one throws with the document
    // unchanged.
    for (TLObjectID id : ids)
        if (!topLevel_.count(id))
            throwMissing(id);
    for (TLObjectID id : ids)
        if (topLevel_.count(id)) // an earlier deletion may have taken a link already
            deleteObject(id);
}

// An empty name falls back to the type, and either is made unique in the document. One port is
// called "Input" or "Output"; with two they are "Input1" and "Input2". The ports are added before
// the insertion, so node and ports form one undo step.
TLTransformerNode* TLDoc::addTransformer(const QString& transformerType, const QString& name, const QPointF& location,
                                         TLObjectID id, int inputs, int outputs)
{
    const QString wanted = name.isEmpty() ? transformerType : name;
    auto node = std::make_unique<TLTransformerNode>(transformerType, transformerNames_->uniqueName(wanted), id);
    node->setLocation(location);
    for (int i = 0; i < inputs; ++i)
        node->addFeatureType(inputs == 1 ? QStringLiteral("Input") : QStringLiteral("Input%1").arg(i + 1),
                             TLObjProps::InputPort);
    for (int i = 0; i < outputs; ++i)
        node->addFeatureType(outputs == 1 ? QStringLiteral("Output") : QStringLiteral("Output%1").arg(i + 1),
                             TLObjProps::OutputPort);
    return static_cast<TLTransformerNode*>(insertObject(std::move(node)));
}

TLCommentNode* TLDoc::addComment(const QString& text, const QPointF& location, TLObjectID id)
{
    auto node = std::make_unique<TLCommentNode>(text, id);
    node->setLocation(location);
    return static_cast<TLCommentNode*>(insertObject(std::move(node)));
}

// INVALID_ID as anchor makes an annotation attached to nothing. Any other anchor must be in this
// document, or nothing is added.
TLAnnotationNode* TLDoc::addAnnotation(const QString& text, TLObjectID anchor, bool summary, TLObjectID id)
{
    if (anchor != TLObject::INVALID_ID && !contains(anchor))
        throwMissing(anchor);
    auto node = std::make_unique<TLAnnotationNode>(text, anchor, summary, id);
    return static_cast<TLAnnotationNode*>(insertObject(std::move(node)));
}

TLBookmarkNode* TLDoc::addBookmark(const QString& name, const QRectF& area, TLObjectID id)
{
    auto node = std::make_unique<TLBookmarkNode>(uniqueContainerName(name), id);
    node->setLocation(area.topLeft());
    node->setSize(area.size());
    return static_cast<TLBookmarkNode*>(insertObject(std::move(node)));
}

// Loops and bookmarks draw their names from one set, so a loop never gets the name of a bookmark
// through here, nor the reverse.
TLLoopNode* TLDoc::addLoop(const QString& name, const QRectF& area, TLObjectID id)
{
    auto node = std::make_unique<TLLoopNode>(uniqueContainerName(name), id);
    node->setLocation(area.topLeft());
    node->setSize(area.size());
    return static_cast<TLLoopNode*>(insertObject(std::move(node)));
}

// The direction is checked here and not in insertObject(), so a link made elsewhere and inserted
// directly is not checked by it. A loopback port may start a link although it need not be an
// output.
TLFeatLink* TLDoc::addFeatureLink(TLObjectID fromPort, TLObjectID toPort, TLObjectID id)
{
    TLFeatPort* from = requireObject<TLFeatPort>(fromPort);
    TLFeatPort* to = requireObject<TLFeatPort>(toPort);
    if (!from->isOutput() && !from->isLoopbackPort())
        throw TLModelError(QStringLiteral("A feature link starts at an output port."));
    if (!to->isInput())
        throw TLModelError(QStringLiteral("A feature link ends at an input port."));
    return static_cast<TLFeatLink*>(insertObject(std::make_unique<TLFeatLink>(fromPort, toPort, id)));
}

TLAttributeLink* TLDoc::addAttributeLink(TLObjectID fromPort, TLObjectID toPort, TLObjectID id)
{
    TLAttPort* from = requireObject<TLAttPort>(fromPort);
    TLAttPort* to = requireObject<TLAttPort>(toPort);
    if (!from->isOutput() || !to->isInput())
        throw TLModelError(QStringLiteral("An attribute link joins an output port to an input port."));
    return static_cast<TLAttributeLink*>(insertObject(std::make_unique<TLAttributeLink>(fromPort, toPort, id)));
}

// Makes a transformer that runs a custom transformer definition. The definition has to belong to
// the same workspace as this document; the list is searched by pointer, so one with an equal title
// from elsewhere is refused.
TLTransformerNode* TLDoc::addSubDocTransformer(TLSubDoc* subDoc, bool linked, const QPointF& location, TLObjectID id,
                                               const QString& name)
{
    if (!subDoc || !parent_ || !parent_->subDocuments().contains(subDoc))
        throw TLModelError(QStringLiteral("The custom transformer definition does not exist."));
    const QString wanted = name.isEmpty() ? subDoc->title() : name;
    const auto kind = linked ? TLTransformerNode::LinkedCustomTransformer : TLTransformerNode::CustomTransformer;
    auto node = std::make_unique<TLTransformerNode>(
        subDoc->title(), transformerNames_->uniqueName(wanted), id,
        TLTransformerNode::makeTransformerCfg(subDoc->title(), subDoc->version(), kind));
    node->setTransformerKind(kind);
    node->setLocation(location);
    // The ports repeat the definition's input and output nodes by name, in the definition's order.
    // They are read at this moment; nodes of other kinds give no port.
    for (TLSubDocIONode* io : subDoc->subDocNodes()) {
        if (io->ioType() == TLSubDocIONode::Input)
            node->addFeatureType(io->name(), TLObjProps::InputPort);
        else if (io->ioType() == TLSubDocIONode::Output)
            node->addFeatureType(io->name(), TLObjProps::OutputPort);
    }
    return static_cast<TLTransformerNode*>(insertObject(std::move(node)));
}

QList<TLTransformerNode*> TLDoc::sortedTransformerNodes() const
{
    QList<TLTransformerNode*> result = transformerNodes();
    // A stable sort, so transformers whose names compare equal stay in id order and the result is
    // the same at each call.
    std::stable_sort(result.begin(), result.end(), [](const TLTransformerNode* a, const TLTransformerNode* b) {
        return ui::core::naturalStringCompare(a->name(), b->name());
    });
    return result;
}

// Numbers the transformers and the feature links in the order a run reaches them, keyed by
// persistent id. The numbers are those of the network at the time of the call. The new maps
// replace the old ones only at the end, when they are complete.
void TLDoc::createRunTimeOrderCache()
{
    auto maps = std::make_unique<RunTimeOrderMaps>();
    // The roots as rootNetworkNodes() gives them, from the one list of nodes used below too (a
    // container is a bookmark or a loop: its kind says so without a cast).
    const QList<TLNetworkNode*> all = getAllNetworkNodes();
    QList<TLNetworkNode*> roots;
    for (TLNetworkNode* n : all) {
        const unsigned type = unsigned(n->objectType());
        if (type == TLObjProps::Bookmark || type == TLObjProps::Loop)
            continue;
        if (n->connectedLinks(TLNetworkNode::Upstream, TLNetworkNode::IncludeDisabled).isEmpty())
            roots.append(n);
    }
    TopologicalSorter sorter(TLNetworkVisitor::Topological, TLNetworkNode::Downstream, TLNetworkNode::IncludeDisabled,
                             nullptr, roots);
    // A network with a cycle has no run order; its nodes keep the order the walk reached. The walk
    // visits a node once; the nodes it did not reach follow in document order.
    int order = 0;
    QHash<TLObjectID, int> nodeOrder;
    nodeOrder.reserve(all.size());
    maps->transformers.reserve(all.size());
    // Only transformers use up a number, so theirs are consecutive. nodeOrder, in contrast, counts
    // all the nodes the walk reached, because a link may leave a node of any kind.
    auto place = [&](TLNetworkNode* n) {
        if (n->objectType() == TLObjProps::Transformer)
            maps->transformers.insert(n->persistentID().toString(), order++);
    };
    int i = 0;
    for (TLNetworkNode* n : sorter.visitedNodes()) {
        nodeOrder.insert(n->id(), i++);
        place(n);
    }
    // Nodes the walk missed, such as those on a cycle no root leads to, get their numbers after
    // the others. They are deliberately kept out of nodeOrder, which puts their links in the last
    // bucket below.
    for (TLNetworkNode* n : all)
        if (!nodeOrder.contains(n->id()))
            place(n);
    // Links in the order of the node they leave (those leaving no walked node last), then by id:
    // the document lists them by id, so placing them in one bucket per node keeps that order.
    const QList<TLFeatLink*> links = featureLinks();
    const int walked = i;
    std::vector<int> bucketOf;
    bucketOf.reserve(std::size_t(links.size()));
    // One bucket per walked node, one for the remaining links, and one more because counts are
    // stored a place to the right. The largest bucket is `walked`, so the last index written is
    // walked + 1.
    std::vector<int> start(std::size_t(walked) + 2, 0);
    for (TLFeatLink* l : links) {
        const TLFeatPort* from = l->fromPort();
        const int bucket = from ? nodeOrder.value(from->topLevelObject()->id(), walked) : walked;
        bucketOf.push_back(bucket);
        ++start[std::size_t(bucket) + 1];
    }
    // After this, start[b] is the first place of bucket b. Take two walked nodes A and B and the
    // links L5 from B, L6 from A and L7 from neither: the buckets are 1, 0, 2 and start becomes 0,
    // 1, 2, 3. The loop below then puts L6 at 0, L5 at 1 and L7 at 2.
    for (std::size_t b = 1; b < start.size(); ++b)
        start[b] += start[b - 1];
    std::vector<TLFeatLink*> ordered(std::size_t(links.size()));
    for (qsizetype k = 0; k < links.size(); ++k)
        ordered[std::size_t(start[std::size_t(bucketOf[std::size_t(k)])]++)] = links[k];
    int linkOrder = 0;
    maps->links.reserve(links.size());
    for (TLFeatLink* l : ordered)
        maps->links.insert(l->persistentID().toString(), linkOrder++);
    runTimeOrder_ = std::move(maps);
}

// -1 before createRunTimeOrderCache() has run, and for an id that it did not number.
// featureLinkRunTimeOrder() answers the same way.
int TLDoc::transformerRunTimeOrder(const QString& persistentId) const
{
    return runTimeOrder_ ? runTimeOrder_->transformers.value(persistentId, -1) : -1;
}

int TLDoc::featureLinkRunTimeOrder(const QString& persistentId) const
{
    return runTimeOrder_ ? runTimeOrder_->links.value(persistentId, -1) : -1;
}

bool TLDoc::isDataVirtualizationWorkspace() const
{
    return parent_ && parent_->documentType() == TLSuperDoc::DataVirtualization;
}

void TLDoc::knowZExtent() const
{
    if (zExtentKnown_)
        return;
    // The extent starts from 0 and so always includes it: nodes at 3 and 7 give 0 to 7, a front
    // value of 8 and a back value of -1. A document without nodes gives 1 and -1.
    zLowest_ = zHighest_ = 0;
    for (TLNode* n : getNodes()) {
        zLowest_ = std::min(zLowest_, n->zValue());
        zHighest_ = std::max(zHighest_, n->zValue());
    }
    zExtentKnown_ = true;
}

// Expects the object to have its new z value already. With an extent of 0 to 7, a move to 9 makes
// it 0 to 9, while a move to 4 discards it, as the node may have been the one at 7.
void TLDoc::zValueChanged(const TLObject* object)
{
    if (!zExtentKnown_ || !(object->objectType() & TLObjProps::Node))
        return;
    // A node brought past either end widens the extent; any other change may have moved an end inward.
    const double z = object->zValue();
    if (z > zHighest_)
        zHighest_ = z;
    else if (z < zLowest_)
        zLowest_ = z;
    else
        zExtentKnown_ = false;
}

double TLDoc::frontZValue() const
{
    knowZExtent();
    return zHighest_ + 1;
}

double TLDoc::backZValue() const
{
    knowZExtent();
    return zLowest_ - 1;
}

// --- parameters ------------------------------------------------------------------------------

TLParameterOwner* TLDoc::parameterOwner(const QString& key) const
{
    // The keys are "doc", "globals" and "object:" with a decimal id, so "object:42" asks for
    // object 42. Null for any other key, for an id that is not a number and for an object that has
    // no parameters.
    if (key == QLatin1String("doc"))
        return const_cast<TLDoc*>(this);
    if (key == QLatin1String("globals"))
        return globalParameters_.get();
    if (key.startsWith(QLatin1String("object:"))) {
        bool ok = false;
        const TLObjectID id = key.mid(7).toULongLong(&ok);
        return ok ? dynamic_cast<TLParameterOwner*>(objectWithID(id)) : nullptr;
    }
    return nullptr;
}

// Lists the parameters that use a resource of the given kind, as pairs of owner and name in the
// order of parameterOwners(). Files, connections and formats are recognised by the parameter's
// definition, global parameters by the stored value.
QList<TLParameterOwnerEntry> TLDoc::getResourceList(ui::param::def::guitype::ParameterResourceType type) const
{
    using ui::param::def::guitype::ParameterResourceType;
    QList<TLParameterOwnerEntry> uses;
    switch (type) {
    case ParameterResourceType::File:
    case ParameterResourceType::NamedConnection:
    case ParameterResourceType::Format: {
        // Files and folders: a parameter that picks paths, or a table with a column that does.
        auto namesPaths = [](const ui::param::def::Parameter& definition) {
            // A named connection also has file settings, so it is told apart here: it belongs to
            // the list of connections and not to that of files.
            if (definition.holds<ui::param::def::FileSettings>())
                return !ui::param::def::isNamedConnection(definition);
            if (const auto* table = definition.settingsAs<ui::param::def::TableSettings>())
                return std::any_of(table->columns.cbegin(), table->columns.cend(),
                                   [](const ui::param::def::ParamHolder& c) {
                                       return c->holds<ui::param::def::FileSettings>()
                                           && !ui::param::def::isNamedConnection(*c);
                                   });
            return false;
        };
        // Formats: a parameter that chooses a reader or a writer format.
        auto namesFormat = [](const ui::param::def::Parameter& definition) {
            const auto& choices = definition.choiceSettings();
            using Choices = ui::param::def::ChoiceSettings;
            return choices
                && (std::holds_alternative<Choices::ReaderSettings>(choices->choiceSetSettings)
                    || std::holds_alternative<Choices::WriterSettings>(choices->choiceSetSettings));
        };
        for (TLParameterOwner* owner : parameterOwners()) {
            // A definition made from a record's GUI type chooses a connection only for the NAMED_ types:
            // the walk for connections skips the others without making their definitions. An available
            // transformer's come from its catalogue form where the form has them, which may say otherwise.
            const auto* transformer = dynamic_cast<const TLTransformerNode*>(owner);
            QStringList names;
            if (type == ParameterResourceType::NamedConnection)
                owner->forEachParameterDefinition([&names, transformer](const TLParameterDef& record) {
                    if (record.full || record.guiType.contains(QLatin1String("NAMED_"))
                        || (transformer && transformer->catalogueDefinesParameter(record.name)))
                        names.append(record.name);
                });
            else
                names = owner->parameterNames();
            for (const QString& name : std::as_const(names)) {
                std::shared_ptr<const ui::param::def::Parameter> holder;
                const ui::param::def::Parameter* definition = owner->parameterDefinitionForWalk(name, holder);
                // A name without a definition cannot be classed and is left out.
                if (!definition)
                    continue;
                const bool use = type == ParameterResourceType::File  ? namesPaths(*definition)
                    : type == ParameterResourceType::NamedConnection ? ui::param::def::isNamedConnection(*definition)
                                                                      : namesFormat(*definition);
                if (use)
                    uses.append(TLParameterOwnerEntry(owner, name));
            }
        }
        break;
    }
    case ParameterResourceType::Parameter: {
        // Every stored value that refers to one of the document's global parameters ("$(NAME)"); a
        // global parameter's value referring to itself is not a use.
        const QStringList globals = globalParameters_->parameterNames();
        const QSet<QString> known(globals.cbegin(), globals.cend());
        if (known.isEmpty())
            break;
        const auto refersToGlobal = [&known](const QString& value, const QString& self) {
            // The search goes on two characters after the last "$(", not after its closing
            // bracket, so that a reference inside another is found. In "$($(B))" the first name
            // read is "$(B", which is unknown; the next search starts at index 2 and reads "B".
            for (qsizetype at = value.indexOf(QLatin1String("$(")); at >= 0; at = value.indexOf(QLatin1String("$("), at + 2)) {
                const qsizetype end = value.indexOf(QLatin1Char(')'), at + 2);
                // No closing bracket from here on means that no later "$(" can be closed either.
                if (end < 0)
                    return false;
                const QString name = value.mid(at + 2, end - at - 2);
                if (name != self && known.contains(name))
                    return true;
            }
            return false;
        };
        for (TLParameterOwner* owner : parameterOwners()) {
            const bool isGlobals = owner == globalParameters_.get();
            owner->forEachStoredValue([&](const QString& name, const QString& value) {
                // The name is passed only for the global parameters themselves. A node's parameter
                // DIR with the value "$(DIR)" refers to the global DIR and is a use, while the
                // global DIR with that value is not.
                if (refersToGlobal(value, isGlobals ? name : QString()))
                    uses.append(TLParameterOwnerEntry(owner, name));
            });
        }
        break;
    }
    case ParameterResourceType::Transformer:
        // No parameter type of the parameter library chooses a transformer: transformers are used by
        // nodes, never named by a parameter's value, so no parameter uses one.
    case ParameterResourceType::None:
        break;
    }
    return uses;
}

// Answers only the transformers it changed. Passing that list to hideTransformerInputPorts() hides
// the same ones again.
QList<TLTransformerNode*> TLDoc::showAllHiddenInputPorts()
{
    QList<TLTransformerNode*> shown;
    for (TLTransformerNode* node : transformerNodes())
        if (node->inputPortHidden()) {
            node->setInputPortHidden(false);
            shown.append(node);
        }
    return shown;
}

void TLDoc::hideTransformerInputPorts(const QList<TLTransformerNode*>& nodes)
{
    const QList<TLTransformerNode*> mine = transformerNodes();
    // The pointers are compared by address and not followed until a match is found, so a
    // transformer of another document, or one no longer in this document, is skipped.
    for (TLTransformerNode* node : nodes)
        if (mine.contains(node))
            node->setInputPortHidden(true);
}

bool TLDoc::hasTransformersWithHiddenInputPorts() const
{
    const QList<TLTransformerNode*> nodes = transformerNodes();
    return std::any_of(nodes.cbegin(), nodes.cend(), [](const TLTransformerNode* n) { return n->inputPortHidden(); });
}

QList<TLParameterOwner*> TLDoc::parameterOwners() const
{
    QList<TLParameterOwner*> result;
    result.append(const_cast<TLDoc*>(this));
    result.append(globalParameters_.get());
    // The objects in the order getAllObjects() lists them. Being a parameter owner is a matter of
    // class, so the (costly, mostly failing) cross cast is tried once per class; the few classes
    // are told apart by the address of their type information (no hashing of type names).
    std::vector<std::pair<const std::type_info*, bool>> ownerClass;
    std::vector<TLObject*> stack;
    // Pushed in reverse, because the stack gives back the last one first. With objects 1
    // (components a, b) and 2, the order out is 1, a, b, 2.
    for (auto it = topLevel_.crbegin(); it != topLevel_.crend(); ++it)
        stack.push_back(it->second.get());
    while (!stack.empty()) {
        TLObject* o = stack.back();
        stack.pop_back();
        const std::type_info* type = &typeid(*o);
        // Should one class have type information at two addresses, it merely gets two entries and
        // a second cast; the answer stays the same.
        auto known = std::find_if(ownerClass.begin(), ownerClass.end(),
                                  [type](const std::pair<const std::type_info*, bool>& c) { return c.first == type; });
        if (known == ownerClass.end()) {
            ownerClass.emplace_back(type, dynamic_cast<TLParameterOwner*>(o) != nullptr);
            // emplace_back may move the vector's contents, so the iterator is taken anew.
            known = ownerClass.end() - 1;
        }
        if (known->second)
            result.append(dynamic_cast<TLParameterOwner*>(o));
        for (auto c = o->components_.crbegin(); c != o->components_.crend(); ++c)
            stack.push_back(c->get());
    }
    return result;
}

// Each level includes the ones before it: raw text as stored, then references to global parameters
// expanded, then the result decoded. Decoding comes last and so also applies to the text that the
// references brought in.
QString TLDoc::unpackValue(const QString& value, UnpackLevel level) const
{
    if (level <= kUnpackRaw)
        return value;
    const QString expanded = globalParameters_->resolveParameterReferences(value, true, false);
    return level >= kUnpackDecoded ? vxk::decodeParsableText(expanded) : expanded;
}

QString TLDoc::packValue(const QString& value)
{
    return vxk::encodeParsableText(value);
}

QString TLDoc::uniqueContainerName(const QString& base) const
{
    QSet<QString> taken;
    for (TLContainerNode* c : containerNodes())
        taken.insert(c->name());
    // An empty name becomes "Bookmark" before it is made unique, for loops as well.
    return ui::core::findNewName(base.isEmpty() ? QStringLiteral("Bookmark") : base, taken);
}

// Any parameter change is reported to the delegate as a change of the workspace's properties. The
// two names below have further effects, but only on the primary document; in another document they
// are ordinary parameters.
void TLDoc::parameterChanged(const QString& name)
{
    if (parent_ && parent_->delegate())
        parent_->delegate()->notifyOfUpdateProperties(parent_);
    // The workspace's switch of the assistant context.
    if (name == QLatin1String("AI_CONTEXT_ENABLED") && parent_ && parent_->delegate()
        && parent_->primaryDocument() == this)
        parent_->delegate()->notifyOfAIContextSettingChanged();
    // The rejected-feature handling decides how the free rejection ports of every document look.
    if (name == QLatin1String("TERMINATE_REJECTED") && parent_ && parent_->primaryDocument() == this)
        for (TLDoc* doc : parent_->documents())
            for (const TLNetworkNode* node : doc->getAllNetworkNodes())
                for (const TLFeatPort* port : node->outputs())
                    if (port->isRejectionPort())
                        port->notifyOfChange(TLObjProps::PropertiesModified);
}

// --- notification and journaling ----------------------------------------------------------------

void TLDoc::setAppNotifier(std::unique_ptr<TLDocAppNotifier> notifier)
{
    notifier_ = std::move(notifier);
}

// Only `true` has an effect: it tells the delegate that the workspace's properties changed. No
// flag is kept, so `false` does nothing.
void TLDoc::setDocumentChanged(bool changed)
{
    if (changed && parent_ && parent_->delegate())
        parent_->delegate()->notifyOfUpdateProperties(parent_);
}

// Reports a new title when `what` is "TITLE" or empty; other values are ignored.
void TLDoc::documentUpdated(const QString& what)
{
    if (!parent_ || !parent_->delegate())
        return;
    if (what.isEmpty() || what == QLatin1String("TITLE"))
        parent_->delegate()->notifyOfUpdateDocTitle(this);
}

bool TLDoc::isJournaling() const
{
    return parent_ && parent_->isJournaling();
}

// Without a workspace both functions are dropped. Callers ask isJournaling() first, which spares
// them making copies and slots that nobody would keep.
void TLDoc::recordChange(std::function<void()> undo, std::function<void()> redo) const
{
    if (parent_)
        parent_->recordChange(std::move(undo), std::move(redo));
}

// Empties the document without a journal entry, so the objects cannot be brought back by undo. The
// notifier drops its graph in one step instead of hearing of the objects one by one.
void TLDoc::clear()
{
    if (notifier_)
        notifier_->clearGraph();
    // All objects are detached before the first is destroyed, so none is still attached to the
    // document while others are being freed. The indexes are emptied afterwards.
    for (auto& [id, object] : topLevel_)
        object->detachFrom();
    topLevelsCleared();
    topLevel_.clear();
    index_.clear();
    persistentIndex_.clear();
    containers_.clear();
    byType_.clear();
    forgetAllNodes();
    zExtentKnown_ = false;
    areaIndex_.reset();
    for (const QString& name : parameterNames())
        removeParameter(name);
    for (const QString& name : globalParameters_->parameterNames())
        globalParameters_->removeParameter(name);
    header_->clearAll();
}

QString TLDoc::zyvNamesEncoding() const
{
    return getParameterValue(QStringLiteral("ZYV_NAMES_ENCODING"), 2);
}

// Hands the call back to the editor with this document as its argument, so that the editor picks
// its function for documents without having to ask what kind of owner it holds.
bool TLDoc::editParameter(TLEditor& editor, const QString& name)
{
    return editor.editDocParameter(this, name);
}
