// Write interface through which a model object fills a display record.
#pragma once

#include "tlobjprops.h"

class TLObjPropsSetter
{
public:
    virtual ~TLObjPropsSetter() = default;
    virtual void clearData() = 0;
    virtual void setObjectID(TLObjectID id) = 0;
    virtual void setParentID(TLObjectID id) = 0;
    virtual void setObjectType(TLObjProps::ObjectType type) = 0;
    virtual void setLocation(const QPointF& location) = 0;
    virtual void setSize(const QSizeF& size) = 0;
    virtual void setZValue(double z) = 0;
    virtual void setName(const QString& name) = 0;
    virtual void setTitle(const QString& title) = 0;
    virtual void setDescription(const QString& description) = 0;
    virtual void setToolTip(const QString& tip) = 0;
    virtual void setStatusTip(const QString& tip) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setMissing(bool missing) = 0;
    virtual void setImage(const QString& image) = 0;
    virtual void setProperty(TLObjProps::Property id, const QVariant& value) = 0;
    virtual void clearProperty(TLObjProps::Property id) = 0;
    virtual void setObjectName(const QString& name) = 0;
    virtual void setPersistentID(const TLObjProps::PersistentID& id) = 0;
    virtual QVariant property(TLObjProps::Property id) const = 0;

protected:
    // What a display record takes from another record when assigned: its identity and geometry only.
    void takeIdentityOf(const TLObjProps& other)
    {
        setObjectID(other.objectID());
        setParentID(other.parentID());
        setTitle(other.title());
        setObjectType(other.objectType());
        setLocation(other.location());
        setSize(other.size());
        setVisible(other.isVisible());
    }
    // What clearing a display record resets: its identity and geometry only, so that a record can be
    // filled again without losing what its item keeps in it.
    void clearIdentity()
    {
        setObjectID(0);
        setParentID(0);
        setTitle(QString());
        setLocation(QPointF());
        setSize(QSizeF(-1, -1));
        setObjectType(TLObjProps::NoType);
    }
};
