#include "tldocappnotifier.h"

#include <QtCore/QMetaMethod>

#include "tldoc.h"
#include "tlobject.h"
#include "tlobjpropssetter.h"

#include <algorithm>

namespace {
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
    qRegisterMetaType<TLObjectID>("TLObjectID");
    qRegisterMetaType<TLDocAppNotifier::ModificationSet>("TLDocAppNotifier::ModificationSet");
    if (doc_)
        for (TLObject* o : doc_->topLevelObjects())
            registry_.insert(o->id());
}

TLDocAppNotifier::~TLDocAppNotifier() = default;

const TLObject* TLDocAppNotifier::topmost(const TLObject* object) const
{
    while (object && object->parentObject())
        object = object->parentObject();
    return object;
}

// --- queries ------------------------------------------------------------------------------------

QList<TLObjectID> TLDocAppNotifier::documentObjects(TLObjProps::ObjectTypes types) const
{
    QList<TLObjectID> result;
    if (!doc_)
        return result;
    QList<TLObjectID> pending = sortedIds(registry_);
    // Room for every registered object up front: a large document lists tens of thousands.
    result.reserve(pending.size());
    QSet<TLObjectID> placed;
    placed.reserve(pending.size());
    // Pass by pass, an object goes once every registered prerequisite is placed; a pass that
    // places nothing means a cycle, whose objects then go in id order.
    while (!pending.isEmpty()) {
        QList<TLObjectID> held;
        QList<TLObjectID> now;
        now.reserve(pending.size());
        const QSet<TLObjectID> pendingSet(pending.cbegin(), pending.cend());
        for (TLObjectID id : pending) {
            const TLObject* o = doc_->objectWithID(id);
            bool wait = false;
            if (o)
                for (const TLObject* p : o->prerequisites())
                    if (p && p->id() != id && pendingSet.contains(p->id()) && !placed.contains(p->id()))
                        wait = true;
            (wait ? held : now).append(id);
        }
        if (now.isEmpty()) {
            now = held;
            held.clear();
        }
        for (TLObjectID id : now) {
            placed.insert(id);
            const TLObject* o = doc_->objectWithID(id);
            if (o && (uint(o->objectType()) & uint(types)))
                result.append(id);
        }
        pending = held;
    }
    return result;
}

QList<TLObjectID> TLDocAppNotifier::objectComponents(TLObjectID id) const
{
    QList<TLObjectID> result;
    const TLObject* o = doc_ ? doc_->objectWithID(id) : nullptr;
    if (!o || !registry_.contains(id))
        return result;
    result.append(id);
    std::function<void(const TLObject*)> walk = [&](const TLObject* parent) {
        for (const TLObject* c : parent->childObjects()) {
            if (!c->isVisible())
                continue;
            result.append(c->id());
            walk(c);
        }
    };
    walk(o);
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
        modifyObject(topmost(object), TLObjProps::ComponentsModified);
        modifyObject(object, TLObjProps::Modifications(0x43f));
        return;
    }
    const TLObjectID id = object->id();
    registry_.insert(id);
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
    for (const TLObject* c : object->childObjects())
        removeObject(c, false);
    if (!registry_.remove(id))
        return;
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
    if (added_.contains(top) || removed_.contains(top))
        return;
    const TLObjProps::Modifications objectLevel = what & TLObjProps::ObjectLevelModifications;
    if (objectLevel && object->parentObject()) {
        modifyObject(topmost(object), objectLevel);
        what &= ~TLObjProps::Modifications(TLObjProps::ObjectLevelModifications);
    }
    if (!what)
        return;
    modified_[object->id()] |= what;
    scheduleDelivery();
}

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
        added = heldAdded;
        modified = heldModified;
    }
}

#include "moc_tldocappnotifier.cpp"
