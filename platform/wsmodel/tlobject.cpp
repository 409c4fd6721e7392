/*
 * Keeps the component tree of workspace objects, gives them ids and turns edits into reported
 * changes that can be undone. An edit such as setLocation assigns the field, records undo and redo
 * closures while the document is journaling, then calls notifyOfChange, which updates the document
 * before telling the notifier. Top-level serials come from one atomic counter, component numbers
 * from a counter in the top-level object. addComponent and takeComponent move ownership into and
 * out of the tree and attach or detach the whole subtree. The closures find objects by id through
 * lookup, not by pointer.
 */
#include "tlobject.h"
#include "tleditor.h"

#include "tlannotationnode.h"
#include "tlcontainernode.h"
#include "tldoc.h"
#include "tldocappnotifier.h"
#include "tlloopnode.h"
#include "tlmodelerror.h"
#include "tlobjpropssetter.h"
#include "tlsuperdoc.h"

#include <atomic>

namespace {
// The serial sits above the component bits. It starts at 1 because serial 0 would give id 0, which
// is INVALID_ID; the first id is 1 << 20 = 1048576.
std::atomic<TLObjectID> gNextSerial{1};
}

TLObjectID TLObject::newTopLevelID()
{
    return gNextSerial.fetch_add(1) << kComponentBits;
}

// Serials below the counter count as issued, including those skipped when reserveTopLevelID raised
// it: reserving serial 7 in a new process makes 1 to 7 pass.
bool TLObject::isIssuedTopLevelID(TLObjectID id)
{
    return isTopLevelID(id) && (id >> kComponentBits) < gNextSerial.load();
}

void TLObject::reserveTopLevelID(TLObjectID id)
{
    const TLObjectID serial = (id >> kComponentBits) + 1;
    TLObjectID next = gNextSerial.load();
    // The counter is only ever raised. A failed exchange reloads next, so the loop ends as soon as
    // another thread has moved the counter far enough.
    while (next < serial && !gNextSerial.compare_exchange_weak(next, serial)) {
    }
}

namespace {
// Scopes of TLObject::PersistentIDsGiven open on this thread.
thread_local int tlobjectPersistentIDsGiven = 0;
} // namespace

// A count instead of a flag lets scopes nest: ids are created again only when the outermost one on
// this thread has ended.
TLObject::PersistentIDsGiven::PersistentIDsGiven()
{
    ++tlobjectPersistentIDsGiven;
}

TLObject::PersistentIDsGiven::~PersistentIDsGiven()
{
    --tlobjectPersistentIDsGiven;
}

TLObject::TLObject(TLObjProps::ObjectType type, TLObjectID id) : type_(type)
{
    if (id == INVALID_ID) {
        id_ = newTopLevelID();
    } else {
        // A restored id must lie below the counter; otherwise newTopLevelID could later give the
        // same id to another object. A reader therefore calls reserveTopLevelID first.
        if (!isIssuedTopLevelID(id))
            throw TLModelError(QStringLiteral("Object id %1 was never issued and cannot be restored.").arg(id));
        id_ = id;
    }
    if (tlobjectPersistentIDsGiven == 0)
        persistentId_ = TLObjProps::PersistentID::create();
}

// The component only gets its number and its parent pointer here; it joins the parent's list, and
// the parent owns it, once addComponent is called. Its persistentId_ stays null, which makes
// persistentID() derive one.
TLObject::TLObject(TLObjProps::ObjectType type, TLObject* parent, TLObjectID id) : type_(type), parent_(parent)
{
    if (!parent)
        throw TLModelError(QStringLiteral("A component needs the object it belongs to."));
    id_ = parent->topLevelObject()->allocateComponentID(id);
}

TLObjProps::PersistentID TLObject::persistentID() const
{
    if (!parent_ || !persistentId_.isNull())
        return persistentId_;
    // Component number 3 of a top-level object answers that object's UUID with number 3. Nothing
    // is stored, so the answer follows a later change of the top-level object's persistent id.
    TLObjProps::PersistentID derived;
    derived.uuid = topLevelObject()->persistentId_.uuid;
    derived.number = int(id_ & kComponentMask);
    return derived;
}

TLObject::~TLObject() = default;

// Runs on the top-level object, whose low id bits are zero, so OR-ing in a number from 1 to
// kComponentMask gives the component id. Components at every depth share this one counter.
TLObjectID TLObject::allocateComponentID(TLObjectID wanted)
{
    if (wanted == INVALID_ID) {
        if (nextComponent_ > kComponentMask)
            throw TLModelError(QStringLiteral("The object \"%1\" has more than %2 components.")
                                   .arg(title().isEmpty() ? QStringLiteral("(unnamed)") : title())
                                   .arg(kComponentMask));
        return id_ | nextComponent_++;
    }
    if (TopLevelIDPart(wanted) != id_ || (wanted & kComponentMask) == 0)
        throw TLModelError(QStringLiteral("Id %1 is not a component id of object %2.").arg(wanted).arg(id_));
    // The counter moves past a requested number and never back: with 4 next, asking for 9 makes 10
    // next, while asking for 2 leaves 4. Whether the number is in use is checked in addComponent.
    nextComponent_ = std::max(nextComponent_, (wanted & kComponentMask) + 1);
    return wanted;
}

TLSuperDoc* TLObject::superDocument() const
{
    return doc_ ? doc_->parent() : nullptr;
}

TLObject* TLObject::topLevelObject()
{
    TLObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

const TLObject* TLObject::topLevelObject() const
{
    const TLObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

QList<TLObject*> TLObject::childObjects() const
{
    QList<TLObject*> result;
    result.reserve(qsizetype(components_.size()));
    for (const auto& c : components_)
        result.append(c.get());
    return result;
}

// Searches the direct components only, not deeper levels.
TLObject* TLObject::child(TLObjectID id) const
{
    for (const auto& c : components_)
        if (c->id_ == id)
            return c.get();
    return nullptr;
}

bool TLObject::edit(TLEditor&)
{
    return false;
}

QList<TLObject*> TLObject::attachedObjects() const
{
    QList<TLObject*> result;
    if (!doc_)
        return result;
    // The link is kept on the annotation's side, as its anchor id, so the document's comments are
    // searched for it.
    for (TLCommentNode* c : doc_->getComments())
        if (auto* a = dynamic_cast<TLAnnotationNode*>(c))
            if (a->anchorID() == id_)
                result.append(a);
    return result;
}

// For setters that do more than assign a field. Replaying the setter repeats its side effects,
// such as nameChanged, which the plain assignment in changeField's closures would miss. The object
// is looked up at replay time, and nothing happens if the document no longer has it.
template <class T>
void TLObject::recordSetterCall(void (TLObject::*setter)(const T&), const T& old, const T& value) const
{
    if (!isJournaling())
        return;
    TLDoc* doc = doc_;
    const TLObjectID oid = id_;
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
    // For a component without an id of its own this is the derived id, so undo stores that value
    // explicitly and persistentID() answers the same as before.
    const TLObjProps::PersistentID old = persistentID();
    persistentId_ = id;
    if (doc_)
        doc_->persistentIDChanged(this, old);
    recordSetterCall(&TLObject::setPersistentID, old, id);
}

void TLObject::setName(const QString& name)
{
    if (name == name_)
        return;
    const QString old = name_;
    name_ = name;
    // The hook runs before the notice, so whatever a kind updates in it is current when listeners
    // read the new name.
    nameChanged(old);
    recordSetterCall(&TLObject::setName, old, name);
    notifyOfChange(TLObjProps::PropertiesModified);
}

void TLObject::setDescription(const QString& description)
{
    changeField(&TLObject::description_, description, TLObjProps::PropertiesModified);
}

void TLObject::setEnabled(bool enabled)
{
    changeField(&TLObject::enabled_, enabled, TLObjProps::PropertiesModified | TLObjProps::ImageModified);
}

void TLObject::setVisible(bool visible)
{
    changeField(&TLObject::visible_, visible, TLObjProps::ComponentsModified);
}

void TLObject::setLocation(const QPointF& location)
{
    // The two fields are changed separately because setLayoutBounds may have made them differ.
    // With (0, 0) stored and (10, 10) laid out, setting (0, 0) changes only location_, and undo
    // brings back (10, 10). The stored field passes no modification flags, so one edit gives at
    // most one notice.
    changeField(&TLObject::storedLocation_, location, TLObjProps::Modifications());
    changeField(&TLObject::location_, location, TLObjProps::PositionModified);
}

void TLObject::setSize(const QSizeF& size)
{
    changeField(&TLObject::storedSize_, size, TLObjProps::Modifications());
    changeField(&TLObject::size_, size, TLObjProps::SizeModified);
}

void TLObject::setLayoutBounds(const QRectF& box)
{
    // Accepts a box in the form bounds() returns, with negative height: (10, 50, 100, -30) gives
    // location (10, 50) and size 100 by 30.
    location_ = box.topLeft();
    size_ = QSizeF(qAbs(box.width()), qAbs(box.height()));
}

void TLObject::setZValue(double z)
{
    changeField(&TLObject::z_, z, TLObjProps::ZOrderModified);
}

void TLObject::setSizePolicy(TLObjProps::SizePolicy policy)
{
    changeField(&TLObject::sizePolicy_, policy, TLObjProps::SizeModified);
}

void TLObject::setStoredProperty(TLObjProps::Property id, const QVariant& value)
{
    // The whole table is copied and replaced, so changeField can compare it and undo can restore
    // the absence of a key as well as an earlier value.
    QHash<TLObjProps::Property, QVariant> next = stored_;
    next.insert(id, value);
    changeField(&TLObject::stored_, next, TLObjProps::PropertiesModified);
}

void TLObject::clearStoredProperty(TLObjProps::Property id)
{
    if (!stored_.contains(id))
        return;
    QHash<TLObjProps::Property, QVariant> next = stored_;
    next.remove(id);
    changeField(&TLObject::stored_, next, TLObjProps::PropertiesModified);
}

TLLoopNode* TLObject::enclosingLoop() const
{
    if (!doc_)
        return nullptr;
    const QList<TLLoopNode*> loops = doc_->loopsContaining(topLevelObject());
    return loops.isEmpty() ? nullptr : loops.first();
}

bool TLObject::inCollapsedContainer() const
{
    return doc_ && inCollapsedContainer(doc_->containerNodes());
}

bool TLObject::isExcludedFromPush() const
{
    // Without a document the container list is empty, so the base rule then depends on visibility
    // alone.
    return isExcludedFromPush(doc_ ? doc_->containerNodes() : QList<TLContainerNode*>());
}

bool TLObject::inCollapsedContainer(const QList<TLContainerNode*>& containers) const
{
    if (!doc_)
        return false;
    const TLObject* top = topLevelObject();
    // A collapsed container is not hidden by its own collapse, hence the test against top; another
    // collapsed container holding it still counts.
    for (TLContainerNode* c : containers)
        if (c != top && c->isCollapsed())
            for (TLObject* o : c->containedObjects())
                if (o == top)
                    return true;
    return false;
}

bool TLObject::canBeEnabled() const
{
    switch (type_) {
    case TLObjProps::Transformer:
    case TLObjProps::RecordNode:
    case TLObjProps::FeatureLink:
    case TLObjProps::AttributeLink: return true;
    default: return false;
    }
}

void TLObject::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    if (!setter)
        return;
    setter->setObjectID(id_);
    setter->setParentID(parent_ ? parent_->id_ : INVALID_ID);
    setter->setObjectType(type_);
    setter->setLocation(location_);
    setter->setSize(size_);
    setter->setZValue(z_);
    setter->setName(name_);
    setter->setTitle(title());
    setter->setVisible(visible_);
    setter->setPersistentID(persistentId_);
    setter->setProperty(TLObjProps::SizePolicyProperty, sizePolicy_);
    setter->setProperty(TLObjProps::EnabledProperty, enabled_);
    if (canBeEnabled())
        setter->setProperty(TLObjProps::CanBeEnabledProperty, true);
    // The annotations anchored to the object (they follow it when it is dragged, when they are set to).
    if (doc_ && !parent_) {
        // With nothing anchored the property is cleared, not set to an empty set, so a record that
        // is filled again drops its earlier list.
        const QSet<TLObjectID> attached = doc_->attachedObjectIDs(id_);
        if (attached.isEmpty())
            setter->clearProperty(TLObjProps::AttachedObjectsProperty);
        else
            setter->setProperty(TLObjProps::AttachedObjectsProperty, QVariant::fromValue(attached));
    }
    // Stored properties are written last, so one with the same key as a property set above
    // replaces it.
    for (auto it = stored_.cbegin(); it != stored_.cend(); ++it)
        setter->setProperty(it.key(), it.value());
}

void TLObject::notifyOfChange(TLObjProps::Modifications what) const
{
    // The document hears of new bounds and z values before the notifier does, so listeners that
    // query it see the current state. Components are left out: only top-level objects are reported
    // this way. An empty `what` does nothing at all.
    if (doc_ && !parent_ && (what & (TLObjProps::PositionModified | TLObjProps::SizeModified)))
        doc_->boundsChanged(const_cast<TLObject*>(this));
    if (doc_ && !parent_ && (what & TLObjProps::ZOrderModified))
        doc_->zValueChanged(this);
    if (doc_ && what)
        if (TLDocAppNotifier* n = doc_->appNotifier())
            n->modifyObject(this, what);
    if (doc_ && what)
        changeNotified(what);
}

bool TLObject::isJournaling() const
{
    return doc_ && doc_->isJournaling();
}

// A detached object has no journal, so the closures are dropped.
void TLObject::recordChange(std::function<void()> undo, std::function<void()> redo) const
{
    if (doc_)
        doc_->recordChange(std::move(undo), std::move(redo));
}

TLObject* TLObject::lookup(TLDoc* doc, TLObjectID id)
{
    return doc ? doc->objectWithID(id) : nullptr;
}

int TLObject::indexOfComponent(const TLObject* component) const
{
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == component)
            return int(i);
    return -1;
}

// A negative or too large index appends. The id check comes before the insertion, so a throw
// leaves the list unchanged and destroys the component passed in.
TLObject* TLObject::addComponent(std::unique_ptr<TLObject> component, int index)
{
    if (!component)
        return nullptr;
    TLObject* raw = component.get();
    raw->parent_ = this;
    if (doc_ && doc_->contains(raw->id_))
        throw TLModelError(QStringLiteral("Object id %1 is already in use.").arg(raw->id_));
    if (index < 0 || index > int(components_.size()))
        index = int(components_.size());
    components_.insert(components_.begin() + index, std::move(component));
    if (doc_) {
        // Attaching first means the component is registered with the document by the time the
        // notifier announces it.
        raw->attachTo(doc_);
        if (TLDocAppNotifier* n = doc_->appNotifier())
            n->addObject(raw);
        if (isJournaling()) {
            TLDoc* doc = doc_;
            const TLObjectID parentId = id_;
            const TLObjectID childId = raw->id_;
            // Owns the component while the addition is undone and is empty while it is in the
            // tree. It is shared because std::function needs copyable captures, which a unique_ptr
            // is not, and because undo and redo must use the same slot.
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
    // Taken before the removal, so that undo can put the component back in its old place. A null
    // component is not found and throws too.
    const int index = indexOfComponent(component);
    if (index < 0)
        throw TLModelError(QStringLiteral("Object %1 is not a component of object %2.")
                               .arg(component ? component->id_ : INVALID_ID)
                               .arg(id_));
    std::unique_ptr<TLObject> taken = takeComponent(component);
    if (isJournaling()) {
        TLDoc* doc = doc_;
        const TLObjectID parentId = id_;
        // Must be read before `taken` is moved into the slot on the next line. Without a journal
        // `taken` still owns the component, which is destroyed on return, so the caller's pointer
        // then dangles.
        const TLObjectID childId = taken->id_;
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
                               .arg(component ? component->id_ : INVALID_ID)
                               .arg(id_));
    // Unlike in addComponent, a negative index means the first place. The upper bound is never
    // negative, as the component found above makes the list non-empty.
    index = std::clamp(index, 0, int(components_.size()) - 1);
    if (index == from)
        return;
    std::unique_ptr<TLObject> c = std::move(components_[std::size_t(from)]);
    components_.erase(components_.begin() + from);
    // The index counts places after the erase, so it is the final position: moving A from 0 to 2
    // in A B C D gives B C A D, and undo moves it from 2 back to 0.
    components_.insert(components_.begin() + index, std::move(c));
    if (isJournaling()) {
        TLDoc* doc = doc_;
        const TLObjectID parentId = id_;
        const TLObjectID childId = component->id_;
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

// The unrecorded half of a removal, shared by removeComponent and the undo and redo closures. The
// caller receives ownership; parent_ keeps its value until addComponent sets it again.
std::unique_ptr<TLObject> TLObject::takeComponent(TLObject* component)
{
    const int index = indexOfComponent(component);
    if (index < 0)
        return nullptr;
    if (doc_) {
        // The notifier is told while the component is still registered and its document pointer is
        // set, so listeners can still look it up.
        if (TLDocAppNotifier* n = doc_->appNotifier())
            n->removeObject(component, true);
        component->detachFrom();
    }
    std::unique_ptr<TLObject> taken = std::move(components_[std::size_t(index)]);
    components_.erase(components_.begin() + index);
    return taken;
}

// Registers an object before its components, but calls onAttached after them: when an object's
// hook runs, its whole subtree is registered and the components' hooks have run.
void TLObject::attachTo(TLDoc* doc)
{
    doc_ = doc;
    doc->registerObject(this);
    for (auto& c : components_)
        c->attachTo(doc);
    onAttached();
}

// The hook comes first, while the object and its subtree are still registered. Components are then
// detached before the object itself, and doc_ is cleared last because unregistering needs it.
void TLObject::detachFrom()
{
    onDetaching();
    for (auto& c : components_)
        c->detachFrom();
    if (doc_)
        doc_->unregisterObject(this);
    doc_ = nullptr;
}
