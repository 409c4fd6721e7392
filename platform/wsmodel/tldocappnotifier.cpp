/*
 * Gathers change reports into three id sets, added, removed and modified, and sends them out as
 * ordered signals. A report goes through addObject, removeObject or modifyObject into a set and
 * then to scheduleDelivery, which delivers at once unless a batch is open; endBatch delivers what
 * an open batch gathered. The registry of top-level ids is kept apart from the pending sets,
 * decides which removals count, and feeds the document queries. Reports about components are
 * turned into modifications, partly of their topmost object. deliverBatch empties the sets before
 * sendUpdates emits, so calls to beginBatch and endBatch must pair up for changes to arrive
 * together.
 */
#include "tldocappnotifier.h"

#include <QtCore/QMetaMethod>

#include "tldoc.h"
#include "tlobject.h"
#include "tlobjpropssetter.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {
// QSet iterates in no fixed order, so ids are sorted wherever their order reaches a caller or a
// signal.
QList<TLObjectID> sortedIds(const QSet<TLObjectID>& set)
{
    QList<TLObjectID> ids(set.cbegin(), set.cend());
    std::sort(ids.begin(), ids.end());
    return ids;
}
// Whether the object has a prerequisite other than itself that is still pending.
template <class Pending>
bool notifierWaitsOn(const TLDoc* doc, TLObjectID id, Pending pending)
{
    // An id the document cannot resolve waits on nothing, so it cannot hold a batch back.
    const TLObject* o = doc ? doc->objectWithID(id) : nullptr;
    if (!o)
        return false;
    for (const TLObject* p : o->prerequisites())
        if (p && p->id() != id && pending(p->id()))
            return true;
    return false;
}

} // namespace

TLDocAppNotifier::TLDocAppNotifier(TLDoc* doc, QObject* parent) : QObject(parent), doc_(doc)
{
    // Registered by name so that the signal arguments can travel through queued connections.
    qRegisterMetaType<TLObjectID>("TLObjectID");
    qRegisterMetaType<TLDocAppNotifier::ModificationSet>("TLDocAppNotifier::ModificationSet");
    // Objects already in the document are registered without being reported as added.
    if (doc_)
        for (TLObject* o : doc_->topLevelObjects())
            registry_.insert(o->id());
}

TLDocAppNotifier::~TLDocAppNotifier() = default;

// Climbs the parent chain; a top-level object gives itself and null gives null.
const TLObject* TLDocAppNotifier::topmost(const TLObject* object) const
{
    while (object && object->parentObject())
        object = object->parentObject();
    return object;
}

// --- queries ------------------------------------------------------------------------------------

namespace {

// The visible descendants of an object, each before its own components.
void appendVisibleDescendants(const TLObject* parent, QList<TLObjectID>& result)
{
    if (parent->childCount() == 0)
        return;
    const QList<TLObject*> children = parent->childObjects();
    for (const TLObject* child : children) {
        // Skipping the recursion too means that an invisible child hides its whole subtree.
        if (!child->isVisible())
            continue;
        result.append(child->id());
        appendVisibleDescendants(child, result);
    }
}

} // namespace

// Lists the registered objects of the wanted types, prerequisites first. The type filter applies
// to the output alone, so an unwanted object still takes part in the ordering. With ids 1, 2 and 3
// where 1 rests on 3, the first pass places 2 and 3, the second places 1, and the result is 2, 3,
// 1.
QList<TLObjectID> TLDocAppNotifier::documentObjects(TLObjProps::ObjectTypes types) const
{
    QList<TLObjectID> result;
    if (!doc_)
        return result;
    const QList<TLObjectID> ids = sortedIds(registry_);
    const qsizetype count = ids.size();
    // Each object is looked up once, with the places (in id order) of the registered objects other
    // than itself that it rests on: a large document lists tens of thousands, and the passes below
    // ask about each of them again.
    QHash<TLObjectID, qsizetype> place;
    place.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        place.insert(ids.at(i), i);
    std::vector<const TLObject*> objects(size_t(count), nullptr);
    // The prerequisite places of all objects lie end to end in rests; those of object i run from
    // firstRest[i] up to, but not including, firstRest[i + 1]. If just the object at place 1 has
    // prerequisites, at places 0 and 2, firstRest is 0, 0, 2, 2 and rests is 0, 2.
    std::vector<qsizetype> firstRest(size_t(count) + 1, 0);
    std::vector<qsizetype> rests;
    for (qsizetype i = 0; i < count; ++i) {
        firstRest[size_t(i)] = qsizetype(rests.size());
        const TLObject* o = doc_->objectWithID(ids.at(i));
        objects[size_t(i)] = o;
        // A registered id without an object keeps its null entry; it is placed like the others but
        // not listed.
        if (!o)
            continue;
        for (const TLObject* p : o->prerequisites())
            if (p && p->id() != ids.at(i))
                if (const auto it = place.constFind(p->id()); it != place.cend())
                    rests.push_back(it.value());
    }
    // The extra closing entry gives the last object an end to its range.
    firstRest[size_t(count)] = qsizetype(rests.size());
    result.reserve(count);
    std::vector<bool> placed(size_t(count), false);
    std::vector<qsizetype> pending(static_cast<size_t>(count));
    std::iota(pending.begin(), pending.end(), qsizetype(0));
    // Pass by pass, an object goes once every registered prerequisite is placed; a pass that
    // places nothing means a cycle, whose objects then go in id order.
    std::vector<qsizetype> now, held;
    while (!pending.empty()) {
        now.clear();
        held.clear();
        // Nothing is marked as placed until the scan is over, so the outcome of a pass does not
        // depend on the scan order.
        for (qsizetype i : pending) {
            const auto first = rests.cbegin() + firstRest[size_t(i)];
            const auto last = rests.cbegin() + firstRest[size_t(i) + 1];
            const bool wait = std::any_of(first, last, [&placed](qsizetype r) { return !placed[size_t(r)]; });
            (wait ? held : now).push_back(i);
        }
        // The swap leaves held empty, which ends the loop after this pass. Objects that merely
        // rest on the cycle are released with it.
        if (now.empty())
            now.swap(held);
        for (qsizetype i : now) {
            placed[size_t(i)] = true;
            const TLObject* o = objects[size_t(i)];
            if (o && (uint(o->objectType()) & uint(types)))
                result.append(ids.at(i));
        }
        pending.swap(held);
    }
    return result;
}

// The object comes first, whether visible or not, followed by its visible descendants. An
// unregistered id gives an empty list, and addObject registers just objects without a parent.
QList<TLObjectID> TLDocAppNotifier::objectComponents(TLObjectID id) const
{
    QList<TLObjectID> result;
    const TLObject* o = doc_ ? doc_->objectWithID(id) : nullptr;
    if (!o || !registry_.contains(id))
        return result;
    result.reserve(1 + o->childCount());
    result.append(id);
    appendVisibleDescendants(o, result);
    return result;
}

TLObjProps::ObjectType TLDocAppNotifier::objectType(TLObjectID id) const
{
    const TLObject* o = doc_ ? doc_->objectWithID(id) : nullptr;
    return o ? o->objectType() : TLObjProps::NoType;
}

bool TLDocAppNotifier::objectVisible(TLObjectID id) const
{
    const TLObject* o = doc_ ? doc_->objectWithID(id) : nullptr;
    return o && o->isVisible();
}

bool TLDocAppNotifier::fillInObjectInfo(TLObjectID id, TLObjPropsSetter* setter) const
{
    const TLObject* o = doc_ ? doc_->objectWithID(id) : nullptr;
    if (!o || !setter)
        return false;
    o->fillInObjectInfo(setter);
    return true;
}

// --- reports ------------------------------------------------------------------------------------

void TLDocAppNotifier::clearGraph()
{
    ++reports_;
    // Pending changes are dropped with the registry, while the batch depth stays as it is. The
    // signal goes out at once, even inside an open batch.
    registry_.clear();
    added_.clear();
    removed_.clear();
    modified_.clear();
    Q_EMIT graphCleared();
}

void TLDocAppNotifier::addObject(const TLObject* object)
{
    if (!object)
        return;
    ++reports_;
    if (object->parentObject()) {
        // A new component is a change of its topmost object. modifyObject counts as a report as
        // well, so the counter can rise by more than one here: compare it for equality, not as a
        // tally of calls.
        modifyObject(topmost(object), TLObjProps::ComponentsModified);
        modifyObject(object, TLObjProps::Modifications(0x43f));
        return;
    }
    const TLObjectID id = object->id();
    registry_.insert(id);
    // Views receive the added object whole, so older modification bits are pointless. An id
    // removed earlier in the batch stays in removed_ as well, and views then see its removal
    // followed by its addition.
    modified_.remove(id);
    added_.insert(id);
    scheduleDelivery();
}

void TLDocAppNotifier::reserveObjects(qsizetype count)
{
    if (count <= 0)
        return;
    registry_.reserve(registry_.size() + count);
    added_.reserve(added_.size() + count);
}

void TLDocAppNotifier::removeObject(const TLObject* object, bool viaParent)
{
    if (!object)
        return;
    ++reports_;
    const TLObjectID id = object->id();
    modified_.remove(id);
    if (viaParent && object->parentObject()) {
        modifyObject(topmost(object), TLObjProps::ComponentsModified);
        return;
    }
    // Descendants are visited so that their pending modifications go too; one that is not
    // registered stops at the registry check below.
    for (const TLObject* c : object->childObjects())
        removeObject(c, false);
    if (!registry_.remove(id))
        return;
    // An object added and removed within one batch cancels out and views hear nothing of it. One
    // that existed before the batch is reported as removed.
    if (!added_.remove(id))
        removed_.insert(id);
    scheduleDelivery();
}

void TLDocAppNotifier::modifyObject(const TLObject* object, TLObjProps::Modifications what)
{
    if (!object)
        return;
    ++reports_;
    const TLObjectID top = TLObject::TopLevelIDPart(object->id());
    // Modifications of an object being added or removed, or of its components, are dropped,
    // because the addition or removal already covers them.
    if (added_.contains(top) || removed_.contains(top))
        return;
    const TLObjProps::Modifications objectLevel = what & TLObjProps::ObjectLevelModifications;
    // Object-level bits belong to the topmost object, and the rest stay with the component. The
    // parent test also ends the recursion, since a topmost object has no parent.
    if (objectLevel && object->parentObject()) {
        modifyObject(topmost(object), objectLevel);
        what &= ~TLObjProps::Modifications(TLObjProps::ObjectLevelModifications);
    }
    if (!what)
        return;
    // Repeated reports for one object merge their bits into a single entry.
    modified_[object->id()] |= what;
    scheduleDelivery();
}

// Forgets the pending changes but keeps the registry, the batch depth and the report count.
void TLDocAppNotifier::clearNotifications()
{
    added_.clear();
    removed_.clear();
    modified_.clear();
}

// --- batching -----------------------------------------------------------------------------------

void TLDocAppNotifier::beginBatch()
{
    ++depth_;
}

void TLDocAppNotifier::endBatch()
{
    // A surplus call leaves the depth at zero instead of taking it negative, which would block
    // later deliveries.
    if (depth_ > 0)
        --depth_;
    if (depth_ == 0 && hasPendingChanges())
        deliverBatch();
}

void TLDocAppNotifier::scheduleDelivery()
{
    if (depth_ == 0)
        deliverBatch();
}

void TLDocAppNotifier::deliverBatch()
{
    // Nobody listens yet (a document being loaded for a comparison, or before any view is made): the
    // batch is dropped without putting it in order.
    static const QMetaMethod removedSignal = QMetaMethod::fromSignal(&TLDocAppNotifier::objectsRemoved);
    static const QMetaMethod addedSignal = QMetaMethod::fromSignal(&TLDocAppNotifier::objectsAdded);
    static const QMetaMethod modifiedSignal = QMetaMethod::fromSignal(&TLDocAppNotifier::objectsModified);
    if (!isSignalConnected(removedSignal) && !isSignalConnected(addedSignal) && !isSignalConnected(modifiedSignal)) {
        removed_.clear();
        added_.clear();
        modified_.clear();
        return;
    }
    const QList<TLObjectID> removed = sortedIds(removed_);
    const QList<TLObjectID> added = sortedIds(added_);
    ModificationSet modified = modified_;
    // Emptied before any signal goes out, so a change reported by a slot enters fresh sets and is
    // neither lost nor sent twice.
    removed_.clear();
    added_.clear();
    modified_.clear();
    sendUpdates(removed, added, modified);
}

void TLDocAppNotifier::sendUpdates(QList<TLObjectID> removed, QList<TLObjectID> added, ModificationSet modified)
{
    while (true) {
        if (!removed.isEmpty()) {
            Q_EMIT objectsRemoved(removed);
            removed.clear();
        }
        // An added object is held while a prerequisite is itself among the added or modified ones
        // of this pass. If 2 rests on 1 and both are added, the first pass sends 1 and the second
        // sends 2.
        const QSet<TLObjectID> addedSet(added.cbegin(), added.cend());
        QList<TLObjectID> heldAdded;
        QSet<TLObjectID> heldAddedSet;
        for (TLObjectID id : std::as_const(added))
            if (notifierWaitsOn(doc_, id, [&](TLObjectID pid) {
                    return addedSet.contains(pid) || heldAddedSet.contains(pid) || modified.contains(pid);
                })) {
                heldAdded.append(id);
                heldAddedSet.insert(id);
            }
        QList<TLObjectID> sendAdded;
        for (TLObjectID id : std::as_const(added))
            if (!heldAddedSet.contains(id))
                sendAdded.append(id);

        QList<TLObjectID> keys = modified.keys();
        std::sort(keys.begin(), keys.end());
        // Held entries move from modified to heldModified, and the test looks in both, so the
        // outcome does not depend on key order. A prerequisite in sendAdded does not hold a
        // modification back, because additions are emitted first.
        ModificationSet heldModified;
        for (TLObjectID id : keys)
            if (notifierWaitsOn(doc_, id, [&](TLObjectID pid) {
                    return heldAddedSet.contains(pid) || modified.contains(pid) || heldModified.contains(pid);
                }))
                heldModified.insert(id, modified.take(id));

        if (sendAdded.isEmpty() && modified.isEmpty() && (!heldAdded.isEmpty() || !heldModified.isEmpty())) {
            // No progress: the held objects wait on each other. Deliver them as they stand.
            if (!heldAdded.isEmpty())
                Q_EMIT objectsAdded(heldAdded);
            if (!heldModified.isEmpty())
                Q_EMIT objectsModified(heldModified);
            return;
        }
        if (!sendAdded.isEmpty())
            Q_EMIT objectsAdded(sendAdded);
        if (!modified.isEmpty())
            Q_EMIT objectsModified(modified);
        if (heldAdded.isEmpty() && heldModified.isEmpty())
            return;
        // What was held becomes the next pass. Something was sent in this one, so the remainder
        // shrinks and the loop ends.
        added = heldAdded;
        modified = heldModified;
    }
}

#include "moc_tldocappnotifier.cpp"
