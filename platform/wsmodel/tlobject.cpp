#include "tlobject.h"

#include "tldoc.h"
#include "tldocappnotifier.h"
#include "tlloopnode.h"
#include "tlmodelerror.h"
#include "tlobjpropssetter.h"
#include "tlsuperdoc.h"
#include "tlannotationnode.h"
#include "tlcontainernode.h"

#include <atomic>

namespace {
std::atomic<TLObjectID> gNextSerial{1};
}

TLObjectID TLObject::newTopLevelID()
{
    return gNextSerial.fetch_add(1) << kComponentBits;
}

bool TLObject::isIssuedTopLevelID(TLObjectID id)
{
    return isTopLevelID(id) && (id >> kComponentBits) < gNextSerial.load();
}

TLObject::TLObject(TLObjProps::ObjectType type, TLObjectID id) : m_type(type)
{
    if (id == INVALID_ID) {
        m_id = newTopLevelID();
    } else {
        if (!isIssuedTopLevelID(id))
            throw TLModelError(QStringLiteral("Object id %1 was never issued and cannot be restored.").arg(id));
        m_id = id;
    }
    m_persistentId = TLObjProps::PersistentID::create();
}

TLObject::TLObject(TLObjProps::ObjectType type, TLObject* parent, TLObjectID id) : m_type(type), m_parent(parent)
{
    if (!parent)
        throw TLModelError(QStringLiteral("A component needs the object it belongs to."));
    m_id = parent->topLevelObject()->allocateComponentID(id);
}

TLObjProps::PersistentID TLObject::persistentID() const
{
    if (!m_parent || !m_persistentId.isNull())
        return m_persistentId;
    TLObjProps::PersistentID derived;
    derived.uuid = topLevelObject()->m_persistentId.uuid;
    derived.number = int(m_id & kComponentMask);
    return derived;
}

TLObject::~TLObject() = default;

TLObjectID TLObject::allocateComponentID(TLObjectID wanted)
{
    if (wanted == INVALID_ID) {
        if (m_nextComponent > kComponentMask)
            throw TLModelError(QStringLiteral("Too many components in object %1.").arg(m_id));
        return m_id | m_nextComponent++;
    }
    if (TopLevelIDPart(wanted) != m_id || (wanted & kComponentMask) == 0)
        throw TLModelError(QStringLiteral("Id %1 is not a component id of object %2.").arg(wanted).arg(m_id));
    m_nextComponent = std::max(m_nextComponent, (wanted & kComponentMask) + 1);
    return wanted;
}

TLSuperDoc* TLObject::superDocument() const
{
    return m_doc ? m_doc->parent() : nullptr;
}

TLObject* TLObject::topLevelObject()
{
    TLObject* o = this;
    while (o->m_parent)
        o = o->m_parent;
    return o;
}

const TLObject* TLObject::topLevelObject() const
{
    const TLObject* o = this;
    while (o->m_parent)
        o = o->m_parent;
    return o;
}

QList<TLObject*> TLObject::childObjects() const
{
    QList<TLObject*> result;
    result.reserve(qsizetype(m_components.size()));
    for (const auto& c : m_components)
        result.append(c.get());
    return result;
}

TLObject* TLObject::child(TLObjectID id) const
{
    for (const auto& c : m_components)
        if (c->m_id == id)
            return c.get();
    return nullptr;
}

QList<TLObject*> TLObject::attachedObjects() const
{
    QList<TLObject*> result;
    if (!m_doc)
        return result;
    for (TLCommentNode* c : m_doc->getComments())
        if (auto* a = dynamic_cast<TLAnnotationNode*>(c))
            if (a->anchorID() == m_id)
                result.append(a);
    return result;
}

template<class T>
void TLObject::recordSetterCall(void (TLObject::*setter)(const T&), const T& old, const T& value) const
{
    if (!isJournaling())
        return;
    TLDoc* doc = m_doc;
    const TLObjectID oid = m_id;
    recordChange(
        [doc, oid, setter, old] {
            if (TLObject* o = lookup(doc, oid))
                (o->*setter)(old);
        },
        [doc, oid, setter, value] {
            if (TLObject* o = lookup(doc, oid))
                (o->*setter)(value);
        });
}

void TLObject::setPersistentID(const TLObjProps::PersistentID& id)
{
    if (id == persistentID())
        return;
    const TLObjProps::PersistentID old = persistentID();
    m_persistentId = id;
    if (m_doc)
        m_doc->persistentIDChanged(this, old);
    recordSetterCall(&TLObject::setPersistentID, old, id);
}

void TLObject::setName(const QString& name)
{
    if (name == m_name)
        return;
    const QString old = m_name;
    m_name = name;
    nameChanged(old);
    recordSetterCall(&TLObject::setName, old, name);
    notifyOfChange(TLObjProps::PropertiesModified);
}

void TLObject::setEnabled(bool enabled)
{
    changeField(&TLObject::m_enabled, enabled, TLObjProps::PropertiesModified | TLObjProps::ImageModified);
}

void TLObject::setVisible(bool visible)
{
    changeField(&TLObject::m_visible, visible, TLObjProps::ComponentsModified);
}

void TLObject::setLocation(const QPointF& location)
{
    changeField(&TLObject::m_location, location, TLObjProps::PositionModified);
}

void TLObject::setSize(const QSizeF& size)
{
    changeField(&TLObject::m_size, size, TLObjProps::SizeModified);
}

void TLObject::setZValue(double z)
{
    changeField(&TLObject::m_z, z, TLObjProps::ZOrderModified);
}

void TLObject::setSizePolicy(TLObjProps::SizePolicy policy)
{
    changeField(&TLObject::m_sizePolicy, policy, TLObjProps::SizeModified);
}

void TLObject::setStoredProperty(TLObjProps::Property id, const QVariant& value)
{
    QHash<TLObjProps::Property, QVariant> next = m_stored;
    next.insert(id, value);
    changeField(&TLObject::m_stored, next, TLObjProps::PropertiesModified);
}

void TLObject::clearStoredProperty(TLObjProps::Property id)
{
    if (!m_stored.contains(id))
        return;
    QHash<TLObjProps::Property, QVariant> next = m_stored;
    next.remove(id);
    changeField(&TLObject::m_stored, next, TLObjProps::PropertiesModified);
}

TLLoopNode* TLObject::enclosingLoop() const
{
    if (!m_doc)
        return nullptr;
    const QList<TLLoopNode*> loops = m_doc->loopsContaining(topLevelObject());
    return loops.isEmpty() ? nullptr : loops.first();
}

bool TLObject::inCollapsedContainer() const
{
    if (!m_doc)
        return false;
    const TLObject* top = topLevelObject();
    for (TLContainerNode* c : m_doc->containerNodes())
        if (c != top && c->isCollapsed())
            for (TLObject* o : c->containedObjects())
                if (o == top)
                    return true;
    return false;
}

void TLObject::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    if (!setter)
        return;
    setter->setObjectID(m_id);
    setter->setParentID(m_parent ? m_parent->m_id : INVALID_ID);
    setter->setObjectType(m_type);
    setter->setLocation(m_location);
    setter->setSize(m_size);
    setter->setZValue(m_z);
    setter->setName(m_name);
    setter->setTitle(title());
    setter->setVisible(m_visible);
    setter->setPersistentID(m_persistentId);
    setter->setProperty(TLObjProps::SizePolicyProperty, m_sizePolicy);
    setter->setProperty(TLObjProps::EnabledProperty, m_enabled);
    for (auto it = m_stored.cbegin(); it != m_stored.cend(); ++it)
        setter->setProperty(it.key(), it.value());
}

void TLObject::notifyOfChange(TLObjProps::Modifications what) const
{
    if (m_doc && what)
        if (TLDocAppNotifier* n = m_doc->appNotifier())
            n->modifyObject(this, what);
}

bool TLObject::isJournaling() const
{
    return m_doc && m_doc->isJournaling();
}

void TLObject::recordChange(std::function<void()> undo, std::function<void()> redo) const
{
    if (m_doc)
        m_doc->recordChange(std::move(undo), std::move(redo));
}

TLObject* TLObject::lookup(TLDoc* doc, TLObjectID id)
{
    return doc ? doc->objectWithID(id) : nullptr;
}

int TLObject::indexOfComponent(const TLObject* component) const
{
    for (std::size_t i = 0; i < m_components.size(); ++i)
        if (m_components[i].get() == component)
            return int(i);
    return -1;
}

TLObject* TLObject::addComponent(std::unique_ptr<TLObject> component, int index)
{
    if (!component)
        return nullptr;
    TLObject* raw = component.get();
    raw->m_parent = this;
    if (m_doc && m_doc->contains(raw->m_id))
        throw TLModelError(QStringLiteral("Object id %1 is already in use.").arg(raw->m_id));
    if (index < 0 || index > int(m_components.size()))
        index = int(m_components.size());
    m_components.insert(m_components.begin() + index, std::move(component));
    if (m_doc) {
        raw->attachTo(m_doc);
        if (TLDocAppNotifier* n = m_doc->appNotifier())
            n->addObject(raw);
        if (isJournaling()) {
            TLDoc* doc = m_doc;
            const TLObjectID parentId = m_id;
            const TLObjectID childId = raw->m_id;
            auto slot = std::make_shared<std::unique_ptr<TLObject>>();
            recordChange(
                [doc, parentId, childId, slot] {
                    TLObject* parent = lookup(doc, parentId);
                    TLObject* child = lookup(doc, childId);
                    if (parent && child)
                        *slot = parent->takeComponent(child);
                },
                [doc, parentId, index, slot] {
                    TLObject* parent = lookup(doc, parentId);
                    if (parent && *slot)
                        parent->addComponent(std::move(*slot), index);
                });
        }
    }
    return raw;
}

void TLObject::removeComponent(TLObject* component)
{
    const int index = indexOfComponent(component);
    if (index < 0)
        throw TLModelError(QStringLiteral("Object %1 is not a component of object %2.")
                               .arg(component ? component->m_id : INVALID_ID)
                               .arg(m_id));
    std::unique_ptr<TLObject> taken = takeComponent(component);
    if (isJournaling()) {
        TLDoc* doc = m_doc;
        const TLObjectID parentId = m_id;
        const TLObjectID childId = taken->m_id;
        auto slot = std::make_shared<std::unique_ptr<TLObject>>(std::move(taken));
        recordChange(
            [doc, parentId, index, slot] {
                TLObject* parent = lookup(doc, parentId);
                if (parent && *slot)
                    parent->addComponent(std::move(*slot), index);
            },
            [doc, parentId, childId, slot] {
                TLObject* parent = lookup(doc, parentId);
                TLObject* child = lookup(doc, childId);
                if (parent && child)
                    *slot = parent->takeComponent(child);
            });
    }
}

void TLObject::moveComponent(TLObject* component, int index)
{
    const int from = indexOfComponent(component);
    if (from < 0)
        throw TLModelError(QStringLiteral("Object %1 is not a component of object %2.")
                               .arg(component ? component->m_id : INVALID_ID)
                               .arg(m_id));
    index = std::clamp(index, 0, int(m_components.size()) - 1);
    if (index == from)
        return;
    std::unique_ptr<TLObject> c = std::move(m_components[std::size_t(from)]);
    m_components.erase(m_components.begin() + from);
    m_components.insert(m_components.begin() + index, std::move(c));
    if (isJournaling()) {
        TLDoc* doc = m_doc;
        const TLObjectID parentId = m_id;
        const TLObjectID childId = component->m_id;
        recordChange(
            [doc, parentId, childId, from] {
                TLObject* parent = lookup(doc, parentId);
                TLObject* child = lookup(doc, childId);
                if (parent && child)
                    parent->moveComponent(child, from);
            },
            [doc, parentId, childId, index] {
                TLObject* parent = lookup(doc, parentId);
                TLObject* child = lookup(doc, childId);
                if (parent && child)
                    parent->moveComponent(child, index);
            });
    }
    notifyOfChange(TLObjProps::ComponentsModified);
}

std::unique_ptr<TLObject> TLObject::takeComponent(TLObject* component)
{
    const int index = indexOfComponent(component);
    if (index < 0)
        return nullptr;
    if (m_doc) {
        if (TLDocAppNotifier* n = m_doc->appNotifier())
            n->removeObject(component, true);
        component->detachFrom();
    }
    std::unique_ptr<TLObject> taken = std::move(m_components[std::size_t(index)]);
    m_components.erase(m_components.begin() + index);
    return taken;
}

void TLObject::attachTo(TLDoc* doc)
{
    m_doc = doc;
    doc->registerObject(this);
    for (auto& c : m_components)
        c->attachTo(doc);
    onAttached();
}

void TLObject::detachFrom()
{
    onDetaching();
    for (auto& c : m_components)
        c->detachFrom();
    if (m_doc)
        m_doc->unregisterObject(this);
    m_doc = nullptr;
}
