// Base of bookmarks and loops: a box that holds other objects and can be collapsed.
#pragma once

#include "tlnetworknode.h"

#include <QtCore/QSet>
#include <QtCore/QSizeF>

class TLContainerPort;
class TLFeatLink;
class TLFeatPort;

class TLContainerNode : public TLNetworkNode
{
public:
    // The links that cross the container's border: entering and leaving.
    struct ExternalLinks
    {
        QList<TLFeatLink*> entering;
        QList<TLFeatLink*> leaving;
    };

    // The objects the container holds (the stored contents that still exist, in id order).
    virtual QList<TLObject*> containedObjects() const;
    // The ports on the border take the names of the inner ports they stand for (after those were
    // renamed); recorded like any rename.
    void rebuildPortAliases();
    const QSet<TLObjectID>& storedContents() const { return contents_; }
    bool contains(TLObjectID id) const { return contents_.contains(id); }
    void addToContents(const QList<TLObjectID>& ids);
    void removeFromContents(const QList<TLObjectID>& ids);
    void clearContents();
    bool containsEnabledObject() const;
    ExternalLinks incomingOutgoingLinks() const;
    bool isCollapsed() const { return collapsed_; }
    // Switches the state; the box takes the size kept for the new state (the expanded size, or the
    // collapsed one: kDefaultCollapsedSize until one is set) and keeps the size it had for the old.
    void setCollapsed(bool collapsed);
    // The sizes of both states: size() and setSize() are those of the current state; the other
    // state's size is kept aside (invalid until known).
    QSizeF collapsedSize() const { return collapsed_ ? size() : otherSize_; }
    QSizeF expandedSize() const { return collapsed_ ? otherSize_ : size(); }
    QSizeF otherStateSize() const { return otherSize_; }
    void setOtherStateSize(const QSizeF& size);
    static constexpr QSizeF kDefaultCollapsedSize{200, 60};
    // Brings the stored contents up to date after the container's geometry changed: ids of objects
    // that are gone are dropped (a bookmark adds what now lies in its area).
    virtual void refreshContents();
    QString infoText() const;
    // Ports shown on the border while collapsed, each standing for a port inside (recorded).
    TLContainerPort* addContainerPort(TLFeatPort* inner, TLObjectID id = TLObject::INVALID_ID);
    // The same for an inner port known by id only (a file names ports of nodes loaded later).
    TLContainerPort* addContainerPort(TLObjectID innerPortId, TLObjProps::PortType side, const QString& name,
                                      TLObjectID id = TLObject::INVALID_ID);
    QList<TLContainerPort*> containerPorts() const;

    void fillInObjectInfo(TLObjPropsSetter* setter) const override;

protected:
    // What every container reports but its contents (a bookmark lists those under its own key).
    void fillInContainerProperties(TLObjPropsSetter* setter) const;
    TLContainerNode(TLObjProps::ObjectType type, const QString& name, TLObjectID id);

private:
    QSet<TLObjectID> contents_;
    bool collapsed_ = false;
    QSizeF otherSize_;
};
