#include "tldocappnotifier.h"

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
template<class Pending>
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

TLDocAppNotifier::TLDocAppNotifier(TLDoc* doc, QObject* parent) : QObject(parent), m_doc(doc)
{
    qRegisterMetaType<TLObjectID>("TLObjectID");
    qRegisterMetaType<TLDocAppNotifier::ModificationSet>("TLDocAppNotifier::ModificationSet");
    if (m_doc)
        for (TLObject* o : m_doc->topLevelObjects())
            m_registry.insert(o->id());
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
    if (!m_doc)
        return result;
    QList<TLObjectID> pending = sortedIds(m_registry);
    QSet<TLObjectID> placed;
    // Pass by pass, an object goes once every registered prerequisite is placed; a pass that
    // places nothing means a cycle, whose objects then go in id order.
    while (!pending.isEmpty()) {
        QList<TLObjectID> held;
        QList<TLObjectID> now;
        const QSet<TLObjectID> pendingSet(pending.cbegin(), pending.cend());
        for (TLObjectID id : pending) {
            const TLObject* o = m_doc->objectWithID(id);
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
            const TLObject* o = m_doc->objectWithID(id);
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
    const TLObject* o = m_doc ? m_doc->objectWithID(id) : nullptr;
    if (!o || !m_registry.contains(id))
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
    const TLObject* o = m_doc ? m_doc->objectWithID(id) : nullptr;
    return o ? o->objectType() : TLObjProps::NoType;
}

bool TLDocAppNotifier::objectVisible(TLObjectID id) const
{
    const TLObject* o = m_doc ? m_doc->objectWithID(id) : nullptr;
    return o && o->isVisible();
}

bool TLDocAppNotifier::fillInObjectInfo(TLObjectID id, TLObjPropsSetter* setter) const
{
    const TLObject* o = m_doc ? m_doc->objectWithID(id) : nullptr;
    if (!o || !setter)
        return false;
    o->fillInObjectInfo(setter);
    return true;
}

// --- reports ------------------------------------------------------------------------------------

void TLDocAppNotifier::clearGraph()
{
    m_registry.clear();
    m_added.clear();
    m_removed.clear();
    m_modified.clear();
    Q_EMIT graphCleared();
}

void TLDocAppNotifier::addObject(const TLObject* object)
{
    if (!object)
        return;
    if (object->parentObject()) {
        modifyObject(topmost(object), TLObjProps::ComponentsModified);
        modifyObject(object, TLObjProps::Modifications(0x43f));
        return;
    }
    const TLObjectID id = object->id();
    m_registry.insert(id);
    m_modified.remove(id);
    m_added.insert(id);
    scheduleDelivery();
}

void TLDocAppNotifier::removeObject(const TLObject* object, bool viaParent)
{
    if (!object)
        return;
    const TLObjectID id = object->id();
    m_modified.remove(id);
    if (viaParent && object->parentObject()) {
        modifyObject(topmost(object), TLObjProps::ComponentsModified);
        return;
    }
    for (const TLObject* c : object->childObjects())
        removeObject(c, false);
    if (!m_registry.remove(id))
        return;
    if (!m_added.remove(id))
        m_removed.insert(id);
    scheduleDelivery();
}

void TLDocAppNotifier::modifyObject(const TLObject* object, TLObjProps::Modifications what)
{
    if (!object)
        return;
    const TLObjectID top = TLObject::TopLevelIDPart(object->id());
    if (m_added.contains(top) || m_removed.contains(top))
        return;
    const TLObjProps::Modifications objectLevel = what & TLObjProps::ObjectLevelModifications;
    if (objectLevel && object->parentObject()) {
        modifyObject(topmost(object), objectLevel);
        what &= ~TLObjProps::Modifications(TLObjProps::ObjectLevelModifications);
    }
    if (!what)
        return;
    m_modified[object->id()] |= what;
    scheduleDelivery();
}

void TLDocAppNotifier::clearNotifications()
{
    m_added.clear();
    m_removed.clear();
    m_modified.clear();
}

// --- batching -----------------------------------------------------------------------------------

void TLDocAppNotifier::beginBatch()
{
    ++m_depth;
}

void TLDocAppNotifier::endBatch()
{
    if (m_depth > 0)
        --m_depth;
    if (m_depth == 0 && hasPendingChanges())
        deliverBatch();
}

void TLDocAppNotifier::scheduleDelivery()
{
    if (m_depth == 0)
        deliverBatch();
}

void TLDocAppNotifier::deliverBatch()
{
    const QList<TLObjectID> removed = sortedIds(m_removed);
    const QList<TLObjectID> added = sortedIds(m_added);
    ModificationSet modified = m_modified;
    m_removed.clear();
    m_added.clear();
    m_modified.clear();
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
            if (notifierWaitsOn(m_doc, id, [&](TLObjectID pid) {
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
            if (notifierWaitsOn(m_doc, id, [&](TLObjectID pid) {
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
