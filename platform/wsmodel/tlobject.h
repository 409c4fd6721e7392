// Base of every object of a workspace document: identity (a 64-bit id that is never reused in the
// process and a persistent id that survives save and load), kind, place in the component tree,
// display geometry and the common flags. Every change made through its setters is reported to
// the document's change notifier and recorded in the open journal, so that it can be reverted.
#pragma once

#include "tlobjprops.h"

#include <QtCore/QList>
#include <QtCore/QRectF>

#include <functional>
#include <memory>
#include <vector>

class TLDoc;
class TLEditor;
class TLSuperDoc;
class TLObjPropsSetter;
class TLLoopNode;
class TLContainerNode;

class TLObject
{
public:
    static constexpr TLObjectID INVALID_ID = 0;
    // Low bits of an id number the components of one top-level object.
    static constexpr int kComponentBits = 20;
    static constexpr TLObjectID kComponentMask = (TLObjectID(1) << kComponentBits) - 1;

    // The id of the top-level object an id belongs to (itself for a top-level object).
    static TLObjectID TopLevelIDPart(TLObjectID id) { return id & ~kComponentMask; }
    static bool isTopLevelID(TLObjectID id) { return id != INVALID_ID && (id & kComponentMask) == 0; }
    // A fresh top-level id; ids are never handed out twice in a process.
    static TLObjectID newTopLevelID();
    // Whether a top-level id has been handed out in this process (only those may be restored).
    static bool isIssuedTopLevelID(TLObjectID id);
    // Marks a top-level id as handed out, so that it may be given to an object and newTopLevelID never
    // gives it (nor any below it) again.
    static void reserveTopLevelID(TLObjectID id);

    TLObject(const TLObject&) = delete;
    TLObject& operator=(const TLObject&) = delete;
    virtual ~TLObject();

    TLObjectID id() const { return id_; }
    TLObjectID objectID() const { return id_; }
    TLObjProps::ObjectType objectType() const { return type_; }
    TLObjProps::ObjectType type() const { return type_; }
    bool isOfType(TLObjProps::ObjectTypes mask) const { return (uint(type_) & uint(mask)) != 0; }

    // The document that holds the object; null while the object is detached.
    TLDoc* document() const { return doc_; }
    TLSuperDoc* superDocument() const;

    TLObject* parentObject() const { return parent_; }
    TLObject* topLevelObject();
    const TLObject* topLevelObject() const;
    QList<TLObject*> childObjects() const;
    TLObject* child(TLObjectID id) const;
    int childCount() const { return int(components_.size()); }
    // Objects that must be shown before this one can be (the nodes a link joins, an anchor).
    virtual QList<const TLObject*> prerequisites() const { return {}; }
    // Objects whose position follows this one (annotations anchored to it).
    QList<TLObject*> attachedObjects() const;
    // Opens the object's own dialog through the program's editor (a transformer's parameters, a feature
    // type's properties); true when accepted. Objects without a dialog answer false.
    virtual bool edit(TLEditor& editor);

    // A top-level object has its own UUID; a component, unless given one, is named by its
    // top-level object's UUID and its component number, so that it is as stable as that.
    TLObjProps::PersistentID persistentID() const;
    void setPersistentID(const TLObjProps::PersistentID& id);
    // While one lives on this thread, top-level objects are made without a persistent id of their
    // own: their maker gives each the one it has (a reader taking them from a file).
    class PersistentIDsGiven
    {
    public:
        PersistentIDsGiven();
        ~PersistentIDsGiven();
        PersistentIDsGiven(const PersistentIDsGiven&) = delete;
        PersistentIDsGiven& operator=(const PersistentIDsGiven&) = delete;
    };

    QString name() const { return name_; }
    virtual void setName(const QString& name);
    // The text shown for the object; the name unless a kind says otherwise.
    virtual QString title() const { return name_; }
    // The user's description of the object (empty unless given; saved with the workspace).
    QString description() const { return description_; }
    void setDescription(const QString& description);

    bool isEnabled() const { return enabled_; }
    bool enabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    // Whether the user can enable or disable the object: transformers, feature types and connections
    // (a breakpoint while its connection is enabled). Display records carry it as CanBeEnabledProperty.
    virtual bool canBeEnabled() const;
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);

    QPointF location() const { return location_; }
    void setLocation(const QPointF& location);
    QSizeF size() const { return size_; }
    void setSize(const QSizeF& size);
    // The bounds the canvas laid the object out at, set without a notice or an undo record. They are
    // what location() and size() answer until the next edit, but not what the workspace keeps: the
    // stored location and size stay as the file gave them or the last edit set them.
    void setLayoutBounds(const QRectF& box);
    QPointF storedLocation() const { return storedLocation_; }
    QSizeF storedSize() const { return storedSize_; }
    // The object's area: from the top-left corner with the width and a negative height.
    QRectF bounds() const { return QRectF(location_, QSizeF(size_.width(), -size_.height())); }
    double zValue() const { return z_; }
    void setZValue(double z);
    TLObjProps::SizePolicy sizePolicy() const { return sizePolicy_; }
    void setSizePolicy(TLObjProps::SizePolicy policy);

    // Further display properties kept for the object (colours, styles, labels).
    QVariant storedProperty(TLObjProps::Property id) const { return stored_.value(id); }
    bool hasStoredProperty(TLObjProps::Property id) const { return stored_.contains(id); }
    void setStoredProperty(TLObjProps::Property id, const QVariant& value);
    void clearStoredProperty(TLObjProps::Property id);
    // Every further display property kept, by id.
    const QHash<TLObjProps::Property, QVariant>& storedProperties() const { return stored_; }

    // The loop that holds this object (its top-level object), or null.
    TLLoopNode* enclosingLoop() const;
    bool isInsideLoop() const { return enclosingLoop() != nullptr; }
    // Whether a collapsed bookmark or loop holds this object (its top-level object).
    bool inCollapsedContainer() const;
    // The same among `containers` (the document's, fetched once by a caller asking of many objects).
    bool inCollapsedContainer(const QList<TLContainerNode*>& containers) const;
    // Whether making room on the canvas (a container expanding) leaves this object where it is: it
    // is hidden, or a collapsed container holds it, so it takes no room of its own.
    bool isExcludedFromPush() const;
    // The same with the document's containers fetched once by the caller.
    virtual bool isExcludedFromPush(const QList<TLContainerNode*>& containers) const
    {
        return !visible_ || inCollapsedContainer(containers);
    }

    // Fills a display record with the object's current state.
    virtual void fillInObjectInfo(TLObjPropsSetter* setter) const;
    // Reports a change of the object to the document's change notifier.
    void notifyOfChange(TLObjProps::Modifications what) const;

protected:
    // Called with every change reported, done or undone, for kinds whose changes concern other
    // objects too.
    virtual void changeNotified(TLObjProps::Modifications) const { }

public:

protected:
    // A top-level object; INVALID_ID asks for a fresh id, any other id must have been issued.
    TLObject(TLObjProps::ObjectType type, TLObjectID id);
    // A component of `parent`; INVALID_ID asks for the next component id of the top-level object.
    TLObject(TLObjProps::ObjectType type, TLObject* parent, TLObjectID id);

    // Whether changes are being recorded into an open journal.
    bool isJournaling() const;
    void recordChange(std::function<void()> undo, std::function<void()> redo) const;
    static TLObject* lookup(TLDoc* doc, TLObjectID id);

    // Assigns a member, reporting and recording the change; false when the value was the same.
    template <class Obj, class T>
    bool changeField(T Obj::*member, const T& value, TLObjProps::Modifications what)
    {
        Obj* self = static_cast<Obj*>(this);
        if (self->*member == value)
            return false;
        T old = self->*member;
        self->*member = value;
        if (isJournaling()) {
            TLDoc* doc = doc_;
            const TLObjectID oid = id_;
            recordChange(
                [doc, oid, member, old, what] {
                    if (auto* o = static_cast<Obj*>(lookup(doc, oid))) {
                        o->*member = old;
                        o->notifyOfChange(what);
                    }
                },
                [doc, oid, member, value, what] {
                    if (auto* o = static_cast<Obj*>(lookup(doc, oid))) {
                        o->*member = value;
                        o->notifyOfChange(what);
                    }
                });
        }
        notifyOfChange(what);
        return true;
    }

    // Adds a component (recorded, reported); the object takes ownership.
    TLObject* addComponent(std::unique_ptr<TLObject> component, int index = -1);
    // Removes a component (recorded, reported); the journal keeps it for undo, else it is destroyed.
    void removeComponent(TLObject* component);
    int indexOfComponent(const TLObject* component) const;
    // Moves a component to another place among the components (recorded, reported).
    void moveComponent(TLObject* component, int index);
    template <class T>
    QList<T*> componentsOfType() const
    {
        QList<T*> result;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                result.append(t);
        return result;
    }
    template <class T>
    T* firstComponentOfType() const
    {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    // Calls f for each component of kind T, in order, without building a list (for hot graph walks).
    template <class T, class F>
    void forEachComponentOfType(F&& f) const
    {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                f(t);
    }

    // Hooks for kinds that keep relations outside the component tree (ports and their links,
    // name indexes of the document).
    virtual void onAttached() { }
    virtual void onDetaching() { }
    virtual void nameChanged(const QString& oldName) { }

private:
    friend class TLDoc;
    // Records a change made through a setter, which undo and redo call again with the old and the new value.
    template <class T>
    void recordSetterCall(void (TLObject::*setter)(const T&), const T& old, const T& value) const;
    TLObjectID allocateComponentID(TLObjectID wanted);
    void attachTo(TLDoc* doc);
    void detachFrom();
    std::unique_ptr<TLObject> takeComponent(TLObject* component);

    TLObjectID id_ = INVALID_ID;
    TLObjProps::ObjectType type_ = TLObjProps::NoType;
    TLDoc* doc_ = nullptr;
    TLObject* parent_ = nullptr;
    std::vector<std::unique_ptr<TLObject>> components_;
    TLObjectID nextComponent_ = 1;
    TLObjProps::PersistentID persistentId_;
    QString name_;
    QString description_;
    bool enabled_ = true;
    bool visible_ = true;
    QPointF location_;
    QSizeF size_{100, 30};
    QPointF storedLocation_;
    QSizeF storedSize_{100, 30};
    double z_ = 0;
    TLObjProps::SizePolicy sizePolicy_ = TLObjProps::FixedSize;
    QHash<TLObjProps::Property, QVariant> stored_;
};
